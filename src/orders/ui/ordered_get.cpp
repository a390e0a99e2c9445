/*
 * Work-area tab that lists the signed-in customer's order history from the server and turns
 * checked rows into a CSV file or Velto part files. A single-shot timer asks for a login the first
 * time the tab is shown. A search needs that customer code; it fetches rows through TOrderedQuery
 * into m_rows and adds one checkable tree item per row, each holding its row's index, so sorting
 * the tree never moves the data. The action buttons run inside guarded, which blocks a second run
 * through FRunning and turns thrown errors into messages. A Shift+Ctrl+Alt click on the
 * customer-code field asks for an administrator password and then lets any customer code be typed
 * in.
 */
#include "orders/ui/ordered_get.h"

#include "app/comm_data.h"
#include "app/error_report.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/ui/list_sort.h"
#include "app/ui/select_date_into_edit.h"
#include "app/work_status.h"
#include "orders/ordered_export.h"
#include "parts/nvf_error.h"
#include "parts/ui/make_drawing.h"
#include "parts/velto_nvf.h"
#include "windows/orvo_login.h"
#include "windows/pop_kanri.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Set by the constructor and read by Instance; QPointer makes it null once the form is destroyed.
QPointer<TfrmOrderedGet> g_instance;

// Both shows and parses the date edits, so Filter reads back exactly what SetPreset and the date
// picker wrote. Text that does not match this format parses to an invalid QDate.
const QString kDateFormat = u"yyyy/MM/dd"_s;
// Role on column 0 that holds an item's index into m_rows.
constexpr int RowRole = Qt::UserRole;

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Turning autoDefault off keeps each button from becoming the default one that Enter would
    // press.
    b->setAutoDefault(false);
    return b;
}

// A width of 0 or less leaves the width to the layout.
QLineEdit *readOnlyEdit(QWidget *parent, int width = 0)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

} // namespace

