// The code check tab: five rows of registered short codes and Trevo part codes looked up on the
// local maker server, with the price sheet, drawing, DXF and part file of each row.
#include "orders_work_fixture.h"

#include "app/fixed_text.h"
#include "orders/ui/c1v1_check.h"
#include "parts/velto_nvf.h"
#include "windows/pop_mente.h"
#include "windows/velto_top.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::text;

namespace {

QString thisYear(const QString &code)
{
    return QString(code).replace(u"yy"_s, QDate::currentDate().toString(u"yy"_s));
}

// The tab in a work window, with the maintenance pop-up's job registered.
class C1V1CheckTest : public VeltoTest::OrdersWorkFixture
{
protected:
    void SetUp() override
    {
        OrdersWorkFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterCodeCheckJobs(*main, comm());
        form = OpenC1V1Check(comm(), *work);
        ASSERT_NE(form, nullptr);
    }

    QLineEdit *edit(const QString &prefix, int row) const { return form->RowControl<QLineEdit>(prefix, row); }
    QPushButton *button(const QString &prefix, int row) const { return form->RowControl<QPushButton>(prefix, row); }
    bool actionsEnabled(int row) const
    {
        return button(u"btnKakaku"_s, row)->isEnabled() && button(u"btnZumen"_s, row)->isEnabled() &&
               button(u"btnDXF"_s, row)->isEnabled() && button(u"btnSave"_s, row)->isEnabled();
    }
    const TZadoParts &part(int row) const { return form->ZadoFILERec[std::size_t(row - 1)].PartsRec.front(); }

    QPointer<TfrmC1V1Check> form;
    const QString shortCode = thisYear(u"C1-KPHL-yy000101"_s);
    const QString trevoCode = thisYear(u"V1-yy000201"_s);
    const QString secondCode = thisYear(u"C1-KLBR-yy000102"_s);
};

TEST_F(C1V1CheckTest, PastedCodesAreSearchedRowByRow)
{
    EXPECT_EQ(main->HasJob(TfrmVeltowMain::tbtnMente, TfrmPopMente::JobCodeCheck), true);
    ASSERT_TRUE(TfrmVeltoTop::OpenC1V1Check);
    TfrmVeltoTop::OpenC1V1Check(*work); // the top page's shortcut selects the same tab
    EXPECT_EQ(OpenC1V1Check(comm(), *work), form.data()); // one tab at most
    EXPECT_EQ(work->TabSet().Count(), 1);
    EXPECT_FALSE(form->btnAllCheck->isEnabled());
    for (int row = 1; row <= TfrmC1V1Check::RowCount; ++row)
        EXPECT_FALSE(button(u"btnCheck"_s, row)->isEnabled() || actionsEnabled(row));

    // Nothing to paste: a warning and the rows stay as they were.
    QGuiApplication::clipboard()->setText(u" \r\n"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"貼り付けるデーががありません"_s));
    form->btnPasteClick();

    // Seven items fill the five rows; a lower-case prefix and an unknown code are refused.
    QGuiApplication::clipboard()->setText(shortCode + u"\r\n"_s + trevoCode + u",C1-KPHL-000000 c1-KPHL-000001\r\n"_s +
                                          thisYear(u"\"C1-KLBR-yy000102\"\r\nV1-X\r\nV1-Y\r\n"_s));
    form->btnPasteClick();
    EXPECT_EQ(edit(u"edtSinacd"_s, 5)->text(), thisYear(u"C1-KLBR-yy000102"_s));
    EXPECT_TRUE(form->btnAllCheck->isEnabled());
    form->btnAllCheckClick();
    EXPECT_FALSE(form->FRunning || form->Waiting());

    EXPECT_EQ(edit(u"edtResult"_s, 1)->text(), u"検索完了！！"_s);
    EXPECT_TRUE(actionsEnabled(1));
    EXPECT_EQ(edit(u"edtCatalogCode"_s, 1)->text(), u"KPHL9-SS400-A220-B140-P180-M8   (29桁)"_s);
    EXPECT_TRUE(edit(u"edtSinaName"_s, 1)->text().endsWith(u"ページ)"_s)) << edit(u"edtSinaName"_s, 1)->text().toStdString();
    EXPECT_EQ(form->RowControl<QLabel>(u"lbCatalogCode"_s, 1)->text(), u"KPHL9-SS400-A220-B140-P180-M8"_s);
    EXPECT_EQ(text(part(1).RiloTanCode), shortCode);

