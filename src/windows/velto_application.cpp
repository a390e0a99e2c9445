#include "windows/velto_application.h"

#include "app/app_error.h"
#include "app/message_functions.h"
#include "app/ui/qt_prompt_service.h"
#include "windows/velto_main.h"

#include <QIcon>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace Velto {

TVeltoApplication::TVeltoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(u"HOLVEN CORP"_s);
    setApplicationName(u"VeltoW"_s);
    // No display name: the platform would add it to every window title, twice in the main
    // window's, which begins with it. The name is in the main window's caption.
    // The program speaks Japanese whatever the system's language: Qt's own dialogs and buttons,
    // and dates and numbers shown in the Japanese way ("yyyy/MM/dd", "." and ","). Files are
    // written and read with fixed formats, never through the locale.
    QtPromptService::InstallJapanese();
    setDesktopFileName(u"velto"_s);
    // the icon theme's (an installation puts it there), else the one built in, in every size
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/velto-%1.png"_s.arg(size), QSize(size, size));
    setWindowIcon(QIcon::fromTheme(u"velto"_s, icon));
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
