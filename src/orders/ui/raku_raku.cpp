/*
 * Runs the window that checks designed-part codes against the standards, one at a time or as a
 * list. The upper panel resolves a typed code on the server, checks it with TZezInterMan, and
 * enables price, drawing and DXF only when the result is 0. The lower panel loads rows from a file
 * or the clipboard into the tree, checks every ticked row with one TBatchChecker, lets Esc or the
 * stop button set FStop, and saves the results as CSV. The flags FisChecking, FStop and isShow are
 * shared between the handlers. The title-row and field-number settings are read in the constructor
 * and written back on close.
 */
#include "orders/ui/raku_raku.h"

#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/error_report.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "orders/c1v1_lookup.h"
#include "parts/ui/make_drawing.h"
#include "parts/ui/show_pdf.h"
#include "parts/velto_rw_file.h"
#include "parts/zez_inter_man.h"
#include "windows/browser_profile.h"
#include "windows/velto_work.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QSpinBox>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace Velto {

using DesignedCheck::TCheckRow;


namespace {

// Column indexes of the list; Rows and setRows move TCheckRow fields to and from these columns in
// this order.
enum Column { colNo, colResult, colCode, colName, colPage, colMessage };

// Settings section that holds cbxTitle and sedtNo.
const QString kSection = u"frmRakuRaku"_s;

// A list row: every column compares its text without regard to case ("10" before "2").
class RowItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        // An item that is not in a tree compares by column 0.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(c).compare(other.text(c), Qt::CaseInsensitive) < 0;
    }
};

// Sets the busy cursor for one scope and restores it on every exit, early returns and exceptions
// included; copying is disabled so each set is undone exactly once.
struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Shows an information box with only an OK button.
void information(QObject *owner, const QString &text)
{
    PromptService::instance().messageBox(owner, cmtInformation, captionOf(cmtInformation), text,
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
}

} // namespace