// Builds the customer row, the filters, the buttons, the list and the hidden log panel.
// ShowDrawing defaults to MakeDrawing and can be replaced from outside. The login timer is only
// prepared here and is started by showEvent.
TfrmOrderedGet::TfrmOrderedGet(TCommDataM &comm, TfrmVeltoWork *work, QWidget *parent)
    : TVeltoCustomForm(parent), m_comm(comm), m_work(work)
{
    g_instance = this;
    setObjectName(u"frmOrderedGet"_s);
    setWindowTitle(tr("注文実績確認・部品データ生成"));
    ShowDrawing = [this](const QString &sinacd, const QString &scatalog) {
        MakeDrawing(m_comm, sinacd, scatalog, false);
    };

    auto *customer = new QGroupBox(this);
    auto *cl = new QHBoxLayout(customer);
    edtTokucd = readOnlyEdit(customer, 90);
    edtTokucd->setObjectName(u"edtTokucd"_s);
    edtTokucd->setMaxLength(7);
    // The filter catches the modifier click that toggles administrator mode; see eventFilter.
    edtTokucd->installEventFilter(this);
    edtCompany = readOnlyEdit(customer);
    edtBusho = readOnlyEdit(customer);
    edtName = readOnlyEdit(customer);
    for (const auto &[caption, edit] : {std::pair{tr("お客様コード"), edtTokucd}, std::pair{tr("会社名"), edtCompany},
                                         std::pair{tr("部署"), edtBusho}, std::pair{tr("氏名"), edtName}}) {
        cl->addWidget(new QLabel(caption, customer));
        // The customer-code edit keeps its fixed width (stretch 0), while the name fields share
        // the remaining space.
        cl->addWidget(edit, edit == edtTokucd ? 0 : 1);
    }
    // The customer fields start read-only and empty, which is the state in which Login still asks
    // for a sign-in.
    setCustomerEditable(false);

    btnSearch = button(tr("検索(&S)"), this);
    btnAllCheck = button(tr("全選択／解除"), this);
    btnCsv = button(tr("結果をCSV出力"), this);
    btnDraw = button(tr("図面表示"), this);
    btnMakeNvf = button(tr("Velto部品データ生成"), this);
    btnErrReport = button(tr("エラーを報告"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnSearch, btnAllCheck, btnCsv, btnDraw, btnMakeNvf})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnErrReport);

    lvOrderedList = new QTreeWidget(this);
    lvOrderedList->setObjectName(u"lvOrderedList"_s);
    lvOrderedList->setRootIsDecorated(false);
    lvOrderedList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvOrderedList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is the check column and the captions start at column 1. The widths set below and
    // the right alignment of column 6 in the search therefore refer to caption positions shifted
    // by one.
    lvOrderedList->setHeaderLabels(QStringList{tr("選")} + TOrderedQuery::Captions());
    lvOrderedList->header()->setSectionsClickable(true);
    lvOrderedList->setColumnWidth(0, 40);
    lvOrderedList->setColumnWidth(3, 160);
    lvOrderedList->setColumnWidth(4, 260);
    lvOrderedList->setColumnWidth(5, 300);
    connect(lvOrderedList->header(), &QHeaderView::sectionClicked, this, &TfrmOrderedGet::SortByColumn);

    lblStatus = new QLabel(this);
    pnlLog = new QGroupBox(tr("処理結果ログ"), this);
    auto *ll = new QVBoxLayout(pnlLog);
    memLog = new QPlainTextEdit(pnlLog);
    memLog->setReadOnly(true);
    // Closing only hides the panel; its text stays until the next search clears it.
    auto *btnCloseLog = button(tr("ログを閉じる"), pnlLog);
    ll->addWidget(memLog);
    ll->addWidget(btnCloseLog, 0, Qt::AlignRight);
    pnlLog->setMaximumHeight(180);
    pnlLog->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(customer);
    layout->addWidget(makeFilter());
    layout->addLayout(buttons);
    layout->addWidget(lvOrderedList, 1);
    layout->addWidget(lblStatus);
    layout->addWidget(pnlLog);

    connect(btnSearch, &QPushButton::clicked, this, &TfrmOrderedGet::btnSearchClick);
    connect(btnAllCheck, &QPushButton::clicked, this, &TfrmOrderedGet::btnAllCheckClick);
    connect(btnCsv, &QPushButton::clicked, this, &TfrmOrderedGet::btnCsvClick);
    connect(btnDraw, &QPushButton::clicked, this, &TfrmOrderedGet::btnDrawClick);
    connect(btnMakeNvf, &QPushButton::clicked, this, &TfrmOrderedGet::btnMakeNvfClick);
    connect(btnErrReport, &QPushButton::clicked, this, &TfrmOrderedGet::btnErrReportClick);
    connect(btnCloseLog, &QPushButton::clicked, pnlLog, &QWidget::hide);

    SetPreset(true, 2); // the past month
    tmrLogin = new QTimer(this);
    // A single-shot timer with a short delay makes the login window open after the tab has
    // appeared, not inside showEvent.
    tmrLogin->setSingleShot(true);
    tmrLogin->setInterval(300);
    connect(tmrLogin, &QTimer::timeout, this, &TfrmOrderedGet::Login);
}

TfrmOrderedGet::~TfrmOrderedGet() = default;

TfrmOrderedGet *TfrmOrderedGet::Instance()
{
    return g_instance;
}

QWidget *TfrmOrderedGet::makeFilter()
{
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    edtChuno = new QLineEdit(box);
    edtSinacd = new QLineEdit(box);
    connect(edtSinacd, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText moves the cursor to the end, so its position is saved and restored. textEdited
        // is not emitted by setText, so this handler does not call itself.
        const int cursor = edtSinacd->cursorPosition();
        edtSinacd->setText(text.toUpper());
        edtSinacd->setCursorPosition(cursor);
    });
    int row = 0;
    for (const auto &[caption, edit] : {std::pair{tr("お客様注文番号"), edtChuno}, std::pair{tr("発注型式"), edtSinacd}}) {
        grid->addWidget(new QLabel(caption, box), row, 0);
        grid->addWidget(edit, row, 1);
        auto *clear = button(tr("クリア"), box);
        connect(clear, &QPushButton::clicked, edit, &QLineEdit::clear);
        grid->addWidget(clear, row, 2);
        ++row;
    }
    grid->addWidget(makeDateRow(tr("注文日"), edtOrderFrom, edtOrderTo, true), 0, 3);
    grid->addWidget(makeDateRow(tr("出荷日"), edtShipFrom, edtShipTo, false), 1, 3);
    grid->setColumnStretch(1, 1);
    return box;
}

