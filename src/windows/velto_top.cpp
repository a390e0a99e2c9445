/*
 * Builds the program's top page out of three splitter columns. On the left is an overview web page
 * whose "#VELTO:" links open catalogue categories. In the middle are shortcuts: a price list by
 * Rilo code with a recent list, supplement price lists, web and PDF links, buttons for work-window
 * pages, and an administrators' estimate row. On the right is a news browser with its own buttons.
 * Each work-window action goes through openPage, which asks the main window to show the work
 * window and then calls a registered std::function; on every show, a button whose function is
 * unset is disabled. The first show places the columns and, 50 ms later, loads both pages;
 * PagesShown is sent once both have finished, and WaitForPages waits on it. RegisterTopPage makes
 * the page, gives it to the main window and sets the main window's hooks.
 */
#include "windows/velto_top.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/work_status.h"
#include "windows/browser_profile.h"
#include "windows/demo_preview.h"
#include "windows/main_link_bar.h"
#include "windows/mru_list.h"
#include "windows/news_bord.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Settings section holding the overview width saved under WIDTH.
const QString kSection = u"frmTopMenu"_s;
// blinkTick stops at this count. Ticks 1 and 3 light the row and ticks 2 and 4 clear it, so the
// row flashes twice over about five seconds.
constexpr int kBlinkTimes = 5;
// The narrowest the overview and the news may get: their pages stay readable.
constexpr int kMinOverview = 220;
constexpr int kMinNews = 300;

