/*
 * Hosts a web view whose page reports each navigation to the window before it happens. Catalogue
 * links are turned into OnClassification or OnPage calls and cancelled, while other addresses load
 * normally. The address comes from the browser mode and the page file through KensakuAddress.
 * Changing either one navigates at once only after the window has been shown; the first showEvent
 * queues the first navigation. In online mode a timer toggles the status label's colour twice a
 * second.
 */
#include "catalogue/ui/online_kensaku.h"

#include "app/comm_data.h"
#include "app/web_address.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// The page behind the view: every navigation start goes through the window's filter. A link to
// a mark in the page itself ("#VELTO:…") is no navigation request; it is seen as the address
// changes, and the mark is taken off again so that the same link works a second time.
class TKensakuWebPage : public QWebEnginePage
{
public:
    // The default profile is used when none is given. The window is both the page's QObject parent
    // and the receiver of its navigation checks.
    TKensakuWebPage(QWebEngineProfile *profile, TfrmOnlineKensaku *window)
        : QWebEnginePage(profile ? profile : QWebEngineProfile::defaultProfile(), window), m_window(window)
    {
        // Runs after the address has changed. A classification mark is taken out of the address
        // with history.replaceState, which keeps the path and the query, and the address is then
        // handed to the window; Navigation's return value is not used here.
        connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
            if (TKensakuLink::Of(url).kind != TKensakuLink::Classification)
                return;
            runJavaScript(u"history.replaceState(null, '', location.pathname + location.search);"_s);
            m_window->Navigation(url);
        });
    }

protected:
    // Navigation is asked first; when it returns false the base class is never consulted, and the
    // request is refused.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        return m_window->Navigation(url) && QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    TfrmOnlineKensaku *m_window;
};

} // namespace

// The mode is applied once here, so the labels, title and timer match the default local mode
// before the window is first shown.
TfrmOnlineKensaku::TfrmOnlineKensaku(TCommDataM &comm, QWebEngineProfile *profile, QWidget *parent)
    : QWidget(parent), m_comm(comm)
{
    setObjectName(u"frmOnlineKensaku"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    plTop = new QWidget(this);
    plTop->setObjectName(u"plTop"_s);
    auto *top = new QHBoxLayout(plTop);
    m_status = new QLabel(plTop);
    m_status->setObjectName(u"lblStatus"_s);
    m_note = new QLabel(plTop);
    m_note->setObjectName(u"lblNote"_s);
    top->addWidget(m_status);
    top->addWidget(m_note, 1);
    layout->addWidget(plTop);

    m_view = new QWebEngineView(this);
    m_view->setObjectName(u"EdgeBrowser1"_s);
    m_view->setPage(new TKensakuWebPage(profile, this));
    layout->addWidget(m_view, 1);

    m_blink = new QTimer(this);
    m_blink->setInterval(500);
    // Each 500 ms tick flips the status label between red bold and plain bold.
    connect(m_blink, &QTimer::timeout, this, [this] {
        m_blinkOn = !m_blinkOn;
        m_status->setStyleSheet(m_blinkOn ? u"color: red; font-weight: bold;"_s : u"font-weight: bold;"_s);
    });
    applyMode();
}

// Before the first show only the mode is stored; showEvent later navigates to the resulting
// address.
void TfrmOnlineKensaku::SetBrowserMode(TBrowserMode mode)
{
    FBrowserMode = mode;
    applyMode();
    if (isShow)
        navigate();
}

// Sets both values before a single applyMode and at most one navigation, where calling
// SetBrowserMode and then SetHtmlFile would navigate twice.
void TfrmOnlineKensaku::SetBrowserPage(TBrowserMode mode, const QString &file, bool navigate)
{
    FBrowserMode = mode;
    FHtmlFile = file;
    applyMode();
    if (isShow && navigate)
        this->navigate();
}

void TfrmOnlineKensaku::SetHtmlFile(const QString &file)
{
    FHtmlFile = file;
    if (isShow)
        navigate();
}

// The top panel, the texts, the window title and the blinking all follow the one online flag.
// Leaving online mode stops the timer but leaves the status label's last style in place.
void TfrmOnlineKensaku::applyMode()
{
    const bool online = FBrowserMode == TBrowserMode::bmOnline;
    plTop->setVisible(online);
    m_status->setText(online ? tr("　オンライン接続中！！") : tr("　オフライン"));
    m_note->setText(online ? tr("（Web商品検索サイトに接続しています）")
                           : tr("（ローカルデータで検索しています）"));
    setWindowTitle(online ? tr("商品検索（オンライン）") : tr("商品検索（オフライン）"));
    if (online)
        m_blink->start();
    else
        m_blink->stop();
}

QString TfrmOnlineKensaku::Address() const
{
    return KensakuAddress(FBrowserMode, FHtmlFile, m_comm.ExePath, m_comm.BrowserIniCtrl, WebSite(m_comm));
}

void TfrmOnlineKensaku::navigate()
{
    NavigateTo(Address());
}

// An absolute file system path becomes a file URL; anything else, including a web address, is
// parsed as a URL as it stands.
void TfrmOnlineKensaku::NavigateTo(const QString &fileOrUrl)
{
    const QUrl url = QFileInfo(fileOrUrl).isAbsolute() ? QUrl::fromLocalFile(fileOrUrl) : QUrl(fileOrUrl);
    m_view->setUrl(url);
}

// Catalogue links return false whether or not a callback is set, so they are never loaded; an
// address that is not a catalogue link returns true and loads.
bool TfrmOnlineKensaku::Navigation(const QUrl &url)
{
    const TKensakuLink link = TKensakuLink::Of(url);
    switch (link.kind) {
    case TKensakuLink::Classification:
        if (OnClassification)
            OnClassification(link.value);
        return false;
    case TKensakuLink::Page:
        if (OnPage)
            OnPage(link.value);
        return false;
    case TKensakuLink::None:
        break;
    }
    return true;
}

// Only the first show sets isShow and queues the navigation. The zero-delay timer runs once
// control returns to the event loop, and it skips navigating when NavigateTo or a mode change has
// already given the view an address.
void TfrmOnlineKensaku::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!isShow) {
        isShow = true;
        // The first address is shown once the page is on the screen (unless one was given).
        QTimer::singleShot(0, this, [this] {
            if (m_view->url().isEmpty())
                navigate();
        });
    }
}

} // namespace Velto
