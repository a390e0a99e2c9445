/*
 * Builds the short-code issue and price tab: the saved-parts list window above a tab page holding
 * a price panel, action buttons and a log. The list's current row drives rowShown, which fills the
 * panel and enables buttons and menu entries as TRiloCalcExp decides; m_index keeps that row for
 * the single-row actions. Batch actions take the list's selected rows, or an automatic choice when
 * none are selected, and sieve them before calling the server. Server runs go through TOrvoDBMan,
 * with this form as the log that receives their lines. Results are written back to the part files
 * and the rows re-read.
 */
#include "orders/ui/rilo_calc_exp.h"

#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/work_status.h"
#include "orders/pdf_maker.h"
#include "orders/redesign_trevo.h"
#include "orders/rilo_calc_exp.h"
#include "orders/ui/er_parts_rep.h"
#include "orders/ui/kikakugai_drawing.h"
#include "orders/ui/saved_parts_kinds.h"
#include "parts/ansi_mirror.h"
#include "parts/ui/file_mente_comm.h"
#include "parts/velto_rw_file.h"
#include "windows/quiz_window.h"
#include "windows/velto_work.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velto {

using namespace Qt::StringLiterals;
using Calc = TRiloCalcExp;
using FixedText::text;

namespace {

// Button captions keep their CR LF line breaks in the source; the button shows LF.
QString caption(QString text)
{
    // For example, "A\r\nB" becomes "A\nB".
    return text.replace(u"\r\n"_s, u"\n"_s);
}

} // namespace

