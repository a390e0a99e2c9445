/*
 * A tool window that searches type codes through an engine search object, lists the hits, then
 * passes the current row's series code to SearchSeries or its classification ID and page reference
 * to ShowCategory, hiding itself on success. The engine writes to the tree and count label through
 * two adapters that live only for one Search call, and its pointers to them are reset to null
 * afterwards. Column layout and window position are read from the settings when the window is
 * built and written back each time it hides. RegisterSimilarCodeSearch makes one window per
 * session and installs it as TfrmSTDChg's similar-search opener.
 */
#include "orders/ui/serch_rilo_code.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/ui/window_position.h"
#include "orders/std_code_convert.h"
#include "orders/ui/std_chg.h"
#include "parts/ui/column_layout.h"
#include "windows/velto_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Columns of the list: the four shown, then series code, classification ID, page reference and
// the row's last value, kept hidden.
enum Column
{
    colType,
    colIndex,
    colPage,
    colName,
    // Columns from here on are hidden by the constructor's loop; rowValue reads them from the
    // current row.
    colSeries,
    colClassId,
    colPageRef,
    colLast,
    // Not a column: the count passed to setColumnCount and the end of the hiding loop.
    colCount
};

// One settings section holds both the window position and the column layout.
const QString kSection = QStringLiteral("frmSerchRiloCode");

// Column clicks sort by text without regard to letter case.
class RowItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// Lets the engine fill the tree; every row it adds is a RowItem, so header sorting ignores case.
class ListAdapter : public Engine::TSerchList
{
public:
    explicit ListAdapter(QTreeWidget *list) : m_list(list) {}
    void clear() override { m_list->clear(); }
    void beginUpdate() override { m_list->setUpdatesEnabled(false); }
    void endUpdate() override { m_list->setUpdatesEnabled(true); }
    void addItem(const QString &caption, const QStringList &subItems) override
    {
        // The caption fills column 0 and the sub-items fill the following columns in order, so
        // their order must follow the Column enum for rowValue to read the right values.
        new RowItem(m_list, QStringList{caption} + subItems);
    }

private:
    QTreeWidget *m_list;
};

class LabelAdapter : public Engine::TSerchCounter
{
public:
    explicit LabelAdapter(QLabel *label) : m_label(label) {}
    void setText(const QString &text) override { m_label->setText(text); }

private:
    QLabel *m_label;
};

void showError(QWidget *owner, const QString &text)
{
    ShowErrorMessage(text, owner);
}

} // namespace

TfrmSerchRiloCode::TfrmSerchRiloCode(const QString &root, IniFile *settings, QWidget *parent)
    : QWidget(parent, Qt::Window), m_search(root), m_settings(settings)
{
    setObjectName(u"frmSerchRiloCode"_s);
    setWindowTitle(tr("メカニカル標準部品型式のTYPEからVeltoの類似商品を探す"));
    resize(580, 280);
    // Without settings the window keeps the 580x280 size set above.
    if (m_settings)
        WindowPosition::Restore(*this, *m_settings, kSection, {0, 0, 580, 280, false});
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    m_code = new QLineEdit(this);
    m_code->installEventFilter(this);
    m_recent = new QComboBox(this);
    cbxJoken = new QComboBox(this);
    cbxJoken->addItems({tr("で始まる"), tr("を含む"), tr("と一致する")});
    auto *search = new QPushButton(tr("検　索"), this);
    top->addWidget(m_code, 1);
    top->addWidget(m_recent);
    top->addWidget(cbxJoken);
    top->addWidget(search);
    layout->addLayout(top);

    auto *options = new QHBoxLayout;
    m_auto = new QCheckBox(tr("入力のたびごとに自動検索する"), this);
    m_count = new QLabel(tr("%1 件").arg(0), this);
    options->addWidget(m_auto);
    options->addStretch();
    options->addWidget(m_count);
    layout->addLayout(options);

    lvList = new QTreeWidget(this);
    lvList->setRootIsDecorated(false);
    lvList->setColumnCount(colCount);
    lvList->setHeaderLabels({tr("型式"), tr("インデックス"), tr("掲載頁"), tr("商品名")});
    for (int column = colSeries; column < colCount; ++column)
        lvList->setColumnHidden(column, true);
    lvList->setSortingEnabled(true);
    // Column -1 sets no sort column, so rows stay in the engine's order until a header is clicked.
    lvList->sortByColumn(-1, Qt::AscendingOrder);
    if (m_settings)
        ApplyColumnLayout(lvList->header(), m_settings->readString(kSection, u"ListViewColInfo1"_s));
    layout->addWidget(lvList, 1);

    auto *actions = new QHBoxLayout;
    m_series = new QPushButton(tr("①類似のVelto商品を検索"), this);
    m_category = new QPushButton(tr("②類似のVeltoカテゴリーを検索"), this);
    actions->addWidget(m_series);
    actions->addWidget(m_category);
    layout->addLayout(actions);
    // Runs once here so both buttons start disabled; it runs again only when the selection
    // changes, so callbacks assigned later take effect at the next selection.
    selectionChanged();

    connect(search, &QPushButton::clicked, this, &TfrmSerchRiloCode::Search);
    connect(m_code, &QLineEdit::returnPressed, this, &TfrmSerchRiloCode::Search);
    connect(m_code, &QLineEdit::textEdited, this, &TfrmSerchRiloCode::codeEdited);
    // Changing the match condition searches again at once.
    connect(cbxJoken, &QComboBox::currentIndexChanged, this, &TfrmSerchRiloCode::Search);
    // setText does not emit textEdited, so picking a recent code fills the field without an
    // automatic search.
    connect(m_recent, &QComboBox::textActivated, m_code, &QLineEdit::setText);
    connect(lvList, &QTreeWidget::itemSelectionChanged, this, &TfrmSerchRiloCode::selectionChanged);
    connect(m_series, &QPushButton::clicked, this, &TfrmSerchRiloCode::btnSeriesClick);
    connect(m_category, &QPushButton::clicked, this, &TfrmSerchRiloCode::btnCategoryClick);
}

