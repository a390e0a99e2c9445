/*
 * The guide window: a search bar, the classification tree with favourites on the left, and a page
 * area on the right. The page area holds back, breadcrumb, page name, progress and a stack of
 * pages. The three page widgets are made lazily in FormOpen, after the first show or at the first
 * search, since every search entry calls FormOpen first. The window passes itself as the guide
 * link to those pages, which call back for history, progress, the shown page and the tree.
 * Splitter sizes and favourites go to the ini on destruction, but only after FormOpen ran.
 */
#include "catalogue/ui/velto_guide.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/text_functions.h"
#include "app/ui/key_press_filter.h"
#include "catalogue/favorite_file.h"
#include "catalogue/ui/favorite_tree.h"
#include "catalogue/ui/online_kensaku.h"
#include "catalogue/ui/parts_disp.h"
#include "catalogue/ui/parts_find.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// The ini section for splitter sizes.
const QString kSection = u"VeltoGuide"_s;
// The recent-code list never holds more than 8 codes.
constexpr int kRecentEntries = 8;
// At 300 ms per tick, 10 ticks light the panel on ticks 1, 3, 5, 7 and 9, which is five flashes in
// about three seconds.
constexpr int kBlinkTicks = 10;

// A QPointer clears itself when the window is destroyed, so Instance then returns nullptr.
QPointer<TfrmVeltoGuide> &instance()
{
    static QPointer<TfrmVeltoGuide> guide;
    return guide;
}

// The title label sits on top, then the optional extra row, then the body, which takes the spare
// height.
QWidget *titled(const QString &title, QWidget *body, QWidget *parent, QLayout *extra = nullptr)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(title, panel));
    if (extra)
        layout->addLayout(extra);
    layout->addWidget(body, 1);
    return panel;
}

} // namespace

TfrmVeltoGuide::TfrmVeltoGuide(TCommDataM &comm, QWidget *parent) : QWidget(parent), m_comm(comm)
{
    setObjectName(u"frmVeltoGuide"_s);
    setWindowTitle(tr("商品検索"));
    // The window constructed last is the one Instance returns.
    instance() = this;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildSearchBar());
    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->addWidget(buildTrees());
    m_split->addWidget(buildPageArea());
    m_split->setStretchFactor(1, 1);
    layout->addWidget(m_split, 1);

    m_selTimer = new QTimer(this);
    m_selTimer->setSingleShot(true);
    // The timer reads FBunruiIndex when it fires, so the node shown is the one set last; an index
    // with no node shows nothing.
    m_selTimer->setInterval(10);
    connect(m_selTimer, &QTimer::timeout, this, [this] {
        if (QTreeWidgetItem *node = BunruiNodeAt(FBunruiIndex))
            selectAndShow(node);
    });
    m_blink = new QTimer(this);
    m_blink->setInterval(300);
    connect(m_blink, &QTimer::timeout, this, &TfrmVeltoGuide::blinkTick);

    // Defaults are 220 for the left width and 200 for the favourites height.
    const int left = m_comm.IniCtrl.readInteger(kSection, u"tvFavoriteWidth"_s, 220);
    const int favorites = m_comm.IniCtrl.readInteger(kSection, u"tvFavoHeight"_s, 200);
    // The page area gets at least 400: a width of 1000 with 220 on the left gives 780.
    m_split->setSizes({left, qMax(400, width() - left)});
    m_treeSplit->setSizes({qMax(200, height() - favorites), favorites});
}

TfrmVeltoGuide::~TfrmVeltoGuide()
{
    if (m_similar)
        m_similar->hide();
    // Favourites are loaded in FormOpen, so a window never opened does not save a favourites tree
    // that was never loaded.
    if (m_opened)
        SaveState();
    m_history.Clear();
}

TfrmVeltoGuide *TfrmVeltoGuide::Instance()
{
    return instance();
}