TfrmRiloCalcExp::TfrmRiloCalcExp(TCommDataM &comm, QWidget *parent) : TVeltoCustomForm(parent), m_comm(comm)
{
    setObjectName(u"frmRiloCalcExp"_s);
    setWindowTitle(tr("Rilo短コード発行・データ出力・価格確認"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);
    m_parts = new TfrmFileMenteComm(comm, 2, 2, splitter);
    m_parts->setWindowTitle(windowTitle());
    // The form serves as the list window's log until the destructor unhooks it.
    m_parts->FLog = this;
    m_parts->SetBusy = [this](bool on) { SetWaiting(on); };
    m_parts->OpenInDesign = [](const QString &nvfPath) {
        if (OpenPartInDesign)
            OpenPartInDesign(nvfPath);
    };
    // Every reported kind is shown in this tab; OpenRiloCalcExp replaces this handler with one
    // that sends kinds other than 2 elsewhere.
    m_parts->OpenOtherWindow = [this](int, const QString &folder, const QString &file) {
        ShowLocation(folder, file);
    };
    m_parts->FOtherKinds = {2};
    pgcMain = new QTabWidget(splitter);
    pgcMain->addTab(makePage(), tr("Rilo短コード発行・価格計算"));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // The list's menu: this window's own drawing entries stand in for the common ones.
    QMenu *menu = m_parts->pmList;
    const QList<QAction *> common = menu->actions();
    QAction *before = common.value(0);
    // The first two common entries are hidden, and this form's entries are inserted before the
    // first of them, in call order, so they head the menu.
    for (int i = 0; i < 2 && i < common.size(); ++i)
        common[i]->setVisible(false);
    const auto entry = [&](const QString &text, auto slot) {
        auto *action = new QAction(text, menu);
        connect(action, &QAction::triggered, this, slot);
        menu->insertAction(before, action);
        return action;
    };
    actDraw = entry(tr("図面表示"), [this] { btnDrawClick(false); });
    actDxf = entry(tr("DXF出力"), [this] { btnDrawClick(true); });
    actRiloTan = entry(tr("Rilo短コード発行"), [this] { btnRiloTanClick(); });
    actRiloBack = entry(tr("Rilo短コード発行前に戻す"), [this] { btnRiloBackClick(); });
    actKakaku = entry(tr("価格計算書表示"), [this] { btnKakakuClick(); });
    menu->insertSeparator(before);
    actAllRiloTan = entry(tr("一括Rilo短コード発行"), [this] { btnAllRiloTanClick(); });
    actAllCalc = entry(tr("一括価格算出"), [this] { btnAllCalcClick(); });
    actCsv = entry(tr("部品リスト(CSV出力)"), [this] { btnCsvClick(); });
    menu->insertSeparator(before);

    // Only the current item drives the panel; rowShown reads it directly.
    connect(m_parts->lvPartsList, &QTreeWidget::currentItemChanged, this, [this] { rowShown(); });
    // The panel is first shown in its empty state, with the row-dependent actions set as for no
    // row.
    rowShown();
}

TfrmRiloCalcExp::~TfrmRiloCalcExp()
{
    // Unhooking the log stops the list window from writing to this form's log widget once it is
    // gone.
    m_parts->FLog = nullptr;
}

QWidget *TfrmRiloCalcExp::makePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);

    gbxPriceInfo = new QGroupBox(tr("選択部品の価格情報確認"), page);
    gbxPriceInfo->setObjectName(u"gbxPriceInfo"_s);
    auto *grid = new QGridLayout(gbxPriceInfo);
    const auto field = [this](const QString &name) {
        auto *edit = new QLineEdit(gbxPriceInfo);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        return edit;
    };
    lbIndex = new QLabel(gbxPriceInfo);
    lbIndex->setObjectName(u"lbIndex"_s);
    lbIndex->setVisible(false); // the row the panel belongs to, kept for the actions
    edtSinacd = field(u"edtSinacd"_s);
    edtCatalogcd = field(u"edtCatalogcd"_s);
    grid->addWidget(new QLabel(tr("Holven発注型式"), gbxPriceInfo), 0, 0);
    grid->addWidget(edtSinacd, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("内部コード"), gbxPriceInfo), 1, 0);
    grid->addWidget(edtCatalogcd, 1, 1, 1, 2);
    memSlideKakaku = new QPlainTextEdit(gbxPriceInfo);
    memSlideKakaku->setObjectName(u"memSlideKakaku"_s);
    memSlideKakaku->setReadOnly(true);
    grid->addWidget(memSlideKakaku, 2, 0, 1, 2);
    memStok = new QPlainTextEdit(gbxPriceInfo);
    memStok->setObjectName(u"memStok"_s);
    memStok->setReadOnly(true);
    grid->addWidget(memStok, 2, 2);
    lbCampaign = new QLabel(tr("（キャンペーン値引き適用価格）"), gbxPriceInfo);
    lbCampaign->setVisible(false);
    grid->addWidget(lbCampaign, 3, 0, 1, 2);
    cmbStok = new QComboBox(gbxPriceInfo);
    cmbStok->setObjectName(u"cmbStok"_s);
    grid->addWidget(cmbStok, 3, 2);
    grid->addWidget(lbIndex, 4, 0);
    layout->addWidget(gbxPriceInfo, 3);

    auto *buttons = new QGridLayout;
    const auto button = [&](const QString &text, const QString &name, int row, int column, auto slot) {
        auto *b = new QPushButton(caption(text), page);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, row, column);
        return b;
    };
    btnDraw = button(tr("図面表示"), u"btnDraw"_s, 0, 0, [this] { btnDrawClick(false); });
    btnDxf = button(tr("DXF出力"), u"btnDxf"_s, 0, 1, [this] { btnDrawClick(true); });
    btnRiloTan = button(tr("Rilo短コード\r\n発行"), u"btnRiloTan"_s, 1, 0, [this] { btnRiloTanClick(); });
    btnRiloBack =
        button(tr("Rilo短コード\r\n発行前に戻す"), u"btnRiloBack"_s, 1, 1, [this] { btnRiloBackClick(); });
    btnKakaku = button(tr("価格計算書\r\n表示"), u"btnKakaku"_s, 2, 0, [this] { btnKakakuClick(); });
    btnQuiz = button(tr("設計クイズ"), u"btnQuiz"_s, 2, 1, [this] { btnQuizClick(); });
    btnAllRiloTan =
        button(tr("一括Rilo短コード発行"), u"btnAllRiloTan"_s, 3, 0, [this] { btnAllRiloTanClick(); });
    btnAllCalc = button(tr("一括価格算出"), u"btnAllCalc"_s, 3, 1, [this] { btnAllCalcClick(); });
    btnCsv = button(tr("部品リスト(CSV出力)"), u"btnCsv"_s, 4, 0, [this] { btnCsvClick(); });
    layout->addLayout(buttons, 2);

    memLog = new QPlainTextEdit(page);
    memLog->setObjectName(u"memLog"_s);
    memLog->setReadOnly(true);
    layout->addWidget(memLog, 2);
    return page;
}

