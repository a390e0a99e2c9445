// The quotation request form: a new request drawn and sent, the checks that stop it, a change of
// conditions, and the replies to an answer, against the local maker server and the built drawing
// tools.
#include "orders_work_fixture.h"

#include "app/fixed_text.h"
#include "orders/kikakugai_store.h"
#include "orders/ui/kikakugai_input.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::text;

namespace {

// Each test runs as the demo customer, keeps a copy of that customer's user record and a
// zero-filled part, and opens the request form through open(); newRequest and requestOfStatus
// supply the request, and column reads back what the form wrote to the server.
class KikakugaiInput : public VeltoTest::OrdersWorkFixture
{
protected:
    void SetUp() override
    {
        OrdersWorkFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The user record is copied only after the login check passes, so a failed login stops
        // SetUp instead of leaving the tests with an empty user.
        ASSERT_TRUE(comm().WorkStatus().GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
        user = comm().WorkStatus().NowUserInfo.UserInfo;
    }

    // A form shown (not modally) for a request in a mode.
    std::unique_ptr<TfrmKikakugaiInput> open(TERMode mode, const TVeltoMitumori &request)
    {
        // The form is owned by the returned pointer, so reassigning or resetting it in a test
        // closes and destroys the previous form.
        auto form = std::make_unique<TfrmKikakugaiInput>(comm());
        form->SetERMode(mode);
        // The part is handed over by address, so a test that fills part before calling open, as
        // the first test does with the part name, sees those values in the form.
        form->SetRecords(user, request, &part);
        form->show();
        QTest::qWait(150); // past the moment the edited mark is cleared
        return form;
    }

    // Only the catalogue code and product name are set; the code alone decides whether default
    // quantity ranges exist, and an unknown code makes the form report that it has none.
    TVeltoMitumori newRequest(const QString &code)
    {
        TVeltoMitumori request;
        FixedText::setText(request.CatalogCode, code);
        FixedText::setText(request.SinaNM, u"プレート（板厚指定）"_s);
        return request;
    }

    // The demo customer's request in a status, as the list reads it.
    TVeltoMitumori requestOfStatus(const QString &status)
    {
        // The query has no ORDER BY, so if the demo customer has several requests in one status,
        // which one is read is up to the server. A failed read is only an EXPECT, so the test goes
        // on with a partly filled request.
        client->Run(u"SELECT uke_no FROM velto_er_list WHERE status = ? AND cst_cd = '10001234'"_s, {status});
        TVeltoMitumori request;
        EXPECT_TRUE(Kikakugai::ReadRequest(*client, client->GetValueAsString(u"UKE_NO"_s), request, user));
        return request;
    }

    QString column(const QString &ukeNo, const QString &name)
    {
        // The list row is joined to the detail row whose own delflg is '0', and one column is
        // returned by name; DRAWSIZE is the byte length of the stored drawing.
        client->Run(
            u"SELECT l.status, l.ver, l.delflg, d.user_memo, d.r3_max, length(d.drawdata) AS drawsize "
            u"FROM velto_er_list l JOIN velto_er_detail d USING (uke_no) "
            u"WHERE l.uke_no = ? AND d.delflg = '0'"_s,
            {ukeNo});
        return client->GetValueAsString(name);
    }

    TUserInfo user{};
    TZadoParts part{};
};

TEST_F(KikakugaiInput, NewRequestIsDrawnAndSentOnline)
{
    FixedText::setText(part.UserSinaNm, u"取付板"_s);
    auto form = open(TERMode::emNew, newRequest(u"KPLT10-SS400-A9000-B200"_s));
    EXPECT_EQ(form->windowTitle(), u"Velto特注見積依頼　【見積依頼入力】　手順①～④"_s);
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsDraw);
    EXPECT_FALSE(form->btnDXF->isVisible());
    EXPECT_FALSE(form->edtERKanriKey->isVisible());
    EXPECT_FALSE(form->pnlTop->isVisible()); // a customer
    EXPECT_TRUE(form->rbOnline->isChecked());
    EXPECT_EQ(form->edtQueNo->text().size(), 8);
    const QStringList ranges{form->edtMin[0]->text(), form->edtMax[0]->text(), form->edtMin[1]->text(),
                             form->edtMax[1]->text(), form->edtMin[2]->text(), form->edtMax[2]->text(),
                             form->edtMin[3]->text()};
    // For this code the first three ranges come filled, 1–1, 2–9 and 10–49, and the fourth lower
    // bound is empty.
    EXPECT_EQ(ranges, (QStringList{u"1"_s, u"1"_s, u"2"_s, u"9"_s, u"10"_s, u"49"_s, QString()}));
    EXPECT_TRUE(form->lbRangeHint->text().contains(u'3'));
    EXPECT_EQ(form->btnExec->text(), u"見積依頼実行(ｵﾝﾗｲﾝ)"_s);
    EXPECT_FALSE(form->Edited());

