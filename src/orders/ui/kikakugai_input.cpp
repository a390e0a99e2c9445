/*
 * Builds and drives the quotation request dialog. The constructor lays out the administrator-only
 * top panel, the customer and part panel and the two tab pages, then restores the saved position
 * from the settings. The caller sets the mode with SetERMode, passes the records with SetRecords
 * and then calls exec. The first showEvent fills the fields through ShowRecords and, shortly
 * afterwards, clears the edited flag and records RequestState, so filling the fields does not
 * count as an edit. Server work runs through RunServer, which turns SqlError into a message, and
 * drawing display disables the buttons and animates a wait hint while it runs.
 */
#include "orders/ui/kikakugai_input.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "orders/kikakugai_request.h"
#include "orders/kikakugai_store.h"
#include "orders/ui/kikakugai_drawing.h"
#include "orders/ui/save_parts_name.h"
#include "parts/ui/make_drawing.h"
#include "parts/ui/show_pdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// The settings section for the dialog position: the constructor reads "Left" and "TOP" from it and
// the destructor writes them back.
const QString kSection = u"frmKikakugaiInput"_s;
constexpr int kWidth = 900;
// This full height includes the top panel; a customer's dialog is kTopPanelHeight shorter, e.g.
// 860 - 140 = 720.
constexpr int kHeight = 860;
constexpr int kTopPanelHeight = 140;
// Minimum widths of the code and name fields. Outside answer mode, ShowRecords adds 80 to each.
constexpr int kCodeWidth = 220;
constexpr int kNameWidth = 200;

// Every customer and part field is display-only, so all of them are made here.
QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfrmKikakugaiInput::TfrmKikakugaiInput(TCommDataM &comm, QWidget *parent) : QDialog(parent), m_comm(comm)
{
    setObjectName(u"frmKikakugaiInput"_s);
    // Read once here; it decides the top panel, the dialog height and the drawing path taken by
    // OnDraw.
    FAdmin = m_comm.WorkStatus().isAdmin();
    // The default name prompt; it can be replaced before an answer is kept.
    AskPartName = [this](const QString &code) { return TfrmSavePartsName::Ask(code, this); };
    auto *layout = new QVBoxLayout(this);

    pnlTop = new QWidget(this);
    auto *top = new QGridLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lbStatus = new QLabel(pnlTop);
    lbIraiDay = new QLabel(pnlTop);
    lbVer = new QLabel(pnlTop);
    memRev = new QPlainTextEdit(pnlTop);
    memRev->setReadOnly(true);
    top->addWidget(new QLabel(tr("見積状況："), pnlTop), 0, 0);
    top->addWidget(lbStatus, 0, 1);
    top->addWidget(new QLabel(tr("依頼日："), pnlTop), 1, 0);
    top->addWidget(lbIraiDay, 1, 1);
    top->addWidget(new QLabel(tr("Ver："), pnlTop), 2, 0);
    top->addWidget(lbVer, 2, 1);
    top->addWidget(memRev, 0, 2, 3, 1);
    top->setColumnStretch(2, 1);
    pnlTop->setFixedHeight(kTopPanelHeight - 10);
    layout->addWidget(pnlTop);

    layout->addWidget(BuildCustomerPanel());

    pcMain = new QTabWidget(this);
    tsDraw = BuildRequestPage();
    tsKaitou = BuildAnswerPage();
    pcMain->addTab(tsDraw, tr("見積依頼"));
    pcMain->addTab(tsKaitou, tr("見積結果"));
    layout->addWidget(pcMain, 1);

    auto *bottom = new QHBoxLayout;
    auto *print = new QPushButton(tr("画面印刷"), this);
    btnClose = new QPushButton(tr("閉じる"), this);
    bottom->addWidget(print);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    connect(print, &QPushButton::clicked, this, &TfrmKikakugaiInput::OnPrint);
    connect(btnClose, &QPushButton::clicked, this, &TfrmKikakugaiInput::reject);

    // While a hint runs, one "。" is appended to the hinted label every second; StopWaitHint puts
    // back the text saved at the start.
    m_waitTimer = new QTimer(this);
    m_waitTimer->setInterval(1000);
    connect(m_waitTimer, &QTimer::timeout, this, [this] {
        if (m_waitLabel)
            m_waitLabel->setText(m_waitLabel->text() + tr("。"));
    });

    // Customers do not see the top panel; the form is that much lower.
    pnlTop->setVisible(FAdmin);
    // The top panel is fixed at 140 - 10 = 130 pixels, and its full 140 is taken off the height
    // when it is hidden.
    resize(kWidth, FAdmin ? kHeight : kHeight - kTopPanelHeight);
    // Defaults to 20, 20 when no position has been saved yet.
    move(m_comm.IniCtrl.readInteger(kSection, u"Left"_s, 20),
         m_comm.IniCtrl.readInteger(kSection, u"TOP"_s, 20));
    // ClearFields dereferences edits from both pages, so it can run only after BuildRequestPage
    // and BuildAnswerPage have created them.
    ClearFields();
}