// The overview page: a navigation to an address with "#VELTO:" and a category number is the
// page asking for the catalogue search; it is cancelled and handed to the top page.
class TOverviewPage : public QWebEnginePage
{
public:
    // The callback gets the category both from cancelled navigations and from in-page jumps.
    TOverviewPage(QWebEngineProfile *profile, std::function<void(int)> onCategory, QObject *parent)
        : QWebEnginePage(profile, parent), m_onCategory(std::move(onCategory))
    {
        // A jump within the page itself ("#VELTO:001" on the page) is no navigation request:
        // it is seen as the address changes, and the mark is taken off again so that the same
        // link works a second time.
        connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
            if (const std::optional<int> category = TTopMenuData::CategoryOf(url)) {
                runJavaScript(u"history.replaceState(null, '', location.pathname + location.search);"_s);
                m_onCategory(*category);
            }
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Returning false cancels the navigation, so the overview keeps showing its current page.
        if (const std::optional<int> category = TTopMenuData::CategoryOf(url)) {
            m_onCategory(*category);
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    std::function<void(int)> m_onCategory;
};

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

} // namespace

TfrmVeltoTop::TfrmVeltoTop(TCommDataM &comm, TfrmVeltowMain &main, QWidget *parent)
    : QWidget(parent), m_comm(comm), m_main(main), m_data(comm),
      m_recent(std::make_unique<TMruList>(u"frmVeltoTop.MRUList"_s))
{
    setObjectName(u"frmVeltoTop"_s);
    setWindowTitle(tr("Velto トップメニュー"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    // The order of adding fixes the column indices 0, 1 and 2 used below and in placeColumns.
    m_splitter->addWidget(buildOverview());
    m_splitter->addWidget(buildShortcuts());
    m_splitter->addWidget(buildNews());
    // The columns' least widths: a readable page, and never less than their own rows need.
    for (int i : {0, 2}) {
        // Example: a news column whose button row needs 360 gets 360 as its least width, not 300.
        QWidget *column = m_splitter->widget(i);
        column->setMinimumWidth(
            std::max(i == 0 ? kMinOverview : kMinNews, column->minimumSizeHint().width()));
    }
    // No column is ever squeezed away; a wider window widens the overview and, twice as much, the news.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setStretchFactor(2, 2);
    layout->addWidget(m_splitter);

    // OpenCategory restarts this single-shot timer, so calls within 100 ms of each other end in
    // one opening with the last category.
    m_categoryTimer = new QTimer(this);
    m_categoryTimer->setSingleShot(true);
    m_categoryTimer->setInterval(100);
    connect(m_categoryTimer, &QTimer::timeout, this, &TfrmVeltoTop::openCategoryNow);
    // Repeats every second until blinkTick or ToggleFullScreen stops it.
    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(1000);
    connect(m_blinkTimer, &QTimer::timeout, this, &TfrmVeltoTop::blinkTick);
}

TfrmVeltoTop::~TfrmVeltoTop()
{
    // The overview's width as the user left it; a hidden overview (the news on its own) has none.
    const int left = m_splitter->sizes().value(0);
    // Nothing is saved if the columns were never placed (the page was never shown), or if the
    // width is below the overview's minimum.
    if (!FResizeFirst && !m_newsAlone && left >= kMinOverview)
        m_comm.IniCtrl.writeInteger(kSection, u"WIDTH"_s, left);
}

QWidget *TfrmVeltoTop::buildOverview()
{
    plLeft = new QWidget(this);
    plLeft->setObjectName(u"plLeft"_s);
    auto *layout = new QVBoxLayout(plLeft);
    // Category 0 stands for the whole parts list.
    addLink(plLeft, u"lblPartsList"_s, tr("商品一覧"), [this] { OpenCategory(0); });
    OverviewBrowser = new QWebEngineView(plLeft);
    OverviewBrowser->setObjectName(u"EdgeBrowser1"_s);
    // The view is the page's parent, and the profile comes from VeltoBrowserProfile(m_comm).
    OverviewBrowser->setPage(new TOverviewPage(
        VeltoBrowserProfile(m_comm), [this](int category) { OpenCategory(category); }, OverviewBrowser));
    layout->addWidget(OverviewBrowser, 1);
    return plLeft;
}

QLabel *TfrmVeltoTop::addLink(QWidget *parent, const QString &name, const QString &text, std::function<void()> action)
{
    // The href is a fixed placeholder that the action ignores. The caption is HTML-escaped so that
    // characters such as < or & show as written.
    auto *label = new QLabel(u"<a href=\"go\">"_s + text.toHtmlEscaped() + u"</a>"_s, parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(label, &QLabel::linkActivated, this, std::move(action));
    // The parent must already have a layout; buildOverview and buildShortcuts make one before
    // calling this.
    parent->layout()->addWidget(label);
    return label;
}

QWidget *TfrmVeltoTop::buildShortcuts()
{
    plCenter = new QWidget(this);
    plCenter->setObjectName(u"plCenter"_s);
    auto *layout = new QVBoxLayout(plCenter);
    layout->addWidget(heading(tr("お勧め便利機能"), plCenter));

    layout->addWidget(new QLabel(tr("■価格表参照（Riloコードを入力）"), plCenter));
    auto *priceRow = new QHBoxLayout;
    edtRiloCode = new QLineEdit(plCenter);
    edtRiloCode->setObjectName(u"edtRiloCode"_s);
    connect(edtRiloCode, &QLineEdit::returnPressed, this, &TfrmVeltoTop::ShowPriceList);
    priceRow->addWidget(edtRiloCode, 1);
    auto *showPrice = new QPushButton(tr("価格表表示"), plCenter);
    showPrice->setObjectName(u"btnPrice"_s);
    connect(showPrice, &QPushButton::clicked, this, &TfrmVeltoTop::ShowPriceList);
    priceRow->addWidget(showPrice);
    layout->addLayout(priceRow);
    lstRecent = new QListWidget(plCenter);
    lstRecent->setObjectName(u"lstRecent"_s);
    lstRecent->setMaximumHeight(90);
    // A click fills in the code and shows its price list, which adds the code to the recent list
    // again and refreshes it.
    connect(lstRecent, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        edtRiloCode->setText(item->text());
        ShowPriceList();
    });
    layout->addWidget(lstRecent);
    refreshRecent();

    cmbTuika = new QComboBox(plCenter);
    cmbTuika->setObjectName(u"cmbTuika"_s);
    // Item 0 is the prompt; the activated handler below ignores it.
    cmbTuika->addItem(tr("追加価格表を選択"));
    cmbTuika->addItems(m_data.SupplementEntries());
    // See eventFilter: the list opens as it gets the focus.
    cmbTuika->installEventFilter(this);
    connect(cmbTuika, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            ShowSupplement(cmbTuika->itemText(index));
    });
    layout->addWidget(cmbTuika);

    // The translated caption carries a CR LF line break; the CRs are taken out so that only the
    // line feed splits the button text.
    auto *check = new QPushButton(tr("設計済み型式確認\r\n（C1・V1型式確認）").remove(u'\r'), plCenter);
    check->setObjectName(u"btnC1V1Check"_s);
    connect(check, &QPushButton::clicked, this, [this] { openPage(OpenC1V1Check); });
    layout->addWidget(check);
    auto *batch = new QPushButton(tr("設計済部品規格チェック・出力"), plCenter);
    batch->setObjectName(u"btnRakuRaku"_s);
    connect(batch, &QPushButton::clicked, this, [this] { openPage(OpenRakuRaku); });
    layout->addWidget(batch);
    auto *stdChg = new QPushButton(tr("標準部品型式からVelto類似商品を検索"), plCenter);
    stdChg->setObjectName(u"btnStdChg"_s);
    connect(stdChg, &QPushButton::clicked, this, [this] { openPage(OpenStdChg); });
    layout->addWidget(stdChg);

    // Each link gets a closure holding its own copy of the address, which is opened by the system
    // when the link is clicked.
    auto web = [](const QString &url) { return [url] { PromptService::instance().openWithSystem(url); }; };
    addLink(plCenter, u"lblWebCatalog"_s, tr("Webカタログ"), web(m_data.WebCatalogueUrl()));
    addLink(plCenter, u"lblTokuchu"_s, tr("カタログ規格外品 見積サービス"), web(m_data.SpecialOrderServiceUrl()));
    addLink(plCenter, u"lblWebVersion"_s, tr("Velto Web版"), web(m_data.WebVersionUrl()));
    // The running number gives the PDF links distinct object names: lblPdfCatalog1,
    // lblPdfCatalog2, and so on.
    int n = 0;
    for (const TMainLinkBar::PdfCatalogue &c : TMainLinkBar::PdfCatalogues(m_comm))
        addLink(plCenter, u"lblPdfCatalog"_s + QString::number(++n), tr("PDFカタログ：") + c.text, web(c.url));

    plMitumori = new QWidget(plCenter);
    plMitumori->setObjectName(u"plMitumori"_s);
    auto *estimate = new QHBoxLayout(plMitumori);
    estimate->setContentsMargins(0, 0, 0, 0);
    estimate->addWidget(new QLabel(tr("見積書表示（管理者用）"), plMitumori));
    // Pre-filled; the whole trimmed text, prefix included, is passed to OpenEstimate.
    edtMitumoriNo = new QLineEdit(u"CPM"_s, plMitumori);
    edtMitumoriNo->setObjectName(u"edtMitumoriNo"_s);
    estimate->addWidget(edtMitumoriNo, 1);
    auto *showEstimate = new QPushButton(tr("表示"), plMitumori);
    showEstimate->setObjectName(u"btnMitumori"_s);
    connect(showEstimate, &QPushButton::clicked, this, [this] {
        if (OpenEstimate)
            OpenEstimate(edtMitumoriNo->text().trimmed());
    });
    estimate->addWidget(showEstimate);
    layout->addWidget(plMitumori);
    layout->addStretch(1);
    return plCenter;
}

QWidget *TfrmVeltoTop::buildNews()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(u"plNews"_s);
    auto *layout = new QVBoxLayout(panel);
    plNewsButtons = new QWidget(panel);
    plNewsButtons->setObjectName(u"plNewsButtons"_s);
    plNewsButtons->setAutoFillBackground(true);
    auto *buttons = new QHBoxLayout(plNewsButtons);
    buttons->addWidget(heading(tr("新着情報"), plNewsButtons));
    buttons->addStretch(1);
    // Browser buttons, as narrow as their texts, so that the row fits a narrow column.
    auto button = [&](const char *name, const QString &text, auto slot) {
        auto *b = new QToolButton(plNewsButtons);
        b->setText(text);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QToolButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    NewsBrowser = new QWebEngineView(panel);
    NewsBrowser->setObjectName(u"EdgeBrowser2"_s);
    NewsBrowser->setPage(new QWebEnginePage(VeltoBrowserProfile(m_comm), NewsBrowser));
    button("btnHome", tr("ホーム"), &TfrmVeltoTop::NewsHome);
    button("btnBack", tr("戻る"), [this] { NewsBrowser->back(); });
    button("btnForward", tr("進む"), [this] { NewsBrowser->forward(); });
    button("btnStop", tr("中止"), [this] {
        // Clearing the flag stops the failed load caused by stopping from switching to the local
        // news page.
        m_newsHome = false;
        NewsBrowser->stop();
    });
    button("btnRefresh", tr("更新"), [this] { NewsBrowser->reload(); });
    btnFull = button("btnFull", tr("全画面表示"), &TfrmVeltoTop::ToggleFullScreen);
    layout->addWidget(plNewsButtons);
    layout->addWidget(NewsBrowser, 1);

    connect(NewsBrowser, &QWebEngineView::loadStarted, this, [this] {
        m_newsLoading = true;
        updateNewsButtons();
    });
    connect(NewsBrowser, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_newsLoading = false;
        // After the first finished load, Refresh stays enabled.
        m_newsLoaded = true;
        updateNewsButtons();
        // The maker's news out of reach: the news delivered with the program instead of the
        // browser's error page.
        const bool home = std::exchange(m_newsHome, false);
        const QUrl local = m_data.NewsPage(true, false);
        if (!ok && home && !local.isEmpty() && NewsBrowser->url() != local) {
            NewsBrowser->setUrl(local);
            // The fallback's own loadFinished is what counts the news as shown.
            return;
        }
        // A failed load with no fallback still counts as shown, so PagesShown is not held back.
        pageShown(m_newsShown);
    });
    // The overview counts as shown when its load finishes, whether or not it succeeded.
    connect(OverviewBrowser, &QWebEngineView::loadFinished, this, [this] { pageShown(m_overviewShown); });
    // The history changes with the URL, so Back and Forward are checked again.
    connect(NewsBrowser, &QWebEngineView::urlChanged, this, &TfrmVeltoTop::updateNewsButtons);
    updateNewsButtons();
    return panel;
}

QAbstractButton *TfrmVeltoTop::NewsButton(const QString &name) const
{
    return plNewsButtons->findChild<QAbstractButton *>(name);
}

QLabel *TfrmVeltoTop::LinkLabel(const QString &name) const
{
    return findChild<QLabel *>(name);
}

void TfrmVeltoTop::updateNewsButtons()
{
    // The buttons are found by the object names given in buildNews.
    NewsButton(u"btnBack"_s)->setEnabled(NewsBrowser->history()->canGoBack());
    NewsButton(u"btnForward"_s)->setEnabled(NewsBrowser->history()->canGoForward());
    NewsButton(u"btnStop"_s)->setEnabled(m_newsLoading);
    NewsButton(u"btnRefresh"_s)->setEnabled(m_newsLoaded);
}

void TfrmVeltoTop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    try {
        // Checked again on every show, as are the buttons below, each enabled only if its function
        // is set.
        plMitumori->setVisible(m_comm.WorkStatus().isAdmin());
        findChild<QPushButton *>(u"btnMitumori"_s)->setEnabled(bool(OpenEstimate));
        findChild<QPushButton *>(u"btnC1V1Check"_s)->setEnabled(bool(OpenC1V1Check));
        findChild<QPushButton *>(u"btnRakuRaku"_s)->setEnabled(bool(OpenRakuRaku));
        findChild<QPushButton *>(u"btnStdChg"_s)->setEnabled(bool(OpenStdChg));
        LinkLabel(u"lblPartsList"_s)->setEnabled(bool(OpenShohinKensaku));
        // Done once, on the first show, when the splitter first has its real width.
        if (FResizeFirst) {
            FResizeFirst = false;
            placeColumns();
        }
        if (FShowFirst) {
            FShowFirst = false;
            // The pages load once the window is on the screen.
            QTimer::singleShot(50, this, &TfrmVeltoTop::firstShow);
        }
    } catch (const std::exception &e) {
        // An exception is shown with this prefix and the show goes on.
        ShowErrorMessage(tr("TOP MENU FormShow:") + QString::fromStdString(e.what()), this);
    }
}

