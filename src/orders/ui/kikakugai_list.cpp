/*
 * Shows the customer's quotation requests in a list window with filters, buttons and a matching
 * pop-up menu, and starts the action chosen for the selected row. On a programmatic show, the
 * window queues Activate. Activate logs in automatically when online, refreshes the list and opens
 * a new request passed earlier through SetNewRequest. btnSearchClick loads rows into m_rows, and
 * each tree item keeps its row's index; SelectedRow maps the current item back, and UpdateActions
 * enables buttons and menu entries from that row's status. Long work runs through guarded, which
 * blocks re-entry and shows AppError and NvfError as messages.
 */
#include "orders/ui/kikakugai_list.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/ui/list_sort.h"
#include "app/ui/select_date_into_edit.h"
#include "app/work_status.h"
#include "parts/nvf_error.h"
#include "parts/part_helpers.h"
#include "parts/ui/column_layout.h"
#include "windows/velto_work.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Set in the constructor; the QPointer becomes null once that window is destroyed.
QPointer<TfrmKikakugaiList> g_instance;

const QString kDateFormat = u"yyyy/MM/dd"_s;
// Item data role in column 0 that holds the row's index in m_rows.
constexpr int RowRole = Qt::UserRole;
constexpr int kColumnCount = 15; // the check-box column and the 14 captions

// setAutoDefault(false) keeps these buttons from becoming the default button when they take focus.
QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the window from top to bottom: banner, customer box, the two filter boxes, button row,
// list, status line and admin log. It starts in customer mode with the first date preset.
TfrmKikakugaiList::TfrmKikakugaiList(TCommDataM &comm, TfrmVeltoWork *work, QWidget *parent)
    : TVeltoCustomForm(parent), m_comm(comm), m_work(work)
{
    g_instance = this;
    setObjectName(u"frmKikakugaiList"_s);
    lblBanner = new QLabel(tr("この画面は、インターネットで送信した見積依頼の専用処理画面となります。非接続の場合は、操作できません。"),
                           this);
    lblBanner->setWordWrap(true);

    lvERList = new QTreeWidget(this);
    lvERList->setObjectName(u"lvERList"_s);
    lvERList->setRootIsDecorated(false);
    lvERList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvERList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvERList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvERList->setHeaderLabels(QStringList{tr("選")} + Kikakugai::ColumnCaptions());
    lvERList->header()->setSectionsClickable(true);
    lvERList->header()->setSectionsMovable(true);
    lvERList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvERList->header(), &QHeaderView::sectionClicked, this, &TfrmKikakugaiList::SortByColumn);
    connect(lvERList, &QTreeWidget::itemSelectionChanged, this, &TfrmKikakugaiList::SelectionChanged);
    // The double-clicked item is made current first, because the actions read the current item.
    connect(lvERList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        lvERList->setCurrentItem(item);
        ItemDoubleClicked();
    });

    lblStatus = new QLabel(this);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(u"memLog"_s);
    memLog->setReadOnly(true);
    memLog->setMaximumHeight(140);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBanner);
    layout->addWidget(makeCustomer());
    auto *filters = new QHBoxLayout;
    filters->addWidget(makeFilter(), 1);
    filters->addWidget(makeAdminFilter(), 1);
    layout->addLayout(filters);
    layout->addWidget(makeButtons());
    layout->addWidget(lvERList, 1);
    layout->addWidget(lblStatus);
    layout->addWidget(memLog);

    connect(lvERList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmList->popup(lvERList->viewport()->mapToGlobal(at)); });
    SetPreset(0);
    SetAdminMode(false);
    UpdateActions();
}

TfrmKikakugaiList::~TfrmKikakugaiList() = default;

// Returns the most recently constructed window, or null once it has been destroyed.
TfrmKikakugaiList *TfrmKikakugaiList::Instance()
{
    return g_instance;
}