    // The drawing button draws the code with the part's title block and shows it.
    prompts.expect(PromptAnswer::openWithSystem());
    // The drawing is expected to open with the system viewer, and the file it opens must be the
    // form's own PDF path.
    form->btnDraw->click();
    ASSERT_FALSE(opened().isEmpty());
    EXPECT_EQ(opened().last(), form->PDFPath());
    EXPECT_TRUE(form->btnDraw->isEnabled() && form->btnClose->isEnabled());

    form->memTokki->setPlainText(u"材質証明書\n面取り"_s);
    // The count includes the line break: five characters, one newline and three characters make 9.
    EXPECT_EQ(form->lbTokkiLen->text(), u"9 桁"_s);
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"見積依頼実行(ｵﾝﾗｲﾝ)を行います。よろしいですか？"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"見積依頼実行(ｵﾝﾗｲﾝ)を送信完了しました。"_s));
    // Two prompts are answered in turn, the confirmation and then the completion notice; only
    // after both does the new acceptance number exist.
    form->btnExec->click();

    const QString ukeNo = form->NewUkeNo();
    ASSERT_FALSE(ukeNo.isEmpty());
    EXPECT_EQ(column(ukeNo, u"STATUS"_s), u"1"_s);
    EXPECT_GT(column(ukeNo, u"DRAWSIZE"_s).toInt(), 1000); // the drawing went up with it
    EXPECT_TRUE(QFile::exists(form->PDFPath()));
    EXPECT_FALSE(form->btnExec->isEnabled()); // sent once only
    form->btnClose->click();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));

    // The next opening takes the place where this one was left.
    form->move(33, 44);
    QCoreApplication::processEvents();
    const QPoint place = form->pos();
    form.reset();
    EXPECT_EQ(TfrmKikakugaiInput(comm()).pos(), place);
}

TEST_F(KikakugaiInput, ChecksStopARequestBeforeTheServer)
{
    // A code without default ranges opens with empty ranges after the message.
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"デフォルトの見積数量レンジの取得に失敗しました"_s));
    auto form = open(TERMode::emNew, newRequest(u"ZZZ9-NONE-A1"_s));
    EXPECT_TRUE(form->edtMin[0]->text().isEmpty());

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"手順２：レンジ１は必ず指定してください"_s));
    form->btnExec->click();

    form->edtMin[0]->setText(u"5"_s);
    form->cbxEMail2->setChecked(true);
    // The missing-range refusal has already been given, so this click gets past the range step and
    // stops at the full-width address; by then the empty upper bound has been filled from the
    // lower one, 5.
    form->edtEMail2->setText(u"ｂｕｙ@example.com"_s);
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"手順４：メールアドレスに全角文字が含まれています"_s));
    form->btnExec->click();
    EXPECT_EQ(form->edtMax[0]->text(), u"5"_s); // the missing bound was taken from the other

    // A code within the standards needs no quotation: told, nothing sent.
    form = open(TERMode::emNew, newRequest(u"KPLT10-SS400-A300-B200"_s));
    // The first message, of any text, is acknowledged before the within-standards notice, and
    // afterwards no acceptance number exists and closing rejects the dialog.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"規格内ですので見積依頼は不要です"_s));
    form->btnExec->click();
    EXPECT_TRUE(form->NewUkeNo().isEmpty());
    EXPECT_FALSE(form->Succeeded());
    form->btnClose->click();
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
}