// These three methods are the log interface used by the list window and the server runs.
int TfrmRiloCalcExp::LineCount() const
{
    return memLog->blockCount();
}

void TfrmRiloCalcExp::Clear()
{
    memLog->clear();
}

void TfrmRiloCalcExp::AddLine(const QString &line)
{
    memLog->appendPlainText(line);
}

void TfrmRiloCalcExp::ShowLocation(const QString &folder, const QString &file)
{
    m_parts->ShowLocation(folder, file);
}

void TfrmRiloCalcExp::rowShown()
{
    QTreeWidget *list = m_parts->lvPartsList;
    const int row = list->indexOfTopLevelItem(list->currentItem());
    // A row outside Rows() counts as no row, and m_index becomes -1 so every single-row action
    // returns at once.
    const bool valid = row >= 0 && row < int(m_parts->Rows().size());
    m_index = valid ? row : -1;
    // PricePanel builds the empty panel when given null.
    const Calc::TPricePanel panel = Calc::PricePanel(valid ? &m_parts->Rows()[row] : nullptr, row);
    lbIndex->setText(panel.Index);
    edtSinacd->setText(panel.Code);
    edtCatalogcd->setText(panel.Internal);
    memSlideKakaku->setPlainText(panel.PriceText);
    memStok->setPlainText(panel.StockText);
    cmbStok->clear();
    cmbStok->addItems(panel.Stock.items);
    cmbStok->setCurrentIndex(panel.Stock.current);

    // Without a row, a default-constructed set of actions decides the single-row buttons and
    // entries.
    const Calc::TActions a = valid ? Calc::RowActions(m_parts->Rows()[row]) : Calc::TActions{};
    const std::pair<QPushButton *, bool> buttons[] = {{btnDraw, a.Draw},
                                                      {btnDxf, a.Dxf},
                                                      {btnRiloTan, a.Issue},
                                                      {btnRiloBack, a.Revert},
                                                      {btnKakaku, a.PriceSheet}};
    for (const auto &[b, on] : buttons)
        b->setEnabled(on);
    const std::pair<QAction *, bool> entries[] = {{actDraw, a.MenuDraw},
                                                  {actDxf, a.MenuDxf},
                                                  {actRiloTan, a.MenuIssue},
                                                  {actRiloBack, a.MenuRevert},
                                                  {actKakaku, a.MenuPriceSheet}};
    for (const auto &[action, on] : entries)
        action->setEnabled(on);
    // Batch actions need only a non-empty list, whatever the current row.
    const bool any = list->topLevelItemCount() > 0;
    for (QPushButton *b : {btnAllRiloTan, btnAllCalc, btnCsv})
        b->setEnabled(any);
    for (QAction *action : {actAllRiloTan, actAllCalc, actCsv})
        action->setEnabled(any);
}

// The rows counted as checked are the selected top-level items, in list order.
QList<int> TfrmRiloCalcExp::checkedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_parts->lvPartsList->topLevelItemCount(); ++i)
        if (m_parts->lvPartsList->topLevelItem(i)->isSelected())
            rows << i;
    return rows;
}

