#include "windows/velto_application.h"

#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/message_functions.h"
#include "windows/start_up.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace Velto {

TVeltoApplication::TVeltoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(u"HOLVEN CORP"_s);
    setApplicationName(u"VeltoW"_s);
    setApplicationDisplayName(translate("TVeltoApplication", "アプリ版Velto"));
    // Dates, times and numbers are written and read the same everywhere ("yyyy/MM/dd",
    // "hh:mm:ss", "." and ","), whatever the user's locale says.
    QLocale::setDefault(QLocale::c());
}

void TVeltoApplication::SetWindows(TCommDataM *commData, TfrmVeltowMain *mainWindow)
{
    m_comm = commData;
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
    ShowErrorMessage(message, m_main);
    if (m_main && m_main->Showing() && m_comm && m_comm->isVerCheck) {
        TVeltoStartUp::SetSkipFlag(m_comm->IniCtrl);
        ShowWarningMessage(translate("TVeltoApplication", "Web接続チェック処理でエラーが発生しましたので、Veltoの起動を中断しました。\r\n次回起動時は処理をスキップしますので、お手数ですが再度Velto起動を実行してください。"), m_main);
        if (TfrmVeltoWork *work = m_main->WorkWindow())
            delete work;
        quit();
        return;
    }
    ShowWarningMessage(translate("TVeltoApplication", "アプリケーションレベルの例外エラーが発生しました\r\n安全のため、「Velto」を再起動してください"), m_main);
}

} // namespace Velto
