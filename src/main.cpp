#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/root_path.h"
#include "app/system_functions.h"
#include "app/ui/qt_prompt_service.h"
#include "app/work_status.h"
#include "design/catalogue_jobs.h"
#include "design/imp_exp_jobs.h"
#include "design/kikakugai_jobs.h"
#include "design/rilo_calc_jobs.h"
#include "design/saved_parts_jobs.h"
#include "design/std_chg_jobs.h"
#include "design/zado_form.h"
#include "orders/pdf_maker.h"
#include "orders/ui/c1v1_check.h"
#include "orders/ui/este_order.h"
#include "orders/ui/ordered_get.h"
#include "orders/ui/serch_rilo_code.h"
#include "parts/ui/show_pdf.h"
#include "server/sql_client.h"
#include "windows/browser_engine.h"
#include "windows/login_windows.h"
#include "windows/setting_form.h"
#include "windows/single_instance.h"
#include "windows/start_up.h"
#include "windows/velto_application.h"
#include "windows/velto_main.h"
#include "windows/velto_top.h"

#include <QDir>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("VeltoMain", source);
}

// The data module in its order: settings migration (before the files are loaded, so that the
// migrated files are the ones read), the module itself, the file associations and the server
// library. Errors are told with "DM:"; without a data module the program cannot go on.
std::unique_ptr<TCommDataM> createDataModule(std::unique_ptr<SqlClient> &sql)
{
    std::unique_ptr<TCommDataM> comm;
    try {
        const QString settings = TCommDataM::DefaultSettingsFolder();
        const bool migrated = TVeltoStartUp::MigrateSettingsOnce(
            QDir::fromNativeSeparators(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA)), rootPath(), settings);
        comm = std::make_unique<TCommDataM>();
        if (migrated) {
            comm->IniCtrl.writeBool(u"SETTING"_s, u"MOVE_DONE"_s, true);
            comm->IniCtrl.save();
        }
        TVeltoStartUp::RegisterFileAssociations(QCoreApplication::applicationFilePath());

        sql = std::make_unique<SqlClient>(SqlClient::SettingsFrom(*comm));
        if (comm->UseProxy) {
            sql->SetProxy(comm->ProxyAddress, comm->ProxyPort, comm->ProxyUsername, comm->ProxyPassword);
            comm->OnProxy = true;
        }
        comm->WorkStatus().SetSqlSession(sql.get());
        TfrmVeltowMain::InitCalendar(*comm);
    } catch (const std::exception &e) {
        const QString message = dynamic_cast<const AppError *>(&e)
                                    ? static_cast<const AppError &>(e).message()
                                    : QString::fromStdString(e.what());
        ShowErrorMessage(u"DM:"_s + message);
    }
    return comm;
}

} // namespace

int main(int argc, char *argv[])
{
    PrepareBrowserEngine();
    TVeltoApplication app(argc, argv);

    // One program per user: a second start hands its command line to the first and ends.
    TSingleInstance instance(TSingleInstance::ChannelName(TVeltoStartUp::MutexName));
    if (instance.SendToRunning(QCoreApplication::arguments()))
        return 0;
    instance.Listen();

    QtPromptService prompts;
    ScopedPromptService promptScope(&prompts);

    // Every window of the program shows web pages; an engine that cannot start would take the
    // program down with it at the first page.
    if (const QString problem = BrowserEngineProblem(); !problem.isEmpty()) {
        ShowErrorMessage(problem);
        return 0;
    }

    try {
        std::unique_ptr<SqlClient> sql;
        std::unique_ptr<TCommDataM> comm = createDataModule(sql);
        if (!comm)
            return 0;
        {
            TfrmVeltowMain mainWindow(*comm, TVeltoStartUp::ParseCommandLine(QCoreApplication::arguments()));
            app.SetMainWindow(&mainWindow);
            RegisterDesignJobs(mainWindow, *comm);
            RegisterOrderedGetJobs(mainWindow, *comm);
            RegisterKikakugaiListJobs(mainWindow, *comm);
            RegisterCodeCheckJobs(mainWindow, *comm);
            RegisterSimilarCodeSearch(mainWindow, *comm);
            RegisterStdChgJobs(mainWindow, *comm);
            RegisterCatalogueJobs(mainWindow, *comm);
            RegisterEstimateOrderJobs(mainWindow, *comm);
            RegisterSavedPartsJobs(mainWindow, *comm);
            RegisterRiloCalcJobs(mainWindow, *comm);
            RegisterImpExpJobs(mainWindow, *comm);
            RegisterLoginWindows(mainWindow, *comm);
            RegisterSettingsWindow(mainWindow, *comm);
            RegisterTopPage(mainWindow, *comm);
            // The PDF maker's documents appear where the user chose: the system viewer or the drawing viewer.
            SetPdfShowHook([&data = *comm](const QString &path, const QString &caption) {
                return ShowPdfFile(data, path, caption);
            });
            // PDFs the system has no program for open in the program's own viewer.
            InstallOwnPdfViewer(comm.get());
            QObject::connect(&instance, &TSingleInstance::ArgumentsReceived, &mainWindow,
                             &TfrmVeltowMain::SecondStart);
            mainWindow.show();
            app.exec();
            SetPdfShowHook(nullptr);
            InstallOwnPdfViewer(nullptr);
            app.SetMainWindow(nullptr);
        }
        // Shutdown: the server library, then the settings and the session (the data module).
        if (sql)
            sql->Terminate();
        comm->WorkStatus().SetSqlSession(nullptr);
        comm.reset();
    } catch (const std::exception &) {
        ShowErrorMessage(text("Appication "
                              "Error:"
                              "\r\nアプリケーションレベルでのエラーを検出しました。\r\n起動直後に発生する場合"
                              "、サーバーとの接続が出来なかった可能性があります。"));
    }
    return 0;
}