QWidget *TfrmVeltoGuide::buildSearchBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    // The button is named after the edit without its first three letters, so "edtPage" gives
    // "btnPage". Return in the edit clicks the button. `field`, when given, is placed in the row
    // in place of the edit.
    auto searchBox = [&](QLineEdit *&edit, const QString &name, const QString &label, QWidget *field) {
        edit = new QLineEdit(bar);
        edit->setObjectName(name);
        row->addWidget(new QLabel(label, bar));
        row->addWidget(field ? field : edit, 1);
        auto *button = new QPushButton(tr("検索"), bar);
        button->setObjectName(u"btn"_s + name.mid(3));
        row->addWidget(button);
        connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
        return button;
    };

    // The series-code box, with the hits of a "*" search laid over it.
    m_riloStack = new QStackedWidget(bar);
    // The code edit sits inside the stack, so the hits combo can take its place.
    btnRiloCode = searchBox(edtRiloCode, u"edtRiloCode"_s, tr("型式"), m_riloStack);
    edtRiloCode->setToolTip(tr("末尾の＊で前方一致、先頭の＊で部分一致の検索をします"));
    m_recent = new QStringListModel(this);
    // Completion offers the recent codes.
    edtRiloCode->setCompleter(new QCompleter(m_recent, edtRiloCode));
    cmbRiloCode = new QComboBox(bar);
    cmbRiloCode->setObjectName(u"cmbRiloCode"_s);
    m_riloStack->addWidget(edtRiloCode);
    m_riloStack->addWidget(cmbRiloCode);
    connect(btnRiloCode, &QPushButton::clicked, this, &TfrmVeltoGuide::btnRiloCodeClick);
    // Choosing a hit shows that code's page.
    connect(cmbRiloCode, &QComboBox::activated, this,
            [this](int index) { m_disp->DispPage({}, cmbRiloCode->itemText(index)); });

    QPushButton *pageButton = searchBox(edtPage, u"edtPage"_s, tr("ページ"), nullptr);
    // The page box accepts only digit keys.
    KeyPressFilter::install(edtPage, DigitKeyFilter);
    connect(pageButton, &QPushButton::clicked, this, [this] { SearchPage(edtPage->text().trimmed()); });
    QPushButton *nameButton = searchBox(edtPartsName, u"edtPartsName"_s, tr("商品名"), nullptr);
    connect(nameButton, &QPushButton::clicked, this, [this] { SearchName(edtPartsName->text().trimmed()); });

    plRuiji = new QWidget(bar);
    plRuiji->setObjectName(u"plRuiji"_s);
    plRuiji->setAutoFillBackground(true);
    auto *ruiji = new QHBoxLayout(plRuiji);
    ruiji->setContentsMargins(3, 3, 3, 3);
    btnRuiji = new QPushButton(tr("類似商品検索"), plRuiji);
    btnRuiji->setObjectName(u"btnRuiji"_s);
    // Stays off when no similar-search callback is registered.
    btnRuiji->setEnabled(bool(OpenSimilarSearch));
    ruiji->addWidget(btnRuiji);
    row->addWidget(plRuiji);
    connect(btnRuiji, &QPushButton::clicked, this, &TfrmVeltoGuide::btnRuijiClick);
    return bar;
}