// Every row is set: true for those in `rows` and false for the rest.
void TfrmRiloCalcExp::checkRows(const QList<int> &rows)
{
    for (int i = 0; i < m_parts->lvPartsList->topLevelItemCount(); ++i)
        m_parts->SetChecked(i, rows.contains(i));
}

bool TfrmRiloCalcExp::ask(const QString &question, bool noOk)
{
    // With noOk the box is a warning offering No and Ok; otherwise it is a confirmation offering
    // Ok and Cancel. Ok is the default in both, and only Ok returns true.
    const MsgButtons buttons = noOk ? MsgButton::No | MsgButton::Ok : MsgButton::Ok | MsgButton::Cancel;
    const TVeltoMsgDlgType type = noOk ? cmtWarning : cmtConfirmation;
    return PromptService::instance().messageBox(this, type, captionOf(type), question, buttons,
                                                MsgButton::Ok) == MsgButton::Ok;
}

void TfrmRiloCalcExp::inform(const QString &message)
{
    PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), message,
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
}

// Refuses in offline mode with instructions for leaving it, refuses when there is no connection,
// and demands the login check only when `login` is set.
bool TfrmRiloCalcExp::connected(bool login)
{
    if (m_comm.OFFLine) {
        ShowWarningMessage(tr("現在「ネット非接続モード」になっていますので、インターネットに接続できません\r"
                              "\n設定を解除するには、メンテナンス＞プロフィール設定・初期設定＞初期設定画面よ"
                              "り\r\n□オフライン仕様に設定する（ネット非接続）のチェックを解除します"),
                           this);
        return false;
    }
    if (!m_comm.WorkStatus().isOnline()) {
        ShowErrorMessage(tr("インターネットに接続できませんでした。"), this);
        return false;
    }
    return !login || m_comm.WorkStatus().ORVOLoginCheck();
}

bool TfrmRiloCalcExp::btnRiloTanClick()
{
    if (m_index < 0)
        return false;
    const Calc::Row &row = m_parts->Rows()[m_index];
    const QString code = row.Column(SavedParts::ColCode);
    // Only a part whose row caption marks it as within the standard can get a short code. Codes
    // starting "C1-" already have one, and "V1-" codes cannot get one.
    if (row.Caption != tr("内")) {
        ShowWarningMessage(tr("この部品は、「規格内」で無いため「Rilo短コード」の発行はできません。"), this);
        return false;
    }
    if (code.startsWith(u"C1-"_s)) {
        ShowWarningMessage(tr("この部品は、「Rilo短コード」発行済みです。"), this);
        return false;
    }
    if (code.startsWith(u"V1-"_s)) {
        ShowWarningMessage(tr("この部品は、「Trevo」は「Rilo短コード」を発行できません。"), this);
        return false;
    }
    // clang-format off
    if (!ask(tr("この部品の「Rilo短コード」の発行を行います。\r\n「Rilo短コード」の発行は、インターネットに接続する必要があります。\r\nよろしいですか？")))
        return false;
    // clang-format on
    if (!connected(true))
        return false;
    // A single issue passes only the current row and re-reads just that row afterwards.
    return issue({m_index}, false);
}