// `from` and `to` are references, so the edits created here land in the caller's members.
// `orderDates` picks which pair a preset from the menu writes. The clear button empties both
// edits.
QWidget *TfrmOrderedGet::makeDateRow(const QString &caption, QLineEdit *&from, QLineEdit *&to, bool orderDates)
{
    auto *row = new QWidget(this);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    auto *presets = new QToolButton(row);
    presets->setText(caption);
    presets->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(presets);
    const QStringList names = TOrderedQuery::PresetNames();
    for (int i = 0; i < names.size(); ++i)
        menu->addAction(names[i], this, [this, orderDates, i] { SetPreset(orderDates, i); });
    presets->setMenu(menu);
    l->addWidget(presets);
    from = readOnlyEdit(row, 90);
    to = readOnlyEdit(row, 90);
    for (QLineEdit *edit : {from, to}) {
        if (edit == to)
            l->addWidget(new QLabel(u"～"_s, row));
        l->addWidget(edit);
        auto *select = button(tr("選択"), row);
        connect(select, &QPushButton::clicked, this, [edit] { SelectDayIntoEdit(edit, kDateFormat); });
        l->addWidget(select);
    }
    auto *clear = button(tr("クリア"), row);
    connect(clear, &QPushButton::clicked, this, [from, to] {
        from->clear();
        to->clear();
    });
    l->addWidget(clear);
    return row;
}

// The tab caption is refreshed on every show. Only the first non-spontaneous show starts the login
// timer; the shownOnce property stops later shows from asking again.
void TfrmOrderedGet::showEvent(QShowEvent *event)
{
    TVeltoCustomForm::showEvent(event);
    if (m_work)
        m_work->ZezChgCaption(this, windowTitle());
    if (!event->spontaneous() && !property("shownOnce").toBool()) {
        setProperty("shownOnce", true);
        tmrLogin->start();
    }
}

// A left click with Shift, Ctrl and Alt all held toggles administrator mode and is swallowed.
// Extra modifiers do not matter, because only these three bits are tested. All other events go to
// the base class.
bool TfrmOrderedGet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtTokucd && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & all) == all) {
            AdminClick();
            return true;
        }
    }
    return TVeltoCustomForm::eventFilter(watched, event);
}

// Returns at once while another run is under way. AppError, NvfError and std::exception are caught
// and shown as errors. After success or any of these errors, the buttons are re-enabled, the wait
// state ends and FRunning is cleared.
template <class F> void TfrmOrderedGet::guarded(F &&work)
{
    if (FRunning)
        return;
    FRunning = true;
    SetWaiting(true);
    try {
        work();
    } catch (const AppError &e) {
        ShowErrorMessage(e.message(), this);
    } catch (const NvfError &e) {
        ShowErrorMessage(e.message(), this);
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()), this);
    }
    // This re-enables the buttons that a search disables while it fetches.
    setButtons(true);
    SetWaiting(false);
    FRunning = false;
}

void TfrmOrderedGet::setButtons(bool enabled)
{
    for (QPushButton *b : {btnSearch, btnAllCheck, btnCsv, btnDraw, btnMakeNvf})
        b->setEnabled(enabled);
}

void TfrmOrderedGet::setCustomerEditable(bool editable)
{
    edtTokucd->setReadOnly(!editable);
    // While read-only, the customer code gets the button colour as its background. Each switch
    // also clears all four customer fields.
    QPalette palette = QWidget::palette();
    if (!editable)
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edtTokucd->setPalette(palette);
    for (QLineEdit *e : {edtTokucd, edtCompany, edtBusho, edtName})
        e->clear();
}