// Lays out the eight fields four per row, each label followed by its field: field i goes to row i
// / 4, with its label in column (i % 4) * 2. Example: TEL is i = 5, so it sits in row 1, with its
// label in column 2 and its field in column 3.
QWidget *TfrmKikakugaiList::makeCustomer()
{
    auto *box = new QGroupBox(tr("お客様情報"), this);
    auto *grid = new QGridLayout(box);
    edtLoginID = readOnlyEdit(box);
    edtLoginID->setObjectName(u"edtLoginID"_s);
    edtTokuCD = readOnlyEdit(box);
    edtCompany = readOnlyEdit(box);
    edtBusho = readOnlyEdit(box);
    edtTantou = readOnlyEdit(box);
    edtTel = readOnlyEdit(box);
    edtFax = readOnlyEdit(box);
    edtEMail = readOnlyEdit(box);
    const std::pair<QString, QLineEdit *> fields[] = {{tr("ログインID"), edtLoginID},
                                                      {tr("お客様コード"), edtTokuCD},
                                                      {tr("会社名"), edtCompany},
                                                      {tr("部署名"), edtBusho},
                                                      {tr("ご担当者名"), edtTantou},
                                                      {tr("TEL"), edtTel},
                                                      {tr("FAX"), edtFax},
                                                      {tr("E-Mail"), edtEMail}};
    int i = 0;
    for (const auto &[caption, edit] : fields) {
        grid->addWidget(new QLabel(caption, box), i / 4, (i % 4) * 2);
        grid->addWidget(edit, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    return box;
}

QWidget *TfrmKikakugaiList::makeFilter()
{
    auto *box = new QGroupBox(tr("検索条件"), this);
    auto *grid = new QGridLayout(box);
    edtKanriKey = new QLineEdit(box);
    edtKanriKey->setObjectName(u"edtKanriKey"_s);
    edtQueNo = new QLineEdit(box);
    edtQueNo->setObjectName(u"edtQueNo"_s);
    grid->addWidget(new QLabel(tr("見積管理キー"), box), 0, 0);
    grid->addWidget(edtKanriKey, 0, 1, 1, 4);
    grid->addWidget(new QLabel(tr("お問合せ番号"), box), 1, 0);
    grid->addWidget(edtQueNo, 1, 1, 1, 4);

    cbIraiDay = new QComboBox(box);
    cbIraiDay->setObjectName(u"cbIraiDay"_s);
    const QStringList presets = Kikakugai::PresetNames();
    cbIraiDay->addItems(presets.mid(0, 6)); // "期限無し" is not offered in the list
    // activated fires only for a user choice, so SetPreset's own setCurrentIndex does not call
    // back into SetPreset.
    connect(cbIraiDay, &QComboBox::activated, this, &TfrmKikakugaiList::SetPreset);
    edtFrom = readOnlyEdit(box);
    edtFrom->setObjectName(u"edtFrom"_s);
    edtTo = readOnlyEdit(box);
    edtTo->setObjectName(u"edtTo"_s);
    grid->addWidget(new QLabel(tr("依頼日"), box), 2, 0);
    grid->addWidget(cbIraiDay, 2, 1);
    int column = 2;
    for (QLineEdit *edit : {edtFrom, edtTo}) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        auto *select = button(tr("選択"), box);
        // Each select button writes the chosen day into its own edit in kDateFormat.
        connect(select, &QPushButton::clicked, this, [edit] { SelectDayIntoEdit(edit, kDateFormat); });
        row->addWidget(select);
        grid->addLayout(row, 2, column++);
    }
    auto *clear = button(tr("クリア"), box);
    clear->setObjectName(u"btnClear"_s);
    connect(clear, &QPushButton::clicked, this, &TfrmKikakugaiList::ClearFilter);
    grid->addWidget(clear, 2, column);
    return box;
}

// Builds one check box per status code, five per row starting at row 1. For example, code '8' is i
// = 6, so it goes to row 2, column 1.
QWidget *TfrmKikakugaiList::makeAdminFilter()
{
    pnlAdmin = new QGroupBox(tr("管理者用の絞り込み"), this);
    pnlAdmin->setObjectName(u"pnlAdmin"_s);
    auto *grid = new QGridLayout(pnlAdmin);
    edtFLoginID = new QLineEdit(pnlAdmin);
    edtFTokuCD = new QLineEdit(pnlAdmin);
    grid->addWidget(new QLabel(tr("ログインID"), pnlAdmin), 0, 0);
    grid->addWidget(edtFLoginID, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("お客様コード"), pnlAdmin), 0, 3);
    grid->addWidget(edtFTokuCD, 0, 4, 1, 2);
    int i = 0;
    // '4' (answered) has no box of its own: it is listed when no box is checked.
    for (const QString &code : {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"A"_s}) {
        auto *box = new QCheckBox(Kikakugai::StatusText(code.front(), true), pnlAdmin);
        chkStatus.emplace_back(code, box);
        grid->addWidget(box, 1 + i / 5, i % 5);
        ++i;
    }
    chkUserDraw = new QCheckBox(tr("ユーザがUPした図面を確認する"), pnlAdmin);
    grid->addWidget(chkUserDraw, 3, 0, 1, 4);
    return pnlAdmin;
}

