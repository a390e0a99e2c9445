// The request page of the quotation request form: the four steps and sending the request.
#include "orders/ui/kikakugai_input.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/work_status.h"
#include "orders/kikakugai_request.h"
#include "parts/part_helpers.h"
#include "parts/ui/show_pdf.h"
#include "parts/zez_inter_man.h"
#include "windows/m_calendar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Largest number of characters kept in the special notes; UpdateTokkiLength cuts longer text back
// to this.
constexpr int kNotesLimit = 320;

} // namespace

// Builds the four steps and the send row. ShowRequestFields and LoadDefaultRanges fill them, and
// OnExec reads them back when the send button is pressed.
QWidget *TfrmKikakugaiInput::BuildRequestPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *step1 = new QGroupBox(tr("手順①　依頼方法"), page);
    auto *s1 = new QVBoxLayout(step1);
    rbOnline = new QRadioButton(
        tr("インターネット接続して直接依頼する（オンラインの場合はデフォルトで選択）"), step1);
    rbFax = new QRadioButton(tr("FAXで図面と依頼書をHolvenへ送る（オフラインの場合）"), step1);
    s1->addWidget(rbOnline);
    s1->addWidget(rbFax);
    layout->addWidget(step1);

    auto *step2 = new QGroupBox(tr("手順②　見積数量"), page);
    auto *s2 = new QGridLayout(step2);
    // One validator, owned by the page, is shared by all ten range fields. Together with the
    // five-character limit, it accepts zero to five digits, so an empty field is allowed.
    const auto *validator = new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), page);
    for (int i = 0; i < 5; ++i) {
        edtMin[i] = new QLineEdit(step2);
        edtMax[i] = new QLineEdit(step2);
        s2->addWidget(new QLabel(tr("レンジ") + QString::number(i + 1), step2), i, 0);
        s2->addWidget(edtMin[i], i, 1);
        s2->addWidget(new QLabel(tr("～"), step2), i, 2);
        s2->addWidget(edtMax[i], i, 3);
        for (QLineEdit *e : {edtMin[i], edtMax[i]}) {
            e->setMaxLength(5);
            e->setValidator(validator);
            // textEdited fires only for user typing, so filling the fields with setText does not
            // mark the form edited.
            connect(e, &QLineEdit::textEdited, this, &TfrmKikakugaiInput::SetEdited);
            // Enter moves on to the next field.
            connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        }
    }
    lbRangeHint = new QLabel(tr("見積数量のレンジは、必ず[%1]レンジ以上指定してください。"), step2);
    s2->addWidget(lbRangeHint, 0, 4, 5, 1);
    s2->setColumnStretch(4, 1);
    layout->addWidget(step2);

    auto *step3 = new QGroupBox(tr("手順③　特記事項・希望日"), page);
    auto *s3 = new QGridLayout(step3);
    memTokki = new QPlainTextEdit(step3);
    lbTokkiLen = new QLabel(step3);
    btnTokkiClear = new QPushButton(tr("クリア"), step3);
    cbxAnsDay = new QCheckBox(tr("回答希望日"), step3);
    dtAnsDay = new QDateEdit(QDate::currentDate(), step3);
    cbxNouki = new QCheckBox(tr("希望納期"), step3);
    dtNouki = new QDateEdit(QDate::currentDate(), step3);
    for (QDateEdit *d : {dtAnsDay, dtNouki}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(u"yyyy/MM/dd"_s);
    }
    s3->addWidget(memTokki, 0, 0, 3, 1);
    s3->addWidget(lbTokkiLen, 0, 1);
    s3->addWidget(btnTokkiClear, 0, 2);
    s3->addWidget(cbxAnsDay, 1, 1);
    s3->addWidget(dtAnsDay, 1, 2);
    s3->addWidget(cbxNouki, 2, 1);
    s3->addWidget(dtNouki, 2, 2);
    s3->setColumnStretch(0, 1);
    layout->addWidget(step3);
    connect(memTokki, &QPlainTextEdit::textChanged, this, &TfrmKikakugaiInput::UpdateTokkiLength);
    // Clearing emits textChanged, so UpdateTokkiLength resets the count as well.
    connect(btnTokkiClear, &QPushButton::clicked, memTokki, &QPlainTextEdit::clear);
    for (QCheckBox *c : {cbxAnsDay, cbxNouki})
        connect(c, &QCheckBox::toggled, this, &TfrmKikakugaiInput::SetEdited);
    for (QDateEdit *d : {dtAnsDay, dtNouki})
        connect(d, &QDateEdit::dateChanged, this, &TfrmKikakugaiInput::SetEdited);

    auto *step4 = new QGroupBox(tr("手順④　見積回答の連絡先"), page);
    auto *s4 = new QHBoxLayout(step4);
    cbxEMail2 = new QCheckBox(step4);
    lbEMail2 = new QLabel(tr("登録メールアドレス以外にも見積回答連絡を送付する"), step4);
    edtEMail2 = new QLineEdit(step4);
    edtEMail2->setMaxLength(75);
    s4->addWidget(cbxEMail2);
    s4->addWidget(lbEMail2);
    s4->addWidget(edtEMail2, 1);
    layout->addWidget(step4);
    connect(cbxEMail2, &QCheckBox::toggled, this, &TfrmKikakugaiInput::UpdateEMail2);
    connect(edtEMail2, &QLineEdit::textEdited, this, &TfrmKikakugaiInput::SetEdited);

    lbChgHint = new QLabel(page);
    lbChgHint->setStyleSheet(u"color: red"_s);
    lbDrawHint = new QLabel(page);
    layout->addWidget(lbChgHint);
    layout->addWidget(lbDrawHint);
    auto *exec = new QHBoxLayout;
    btnExec = new QPushButton(page);
    memExecLog = new QPlainTextEdit(page);
    memExecLog->setReadOnly(true);
    memExecLog->setMaximumHeight(60);
    exec->addWidget(btnExec);
    exec->addWidget(memExecLog, 1);
    layout->addLayout(exec);
    connect(btnExec, &QPushButton::clicked, this, &TfrmKikakugaiInput::OnExec);
    // Toggling either method renames the send button.
    for (QRadioButton *r : {rbOnline, rbFax})
        connect(r, &QRadioButton::toggled, this, &TfrmKikakugaiInput::UpdateExecCaption);
    // Sets the starting count shown in lbTokkiLen.
    UpdateTokkiLength();
    return page;
}