TEST_F(KikakugaiInput, ChangeOfConditionsSendsOnlyWhatChanged)
{
    const TVeltoMitumori request = requestOfStatus(u"1"_s);
    const QString ukeNo = text(request.UKE_NO);
    auto form = open(TERMode::emChg, request);
    // In change mode the exec button is relabelled, and the history ends with the first entry, the
    // new request at version 0.
    EXPECT_EQ(form->btnExec->text(), u"数量変更再見積実行"_s);
    EXPECT_FALSE(form->lbChgHint->text().isEmpty());
    EXPECT_EQ(form->edtMax[2]->text(), u"49"_s);
    EXPECT_TRUE(form->memRev->toPlainText().endsWith(u"Ver0 (orvo.demo) > 新規見積依頼"_s));

    // Running with nothing changed is refused before any confirmation.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"データが何も変更されていません。"_s));
    form->btnExec->click();

    // The typed 9 is appended to the existing 49.
    QTest::keyClicks(form->edtMax[2], u"9"_s); // 499
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"数量変更再見積実行を行います。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"数量変更再見積実行を送信完了しました。"_s));
    form->btnExec->click();
    // A change sets the status to 3, raises the version by one and stores only the new range
    // bound.
    EXPECT_EQ(column(ukeNo, u"STATUS"_s), u"3"_s);
    EXPECT_EQ(column(ukeNo, u"VER"_s), QString::number(request.Ver + 1));
    EXPECT_EQ(column(ukeNo, u"R3_MAX"_s), u"499"_s);
}

TEST_F(KikakugaiInput, AdministratorViewsARequestWithItsHistory)
{
    // Signing in as the administrator replaces the session user; the fixture's user copy still
    // holds the customer.
    ASSERT_TRUE(comm().WorkStatus().GetTokuInfo(u"admin.demo"_s, u"admin-demo-1"_s));
    const TVeltoMitumori request = requestOfStatus(u"3"_s);
    auto form = open(TERMode::emRoy, request);
    EXPECT_TRUE(form->pnlTop->isVisible());
    EXPECT_EQ(form->lbStatus->text(), u"再見積"_s);
    EXPECT_EQ(form->memRev->toPlainText().count(u'\n'), 1); // changed once, newest first
    EXPECT_TRUE(form->memRev->toPlainText().startsWith(u'[') &&
                form->memRev->toPlainText().contains(u"Ver1 (orvo.demo) > 見積条件変更"_s));
    EXPECT_FALSE(form->btnExec->isVisible());
    EXPECT_TRUE(form->memTokki->isReadOnly());
    EXPECT_FALSE(form->rbOnline->isEnabled() || form->btnTokkiClear->isEnabled() ||
                 form->cbxEMail2->isEnabled());
    EXPECT_FALSE(form->pcMain->isTabEnabled(form->pcMain->indexOf(form->tsKaitou)));
}

