#include "windows/velto_main.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/root_path.h"
#include "app/sql_session.h"
#include "app/wait.h"
#include "app/work_status.h"
#include "windows/m_calendar.h"
#include "windows/main_link_bar.h"
#include "windows/pop_design.h"
#include "windows/pop_kanri.h"
#include "windows/pop_kensaku.h"
#include "windows/pop_mente.h"
#include "windows/pop_order.h"
#include "windows/velto_work.h"
#include "windows/version_check.h"
#include "windows/version_info.h"
#include "windows/window_position.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

bool TfrmVeltowMain::TalvoStart = false;
bool TfrmVeltowMain::EC70Start = false;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TfrmVeltowMain", text);
}

const QString kSetting = u"SETTING"_s;
const char *const kNewVersionQuestion =
    QT_TRANSLATE_NOOP("TfrmVeltowMain", "「Velto」の最新バージョンがあります。\r\nインストールしますか？");
constexpr int kHintMargin = 372;

QString registeredText()
{
    return tr("Velto会員登録済\n（認証ID変更はこちら）");
}

} // namespace

TfrmVeltowMain::TfrmVeltowMain(TCommDataM &commData, const TVeltoStartUp::CommandLine &commandLine, QWidget *parent)
    : QMainWindow(parent), m_comm(commData), m_commandLine(commandLine)
{
    setObjectName(u"frmVeltowMain"_s);
    RunPopup = [](TfrmPopWinBase &popup) {
        popup.exec();
        return popup.JobNo();
    };
    StartUpdater = [this](const QStringList &arguments, const QString &proxyPassword) {
        QProcess process;
        process.setProgram(m_comm.ExePath + u"/WebUpdate"_s);
        process.setArguments(arguments);
        if (!proxyPassword.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(TUpdaterCall::UpdaterPasswordVariable), proxyPassword);
            process.setProcessEnvironment(env);
        }
        return process.startDetached();
    };

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    buildToolBar(central, layout);
    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(u"pnlFormDisplay"_s);
    m_pages->setAutoFillBackground(true);
    QPalette pal = m_pages->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_pages->setPalette(pal);
    layout->addWidget(m_pages, 1);
    m_notice = new QLabel(central);
    m_notice->setObjectName(u"lblNotice"_s);
    m_notice->hide();
    layout->addWidget(m_notice);
    m_links = new TMainLinkBar(m_comm, central);
    layout->addWidget(m_links);
    m_member = m_links->MemberButton();
    m_partsSite = m_links->PartsSiteLink();
    connect(m_links, &TMainLinkBar::MemberClicked, this, &TfrmVeltowMain::MemberButtonClick);
    connect(m_links, &TMainLinkBar::UpdateCheckWanted, this, &TfrmVeltowMain::UpdateCheckMenu);
    connect(m_links, &TMainLinkBar::CloseWanted, this, &QWidget::close);
    m_links->VersionAvailable = [this] { return bool(OpenSettingsWindow); };
    connect(m_links, &TMainLinkBar::VersionInfoWanted, this, [this] {
        if (OpenSettingsWindow)
            OpenSettingsWindow(4);
    });
    showMemberState(false);
    setCentralWidget(central);
    buildStatusBar();

    m_postShowTimer = new QTimer(this);
    m_postShowTimer->setSingleShot(true);
    m_postShowTimer->setInterval(100);
    connect(m_postShowTimer, &QTimer::timeout, this, &TfrmVeltowMain::RunPostShowSteps);
    m_quitTimer = new QTimer(this);
    m_quitTimer->setSingleShot(true);
    m_quitTimer->setInterval(300);
    connect(m_quitTimer, &QTimer::timeout, this, &QWidget::close);
    m_forceCloseTimer = new QTimer(this);
    m_forceCloseTimer->setSingleShot(true);
    m_forceCloseTimer->setInterval(100);
    connect(m_forceCloseTimer, &QTimer::timeout, this, [this] {
        if (FDLUrlPath.isEmpty()) {
            ShowErrorMessage(tr("ダウンロードパスがセットされていません"), this);
            return;
        }
        PromptService::instance().openWithSystem(FDLUrlPath);
        FDLUrlPath.clear();
        close();
    });

    // FormCreate.
    const QString cleanUp = TVeltoStartUp::DeleteTmpFilesAll(m_comm.ExePath, m_comm.IniFolder);
    if (!cleanUp.isEmpty())
        ShowErrorMessage(cleanUp, this);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QApplication::applicationDisplayName());
    setAccessibleName(tr("Velto トップメニュー"));
    InitCalendar(m_comm);
    WindowPosition::Restore(*this, m_comm.IniCtrl, u"frmVeltowMain"_s, {0, 0, 940, 666, false});
}

