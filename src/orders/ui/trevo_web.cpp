/*
 * Runs the floating Trevo web window and its guarded page. TTrevoWebPage checks each main-frame
 * navigation, and each popup's first navigation, against the maker's domain; its log and address
 * signals are wired to the window's log and address box. TfrmTrevoWeb moves from Idle to Designing
 * once OpenTrevo loads the login address, and to Saved after FetchSavedPart. A page title triggers
 * that fetch, after which a 500 ms timer refreshes the owner and closes the window. ShowFor and
 * Instance keep one window through a file-level QPointer that closeEvent clears.
 */
#include "orders/ui/trevo_web.h"

#include "app/comm_data.h"
#include "app/prompt_service.h"
#include "app/ui/window_position.h"
#include "app/work_status.h"
#include "engine/ui/zado_web_page.h"
#include "orders/trevo_service.h"
#include "windows/browser_profile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

const QString kSection = u"frmTrevoWeb"_s;
QPointer<TfrmTrevoWeb> g_trevoWeb;

void inform(QWidget *owner, TVeltoMsgDlgType type, const QString &text)
{
    PromptService::instance().messageBox(owner, type, captionOf(type), text, unsigned(MsgButton::Ok), MsgButton::Ok);
}

// A page the browser opens for a new window: its first navigation is checked by the window's page
// and, when allowed, continues there; this page then goes.
class TrevoNewWindowPage : public QWebEnginePage
{
public:
    // Shares the main page's profile and is parented to it, so it is owned even if no navigation
    // ever arrives.
    TrevoNewWindowPage(TTrevoWebPage *main) : QWebEnginePage(main->profile(), main), m_main(main) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // Only a main-frame request is judged, and an allowed address loads in the main page. This
        // page always refuses the load and deletes itself, so a popup never stays open.
        if (isMainFrame && m_main->Guard(url, true))
            m_main->setUrl(url);
        deleteLater();
        return false;
    }

private:
    TTrevoWebPage *m_main;
};

} // namespace

TTrevoWebPage::TTrevoWebPage(QWebEngineProfile *profile, const QString &domain, QObject *parent)
    : QWebEnginePage(profile, parent), m_domain(domain)
{
}

bool TTrevoWebPage::Guard(const QUrl &url, bool newWindow)
{
    // Percent-decoded for the message and the log; the check itself uses the original URL.
    const QString address = QUrl::fromPercentEncoding(url.toEncoded());
    if (!Trevo::navigationAllowed(url, m_domain)) {
        inform(qobject_cast<QWidget *>(parent()), cmtWarning,
               address + u"\r\n"_s + tr("アプリ版Veltoからは、このWebサイトへは遷移できません"));
        return false;
    }
    if (newWindow) {
        // A popup's address is only logged, lower-cased. The main page's navigation that follows
        // passes through Guard again, which shows the address and logs it a second time.
        Q_EMIT LogLine(u"URL:"_s + address.toLower());
    } else {
        Q_EMIT AddressShown(address);
        Q_EMIT LogLine(u"URL:"_s + address);
    }
    return true;
}

bool TTrevoWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Subframe requests pass without a check.
    if (isMainFrame && !Guard(url, false))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *TTrevoWebPage::createWindow(WebWindowType)
{
    // Every window type goes through the same short-lived page.
    return new TrevoNewWindowPage(this);
}