TfrmKikakugaiInput::~TfrmKikakugaiInput()
{
    // Saved on destruction, so the position at the last close is the one the next opening uses.
    m_comm.IniCtrl.writeInteger(kSection, u"TOP"_s, pos().y());
    m_comm.IniCtrl.writeInteger(kSection, u"Left"_s, pos().x());
    m_comm.IniCtrl.save();
}

QWidget *TfrmKikakugaiInput::BuildCustomerPanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    edtTantouCD = readOnlyEdit(panel);
    edtCstCD = readOnlyEdit(panel);
    edtCompany = readOnlyEdit(panel);
    edtTel = readOnlyEdit(panel);
    edtFax = readOnlyEdit(panel);
    edtBusho = readOnlyEdit(panel);
    edtName = readOnlyEdit(panel);
    edtEMail = readOnlyEdit(panel);
    const std::pair<QString, QLineEdit *> fields[] = {{tr("EC-ID／ORVO-ID"), edtTantouCD},
                                                      {tr("お客様コード"), edtCstCD},
                                                      {tr("会社名"), edtCompany},
                                                      {tr("TEL"), edtTel},
                                                      {tr("FAX"), edtFax},
                                                      {tr("部署名"), edtBusho},
                                                      {tr("ご担当者名"), edtName},
                                                      {tr("E-Mail"), edtEMail}};
    // Eight label-and-edit pairs in two rows of four: index i goes to row i/4, label column
    // (i%4)*2 and the edit column after it; e.g. i = 5 (部署名) lands in row 1, columns 2 and 3.
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(new QLabel(fields[i].first, panel), i / 4, (i % 4) * 2);
        grid->addWidget(fields[i].second, i / 4, (i % 4) * 2 + 1);
    }

    auto *part = new QHBoxLayout;
    edtCatalogCode = readOnlyEdit(panel);
    edtSinaNM = readOnlyEdit(panel);
    edtQueNo = readOnlyEdit(panel);
    edtERKanriKey = readOnlyEdit(panel);
    lbERKanriKey = new QLabel(tr("見積管理キー"), panel);
    btnDraw = new QPushButton(tr("特注\r\n図面表示"), panel);
    btnDXF = new QPushButton(tr("DXＦ\r\nデータ出力"), panel);
    part->addWidget(new QLabel(tr("特注の商品コード"), panel));
    part->addWidget(edtCatalogCode);
    part->addWidget(new QLabel(tr("商品名"), panel));
    part->addWidget(edtSinaNM);
    part->addWidget(new QLabel(tr("お問合せ番号"), panel));
    part->addWidget(edtQueNo);
    part->addWidget(lbERKanriKey);
    part->addWidget(edtERKanriKey);
    part->addWidget(btnDraw);
    part->addWidget(btnDXF);
    // The part row is row 2 and spans all eight label and edit columns above it.
    grid->addLayout(part, 2, 0, 1, 8);
    connect(btnDraw, &QPushButton::clicked, this, &TfrmKikakugaiInput::OnDraw);
    connect(btnDXF, &QPushButton::clicked, this, &TfrmKikakugaiInput::OnDxf);
    return panel;
}

void TfrmKikakugaiInput::ClearFields()
{
    // The list covers edits from the request and answer pages as well as the customer panel.
    for (QLineEdit *e : {edtTantouCD, edtCstCD, edtCompany, edtTel, edtFax, edtBusho, edtName, edtEMail,
                         edtCatalogCode, edtSinaNM, edtQueNo, edtERKanriKey, edtEMail2, edtSonota, edtSinaCD})
        e->clear();
    // Each of the five quantity ranges has a minimum and a maximum edit.
    for (int i = 0; i < 5; ++i) {
        edtMin[i]->clear();
        edtMax[i]->clear();
    }
    memTokki->clear();
    memRev->clear();
    memMsm->clear();
    memExecLog->clear();
    lbStatus->clear();
    lbIraiDay->clear();
    lbVer->clear();
}

void TfrmKikakugaiInput::SetERMode(TERMode mode)
{
    FERMode = mode;
    switch (mode) {
    case TERMode::emNew:
        setWindowTitle(tr("Velto特注見積依頼　【見積依頼入力】　手順①～④"));
        break;
    case TERMode::emChg:
        setWindowTitle(tr("Velto特注見積依頼　【見積条件変更】　手順①～④（参照のみ、編集不可）"));
        break;
    case TERMode::emRoy:
        setWindowTitle(tr("Velto特注見積依頼　【見積内容確認】（参照のみ、編集不可）"));
        break;
    case TERMode::emAns:
        setWindowTitle(tr("Velto特注見積依頼　【見積回答／部品登録】　手順①～②（参照のみ、編集不可）"));
        break;
    }
    // Only answer mode enables the result page and opens on it; every other mode opens on the
    // request page with the result page disabled.
    const bool answer = mode == TERMode::emAns;
    pcMain->setTabEnabled(pcMain->indexOf(tsKaitou), answer);
    pcMain->setCurrentWidget(answer ? tsKaitou : tsDraw);
    UpdateExecCaption();
}