bool TfrmVeltowMain::InitCalendar(const TCommDataM &commData)
{
    if (TMCalendar::InitMCalendar(commData.ExePath + u"/MCALENDAR.INI"_s, 8) == TMCalendar::Ok)
        return true;
    ShowErrorMessage(QCoreApplication::translate("TfrmVeltowMain", "MCalendar.dllの初期化に失敗しました。"));
    return false;
}

TfrmVeltowMain::~TfrmVeltowMain()
{
    if (m_work)
        delete m_work.data();
}

void TfrmVeltowMain::buildToolBar(QWidget *parent, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    const struct
    {
        Tool tool;
        const char *name;
        const char *text;
    } tools[] = {
        {tbtnKensaku, "tbtnKensaku", QT_TRANSLATE_NOOP("TfrmVeltowMain", "商品検索")},
        {tbtnDesign, "tbtnDesign", QT_TRANSLATE_NOOP("TfrmVeltowMain", "設計")},
        {tbtnKanri, "tbtnKanri", QT_TRANSLATE_NOOP("TfrmVeltowMain", "登録部品管理")},
        {tbtnOrder, "tbtnOrder", QT_TRANSLATE_NOOP("TfrmVeltowMain", "見積・発注")},
        {tbtnMente, "tbtnMente", QT_TRANSLATE_NOOP("TfrmVeltowMain", "メンテナンス")},
        {tbtnSetumei, "tbtnSetumei", QT_TRANSLATE_NOOP("TfrmVeltowMain", "説明")},
    };
    for (const auto &t : tools) {
        auto *button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(t.name));
        button->setText(tr(t.text));
        button->setCheckable(true);
        button->setMinimumSize(120, 56);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setBold(true);
        button->setFont(font);
        const Tool tool = t.tool;
        connect(button, &QToolButton::clicked, this, [this, tool] { ToolButtonClick(tool); });
        m_tools.insert(tool, button);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
}

void TfrmVeltowMain::buildStatusBar()
{
    m_switch = new QPushButton(tr("設計画面へ"), this);
    m_switch->setObjectName(u"sbtnGotoSub"_s);
    m_switch->setFixedWidth(80);
    m_switch->setEnabled(false);
    connect(m_switch, &QPushButton::clicked, this, &TfrmVeltowMain::GotoSub);
    auto panel = [this](int width, const QString &text = {}) {
        auto *label = new QLabel(text, this);
        label->setFixedWidth(width);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        return label;
    };
    m_clock = panel(132);
    m_caps = panel(40);
    m_num = panel(40);
    m_online = panel(80, u"OFF LINE"_s);
    m_hint = panel(qMax(0, width() - kHintMargin));
    for (QWidget *w : std::initializer_list<QWidget *>{m_switch, m_clock, m_caps, m_num, m_online, m_hint})
        statusBar()->addWidget(w);
    auto *clock = new QTimer(this);
    auto tick = [this] { m_clock->setText(QDateTime::currentDateTime().toString(u"yyyy/MM/dd hh:mm:ss"_s)); };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    tick();

    auto *hotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(hotKey, &QShortcut::activated, this, [this] {
        if (m_switch->isEnabled())
            m_switch->click();
    });
}

void TfrmVeltowMain::SetJobAction(Tool tool, int job, bool needsWorkWindow, JobAction action)
{
    m_jobs.insert({int(tool), job}, Job{needsWorkWindow, std::move(action)});
}

bool TfrmVeltowMain::HasJob(Tool tool, int job) const
{
    return m_jobs.contains({int(tool), job});
}