QWidget *TfrmVeltoGuide::buildTrees()
{
    m_treeSplit = new QSplitter(Qt::Vertical, this);
    tvBunrui = new QTreeWidget(m_treeSplit);
    tvBunrui->setObjectName(u"tvBunrui"_s);
    tvBunrui->setHeaderHidden(true);
    connect(tvBunrui, &QTreeWidget::currentItemChanged, this, &TfrmVeltoGuide::bunruiChanged);
    m_treeSplit->addWidget(titled(tr("商品ツリーから選択"), tvBunrui, m_treeSplit));

    tvFavorite = new TFavoriteTree(m_treeSplit);
    auto *buttons = new QHBoxLayout;
    auto *menu = new QMenu(tvFavorite);
    // Every operation becomes a menu action. Named ones also get a tool button that shares the
    // action, stored by name. Unnamed ones, the reorder moves, stay in the menu only.
    auto addOperation = [&](const QString &name, const QString &caption, std::function<void()> run) {
        QAction *action = menu->addAction(caption, this, std::move(run));
        action->setObjectName(name);
        if (name.isEmpty())
            return;
        auto *button = new QToolButton(m_treeSplit);
        button->setObjectName(name);
        button->setDefaultAction(action);
        buttons->addWidget(button);
        m_favButtons.insert(name, button);
    };
    addOperation(u"btnNewFolder"_s, tr("ﾌｫﾙﾀﾞｰ作成"), [this] { tvFavorite->AddFolder(); });
    addOperation(u"btnRename"_s, tr("名前の変更"), [this] { tvFavorite->RenameSelected(); });
    addOperation(u"btnDelete"_s, tr("削除"), [this] { tvFavorite->DeleteSelected(); });
    // The file is written at once, and only when DeleteAll reports true.
    addOperation(u"btnDeleteAll"_s, tr("全削除"), [this] {
        if (tvFavorite->DeleteAll())
            tvFavorite->SaveTo(m_comm.IniFolder);
    });
    addOperation(u"btnMove"_s, tr("移動"), [this] { tvFavorite->MoveSelected(); });
    buttons->addStretch();
    menu->addSeparator();
    addOperation({}, tr("一つ上に移動"), [this] { tvFavorite->ReorderSelected(TFavoriteTree::MoveUp); });
    addOperation({}, tr("一つ下に移動"), [this] { tvFavorite->ReorderSelected(TFavoriteTree::MoveDown); });
    addOperation({}, tr("先頭に移動"), [this] { tvFavorite->ReorderSelected(TFavoriteTree::MoveFirst); });
    addOperation({}, tr("最後に移動"), [this] { tvFavorite->ReorderSelected(TFavoriteTree::MoveLast); });
    tvFavorite->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvFavorite, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(tvFavorite->viewport()->mapToGlobal(pos)); });
    connect(tvFavorite, &QTreeWidget::currentItemChanged, this, &TfrmVeltoGuide::updateFavoriteButtons);
    connect(tvFavorite, &QTreeWidget::itemClicked, this, &TfrmVeltoGuide::favoriteClicked);
    m_treeSplit->addWidget(titled(tr("お気に入りから選択"), tvFavorite, m_treeSplit, buttons));
    // Sets the button states before any favourite is current.
    updateFavoriteButtons();
    return m_treeSplit;
}

QWidget *TfrmVeltoGuide::buildPageArea()
{
    auto *area = new QWidget(this);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    btnBack = new QPushButton(tr("前の画面に戻る"), area);
    btnBack->setObjectName(u"btnBack"_s);
    connect(btnBack, &QPushButton::clicked, this, &TfrmVeltoGuide::GoBack);
    sgdGuide = new QLabel(area);
    sgdGuide->setObjectName(u"sgdGuide"_s);
    sgdGuide->setTextFormat(Qt::RichText);
    sgdGuide->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(sgdGuide, &QLabel::linkActivated, this, &TfrmVeltoGuide::guideLinkClicked);
    head->addWidget(btnBack);
    head->addWidget(sgdGuide, 1);
    layout->addLayout(head);
    lblPageName = new QLabel(area);
    lblPageName->setObjectName(u"lblPageName"_s);
    layout->addWidget(lblPageName);
    m_progress = new QProgressBar(area);
    m_progress->setObjectName(u"ProgressBar1"_s);
    m_progress->hide();
    layout->addWidget(m_progress);
    FormDisplay = new QStackedWidget(area);
    FormDisplay->setObjectName(u"FormDisplay"_s);
    layout->addWidget(FormDisplay, 1);
    SetHistoryButton();
    return area;
}

void TfrmVeltoGuide::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormOpen waits for the event loop after the first show.
    if (!m_opened)
        QTimer::singleShot(0, this, &TfrmVeltoGuide::FormOpen);
}

void TfrmVeltoGuide::FormOpen()
{
    // Called from the first show and from every search, and builds the pages only once.
    if (m_opened)
        return;
    m_opened = true;
    // The search browser page first: local pages, no page file, no login check.
    m_search = new TfrmOnlineKensaku(m_comm, BrowserProfile ? BrowserProfile() : nullptr, FormDisplay);
    m_search->SetBrowserMode(TBrowserMode::bmLocal);
    m_search->SetDoLoginCheck(false);
    m_search->OnClassification = [this](const QString &id) { SetBunruiCode(id); };
    m_search->OnPage = [this](const QString &page) {
        SetHistory(QString::number(AbsoluteIndex(CurrentBunruiNode())), THistoryKind::hkNode);
        SetPage(page);
    };
    FormDisplay->addWidget(m_search);
    m_find = new TfrmPartsFind(m_comm, *this, FormDisplay);
    FormDisplay->addWidget(m_find);
    m_disp = new TfrmPartsDisp(m_comm, *this, FormDisplay);
    FormDisplay->addWidget(m_disp);
    // The search browser is the first page shown.
    FormDisplay->setCurrentWidget(m_search);

    buildBunruiTree();
    tvFavorite->LoadFrom(m_comm.IniFolder);
    // History is cleared only after the pages and the tree exist.
    ClearHistory();
}

