// The answer page of the quotation request form: the maker's answer and the customer's reply.
#include "orders/ui/kikakugai_input.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/work_status.h"
#include "orders/kikakugai_request.h"
#include "orders/kikakugai_store.h"
#include "parts/velto_nvf.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Minimum height given to the answer box when the part cannot be made; ShowAnswer hides the reply
// box in that case.
constexpr int kFukaAnswerHeight = 320;

// The comment field of "その他" shows its hint on light green while empty.
void paintComment(QLineEdit *edit)
{
    edit->setStyleSheet(edit->text().isEmpty() ? u"QLineEdit { background-color: rgb(153, 255, 204); }"_s
                                               : QString());
}

} // namespace

// Builds the read-only answer box and the reply box and wires their signals. ShowAnswer fills them
// later from FMyMitumori, and UpdateReplyButtons keeps the buttons in step with the radio choices.
QWidget *TfrmKikakugaiInput::BuildAnswerPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    gbAnswer = new QGroupBox(tr("手順①　見積回答内容"), page);
    // Grid rows: 0 holds the answer and dates, 1 the order code, 2 the column headings, 3 to 7 one
    // row per quantity range (3 + i), 8 the tax note, 9 the remark and 10 the acknowledgement
    // controls.
    auto *a = new QGridLayout(gbAnswer);
    lbAnswer = new QLabel(tr("回答"), gbAnswer);
    lbHakkoubi = new QLabel(gbAnswer);
    lbYukoKigen = new QLabel(gbAnswer);
    edtSinaCD = new QLineEdit(gbAnswer);
    edtSinaCD->setReadOnly(true);
    a->addWidget(lbAnswer, 0, 0);
    a->addWidget(new QLabel(tr("発行日"), gbAnswer), 0, 1);
    a->addWidget(lbHakkoubi, 0, 2);
    a->addWidget(new QLabel(tr("見積有効期限"), gbAnswer), 0, 3);
    a->addWidget(lbYukoKigen, 0, 4);
    a->addWidget(new QLabel(tr("発注型式"), gbAnswer), 1, 0);
    a->addWidget(edtSinaCD, 1, 1, 1, 4);
    const QString heads[] = {tr("数量"), tr("単価（円）"), tr("出荷"), tr("工場"), tr("備考")};
    for (int c = 0; c < 5; ++c)
        a->addWidget(new QLabel(heads[c], gbAnswer), 2, c);
    for (int i = 0; i < 5; ++i) {
        lbAnsRange[i] = new QLabel(gbAnswer);
        lbAnsTanka[i] = new QLabel(gbAnswer);
        lbAnsTanka[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lbAnsShukka[i] = new QLabel(gbAnswer);
        lbAnsSiire[i] = new QLabel(gbAnswer);
        lbAnsBikou[i] = new QLabel(gbAnswer);
        QLabel *row[] = {lbAnsRange[i], lbAnsTanka[i], lbAnsShukka[i], lbAnsSiire[i], lbAnsBikou[i]};
        for (int c = 0; c < 5; ++c)
            a->addWidget(row[c], 3 + i, c);
    }
    lbTaxNote = new QLabel(tr("※単価は消費税抜きの金額です。"), gbAnswer);
    a->addWidget(lbTaxNote, 8, 0, 1, 5);
    lbRemark = new QLabel(tr("備考："), gbAnswer);
    memMsm = new QPlainTextEdit(gbAnswer);
    memMsm->setReadOnly(true);
    memMsm->setMaximumHeight(80);
    a->addWidget(lbRemark, 9, 0);
    a->addWidget(memMsm, 9, 1, 1, 4);
    // The acknowledgement of a part that cannot be made.
    rbFukaOk = new QRadioButton(tr("見積結果確認済"), gbAnswer);
    // With auto-exclusion off, this lone button can be unchecked again by clicking it, which turns
    // btnFukaHaki back off through UpdateReplyButtons.
    rbFukaOk->setAutoExclusive(false);
    btnFukaHaki = new QPushButton(tr("見積結果破棄"), gbAnswer);
    a->addWidget(rbFukaOk, 10, 0, 1, 2);
    a->addWidget(btnFukaHaki, 10, 3);
    layout->addWidget(gbAnswer);

    gbReply = new QGroupBox(tr("手順②　見積結果の処理"), page);
    auto *r = new QGridLayout(gbReply);
    rbHaki = new QRadioButton(tr("見積結果を破棄する。"), gbReply);
    rbSave = new QRadioButton(tr("見積結果をファイルとして部品保存する"), gbReply);
    // rbSaiMitumori is never shown. Checking it in the exclusive group unchecks both rbHaki and
    // rbSave, which is how ShowAnswer starts with no reply chosen.
    rbSaiMitumori = new QRadioButton(gbReply);
    rbSaiMitumori->hide();
    auto *choice = new QButtonGroup(gbReply);
    for (QRadioButton *b : {rbHaki, rbSave, rbSaiMitumori})
        choice->addButton(b);
    rbTakai = new QRadioButton(tr("値段が高い"), gbReply);
    rbNagai = new QRadioButton(tr("納期が長い"), gbReply);
    rbSonota = new QRadioButton(tr("その他"), gbReply);
    // The reasons have their own group, so picking a reason does not uncheck rbHaki in the choice
    // group.
    auto *reasons = new QButtonGroup(gbReply);
    for (QRadioButton *b : {rbTakai, rbNagai, rbSonota})
        reasons->addButton(b);
    edtSonota = new QLineEdit(gbReply);
    edtSonota->setMaxLength(100);
    edtSonota->setPlaceholderText(tr("コメントをお願いします"));
    btnHaki = new QPushButton(tr("見積結果破棄"), gbReply);
    btnSave = new QPushButton(tr("見積結果保存"), gbReply);
    r->addWidget(rbHaki, 0, 0, 1, 3);
    r->addWidget(btnHaki, 0, 3);
    r->addWidget(rbTakai, 1, 0);
    r->addWidget(rbNagai, 1, 1);
    r->addWidget(rbSonota, 1, 2);
    r->addWidget(edtSonota, 2, 0, 1, 3);
    r->addWidget(rbSave, 3, 0, 1, 3);
    r->addWidget(btnSave, 3, 3);
    layout->addWidget(gbReply);
    lbAnsHint = new QLabel(page);
    layout->addWidget(lbAnsHint);
    layout->addStretch();

    // rbTakai and rbNagai need no connection of their own: checking either unchecks rbSonota in
    // their group, and that toggle already calls UpdateReplyButtons.
    for (QRadioButton *b : {rbHaki, rbSave, rbSaiMitumori, rbSonota, rbFukaOk})
        connect(b, &QRadioButton::toggled, this, &TfrmKikakugaiInput::UpdateReplyButtons);
    connect(edtSonota, &QLineEdit::textChanged, this, [this] { paintComment(edtSonota); });
    connect(btnHaki, &QPushButton::clicked, this, &TfrmKikakugaiInput::OnHaki);
    connect(btnSave, &QPushButton::clicked, this, &TfrmKikakugaiInput::OnSave);
    connect(btnFukaHaki, &QPushButton::clicked, this, &TfrmKikakugaiInput::OnFukaHaki);
    // Applies the starting colour and button states once, since no signal has fired yet.
    paintComment(edtSonota);
    UpdateReplyButtons();
    return page;
}