TfrmPopWinBase *TfrmVeltowMain::createPopup(Tool tool)
{
    switch (tool) {
    case tbtnKensaku:
        return new TfrmPopKensaku(u"L"_s, this);
    case tbtnDesign:
        return new TfrmPopDesign(u"L"_s, this);
    case tbtnKanri:
        return new TfrmPopKanri(u"L"_s, this);
    case tbtnOrder:
        return new TfrmPopOrder(u"L"_s, m_comm.ExePath + u'/' + m_comm.WorkStatus().VeltowIni.DocPath + u"price/"_s,
                                m_comm.ExePath + u"/veltodb/ZEZ_TYPE_CHECK.ini"_s, this);
    case tbtnMente:
        return new TfrmPopMente(u"L"_s, this);
    case tbtnSetumei:
        break;
    }
    return nullptr;
}

void TfrmVeltowMain::ToolButtonClick(Tool tool)
{
    QToolButton *button = m_tools.value(tool);
    if (tool == tbtnSetumei) {
        button->setChecked(false);
        TMainLinkBar::OpenInstalledFile(m_comm, m_comm.WorkStatus().VeltowIni.DocPath + u"holvencp/VeltoMenu.pdf"_s);
        return;
    }
    std::unique_ptr<TfrmPopWinBase> popup(createPopup(tool));
    popup->SetJobFilter([this, tool](int job) { return HasJob(tool, job); });
    popup->PlaceAt(button->mapToGlobal(QPoint(2, button->height())));
    FJobNo = RunPopup(*popup);
    button->setChecked(false);
    if (FJobNo == TfrmPopWinBase::Cancel) {
        if (tool == tbtnKensaku)
            GotoSub();
        return;
    }
    const auto found = m_jobs.constFind({int(tool), FJobNo});
    if (found == m_jobs.constEnd())
        return;
    TfrmVeltoWork *work = found->needsWork ? ShowWorkWindow() : nullptr;
    if (found->action)
        found->action(work, *popup);
}

TfrmVeltoWork *TfrmVeltowMain::ShowWorkWindow()
{
    if (!m_work) {
        m_work = new TfrmVeltoWork(m_comm);
        m_work->OpenSettingsWindow = [this](int page) {
            if (OpenSettingsWindow)
                OpenSettingsWindow(page);
        };
        connect(m_work, &TfrmVeltoWork::MainWindowWanted, this, [this] {
            if (isMinimized())
                showNormal();
            show();
            raise();
            activateWindow();
        });
        connect(m_work, &TfrmVeltoWork::Leaving, this, [this] {
            m_switch->setEnabled(false);
            m_switch->setStyleSheet({});
        });
        m_switch->setEnabled(true);
        m_switch->setStyleSheet(u"background: yellow;"_s);
    }
    if (m_work->isMinimized())
        m_work->showNormal();
    m_work->show();
    m_work->raise();
    m_work->activateWindow();
    return m_work;
}

TfrmVeltoWork *TfrmVeltowMain::WorkWindow() const
{
    return m_work.data();
}

void TfrmVeltowMain::GotoSub()
{
    if (!m_work)
        return;
    if (m_work->isMinimized())
        m_work->showNormal();
    m_work->show();
    m_work->raise();
    m_work->activateWindow();
}

int TfrmVeltowMain::VerCheck()
{
    TWorkStatus &ws = m_comm.WorkStatus();
    const QNetworkProxy proxy = TVersionFetcher::ProxyFor(m_comm.UseProxy, m_comm.ProxyAddress, m_comm.ProxyPort,
                                                          m_comm.ProxyUsername, m_comm.ProxyPassword);
    const TVersionFetcher::Result fetched = TVersionFetcher::Fetch(ws.VeltowIni.URLVerInfoDat, proxy);
    if (!fetched.text) {
        PromptService::instance().messageBox(this, cmtInformation, u"Velto"_s, fetched.error,
                                             unsigned(MsgButton::Ok), MsgButton::Ok);
        FVerCheck_Result = -1;
        return FVerCheck_Result;
    }
    const TVersionInfo info = TVersionInfo::Parse(*fetched.text, ws.REG_SysVer());
    m_comm.NEW_SysVer = info.NEW_SysVer;
    m_comm.NEW_ExeVer = info.NEW_ExeVer;
    ws.VeltowIni.Mes = info.Mes;
    ws.VeltowIni.NewLogin = info.NewLogin;
    ws.VeltowIni.isHTTPS = info.isHTTPS;
    ws.VeltowIni.UpdateFilePath = info.UpdateFilePath;
    if (!info.Mes.trimmed().isEmpty()) {
        m_notice->setText(info.Mes);
        m_notice->show();
    }
    FVerCheck_Result = TVersionInfo::Compare(ws.REG_SysVer(), info.NEW_SysVer);
    return FVerCheck_Result;
}

