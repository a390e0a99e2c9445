// The quotation list tab against the local maker server: login and search, the texts and
// actions of the rows, the request form's opening, the administrator's cancel and part file,
// the drawing and the column layout.
#include "orders_work_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"
#include "orders/ui/kikakugai_input.h"
#include "orders/ui/kikakugai_list.h"
#include "parts/velto_nvf.h"
#include "server/sql_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

struct FormCall
{
    TERMode mode;
    QString ukeNo;
    QString cstCd;
};

// The list in a work window with a session on the local maker server inside a transaction. The
// login window is stood in for by a login of the ID the test chose; the request form by a
// recorder that answers as told.
class KikakugaiListTest : public VeltoTest::ServerWorkFixture
{
protected:
    void SetUp() override
    {
        ServerWorkFixture::SetUp();
        comm().WorkStatus().VeltowIni.NvfPath = root.file(u"parts/"_s);
    }

    // Opens the list as `login` (an administrator's login makes it the administrator's list) and
    // waits for the search that follows the automatic login.
    void open(const QString &login, const QString &password)
    {
        TWorkStatus &ws = comm().WorkStatus();
        ASSERT_TRUE(ws.GetTokuInfo(login, password));
        form = OpenKikakugaiList(comm(), *work);
        ASSERT_NE(form, nullptr);
        form->LoginCheck = [this, login](QWidget *, TUserInfo &info) {
            ++logins;
            info = comm().WorkStatus().NowUserInfo.UserInfo;
            setFixedText(info.LOGINID, login);
            return 1;
        };
        form->OpenForm = [this](TERMode mode, const TUserInfo &user, const TVeltoMitumori &request,
                                TZadoParts *, QString *newUkeNo) {
            calls.push_back({mode, FixedText::text(request.UKE_NO), fixedText(user.CST_CD)});
            *newUkeNo = formNewUkeNo;
            return formAccepts;
        };
        QTRY_COMPARE(logins, 1);
        QTRY_VERIFY(form->lblStatus->text().endsWith(u"件が一致しました"_s));
    }

    // The administrator's list of every request of the demo login orvo.demo.
    void adminSearch()
    {
        open(u"admin.demo"_s, u"admin-demo-1"_s);
        form->SetPreset(6);
        form->edtFLoginID->setText(u"orvo.demo"_s);
        form->btnSearchClick();
    }

    int rowCount() const { return form->lvERList->topLevelItemCount(); }
    QTreeWidgetItem *itemOfStatus(QChar status) const
    {
        for (int i = 0; i < rowCount(); ++i)
            if (form->RowOf(form->lvERList->topLevelItem(i))->status() == status)
                return form->lvERList->topLevelItem(i);
        return nullptr;
    }
    void select(QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        form->lvERList->setCurrentItem(item);
    }
    QString serverStatus(const QString &ukeNo)
    {
        client->Run(u"SELECT STATUS FROM VELTO_ER_LIST WHERE UKE_NO = ?"_s, {ukeNo});
        return client->GetValueAsString(u"STATUS"_s);
    }

    QPointer<TfrmKikakugaiList> form;
    int logins = 0;
    std::vector<FormCall> calls;
    bool formAccepts = false;
    QString formNewUkeNo;
};

TEST_F(KikakugaiListTest, CustomerListAfterAutomaticLogin)
{
    open(u"orvo.demo"_s, u"orvo-demo-1"_s);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(form->windowTitle(), u"特注見積一覧"_s);
    EXPECT_EQ(form->edtLoginID->text(), u"orvo.demo"_s);
    EXPECT_TRUE(form->pnlAdmin->isHidden());
    EXPECT_TRUE(form->btnCancel->isHidden());
    EXPECT_TRUE(form->memLog->isHidden());

    // "今日" is applied when shown, so the automatic search finds nothing; a wider range finds the
    // customer's requests of the checked statuses: not discarded, cancelled or saved ones, and not
    // '4', which has no box.
    form->SetPreset(5);
    form->btnSearchClick();
    QStringList statuses;
    for (int i = 0; i < rowCount(); ++i)
        statuses << form->RowOf(form->lvERList->topLevelItem(i))->STATUS;
    statuses.sort();
    EXPECT_EQ(statuses, QStringList({u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s}));
    EXPECT_EQ(form->lblStatus->text(), u"6件が一致しました"_s);

    QTreeWidgetItem *refused = itemOfStatus(u'7');
    EXPECT_EQ(refused->text(1), u"不可"_s);
    EXPECT_EQ(refused->background(1).color(), QColor(Qt::gray));
    EXPECT_EQ(itemOfStatus(u'2')->text(1), u"依頼中"_s);
    select(refused);
    EXPECT_FALSE(form->btnView->isEnabled());
    EXPECT_TRUE(form->btnAnswer->isEnabled());

    // A double click on an answered request opens the answer; on one being estimated the view.
    // The form closing with OK refreshes the list and selects the request it names.
    const QString waiting = form->RowOf(itemOfStatus(u'1'))->UKE_NO;
    formAccepts = true;
    formNewUkeNo = waiting;
    Q_EMIT form->lvERList->itemDoubleClicked(refused, 1);
    EXPECT_EQ(form->SelectedRow()->UKE_NO, waiting);
    formAccepts = false;
    Q_EMIT form->lvERList->itemDoubleClicked(itemOfStatus(u'2'), 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mode, TERMode::emAns);
    EXPECT_EQ(calls[0].cstCd, u"10001234"_s);
    EXPECT_EQ(calls[1].mode, TERMode::emRoy);
    EXPECT_EQ(calls[1].ukeNo, form->RowOf(itemOfStatus(u'2'))->UKE_NO);

    // A part handed over by the design window opens a new request for the signed-in customer.
    form->SetNewRequest(u"KPLT55-SS400-A300-B200"_s, u"プレート"_s, TZadoParts{});
    QTRY_COMPARE(calls.size(), 3u);
    EXPECT_EQ(calls[2].mode, TERMode::emNew);
    EXPECT_EQ(calls[2].cstCd, u"10001234"_s);
}