// Fills the answer page from FMyMitumori. The "cannot be made" branch retitles the window and box,
// blanks the dates, and hides the tax note and the reply box, so only the acknowledgement controls
// remain active.
void TfrmKikakugaiInput::ShowAnswer()
{
    const TVeltoMitumori &m = FMyMitumori;
    lbERKanriKey->show();
    edtERKanriKey->show();
    edtERKanriKey->setText(FixedText::text(m.ERKanri_Key));
    // Only an isFuka of '0' counts as an answer with prices; any other value is shown as cannot be
    // made.
    const bool answered = m.isFuka == u'0';
    if (answered) {
        lbHakkoubi->setText(m.Ans_day.toString(u"yyyy/MM/dd"_s));
        lbYukoKigen->setText(tr("2015年3月31日"));
        edtSinaCD->setText(FixedText::text(m.SinaCD));
    } else {
        setWindowTitle(tr("Velto特注見積依頼【製作不可】"));
        gbAnswer->setTitle(tr("製作不可となりました。ご期待に添えず、誠に申し訳ございません。"));
        lbAnswer->setText(tr("不可"));
        lbRemark->setText(tr("理由："));
        lbHakkoubi->clear();
        lbYukoKigen->clear();
        lbTaxNote->hide();
        gbReply->hide();
        gbAnswer->setMinimumHeight(kFukaAnswerHeight);
    }
    rbFukaOk->setVisible(!answered);
    btnFukaHaki->setVisible(!answered);

    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    for (int i = 0; i < 5; ++i) {
        const QString min = Kikakugai::BoundText(m.Min[i]), max = Kikakugai::BoundText(m.Max[i]);
        // Example: bounds shown as "1" and "9" give "1～9". When both bounds give empty text, the
        // cell is left blank.
        lbAnsRange[i]->setText(min.isEmpty() && max.isEmpty() ? QString() : min + tr("～") + max);
        // A range counts as priced only with a positive upper bound; shipping, factory and remark
        // follow that test, while the unit price needs its own positive value.
        const bool priced = answered && m.Max[i] > 0;
        // The Japanese locale adds digit grouping, so 12345 is shown as "12,345".
        lbAnsTanka[i]->setText(answered && m.Tanka[i] > 0 ? locale.toString(m.Tanka[i]) : QString());
        lbAnsShukka[i]->setText(priced ? Kikakugai::ShippingText(FixedText::text(m.Shukka[i]), m.Nouki_[i])
                                       : QString());
        lbAnsSiire[i]->setText(priced ? FixedText::text(m.SiireCD) : QString());
        // Character 0x0001 inside the stored remark is shown as a space.
        lbAnsBikou[i]->setText(priced ? FixedText::text(m.Bikou[i]).replace(QChar(0x0001), u' ') : QString());
    }

    // Neither reply is enabled until the customer chooses one; a discarded answer stays discarded.
    if (m.Status == u'8') {
        rbHaki->setChecked(true);
        btnHaki->setEnabled(false);
    } else if (m.Status != u'6') {
        rbSaiMitumori->setChecked(true);
    }
    memMsm->setPlainText(Kikakugai::StoredToNotes(FixedText::text(m.MSM_MEMO)));
    // Red text marks the memo when it holds the reason the part cannot be made.
    memMsm->setStyleSheet(answered ? QString() : u"color: red"_s);
    // Recomputes the buttons even when no radio state changed, since btnHaki also depends on
    // FMyMitumori.Status.
    UpdateReplyButtons();
}