TfrmTrevoWeb::TfrmTrevoWeb(TCommDataM &comm) : QWidget(nullptr, Qt::Window), m_comm(comm)
{
    setObjectName(u"frmTrevoWeb"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Trevo"));
    BuildControls();
    RestorePosition();
    g_trevoWeb = this;
}

TfrmTrevoWeb::~TfrmTrevoWeb() = default;

TfrmTrevoWeb *TfrmTrevoWeb::Instance()
{
    return g_trevoWeb.data();
}

void TfrmTrevoWeb::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_buttonPanel = new QWidget(this);
    m_buttonPanel->installEventFilter(this);
    auto *bar = new QHBoxLayout(m_buttonPanel);
    bar->setContentsMargins(2, 2, 2, 2);
    auto tool = [&](const char *name, const QString &hint, const QString &glyph) {
        auto *b = new QToolButton(m_buttonPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setText(glyph);
        bar->addWidget(b);
        return b;
    };
    goBack = tool("goBack", tr("戻る"), u"◀"_s);
    goForward = tool("goForward", tr("進む"), u"▶"_s);
    tbtnCancel = tool("tbtnCancel", tr("中止"), u"×"_s);
    tbtnReload = tool("tbtnReload", tr("更新"), u"↻"_s);
    QToolButton *zoomUp = tool("tbZoomUP", tr("拡大"), u"＋"_s);
    QToolButton *zoomDown = tool("tbZoomDN", tr("縮小"), u"－"_s);
    QToolButton *zoom1 = tool("tbZoom1", tr("縮尺100%"), u"1:1"_s);
    edtURL = new QLineEdit(m_buttonPanel);
    edtURL->setObjectName(u"edtURL"_s);
    edtURL->setReadOnly(true);
    bar->addWidget(edtURL, 1);
    auto *btnClose = new QPushButton(tr("閉じる"), m_buttonPanel);
    btnClose->setObjectName(u"btnClose"_s);
    bar->addWidget(btnClose);
    layout->addWidget(m_buttonPanel);

    edgeTrevo = new QWebEngineView(this);
    edgeTrevo->setObjectName(u"edgeTrevo"_s);
    m_page = new TTrevoWebPage(VeltoBrowserProfile(m_comm), Trevo::webDomain(m_comm), this);
    edgeTrevo->setPage(m_page);
    layout->addWidget(edgeTrevo, 1);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(u"memLog"_s);
    memLog->setReadOnly(true);
    memLog->setVisible(false);
    layout->addWidget(memLog);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    // The navigation buttons start disabled; the loadingChanged and urlChanged handlers enable
    // them as pages load.
    for (QToolButton *b : {goBack, goForward, tbtnCancel, tbtnReload})
        b->setEnabled(false);
    connect(goBack, &QToolButton::clicked, edgeTrevo, &QWebEngineView::back);
    connect(goForward, &QToolButton::clicked, edgeTrevo, &QWebEngineView::forward);
    connect(tbtnCancel, &QToolButton::clicked, edgeTrevo, &QWebEngineView::stop);
    connect(tbtnReload, &QToolButton::clicked, edgeTrevo, &QWebEngineView::reload);
    // Each click steps the zoom by 0.025, e.g. 1.0 becomes 1.025.
    connect(zoomUp, &QToolButton::clicked, this, [this] { SetZoom(edgeTrevo->zoomFactor() + 0.025); });
    connect(zoomDown, &QToolButton::clicked, this, [this] { SetZoom(edgeTrevo->zoomFactor() - 0.025); });
    connect(zoom1, &QToolButton::clicked, this, [this] { SetZoom(1.0); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_page, &TTrevoWebPage::LogLine, this, &TfrmTrevoWeb::AddLog);
    connect(m_page, &TTrevoWebPage::AddressShown, edtURL, &QLineEdit::setText);
    connect(m_page, &QWebEnginePage::titleChanged, this, &TfrmTrevoWeb::TitleChanged);
    // Stop is enabled only while a load runs. Any other status disables it and enables reload, and
    // a failed load is logged with its error name.
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            tbtnCancel->setEnabled(true);
            return;
        }
        tbtnCancel->setEnabled(false);
        tbtnReload->setEnabled(true);
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            AddLog(u"WebErrorStatus: "_s
                   + Engine::TZadoWebPage::navigationErrorName(info.errorDomain(), info.errorCode()));
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this] {
        goBack->setEnabled(edgeTrevo->history()->canGoBack());
        goForward->setEnabled(edgeTrevo->history()->canGoForward());
    });
    // The timer fires only once, since it stops itself here. The owner's UpdateDisp is invoked by
    // name, then close runs closeEvent with FStatus already Saved, so no prompt appears.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        if (FOwnerForm)
            QMetaObject::invokeMethod(FOwnerForm.data(), "UpdateDisp");
        close();
    });
}

void TfrmTrevoWeb::SetZoom(double zoom)
{
    edgeTrevo->setZoomFactor(zoom);
}

void TfrmTrevoWeb::RestorePosition()
{
    WindowPosition::Restore(*this, m_comm.EdgeV1IniCtrl, kSection, {0, 0, 940, 666, false});
    // The zoom is read from the same section and defaults to 1.0.
    SetZoom(m_comm.EdgeV1IniCtrl.readFloat(kSection, u"ZOOM"_s, 1.0));
}

void TfrmTrevoWeb::SavePosition()
{
    // The zoom is written only when the window is not maximized; the position is always saved.
    if (!isMaximized())
        m_comm.EdgeV1IniCtrl.writeFloat(kSection, u"ZOOM"_s, edgeTrevo->zoomFactor());
    WindowPosition::Save(*this, m_comm.EdgeV1IniCtrl, kSection);
}

void TfrmTrevoWeb::SetTrevoURL(const QString &address)
{
    m_trevoURL = address;
    edtURL->setText(address);
}

void TfrmTrevoWeb::AddLog(const QString &text)
{
    // Each line gets a timestamp with a two-digit year, then month, day and 24-hour time.
    AddLine(u"["_s + QDateTime::currentDateTime().toString(u"yy/MM/dd HH:mm:ss"_s) + u"] "_s + text);
}

int TfrmTrevoWeb::LineCount() const
{
    // These three methods are the log sink that the database manager writes to through its memo.
    return memLog->blockCount();
}

void TfrmTrevoWeb::Clear()
{
    memLog->clear();
}

void TfrmTrevoWeb::AddLine(const QString &line)
{
    memLog->appendPlainText(line);
}