void TfrmOrderedGet::AddLog(const QString &text)
{
    // Each entry is prefixed with the current date and time in brackets, in yy/MM/dd hh:mm:ss
    // form.
    memLog->appendPlainText(u'[' + QDateTime::currentDateTime().toString(u"yy/MM/dd hh:mm:ss"_s) + u']' + text);
}

bool TfrmOrderedGet::confirm(const QString &text)
{
    return PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation), text,
                                                MsgButton::Yes | MsgButton::Cancel, MsgButton::Yes) == MsgButton::Yes;
}

void TfrmOrderedGet::Login()
{
    // A login is asked only while the code is read-only and empty, so a code typed by an
    // administrator or an earlier sign-in is never replaced.
    if (!edtTokucd->isReadOnly() || !edtTokucd->text().isEmpty())
        return;
    TUserInfo info{};
    // Without a LoginCheck the result is -1, which, like a cancel, leaves the fields empty without
    // a message.
    const int result = LoginCheck ? LoginCheck(this, tr("お手数ですが、都度ログインが必要です。"), info) : -1;
    if (result == 1) {
        edtTokucd->setText(fixedText(info.TokuCD));
        edtCompany->setText(fixedText(info.Company));
        edtBusho->setText(fixedText(info.Chubuka));
        edtName->setText(fixedText(info.ChuName));
    } else if (result == 0) {
        ShowErrorMessage(tr("認証に失敗しました。\r\n注文実績確認は、「ＯＲＶＯ利用登録メンバー」のみご利用可能です。\r\nログインID又はパスワードをお確かめください"),
                         this);
    }
}

// A cleared date edit gives a null QDate. The order code is upper-cased again here as well.
TOrderedFilter TfrmOrderedGet::Filter() const
{
    const auto date = [](const QLineEdit *e) { return QDate::fromString(e->text(), kDateFormat); };
    return {edtChuno->text().trimmed(),
            edtSinacd->text().trimmed().toUpper(),
            date(edtOrderFrom),
            date(edtOrderTo),
            date(edtShipFrom),
            date(edtShipTo)};
}

// PresetFrom gives the start date for the preset index; the end of the range is always today.
void TfrmOrderedGet::SetPreset(bool orderDates, int preset)
{
    const QDate today = QDate::currentDate();
    (orderDates ? edtOrderFrom : edtShipFrom)->setText(TOrderedQuery::PresetFrom(preset, today).toString(kDateFormat));
    (orderDates ? edtOrderTo : edtShipTo)->setText(today.toString(kDateFormat));
}

// Checks the filter, an online connection and a customer code, asking for a login when none is
// set, then replaces the list with a fresh fetch. The old rows are cleared before fetching, so a
// failed fetch leaves the list empty.
void TfrmOrderedGet::btnSearchClick()
{
    guarded([this] {
        const TOrderedFilter filter = Filter();
        if (const QString error = TOrderedQuery::CheckFilter(filter); !error.isEmpty()) {
            ShowErrorMessage(error, this);
            return;
        }
        TWorkStatus &ws = m_comm.WorkStatus();
        if (!ws.isOnline()) {
            ShowErrorMessage(tr("インターネットに接続できませんでした。"), this);
            return;
        }
        // In administrator mode the edit is writable, so an empty typed code is not replaced by a
        // login and goes to the fetch as it is.
        if (edtTokucd->isReadOnly() && edtTokucd->text().isEmpty()) {
            Login();
            if (edtTokucd->text().isEmpty())
                return;
        }
        if (!ws.Sql())
            throw SqlError(tr("サーバーに接続されていません"));
        lvOrderedList->clear();
        m_rows.clear();
        memLog->clear();
        // The buttons stay disabled while the rows are fetched and added; guarded enables them
        // again afterwards.
        setButtons(false);
        lblStatus->setText(tr("検索中..."));
        m_rows = TOrderedQuery::Fetch(*ws.Sql(), edtTokucd->text().trimmed(), filter);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            auto *item = new QTreeWidgetItem(QStringList{QString()} + TOrderedQuery::DisplayTexts(m_rows[i]));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
            // The row's index is stored because item order changes when the list is sorted.
            item->setData(0, RowRole, qulonglong(i));
            lvOrderedList->addTopLevelItem(item);
            // Lets the window repaint while many rows are added. FRunning stays set meanwhile, so
            // guarded actions and sorting do not start.
            QCoreApplication::processEvents();
        }
        if (lvOrderedList->topLevelItemCount() > 0)
            lvOrderedList->setCurrentItem(lvOrderedList->topLevelItem(0));
        lblStatus->setText(tr("%1件が一致しました").arg(m_rows.size()));
    });
}