// Enables controls from the current radio choices. Example: with rbHaki and rbSonota checked and a
// status other than '8', btnHaki, the three reasons and edtSonota are on and btnSave is off.
void TfrmKikakugaiInput::UpdateReplyButtons()
{
    // Returns while btnHaki is null, so a call made before BuildAnswerPage has created the widgets
    // does nothing.
    if (!btnHaki)
        return;
    const bool haki = rbHaki->isChecked();
    btnHaki->setEnabled(haki && FMyMitumori.Status != u'8');
    btnSave->setEnabled(rbSave->isChecked());
    for (QRadioButton *b : {rbTakai, rbNagai, rbSonota})
        b->setEnabled(haki);
    edtSonota->setEnabled(haki && rbSonota->isChecked());
    btnFukaHaki->setEnabled(rbFukaOk->isChecked());
}

// Discards the answer with a reason. A fixed reason sends its button caption as the text, and
// "その他" sends the trimmed comment. Nothing reaches the server until a reason is valid and the user
// confirms.
void TfrmKikakugaiInput::OnHaki()
{
    QString reason;
    if (rbTakai->isChecked()) {
        reason = rbTakai->text();
    } else if (rbNagai->isChecked()) {
        reason = rbNagai->text();
    } else if (rbSonota->isChecked()) {
        reason = edtSonota->text().trimmed();
        // Input equal to the placeholder text is refused just like an empty comment.
        if (reason.isEmpty() || reason == edtSonota->placeholderText()) {
            ShowWarningMessage(tr("理由が「その他」の場合は、コメントを入力してください"), this);
            return;
        }
    } else {
        ShowWarningMessage(tr("理由を選択又は入力してください"), this);
        return;
    }
    if (!Ask(tr("破棄してよろしいですか？"), MsgButton::Ok, false))
        return;
    // When RunServer reports failure, the dialog stays open and Fsuccess is left unchanged.
    if (!RunServer([&](Kikakugai::TRequestStore &store) {
            store.Discard(FMyMitumori, fixedText(FMyUser.LOGINID), reason);
        }))
        return;
    Fsuccess = true;
    Tell(tr("この見積は、「破棄（見送り）」としました。処理が完了したので、特注見積一覧から削除しました。"));
    done(QDialog::Accepted);
}

