#include "maker_server_fixture.h"
#include "windows_fixture.h"

#include "app/cp932.h"
#include "app/fixed_text.h"
#include "app/work_status.h"
#include "orders/ui/ordered_get.h"
#include "parts/velto_nvf.h"
#include "server/sql_client.h"
#include "windows/pop_kanri.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// The order history tab in a work window, with a session on the local maker server. The login
// window is stood in for by a check of the ID and password the test chose.
class OrderedGetTest : public VeltoTest::WorkFixture
{
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        QString problem;
        const SqlClientSettings server = VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
        ASSERT_FALSE(server.host.isEmpty()) << problem.toStdString();
        client = std::make_unique<SqlClient>(server);
        comm().WorkStatus().SetSqlSession(client.get());
        comm().WorkStatus().VeltowIni.NvfPath = root.file(u"parts/"_s);
        comm().WorkStatus().VeltowIni.ExpPath = root.file(u"export/"_s);
        RegisterOrderedGetJobs(*main, comm());
        ASSERT_TRUE(main->HasJob(TfrmVeltowMain::tbtnKanri, TfrmPopKanri::JobOrderHistory));
        form = OpenOrderedGet(comm(), *work);
        ASSERT_NE(form, nullptr);
        form->LoginCheck = [this](QWidget *, const QString &title, TUserInfo &info) {
            titles << title;
            if (loginId.isEmpty())
                return -1;
            TWorkStatus &ws = comm().WorkStatus();
            if (!ws.GetTokuInfo(loginId, loginPassword))
                return 0;
            info = ws.NowUserInfo.UserInfo;
            return 1;
        };
    }
    void TearDown() override
    {
        comm().WorkStatus().SetSqlSession(nullptr);
        WorkFixture::TearDown();
    }

    int rowCount() const { return form->lvOrderedList->topLevelItemCount(); }
    QTreeWidgetItem *item(int row) const { return form->lvOrderedList->topLevelItem(row); }

    std::unique_ptr<SqlClient> client;
    QPointer<TfrmOrderedGet> form;
    QString loginId = u"orvo.demo"_s;
    QString loginPassword = u"orvo-demo-1"_s;
    QStringList titles;
};

TEST_F(OrderedGetTest, LogsInWhenShownAndListsTheCustomersOrders)
{
    EXPECT_EQ(form->edtOrderTo->text(), QDate::currentDate().toString(u"yyyy/MM/dd"_s));
    EXPECT_EQ(form->edtOrderFrom->text(), QDate::currentDate().addDays(-30).toString(u"yyyy/MM/dd"_s));
    QTRY_COMPARE(form->edtTokucd->text(), u"201563"_s); // the login after showing
    EXPECT_EQ(titles, QStringList{u"お手数ですが、都度ログインが必要です。"_s});
    EXPECT_EQ(form->edtCompany->text(), u"株式会社ミナセ精機"_s);

    form->btnSearchClick();
    ASSERT_GT(rowCount(), 0);
    EXPECT_EQ(form->lblStatus->text(), QString::number(rowCount()) + u"件が一致しました"_s);
    EXPECT_EQ(form->lvOrderedList->currentItem(), item(0));
    for (const TOrderedRow &r : form->ListedRows(false))
        EXPECT_EQ(r.TOKUCD, u"201563"_s);
    EXPECT_TRUE(form->btnCsv->isEnabled());
    EXPECT_FALSE(form->Waiting());

    // Sorting by a column's text, then the other way round.
    form->SortByColumn(4);
    const QString first = item(0)->text(4);
    form->SortByColumn(4);
    EXPECT_GE(item(0)->text(4), first);
    EXPECT_LE(item(rowCount() - 1)->text(4), first);
    EXPECT_EQ(item(rowCount() - 1)->text(4), first);

    // Another customer's code typed in by the administrator only shows rows after an
    // administrator's login; the customer's own password does not make one.
    prompts.expect(PromptAnswer::inputBox(u"orvo-demo-1"_s));
    form->AdminClick();
    EXPECT_TRUE(form->edtTokucd->isReadOnly());
    // a mistyped word leaves the session's login at the server as it was
    prompts.expect(PromptAnswer::inputBox(u"mistyped"_s));
    form->AdminClick();
    client->Run(u"SELECT velto_cst() AS cst"_s);
    EXPECT_EQ(client->GetValueAsString(u"cst"_s), u"10001234"_s);
    ASSERT_TRUE(comm().WorkStatus().GetTokuInfo(u"admin.demo"_s, u"admin-demo-1"_s));
    prompts.expect(PromptAnswer::inputBox(u"admin-demo-1"_s));
    form->AdminClick();
    ASSERT_FALSE(form->edtTokucd->isReadOnly());
    EXPECT_TRUE(form->edtTokucd->text().isEmpty() && form->edtCompany->text().isEmpty());
    form->edtTokucd->setText(u"304418"_s);
    form->btnSearchClick();
    ASSERT_GT(rowCount(), 0);
    EXPECT_EQ(form->ListedRows(false).front().TOKUCD, u"304418"_s);
    form->AdminClick(); // back to the customer's own orders
    EXPECT_TRUE(form->edtTokucd->isReadOnly() && form->edtTokucd->text().isEmpty());
}