std::optional<QList<int>> TfrmRiloCalcExp::batchRows(bool issuing)
{
    const std::vector<Calc::Row> &rows = m_parts->Rows();
    // With nothing selected, TRiloCalcExp picks the rows to propose for issuing or pricing.
    if (checkedRows().isEmpty())
        checkRows(issuing ? Calc::AutoCheckForIssue(rows) : Calc::AutoCheckForPricing(rows));
    // clang-format off
    const QString question = issuing
        ? tr("選択チェックした部品のRilo短コードの発行を行います。\r\nRilo短コードの発行は、インターネットに接続する必要があります。\r\nよろしいですか？")
        : tr("選択チェックした部品の単価算出を行います。\r\n単価算出は、インターネットに接続する必要があります。\r\nよろしいですか？");
    // clang-format on
    if (!ask(question) || !connected(issuing))
        return std::nullopt;
    const Calc::TSieve kept =
        issuing ? Calc::SieveForIssue(rows, checkedRows()) : Calc::SieveForPricing(rows, checkedRows());
    // Only the rows that pass the sieve are kept as checked, so the list shows what will be sent.
    checkRows(kept.Kept);
    const QString reason = issuing ? Calc::IssueSieveReason() : Calc::PricingSieveReason();
    if (kept.Kept.isEmpty()) {
        ShowWarningMessage(Calc::SieveMessage(kept.Dropped, reason, false), this);
        return std::nullopt;
    }
    // When some rows were dropped, the user sees them and must answer Ok to go on with the rest.
    if (!kept.Dropped.isEmpty() && !ask(Calc::SieveMessage(kept.Dropped, reason, true), true))
        return std::nullopt;
    return kept.Kept;
}

bool TfrmRiloCalcExp::serverRun(TOrvoDBMan &man, const std::function<int(QString &message)> &call)
{
    // Memo = this makes the run's log lines go to this form's log between the start and end
    // markers.
    man.Memo = this;
    man.AddLog(tr("スタート：-----------------------------"));
    QString message;
    const int result = call(message);
    man.AddLog(tr("エンド：-----------------------------"));
    // A non-zero result counts as failure, and its message is shown as a warning.
    if (result != 0)
        ShowWarningMessage(message, this);
    return result == 0;
}

bool TfrmRiloCalcExp::btnAllRiloTanClick()
{
    const std::optional<QList<int>> rows = batchRows(true);
    return rows && issue(*rows, true);
}

bool TfrmRiloCalcExp::issue(const QList<int> &rows, bool batch)
{
    // The guard re-enables the page and clears the waiting state on every exit, including the
    // exception path.
    pgcMain->setEnabled(false);
    SetWaiting(true);
    const auto restore = qScopeGuard([this] {
        pgcMain->setEnabled(true);
        SetWaiting(false);
    });
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const quint16 sysVer = m_comm.WorkStatus().REG_SysVer();
        std::vector<TZadoFILE> files;
        for (int r : rows) {
            TZadoFILE file;
            // Rows whose issue record cannot be read are skipped without a message, so `files` may
            // hold fewer records than `rows`.
            if (Calc::ReadIssueRecord(m_parts->Rows()[r].Path(), sysVer, now, file))
                files.push_back(std::move(file));
        }
        TOrvoDBMan man(m_comm.WorkStatus());
        if (!serverRun(man, [&](QString &message) { return man.RiloTanAtWeb(files, message); }))
            return false;
        // After a batch the whole folder is re-read; after a single issue only its row is.
        if (batch) {
            m_parts->UpdateDisp();
        } else {
            const int row = rows.front();
            const QString path = m_parts->Rows()[row].Path();
            if (m_parts->ReadFile(path))
                m_parts->RefreshRow(row, path); // the issued code and its length
            rowShown();
        }
        return true;
    } catch (const std::exception &) {
        ShowErrorMessage(tr("Rilo短コード発行処理でエラーが発生しました"), this);
        return false;
    }
}