// The panels must be built first, because reading the settings, btnClearClick and setRows all use
// widgets that makeSinglePanel and makeBatchPanel create.
TfrmRakuRaku::TfrmRakuRaku(TCommDataM &comm, TfrmVeltoWork *work, QWidget *parent)
    : TVeltoCustomForm(parent), m_comm(comm), m_work(work)
{
    setWindowTitle(tr("設計済部品規格チェック・出力"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(makeSinglePanel());
    top->addWidget(makeBatchPanel(), 1);
    auto *err = new QPushButton(tr("エラーを報告"), this);
    err->setObjectName(u"btnErrReport"_s);
    connect(err, &QPushButton::clicked, this,
            [this] { OpenErrorReportForm(m_comm, m_comm.WorkStatus().isOnline(), u"3"_s, QString(), this); });
    top->addWidget(err, 0, Qt::AlignRight);

    // Esc stops a running batch anywhere in the program.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escape->setContext(Qt::ApplicationShortcut);
    // Stays off until setBatchControls(true), so Esc is taken program-wide only during a run.
    m_escape->setEnabled(false);
    // Only sets the flag; the batch loop reads it after processing events.
    connect(m_escape, &QShortcut::activated, this, [this] { FStop = true; });

    WebBrowser = new QWebEngineView(this);
    WebBrowser->setObjectName(u"WebBrowser"_s);
    WebBrowser->setPage(new QWebEnginePage(VeltoBrowserProfile(m_comm), WebBrowser));
    // A tiny hidden view that only loads the control page through the session's browser profile.
    WebBrowser->setFixedSize(24, 14);
    WebBrowser->setVisible(false);
    OpenControlPage();

    cbxTitle->setChecked(m_comm.IniCtrl.readBool(kSection, u"cbxTitle"_s, false));
    sedtNo->setValue(m_comm.IniCtrl.readInteger(kSection, u"sedtNo"_s, 1));
    btnClearClick();
    setRows({});
    // Left false so the hint in eventFilter can show until the user checks or edits a code.
    isShow = false;
}

TfrmRakuRaku::~TfrmRakuRaku() = default;

QWidget *TfrmRakuRaku::makeSinglePanel()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(tr("■設計済部品規格チェック ... 型式を直接入力して規格チェック"), box), 0, 0, 1, 4);
    grid->addWidget(new QLabel(tr("＊型式を入力して 【規格チェック】 ボタンをクリックしてください"), box), 1, 0, 1, 4);
    edtSinacd = new QLineEdit(box);
    edtSinacd->setObjectName(u"edtSinacd"_s);
    // textEdited fires only for user typing, not for clear() or setText, so any real edit
    // withdraws a passed result until a new check.
    connect(edtSinacd, &QLineEdit::textEdited, this, [this] {
        isShow = true;
        for (QPushButton *b : {btnKakaku, btnZumen, btnDXF})
            b->setEnabled(false);
    });
    connect(edtSinacd, &QLineEdit::returnPressed, this, &TfrmRakuRaku::btnCheckClick);
    // Creates the button, stores it in the member passed by reference and returns it, so creation
    // and connect fit in one expression.
    const auto button = [&](QPushButton *&b, const QString &name, const QString &caption) {
        b = new QPushButton(caption, box);
        b->setObjectName(name);
        return b;
    };
    connect(button(btnCheck, u"btnCheck"_s, tr("　規格\r\nチェック")), &QPushButton::clicked, this,
            &TfrmRakuRaku::btnCheckClick);
    btnCheck->installEventFilter(this);
    connect(button(btnClear, u"btnClear"_s, tr("クリア")), &QPushButton::clicked, this, &TfrmRakuRaku::btnClearClick);
    connect(button(btnKakaku, u"btnKakaku"_s, tr("価格を確認")), &QPushButton::clicked, this, [this] { PriceClick(false); });
    connect(button(btnZumen, u"btnZumen"_s, tr("図面表示")), &QPushButton::clicked, this,
            [this] { DrawingClick(false, false); });
    connect(button(btnDXF, u"btnDXF"_s, tr("DXF出力")), &QPushButton::clicked, this, [this] { DrawingClick(false, true); });
    connect(button(btnNG, u"btnNG"_s, tr("再設計")), &QPushButton::clicked, this, [this] { ReDesignClick(false); });
    lbSinaname = new QLabel(box);
    lbSinaname->setObjectName(u"lbSinaname"_s);
    lbCheckRes = new QLabel(box);
    lbCheckRes->setObjectName(u"lbCheckRes"_s);
    lbStep2 = new QLabel(tr("OK→Step3\r\n\r\nNG→再設計"), box);
    lbStep2->setObjectName(u"lbStep2"_s);
    grid->addWidget(edtSinacd, 2, 0);
    grid->addWidget(btnCheck, 2, 1);
    grid->addWidget(btnClear, 2, 2);
    grid->addWidget(lbStep2, 2, 3);
    // lbStep2 and btnNG share one cell; the handlers always show one and hide the other.
    grid->addWidget(btnNG, 2, 3);
    grid->addWidget(lbSinaname, 3, 0);
    grid->addWidget(lbCheckRes, 4, 0, 1, 3);
    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {btnKakaku, btnZumen, btnDXF})
        actions->addWidget(b);
    grid->addLayout(actions, 5, 0, 1, 4);
    return box;
}