QList<int> TfrmVeltoTop::ColumnWidths(int total, int savedLeft, int minLeft, int center, int minCenter,
                                      int minNews)
{
    // Neither width is ever less than its minimum.
    int left = std::max(savedLeft, minLeft);
    center = std::max(center, minCenter);
    // Short of room, the overview gives way first, then the shortcuts, each down to its minimum.
    int lacking = minNews - (total - left - center);
    // Example: total 1000, saved left 410, minimum left 220, center 300, news minimum 300 gives
    // lacking = 300 - 290 = 10, so the result is {400, 300, 300}. If even the minimums do not fit,
    // the news still gets its minimum, and the widths then add up to more than total.
    if (lacking > 0) {
        const int fromLeft = std::min(lacking, left - minLeft);
        left -= fromLeft;
        lacking -= fromLeft;
    }
    if (lacking > 0)
        center -= std::min(lacking, center - minCenter);
    return {left, center, std::max(minNews, total - left - center)};
}

void TfrmVeltoTop::placeColumns()
{
    // The three columns share the width that is left after the two splitter handles.
    const int total = m_splitter->width() - 2 * m_splitter->handleWidth();
    // The saved overview width defaults to 410; the shortcuts column asks for its size hint and
    // gives way only down to its least size.
    m_splitter->setSizes(ColumnWidths(total, m_comm.IniCtrl.readInteger(kSection, u"WIDTH"_s, 410),
                                      plLeft->minimumWidth(), plCenter->sizeHint().width(),
                                      plCenter->minimumSizeHint().width(),
                                      m_splitter->widget(2)->minimumWidth()));
}