// Fills the range fields with the catalogue's default ranges and stores the minimum range count
// and the supplier code in FMyMitumori. When DefaultRanges fails, its message is shown and
// whatever ranges then holds is still applied.
void TfrmKikakugaiInput::LoadDefaultRanges()
{
    Kikakugai::TRanges ranges;
    QString message;
    if (!Kikakugai::DefaultRanges(m_comm.WorkStatus().RootPath(), FixedText::text(FMyMitumori.CatalogCode),
                                  ranges, message))
        ShowErrorMessage(message, this);
    // DefRangeCnt is the least number of ranges that CheckRanges demands in OnExec.
    FMyMitumori.DefRangeCnt = ranges.MinCount;
    FixedText::setText(FMyMitumori.SiireCD, ranges.SiireCD);
    for (int i = 0; i < 5; ++i) {
        edtMin[i]->setText(Kikakugai::BoundText(ranges.Min[i]));
        edtMax[i]->setText(Kikakugai::BoundText(ranges.Max[i]));
    }
}

// Loads the stored request into the fields. Only change mode (emChg) leaves them editable and
// shows the change hint; every other mode locks them and hides the send row.
void TfrmKikakugaiInput::ShowRequestFields()
{
    // OnORFAX '1' means FAX; any other value selects online.
    rbOnline->setChecked(FMyMitumori.OnORFAX != u'1');
    rbFax->setChecked(FMyMitumori.OnORFAX == u'1');
    memTokki->setPlainText(Kikakugai::StoredToNotes(FixedText::text(FMyMitumori.Tokki)));
    for (int i = 0; i < 5; ++i) {
        edtMin[i]->setText(Kikakugai::BoundText(FMyMitumori.Min[i]));
        edtMax[i]->setText(Kikakugai::BoundText(FMyMitumori.Max[i]));
    }
    edtQueNo->setText(FixedText::text(FMyMitumori.QueNo));
    edtERKanriKey->setText(FixedText::text(FMyMitumori.ERKanri_Key));
    cbxAnsDay->setChecked(FMyMitumori.isAnsDay);
    // An invalid stored date leaves the editor on today, the date it was created with.
    if (FMyMitumori.ReqAns_Day.isValid())
        dtAnsDay->setDate(FMyMitumori.ReqAns_Day.date());
    cbxNouki->setChecked(FMyMitumori.isNouki);
    if (FMyMitumori.Nouki.isValid())
        dtNouki->setDate(FMyMitumori.Nouki.date());

    if (FERMode == TERMode::emChg) {
        lbChgHint->setText(tr("見積条件を変更する場合は、変更内容を特記事項に簡単にご記入ください"));
        return;
    }
    // Viewing (and the answer's request page) changes nothing.
    for (QWidget *w : std::initializer_list<QWidget *>{rbOnline, rbFax, btnTokkiClear, cbxEMail2, edtEMail2,
                                                       cbxAnsDay, dtAnsDay, cbxNouki, dtNouki})
        w->setEnabled(false);
    for (int i = 0; i < 5; ++i) {
        edtMin[i]->setReadOnly(true);
        edtMax[i]->setReadOnly(true);
    }
    memTokki->setReadOnly(true);
    btnExec->hide();
    memExecLog->hide();
}