QWidget *TfrmRakuRaku::makeBatchPanel()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(tr("■設計済部品規格一括チェック ... ファイルやクリップボードから型式を取り込み一括チェック"), box));
    const auto button = [&](QPushButton *&b, const QString &name, const QString &caption) {
        b = new QPushButton(caption, box);
        b->setObjectName(name);
        return b;
    };
    auto *source = new QHBoxLayout;
    connect(button(btnFileRead, u"btnFileRead"_s, tr("ﾌｧｲﾙから取込")), &QPushButton::clicked, this,
            &TfrmRakuRaku::btnFileReadClick);
    connect(button(btnClip, u"btnClip"_s, tr("ｸﾘｯﾌﾟボードから貼付")), &QPushButton::clicked, this,
            &TfrmRakuRaku::btnClipClick);
    cbxTitle = new QCheckBox(tr("先頭行はタイトル行"), box);
    cbxTitle->setObjectName(u"cbxTitle"_s);
    sedtNo = new QSpinBox(box);
    sedtNo->setObjectName(u"sedtNo"_s);
    // Which field of each line is taken as the code; the value goes to RowsFromLines.
    sedtNo->setRange(1, 999);
    for (QWidget *w : std::initializer_list<QWidget *>{btnFileRead, btnClip, cbxTitle, sedtNo})
        source->addWidget(w);
    source->addWidget(new QLabel(tr("番目の項目"), box));
    source->addStretch();
    layout->addLayout(source);

    lvPartsList = new QTreeWidget(box);
    lvPartsList->setObjectName(u"lvPartsList"_s);
    lvPartsList->setHeaderLabels(DesignedCheck::ColumnCaptions());
    lvPartsList->setRootIsDecorated(false);
    lvPartsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvPartsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPartsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPartsList->header()->setSectionsClickable(true);
    lvPartsList->setContextMenuPolicy(Qt::ActionsContextMenu);
    actCheck = new QAction(tr("選択チェック"), lvPartsList);
    actUncheck = new QAction(tr("選択チェック解除"), lvPartsList);
    for (QAction *a : {actCheck, actUncheck}) {
        lvPartsList->addAction(a);
        // Ticks or unticks every selected row; rowsChanged enables these actions only when the
        // list has rows.
        connect(a, &QAction::triggered, this, [this, a] {
            for (QTreeWidgetItem *item : lvPartsList->selectedItems())
                item->setCheckState(colNo, a == actCheck ? Qt::Checked : Qt::Unchecked);
        });
    }
    // The tree's own sorting is not switched on; header clicks go through sortBy so that they can
    // be ignored during a run.
    connect(lvPartsList->header(), &QHeaderView::sectionClicked, this, &TfrmRakuRaku::sortBy);
    connect(lvPartsList, &QTreeWidget::itemSelectionChanged, this, &TfrmRakuRaku::selectionChanged);
    layout->addWidget(lvPartsList, 1);

    auto *run = new QHBoxLayout;
    connect(button(btnStartCheck, u"btnStartCheck"_s, tr("規格チェック開始")), &QPushButton::clicked, this,
            &TfrmRakuRaku::btnStartCheckClick);
    connect(button(btnStop, u"btnStop"_s, tr("チェック中止\r\n(Escキー)")), &QPushButton::clicked, this,
            [this] { FStop = true; });
    connect(button(btnListClear, u"btnListClear"_s, tr("リストクリア")), &QPushButton::clicked, this,
            &TfrmRakuRaku::btnListClearClick);
    connect(button(btnSelAll, u"btnSelAll"_s, tr("全選択／解除")), &QPushButton::clicked, this,
            &TfrmRakuRaku::btnSelAllClick);
    lbTotal = new QLabel(box);
    lbCount = new QLabel(box);
    ProgressBar = new QProgressBar(box);
    for (QWidget *w : std::initializer_list<QWidget *>{btnStartCheck, btnStop, btnListClear, btnSelAll, lbTotal})
        run->addWidget(w);
    run->addWidget(new QLabel(tr("件を処理します"), box));
    run->addWidget(lbCount);
    run->addWidget(new QLabel(tr("件目を処理中"), box));
    run->addWidget(ProgressBar, 1);
    layout->addLayout(run);

    auto *rowButtons = new QHBoxLayout;
    connect(button(btnNG2, u"btnNG2"_s, tr("再設計")), &QPushButton::clicked, this, [this] { ReDesignClick(true); });
    connect(button(btnKaKaku2, u"btnKaKaku2"_s, tr("価格を確認")), &QPushButton::clicked, this, [this] { PriceClick(true); });
    connect(button(btnZumen2, u"btnZumen2"_s, tr("図面表示")), &QPushButton::clicked, this,
            [this] { DrawingClick(true, false); });
    connect(button(btnDXF2, u"btnDXF2"_s, tr("DXF出力")), &QPushButton::clicked, this,
            [this] { DrawingClick(true, true); });
    connect(button(btnSaveRes, u"btnSaveRes"_s, tr("ﾁｪｯｸ結果を保存")), &QPushButton::clicked, this,
            &TfrmRakuRaku::btnSaveResClick);
    for (QPushButton *b : {btnNG2, btnKaKaku2, btnZumen2, btnDXF2, btnSaveRes})
        rowButtons->addWidget(b);
    // Room for a detail view of a code's dimensions; kept hidden, there is nothing to show in it yet.
    for (int i = 0; i < 2; ++i) {
        auto *detail = new QPushButton(tr("仕様詳細"), box);
        detail->setObjectName(u"btnSpec"_s + QString::number(i + 1));
        detail->hide();
        rowButtons->addWidget(detail);
    }
    layout->addLayout(rowButtons);
    return box;
}