TEST_F(OrderedGetTest, RefusedWhenOffLineOrNotLoggedIn)
{
    loginId.clear(); // the login is cancelled
    QTRY_COMPARE(titles.size(), 1);
    form->btnSearchClick(); // asks again, and stops
    EXPECT_EQ(titles.size(), 2);
    EXPECT_EQ(rowCount(), 0);

    loginPassword = u"wrong"_s;
    loginId = u"orvo.demo"_s;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"認証に失敗しました。"_s));
    form->btnSearchClick();
    EXPECT_EQ(rowCount(), 0);

    comm().OFFLine = true;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"インターネットに接続できませんでした。"_s));
    form->btnSearchClick();
    EXPECT_EQ(titles.size(), 3);

    form->edtOrderFrom->clear();
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"注文日の（？？～？？）又は、出荷日の（？？～？？）"_s));
    form->btnSearchClick();
    EXPECT_FALSE(form->Running());
}

TEST_F(OrderedGetTest, CsvOfEveryRowAndPartFilesOfTheCheckedOnes)
{
    QTRY_COMPARE(form->edtTokucd->text(), u"201563"_s);
    form->SetPreset(true, 3); // three months: codes ordered more than once
    form->btnSearchClick();
    const int rows = rowCount();
    ASSERT_GT(rows, 2);

    // Nothing checked: every row goes out, after the header.
    QDir().mkpath(root.file(u"export"_s));
    const QString csv = root.file(u"export/list"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"ＣＳＶデータ出力します。"_s))
        .expect(PromptAnswer::saveFile(csv))
        .expect(PromptAnswer::messageBox(MsgButton::Ok, QString::number(rows) + u"件を出力しました。"_s));
    form->btnCsvClick();
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records()[1].directory, root.file(u"export/発注実績リスト.CSV"_s));
    QFile file(csv + u".CSV"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = Cp932::decode(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), rows + 1);
    EXPECT_TRUE(lines[0].startsWith(u"\"状況\",\"種別\",\"お客様注文番号\""_s));
    QStringList shown;
    for (int column = 1; column <= 8; ++column)
        shown << item(0)->text(column);
    EXPECT_EQ(lines[1], u'"' + shown.join(u"\",\""_s) + u'"');
    EXPECT_EQ(item(rows - 1)->checkState(0), Qt::Checked);

    // Two checked rows of one code give two files; the second has the time stamp in its name.
    form->btnAllCheckClick(); // all off
    // The demo history moves with the day it was loaded: take the first code listed twice.
    int first = -1, second = -1;
    for (int i = 0; i < rows && second < 0; ++i)
        for (int j = i + 1; j < rows && second < 0; ++j)
            if (item(i)->text(4) == item(j)->text(4)) {
                first = i;
                second = j;
            }
    ASSERT_GE(second, 0) << "no code is listed twice";
    const QString code = item(first)->text(4);
    const QString catalogue = item(first)->text(5);
    item(first)->setCheckState(0, Qt::Checked);
    item(second)->setCheckState(0, Qt::Checked);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"部品保存先："_s + root.file(u"parts/"_s)))
        .expect(PromptAnswer::messageBox(MsgButton::Ok, u"2件の部品データを保存しました。"_s));
    form->btnMakeNvfClick();
    const QStringList files = QDir(root.file(u"parts"_s)).entryList({u"IMPORT_*.nvf"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files.contains(u"IMPORT_"_s + code + u".nvf"_s));
    EXPECT_TRUE(form->memLog->toPlainText().contains(u"]同名ありファイル名変更："_s));
    for (const QString &name : files) {
        TZadoFILE back{};
        ASSERT_EQ(TVeltoNVF().ReadFileNVF(root.file(u"parts/"_s) + name, back), 1);
        EXPECT_EQ(FixedText::text(back.PartsRec.at(0).CatalogCD), catalogue);
    }

    // Drawing: the selected row's codes.
    QStringList drawn;
    form->ShowDrawing = [&drawn](const QString &sinacd, const QString &scatalog) { drawn << sinacd << scatalog; };
    form->lvOrderedList->clearSelection();
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"部品を選択してください。"_s));
    form->btnDrawClick();
    form->lvOrderedList->setCurrentItem(item(1));
    form->btnDrawClick();
    EXPECT_EQ(drawn, (QStringList{item(1)->text(4), item(1)->text(5)}));
}

} // namespace