    // The Trevo part is found, but its machining options are outside the shape's standards.
    EXPECT_TRUE(edit(u"edtResult"_s, 2)->text().contains(u"TAP4"_s)) << edit(u"edtResult"_s, 2)->text().toStdString();
    EXPECT_EQ(edit(u"edtResult"_s, 2)->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_FALSE(actionsEnabled(2));
    EXPECT_EQ(edit(u"edtCatalogCode"_s, 2)->text(), QString());
    EXPECT_EQ(text(part(2).SinaCD), trevoCode);
    EXPECT_TRUE(part(2).isTrevo);

    EXPECT_EQ(edit(u"edtResult"_s, 3)->text(), u"【エラー】型式は見つかりませんでした"_s);
    EXPECT_EQ(edit(u"edtResult"_s, 4)->text(), u"【エラー】「C1-～」又は「V1-～」で始まる型式を指定してください。"_s);
    for (int row : {3, 4})
        EXPECT_FALSE(actionsEnabled(row));
    EXPECT_EQ(text(part(3).SinaCD), QString());
    for (int row = 1; row <= TfrmC1V1Check::RowCount; ++row)
        EXPECT_TRUE(button(u"btnCheck"_s, row)->isEnabled());

    // Editing a found code takes its actions away until it is searched again.
    EXPECT_TRUE(actionsEnabled(5));
    edit(u"edtSinacd"_s, 5)->setText(u"C1-"_s);
    EXPECT_FALSE(actionsEnabled(5));
    EXPECT_TRUE(actionsEnabled(1));

    // Pasting over typed codes asks first; Cancel keeps them.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Cancel, u"入力済みの型式はクリアされます。よろしいですか？"_s));
    form->btnPasteClick();
    EXPECT_EQ(edit(u"edtSinacd"_s, 2)->text(), trevoCode);

    // "エラーを報告" names this window to the maker's form.
    prompts.expect(PromptAnswer::openWithSystem(true));
    form->btnErrReportClick();
    EXPECT_TRUE(opened().last().endsWith(u"/trevo/mailform/errform.php?page=4&CATALOGCODE=C1V1CHECK"_s))
        << opened().last().toStdString();

    form->btnClearClick();
    EXPECT_EQ(edit(u"edtSinacd"_s, 2)->text(), QString());
    EXPECT_EQ(text(part(2).SinaCD), QString());
    EXPECT_FALSE(form->btnAllCheck->isEnabled() || form->Edited());
}

TEST_F(C1V1CheckTest, EachRowPricesDrawsAndSavesItsOwnPart)
{
    ASSERT_TRUE(comm().WorkStatus().GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    edit(u"edtSinacd"_s, 1)->setText(shortCode);
    edit(u"edtSinacd"_s, 2)->setText(u"  "_s + secondCode + u"\r\n"_s);
    form->btnAllCheckClick();
    ASSERT_TRUE(actionsEnabled(1) && actionsEnabled(2));

    // The price sheet of row 2 leaves both rows' records as they were.
    prompts.expect(PromptAnswer::openWithSystem(true));
    button(u"btnKakaku"_s, 2)->click();
    ASSERT_EQ(opened().size(), 1);
    EXPECT_TRUE(opened().last().endsWith(u".pdf"_s) && QFile::exists(opened().last())) << opened().last().toStdString();
    EXPECT_EQ(text(part(2).ERNO), QString());
    EXPECT_EQ(part(2).PriceRange[0].Uri, 0);
    EXPECT_TRUE(button(u"btnKakaku"_s, 2)->isEnabled());

    // Row 1 saves its own part under its short code.
    const QString nvf = root.file(u"docs/saved.nvf"_s);
    prompts.expect(PromptAnswer::saveFile(nvf));
    button(u"btnSave"_s, 1)->click();
    const PromptRecord &save = prompts.records().back();
    EXPECT_TRUE(save.directory.endsWith(shortCode + u".nvf"_s)) << save.directory.toStdString();
    EXPECT_EQ(save.title, u"部品を名前を付けて保存"_s);
    TVeltoNVF reader;
    ASSERT_TRUE(reader.SetFilePath(nvf));
    TZadoFILE file;
    reader.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    EXPECT_EQ(text(file.PartsRec.front().RiloTanCode), shortCode);
    EXPECT_EQ(text(file.PartsRec.front().CatalogCD), u"KPHL9-SS400-A220-B140-P180-M8"_s);

    // The drawing and the DXF of row 2, named after its code.
    prompts.expect(PromptAnswer::openWithSystem(true));
    button(u"btnZumen"_s, 2)->click();
    EXPECT_TRUE(opened().last().endsWith(u".pdf"_s)) << opened().last().toStdString();
    const QString dxf = root.file(u"docs/part.dxf"_s);
    prompts.expect(PromptAnswer::saveFile(dxf));
    button(u"btnDXF"_s, 2)->click();
    EXPECT_TRUE(prompts.records().back().directory.endsWith(secondCode + u".dxf"_s));
    EXPECT_TRUE(QFile::exists(dxf));
    EXPECT_FALSE(form->FRunning);

    // Off line the price sheet is refused and the server is not asked.
    comm().OFFLine = true;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"この機能をご利用になるには"_s));
    button(u"btnKakaku"_s, 1)->click();
    EXPECT_EQ(prompts.records().back().messageType, cmtError);
    EXPECT_EQ(opened().size(), 2);
}

} // namespace