TEST_F(KikakugaiInput, AnswerIsDiscardedWithAReason)
{
    // A status-4 request opens on the answer page; the discard and save buttons stay disabled
    // until a reply choice is made.
    const TVeltoMitumori request = requestOfStatus(u"4"_s);
    auto form = open(TERMode::emAns, request);
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsKaitou);
    EXPECT_TRUE(form->btnDXF->isVisible());
    EXPECT_EQ(form->edtSinaCD->text(), text(request.SinaCD));
    EXPECT_FALSE(form->lbAnsTanka[0]->text().isEmpty());
    EXPECT_TRUE(form->lbAnsShukka[1]->text().startsWith(u"実働"_s)); // fixed date 20000101
    EXPECT_TRUE(form->lbAnsTanka[3]->text().isEmpty());
    EXPECT_FALSE(form->btnHaki->isEnabled());
    EXPECT_FALSE(form->btnSave->isEnabled());
    EXPECT_FALSE(form->btnExec->isVisible()); // the request page is for reading

    form->rbHaki->setChecked(true);
    EXPECT_TRUE(form->btnHaki->isEnabled());
    // Discarding needs a reason: no choice at all is refused first, then the "other" choice with
    // an empty comment, and only with a comment does the confirmation follow.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"理由を選択又は入力してください"_s));
    form->btnHaki->click();
    form->rbSonota->setChecked(true);
    EXPECT_TRUE(form->edtSonota->isEnabled());
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"理由が「その他」の場合は、コメントを入力してください"_s));
    form->btnHaki->click();

    form->edtSonota->setText(u"他社で手配済み"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"破棄してよろしいですか？"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「破棄（見送り）」としました"_s));
    form->btnHaki->click();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The discard sets the status to 8 and stores the comment as the user memo.
    EXPECT_EQ(column(text(request.UKE_NO), u"STATUS"_s), u"8"_s);
    EXPECT_EQ(column(text(request.UKE_NO), u"USER_MEMO"_s), u"他社で手配済み"_s);
}

TEST_F(KikakugaiInput, AnswerIsKeptAsAPartFile)
{
    const TVeltoMitumori request = requestOfStatus(u"6"_s);
    auto form = open(TERMode::emAns, request);
    EXPECT_FALSE(form->rbHaki->isChecked() || form->rbSave->isChecked() || form->rbSaiMitumori->isChecked());
    QString asked;
    // The part-name question is replaced, so the test records which code was asked about and
    // supplies the name without a dialog.
    form->AskPartName = [&](const QString &code) -> std::optional<QString> {
        asked = code;
        return u"取付板"_s;
    };
    form->rbSave->setChecked(true);
    const QString path = root.file(u"kept.nvf"_s);
    prompts.expect(PromptAnswer::saveFile(path));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"部品保存しました。"_s));
    form->btnSave->click();
    EXPECT_EQ(asked, text(request.SinaCD));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // Saving the answer as a part file writes the chosen path and sets the status to A.
    EXPECT_EQ(column(text(request.UKE_NO), u"STATUS"_s), u"A"_s);
}

TEST_F(KikakugaiInput, UnmakeablePartIsOnlyAcknowledged)
{
    // A status-7 request shows no reply group and no prices; its acknowledge button is enabled
    // only by the acceptance choice.
    const TVeltoMitumori request = requestOfStatus(u"7"_s);
    auto form = open(TERMode::emAns, request);
    EXPECT_EQ(form->windowTitle(), u"Velto特注見積依頼【製作不可】"_s);
    EXPECT_FALSE(form->gbReply->isVisible());
    EXPECT_EQ(form->lbAnswer->text(), u"不可"_s);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(form->lbAnsTanka[i]->text().isEmpty()) << i;
    EXPECT_FALSE(form->btnFukaHaki->isEnabled());
    form->rbFukaOk->setChecked(true);
    EXPECT_TRUE(form->btnFukaHaki->isEnabled());

    // Answering Cancel leaves the request undeleted; the second click, answered Yes, sets DELFLG
    // to 1 and accepts the dialog.
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Cancel, u"特注見積一覧からは表示されなくなります。"_s));
    form->btnFukaHaki->click();
    EXPECT_EQ(column(text(request.UKE_NO), u"DELFLG"_s), u"0"_s);

    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes));
    form->btnFukaHaki->click();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(column(text(request.UKE_NO), u"DELFLG"_s), u"1"_s);
}

} // namespace