bool TfrmRakuRaku::eventFilter(QObject *watched, QEvent *event)
{
    // A first-time user pointing at the check button with nothing typed is told what to do.
    if (watched == btnCheck && event->type() == QEvent::Enter && !isShow && edtSinacd->text().isEmpty()) {
        // The event is still passed on, so the button's own hover handling is unchanged.
        FHintShown = true;
        QToolTip::showText(edtSinacd->mapToGlobal(QPoint(0, edtSinacd->height())),
                           tr("型式欄にチェックしたいコードを入力して、【規格チェック】ボタンをクリックしてください。\r\nチェックする型式が複数ある場合は、画面下の一括チェックが便利です。"),
                           edtSinacd);
    }
    return TVeltoCustomForm::eventFilter(watched, event);
}

// Turns a typed code into the server's internal code. On an AppError it shows the message and
// returns an empty string, which every caller treats as failure.
QString TfrmRakuRaku::resolved(const QString &code)
{
    try {
        SqlSession *sql = m_comm.WorkStatus().Sql();
        if (!sql)
            throw SqlError(tr("サーバーに接続できません"));
        return DesignedCheck::ResolveCode(*sql, code);
    } catch (const AppError &e) {
        ShowErrorMessage(e.message(), this);
        return {};
    }
}

// Order: resolve, PreCheck against the root path, lock the input, run ZezCheckCode (0 means OK),
// then show the result and product name. Price, drawing and DXF are enabled only on 0.
void TfrmRakuRaku::btnCheckClick()
{
    isShow = true;
    if (edtSinacd->text().isEmpty())
        return;
    const QString code = resolved(edtSinacd->text());
    if (code.isEmpty()) {
        ShowErrorMessage(tr("型式が不正です"), this);
        return;
    }
    const QString root = m_comm.WorkStatus().RootPath();
    if (const QString why = DesignedCheck::PreCheck(code, root); !why.isEmpty()) {
        ShowErrorMessage(why, this);
        return;
    }
    btnCheck->setEnabled(false);
    edtSinacd->setEnabled(false);
    // Declared before the wait cursor, so on exit the cursor is restored first and then the input
    // is re-enabled.
    const auto done = qScopeGuard([this] {
        btnCheck->setEnabled(true);
        edtSinacd->setEnabled(true);
    });
    WaitCursor wait;
    lbSinaname->clear();
    btnNG->hide();
    lbStep2->show();
    for (QPushButton *b : {btnKakaku, btnZumen, btnDXF})
        b->setEnabled(false);
    // The red "checking" text is set before the check, which runs synchronously here.
    lbCheckRes->setStyleSheet(u"color: red"_s);
    lbCheckRes->setText(tr("チェック中！！"));
    TZezInterMan tools;
    const int result = tools.ZezCheckCode(code);
    lbCheckRes->setStyleSheet(result != 0 ? u"color: red"_s : u"color: navy"_s);
    lbCheckRes->setText((result != 0 ? tr("チェックＮＧ\r\n") : tr("チェックＯＫ\r\n")) + tools.ResMessage());
    lbSinaname->setText(C1V1Lookup::ProductNameText(code, root));
    btnNG->show();
    lbStep2->hide();
    for (QPushButton *b : {btnKakaku, btnZumen, btnDXF})
        b->setEnabled(result == 0);
    // Reloads the control page after every check, as after each batch run.
    OpenControlPage();
}

void TfrmRakuRaku::OpenControlPage()
{
    if (!m_comm.WorkStatus().isOnline())
        return;
    // Offline, or with an empty or invalid URL from the settings, nothing is loaded.
    const QUrl control(m_comm.WorkStatus().VeltowIni.URLVeltoControl);
    if (control.isValid() && !control.isEmpty())
        WebBrowser->load(control);
}

void TfrmRakuRaku::btnClearClick()
{
    edtSinacd->clear();
    lbSinaname->clear();
    lbCheckRes->clear();
    btnNG->hide();
    lbStep2->show();
    for (QPushButton *b : {btnKakaku, btnZumen, btnDXF})
        b->setEnabled(false);
    edtSinacd->setFocus();
}

