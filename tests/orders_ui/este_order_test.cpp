// The estimate and order tab in a work window with a session on the local maker server: saved
// parts into the order list, the web estimate and its reload by number, the cart's order rows and
// the ordering page, the FAX order sheet and the refusals.
#include "orders_work_fixture.h"

#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/work_status.h"
#include "orders/pdf_maker.h"
#include "orders/ui/este_order.h"
#include "parts/ui/file_mente_comm.h"
#include "parts/velto_nvf.h"
#include "server/orvo_db_man.h"
#include "server/sql_client.h"
#include "windows/pop_order.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;
using FixedText::text;

namespace {

const QString kCode = u"KPLA6-SS400-A100-B50"_s;

class EsteOrderTest : public VeltoTest::ServerWorkFixture
{
protected:
    void SetUp() override
    {
        ServerWorkFixture::SetUp();
        if (HasFatalFailure())
            return;
        login(u"orvo.demo"_s, u"orvo-demo-1"_s);
        SetPdfShowHook([this](const QString &path, const QString &) {
            shown << path;
            return true;
        });
        folder = root.file(u"parts"_s);
        QDir().mkpath(folder);
        writePart(u"a.nvf"_s, kCode, u'1');          // within the standards
        writePart(u"b.nvf"_s, u"T1-260001"_s, u'2'); // special order outside the standards
        writePart(u"c.nvf"_s, u"KPLA6-SS400-A100-B60"_s, u'0'); // not checked: passed over

        RegisterEstimateOrderJobs(*main, comm());
        ASSERT_TRUE(main->HasJob(TfrmVeltowMain::tbtnOrder, TfrmPopOrder::JobEsteOrder));
        form = OpenEstimateOrder(comm(), *work, folder + u"/a.nvf"_s);
        ASSERT_NE(form, nullptr);
        QTRY_COMPARE(form->PartsWindow()->Rows().size(), 3u);
    }
    void TearDown() override
    {
        SetPdfShowHook({});
        ServerWorkFixture::TearDown();
    }

    void login(const QString &id, const QString &password)
    {
        TWorkStatus &ws = comm().WorkStatus();
        ws.NowUserInfo.LOGINID = id;
        ws.NowUserInfo.PW = password;
        ASSERT_TRUE(ws.GetTokuInfo(id, password));
    }
    void writePart(const QString &name, const QString &code, char16_t kind)
    {
        TZadoFILE file;
        TZadoParts part{};
        setText(part.SinaCD, code);
        setText(part.CatalogCD, code);
        setText(part.SaveDate, u"240102030405");
        part.Kind = kind;
        file.PartsRec.push_back(part);
        file.Prop.PrtCount = 1;
        TVeltoNVF().WriteFileNVF(folder + u'/' + name, file);
    }
    void setCell(int row, int column, const QString &value)
    {
        form->sgOrderList->item(row, column)->setText(value);
    }
    void check(int row, bool on)
    {
        form->sgOrderList->item(row, TfrmEsteOrder::colCheck)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    QPointer<TfrmEsteOrder> form;
    QString folder;
    QStringList shown;
};

TEST_F(EsteOrderTest, EstimateOfTheListReloadedByNumberAndTheCartsOrderRows)
{
    // No saved part checked: all are, and the unchecked part stays out.
    form->PartsWindow()->CheckAll(false);
    form->btnAddListClick();
    ASSERT_EQ(form->sgOrderList->rowCount(), 2);
    EXPECT_EQ(form->lbCount->text(), u"2"_s);
    EXPECT_TRUE(form->Edited());
    EXPECT_EQ(form->sgOrderList->item(1, TfrmEsteOrder::colCode)->text(), u"T1-260001"_s);
    EXPECT_EQ(form->sgOrderList->item(1, TfrmEsteOrder::colNo)->text(), u"2"_s);
    EXPECT_EQ(form->sgOrderList->currentRow(), 1);
    EXPECT_EQ(form->sgOrderList->currentColumn(), int(TfrmEsteOrder::colChuNo));
    setCell(0, TfrmEsteOrder::colSuryo, u"3"_s);
    setCell(0, TfrmEsteOrder::colChuNo, u"PO-77"_s);
    setCell(1, TfrmEsteOrder::colSuryo, u"1"_s);

    // The special-order row is unchecked and the other one priced; the estimate is shown.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"特注部品（T1-****）の見積書は作成できません。"_s));
    ASSERT_TRUE(form->btnEstimateClick());
    EXPECT_EQ(form->sgOrderList->item(1, TfrmEsteOrder::colCheck)->checkState(), Qt::Unchecked);
    ASSERT_EQ(form->LastOrders().size(), 1u);
    const TOderParts &priced = form->LastOrders().front().PartsRec.front();
    const QString erno = text(priced.ERNO);
    EXPECT_FALSE(erno.isEmpty());
    EXPECT_EQ(text(priced.SinaCD), kCode);
    EXPECT_EQ(priced.Suryo, 3);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().endsWith(u".pdf"_s));
    EXPECT_TRUE(form->pgcOrder->widget(0)->isEnabled());