// Collects rows in display order, so after a sort the CSV follows the order shown. With
// checkedOnly set, only checked rows are taken. An index outside m_rows is skipped.
std::vector<TOrderedRow> TfrmOrderedGet::ListedRows(bool checkedOnly) const
{
    std::vector<TOrderedRow> rows;
    for (int i = 0; i < lvOrderedList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvOrderedList->topLevelItem(i);
        const auto index = item->data(0, RowRole).toULongLong();
        if ((!checkedOnly || item->checkState(0) == Qt::Checked) && index < m_rows.size())
            rows.push_back(m_rows[index]);
    }
    return rows;
}

// Called when nothing is checked, this toggles every item, which checks them all. CSV output and
// part generation therefore act on the whole list by default.
void TfrmOrderedGet::checkAllWhenNoneChecked()
{
    if (!ListedRows(true).empty())
        return;
    for (int i = 0; i < lvOrderedList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvOrderedList->topLevelItem(i);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TfrmOrderedGet::btnAllCheckClick()
{
    if (FRunning || lvOrderedList->topLevelItemCount() == 0)
        return;
    // The first item decides for all: if it is checked, every item is unchecked; otherwise every
    // item is checked.
    const auto mark = lvOrderedList->topLevelItem(0)->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < lvOrderedList->topLevelItemCount(); ++i)
        lvOrderedList->topLevelItem(i)->setCheckState(0, mark);
}

void TfrmOrderedGet::btnCsvClick()
{
    guarded([this] {
        checkAllWhenNoneChecked();
        if (!confirm(tr("チェックした検索結果をＣＳＶデータ出力します。")))
            return;
        QString path = PromptService::instance().saveFile(
            this, QString(), m_comm.WorkStatus().VeltowIni.ExpPath + tr("発注実績リスト.CSV"),
            TVeltoRWFile::dialogFilter(tr("(カンマ区切)CSVファイル|*.CSV|すべてのファイル|*.*")));
        if (path.isEmpty())
            return;
        // A name without an extension gets ".CSV"; a name that has any extension is kept as it is.
        if (QFileInfo(path).suffix().isEmpty())
            path += u".CSV"_s;
        std::vector<QStringList> lines;
        for (const TOrderedRow &row : ListedRows(true))
            lines.push_back(TOrderedQuery::DisplayTexts(row));
        QString error;
        if (!TOrderedExport::WriteCsv(path, TOrderedExport::CsvText(TOrderedQuery::Captions(), lines), &error))
            throw AppError(error);
        PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation),
                                             QString::number(lines.size()) + tr("件を出力しました。"),
                                             unsigned(MsgButton::Ok), MsgButton::Ok);
    });
}

void TfrmOrderedGet::btnDrawClick()
{
    guarded([this] {
        const QTreeWidgetItem *item = lvOrderedList->currentItem();
        // There must be a current item that is also selected; a current but deselected item is
        // refused.
        if (!item || !item->isSelected()) {
            ShowWarningMessage(tr("部品を選択してください。"), this);
            return;
        }
        const TOrderedRow &row = m_rows.at(item->data(0, RowRole).toULongLong());
        if (ShowDrawing)
            ShowDrawing(row.SINACD, row.SCATALOG);
    });
}