// One TCheckRow per top-level item, in the current display order, so a sorted list is read as
// shown.
QList<TCheckRow> TfrmRakuRaku::Rows() const
{
    QList<TCheckRow> rows;
    for (int i = 0; i < lvPartsList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvPartsList->topLevelItem(i);
        // The braces fill TCheckRow in declaration order: the tick state, then the six column
        // texts in Column order, matching how setRows reads them.
        rows << TCheckRow{item->checkState(colNo) == Qt::Checked, item->text(colNo),   item->text(colResult),
                          item->text(colCode),                     item->text(colName), item->text(colPage),
                          item->text(colMessage)};
    }
    return rows;
}

// Replaces the whole list and resets the run state. Saving is disabled until a run has processed
// at least one row.
void TfrmRakuRaku::setRows(const QList<TCheckRow> &rows)
{
    lvPartsList->clear();
    for (const TCheckRow &r : rows) {
        auto *item = new RowItem(lvPartsList, QStringList{r.no, r.result, r.code, r.name, r.page, r.message});
        item->setCheckState(colNo, r.checked ? Qt::Checked : Qt::Unchecked);
    }
    rowsChanged();
    setBatchControls(false);
    btnSaveRes->setEnabled(false);
    lbCount->clear();
    // Back to 0..100 with value 0, ready for a run to set its own range.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
}

void TfrmRakuRaku::rowsChanged()
{
    const int count = lvPartsList->topLevelItemCount();
    lbTotal->setText(count > 0 ? QString::number(count) : QString());
    btnStartCheck->setEnabled(count > 0);
    actCheck->setEnabled(count > 0);
    actUncheck->setEnabled(count > 0);
}

// The old list is cleared before reading, so a failed read leaves the list empty.
void TfrmRakuRaku::btnFileReadClick()
{
    const QString path = PromptService::instance().openFile(
        this, tr("規格チェック対象のファイルを選択"), m_comm.WorkStatus().VeltowIni.RakPath,
        TVeltoRWFile::dialogFilter(
            tr("CSV(ｶﾝﾏ区切)ﾌｧｲﾙ|*.csv|TXT(ﾀﾌﾞ区切)ﾌｧｲﾙ|*.txt|TSV(ﾀﾌﾞ区切)ﾌｧｲﾙ|*.tsv")));
    if (path.isEmpty())
        return;
    setRows({});
    bool ok = false;
    const QString text = Cp932::readFile(path, &ok);
    if (!ok) {
        ShowErrorMessage(tr("ファイルを読み込めませんでした") + u"\r\n"_s + path, this);
        return;
    }
    bool limited = false;
    // Splitting on CR LF, LF or CR accepts files from any line-ending convention; when
    // RowsFromLines reports a cut at its limit, the rows it kept are still shown.
    setRows(DesignedCheck::RowsFromLines(text.split(QRegularExpression(u"\r\n|\n|\r"_s)), cbxTitle->isChecked(),
                                         sedtNo->value(), limited));
    if (limited)
        ShowWarningMessage(tr("一度に処理できる件数は、999件までです"), this);
}

void TfrmRakuRaku::btnClipClick()
{
    bool limited = false;
    // Checked before setRows, so an empty clipboard leaves the current list as it was.
    const QList<TCheckRow> rows = DesignedCheck::RowsFromPaste(QGuiApplication::clipboard()->text(), limited);
    if (rows.isEmpty()) {
        ShowWarningMessage(tr("クリップボードにはデータがありません"), this);
        return;
    }
    if (limited)
        ShowWarningMessage(tr("一度に処理できる件数は、999件までです"), this);
    setRows(rows);
}

// During a run only the stop button and Esc work. The row action buttons are always disabled here
// and come back only through selectionChanged once a run is over. FisChecking also blocks sorting.
void TfrmRakuRaku::setBatchControls(bool running)
{
    btnStop->setEnabled(running);
    for (QWidget *w : std::initializer_list<QWidget *>{btnStartCheck, btnSelAll, btnListClear, btnFileRead, btnClip,
                                                       edtSinacd, btnCheck, btnClear})
        w->setEnabled(!running);
    // Overrides the loop above: start stays disabled after a run if the list is empty.
    btnStartCheck->setEnabled(!running && lvPartsList->topLevelItemCount() > 0);
    for (QPushButton *b : {btnNG2, btnKaKaku2, btnZumen2, btnDXF2})
        b->setEnabled(false);
    m_escape->setEnabled(running);
    FisChecking = running;
    SetWaiting(running);
}