// Snapshot of the editable fields, which OnExec compares with m_shownState to detect an unchanged
// request. An unticked date or second address adds an empty part, so unticking a box changes the
// snapshot even if its value stays the same.
QString TfrmKikakugaiInput::RequestState() const
{
    QStringList parts;
    for (int i = 0; i < 5; ++i)
        parts << edtMin[i]->text() << edtMax[i]->text();
    parts << memTokki->toPlainText()
          << (cbxAnsDay->isChecked() ? dtAnsDay->date().toString(Qt::ISODate) : QString())
          << (cbxNouki->isChecked() ? dtNouki->date().toString(Qt::ISODate) : QString())
          << (cbxEMail2->isChecked() ? edtEMail2->text() : QString());
    // The parts are joined with character 0x0001 into a single string.
    return parts.join(QChar(0x0001));
}

void TfrmKikakugaiInput::UpdateExecCaption()
{
    if (!btnExec)
        return;
    // FBtncaption also opens OnExec's confirmation and completion messages. Example: FAX in a new
    // request gives "見積依頼実行(FAX)".
    if (FERMode == TERMode::emChg)
        FBtncaption = tr("数量変更再見積実行");
    else
        FBtncaption = tr("見積依頼実行") + (rbFax->isChecked() ? tr("(FAX)") : tr("(ｵﾝﾗｲﾝ)"));
    btnExec->setText(FBtncaption);
}

// Keeps the notes within kNotesLimit and shows their length. Example: pasting 400 characters cuts
// the text to 320 and shows "320 桁".
void TfrmKikakugaiInput::UpdateTokkiLength()
{
    QString text = memTokki->toPlainText();
    if (text.size() > kNotesLimit) {
        text.truncate(kNotesLimit);
        // setPlainText emits textChanged again, re-entering this method once with text already
        // within the limit. It also moves the cursor, so the cursor is put back at the end.
        memTokki->setPlainText(text);
        memTokki->moveCursor(QTextCursor::End);
    }
    lbTokkiLen->setText(QString::number(text.size()) + tr(" 桁"));
    SetEdited();
}

// The second address can be edited only in new or change mode, and only while its box is checked.
void TfrmKikakugaiInput::UpdateEMail2()
{
    const bool editable = FERMode == TERMode::emNew || FERMode == TERMode::emChg;
    edtEMail2->setEnabled(editable && cbxEMail2->isChecked());
    SetEdited();
}

// Each log line starts with the current time in brackets, in yy/MM/dd hh:mm:ss form.
void TfrmKikakugaiInput::AddExecLog(const QString &text)
{
    memExecLog->appendPlainText(QDateTime::currentDateTime().toString(u"[yy/MM/dd hh:mm:ss] "_s) + text);
}