// Builds the button row and fills pmList with an entry for each row action.
QWidget *TfrmKikakugaiList::makeButtons()
{
    auto *row = new QWidget(this);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    btnSearch = button(tr("表示更新(&S)"), row);
    btnDraw = button(tr("特注図面表示"), row);
    btnView = button(tr("依頼内容を確認する"), row);
    btnAnswer = button(tr("見積結果確認"), row);
    btnCancel = button(tr("依頼取消"), row);
    btnSavePart = button(tr("部品保存"), row);
    btnRedesign = button(tr("商品コード変更"), row);
    btnReplace = button(tr("図面差し替え"), row);
    btnErrReport = button(tr("エラーを報告"), row);
    pmList = new QMenu(this);
    const std::pair<QPushButton *, void (TfrmKikakugaiList::*)()> actions[] = {
        {btnSearch, &TfrmKikakugaiList::btnSearchClick},
        {btnDraw, &TfrmKikakugaiList::btnDrawClick},
        {btnView, &TfrmKikakugaiList::btnViewClick},
        {btnAnswer, &TfrmKikakugaiList::btnAnswerClick},
        {btnCancel, &TfrmKikakugaiList::btnCancelClick},
        {btnSavePart, &TfrmKikakugaiList::btnSavePartClick},
        {btnRedesign, &TfrmKikakugaiList::btnRedesignClick},
        {btnReplace, &TfrmKikakugaiList::btnReplaceClick},
        {btnErrReport, &TfrmKikakugaiList::btnErrReportClick}};
    for (const auto &[b, slot] : actions) {
        connect(b, &QPushButton::clicked, this, slot);
        // btnErrReport comes after a stretch, so it sits at the right end. Neither it nor
        // btnSearch gets a menu entry.
        if (b == btnErrReport) {
            l->addStretch();
        } else if (b != btnSearch) {
            // The list's pop-up menu runs the same actions, enabled and shown with their buttons.
            QAction *action = pmList->addAction(b->text(), this, slot);
            action->setEnabled(b->isEnabled());
            // The action is kept on the button as a property, so UpdateActions can enable and hide
            // it together with the button.
            b->setProperty("menuAction", QVariant::fromValue(static_cast<QObject *>(action)));
        }
        l->addWidget(b);
    }
    return row;
}

// Switches between customer and admin mode. Admin mode shows the four admin buttons, the log and
// the filter box and ticks every status; customer mode ticks all statuses except '8', '9' and 'A'.
void TfrmKikakugaiList::SetAdminMode(bool admin)
{
    FAdmin = admin;
    setWindowTitle(admin ? tr("特注見積一覧（管理者モード）") : tr("特注見積一覧"));
    for (QPushButton *b : {btnCancel, btnSavePart, btnRedesign, btnReplace})
        b->setVisible(admin);
    memLog->setVisible(admin);
    pnlAdmin->setVisible(admin);
    for (const auto &[code, box] : chkStatus)
        box->setChecked(admin || (code != u"8"_s && code != u"9"_s && code != u"A"_s));
}

// The first show resets to customer mode, the first preset and the saved column layout. Every show
// passes the current window title to the work window when there is one.
void TfrmKikakugaiList::showEvent(QShowEvent *event)
{
    TVeltoCustomForm::showEvent(event);
    if (!m_layoutRead) {
        m_layoutRead = true;
        SetAdminMode(false); // until the server answers for the logged-in user (Activate)
        SetPreset(0);
        ReadColumnLayout();
    }
    if (m_work)
        m_work->ZezChgCaption(this, windowTitle());
    // Only shows made by the program queue Activate, which runs after the show has finished.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, &TfrmKikakugaiList::Activate, Qt::QueuedConnection);
}

