#include "windows/velto_application.h"

#include "app/app_error.h"
#include "app/message_functions.h"
#include "windows/velto_main.h"

#include <QIcon>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace Velto {

TVeltoApplication::TVeltoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(u"HOLVEN CORP"_s);
    setApplicationName(u"VeltoW"_s);
    setApplicationDisplayName(translate("TVeltoApplication", "アプリ版Velto"));
    setDesktopFileName(u"velto"_s);
    // the icon theme's (an installation puts it there), else the one built in, in every size
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/velto-%1.png"_s.arg(size), QSize(size, size));
    setWindowIcon(QIcon::fromTheme(u"velto"_s, icon));
    // Dates, times and numbers are written and read the same everywhere ("yyyy/MM/dd",
    // "hh:mm:ss", "." and ","), whatever the user's locale says.
    QLocale::setDefault(QLocale::c());
}

void TVeltoApplication::SetMainWindow(TfrmVeltowMain *mainWindow)
{
    m_main = mainWindow;
}

bool TVeltoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &e) {
        HandleException(e.message());
    } catch (const std::exception &e) {
        HandleException(QString::fromStdString(e.what()));
    }
    return false;
}

void TVeltoApplication::HandleException(const QString &message)
{
    if (!m_main) {
        ShowErrorMessage(message);
        return;
    }
    if (m_main->ApplicationException(message))
        quit();
}

} // namespace Velto