bool TfrmVeltowMain::OnlineCheck()
{
    if (!isVisible())
        return false;
    const bool online = m_comm.WorkStatus().isOnline();
    m_online->setText(online ? u"ON LINE"_s : u"OFF LINE"_s);
    return online;
}

void TfrmVeltowMain::ShowHint(const QString &hint)
{
    if (isVisible())
        m_hint->setText(hint);
}

void TfrmVeltowMain::ForceClose()
{
    m_forceCloseTimer->start();
}

void TfrmVeltowMain::Doactive()
{
    m_active = true;
}

void TfrmVeltowMain::DoDeactive()
{
    m_active = false;
}

bool TfrmVeltowMain::launchUpdater()
{
    const TUpdaterCall call = TUpdaterCall::Build(m_comm.WorkStatus().VeltowIni.UpdateFilePath, m_comm.UseProxy,
                                                  m_comm.ProxyAddress, m_comm.ProxyPort, m_comm.ProxyUsername,
                                                  m_comm.ProxyPassword);
    return StartUpdater && StartUpdater(call.arguments, call.proxyPassword);
}

void TfrmVeltowMain::UpdateCheckMenu()
{
    const int result = VerCheck();
    TWorkStatus &ws = m_comm.WorkStatus();
    if (result == 1 && !ws.VeltowIni.UpdateFilePath.isEmpty()) {
        if (ws.NowUserInfo.MemberType == tNohaveID) {
            ShowWarningMessage(tr("「Velto」のアップデート情報がありますが\r\n「Veltoクラブ会員登録」がお済みで無いため、自動更新されません。\r\n　登録をお願い致します。\r\n（ご登録完了後、「Velto」を再起動すると自動更新がかかります。）"), this);
            return;
        }
        if (PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation),
                                                 tr(kNewVersionQuestion),
                                                 MsgButton::Yes | MsgButton::No, MsgButton::Yes)
            != MsgButton::Yes)
            return;
        PromptService::instance().messageBox(
            this, cmtInformation, captionOf(cmtInformation),
            tr("「Velto」を終了します。\r\nダンロードが始まり、完了後にアップデートが開始されます。\r\nアップデートが終了したら、「Velto」を再度、起動してください。"),
            unsigned(MsgButton::Ok), MsgButton::Ok);
        if (!launchUpdater())
            ShowErrorMessage(tr("Updateの起動に失敗しました"), this);
        close();
    } else if (result != 0) {
        ShowWarningMessage(tr("バージョンチェックに失敗しました"), this);
    } else {
        PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation),
                                             tr("お使いのバージョンは最新です"), unsigned(MsgButton::Ok), MsgButton::Ok);
    }
}

void TfrmVeltowMain::showMemberState(bool registered)
{
    if (registered) {
        m_member->setText(registeredText());
        m_member->setStyleSheet(u"color: black;"_s);
    } else {
        m_member->setText(tr("Velto会員未登録\n（登録はこちら）"));
        m_member->setStyleSheet(u"color: red;"_s);
    }
}

void TfrmVeltowMain::MemberButtonClick(bool ctrlAlt)
{
    const TMemberType type = m_comm.WorkStatus().NowUserInfo.MemberType;
    const bool member = type == tECUser || type == tORVOUser;
    if (member && !ctrlAlt) {
        if (OpenSettingsWindow)
            OpenSettingsWindow(1);
        return;
    }
    const int page = m_comm.WorkStatus().isOnline() ? 1 : 4;
    const bool ok = OpenMemberRegistration && OpenMemberRegistration(page);
    if (ok) {
        showMemberState(true);
        return;
    }
    if (type == tNohaveID)
        showMemberState(false);
    QToolTip::showText(m_member->mapToGlobal(QPoint(m_member->width() / 2, 0)),
                       tr("「Velto会員登録」はここをクリックしてください"), m_member);
}

void TfrmVeltowMain::SetTopPage(QWidget *page)
{
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
}