void TfrmVeltoGuide::SaveState()
{
    m_comm.IniCtrl.writeInteger(kSection, u"tvFavoriteWidth"_s, m_split->sizes().value(0));
    m_comm.IniCtrl.writeInteger(kSection, u"tvFavoHeight"_s, m_treeSplit->sizes().value(1));
    tvFavorite->SaveTo(m_comm.IniFolder);
}

// --- Favourites ----------------------------------------------------------------------------------

QToolButton *TfrmVeltoGuide::FavoriteButton(const QString &name) const
{
    return m_favButtons.value(name);
}

void TfrmVeltoGuide::updateFavoriteButtons()
{
    QTreeWidgetItem *node = tvFavorite->currentItem();
    // Having no current item counts as the root.
    const bool root = !node || node == tvFavorite->Root();
    // The buttons and the pop-up menu share their actions.
    m_favButtons.value(u"btnNewFolder"_s)->defaultAction()->setEnabled(node && !TFavoriteTree::IsItem(node));
    m_favButtons.value(u"btnRename"_s)->defaultAction()->setEnabled(TFavoriteTree::IsFolder(node));
    m_favButtons.value(u"btnDelete"_s)->defaultAction()->setEnabled(!root);
    m_favButtons.value(u"btnMove"_s)->defaultAction()->setEnabled(!root);
}

void TfrmVeltoGuide::favoriteClicked(QTreeWidgetItem *node)
{
    // Only items open a page, and only once FormOpen has made the catalogue page.
    if (!TFavoriteTree::IsItem(node) || !m_disp)
        return;
    try {
        // A failure to read the code or show its page is reported with the item's text.
        m_disp->DispPage({}, TFavoriteFile::SeriesCode(node->text(0)));
    } catch (const std::exception &) {
        ShowErrorMessage(tr("エラー：") + node->text(0), this);
    }
}

bool TfrmVeltoGuide::AddFavourite(const QString &code, const QString &caption)
{
    return tvFavorite->AddFavourite(code, caption);
}

// --- Searches ------------------------------------------------------------------------------------

void TfrmVeltoGuide::btnRiloCodeClick()
{
    // While hits are shown, the button reads "クリア" and clears.
    if (m_riloStack->currentWidget() == cmbRiloCode) {
        // "クリア": back to the empty box.
        m_riloStack->setCurrentWidget(edtRiloCode);
        edtRiloCode->clear();
        btnRiloCode->setText(tr("検索"));
        return;
    }
    SearchRiloCode(edtRiloCode->text());
}

void TfrmVeltoGuide::SearchRiloCode(const QString &typed)
{
    // The catalogue page must exist before the search.
    FormOpen();
    // A new search puts the box back in front of the hits of the last one.
    m_riloStack->setCurrentWidget(edtRiloCode);
    btnRiloCode->setText(tr("検索"));
    edtRiloCode->setText(typed);
    // The code is trimmed and turned to half width; an empty code stops after the box is reset.
    const QString code = ToHalfWidth(typed.trimmed());
    if (code.isEmpty())
        return;
    QStringList hits;
    // The hit list is requested only for codes with "*".
    const bool shown = m_disp->DispPage({}, code, code.contains(u'*') ? &hits : nullptr);
    // Only codes whose page was shown go into the recent list.
    if (shown)
        addRecent(code);
    // A single hit needs no list; the combo appears only for two or more.
    if (hits.size() > 1) {
        cmbRiloCode->clear();
        cmbRiloCode->addItems(hits);
        m_riloStack->setCurrentWidget(cmbRiloCode);
        btnRiloCode->setText(tr("クリア"));
        // The popup opens after 100 ms, and not if the combo was hidden meanwhile.
        QTimer::singleShot(100, cmbRiloCode, [combo = cmbRiloCode] {
            if (combo->isVisible())
                combo->showPopup();
        });
    }
}