void TfrmKikakugaiInput::SetRecords(const TUserInfo &user, const TVeltoMitumori &request, TZadoParts *parts)
{
    // The part pointer is kept, not owned, and may be null.
    FMyUser = user;
    FMyMitumori = request;
    FPZadoParts = parts;
}

int TfrmKikakugaiInput::exec()
{
    btnClose->setFocus();
    return QDialog::exec();
}

void TfrmKikakugaiInput::reject()
{
    // Closing tells the list to refresh when something was sent in this opening.
    done(Fsuccess ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmKikakugaiInput::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show fills the fields; later shows keep what the user has entered.
    if (m_shown)
        return;
    m_shown = true;
    ShowRecords();
    // Filling the fields is no edit.
    QTimer::singleShot(100, this, [this] {
        FEdited = false;
        m_shownState = RequestState();
    });
}

void TfrmKikakugaiInput::ShowRecords()
{
    const bool answer = FERMode == TERMode::emAns;
    btnDXF->setVisible(answer);
    // The DXF button shows only in answer mode; otherwise the code and name fields get its room,
    // 300 and 280 instead of 220 and 200.
    const int wider = answer ? 0 : 80;
    edtCatalogCode->setMinimumWidth(kCodeWidth + wider);
    edtSinaNM->setMinimumWidth(kNameWidth + wider);

    edtTantouCD->setText(fixedText(FMyUser.TantouCD));
    edtCstCD->setText(fixedText(FMyUser.TokuCD));
    edtCompany->setText(fixedText(FMyUser.Company));
    edtTel->setText(fixedText(FMyUser.Tel));
    edtFax->setText(fixedText(FMyUser.Fax));
    edtBusho->setText(fixedText(FMyUser.Chubuka));
    edtName->setText(fixedText(FMyUser.ChuName));
    edtEMail->setText(fixedText(FMyUser.EMail));
    edtEMail2->setText(fixedText(FMyUser.EMail2));
    // The second address box starts checked whenever a second address is stored.
    cbxEMail2->setChecked(!edtEMail2->text().isEmpty());

    const QString catalogCode = FixedText::text(FMyMitumori.CatalogCode);
    edtCatalogCode->setText(catalogCode);
    edtSinaNM->setText(FixedText::text(FMyMitumori.SinaNM));
    // Without a catalogue code, neither a drawing nor DXF data can be made, so both buttons are
    // disabled.
    btnDraw->setEnabled(!catalogCode.isEmpty());
    btnDXF->setEnabled(!catalogCode.isEmpty());

    const QString status = Kikakugai::StatusText(QChar(FMyMitumori.Status), FAdmin);
    lbStatus->setText(Kikakugai::StatusLabel(FERMode, status));

    // Only a registered address rewrites the label; otherwise its built text stays.
    if (!edtEMail->text().isEmpty())
        lbEMail2->setText(tr("登録メールアドレス（") + edtEMail->text() +
                          tr("）以外にも見積回答連絡を送付する"));

    // A new request has no management key yet, defaults its method to online or FAX by the
    // session's online state, and takes an inquiry number from the monotonic clock's millisecond
    // count.
    if (FERMode == TERMode::emNew) {
        lbERKanriKey->hide();
        edtERKanriKey->hide();
        const bool online = m_comm.WorkStatus().isOnline();
        rbOnline->setChecked(online);
        rbFax->setChecked(!online);
        QElapsedTimer tick;
        tick.start();
        FixedText::setText(FMyMitumori.QueNo, Kikakugai::InquiryNumber(quint64(tick.msecsSinceReference())));
        edtQueNo->setText(FixedText::text(FMyMitumori.QueNo));
        LoadDefaultRanges();
    } else {
        // An existing request shows its revision history from the server, its version and its
        // request date.
        ShowRevisions();
        lbVer->setText(QString::number(FMyMitumori.Ver));
        lbIraiDay->setText(FMyMitumori.Irai_day.toString(u"yyyy/MM/dd hh:mm"_s));
    }
    // Replaces the literal "[%1]" in the hint with the default range count; the placeholder is
    // gone after the first replacement.
    lbRangeHint->setText(lbRangeHint->text().replace(u"[%1]"_s, QString::number(FMyMitumori.DefRangeCnt)));

    if (FERMode != TERMode::emNew)
        ShowRequestFields();
    if (answer)
        ShowAnswer();
    UpdateExecCaption();
    UpdateEMail2();
}

void TfrmKikakugaiInput::ShowRevisions()
{
    RunServer([this](Kikakugai::TRequestStore &store) {
        memRev->setPlainText(store.Revisions(FixedText::text(FMyMitumori.UKE_NO)).join(u'\n'));
    });
}

bool TfrmKikakugaiInput::RunServer(const std::function<void(Kikakugai::TRequestStore &)> &operation)
{
    // Without a connected session this returns false and shows nothing. On SqlError the wait
    // cursor is restored before the server message appears.
    SqlSession *sql = m_comm.WorkStatus().Sql();
    if (!sql)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Kikakugai::TRequestStore store(*sql);
        operation(store);
        QApplication::restoreOverrideCursor();
        return true;
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(e.message(), this);
        return false;
    }
}