// Draws the request drawing for the catalogue code and returns its PDF path. It returns an empty
// string when no quotation is needed or no drawing was made, and withinStandards tells these two
// cases apart.
QString TfrmKikakugaiInput::MakeRequestDrawing(bool &withinStandards)
{
    withinStandards = false;
    const QString code = edtCatalogCode->text().trimmed();
    TZezInterMan zez;
    TUserPrintData data = EmptyPrintData();
    // Title block fields come from FPZadoParts when it is set, each cut to a fixed length with
    // left(); for example, the customer part name is cut to 80 characters.
    if (FPZadoParts) {
        const TZadoPartsFixed &p = *FPZadoParts;
        setShort(data.User_sinanm, FixedText::text(p.UserSinaNm).left(80));
        setShort(data.User_sinacd, FixedText::text(p.UserSinacd).left(74));
        setShort(data.Tokuname, FixedText::text(p.Shamei).left(30));
        setShort(data.Draft, FixedText::text(p.Seizu).left(10));
        setShort(data.Design, FixedText::text(p.Sekkei).left(10));
        setShort(data.Check, FixedText::text(p.Kenzu).left(10));
        setShort(data.Suryo, QString::number(p.Suryo).left(5));
        setShort(data.Buban, FixedText::text(p.Buban).left(4));
        setShort(data.Comment, FixedText::text(p.ZuBikou).left(200));
    }
    setShort(data.Sinaname, edtSinaNM->text().left(160));
    setShort(data.KetaOver, tr("見積後に発行します。"));
    zez.SetPrintData(data);
    zez.SetisERDraw(true);
    // The tools draw a code outside the standards and say what is outside; a code they find
    // inside the standards is priced by the catalogue and needs no quotation.
    if (zez.ZezMakePDF(code, code, tWakuAri) == 0) {
        withinStandards = true;
        ShowWarningMessage(code + u"\r\n"_s + tr("規格内ですので見積依頼は不要です"), this);
        return {};
    }
    const QString path = zez.GetZezPDFPath();
    // The tool's own message explains the failure; it goes to memExecLog, not to a dialog.
    if (path.isEmpty() || !QFile::exists(path)) {
        AddExecLog(zez.ResMessage());
        return {};
    }
    // FPDFPath keeps the full path, while DRAWNM takes only the file name without the folder.
    FPDFPath = path;
    FixedText::setText(FMyMitumori.DRAWNM, QFileInfo(path).fileName());
    return path;
}

