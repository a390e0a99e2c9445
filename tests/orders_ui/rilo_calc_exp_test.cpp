// The short-code and price tab in a work window with a session on the local maker server: the
// panel and buttons of the selected row, short codes issued and taken back, batch pricing, the
// price sheet and the estimate of a quoted part, the stored drawing and the parts-list CSV.
#include "orders_work_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"
#include "orders/pdf_maker.h"
#include "orders/ui/er_parts_rep.h"
#include "orders/ui/este_order.h"
#include "orders/ui/redesign_trevo_form.h"
#include "orders/ui/rilo_calc_exp.h"
#include "parts/ui/file_mente_comm.h"
#include "parts/velto_nvf.h"
#include "server/sql_client.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;
using FixedText::text;

namespace {

// Catalogue code of a.nvf, the row the tests treat as within the standards: a short code may be
// issued for it and the batch pricing prices it.
const QString kWithin = u"KPLA6-SS400-A100-B50"_s;

// Each test starts logged in as the demo customer, with five one-part files in a parts folder and
// the short-code tab opened on a.nvf; PDF viewing and the quotation report are replaced by hooks
// that only record what they were given.
class RiloCalcExpTest : public VeltoTest::OrdersWorkFixture
{
protected:
    // The base fixture must run first because every later step uses its comm() and work window.
    void SetUp() override
    {
        OrdersWorkFixture::SetUp();
        // Stops here if the base set-up already failed an assertion, so nothing below runs on a
        // half-built fixture.
        if (HasFatalFailure())
            return;
        TWorkStatus &ws = comm().WorkStatus();
        ws.NowUserInfo.LOGINID = u"orvo.demo"_s;
        ws.NowUserInfo.PW = u"orvo-demo-1"_s;
        // The login must succeed, because the estimate test later expects the report to carry
        // NowUserInfo.UserInfo.TokuCD.
        ASSERT_TRUE(ws.GetTokuInfo(ws.NowUserInfo.LOGINID, ws.NowUserInfo.PW));
        // Returning true stands for a viewer that opened the file, so the price-sheet test can
        // count one path without any window appearing.
        SetPdfShowHook([this](const QString &path, const QString &) {
            shown << path;
            return true;
        });
        // Records each request as "SinaCD|validity|TokuCD", for example "T1-260001|2015年3月31日|"
        // followed by the customer code.
        TfrmRiloCalcExp::ShowQuotationReport = [this](QWidget *, const TUserInfo &user,
                                                      const TVeltoMitumori &m, const QString &validity) {
            reports << text(m.SinaCD) + u'|' + validity + u'|' + QString::fromUtf16(user.TokuCD);
        };

        // The folder is created before any writePart call, because TVeltoNVF writes straight into
        // it.
        folder = root.file(u"parts"_s);
        QDir().mkpath(folder);
        writePart(u"a.nvf"_s, kWithin, u'1');
        // b.nvf is a quoted part (kind '4') with one price band of 1 to 9 pieces at 4800 and a
        // stored PDF drawing; DataSize is set to the length of the stored bytes, and the drawing
        // test reads exactly those bytes back.
        TZadoParts quoted = makePart(u"T1-260001"_s, u'4');
        quoted.PriceRange[0] = TPriceRangeRec{1, 9, 4800, 3000, 7, u'0', {}, {}};
        quoted.DrawKind = u'3';
        quoted.DrawData = "%PDF-1.4 stored drawing";
        quoted.DataSize = int(quoted.DrawData.size());
        writePart(u"b.nvf"_s, quoted);
        // c.nvf is kind '0': every per-row button is disabled for it, and the batch pricing names
        // it and leaves it unpriced.
        writePart(u"c.nvf"_s, u"KPLA6-SS400-A100-B60"_s, u'0');
        // d.nvf has a 75-character long code, one more than the 74 allowed, so its short code
        // cannot be taken back.
        TZadoParts longCode = makePart(QString(75, u'K'), u'1');
        setText(longCode.RiloTanCode, u"C1-LONG0001"_s);
        writePart(u"d.nvf"_s, longCode);
        // e.nvf already has a short code, the NBK flag and a second price range; taking the short
        // code back is expected to clear the second range and keep the first.
        TZadoParts discounted = makePart(u"KPLA6-SS400-A100-B70"_s, u'1');
        setText(discounted.RiloTanCode, u"C1-SHORT001"_s);
        discounted.NBK_Flg = u'1';
        discounted.PriceRange[0] = TPriceRangeRec{1, 9, 1000, 700, 5, u'0', {}, {}};
        discounted.PriceRange2[0] = TPriceRangeRec{1, 9, 900, 700, 5, u'0', {}, {}};
        writePart(u"e.nvf"_s, discounted);

        // QTRY_COMPARE keeps polling until the list holds all five files before any test runs.
        form = OpenRiloCalcExp(comm(), *work, folder, folder + u"/a.nvf"_s);
        ASSERT_NE(form, nullptr);
        QTRY_COMPARE(form->PartsWindow()->Rows().size(), 5u);
    }
    // The static report hook is cleared here so that no later test calls a lambda that captured
    // this fixture.
    void TearDown() override
    {
        SetPdfShowHook({});
        TfrmRiloCalcExp::ShowQuotationReport = nullptr;
        OrdersWorkFixture::TearDown();
    }

