#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("HOLVEN CORP"));
    QApplication::setApplicationName(QStringLiteral("VeltoW"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velto"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