// Saves the answer as a part file and then marks the request saved on the server. A missing SQL
// session or a cancelled name prompt leaves without any message.
void TfrmKikakugaiInput::OnSave()
{
    SqlSession *sql = m_comm.WorkStatus().Sql();
    if (!sql)
        return;
    Kikakugai::SavePartJob job;
    job.ukeNo = FixedText::text(FMyMitumori.UKE_NO);
    job.orderCode = FixedText::text(FMyMitumori.SinaCD).trimmed();
    const std::optional<QString> name = AskPartName(job.orderCode);
    if (!name)
        return;
    job.partName = *name;
    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    job.sysVer = m_comm.WorkStatus().REG_SysVer();
    job.drawingFolder = m_comm.IniFolder + u"pdfs/"_s;
    // Creates the drawing folder before the job runs, so the folder exists when the save needs it.
    QDir().mkpath(job.drawingFolder);
    QStringList log;
    // Each progress line of the save is collected here, so the last one can explain a failure.
    job.log = [&log](const QString &line) { log << line; };
    bool saved = false;
    if (!RunServer([&](Kikakugai::TRequestStore &) { saved = Kikakugai::SaveAsPartFile(*sql, nvf, job); }))
        return;
    if (!saved) {
        // A cancelled save dialog says nothing (the drawing was the last step done); a failed step
        // says what failed.
        const QString last = log.value(log.size() - 1);
        if (!last.isEmpty() && !last.endsWith(tr(" のデータを取得しました。")))
            ShowErrorMessage(last, this);
        return;
    }
    // MarkSaved runs only after SaveAsPartFile returned true; if it fails, the dialog stays open.
    if (!RunServer([&](Kikakugai::TRequestStore &store) { store.MarkSaved(job.ukeNo); }))
        return;
    Fsuccess = true;
    Tell(tr("部品保存しました。処理が完了したので、見積依頼一覧から削除しました。"));
    done(QDialog::Accepted);
}

// Acknowledges an answer that the part cannot be made, after a Yes confirmation. The server call
// uses the logged-in user's ID, and on success the dialog closes without a further message.
void TfrmKikakugaiInput::OnFukaHaki()
{
    if (!Ask(tr("見積結果を破棄します。特注見積一覧からは表示されなくなります。\r\nよろしいですか？"),
             MsgButton::Yes, false))
        return;
    if (!RunServer([&](Kikakugai::TRequestStore &store) {
            store.AcknowledgeUnmakeable(FMyMitumori, m_comm.WorkStatus().NowUserInfo.LOGINID);
        }))
        return;
    Fsuccess = true;
    done(QDialog::Accepted);
}

} // namespace Velto