    // Starts from a zero-initialised part with the same code in SinaCD and CatalogCD and the stamp
    // "240102030405", which the CSV shows as 2024/01/02 03:04:05 and which taking back must
    // change.
    static TZadoParts makePart(const QString &code, char16_t kind)
    {
        TZadoParts part{};
        setText(part.SinaCD, code);
        setText(part.CatalogCD, code);
        setText(part.SinaNm, u"プレート"_s);
        setText(part.SaveDate, u"240102030405"_s);
        setText(part.Kousinday, u"240102030405"_s);
        part.Kind = kind;
        return part;
    }
    // Each file holds exactly one part, and PrtCount is set to 1 to match.
    void writePart(const QString &name, const TZadoParts &part)
    {
        TZadoFILE file;
        file.PartsRec.push_back(part);
        file.Prop.PrtCount = 1;
        TVeltoNVF().WriteFileNVF(folder + u'/' + name, file);
    }
    void writePart(const QString &name, const QString &code, char16_t kind)
    {
        writePart(name, makePart(code, kind));
    }
    // ReadFileNVF is expected to return 1; when the file has no parts an empty part is returned,
    // so the vector is never indexed while empty.
    TZadoParts readPart(const QString &name)
    {
        TZadoFILE file;
        EXPECT_EQ(TVeltoNVF().ReadFileNVF(folder + u'/' + name, file), 1);
        return file.PartsRec.empty() ? TZadoParts{} : file.PartsRec.front();
    }
    // Matches rows by the file name of their path and gives -1 when the file is not listed; cell,
    // select and check pass the result on without checking it.
    int rowOf(const QString &name) const
    {
        const auto &rows = form->PartsWindow()->Rows();
        for (int i = 0; i < int(rows.size()); ++i)
            if (QFileInfo(rows[i].Path()).fileName() == name)
                return i;
        return -1;
    }
    // In these tests column 1 shows the current code, column 2 its length and column 7 the priced
    // mark (済 or 未).
    QString cell(const QString &name, int column) const
    {
        return form->PartsWindow()->Rows().at(rowOf(name)).Column(column);
    }
    void select(const QString &name)
    {
        QTreeWidget *list = form->PartsWindow()->lvPartsList;
        list->setCurrentItem(list->topLevelItem(rowOf(name)));
    }
    // Clears every check first, so each call replaces the checked set rather than adding to it.
    void check(const QStringList &names)
    {
        form->PartsWindow()->CheckAll(false);
        for (const QString &name : names)
            form->PartsWindow()->SetChecked(rowOf(name), true);
    }
    // A row counts as checked when its tree item is selected.
    bool checked(const QString &name) const
    {
        return form->PartsWindow()->lvPartsList->topLevelItem(rowOf(name))->isSelected();
    }