// The column layout is written only after it has been read, so hiding before the first show writes
// nothing.
void TfrmKikakugaiList::hideEvent(QHideEvent *event)
{
    if (m_layoutRead)
        WriteColumnLayout();
    TVeltoCustomForm::hideEvent(event);
}

// Returns if the window has been hidden in the meantime. With no login shown, an online member
// gets AutoLogin followed by a search; otherwise the session's user info is shown without
// searching. A pending request from SetNewRequest is then opened once.
void TfrmKikakugaiList::Activate()
{
    if (!isVisible())
        return;
    TWorkStatus &ws = m_comm.WorkStatus();
    if (edtLoginID->text().isEmpty()) {
        if (ws.isOnline() && ws.NowUserInfo.MemberType != tNotOnLine) {
            if (AutoLogin())
                btnSearchClick();
        } else {
            FillFromSession();
        }
    }
    if (FDoInput) {
        FDoInput = false;
        FERMode = TERMode::emNew;
        OpenRequest(TERMode::emNew);
    }
}

void TfrmKikakugaiList::FillFromSession()
{
    TNowUserInfo &user = m_comm.WorkStatus().NowUserInfo;
    ShowCustomer(user.UserInfo, user.LOGINID);
}

// CST_CD and TantouCD are taken only outside admin mode; Filter uses FCstCD to limit the search.
void TfrmKikakugaiList::ShowCustomer(const TUserInfo &info, const QString &loginId)
{
    UserInfo = info;
    edtLoginID->setText(loginId);
    edtTokuCD->setText(fixedText(info.TokuCD));
    edtCompany->setText(fixedText(info.Company));
    edtBusho->setText(fixedText(info.Chubuka));
    edtTantou->setText(fixedText(info.ChuName));
    edtTel->setText(fixedText(info.Tel));
    edtFax->setText(fixedText(info.Fax));
    edtEMail->setText(fixedText(info.EMail));
    if (!FAdmin) {
        FCstCD = fixedText(info.CST_CD);
        FTantouCD = fixedText(info.TantouCD);
    }
}

// LoginCheck gives 1 on success and 0 on a failed login. Any other value, including -1 when no
// LoginCheck is set, fails without a message.
bool TfrmKikakugaiList::AutoLogin()
{
    TUserInfo info{};
    const int result = LoginCheck ? LoginCheck(this, info) : -1;
    if (result == 0)
        ShowErrorMessage(tr("認証に失敗しました。\r\n特注の見積依頼は、「ＥＣ／ＯＲＶＯ利用登録メンバー」のみご利用可能です。\r\nログインID又はパスワードをお確かめください"),
                         this);
    if (result != 1)
        return false;
    // The administrator mode is the server's answer for the session's login.
    if (const bool admin = m_comm.WorkStatus().ServerAdmin(); admin != FAdmin)
        SetAdminMode(admin);
    ShowCustomer(info, fixedText(info.LOGINID));
    return true;
}

// Stores the new request's data. A non-empty catalogue code marks the request to be opened by
// Activate, which is queued now if the window is visible, or else on its next show.
void TfrmKikakugaiList::SetNewRequest(const QString &catalogCode, const QString &sinaNM,
                                      const TZadoParts &parts)
{
    FCatalogCode = catalogCode;
    FSinaNM = sinaNM;
    FZadoParts = parts;
    FDoInput = !catalogCode.isEmpty();
    if (FDoInput && isVisible())
        QMetaObject::invokeMethod(this, &TfrmKikakugaiList::Activate, Qt::QueuedConnection);
}