void TfrmVeltoTop::firstShow()
{
    OverviewBrowser->setUrl(m_data.OverviewPage());
    const QUrl news = m_data.NewsPage(m_comm.OFFLine, true);
    // With no news address, the news counts as shown at once, so the wait is only on the overview.
    if (news.isEmpty()) {
        m_newsShown = true;
        return;
    }
    // Marks this load as the home news, so that a failure falls back to the local page.
    m_newsHome = true;
    NewsBrowser->setUrl(news);
}

void TfrmVeltoTop::NewsHome()
{
    const QUrl news = m_data.NewsPage(m_comm.OFFLine, false);
    if (news.isEmpty())
        return;
    m_newsHome = true;
    NewsBrowser->setUrl(news);
}

void TfrmVeltoTop::pageShown(bool &shown)
{
    shown = true;
    // PagesShown is sent only once, however often either page loads again later.
    if (m_overviewShown && m_newsShown && !m_pagesShownTold) {
        m_pagesShownTold = true;
        Q_EMIT PagesShown();
    }
}

bool TfrmVeltoTop::WaitForPages(int milliseconds)
{
    // Otherwise a local event loop runs until PagesShown arrives or the time limit ends; input is
    // processed meanwhile. The result is the state afterwards.
    if (ArePagesShown())
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &TfrmVeltoTop::PagesShown, &loop, &QEventLoop::quit);
    limit.start(milliseconds);
    loop.exec();
    return ArePagesShown();
}