    // QPointer turns null if the form is deleted, so a closed tab is not left as a dangling
    // pointer.
    QPointer<TfrmRiloCalcExp> form;
    QString folder;
    QStringList shown;
    QStringList reports;
};

TEST_F(RiloCalcExpTest, SelectedRowFillsThePanelAndSetsTheButtons)
{
    select(u"a.nvf"_s);
    // lbIndex shows the row index of the selected file.
    EXPECT_EQ(form->lbIndex->text(), QString::number(rowOf(u"a.nvf"_s)));
    EXPECT_EQ(form->edtSinacd->text(), kWithin);
    // Until the batch pricing runs, the price memo holds only this hint.
    EXPECT_EQ(form->memSlideKakaku->toPlainText(), u"(「一括価格算出」をすると表示されます)"_s);
    EXPECT_TRUE(form->btnRiloTan->isEnabled());
    EXPECT_FALSE(form->btnRiloBack->isEnabled());
    EXPECT_TRUE(form->lbCampaign->isHidden());

    // For a part that has a short code, the panel shows the short code instead of the long one,
    // and only taking it back is offered.
    select(u"e.nvf"_s);
    EXPECT_EQ(form->edtSinacd->text(), u"C1-SHORT001"_s);
    EXPECT_FALSE(form->btnRiloTan->isEnabled());
    EXPECT_TRUE(form->btnRiloBack->isEnabled());
    EXPECT_TRUE(form->actRiloBack->isEnabled());
    EXPECT_TRUE(form->memSlideKakaku->toPlainText().startsWith(u"■単価及び実働出荷日"_s));

    select(u"b.nvf"_s); // quoted, outside the standards: only the estimate is offered
    EXPECT_TRUE(form->btnKakaku->isEnabled());
    EXPECT_FALSE(form->actKakaku->isEnabled());
    EXPECT_FALSE(form->btnRiloTan->isEnabled());

    // c.nvf (kind '0') disables the drawing, DXF, short-code and price buttons, while the batch
    // pricing stays available.
    select(u"c.nvf"_s);
    for (QPushButton *b : {form->btnDraw, form->btnDxf, form->btnRiloTan, form->btnKakaku})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(form->actDraw->isEnabled());
    EXPECT_TRUE(form->btnAllCalc->isEnabled());
    EXPECT_EQ(form->pgcMain->tabText(0), u"Rilo短コード発行・価格計算"_s);
}

TEST_F(RiloCalcExpTest, BatchIssueWithNothingCheckedIssuesForTheRowsWithinWithoutShortCode)
{
    form->PartsWindow()->CheckAll(false);
    // Each expect queues the answer for the next prompt whose text contains the given message.
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"選択チェックした部品のRilo短コードの発行を行います。"_s));
    ASSERT_TRUE(form->btnAllRiloTanClick());
    const QString issued = text(readPart(u"a.nvf"_s).RiloTanCode);
    EXPECT_TRUE(issued.startsWith(u"C1-"_s)) << issued.toStdString();
    EXPECT_EQ(cell(u"a.nvf"_s, 1), issued);
    // Column 2 holds the length of the newly issued code.
    EXPECT_EQ(cell(u"a.nvf"_s, 2), QString::number(issued.size()));
    EXPECT_EQ(text(readPart(u"e.nvf"_s).RiloTanCode), u"C1-SHORT001"_s); // passed over
    EXPECT_TRUE(form->memLog->toPlainText().contains(u"スタート：-----------------------------"_s));
    // After the run the tab is enabled again and no longer waiting.
    EXPECT_TRUE(form->pgcMain->isEnabled());
    EXPECT_FALSE(form->Waiting());

    // A single row already shortened is refused before anything is asked.
    select(u"a.nvf"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"この部品は、「Rilo短コード」発行済みです。"_s));
    EXPECT_FALSE(form->btnRiloTanClick());
}

TEST_F(RiloCalcExpTest, CheckedRowsOutsideAreUncheckedAndNoStopsTheRun)
{
    check({u"a.nvf"_s, u"b.nvf"_s});
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"選択チェックした部品の単価算出を行います。"_s));
    // Answering No to the list of unchecked rows ends the run: b.nvf loses its check, a.nvf keeps
    // it but stays unpriced.
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"■チェックを解除した部品\r\nT1-260001\r\n"_s));
    EXPECT_FALSE(form->btnAllCalcClick());
    EXPECT_FALSE(checked(u"b.nvf"_s));
    EXPECT_TRUE(checked(u"a.nvf"_s));
    EXPECT_EQ(cell(u"a.nvf"_s, 7), u"未"_s);
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_TRUE(prompts.records().back().text.endsWith(u"処理を続行しますか？"_s));

    // Only rows outside checked: nothing is left to issue for.
    check({u"b.nvf"_s, u"e.nvf"_s});
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"Rilo短コードの発行を行います"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok,
                                            u"発行済みなので、チェックを解除しました\r\n処理を終了します"_s));
    EXPECT_FALSE(form->btnAllRiloTanClick());
}