bool TfrmVeltowMain::ApplicationException(const QString &message)
{
    ShowErrorMessage(message, this);
    if (FShowing && m_comm.isVerCheck) {
        TVeltoStartUp::SetSkipFlag(m_comm.IniCtrl);
        ShowWarningMessage(tr("Web接続チェック処理でエラーが発生しましたので、Veltoの起動を中断しました。\r\n次回起動時は処理をスキップしますので、お手数ですが再度Velto起動を実行してください。"), this);
        if (m_work)
            delete m_work.data();
        return true;
    }
    ShowWarningMessage(tr("アプリケーションレベルの例外エラーが発生しました\r\n安全のため、「Velto」を再起動してください"), this);
    return false;
}

void TfrmVeltowMain::SecondStart(const QStringList &arguments)
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    const TVeltoStartUp::CommandLine line = TVeltoStartUp::ParseCommandLine(arguments);
    const QString nvf = line.nvfFile();
    if (!nvf.isEmpty() && OpenPartFile) {
        ShowWorkWindow();
        OpenPartFile(nvf);
    }
}

void TfrmVeltowMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // After the window is on the screen, as the first show's steps ask questions.
    QTimer::singleShot(0, this, [this] {
        if (!m_showStepsRan)
            RunShowSteps();
    });
}

void TfrmVeltowMain::RunShowSteps()
{
    TWorkStatus &ws = m_comm.WorkStatus();
    m_showStepsRan = true;
    FQuorel_Start = GetQuorel_Status();
    FShowing = true;
    bool check = m_commandLine.connected();
    if (!check) {
        const MsgButton answer = PromptService::instance().messageBox(
            this, cmtConfirmation, captionOf(cmtConfirmation),
            tr("ネット非接続モードで起動されました。\r\n今後もネット非接続モードで起動しますか？\r\n\r\n　はい ：次回以降自動的にネット非接続モードで起動します。\r\n　　　　 次回は通常の「Velto」のアイコンから起動してください。\r\n　　　　 設定解除は、初期設定メニューからいつでも変更可能です。\r\n\r\nいいえ ：都度ネットに接続するか確認します。"),
            MsgButton::Yes | MsgButton::No, MsgButton::No);
        if (answer == MsgButton::Yes)
            m_comm.OFFLine = true;
    }
    if (TVeltoStartUp::TakeSkipFlag(m_comm.IniCtrl))
        check = false;

    if (check && m_comm.isVerCheck) {
        try {
            if (OnlineCheck() && VerCheck() == 1 && !ws.VeltowIni.UpdateFilePath.isEmpty()
                && PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation),
                                                        tr(kNewVersionQuestion),
                                                        MsgButton::Yes | MsgButton::No, MsgButton::Yes)
                       == MsgButton::Yes) {
                PromptService::instance().messageBox(
                    this, cmtConfirmation, captionOf(cmtConfirmation),
                    tr("「Velto」を一端終了します。\r\nダンロードが始まり、完了後にアップデートが開始されます。\r\nアップデートが終了したら、「Velto」を再度、起動してください。"),
                    unsigned(MsgButton::Ok), MsgButton::Ok);
                if (launchUpdater()) {
                    m_quitTimer->start();
                    FShowing = false;
                    return;
                }
                ShowErrorMessage(tr("起動に失敗しました"), this);
            }
        } catch (const std::exception &e) {
            ShowErrorMessage(QString::fromStdString(e.what()), this);
            TVeltoStartUp::SetSkipFlag(m_comm.IniCtrl);
            m_quitTimer->start();
            FShowing = false;
            return;
        }
    }

    try {
        m_partsSite->setVisible(!m_comm.OFFLine);
        const QString caption = TVeltoStartUp::Caption(QApplication::applicationDisplayName(), ws.REG_SysVer(),
                                                       m_comm.OFFLine, m_comm.DebugMode,
                                                       ws.VeltowIni.IP == TCommDataM::TestDbHost);
        setWindowTitle(caption);
        resize(width() + 2, height());
        resize(width() - 2, height());
        m_postShowTimer->start();
    } catch (const std::exception &e) {
        ShowErrorMessage(tr("MAIN SHOW:") + QString::fromStdString(e.what()), this);
    }
    FShowing = false;
}