void TfrmVeltoTop::OpenCategory(int category)
{
    Fidx = category;
    // Restarting rather than opening at once collapses quick repeats.
    m_categoryTimer->start();
}

void TfrmVeltoTop::openCategoryNow()
{
    if (!OpenShohinKensaku)
        return;
    // Fidx is copied so that a later OpenCategory cannot change the category of this opening.
    const int category = Fidx;
    openPage([category](TfrmVeltoWork &work) { OpenShohinKensaku(work, category); });
}

void TfrmVeltoTop::openPage(const std::function<void(TfrmVeltoWork &)> &open)
{
    if (!open)
        return;
    // If the main window gives no work window, nothing is opened.
    if (TfrmVeltoWork *work = m_main.ShowWorkWindow())
        open(*work);
}

void TfrmVeltoTop::refreshRecent()
{
    lstRecent->clear();
    lstRecent->addItems(m_recent->Items());
}

void TfrmVeltoTop::ShowPriceList()
{
    const QString code = edtRiloCode->text().trimmed();
    // An empty code is ignored without a message.
    if (code.isEmpty())
        return;
    const QString file = m_data.PriceListFile(code);
    // A code with no price list is told as a warning and not added to the recent list.
    if (file.isEmpty()) {
        ShowWarningMessage(tr("Riloコード「") + code + tr("」の価格表は見つかりませんでした"), this);
        return;
    }
    OpenFileOrSay(file, this);
    // The result of OpenFileOrSay is not checked, so the code is added whether or not the file
    // opened.
    m_recent->Add(code);
    refreshRecent();
}