// The ticked rows are collected before the loop, so ticks changed during the run do not alter it.
// n counts processed rows and decides whether saving is enabled.
void TfrmRakuRaku::btnStartCheckClick()
{
    FStop = false;
    setBatchControls(true);
    int n = 0;
    {
        WaitCursor wait;
        QList<QTreeWidgetItem *> rows;
        for (int i = 0; i < lvPartsList->topLevelItemCount(); ++i)
            if (lvPartsList->topLevelItem(i)->checkState(colNo) == Qt::Checked)
                rows << lvPartsList->topLevelItem(i);
        // With nothing ticked, n stays 0 and saving remains disabled.
        if (rows.isEmpty()) {
            ShowWarningMessage(tr("チェックする対象レコードを選択チェックしてください"), this);
        } else {
            lbTotal->setText(QString::number(rows.size()));
            ProgressBar->setRange(0, int(rows.size()));
            ProgressBar->setValue(0);
            const QString root = m_comm.WorkStatus().RootPath();
            DesignedCheck::TBatchChecker checker(root); // one drawing-tools object for the run
            bool stopped = false;
            for (QTreeWidgetItem *item : rows) {
                lbCount->setText(QString::number(++n));
                // The standards check runs in this process: a code takes a fraction of a
                // millisecond, so the window handles its events (the stop key) after each one.
                const auto check = checker.Check(item->text(colCode));
                item->setText(colResult, check.passed() ? tr("○") : tr("×"));
                item->setText(colMessage, check.message);
                // Rows not handled by the tool keep their tick and skip processEvents, so a stop
                // request is only seen after a tool-checked row.
                if (!check.byTool) {
                    ProgressBar->setValue(n);
                    Q_EMIT RowChecked(n);
                    continue;
                }
                item->setText(colName, check.name);
                item->setText(colPage, check.page);
                // The tick is removed once the tool has checked a row, so a second run skips it
                // unless it is ticked again.
                item->setCheckState(colNo, Qt::Unchecked);
                QCoreApplication::processEvents();
                ProgressBar->setValue(n);
                Q_EMIT RowChecked(n);
                if (FStop) {
                    // Reset here so the next run does not stop at once; btnStartCheckClick also
                    // clears it at the start.
                    FStop = false;
                    stopped = true;
                    information(this, tr("処理を中止しました"));
                    break;
                }
            }
            if (!stopped)
                information(this, tr("チェックを完了しました"));
        }
    }
    OpenControlPage(); // on line, the service's control page follows each run
    setBatchControls(false);
    // For example, three ticked rows stopped after the second give n = 2, and saving is enabled
    // for the partial result.
    btnSaveRes->setEnabled(n > 0);
}

void TfrmRakuRaku::btnListClearClick()
{
    // Only an explicit Yes clears the list; No is the default button.
    if (PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation),
                                             tr("リスト内容は、すべてクリアされます。よろしいですか？"),
                                             MsgButton::Yes | MsgButton::No, MsgButton::No) != MsgButton::Yes)
        return;
    setRows({});
}

void TfrmRakuRaku::btnSelAllClick()
{
    const int count = lvPartsList->topLevelItemCount();
    if (count == 0)
        return;
    // Toggles on the first row: if it is ticked, every row is unticked; otherwise every row is
    // ticked, whatever the rest were.
    const Qt::CheckState state =
        lvPartsList->topLevelItem(0)->checkState(colNo) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < count; ++i)
        lvPartsList->topLevelItem(i)->setCheckState(colNo, state);
}

void TfrmRakuRaku::btnSaveResClick()
{
    QList<TCheckRow> rows = Rows();
    // With nothing ticked the first row is unticked, so btnSelAllClick ticks every row and the
    // whole list is saved.
    if (std::none_of(rows.begin(), rows.end(), [](const TCheckRow &r) { return r.checked; })) {
        btnSelAllClick();
        rows = Rows();
    }
    QString path = PromptService::instance().saveFile(
        this, QString(), tr("楽々チェック結果.CSV"),
        TVeltoRWFile::dialogFilter(tr("(カンマ区切)CSVファイル|*.CSV|すべてのファイル|*.*")));
    if (path.isEmpty())
        return;
    // A name without any dot gets ".CSV" appended; written is filled by ResultCsv with the number
    // of rows it output.
    if (!path.contains(u'.'))
        path += u".CSV"_s;
    int written = 0;
    QString error;
    if (!Cp932::writeFile(path, DesignedCheck::ResultCsv(rows, written), &error)) {
        ShowErrorMessage(error, this);
        return;
    }
    information(this, QString::number(written) + tr("件を出力しました。"));
}