void TfrmVeltowMain::RunPostShowSteps()
{
    TWorkStatus &ws = m_comm.WorkStatus();
    TNowUserInfo &user = ws.NowUserInfo;
    if (user.MemberType == tFirstLogin)
        user.MemberType = tNohaveID;
    const bool connected = m_commandLine.connected();

    // Update report: once after an update, the installed versions go to the server.
    auto key = TCommDataM::UserKey();
    if (key->value(u"CHECK_DONE"_s, u"1"_s).toString() != u"1"_s && connected) {
        key->setValue(u"CHECK_DONE"_s, u"1"_s);
        key->sync();
        const TMemberType type = user.MemberType;
        if ((type == tECUser || type == tORVOUser || type == tNohaveID) && ws.isOnline() && ws.Sql()) {
            try {
                bool isNumber = false;
                const int custNo = user.CUST_NO.trimmed().toInt(&isNumber);
                ws.Sql()->Run(u"INSERT INTO VELTO_USER_UPDATE (CST_CD, TANTOUID, LOGINID, MEMBERTYPE, SYSVER, EXEVER) "
                              u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                              {isNumber ? custNo : 0, user.TANTOUID, user.LOGINID, QString::number(int(type)),
                               QString::number(ws.REG_SysVer()), QString::number(ws.REG_ExeVer())});
            } catch (const std::exception &) {
                ShowErrorMessage(tr("バージョンアップを確認しました"), this);
            }
        }
    }

    TalvoStart = true;
    auto readUrlOverrides = [this, &ws] {
        ws.VeltowIni.URLZezWeb = m_comm.BrowserIniCtrl.readString(u"URLS"_s, u"TALVO_URLDIDOZU"_s, ws.VeltowIni.URLZezWeb);
        ws.VeltowIni.URLOrvo = m_comm.BrowserIniCtrl.readString(u"URLS"_s, u"TALVO_URLORVO"_s, ws.VeltowIni.URLOrvo);
    };
    readUrlOverrides();

    if (connected && !m_comm.OFFLine) {
        try {
            if (!ws.Sql())
                throw AppError(tr("環境設定の読み込みに失敗しました"));
            ws.Sql()->Run(u"SELECT TALVO_START, EC70_START FROM APCONTROL LIMIT 1"_s);
            EC70Start = !ws.Sql()->IsEof() && ws.Sql()->GetValueAsString(u"EC70_START"_s) == u"1"_s;
            readUrlOverrides();
        } catch (const std::exception &) {
            ShowErrorMessage(tr("環境設定の読み込みに失敗しました"), this);
        }
    }

    FOpenNvfFile = m_commandLine.nvfFile();
    if (!FOpenNvfFile.isEmpty() && OpenPartFile) {
        ShowWorkWindow();
        OpenPartFile(FOpenNvfFile);
    }
    FOpenNvfFile.clear();

    WaitWithMessages(100);

    const TMemberType type = user.MemberType;
    if (type == tNohaveID || type == tFirstLogin || (type == tNotOnLine && ws.isOnline())) {
        if (connected)
            MemberButtonClick(false);
    } else {
        showMemberState(true);
    }

    if (OpenNewsBoard) {
        const QString seen = key->value(u"PDF_Catalog_Ver"_s, u"0"_s).toString();
        if (seen != ws.VeltowIni.PDFCatalogVer
            && m_comm.IniCtrl.readBool(kSetting, u"PDF_CATALOG_MES_DISP_VER"_s, true))
            OpenNewsBoard(m_comm.BrowserIniCtrl.readString(u"URLS"_s, u"URL_PDF_CATALOG"_s));
    }
}

void TfrmVeltowMain::closeEvent(QCloseEvent *event)
{
    if (m_work) {
        if (m_work->isMinimized())
            m_work->showNormal();
        m_work->raise();
        m_work->close();
        WaitWithMessages(50);
        if (m_work && m_work->isVisible()) {
            event->ignore();
            return;
        }
    }
    WindowPosition::Save(*this, m_comm.IniCtrl, u"frmVeltowMain"_s);
    event->accept();
}

void TfrmVeltowMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_hint)
        m_hint->setFixedWidth(qMax(0, width() - kHintMargin));
}

bool TfrmVeltowMain::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    case QEvent::WindowActivate:
        Doactive();
        break;
    case QEvent::WindowDeactivate:
        DoDeactive();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

} // namespace Velto