bool TfrmRiloCalcExp::btnRiloBackClick()
{
    if (m_index < 0)
        return false;
    // The path and short code are taken before reading, so the warning and the question show the
    // code as listed.
    const int row = m_index;
    const QString path = m_parts->Rows()[row].Path();
    const QString shortCode = m_parts->Rows()[row].Column(SavedParts::ColCode);
    if (!m_parts->ReadFile(path))
        return false;
    if (!Calc::CanRevert(m_parts->FMyZadoFILE.PartsRec.front())) {
        // clang-format off
        ShowWarningMessage(shortCode + u"\r\n"_s + tr("Rilo短コードを発行前に戻すことが出来るのは、発行前の発注型式の桁数が７４桁以内の場合だけです"), this);
        // clang-format on
        return false;
    }
    if (!ask(shortCode + u"\r\n"_s + tr("を発行前のコードに戻します。よろしいですか？")))
        return false;
    pgcMain->setEnabled(false);
    const auto restore = qScopeGuard([this] { pgcMain->setEnabled(true); });
    // The revert changes the record in memory only; it takes effect once WriteFile succeeds, and
    // the row is then re-read.
    Calc::RevertShortCode(m_parts->FMyZadoFILE.PartsRec.front(), QDateTime::currentDateTime());
    if (!m_parts->WriteFile(path))
        return false;
    if (m_parts->ReadFile(path))
        m_parts->RefreshRow(row, path);
    rowShown();
    return true;
}

bool TfrmRiloCalcExp::btnAllCalcClick()
{
    // batchRows leaves the rows to price checked in the list; the pricing run itself is done by
    // the list window.
    if (!batchRows(false))
        return false;
    pgcMain->setEnabled(false);
    const auto restore = qScopeGuard([this] { pgcMain->setEnabled(true); });
    if (!m_parts->CalcPriceAtWeb(10)) {
        ShowErrorMessage(tr("一括価格算出でエラーが発生しました"), this);
        return false;
    }
    m_parts->UpdateDisp();
    inform(tr("一括価格算出が終了しました"));
    return true;
}

bool TfrmRiloCalcExp::btnKakakuClick()
{
    if (m_index < 0)
        return false;
    const int row = m_index;
    // On every exit the guard makes the row current again and refreshes the panel.
    const auto reselectRow = qScopeGuard([this, row] { reselect(row); });
    // A copy of the row, so the code and path stay fixed while the file is read and the row
    // refreshed.
    const Calc::Row shown = m_parts->Rows()[row];
    // A quoted part's report is built from its own file without a connection. A
    // ShowQuotationReport handler is used when one is set; otherwise the default preview is shown.
    if (Calc::IsQuotedPart(shown.Column(SavedParts::ColCode))) {
        if (!m_parts->ReadFile(shown.Path()))
            return false;
        const TVeltoMitumori quotation = Calc::MitumoriFromPart(m_parts->FMyZadoFILE.PartsRec.front());
        const TUserInfo &user = m_comm.WorkStatus().NowUserInfo.UserInfo;
        const QString validity = tr("2015年3月31日");
        if (ShowQuotationReport)
            ShowQuotationReport(this, user, quotation, validity);
        else
            TfrmERParts_Rep::Preview(m_comm, this, user, quotation, validity);
        return true;
    }
    if (m_comm.OFFLine || !m_comm.WorkStatus().isOnline()) {
        ShowErrorMessage(tr("インターネットに接続できませんでした。\r\nこの機能をご利用になるには、インターネ"
                            "ットに接続する必要があります。"),
                         this);
        return false;
    }
    const quint16 sysVer = m_comm.WorkStatus().REG_SysVer();
    // A single request record is priced by the server. Its result then becomes the PDF sheet and
    // is written back to the part file.
    std::vector<TZadoFILE> files{Calc::PriceSheetRequest(shown, sysVer)};
    TOrvoDBMan man(m_comm.WorkStatus());
    if (!serverRun(man, [&](QString &message) { return man.CalcPriceAtWeb(1, files, message); }))
        return false;
    try {
        TZadoPartsA partA{};
        // The PDF maker takes the record in its ANSI layout and the sheet text encoded as CP932.
        PartsToAnsi(files.front().PartsRec.front(), partA);
        const QByteArray sheetText =
            Cp932::encode(Calc::KakakuText(man.PriceBikou(), man.Mitumori_Mes(), sysVer));
        AnsiKakakuPDF(&partA, sheetText.constData());
    } catch (const AppError &e) {
        ShowErrorMessage(e.message(), this);
        return false;
    }
    // The server's results are written to the file only after the sheet was made; a non-zero
    // result shows the message and stops.
    if (QString message; man.FileUpdate(files, message) != 0) {
        ShowWarningMessage(message, this);
        return false;
    }
    if (m_parts->ReadFile(shown.Path()))
        m_parts->RefreshRow(row, shown.Path()); // the prices now kept in the file
    return true;
}