void TfrmKikakugaiInput::SetButtonsBusy(bool busy)
{
    // Draw stays disabled without a catalogue code even when idle; Exec stays disabled after a
    // successful send, so a request cannot go out twice.
    btnDraw->setEnabled(!busy && !edtCatalogCode->text().isEmpty());
    btnExec->setEnabled(!busy && !Fsuccess);
    btnClose->setEnabled(!busy);
}

void TfrmKikakugaiInput::StartWaitHint(QLabel *label)
{
    // Must be paired with StopWaitHint, which restores the text saved here.
    m_waitLabel = label;
    m_waitText = label->text();
    m_waitTimer->start();
}

void TfrmKikakugaiInput::StopWaitHint()
{
    m_waitTimer->stop();
    if (m_waitLabel)
        m_waitLabel->setText(m_waitText);
    m_waitLabel = nullptr;
}

void TfrmKikakugaiInput::OnDraw()
{
    SetButtonsBusy(true);
    // The hint runs on the label of the page currently shown.
    StartWaitHint(pcMain->currentWidget() == tsKaitou ? lbAnsHint : lbDrawHint);
    const QChar status(FMyMitumori.Status);
    // Administrators, and customers whose request status is 3, 5, 6 or 8, see the drawing held on
    // the server; other customers get a PDF made from the catalogue code.
    if (FAdmin || u"3568"_s.contains(status)) {
        // What the maker holds for the request: the list's drawing display.
        RequestDrawingJob job;
        job.ukeNo = FixedText::text(FMyMitumori.UKE_NO);
        job.seq = FixedText::text(FMyMitumori.Seq);
        job.drawKind = FixedText::charText(FMyMitumori.DrawKind);
        job.kanriKey = FixedText::text(FMyMitumori.ERKanri_Key);
        job.status = status;
        job.admin = FAdmin;
        job.userUploaded = FUserDraw;
        // SqlError from the session or the download is caught here, so the hint and buttons are
        // still restored below.
        try {
            ShowRequestDrawing(m_comm, job, this);
        } catch (const SqlError &e) {
            ShowErrorMessage(e.message(), this);
        }
    } else {
        bool withinStandards = false;
        const QString pdf = MakeRequestDrawing(withinStandards);
        if (!pdf.isEmpty())
            ShowPdfFile(m_comm, pdf, edtCatalogCode->text());
    }
    StopWaitHint();
    SetButtonsBusy(false);
}

void TfrmKikakugaiInput::OnDxf()
{
    // clang-format off
    const QString question = tr("この部品は、「特注部品」となっています。\r\n形状によってはDXFが作成できない場合があります。DXF出力しますか？\r\n\r\n注）特注部品は、見積回答時に注記した製作条件はデータに反映されていません。");
    // clang-format on
    if (!Ask(question, MsgButton::Yes, true))
        return;
    // The DXF is made from the request's order code and the catalogue code shown.
    MakeDrawing(m_comm, FixedText::text(FMyMitumori.SinaCD), edtCatalogCode->text(), true);
}

bool TfrmKikakugaiInput::Ask(const QString &text, MsgButton yes, bool yesFocused)
{
    // Only an explicit choice of `yes` returns true, so closing the box counts as Cancel.
    return PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation), text,
                                                yes | MsgButton::Cancel,
                                                yesFocused ? yes : MsgButton::Cancel) == yes;
}

void TfrmKikakugaiInput::Tell(const QString &text)
{
    PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), text,
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
}

void TfrmKikakugaiInput::OnPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Cancelling the print dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintTo(printer);
}

void TfrmKikakugaiInput::PrintTo(QPrinter &printer)
{
    // The form as it stands, scaled to fit the page.
    const QPixmap image = grab();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // Fits the snapshot to the page and keeps its proportions, e.g. a 900×860 image on a 4800×6600
    // viewport becomes 4800×4586 at the page's top left; the window then maps image pixels onto
    // that area.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
}

} // namespace Velto