bool TfrmSerchRiloCode::eventFilter(QObject *watched, QEvent *event)
{
    // Typing takes only the characters a type code can hold.
    if (watched == m_code && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only a single printable character is swallowed, so editing keys, navigation and Ctrl+V
        // still reach the field.
        if (text.size() == 1 && text.at(0).isPrint() && !StdCodeAllowedChar(text.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSerchRiloCode::codeEdited()
{
    if (!m_auto->isChecked())
        return;
    m_search.SerchStop();
    // A code that cleans to nothing clears the list and count here, because Search would return
    // without touching them.
    if (StdCodeCleaned(m_code->text()).isEmpty()) {
        lvList->clear();
        m_count->setText(tr("%1 件").arg(0));
        return;
    }
    Search();
}

int TfrmSerchRiloCode::Search()
{
    const QString code = StdCodeCleaned(m_code->text());
    // An empty code returns 0 with no message, unlike a faulty code or zero hits.
    if (code.isEmpty())
        return 0;
    if (const QString error = StdCodeFault(code); !error.isEmpty()) {
        showError(this, error);
        return 0;
    }
    ListAdapter list(lvList);
    LabelAdapter label(m_count);
    m_search.setListView(&list);
    m_search.setCounterLabel(&label);
    m_search.setTypeCode(code);
    m_search.setSerchMethod(static_cast<Engine::TSerchMethod>(cbxJoken->currentIndex()));
    // With sorting off, rows are not re-sorted as each one is added; turning it back on sorts once
    // by the current header.
    lvList->setSortingEnabled(false);
    const int hits = m_search.Execute();
    lvList->setSortingEnabled(true);
    m_search.setListView(nullptr);
    m_search.setCounterLabel(nullptr);
    // With zero hits the engine's ErrorMes is shown and the code stays out of the recent list.
    if (hits == 0) {
        showError(this, m_search.ErrorMes());
        return 0;
    }
    lvList->setCurrentItem(lvList->topLevelItem(0));
    // A new code goes to the top of the recent list, and one already there keeps its place.
    if (m_recent->findText(code) < 0)
        m_recent->insertItem(0, code);
    lvList->setFocus();
    return hits;
}

QString TfrmSerchRiloCode::rowValue(int column) const
{
    const QTreeWidgetItem *item = lvList->currentItem();
    // Gives an empty string when there is no current row, which the button checks treat as a
    // missing value.
    return item ? item->text(column) : QString();
}

void TfrmSerchRiloCode::selectionChanged()
{
    const bool chosen = lvList->currentItem() != nullptr;
    m_series->setEnabled(chosen && SearchSeries);
    // The category button also needs at least one of the classification ID and page reference.
    m_category->setEnabled(chosen && ShowCategory &&
                           !(rowValue(colClassId).isEmpty() && rowValue(colPageRef).isEmpty()));
}

void TfrmSerchRiloCode::btnSeriesClick()
{
    const QString series = rowValue(colSeries);
    if (series.isEmpty()) {
        // Falls back to a fixed hint when the engine has no message of its own.
        showError(this, m_search.ErrorMes().isEmpty()
                            ? tr("ＴＹＰＥがないか、Veltoの類似商品がありません。\r\n"
                                 "※ＴＹＰＥの先頭２～３文字で検索するとヒットしやすくなります。")
                            : m_search.ErrorMes());
        return;
    }
    if (SearchSeries)
        SearchSeries(series);
    done();
}

void TfrmSerchRiloCode::btnCategoryClick()
{
    const QString classId = rowValue(colClassId);
    const QString pageRef = rowValue(colPageRef);
    // A false result from ShowCategory counts as no similar code, and the window stays open.
    if ((classId.isEmpty() && pageRef.isEmpty()) || !ShowCategory || !ShowCategory(classId, pageRef)) {
        showError(this, tr("Veltoの類似コードがありませんでした"));
        return;
    }
    done();
}

void TfrmSerchRiloCode::hideEvent(QHideEvent *event)
{
    // Closing a top-level window hides it, so the layout is saved both after done() and after the
    // user closes it.
    if (m_settings) {
        m_settings->writeString(kSection, u"ListViewColInfo1"_s, HeaderColumnLayout(lvList->header()));
        WindowPosition::Save(*this, *m_settings, kSection); // writes the file
    }
    QWidget::hideEvent(event);
}

void TfrmSerchRiloCode::done()
{
    // Only hides, so the list, recent codes and options are still there the next time the window
    // is shown.
    hide();
}

void RegisterSimilarCodeSearch(TfrmVeltowMain &main, TCommDataM &comm)
{
    // One window, kept for the session once opened.
    auto *window = new TfrmSerchRiloCode(comm.ExePath + u'/', &comm.IniCtrl, &main);
    // The work-area argument is ignored, and each call shows and raises the same window.
    TfrmSTDChg::OpenSimilarSearch = [window](TfrmVeltoWork &) {
        window->show();
        window->raise();
        window->activateWindow();
    };
}

} // namespace Velto