TEST_F(KikakugaiListTest, TheAnswerOpensInTheRequestForm)
{
    open(u"orvo.demo"_s, u"orvo-demo-1"_s);
    form->SetPreset(6);
    form->btnSearchClick();
    select(itemOfStatus(u'6'));
    form->OpenForm = KikakugaiRequestForm(comm(), form);
    QString caption;
    QTimer::singleShot(0, form, [&caption] {
        auto *input = qobject_cast<TfrmKikakugaiInput *>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        caption = input->windowTitle();
        input->reject();
    });
    form->btnAnswerClick();
    EXPECT_TRUE(caption.contains(u"【見積回答／部品登録】"_s)) << caption.toStdString();
}

TEST_F(KikakugaiListTest, RefusedFiltersLeaveTheListUsable)
{
    open(u"orvo.demo"_s, u"orvo-demo-1"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"依頼日の範囲は必ず指定してください。"_s));
    form->ClearFilter();
    form->edtKanriKey->setText(u"ER"_s);
    form->btnSearchClick();
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_FALSE(form->Working());

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"管理キー又は依頼日の指定がありません"_s));
    form->ClearFilter();
    form->btnSearchClick();
    EXPECT_EQ(prompts.pendingAnswers(), 0);

    form->SetPreset(6); // no limit
    form->btnSearchClick();
    EXPECT_EQ(rowCount(), 6);
}

TEST_F(KikakugaiListTest, AdministratorCancelsCheckedRequests)
{
    adminSearch();
    EXPECT_EQ(form->windowTitle(), u"特注見積一覧（管理者モード）"_s);
    EXPECT_FALSE(form->pnlAdmin->isHidden());
    EXPECT_EQ(rowCount(), 9); // every status box checked
    ASSERT_TRUE(form->memLog->toPlainText().contains(u"] 検索実行>9件が一致しました"_s));

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"取消対象となる見積依頼が選択されていません"_s));
    form->btnCancelClick();

    QTreeWidgetItem *item = itemOfStatus(u'1');
    select(item);
    EXPECT_TRUE(form->btnCancel->isEnabled());
    item->setCheckState(0, Qt::Checked);
    const QString ukeNo = form->RowOf(item)->UKE_NO;
    prompts.expect(PromptAnswer::inputBox(QString()));
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"見積依頼取消のコメントは必ず入力してください"_s));
    form->btnCancelClick();
    EXPECT_EQ(serverStatus(ukeNo), u"1"_s);

    prompts.expect(PromptAnswer::inputBox(QString(150, u'c')));
    form->btnCancelClick();
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_EQ(serverStatus(ukeNo), u"9"_s);
    EXPECT_EQ(item->text(1), u"取消"_s);
    EXPECT_FALSE(form->btnCancel->isEnabled()); // recomputed for the row's new status
    EXPECT_TRUE(form->memLog->toPlainText().contains(u"お問合せ番号："_s + form->RowOf(item)->QUENO +
                                                     u" を取消処理しました"_s));
    client->Run(u"SELECT USER_MEMO FROM VELTO_ER_DETAIL WHERE UKE_NO = ?"_s, {ukeNo});
    EXPECT_EQ(client->GetValueAsString(u"USER_MEMO"_s), QString(100, u'c'));
}

TEST_F(KikakugaiListTest, AdministratorKeepsAnAnsweredRequestAsPartFile)
{
    adminSearch();
    QTreeWidgetItem *item = itemOfStatus(u'6');
    select(item);
    const QString code = form->RowOf(item)->SINACD;
    QStringList asked;
    form->AskPartName = [&asked](const QString &shown) {
        asked << shown;
        return std::optional<QString>(u"取付ブラケット"_s);
    };

    // Unchecked rows are refused with their status.
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"現在、部品を保存できる状態にありません。ERR=6"_s));
    form->btnSavePartClick();

    item->setCheckState(0, Qt::Checked);
    const QString target = root.file(u"parts/kept.nvf"_s);
    QDir().mkpath(root.file(u"parts"_s));
    prompts.expect(PromptAnswer::saveFile(target));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, code + u" を部品を保存しました"_s));
    form->btnSavePartClick();
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_EQ(asked, QStringList({code, code}));
    TZadoFILE file;
    ASSERT_EQ(TVeltoNVF().ReadFileNVF(target, file), 1);
    EXPECT_EQ(FixedText::text(file.PartsRec.front().UserSinaNm), u"取付ブラケット"_s);
    EXPECT_TRUE(form->memLog->toPlainText().contains(u"発注型式："_s + code + u" を部品保存しました"_s));
}