    // The stored estimate comes back by its number (the administrator's lookup), shown again.
    EsteOrder::TOrderOperation lookup(comm());
    std::vector<TOrderFILE> stored;
    ASSERT_TRUE(lookup.ShowByNumber(erno, &stored));
    EXPECT_EQ(shown.size(), 2);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(text(stored.front().PartsRec.front().SinaCD), kCode);
    EXPECT_EQ(stored.front().PartsRec.front().Suryo, 3);
    EXPECT_EQ(text(stored.front().UserInfo.TokuCD), u"201563"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"該当の見積が見つかりません：CPM99-999999"_s));
    EXPECT_FALSE(lookup.ShowByNumber(u"cpm99-999999"_s));
    EXPECT_EQ(shown.size(), 2);

    // The cart: the order number notice, the question, the order page in the browser.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「お客様注文番号」は、"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ショッピングカートへ投入します。"_s));
    prompts.expect(PromptAnswer::openWithSystem());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ORVOの注文カートへ投入処理が終了しました"_s));
    ASSERT_TRUE(form->btnCartClick());
    const qint32 seq = form->LastOrders().front().PartsRec.front().SEQ;
    EXPECT_GT(seq, 0);
    bool addressShown = false;
    for (const PromptRecord &r : prompts.records())
        if (r.kind == PromptRecord::OpenWithSystem)
            addressShown = r.text.contains(u"SEQ="_s + QString::number(seq));
    EXPECT_TRUE(addressShown);
    client->Run(u"SELECT sinacd, suryo, tokucd FROM velto_order_tbl WHERE seq = ? ORDER BY idx"_s, {seq});
    ASSERT_FALSE(client->IsEof());
    EXPECT_EQ(client->GetValueAsString(u"sinacd"_s), kCode);
    EXPECT_EQ(client->GetValueAsString(u"suryo"_s), u"3"_s);
    EXPECT_EQ(client->GetValueAsString(u"tokucd"_s), u"201563"_s);
    client->MoveNext();
    EXPECT_TRUE(client->IsEof()); // the unchecked special order stays out

    // Removing the checked row leaves the special order, renumbered.
    form->btnDeleteClick();
    ASSERT_EQ(form->sgOrderList->rowCount(), 1);
    EXPECT_EQ(form->sgOrderList->item(0, TfrmEsteOrder::colNo)->text(), u"1"_s);
    EXPECT_EQ(form->lbCount->text(), u"1"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"削除する部品を選択チェックしてください"_s));
    form->btnDeleteClick();
    EXPECT_TRUE(prompts.failures().isEmpty()) << prompts.failures().join(u'\n').toStdString();
}