void TfrmVeltoTop::ShowSupplement(const QString &entry)
{
    const QString file = m_data.SupplementFile(entry);
    if (!file.isEmpty())
        OpenFileOrSay(file, this);
}

void TfrmVeltoTop::ToggleFullScreen()
{
    // In news-only mode, both other columns are hidden, and the destructor does not save the
    // overview width.
    m_newsAlone = !m_newsAlone;
    plLeft->setVisible(!m_newsAlone);
    plCenter->setVisible(!m_newsAlone);
    btnFull->setText(m_newsAlone ? tr("元に戻す") : tr("全画面表示"));
    // Each switch starts the blink again from count 0, unlit; the flashing happens only on
    // entering news-only mode.
    FBlinkCount = 0;
    setBlinkStyle(false);
    if (m_newsAlone)
        m_blinkTimer->start();
    else
        m_blinkTimer->stop();
}

void TfrmVeltoTop::blinkTick()
{
    ++FBlinkCount;
    if (FBlinkCount >= kBlinkTimes) {
        m_blinkTimer->stop();
        setBlinkStyle(false);
        return;
    }
    // Odd counts light the button row, even counts clear it.
    setBlinkStyle(FBlinkCount % 2 == 1);
}

void TfrmVeltoTop::setBlinkStyle(bool lit)
{
    // An empty style sheet brings back the normal look.
    plNewsButtons->setStyleSheet(lit ? u"#plNewsButtons { background: #ffd24d; }"_s : QString());
}

bool TfrmVeltoTop::eventFilter(QObject *watched, QEvent *event)
{
    // The supplement list opens as it gets the focus and closes as it loses it.
    if (watched == cmbTuika) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, cmbTuika, [combo = cmbTuika] {
                if (combo->hasFocus())
                    combo->showPopup();
            });
        else if (event->type() == QEvent::FocusOut
                 && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            cmbTuika->hidePopup();
    }
    // Events are only watched here, never consumed.
    return QWidget::eventFilter(watched, event);
}

void RegisterTopPage(TfrmVeltowMain &main, TCommDataM &comm)
{
    auto *top = new TfrmVeltoTop(comm, main);
    // SetTopPage puts the page into the main window's page area.
    main.SetTopPage(top);
    // The first start's questions come over the finished top page, not a half-drawn one.
    main.WaitForTopPage = [top = QPointer<TfrmVeltoTop>(top)] {
        if (top)
            top->WaitForPages(15000);
    };
    // main and comm are captured by reference, so they must outlive these hooks. The news board is
    // a modal dialog that lives only for the call.
    main.OpenNewsBoard = [&main, &comm](const QString &url) {
        TfrmNewsBord notice(comm, &main);
        notice.SetURL(url);
        notice.exec();
    };
    // The demo hook is set only if the main window has a link bar among its children.
    if (auto *links = main.findChild<TMainLinkBar *>()) {
        links->OpenDemo = [&main, &comm](const QString &file) {
            // Made with main as its parent and shown modally.
            auto *demo = new TfrmVeltoInstallDemoPreview(comm, &main);
            demo->setWindowTitle(TfrmVeltoInstallDemoPreview::CaptionFor(file));
            demo->SetFileName(file);
            demo->exec();
        };
    }
}

} // namespace Velto