void TfrmRiloCalcExp::reselect(int row)
{
    QTreeWidget *list = m_parts->lvPartsList;
    if (QTreeWidgetItem *item = list->topLevelItem(row)) {
        list->scrollToItem(item);
        list->setCurrentItem(item);
    }
    rowShown();
}

bool TfrmRiloCalcExp::btnDrawClick(bool dxf)
{
    if (m_index < 0)
        return false;
    // A kind "4" part shows the drawing stored in its file; DXF output always goes through the
    // list window.
    if (!dxf && m_parts->Rows()[m_index].Values.value(SavedParts::ValKind) == u"4"_s)
        return showStoredDrawing();
    return m_parts->OutputDrawing(dxf);
}

bool TfrmRiloCalcExp::showStoredDrawing()
{
    const QString path = m_parts->Rows()[m_index].Path();
    if (!m_parts->ReadFile(path))
        return false;
    return ShowStoredDrawing(m_comm, m_parts->FMyZadoFILE.PartsRec.front(), this);
}

bool TfrmRiloCalcExp::btnCsvClick()
{
    // With nothing selected, every row is selected so that all rows are exported.
    if (checkedRows().isEmpty())
        m_parts->CheckAll(true);
    QString path = PromptService::instance().saveFile(
        this, QString(), m_comm.WorkStatus().VeltowIni.ExpPath + tr("部品リスト.CSV"),
        TVeltoRWFile::dialogFilter(tr("(カンマ区切)CSVファイル|*.CSV|すべてのファイル|*.*")));
    if (path.isEmpty())
        return false;
    // A name without any suffix gets ".CSV"; a name with another suffix is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".CSV"_s;
    const QList<int> rows = checkedRows();
    QString error;
    if (!Cp932::writeFile(path, Calc::PartsListCsv(m_parts->Rows(), rows), &error)) {
        ShowErrorMessage(error, this);
        return false;
    }
    // The count is the number of rows written.
    inform(QString::number(rows.size()) + tr("件を出力しました。"));
    return true;
}

void TfrmRiloCalcExp::btnQuizClick()
{
    TfrmQuiz::Popup(m_comm, btnQuiz);
}

TfrmRiloCalcExp *OpenRiloCalcExp(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder,
                                 const QString &file)
{
    // The lambda builds the page and wires its list window to the work window. Kind 2 is shown in
    // this page, and other kinds open through OpenSavedPartsKind.
    auto *form = static_cast<TfrmRiloCalcExp *>(work.OpenSinglePage(u"TfrmRiloCalcExp"_s, [&comm, &work] {
        auto *page = new TfrmRiloCalcExp(comm);
        TfrmFileMenteComm *parts = page->PartsWindow();
        parts->SetTabCaption = [page, &work](const QString &caption) { work.ZezChgCaption(page, caption); };
        parts->CloseRequested = [page, &work] { work.ZadoCloseMyForm(page); };
        parts->FOtherKinds = {1, 2, 3};
        parts->OpenOtherWindow = [page, &comm, &work](int kind, const QString &folder, const QString &file) {
            if (kind == 2)
                page->ShowLocation(folder, file);
            else
                OpenSavedPartsKind(comm, work, kind, folder, file);
        };
        return page;
    }));
    // With neither folder nor file given, the saved-parts folder from the settings is shown;
    // otherwise the folder is used as given.
    const QString start = folder.isEmpty() && file.isEmpty() ? comm.WorkStatus().VeltowIni.NvfPath : folder;
    form->ShowLocation(start, file);
    return form;
}

} // namespace Velto