TEST_F(RiloCalcExpTest, BatchPricingPricesTheRowsWithinAndTellsTheEnd)
{
    check({u"a.nvf"_s, u"c.nvf"_s});
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"単価算出を行います"_s));
    // c.nvf is reported by its code and stays 未, while a.nvf is priced and its ERNO is stored in
    // the file.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"KPLA6-SS400-A100-B60"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"一括価格算出が終了しました"_s));
    ASSERT_TRUE(form->btnAllCalcClick());
    EXPECT_EQ(cell(u"a.nvf"_s, 7), u"済"_s);
    EXPECT_FALSE(text(readPart(u"a.nvf"_s).ERNO).isEmpty());
    EXPECT_EQ(cell(u"c.nvf"_s, 7), u"未"_s);

    // Off line nothing is tried.
    comm().OFFLine = true;
    check({u"a.nvf"_s});
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"単価算出を行います"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"現在「ネット非接続モード」"_s));
    EXPECT_FALSE(form->btnAllCalcClick());
}

TEST_F(RiloCalcExpTest, ShortCodeTakenBackUnlessTheLongCodeIsTooLong)
{
    select(u"d.nvf"_s);
    // 75 characters exceed the 74 allowed, so the refusal comes first and the file keeps its short
    // code.
    prompts.expect(PromptAnswer::messageBox(
        MsgButton::Ok,
        u"C1-LONG0001\r\nRilo短コードを発行前に戻すことが出来るのは、発行前の発注型式の桁数が７４桁以内の場合だけです"_s));
    EXPECT_FALSE(form->btnRiloBackClick());
    EXPECT_EQ(text(readPart(u"d.nvf"_s).RiloTanCode), u"C1-LONG0001"_s);

    select(u"e.nvf"_s);
    prompts.expect(PromptAnswer::messageBox(
        MsgButton::Ok, u"C1-SHORT001\r\nを発行前のコードに戻します。よろしいですか？"_s));
    // After taking it back the short code is empty, NBK_Flg is '0', the second range is cleared,
    // the first still sells at 1000, and the update stamp changes.
    ASSERT_TRUE(form->btnRiloBackClick());
    const TZadoParts back = readPart(u"e.nvf"_s);
    EXPECT_TRUE(text(back.RiloTanCode).isEmpty());
    EXPECT_EQ(back.NBK_Flg, u'0');
    EXPECT_EQ(back.PriceRange2[0].NUMMIN, 0);
    EXPECT_EQ(back.PriceRange[0].Uri, 1000);
    EXPECT_NE(text(back.Kousinday), u"240102030405"_s);
    EXPECT_EQ(cell(u"e.nvf"_s, 1), u"KPLA6-SS400-A100-B70"_s);
    // "KPLA6-SS400-A100-B70" is 5+1+5+1+4+1+3 = 20 characters.
    EXPECT_EQ(cell(u"e.nvf"_s, 2), u"20"_s);
    EXPECT_FALSE(form->btnRiloBack->isEnabled());
}

TEST_F(RiloCalcExpTest, PriceSheetOfAPartAndEstimateOfAQuotedPartWithoutConnection)
{
    select(u"a.nvf"_s);
    // The price sheet goes through the PDF hook as a .pdf path, the prices are written back to the
    // file, and that row becomes the one shown.
    ASSERT_TRUE(form->btnKakakuClick());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().endsWith(u".pdf"_s));
    EXPECT_FALSE(text(readPart(u"a.nvf"_s).ERNO).isEmpty()); // the prices kept in the file
    EXPECT_EQ(form->ShownRow(), rowOf(u"a.nvf"_s));
    EXPECT_TRUE(form->memSlideKakaku->toPlainText().startsWith(u"■単価及び実働出荷日"_s));

    // Off line, the price sheet of a standard part is refused.
    comm().OFFLine = true;
    prompts.expect(PromptAnswer::messageBox(
        MsgButton::Ok, u"この機能をご利用になるには、インターネットに接続する必要があります。"_s));
    EXPECT_FALSE(form->btnKakakuClick());

    select(u"b.nvf"_s);
    // Still off line, the quoted part b.nvf gets its estimate through the report hook, with the
    // validity 2015年3月31日.
    ASSERT_TRUE(form->btnKakakuClick());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.front(), u"T1-260001|2015年3月31日|"_s +
                                   QString::fromUtf16(comm().WorkStatus().NowUserInfo.UserInfo.TokuCD));
    EXPECT_EQ(form->ShownRow(), rowOf(u"b.nvf"_s));
}

