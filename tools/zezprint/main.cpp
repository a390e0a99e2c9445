// The drawing of a catalogue code: zezprint /S <Print.Dat>
#include "drawing/print_tool.h"
#include "drawing/zez_result.h"

#include <QGuiApplication>

#include <exception>

int main(int argc, char *argv[])
{
    // The tool draws into files only; it never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        QGuiApplication app(argc, argv);
        return Velto::Drawing::runPrintTool(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    } catch (const std::exception &) {
        return Velto::Drawing::ZezResult::Exception;
    }
}