void TfrmRakuRaku::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = lvPartsList->selectedItems();
    // Only the first selected item decides, and only when no run is active; it compares with the
    // same translated mark that the run writes.
    const bool passed = !FisChecking && !selected.isEmpty() && selected.front()->text(colResult) == tr("○");
    for (QPushButton *b : {btnNG2, btnKaKaku2, btnZumen2, btnDXF2})
        b->setEnabled(passed);
}

QString TfrmRakuRaku::selectedCode() const
{
    const QList<QTreeWidgetItem *> selected = lvPartsList->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text(colCode);
}

void TfrmRakuRaku::sortBy(int column)
{
    if (FisChecking)
        return;
    // Clicking the same column again flips the order; a new column starts ascending.
    isShoujun = column == ColumnToSort ? !isShoujun : true;
    ColumnToSort = column;
    lvPartsList->sortItems(column, isShoujun ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TfrmRakuRaku::PriceClick(bool lower)
{
    // The lower buttons take the list's code as the internal code directly; the typed code is
    // resolved on the server first.
    const QString code = lower ? selectedCode() : edtSinacd->text();
    TWorkStatus &session = m_comm.WorkStatus();
    if (!session.isOnline()) {
        ShowErrorMessage(tr("インターネットに接続できませんでした。\r\nこの機能をご利用になるには、インターネットに接続する必要があります。"),
                         this);
        return;
    }
    const QString catalog = lower ? code : resolved(code);
    // The maker's server keeps each customer's price requests apart, so it needs the login.
    if (catalog.isEmpty() || !session.ORVOLoginCheck())
        return;
    WaitCursor wait;
    QString message;
    // Returns the PDF path, or an empty path with the reason in message.
    const QString pdf = C1V1Lookup::MakePriceSheet(session, code.trimmed(), catalog, message);
    if (pdf.isEmpty())
        ShowWarningMessage(message, this);
    else
        ShowPdfFile(m_comm, pdf, code.trimmed());
}

void TfrmRakuRaku::DrawingClick(bool lower, bool dxf)
{
    // Both the typed and the list code are resolved here, unlike PriceClick.
    const QString code = (lower ? selectedCode() : edtSinacd->text()).trimmed();
    const QString catalog = resolved(code);
    if (code.isEmpty() || catalog.isEmpty())
        return;
    setEnabled(false);
    // The window is disabled while the drawing is made and re-enabled by the guard even if
    // MakeDrawing throws.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    MakeDrawing(m_comm, code, catalog, dxf);
}

void TfrmRakuRaku::ReDesignClick(bool lower)
{
    // Needs both the work window and a set OpenDesign callback; otherwise it does nothing.
    if (!m_work || !OpenDesign)
        return;
    const QString code = (lower ? selectedCode() : edtSinacd->text()).trimmed();
    // The query mode is set only for a non-empty code, but OpenDesign is called either way.
    if (!code.isEmpty())
        m_work->SetZADO_QueryMode(tSinacd);
    OpenDesign(*m_work, code);
}

void TfrmRakuRaku::showEvent(QShowEvent *event)
{
    TVeltoCustomForm::showEvent(event);
    // Lets the work window show this form's title.
    if (m_work)
        m_work->ZezChgCaption(this, windowTitle());
}

void TfrmRakuRaku::closeEvent(QCloseEvent *event)
{
    // Stores the two import settings that the constructor reads back; closing is never refused.
    m_comm.IniCtrl.writeBool(kSection, u"cbxTitle"_s, cbxTitle->isChecked());
    m_comm.IniCtrl.writeInteger(kSection, u"sedtNo"_s, sedtNo->value());
    event->accept();
}

TfrmRakuRaku *OpenRakuRaku(TCommDataM &comm, TfrmVeltoWork &work)
{
    // The cast relies on the page registered as "TfrmRakuRaku" being built by this factory.
    return static_cast<TfrmRakuRaku *>(
        work.OpenSinglePage(u"TfrmRakuRaku"_s, [&comm, &work] { return new TfrmRakuRaku(comm, &work); }));
}

} // namespace Velto