void TfrmVeltoGuide::addRecent(const QString &code)
{
    // The code moves to the front without duplicates, with at most 8 kept: adding B to [A, B, C]
    // gives [B, A, C].
    QStringList items = m_recent->stringList();
    items.removeAll(code);
    items.prepend(code);
    m_recent->setStringList(items.mid(0, kRecentEntries));
}

QStringList TfrmVeltoGuide::RecentCodes() const
{
    return m_recent->stringList();
}

bool TfrmVeltoGuide::SearchPage(const QString &page)
{
    FormOpen();
    const int number = page.toInt();
    // Zero-pads to four digits, so "12" becomes "0012". Text that is not a number, or 0, gives
    // false without showing anything.
    return number != 0 && m_disp->DispPage(QString::asprintf("%.04d", number), {});
}

void TfrmVeltoGuide::SearchName(const QString &name)
{
    FormOpen();
    edtPartsName->setText(name);
    // An empty name only updates the box.
    if (!name.isEmpty())
        m_find->FindAtName(name);
}

// --- Similar-code search -------------------------------------------------------------------------

void TfrmVeltoGuide::btnRuijiClick()
{
    if (!OpenSimilarSearch)
        return;
    QWidget *window = OpenSimilarSearch();
    if (!window)
        return;
    // The event filter is installed once for each new window object.
    if (m_similar != window) {
        m_similar = window;
        window->installEventFilter(this);
    }
    // Off while the search window is open; the window hiding or SimilarSearchDone turns it on
    // again.
    btnRuiji->setEnabled(false);
}

bool TfrmVeltoGuide::eventFilter(QObject *watched, QEvent *event)
{
    // The similar-code search window closed without a result: the button is on again.
    if (watched == m_similar && event->type() == QEvent::Hide)
        btnRuiji->setEnabled(true);
    // Events are only watched, never swallowed.
    return QWidget::eventFilter(watched, event);
}

void TfrmVeltoGuide::SimilarSearchDone()
{
    btnRuiji->setEnabled(true);
    // Restarts the flash count from zero each time.
    m_blinkCount = 0;
    m_blink->start();
}

void TfrmVeltoGuide::blinkTick()
{
    ++m_blinkCount;
    const bool lit = m_blinkCount % 2 == 1 && m_blinkCount < kBlinkTicks;
    plRuiji->setStyleSheet(lit ? u"#plRuiji { background: yellow; }"_s : QString());
    if (m_blinkCount >= kBlinkTicks)
        m_blink->stop();
}

// --- Page area -----------------------------------------------------------------------------------

void TfrmVeltoGuide::ShowPage(QWidget *page)
{
    // Widgets outside the stack are ignored.
    if (page && FormDisplay->indexOf(page) >= 0)
        FormDisplay->setCurrentWidget(page);
}

QWidget *TfrmVeltoGuide::ActivePage() const
{
    return FormDisplay->currentWidget();
}

void TfrmVeltoGuide::SetGuideText(const QString &html)
{
    sgdGuide->setText(html);
}

void TfrmVeltoGuide::SetPageName(const QString &name)
{
    lblPageName->setText(name);
    lblPageName->setToolTip(name);
}

void TfrmVeltoGuide::SetPage(const QString &page)
{
    FormOpen();
    ShowPage(m_disp);
    if (!m_disp->GetPageInfo(page)) {
        // The name line reports the page that was not found.
        SetPageName(page + tr("ページが見つかりませんでした"));
        return;
    }
    SetPageName(m_disp->GetPageName(page));
    SetGuideText(m_disp->GetGuideMes(page));
}

void TfrmVeltoGuide::ShowProgress(int maximum)
{
    m_progress->setRange(0, maximum);
    m_progress->setValue(0);
    m_progress->show();
}

void TfrmVeltoGuide::StepProgress()
{
    // Clamps at the maximum, so steps beyond the announced count leave the bar full.
    m_progress->setValue(qMin(m_progress->maximum(), m_progress->value() + 1));
}

void TfrmVeltoGuide::HideProgress()
{
    m_progress->hide();
}

} // namespace Velto