void TfrmTrevoWeb::OpenTrevo()
{
    // While designing, a second open is refused, so a part in progress is never replaced.
    if (FStatus == Designing) {
        inform(this, cmtWarning, tr("設計中です。新規に開く場合は、先に閉じてください"));
        return;
    }
    if (FSinacd.isEmpty())
        return;
    SetTrevoURL(Trevo::loginAddress(Trevo::webSite(m_comm), FSinacd));
    edgeTrevo->setUrl(QUrl(m_trevoURL));
    AddLog(u"URL="_s + m_trevoURL);
    // Set only after the load starts. Designing lets TitleChanged start the fetch and makes
    // closeEvent ask before closing.
    FStatus = Designing;
    tbtnReload->setEnabled(true);
}

void TfrmTrevoWeb::TitleChanged(const QString &title)
{
    setWindowTitle(tr("Velto：") + title);
    // The fetch needs both the title marker and Designing, so a repeated title after Saved does
    // not fetch again.
    if (title.contains(u"直接TREVO"_s) && FStatus == Designing)
        FetchSavedPart();
}

void TfrmTrevoWeb::FetchSavedPart()
{
    inform(this, cmtInformation,
           tr("追加工Trevoの部品保存が完了しました。\r\nこれから保存された部品データをダウンロードします。"));
    memLog->setVisible(true);
    AddLog(tr("ダウンロード中です。しばらくお待ち下さい..."));
    // The fetch runs synchronously, and the wait cursor is restored right after it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TOrvoDBMan man(m_comm.WorkStatus());
    man.Memo = this;
    const Trevo::FetchResult result =
        Trevo::fetchSavedPart(man, FSinacd, FSinacd_Org, m_comm.WorkStatus().VeltowIni.NvfPath,
                              QDateTime::currentDateTime(), [this](const QString &line) { AddLog(line); });
    QApplication::restoreOverrideCursor();
    // NotFound shows its own error first and then the general failure text below as well.
    if (result.outcome == Trevo::FetchResult::NotFound)
        inform(this, cmtError, result.message);
    QString text;
    if (result.outcome == Trevo::FetchResult::Saved) {
        text = tr("追加工Trevoデータを保存しました:\r\n") + result.path + u"\r\n"_s + tr("*** ご注意 ***") + u"\r\n"_s
             + tr("「部品設計」画面から追加工Trevoを呼び出している場合") + u"\r\n"_s
             + tr("追加工Trevoの図面は、「設計変更・追加工Trevo」の画面で確認してください") + u"\r\n"_s
             + tr("「部品設計」画面では、追加工Trevoの図面は表示できません");
    } else {
        // clang-format off
        text = tr("追加工Trevoデータの取得に失敗しました。\r\nお手数ですが、追加工Trevoで「部品保存」したデータはWebサイトに保存されていますので\r\n")
             + tr("%1 の「登録部品管理」からダウンロードしてください。").arg(Trevo::partsSite(m_comm));
        // clang-format on
    }
    AddLog(text);
    inform(this, cmtInformation, text);
    // After a failure the log stays visible so it can be read.
    if (result.outcome == Trevo::FetchResult::Saved)
        memLog->setVisible(false);
    // Saved on either outcome, so the timer's close skips the designing prompt.
    FStatus = Saved;
    Timer1->start();
}

void TfrmTrevoWeb::closeEvent(QCloseEvent *event)
{
    // While designing, any answer other than Ok keeps the window open.
    if (FStatus == Designing
        && PromptService::instance().messageBox(this, cmtWarning, captionOf(cmtWarning),
                                                tr("設計中ですが、終了しますか？"), MsgButton::Ok | MsgButton::Cancel,
                                                MsgButton::Cancel)
               != MsgButton::Ok) {
        event->ignore();
        return;
    }
    // Position and zoom are saved only when the close goes ahead.
    SavePosition();
    // The window goes (deleted later): the next request makes a new one.
    if (g_trevoWeb == this)
        g_trevoWeb = nullptr;
    event->accept();
}

bool TfrmTrevoWeb::eventFilter(QObject *watched, QEvent *event)
{
    // Double-clicking the button strip shows or hides the log.
    if (watched == m_buttonPanel && event->type() == QEvent::MouseButtonDblClick)
        memLog->setVisible(!memLog->isVisible());
    return QWidget::eventFilter(watched, event);
}

TfrmTrevoWeb *TfrmTrevoWeb::ShowFor(TCommDataM &comm, const QString &sinacd, const QString &sinacdOrg,
                                    QWidget *ownerForm)
{
    TfrmTrevoWeb *w = Instance();
    if (!w)
        w = new TfrmTrevoWeb(comm);
    if (w->isMinimized())
        w->showNormal();
    // A design in progress keeps its codes and owner; the window is only brought forward.
    if (w->FStatus == Designing) {
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    w->FSinacd = sinacd;
    w->FSinacd_Org = sinacdOrg;
    w->FOwnerForm = ownerForm;
    w->show();
    w->raise();
    w->OpenTrevo();
    return w;
}

TfrmTrevoWeb *ShowTrevoForCode(TCommDataM &comm, QWidget *owner, const QString &sinacd)
{
    Q_UNUSED(owner);
    // The same code serves as both the new and the original code, and owner is unused.
    return TfrmTrevoWeb::ShowFor(comm, sinacd, sinacd, nullptr);
}

} // namespace Velto
