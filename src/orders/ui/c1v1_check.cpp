/*
 * Builds a window of rows marked ① to ⑤ where a "C1-" or "V1-" code is looked up on the server. A
 * code that is found can then be priced, drawn, exported as DXF or saved as a part file. Each
 * row's controls are found by name prefix plus row number, and ZadoFILERec keeps one part record
 * per row, which the search fills and the save reads. FRunning keeps handlers from overlapping,
 * and FClose stops them once the window closes. The search, price, drawing and save handlers run
 * their work inside guarded, so an exception ends as an error message.
 */
#include "orders/ui/c1v1_check.h"
#include "orders/ui/raku_raku.h"

#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/error_report.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/root_path.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "orders/c1v1_lookup.h"
#include "parts/part_helpers.h"
#include "parts/ui/make_drawing.h"
#include "parts/ui/show_pdf.h"
#include "parts/velto_nvf.h"
#include "parts/zez_inter_man.h"
#include "windows/pop_mente.h"
#include "windows/velto_main.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using Velto::FixedText::text;

namespace Velto {

namespace {

// One mark per row, indexed by row - 1, so rows run from 1 to at most five.
const char16_t *const kRowMarks[] = {u"①", u"②", u"③", u"④", u"⑤"};

// The wait cursor for the life of a handler.
struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Not copyable, so each override is restored exactly once.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// AppError carries its own message; any other exception shows what() in the local 8-bit encoding.
QString messageOf(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TfrmC1V1Check::TfrmC1V1Check(TCommDataM &comm, TfrmVeltoWork *work, QWidget *parent)
    : TVeltoCustomForm(parent), m_comm(comm), m_work(work)
{
    setWindowTitle(tr("C1・V1型式内容確認"));
    auto *top = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    btnAllCheck = new QPushButton(tr("一括検索"), this);
    btnAllCheck->setObjectName(u"btnAllCheck"_s);
    btnAllCheck->setToolTip(tr("①～⑤の型式を一括で検索します"));
    connect(btnAllCheck, &QPushButton::clicked, this, &TfrmC1V1Check::btnAllCheckClick);
    btnPaste = new QPushButton(tr("貼付"), this);
    btnPaste->setObjectName(u"btnPaste"_s);
    btnPaste->setToolTip(tr("予めコピー（５行まで）した型式を①～⑤の場所に貼付る"));
    connect(btnPaste, &QPushButton::clicked, this, &TfrmC1V1Check::btnPasteClick);
    btnClear = new QPushButton(tr("クリア"), this);
    btnClear->setObjectName(u"btnClear"_s);
    connect(btnClear, &QPushButton::clicked, this, &TfrmC1V1Check::btnClearClick);
    auto *btnErr = new QPushButton(tr("エラーを報告"), this);
    btnErr->setObjectName(u"btnErrReport"_s);
    connect(btnErr, &QPushButton::clicked, this, &TfrmC1V1Check::btnErrReportClick);
    bar->addWidget(btnAllCheck);
    bar->addWidget(btnPaste);
    bar->addWidget(btnClear);
    bar->addStretch();
    // Which viewer shows the drawings.
    lbChgPdf = new QLabel(u"<a href=\"chg\">"_s + tr("図面表示方法切替").toHtmlEscaped() + u"</a>"_s, this);
    lbChgPdf->setObjectName(u"lbChgPdf"_s);
    connect(lbChgPdf, &QLabel::linkActivated, this, [this] { m_comm.ChechPDFDispChenge(); });
    bar->addWidget(lbChgPdf);
    bar->addWidget(btnErr);
    top->addLayout(bar);

    for (int row = 1; row <= RowCount; ++row)
        top->addWidget(makeRow(row));

    lbOffline = new QLabel(
        tr("インターネットに接続されていないため、型式の内容を確認できません。\n"
           "お手数ですが、確認したい型式をお手元にご用意のうえ、加工部品事業チームまでお電話またはFAXでお問い合わせください。"),
        this);
    lbOffline->setObjectName(u"lbOffline"_s);
    lbOffline->setWordWrap(true);
    top->addWidget(lbOffline);
    top->addStretch();

    // Ticks each second while a search is under way; see timerTick.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmC1V1Check::timerTick);

    // Clearing a row can run codeChanged, which marks the window edited, so FEdited is reset after
    // the loop. Every search starts disabled until a code is typed.
    for (int row = 1; row <= RowCount; ++row) {
        clearRow(row, true);
        RowControl<QPushButton>(u"btnCheck"_s, row)->setEnabled(false);
    }
    btnAllCheck->setEnabled(false);
    FEdited = false;
}

TfrmC1V1Check::~TfrmC1V1Check() = default;

QWidget *TfrmC1V1Check::makeRow(int row)
{
    const QString n = QString::number(row);
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    // Each control is named prefix plus the row number, the same prefix and row that later
    // RowControl calls pass.
    const auto named = [&n](QWidget *w, const QString &prefix) {
        w->setObjectName(prefix + n);
        return w;
    };
    const auto readOnly = [&](const QString &prefix) {
        auto *edit = new QLineEdit(box);
        edit->setReadOnly(true);
        named(edit, prefix);
        return edit;
    };
    auto *code = static_cast<QLineEdit *>(named(new QLineEdit(box), u"edtSinacd"_s));
    code->setPlaceholderText(tr("「C1-～」又は「V1-～」で始まる型式を入力"));
    code->setToolTip(code->placeholderText());
    connect(code, &QLineEdit::textChanged, this, [this, row] { codeChanged(row); });
    // Enter moves on to the next control.
    connect(code, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // The hidden label keeps the catalogue code found by the search, and the price and drawing
    // handlers read it back.
    auto *lb = static_cast<QLabel *>(named(new QLabel(box), u"lbCatalogCode"_s));
    lb->hide();

    const auto button = [&](const QString &prefix, const QString &caption, auto handler) {
        auto *b = static_cast<QPushButton *>(named(new QPushButton(caption, box), prefix));
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    grid->addWidget(new QLabel(QString::fromUtf16(kRowMarks[row - 1]), box), 0, 0);
    grid->addWidget(code, 0, 1);
    grid->addWidget(button(u"btnCheck"_s, tr("検索"), [this, row] { btnCheckClick(row); }), 0, 2);
    grid->addWidget(new QLabel(tr("検索結果："), box), 0, 3);
    grid->addWidget(readOnly(u"edtResult"_s), 0, 4);
    grid->addWidget(new QLabel(tr("商品名："), box), 1, 0, 1, 1);
    grid->addWidget(readOnly(u"edtSinaName"_s), 1, 1);
    grid->addWidget(new QLabel(tr("C1短縮前："), box), 1, 3);
    grid->addWidget(readOnly(u"edtCatalogCode"_s), 1, 4);
    auto *actions = new QHBoxLayout;
    actions->addWidget(button(u"btnKakaku"_s, tr("価格を確認"), [this, row] { btnKakakuClick(row); }));
    actions->addWidget(button(u"btnZumen"_s, tr("図面表示"), [this, row] { btnZumenClick(row, false); }));
    actions->addWidget(button(u"btnDXF"_s, tr("DXF出力"), [this, row] { btnZumenClick(row, true); }));
    actions->addWidget(button(u"btnSave"_s, tr("部品\r\n保存"), [this, row] { btnSaveClick(row); }));
    grid->addLayout(actions, 0, 5, 2, 1);
    grid->addWidget(lb, 2, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 3);
    return box;
}

// Any std::exception from the work ends the run state and is shown as an error; other exception
// types are not caught here.
template <class F> void TfrmC1V1Check::guarded(F &&work)
{
    try {
        work();
    } catch (const std::exception &e) {
        setRunning(false);
        ShowErrorMessage(messageOf(e), this);
    }
}

void TfrmC1V1Check::setRunning(bool on)
{
    FRunning = on;
    // The work area keeps a busy tab open: closing it would free the window under its handler.
    FWaiting = on;
}

void TfrmC1V1Check::clearRow(int row, bool withCode)
{
    if (withCode)
        RowControl<QLineEdit>(u"edtSinacd"_s, row)->clear();
    for (const QString &prefix : {u"edtSinaName"_s, u"edtResult"_s, u"edtCatalogCode"_s})
        RowControl<QLineEdit>(prefix, row)->clear();
    RowControl<QLabel>(u"lbCatalogCode"_s, row)->clear();
    // Each row keeps a file record with exactly one part, so PartsRec.front() in the search and
    // save handlers always has a part to use.
    TZadoFILE &file = ZadoFILERec[std::size_t(row - 1)];
    file = TZadoFILE{};
    file.PartsRec.resize(1);
    setRowActions(row, false);
}

void TfrmC1V1Check::setRowActions(int row, bool enabled)
{
    for (const QString &prefix : {u"btnKakaku"_s, u"btnZumen"_s, u"btnDXF"_s, u"btnSave"_s})
        RowControl<QPushButton>(prefix, row)->setEnabled(enabled);
}

void TfrmC1V1Check::codeChanged(int row)
{
    // Typing or removing a code turns the row's actions off until it is searched again. The batch
    // search stays enabled while any row can be searched.
    RowControl<QPushButton>(u"btnCheck"_s, row)->setEnabled(!RowControl<QLineEdit>(u"edtSinacd"_s, row)->text().isEmpty());
    setRowActions(row, false);
    bool any = false;
    for (int r = 1; r <= RowCount; ++r)
        any = any || RowControl<QPushButton>(u"btnCheck"_s, r)->isEnabled();
    btnAllCheck->setEnabled(any);
    FEdited = true;
}

void TfrmC1V1Check::enableSearches()
{
    for (int r = 1; r <= RowCount; ++r)
        RowControl<QPushButton>(u"btnCheck"_s, r)->setEnabled(!RowControl<QLineEdit>(u"edtSinacd"_s, r)->text().isEmpty());
}

void TfrmC1V1Check::setResult(int row, const QString &text, Qt::GlobalColor colour)
{
    QLineEdit *edit = RowControl<QLineEdit>(u"edtResult"_s, row);
    edit->setText(text);
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, colour);
    edit->setPalette(p);
}

void TfrmC1V1Check::timerTick()
{
    // FNo holds the searching row as text and is empty between searches. Each tick adds "。" to
    // that row's result, so "検索中！！" becomes "検索中！！。" a second later.
    if (FNo.isEmpty() || FClose)
        return;
    const int row = FNo.toInt();
    setResult(row, RowControl<QLineEdit>(u"edtResult"_s, row)->text() + tr("。"), Qt::darkGreen);
}

void TfrmC1V1Check::btnCheckClick(int row)
{
    // The disabled-button check also skips empty rows when the batch search walks through all of
    // them.
    if (FRunning || FClose || !RowControl<QPushButton>(u"btnCheck"_s, row)->isEnabled())
        return;
    setRunning(true);
    std::optional<WaitCursor> wait;
    // Declared after the optional cursor, so on leaving it runs first: the timer stops, FNo
    // clears, searches come back and the run ends. The cursor is restored after that.
    const auto done = qScopeGuard([this] {
        Timer1->stop();
        FNo.clear();
        enableSearches();
        setRunning(false);
    });
    guarded([&] {
        clearRow(row, false);
        // Every search button is off while one search runs; the scope guard turns them back on.
        for (int r = 1; r <= RowCount; ++r)
            RowControl<QPushButton>(u"btnCheck"_s, r)->setEnabled(false);
        const QString code = C1V1Lookup::CleanCode(RowControl<QLineEdit>(u"edtSinacd"_s, row)->text());
        if (code.isEmpty())
            return;
        if (!C1V1Lookup::HasCheckPrefix(code)) {
            setResult(row, tr("【エラー】「C1-～」又は「V1-～」で始まる型式を指定してください。"), Qt::red);
            return;
        }
        FNo = QString::number(row);
        setResult(row, tr("検索中！！"), Qt::darkGreen);
        Timer1->start();
        SqlSession *sql = m_comm.WorkStatus().Sql();
        if (!sql)
            throw SqlError(tr("サーバーに接続できません"));
        const QString root = m_comm.WorkStatus().RootPath();
        TZadoParts &part = ZadoFILERec[std::size_t(row - 1)].PartsRec.front();
        QString catalog;
        // A failed lookup resets the row's part, so the record keeps nothing from this search.
        if (!C1V1Lookup::Find(*sql, code, root, part, catalog)) {
            part = TZadoParts{};
            setResult(row, tr("【エラー】型式は見つかりませんでした"), Qt::red);
            return;
        }
        // The wait cursor appears only from here on, for the check of the catalogue code that was
        // found.
        wait.emplace();
        TZezInterMan tools;
        const int checked = tools.ZezCheckCode(catalog);
        Timer1->stop();
        // A non-zero result from ZezCheckCode shows its message and keeps the actions off. The
        // name and long code are filled either way.
        if (checked != 0) {
            setResult(row, tools.ResMessage(), Qt::red);
            setRowActions(row, false);
        } else {
            setResult(row, tr("検索完了！！"), Qt::blue);
            setRowActions(row, true);
        }
        RowControl<QLineEdit>(u"edtSinaName"_s, row)->setText(C1V1Lookup::ProductNameText(catalog, root));
        RowControl<QLineEdit>(u"edtCatalogCode"_s, row)->setText(C1V1Lookup::LongCodeText(code, catalog));
        RowControl<QLabel>(u"lbCatalogCode"_s, row)->setText(catalog);
    });
}

void TfrmC1V1Check::btnAllCheckClick()
{
    // Each row's search runs to completion in turn. processEvents between rows repaints the
    // results and lets a close set FClose, after which the remaining rows return at once.
    for (int row = 1; row <= RowCount; ++row) {
        btnCheckClick(row);
        QCoreApplication::processEvents();
    }
    setRunning(false);
}

void TfrmC1V1Check::btnPasteClick()
{
    const QStringList items = C1V1Lookup::PasteItems(QGuiApplication::clipboard()->text());
    if (items.isEmpty()) {
        ShowWarningMessage(tr("貼り付けるデーががありません"), this);
        return;
    }
    bool typed = false;
    for (int row = 1; row <= RowCount; ++row)
        typed = typed || !RowControl<QLineEdit>(u"edtSinacd"_s, row)->text().isEmpty();
    // Asks only when some row already holds a code; any answer but Yes leaves the rows as they
    // are.
    if (typed &&
        PromptService::instance().messageBox(this, cmtWarning, captionOf(cmtWarning),
                                             tr("入力済みの型式はクリアされます。よろしいですか？"),
                                             MsgButton::Yes | MsgButton::Cancel, MsgButton::Cancel) != MsgButton::Yes)
        return;
    btnClearClick();
    // Items beyond the row count are ignored. Setting the text runs codeChanged, which enables the
    // searches.
    for (int row = 1; row <= RowCount && row <= items.size(); ++row)
        RowControl<QLineEdit>(u"edtSinacd"_s, row)->setText(items.at(row - 1));
}

void TfrmC1V1Check::btnClearClick()
{
    for (int row = 1; row <= RowCount; ++row)
        clearRow(row, true);
    RowControl<QLineEdit>(u"edtSinacd"_s, 1)->setFocus();
    // Clearing marked the window edited through codeChanged, so the flag is reset last.
    FEdited = false;
}

void TfrmC1V1Check::btnKakakuClick(int row)
{
    if (FRunning || FClose)
        return;
    setRunning(true);
    // The button stays off for the whole request, and the guard turns it back on even after an
    // error.
    QPushButton *button = RowControl<QPushButton>(u"btnKakaku"_s, row);
    button->setEnabled(false);
    const auto done = qScopeGuard([this, button] {
        button->setEnabled(true);
        setRunning(false);
    });
    guarded([&] {
        WaitCursor wait;
        const QString code = C1V1Lookup::CleanCode(RowControl<QLineEdit>(u"edtSinacd"_s, row)->text());
        const QString catalog = RowControl<QLabel>(u"lbCatalogCode"_s, row)->text();
        TWorkStatus &session = m_comm.WorkStatus();
        if (!session.isOnline()) {
            ShowErrorMessage(tr("インターネットに接続できませんでした。\r\nこの機能をご利用になるには、インターネットに接続する必要があります。"),
                             this);
            return;
        }
        // The maker's server keeps each customer's price requests apart, so it needs the login.
        if (catalog.isEmpty() || !session.ORVOLoginCheck())
            return;
        QString message;
        // An empty path means no sheet was made, and `message` then says why.
        const QString pdf = C1V1Lookup::MakePriceSheet(session, code, catalog, message);
        if (pdf.isEmpty()) {
            ShowWarningMessage(message, this);
            return;
        }
        ShowPdfFile(m_comm, pdf, code);
    });
}

void TfrmC1V1Check::btnZumenClick(int row, bool dxf)
{
    if (FRunning || FClose)
        return;
    setRunning(true);
    // One handler serves both drawing and DXF; `dxf` picks the button that is locked and the
    // output that is made.
    QPushButton *button = RowControl<QPushButton>(dxf ? u"btnDXF"_s : u"btnZumen"_s, row);
    button->setEnabled(false);
    const auto done = qScopeGuard([this, button] {
        button->setEnabled(true);
        setRunning(false);
    });
    guarded([&] {
        // The code as searched: blanks and line breaks around it would end up in the file name.
        MakeDrawing(m_comm, C1V1Lookup::CleanCode(RowControl<QLineEdit>(u"edtSinacd"_s, row)->text()),
                    RowControl<QLabel>(u"lbCatalogCode"_s, row)->text(), dxf);
    });
}

void TfrmC1V1Check::btnSaveClick(int row)
{
    if (FRunning)
        return;
    guarded([&] {
        const TZadoParts &part = ZadoFILERec[std::size_t(row - 1)].PartsRec.front();
        TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
        QString path;
        // A false result with an empty message shows nothing.
        if (!SavePartAs(nvf, part, path) && !nvf.MyMessage().isEmpty())
            ShowErrorMessage(nvf.MyMessage(), this);
    });
}

void TfrmC1V1Check::btnErrReportClick()
{
    OpenErrorReportForm(m_comm, m_comm.WorkStatus().isOnline(), u"4"_s, u"C1V1CHECK"_s, this);
}

void TfrmC1V1Check::showEvent(QShowEvent *event)
{
    TVeltoCustomForm::showEvent(event);
    // The offline notice is shown only while the session is not online, and this is checked each
    // time the window is shown.
    FEdited = false;
    lbOffline->setVisible(!m_comm.WorkStatus().isOnline());
    // When there is a work area, it titles this page with the window title.
    if (m_work)
        m_work->ZezChgCaption(this, windowTitle());
}

void TfrmC1V1Check::closeEvent(QCloseEvent *event)
{
    // Running searches stop updating the rows.
    FClose = true;
    // The close is always accepted. FClose makes later timer ticks and the search, price and
    // drawing handlers return without touching the rows.
    event->accept();
}

TfrmC1V1Check *OpenC1V1Check(TCommDataM &comm, TfrmVeltoWork &work)
{
    // The factory builds a TfrmC1V1Check, which the cast relies on for the page named
    // "TfrmC1V1Check".
    return static_cast<TfrmC1V1Check *>(
        work.OpenSinglePage(u"TfrmC1V1Check"_s, [&comm, &work] { return new TfrmC1V1Check(comm, &work); }));
}

void RegisterCodeCheckJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    // All four hooks capture `comm` by reference, so it must outlive the main window and the top
    // page's static hooks. A null work area opens nothing.
    main.SetJobAction(TfrmVeltowMain::tbtnMente, TfrmPopMente::JobCodeCheck, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenC1V1Check(comm, *work);
                      });
    TfrmVeltoTop::OpenC1V1Check = [&comm](TfrmVeltoWork &work) { OpenC1V1Check(comm, work); };
    // The batch check of designed codes stands beside the code check, in the pop-up and on the
    // top page.
    main.SetJobAction(TfrmVeltowMain::tbtnMente, TfrmPopMente::JobBatchCheck, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenRakuRaku(comm, *work);
                      });
    TfrmVeltoTop::OpenRakuRaku = [&comm](TfrmVeltoWork &work) { OpenRakuRaku(comm, work); };
}

} // namespace Velto