// Validates the request, copies it into FMyMitumori, draws it, and then either shows the drawing
// for FAX or sends it online. The checks run in order (method, ranges, second address, changes,
// confirmation), and the first failure stops with a message.
void TfrmKikakugaiInput::OnExec()
{
    if (!rbOnline->isChecked() && !rbFax->isChecked()) {
        ShowErrorMessage(tr("手順１：どちらかを選択してください"), this);
        return;
    }
    std::array<QString, 5> mins, maxs;
    for (int i = 0; i < 5; ++i) {
        mins[i] = edtMin[i]->text();
        maxs[i] = edtMax[i]->text();
    }
    Kikakugai::TRanges ranges;
    // The texts are written back after CheckRanges, even on error, so any change it made to them
    // shows in the fields.
    const QString rangeError = Kikakugai::CheckRanges(mins, maxs, FMyMitumori.DefRangeCnt, ranges);
    for (int i = 0; i < 5; ++i) {
        edtMin[i]->setText(mins[i]);
        edtMax[i]->setText(maxs[i]);
    }
    if (!rangeError.isEmpty()) {
        ShowErrorMessage(rangeError, this);
        return;
    }
    const bool online = rbOnline->isChecked();
    QString email2;
    // The second address is checked and used only for online requests. By FAX, or with the box
    // unticked, email2 stays empty and EMail2 is cleared below.
    if (cbxEMail2->isChecked() && online) {
        email2 = edtEMail2->text();
        const QString mailError = Kikakugai::CheckEMail2(email2);
        edtEMail2->setText(email2);
        if (!mailError.isEmpty()) {
            ShowErrorMessage(mailError, this);
            return;
        }
    }
    // A new request always passes. Other modes need an edit that also changed the snapshot, so
    // retyping the same value counts as no change.
    if (FERMode != TERMode::emNew && (!FEdited || RequestState() == m_shownState)) {
        ShowWarningMessage(tr("データが何も変更されていません。"), this);
        return;
    }
    if (!Ask(FBtncaption + tr("を行います。よろしいですか？"), MsgButton::Ok, true))
        return;

    // The request as entered.
    for (int i = 0; i < 5; ++i) {
        FMyMitumori.Min[i] = ranges.Min[i];
        FMyMitumori.Max[i] = ranges.Max[i];
    }
    FixedText::setText(FMyMitumori.Tokki, Kikakugai::NotesToStored(memTokki->toPlainText()));
    FMyMitumori.OnORFAX = online ? u'0' : u'1';
    FMyMitumori.isAnsDay = cbxAnsDay->isChecked();
    // Dates are stored at midnight, or as an invalid QDateTime when their box is unticked.
    FMyMitumori.ReqAns_Day = FMyMitumori.isAnsDay ? QDateTime(dtAnsDay->date(), QTime(0, 0)) : QDateTime();
    FMyMitumori.isNouki = cbxNouki->isChecked();
    FMyMitumori.Nouki = FMyMitumori.isNouki ? QDateTime(dtNouki->date(), QTime(0, 0)) : QDateTime();
    setFixedText(FMyUser.EMail2, email2);

    // The buttons stay busy and the wait hint shows until the branch below finishes, including a
    // failed drawing.
    SetButtonsBusy(true);
    StartWaitHint(lbDrawHint);
    bool withinStandards = false;
    const QString pdf = MakeRequestDrawing(withinStandards);
    bool sent = false;
    if (withinStandards) {
        // told already
    } else if (!online) {
        // By FAX the customer sends the drawing; nothing goes to the server.
        if (!pdf.isEmpty())
            ShowPdfFile(m_comm, pdf, edtCatalogCode->text());
    } else if (pdf.isEmpty()) {
        // clang-format off
        ShowErrorMessage(tr("特注のPDF図面が生成できませんでした。\r\nお客様の作成した図面がある場合、FAXにてご依頼ください。\r\nオンラインでの依頼処理を中止します。"), this);
        // clang-format on
    } else {
        sent = SubmitOnline(pdf);
    }
    StopWaitHint();
    SetButtonsBusy(false);
    if (!sent)
        return;
    // The expected answer day is one working day after FMyDate by TMCalendar; SubmitOnline has
    // just set FMyDate to the send time. This message is reached only after an online send, since
    // every other branch leaves sent false.
    const QDate answerDay = TMCalendar::instance().AddWorkingDays(FMyDate.date(), 1);
    Tell(FBtncaption + tr("を送信完了しました。") + u"\r\n\r\n"_s + tr("見積回答予定日：") +
         answerDay.toString(u"yyyy/MM/dd"_s) + u"\r\n"_s + tr("月曜～金曜 （祝日除く） 9：00 ～ 18：00"));
}

// Reads the whole PDF and submits it. New mode creates the request and stores the returned number
// in FNewUkeNo; other modes send a change with the login ID and second address.
bool TfrmKikakugaiInput::SubmitOnline(const QString &pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorMessage(file.errorString(), this);
        return false;
    }
    const QByteArray pdf = file.readAll();
    const QDateTime now = QDateTime::currentDateTime();
    const quint16 veltoVer = m_comm.WorkStatus().REG_SysVer();
    // The server works on a copy. FMyMitumori takes it back only after RunServer succeeds, so a
    // failed send leaves it as it was before this call.
    TVeltoMitumori request = FMyMitumori;
    const bool ok = RunServer([&](Kikakugai::TRequestStore &store) {
        if (FERMode == TERMode::emNew) {
            // The drawing attribute is the title block as text, or empty when FPZadoParts is not
            // set.
            const QString drawAttribute = FPZadoParts ? TitleBlockToText(*FPZadoParts) : QString();
            FNewUkeNo = store.SubmitNew(request, FMyUser, veltoVer, pdf, drawAttribute, now);
        } else {
            store.SubmitChange(request, fixedText(FMyUser.LOGINID), fixedText(FMyUser.EMail2), veltoVer, now);
        }
    });
    if (!ok)
        return false;
    FMyMitumori = request;
    Fsuccess = true;
    FMyDate = now;
    // btnExec is turned off once the send has succeeded.
    btnExec->setEnabled(false);
    AddExecLog(FBtncaption + tr("を送信完了しました。"));
    return true;
}

} // namespace Velto