// Runs work with the busy state set. A call made while work is already running is ignored, and
// that includes calls reached through processEvents during a search.
void TfrmKikakugaiList::guarded(const std::function<void()> &work)
{
    if (FisWorking)
        return;
    FisWorking = true;
    SetWaiting(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        work();
    } catch (const AppError &e) {
        AddLog(e.message());
        // The wait cursor is lifted while the message box is open and then set again, so the final
        // restore still matches it.
        QGuiApplication::restoreOverrideCursor();
        ShowErrorMessage(e.message(), this);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } catch (const NvfError &e) {
        AddLog(e.message());
        QGuiApplication::restoreOverrideCursor();
        ShowErrorMessage(e.message(), this);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QGuiApplication::restoreOverrideCursor();
    // btnSearch is turned back on here because a search turns it off; UpdateActions then sets the
    // row buttons.
    btnSearch->setEnabled(true);
    SetWaiting(false);
    FisWorking = false;
    UpdateActions();
}

// The admin filters count only while the admin box is visible or admin mode is on, and only
// checked status boxes add their code.
Kikakugai::ListFilter TfrmKikakugaiList::Filter() const
{
    Kikakugai::ListFilter f;
    f.cstCd = FCstCD.trimmed();
    if (pnlAdmin->isVisible() || FAdmin) {
        f.loginId = edtFLoginID->text().trimmed();
        f.tokuCd = edtFTokuCD->text().trimmed();
    }
    f.queNo = edtQueNo->text().trimmed();
    f.kanriKey = edtKanriKey->text().trimmed();
    f.from = edtFrom->text().trimmed();
    f.to = edtTo->text().trimmed();
    for (const auto &[code, box] : chkStatus)
        if (box->isChecked())
            f.statuses << code;
    return f;
}

// Needs a login and, outside admin mode, a customer code. Inside guarded it checks the filter and
// the connection, reloads every row and selects the previous row again.
void TfrmKikakugaiList::btnSearchClick()
{
    if (edtLoginID->text().isEmpty() && !AutoLogin())
        return;
    if (FCstCD.isEmpty() && !FAdmin) {
        ShowErrorMessage(tr("お客様番号が空です"), this);
        return;
    }
    guarded([this] {
        const Kikakugai::ListFilter filter = Filter();
        if (const QString error = Kikakugai::CheckFilter(filter); !error.isEmpty()) {
            ShowErrorMessage(error, this);
            return;
        }
        TWorkStatus &ws = m_comm.WorkStatus();
        if (!ws.isOnline()) {
            ShowErrorMessage(tr("インターネットに接続できませんでした。\r\nインターネットに接続できない場合は、FAX見積依頼用の印刷以外の操作は、出来ません。"),
                             this);
            return;
        }
        // FNewUke_No, when set, takes priority over the current selection and is used only once,
        // because it is cleared before loading.
        QString select = FNewUke_No;
        FNewUke_No.clear();
        if (select.isEmpty())
            if (const Kikakugai::ListRow *row = SelectedRow())
                select = row->UKE_NO;
        if (!ws.Sql())
            throw SqlError(tr("サーバーに接続されていません"));
        SqlSession &sql = *ws.Sql();
        lvERList->clear();
        m_rows.clear();
        // The action buttons stay off during the load; guarded turns btnSearch back on and
        // UpdateActions sets the rest.
        for (QPushButton *b :
             {btnSearch, btnDraw, btnView, btnAnswer, btnCancel, btnSavePart, btnRedesign, btnReplace})
            b->setEnabled(false);
        lblStatus->setText(tr("検索中..."));
        const Kikakugai::Statement st = Kikakugai::SearchSql(filter);
        sql.Run(st.sql, st.values);
        for (; !sql.IsEof(); sql.MoveNext())
            m_rows.push_back(Kikakugai::ReadListRow(sql));
        QTreeWidgetItem *selected = nullptr;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            auto *item =
                new QTreeWidgetItem(QStringList{QString()} + Kikakugai::DisplayTexts(m_rows[i], FAdmin));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            // The item stores its index in m_rows, and RowOf checks that index against
            // m_rows.size().
            item->setData(0, RowRole, qulonglong(i));
            if (const QColor colour = Kikakugai::StatusColour(m_rows[i].status()); colour.isValid())
                for (int c = 0; c < kColumnCount; ++c)
                    item->setBackground(c, colour);
            lvERList->addTopLevelItem(item);
            if (!selected && !select.isEmpty() && m_rows[i].UKE_NO == select)
                selected = item;
            // processEvents keeps the window responsive during a long load, while FisWorking
            // blocks sorting and a second search.
            QCoreApplication::processEvents();
        }
        // Without a match the first row is selected; an empty result leaves nothing selected.
        if (!selected && lvERList->topLevelItemCount() > 0)
            selected = lvERList->topLevelItem(0);
        if (selected)
            lvERList->setCurrentItem(selected);
        const QString found = tr("%1件が一致しました").arg(m_rows.size());
        lblStatus->setText(found);
        AddLog(tr("検索実行>") + found);
    });
}