TEST_F(KikakugaiListTest, AdministratorReplacesTheRegisteredDrawing)
{
    adminSearch();
    QTreeWidgetItem *item = itemOfStatus(u'6');
    select(item);
    root.write(u"new.tif"_s, u"II*"_s);
    const QString tiff = root.file(u"new.tif"_s);
    const Kikakugai::ListRow row = *form->RowOf(item);
    prompts.expect(PromptAnswer::openFile(tiff));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"上記の登録図面を差し替えします。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"図面差し替えを完了しました"_s));
    form->btnReplaceClick();
    EXPECT_EQ(prompts.pendingAnswers(), 0);

    client->Run(u"SELECT DRAW_KIND, DRAWDATA FROM VELTO_ER_DETAIL WHERE SEQ = CAST(? AS bigint)"_s,
                {row.SEQ});
    EXPECT_EQ(client->GetValueAsString(u"DRAW_KIND"_s), u"4"_s);
    EXPECT_EQ(client->GetValueAsBinary(u"DRAWDATA"_s), QByteArray("II*"));
    client->Run(u"SELECT DRAW_KIND, CHANGEDATA FROM VELTO_DRAWH WHERE SINACD = ?"_s, {row.SINACD});
    EXPECT_EQ(client->GetValueAsString(u"DRAW_KIND"_s), u"4"_s);
    EXPECT_FALSE(client->GetValueAsBinary(u"CHANGEDATA"_s).isEmpty());
    client->Run(u"SELECT REVISION FROM VELTO_ER_REV WHERE UKE_NO = ? ORDER BY SEQ DESC"_s, {row.UKE_NO});
    EXPECT_TRUE(client->GetValueAsString(u"REVISION"_s).startsWith(u"図面差し替え実行："_s));
}

TEST_F(KikakugaiListTest, DrawingAndColumnLayout)
{
    open(u"orvo.demo"_s, u"orvo-demo-1"_s);
    form->SetPreset(6);
    form->btnSearchClick();
    select(itemOfStatus(u'6'));
    prompts.expect(PromptAnswer::openWithSystem());
    form->btnDrawClick();
    ASSERT_FALSE(prompts.records().empty());
    const QString shown = prompts.records().back().text;
    EXPECT_TRUE(QFileInfo(shown).fileName().startsWith(u"TMP_"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u".pdf"_s));
    EXPECT_TRUE(QFile::exists(shown));

    // The layout is written when the window goes and read by the next one.
    QHeaderView *header = form->lvERList->header();
    header->moveSection(header->visualIndex(3), 0);
    header->resizeSection(3, 222);
    work->TabSet().Form(0)->SetWaiting(false);
    form->hide();
    EXPECT_TRUE(
        comm().IniCtrl.readString(u"KikakugaiList"_s, u"ListViewColInfo"_s).startsWith(u"3,222;0,"_s));
    TfrmKikakugaiList next(comm());
    next.show();
    EXPECT_EQ(next.lvERList->header()->logicalIndex(0), 3);
    EXPECT_EQ(next.lvERList->header()->sectionSize(3), 222);
    next.hide();
}

} // namespace

namespace {

// The administrator's request form draws what the list's "ユーザがUPした図面を確認する" asks
// for: the customer's uploaded drawing, or the catalogue drawing of the registered order code.
TEST_F(KikakugaiListTest, TheFormsDrawingFollowsTheListsDrawingChoice)
{
    adminSearch();
    select(itemOfStatus(u'2'));
    form->OpenForm = KikakugaiRequestForm(comm(), form);
    const auto drawInForm = [this](bool userDrawing) {
        form->chkUserDraw->setChecked(userDrawing);
        bool drawn = false;
        QTimer::singleShot(0, form, [&drawn] {
            auto *input = qobject_cast<TfrmKikakugaiInput *>(QApplication::activeModalWidget());
            ASSERT_NE(input, nullptr);
            input->btnDraw->click();
            drawn = true;
            input->reject();
        });
        form->btnViewClick();
        EXPECT_TRUE(drawn);
    };

    prompts.expect(PromptAnswer::openWithSystem());
    drawInForm(true);
    ASSERT_FALSE(prompts.records().empty());
    const QString shown = prompts.records().back().text;
    EXPECT_TRUE(QFileInfo(shown).fileName().startsWith(u"TMP_"_s) && shown.endsWith(u".pdf"_s))
        << shown.toStdString();

    // A request being estimated has no registered order code yet: the catalogue drawing says so.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"発注型式の取得が出来ませんでした"_s));
    drawInForm(false);
    EXPECT_EQ(prompts.pendingAnswers(), 0);
}

} // namespace