// Writes one part file per checked row, or per row when none are checked, into NvfPath, creating
// the folder when missing. PartFileName may choose a new name to avoid an existing file, and that
// rename is logged.
void TfrmOrderedGet::btnMakeNvfClick()
{
    guarded([this] {
        checkAllWhenNoneChecked();
        const QString folder = m_comm.WorkStatus().VeltowIni.NvfPath;
        if (!confirm(tr("チェックした検索結果を元にVelto部品データを生成して保存します。\r\n部品保存先：") + folder))
            return;
        QDir().mkpath(folder);
        int saved = 0;
        bool failed = false;
        for (const TOrderedRow &row : ListedRows(true)) {
            const QDateTime now = QDateTime::currentDateTime();
            bool renamed = false;
            const QString name = TOrderedExport::PartFileName(folder, row.SINACD, now, &renamed);
            if (renamed)
                AddLog(tr("同名ありファイル名変更：") + name);
            TZadoFILE file =
                TOrderedExport::PartFile(row.SINACD, row.SCATALOG, row.SURYO, now, m_comm.WorkStatus().RootPath());
            // An NvfError on one row is logged and the loop goes on. The count then reports only
            // files actually written, and a warning follows when any row failed.
            try {
                TVeltoNVF().WriteFileNVF(name, file);
                ++saved;
            } catch (const NvfError &) {
                pnlLog->show();
                AddLog(tr("インポートエラー：") + name);
                failed = true;
            }
        }
        PromptService::instance().messageBox(
            this, cmtInformation, captionOf(cmtInformation),
            QString::number(saved) + tr("件の部品データを保存しました。") + u"\r\n"_s + tr("部品保存先：") + folder,
            unsigned(MsgButton::Ok), MsgButton::Ok);
        if (failed)
            ShowWarningMessage(tr("部品データの保存でエラーが発生しています。詳細は、処理結果ログをご覧ください。"), this);
    });
}

void TfrmOrderedGet::btnErrReportClick()
{
    OpenErrorReportForm(m_comm, m_comm.WorkStatus().isOnline(), u"4"_s, u"ORDERD_GET"_s, this);
}

// Leaving administrator mode needs no password: the customer fields return to read-only and empty,
// and the log hides.
void TfrmOrderedGet::AdminClick()
{
    if (FRunning)
        return;
    if (!edtTokucd->isReadOnly()) {
        setCustomerEditable(false);
        pnlLog->hide();
        return;
    }
    // The administrator is the one the server says: the session's login, its password given again
    // (checked without touching the session's login, so a mistyped word changes nothing).
    const auto word = PromptService::instance().passwordBox(this, tr("管理者専用"), tr("パスワードを入力"));
    if (!word || !m_comm.WorkStatus().CheckAdminWord(*word))
        return;
    // Making the fields editable also clears them, so the administrator types a customer code
    // before searching.
    setCustomerEditable(true);
    pnlLog->show();
}

void TfrmOrderedGet::SortByColumn(int column)
{
    if (FRunning)
        return;
    // Clicking the same column again reverses the order; a new column starts ascending.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    SortRowsByText(lvOrderedList, column, m_sortAscending);
}

// Opens or selects the order-history tab. Its login check uses check mode 1 with the title that
// Login passes. It returns 1 with the user info, -1 when MResult is -1, and 0 otherwise.
TfrmOrderedGet *OpenOrderedGet(TCommDataM &comm, TfrmVeltoWork &work)
{
    return static_cast<TfrmOrderedGet *>(work.OpenSinglePage(u"TfrmOrderedGet"_s, [&comm, &work] {
        auto *form = new TfrmOrderedGet(comm, &work);
        form->LoginCheck = [&comm](QWidget *owner, const QString &title, TUserInfo &info) {
            TfrmORVOLogin login(comm, owner);
            login.SetTitle(title);
            login.SetDoLoginCheck(true);
            login.SetCheckMode(1);
            login.exec();
            if (login.LoginOK()) {
                info = login.UserInfo;
                return 1;
            }
            return login.MResult() == -1 ? -1 : 0;
        };
        return form;
    }));
}

// Registers the order-history job on the main window's administration button; the job opens the
// tab only when it is given a work area.
void RegisterOrderedGetJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnKanri, TfrmPopKanri::JobOrderHistory, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenOrderedGet(comm, *work);
                      });
}

} // namespace Velto