// Returns null for a null item or an index beyond the end of m_rows.
const Kikakugai::ListRow *TfrmKikakugaiList::RowOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const auto index = item->data(0, RowRole).toULongLong();
    return index < m_rows.size() ? &m_rows[index] : nullptr;
}

const Kikakugai::ListRow *TfrmKikakugaiList::SelectedRow() const
{
    const QTreeWidgetItem *item = lvERList->currentItem();
    // A current item that is not selected does not count as the selected row.
    return item && item->isSelected() ? RowOf(item) : nullptr;
}

void TfrmKikakugaiList::UpdateActions()
{
    // While work is running, no row counts, so every listed action is off.
    const Kikakugai::ListRow *row = FisWorking ? nullptr : SelectedRow();
    const Kikakugai::Actions a = row ? Kikakugai::ActionsFor(row->status()) : Kikakugai::Actions{};
    const std::pair<QPushButton *, bool> states[] = {
        {btnDraw, a.draw},     {btnRedesign, a.draw},     {btnView, a.view},      {btnCancel, a.cancel},
        {btnAnswer, a.answer}, {btnSavePart, a.savePart}, {btnReplace, a.replace}};
    for (const auto &[b, on] : states) {
        b->setEnabled(on);
        if (auto *action = qobject_cast<QAction *>(b->property("menuAction").value<QObject *>())) {
            action->setEnabled(on);
            // A menu entry is shown only while its button is not hidden, so the admin-only actions
            // drop out of the menu in customer mode.
            action->setVisible(!b->isHidden());
        }
    }
}

void TfrmKikakugaiList::SelectionChanged()
{
    if (const Kikakugai::ListRow *row = SelectedRow()) {
        TextToTitleBlock(row->DRAW_ATTRIBUTE, FZadoParts);
    }
    UpdateActions();
}

// Opens the answer when that action is allowed, otherwise the request view; when neither is
// allowed, a double click does nothing.
void TfrmKikakugaiList::ItemDoubleClicked()
{
    if (btnAnswer->isEnabled())
        btnAnswerClick();
    else if (btnView->isEnabled())
        btnViewClick();
}

void TfrmKikakugaiList::SortByColumn(int column)
{
    if (FisWorking)
        return;
    // Clicking the sorted column again flips isShoujun, while a new column starts with isShoujun
    // true.
    isShoujun = column == ColumnToSort ? !isShoujun : true;
    ColumnToSort = column;
    SortRowsByText(lvERList, column, isShoujun);
}

void TfrmKikakugaiList::SetPreset(int preset)
{
    const QDate today = QDate::currentDate();
    edtFrom->setText(Kikakugai::PresetFrom(preset, today).toString(kDateFormat));
    edtTo->setText(today.toString(kDateFormat));
    // A preset outside the combo box's range still sets the dates but leaves the combo box
    // unchanged.
    if (preset >= 0 && preset < cbIraiDay->count())
        cbIraiDay->setCurrentIndex(preset);
}

void TfrmKikakugaiList::ClearFilter()
{
    // Only the text filters are cleared; the status boxes and the preset choice stay as they are.
    for (QLineEdit *e : {edtKanriKey, edtFrom, edtTo, edtQueNo, edtFLoginID, edtFTokuCD})
        e->clear();
}

void TfrmKikakugaiList::AddLog(const QString &text)
{
    // Once the log passes 1000 lines, it is emptied before the next line is added.
    if (memLog->document()->lineCount() > 1000)
        memLog->clear();
    memLog->appendPlainText(Kikakugai::LogLine(QDateTime::currentDateTime(), text));
}

void TfrmKikakugaiList::ReadColumnLayout()
{
    // ReadColumnLayout and WriteColumnLayout use the same settings section and key.
    ApplyColumnLayout(lvERList->header(), m_comm.IniCtrl.readString(u"KikakugaiList"_s, u"ListViewColInfo"_s));
}

void TfrmKikakugaiList::WriteColumnLayout()
{
    m_comm.IniCtrl.writeString(u"KikakugaiList"_s, u"ListViewColInfo"_s, HeaderColumnLayout(lvERList->header()));
}

} // namespace Velto