TEST_F(RiloCalcExpTest, StoredDrawingOfAQuotedPartAndThePartsListCsv)
{
    select(u"b.nvf"_s);
    prompts.expect(PromptAnswer::openWithSystem());
    // The stored drawing is written to a file under /Update/TMP_ and opened with the system; its
    // bytes must equal DrawData.
    ASSERT_TRUE(form->btnDrawClick(false));
    const auto opened = prompts.shown(PromptRecord::OpenWithSystem);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened.front().text.contains(u"/Update/TMP_"_s));
    QFile drawing(opened.front().text);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    EXPECT_EQ(drawing.readAll(), QByteArray("%PDF-1.4 stored drawing"));

    // With nothing checked, every row is written: a header line plus five rows gives six lines.
    form->PartsWindow()->CheckAll(false);
    const QString csv = root.file(u"list"_s);
    prompts.expect(PromptAnswer::saveFile(csv));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"5件を出力しました。"_s));
    ASSERT_TRUE(form->btnCsvClick());
    // The export adds ".CSV" to the chosen name and writes CP932 with CRLF line ends.
    const QStringList lines = Cp932::readFile(csv + u".CSV"_s).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.front(),
              u"\"Holven商品名\",\"Holven発注型式\",\"お客様図番\",\"お客様部品名称\",\"更新日時\""_s);
    // The row for b.nvf has empty drawing-number and part-name fields, and its update stamp is
    // formatted as a date and time.
    EXPECT_TRUE(
        lines.join(u'\n').contains(u"\"プレート\",\"T1-260001\",\"\",\"\",\"2024/01/02 03:04:05\""_s));
}

TEST_F(RiloCalcExpTest, SavedPartsWindowsSwitchToEachOtherWithTheSelectedFile)
{
    TfrmEsteOrder *estimate = OpenEsteOrder(comm(), *work, folder, folder + u"/b.nvf"_s);
    TfrmReDesignTrevo *redesign = OpenReDesignTrevo(comm(), *work, folder, folder + u"/b.nvf"_s);
    // Each of the other two windows switches to this tab through kind 2 with c.nvf selected; the
    // tab count staying at 3 shows that the existing tab is reused.
    for (TfrmFileMenteComm *other : {estimate->PartsWindow(), redesign->PartsWindow()}) {
        ASSERT_TRUE(other->FOtherKinds.contains(2));
        other->OpenOtherWindow(2, folder, folder + u"/c.nvf"_s);
        EXPECT_EQ(work->TabSet().Count(), 3);
        QTRY_COMPARE(form->ShownRow(), rowOf(u"c.nvf"_s));
        // a.nvf is selected again so that the next pass has to move the selection to c.nvf again.
        select(u"a.nvf"_s);
    }
    ASSERT_TRUE(form->PartsWindow()->FOtherKinds.contains(3));
    // Kind 3 leads to the estimate window; column 12 of its list holds the file name.
    form->PartsWindow()->OpenOtherWindow(3, folder, folder + u"/e.nvf"_s);
    QTreeWidget *list = estimate->PartsWindow()->lvPartsList;
    QTRY_VERIFY(list->currentItem() && list->currentItem()->text(12) == u"e.nvf"_s);
    // The estimate tab leads to the re-design tab as well.
    ASSERT_TRUE(estimate->PartsWindow()->FOtherKinds.contains(1));
    estimate->PartsWindow()->OpenOtherWindow(1, folder, folder + u"/d.nvf"_s);
    QTreeWidget *redesignList = redesign->PartsWindow()->lvPartsList;
    QTRY_VERIFY(redesignList->currentItem() && redesignList->currentItem()->text(12) == u"d.nvf"_s);
    EXPECT_EQ(work->TabSet().Count(), 3);
}

TEST_F(RiloCalcExpTest, EstimatePreviewPrintsTheQuotation)
{
    // The report is built directly and filled by hand, with a first price band of 1,000 to 99,999
    // at 4800.
    TfrmERParts_Rep report(comm(), form);
    EXPECT_EQ(report.windowTitle(), u"お見積書"_s);
    setText(report.FMyMitumori.SinaCD, u"T1-260001"_s);
    report.FMyMitumori.Min[0] = 1000;
    report.FMyMitumori.Max[0] = 99999;
    report.FMyMitumori.Tanka[0] = 4800;
    report.FYoukokigen = u"2015年3月31日"_s;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = root.file(u"estimate.pdf"_s);
    printer.setOutputFileName(pdf);
    report.PrintReport(&printer);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    QString page = doc.getAllText(0).text();
    // The wave dash U+301C becomes the full-width tilde U+FF5E, and spaces and line breaks are
    // removed, so the band text matches however the PDF text comes out.
    page.replace(QChar(0x301C), QChar(0xFF5E)).remove(u' ').remove(u'\n').remove(u'\r');
    EXPECT_TRUE(page.contains(u"Holven発注型式：T1-260001"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"1,000～99,999"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"Ver1.52"_s)) << page.toStdString();
}

} // namespace