TEST_F(EsteOrderTest, InvalidRowsRefusalsAndTheFaxSheet)
{
    form->PartsWindow()->CheckAll(true);
    form->btnAddListClick();
    ASSERT_EQ(form->sgOrderList->rowCount(), 2);
    // A full-width order number and a missing quantity stop before the server; the cursor goes there.
    check(1, false);
    setCell(0, TfrmEsteOrder::colChuNo, u"ＰＯ"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"お客様注文番号に全角文字が含まれています。"_s));
    EXPECT_FALSE(form->btnEstimateClick());
    EXPECT_EQ(form->sgOrderList->currentRow(), 0);
    EXPECT_EQ(form->sgOrderList->currentColumn(), int(TfrmEsteOrder::colChuNo));
    setCell(0, TfrmEsteOrder::colChuNo, QString());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"数量が空か大きすぎます。"_s));
    EXPECT_FALSE(form->btnEstimateClick());
    EXPECT_TRUE(shown.isEmpty());

    // More parts than the server takes at once.
    std::vector<EsteOrder::TOrderRow> many(101, {true, kCode, {}, u"1"_s, {}, kCode, {}});
    EsteOrder::TRowError error;
    std::vector<TOrderFILE> orders = EsteOrder::BuildOrderRecords(many, comm().WorkStatus().NowUserInfo, error);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"一度に処理出来る部品数は100件までです。(件数＝101）"_s));
    EXPECT_EQ(EsteOrder::TOrderOperation(comm()).Run(EsteOrder::TOrderOperation::mdEstimate, orders), 0);

    // An EC member may not use the cart (and is told about the missing ordering rights first).
    setCell(0, TfrmEsteOrder::colSuryo, u"2"_s);
    login(u"ec.demo"_s, u"ec-demo-1"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"は、発注権限がありませんので"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ショッピングカートへ投入します。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ECサービスメンバーの方は、ご利用頂けません。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ORVOの注文カートへ投入処理でエラーが発生しました"_s));
    EXPECT_FALSE(form->btnCartClick());

    // Off line: the estimate and the cart are refused, the FAX sheet is made.
    login(u"orvo.demo"_s, u"orvo-demo-1"_s);
    comm().OFFLine = true;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"インターネットに接続できませんでした。"_s));
    EXPECT_FALSE(form->btnEstimateClick());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"現在「ネット非接続モード」になっていますので"_s));
    EXPECT_FALSE(form->btnCartClick());
    setCell(1, TfrmEsteOrder::colSuryo, QString());
    check(0, false);
    ASSERT_TRUE(form->btnFaxClick()); // none checked: all are
    EXPECT_EQ(form->sgOrderList->item(1, TfrmEsteOrder::colCheck)->checkState(), Qt::Checked);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(), form->LastFaxSheet());
    // Without the preview the sheet is printed.
    QStringList printed;
    form->PrintSheet = [&printed](const QString &path) {
        printed << path;
        return true;
    };
    form->cbxPrev->setChecked(false);
    ASSERT_TRUE(form->btnFaxClick());
    EXPECT_EQ(printed, QStringList{form->LastFaxSheet()});
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(prompts.failures().isEmpty()) << prompts.failures().join(u'\n').toStdString();
}

TEST_F(EsteOrderTest, GridKeysAndTheProductsPerPageSetting)
{
    QTableWidget *grid = form->sgOrderList;
    QTest::keyClick(grid, Qt::Key_Return); // an empty list takes no keys
    EXPECT_EQ(grid->currentRow(), -1);
    form->PartsWindow()->CheckAll(true);
    form->btnAddListClick();
    form->btnAddListClick();
    ASSERT_EQ(grid->rowCount(), 4);
    struct Step
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int fromRow, fromColumn, toRow, toColumn;
    };
    for (const Step &s : std::vector<Step>{{Qt::Key_Return, Qt::NoModifier, 1, 4, 2, 4},
                                           {Qt::Key_Return, Qt::NoModifier, 3, 3, 0, 3},
                                           {Qt::Key_Return, Qt::ShiftModifier, 0, 2, 3, 2},
                                           {Qt::Key_Tab, Qt::NoModifier, 1, 5, 2, 3},
                                           {Qt::Key_Tab, Qt::NoModifier, 3, 5, 0, 3},
                                           {Qt::Key_Backtab, Qt::ShiftModifier, 2, 1, 1, 4},
                                           {Qt::Key_Backtab, Qt::ShiftModifier, 0, 1, 3, 4}}) {
        grid->setCurrentCell(s.fromRow, s.fromColumn);
        QTest::keyClick(grid, Qt::Key(s.key), s.modifiers);
        EXPECT_EQ(grid->currentRow(), s.toRow) << s.fromRow << "," << s.fromColumn;
        EXPECT_EQ(grid->currentColumn(), s.toColumn) << s.fromRow << "," << s.fromColumn;
    }
    // Check all / none follows the first row.
    form->btnAllCheckClick();
    for (const EsteOrder::TOrderRow &row : form->Rows())
        EXPECT_FALSE(row.Checked);

    // The products per estimate page are kept in the user's settings when the tab closes.
    form->sedtPartsCnt->setValue(4);
    form->SetEdited(false);
    work->ZadoCloseMyForm(form);
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(IniFile(comm().IniCtrl.fileName()).readInteger(u"MAKE_PDF"_s, u"PartsCnt"_s, 0), 4);
}

} // namespace
