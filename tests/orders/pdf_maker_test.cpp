/*
 * Tests the PDF maker by building documents and reading their text back with QPdfDocument. It
 * covers the price sheet from a priced part, the multi-page estimate from order files, their error
 * paths, and the split of the price-sheet text into remarks, message and version. It also covers
 * the ANSI mirror records, the ANSI entry points that raise AppError, and maker details taken from
 * Maker.ini. The fixture empties the maker folder before each test and sets six lines per page. It
 * installs a show hook that records each path and caption and answers with showAnswer, and it
 * removes the hook afterwards.
 */
#include "app/app_error.h"
#include "app/cp932.h"
#include "app/fixed_text.h"
#include "orders/ansi_records.h"
#include "orders/fax_order_sheet.h"
#include "orders/pdf_maker.h"
#include "parts/ansi_mirror.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>

using namespace Velto;
using namespace Qt::StringLiterals;
using FixedText::setText;

namespace {

// The font draws some full-width forms with the glyph of a twin, and the text read back from the
// PDF gives the twin: compare both sides folded.
QString fold(QString text)
{
    // Each side maps the ideographic space to a plain space, U+FFE5 to U+00A5 and U+301C to
    // U+FF5E.
    return text.replace(QChar(0x3000), u' ').replace(QChar(0xFFE5), QChar(0xA5)).replace(QChar(0x301C), QChar(0xFF5E));
}

struct PdfText
{
    int pages = 0;
    QString text;
};

PdfText readPdf(const QString &path)
{
    QPdfDocument doc;
    // A failed load returns zero pages and no text, so the empty path returned on an error fails
    // the page-count checks.
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    PdfText out{doc.pageCount(), {}};
    for (int i = 0; i < doc.pageCount(); ++i)
        out.text += fold(doc.getAllText(i).text()) + u'\n';
    return out;
}

int documentCount()
{
    // Only .pdf files directly in the maker folder are counted, which shows that failed calls
    // leave no document behind.
    return int(QDir(PdfMakerFolder()).entryList({u"*.pdf"_s}, QDir::Files).size());
}

void setBand(TPriceRangeRec &band, int min, int max, int price, int days)
{
    band.NUMMIN = min;
    band.NUMMAX = max;
    band.Uri = price;
    band.Nouki = days;
}

TZadoParts pricedPart()
{
    TZadoParts p{};
    setText(p.ERNO, u"E24050001"_s);
    setText(p.SinaCD, u"C1-BKTL-0042"_s);
    setText(p.CatalogCD, u"BKTL-SS400-W50-H80-T6"_s);
    setText(p.SinaNm, u"L形ブラケット"_s);
    setText(p.Mate, u"SS400"_s);
    // The third band has a maximum of 0 and shows as "10 ～", open upward.
    setBand(p.PriceRange[0], 1, 4, 12300, 5);
    setBand(p.PriceRange[1], 5, 9, 11000, 5);
    setBand(p.PriceRange[2], 10, 0, 9800, 7);
    return p;
}

TOderParts orderPart(const QString &code, int quantity, qint64 unitYen, const QString &erno = u"M24050007"_s)
{
    TOderParts p{};
    setText(p.SinaCD, code);
    setText(p.SinaNm, u"プレート"_s);
    setText(p.ERNO, erno);
    p.Suryo = quint16(quantity);
    // Urine holds the unit price times 10000, so 1250 yen is stored as 12500000, as the ANSI round
    // trip checks.
    p.Urine = unitYen * 10000;
    p.Nouki = 4;
    return p;
}

TOrderFILE orderOf(TOderParts part)
{
    TOrderFILE f{};
    setText(f.UserInfo.Company, u"株式会社テスト精機"_s);
    setText(f.UserInfo.ChuName, u"山田太郎"_s);
    f.PartsRec.push_back(std::move(part));
    return f;
}

class PdfMakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removing the folder makes documentCount start from zero. The per-page count is set back
        // to 6 because one test changes it to 4.
        QDir(PdfMakerFolder()).removeRecursively();
        SetMitumoriPartsPerPage(6);
        // The hook answers with showAnswer, so a test can set it to false to make the ANSI calls
        // fail on showing.
        SetPdfShowHook([this](const QString &path, const QString &caption) {
            shown.push_back({path, caption});
            return showAnswer;
        });
    }
    // The hook captures this, so it is cleared before the fixture and its shown vector are
    // destroyed.
    void TearDown() override { SetPdfShowHook({}); }

    std::vector<std::pair<QString, QString>> shown;
    bool showAnswer = true;
};

} // namespace

TEST_F(PdfMakerTest, PriceSheetShowsCodesBandsRemarksAndVersion)
{
    TZadoParts part = pricedPart();
    setText(part.DataPath, u"0,10,4,0,3,0,2400,0,0,0"_s); // stock class B, list price 2400
    QString error;
    // The last number passed, 1520, appears as "Ver.1.52" on the sheet, and prices appear with
    // thousands separators.
    const QString path = MakeKakakuPDF(part, u"板厚公差はJIS B 0405 中級"_s, u"お見積有効期限は30日です"_s, 1520, error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    EXPECT_TRUE(path.startsWith(PdfMakerFolder()));
    const PdfText pdf = readPdf(path);
    ASSERT_EQ(pdf.pages, 1);
    for (const QString &expected :
         {u"価格計算書"_s, u"株式会社Holven"_s, u"E24050001"_s, u"C1-BKTL-0042"_s, u"BKTL-SS400-W50-H80-T6"_s,
          u"L形ブラケット"_s, u"12,300"_s, u"11,000"_s, u"9,800"_s, u"1 ～ 4"_s, u"10 ～"_s, u"実働7日目"_s,
          u"ストーク定価：2400円"_s, u"板厚公差はJIS B 0405 中級"_s, u"お見積有効期限は30日です"_s, u"Ver.1.52"_s})
        EXPECT_TRUE(pdf.text.contains(fold(expected))) << expected.toStdString();
}

TEST_F(PdfMakerTest, PriceSheetUsesTheDiscountedTableWhenFlagged)
{
    TZadoParts part = pricedPart();
    // With NBK_Flg set to '1' the sheet prints PriceRange2 under "割引価格", and the normal bands do
    // not appear.
    part.NBK_Flg = u'1';
    setBand(part.PriceRange2[0], 1, 99, 7700, 3);
    QString error;
    const PdfText pdf = readPdf(MakeKakakuPDF(part, {}, {}, 0, error));
    EXPECT_TRUE(pdf.text.contains(u"割引価格"_s));
    EXPECT_TRUE(pdf.text.contains(u"7,700"_s));
    EXPECT_FALSE(pdf.text.contains(u"12,300"_s));
    EXPECT_FALSE(pdf.text.contains(u"Ver."_s)); // no version given
}

TEST_F(PdfMakerTest, EstimateListsLinesAndTotalsThePricedOnes)
{
    // This line has a unit price of 0 and no ERNO, so it is printed with its stock class and
    // remark. It stays out of the total: 3 × 1250 = 3,750 plus 10 × 2000 = 20,000 gives ￥23,750-.
    TOderParts failed = orderPart(u"C1-XXXX-0001"_s, 2, 0, QString());
    setText(failed.PriceBikou, u"価格マスタに該当なし"_s);
    failed.Stoke = u'B';
    const std::vector<TOrderFILE> orders = {orderOf(orderPart(u"PLT-A-100"_s, 3, 1250)), orderOf(failed),
                                            orderOf(orderPart(u"PLT-B-200"_s, 10, 2000))};
    QString error;
    const QString path = MakeMitumoriPDF(orders, error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const PdfText pdf = readPdf(path);
    ASSERT_EQ(pdf.pages, 1);
    for (const QString &expected :
         {u"御見積書"_s, u"株式会社テスト精機　御中"_s, u"山田太郎　様"_s, u"M24050007"_s, u"PLT-A-100"_s,
          u"C1-XXXX-0001"_s, u"PLT-B-200"_s, u"1,250"_s, u"3,750"_s, u"20,000"_s, u"￥23,750-"_s, u"ストーク：B"_s,
          u"価格マスタに該当なし"_s, u"合計金額に含まれていません"_s})
        EXPECT_TRUE(pdf.text.contains(fold(expected))) << expected.toStdString();
}

TEST_F(PdfMakerTest, EstimateBreaksPagesAfterTheLinesPerPage)
{
    std::vector<TOrderFILE> orders;
    for (int i = 1; i <= 9; ++i)
        orders.push_back(orderOf(orderPart(u"PLT-%1"_s.arg(i), 1, 1000)));
    // Nine lines at four per page give 4 + 4 + 1, which is three pages numbered up to "3 / 3". The
    // total is 9 × 1000 = 9,000.
    SetMitumoriPartsPerPage(4);
    QString error;
    const PdfText pdf = readPdf(MakeMitumoriPDF(orders, error));
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_TRUE(pdf.text.contains(u"3 / 3"_s));
    EXPECT_TRUE(pdf.text.contains(u"9,000"_s));
}

TEST_F(PdfMakerTest, NothingToPrintGivesAnErrorAndNoFile)
{
    TZadoParts unpriced = pricedPart();
    setText(unpriced.ERNO, QString());
    TZadoParts noBands = pricedPart();
    // Setting every band to zero must count as unpriced, just like an empty ERNO.
    std::memset(&noBands.PriceRange, 0, sizeof noBands.PriceRange);
    for (const TZadoParts &part : {unpriced, noBands}) {
        QString error;
        EXPECT_TRUE(MakeKakakuPDF(part, {}, {}, 1520, error).isEmpty());
        EXPECT_TRUE(error.contains(u"価格が計算されていない"_s)) << error.toStdString();
    }
    // The estimate fails on an empty list and on an order file with no parts, both with one
    // message. It fails with another message when no part has a price.
    const std::vector<std::pair<std::vector<TOrderFILE>, QString>> estimates = {
        {{}, u"見積する部品がありません"_s},
        {{TOrderFILE{}}, u"見積する部品がありません"_s},
        {{orderOf(orderPart(u"PLT-A"_s, 1, 0, QString()))}, u"価格が計算された部品がありません"_s},
    };
    for (const auto &[orders, message] : estimates) {
        QString error;
        EXPECT_TRUE(MakeMitumoriPDF(orders, error).isEmpty());
        EXPECT_TRUE(error.contains(message)) << error.toStdString();
    }
    // None of the failed calls above may leave a PDF in the maker folder.
    EXPECT_EQ(documentCount(), 0);
}

TEST(PdfMakerText, SplitsRemarksMessageAndVersion)
{
    struct Case
    {
        QString text;
        QString remarks;
        QString message;
        int sysVer;
    } cases[] = {
        {u"備考[|]見積[|]1520"_s, u"備考"_s, u"見積"_s, 1520},
        {u"備考だけ"_s, u"備考だけ"_s, {}, 0},
        {u"備考[|]見積"_s, u"備考"_s, u"見積"_s, 0},
        {u"[|][|]abc"_s, {}, {}, 0},
        {u"a[|]b[|]c[|]1600"_s, u"a"_s, u"b[|]c"_s, 1600},
    };
    for (const Case &c : cases) {
        const KakakuText t = SplitKakakuText(c.text);
        EXPECT_EQ(t.remarks, c.remarks) << c.text.toStdString();
        EXPECT_EQ(t.estimateMessage, c.message) << c.text.toStdString();
        EXPECT_EQ(t.sysVer, c.sysVer) << c.text.toStdString();
    }
}

TEST(PdfMakerAnsi, MirrorComesBackAsTheWideRecord)
{
    TZadoParts part = pricedPart();
    // Half-width katakana take one byte each in code page 932, which tests the byte lengths of the
    // ANSI fields.
    setText(part.Face, u"ﾕﾆｸﾛ"_s); // half-width katakana: one byte each
    part.Mode = u'1';
    part.Kind = u'3';
    TZadoPartsA mirror;
    PartsToAnsi(part, mirror);
    TZadoParts back;
    AnsiToParts(mirror, back);
    EXPECT_EQ(FixedText::text(back.SinaNm), u"L形ブラケット"_s);
    EXPECT_EQ(FixedText::text(back.Face), u"ﾕﾆｸﾛ"_s);
    EXPECT_EQ(back.Mode, u'1');
    EXPECT_EQ(back.Kind, u'3');
    EXPECT_EQ(back.PriceRange[1].Uri, 11000);
    EXPECT_EQ(back.PriceRange[2].Nouki, 7);

    TOrderFILE order = orderOf(orderPart(u"PLT-A-100"_s, 3, 1250));
    order.UserInfo.CST_CD = 4711;
    // The order file survives OrderFileToAnsi and AnsiToOrderFile with its company, customer code,
    // scaled unit price and quantity.
    const TOrderFILE orderBack = AnsiToOrderFile(OrderFileToAnsi(order));
    ASSERT_EQ(orderBack.PartsRec.size(), 1u);
    EXPECT_EQ(FixedText::text(orderBack.UserInfo.Company), u"株式会社テスト精機"_s);
    EXPECT_EQ(orderBack.UserInfo.CST_CD, 4711);
    EXPECT_EQ(orderBack.PartsRec[0].Urine, 12500000);
    EXPECT_EQ(orderBack.PartsRec[0].Suryo, 3);
}

TEST_F(PdfMakerTest, AnsiCallsMakeAndShowTheDocuments)
{
    TZadoPartsA mirror;
    PartsToAnsi(pricedPart(), mirror);
    // The ANSI call takes code page 932 text in the "remarks[|]message[|]version" form and shows
    // the sheet with SinaCD as the caption.
    const QByteArray text = Cp932::encode(u"在庫品は即日出荷[|]有効期限：30日[|]1520"_s);
    AnsiKakakuPDF(&mirror, text.constData());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second, u"C1-BKTL-0042"_s);
    const PdfText sheet = readPdf(shown[0].first);
    for (const QString &expected : {u"L形ブラケット"_s, u"在庫品は即日出荷"_s, u"有効期限：30日"_s, u"Ver.1.52"_s})
        EXPECT_TRUE(sheet.text.contains(expected)) << expected.toStdString();

    const std::vector<TOrderFILEAnsi> orders = {OrderFileToAnsi(orderOf(orderPart(u"PLT-A-100"_s, 3, 1250)))};
    // AnsiMitumoriPDF shows the estimate through the same hook, so it becomes the second entry in
    // shown.
    AnsiMitumoriPDF(orders);
    ASSERT_EQ(shown.size(), 2u);
    const PdfText estimate = readPdf(shown[1].first);
    EXPECT_TRUE(estimate.text.contains(u"株式会社テスト精機"_s));
    EXPECT_TRUE(estimate.text.contains(u"3,750"_s));
}

TEST_F(PdfMakerTest, AnsiCallsRaiseWhatTheCallerShows)
{
    TZadoParts unpriced = pricedPart();
    setText(unpriced.ERNO, QString());
    TZadoPartsA mirror;
    PartsToAnsi(unpriced, mirror);
    // messageOf returns the message of a raised AppError, or an empty text when the call returns
    // normally.
    auto messageOf = [](const auto &call) {
        try {
            call();
        } catch (const AppError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_TRUE(messageOf([&] { AnsiKakakuPDF(&mirror, "x"); }).contains(u"価格が計算されていない"_s));
    // A null mirror must also raise an AppError with some message.
    EXPECT_FALSE(messageOf([&] { AnsiKakakuPDF(nullptr, nullptr); }).isEmpty());
    EXPECT_TRUE(messageOf([&] { AnsiMitumoriPDF({}); }).contains(u"見積する部品がありません"_s));
    // No failed call may reach the show hook.
    EXPECT_TRUE(shown.empty());

    showAnswer = false; // the viewer could not be started
    PartsToAnsi(pricedPart(), mirror);
    // When the hook answers false, the sheet is built but the call raises the "表示できません" error.
    EXPECT_TRUE(messageOf([&] { AnsiKakakuPDF(&mirror, nullptr); }).contains(u"表示できません"_s));
}

namespace {

// The maker on the documents is the one the installation's "Maker.ini" names; the estimate states
// how its prices stand to the tax and until when it holds.
TEST_F(PdfMakerTest, DocumentsNameTheDeliveredMakerAndTheEstimateItsTerms)
{
    VeltoTest::TempRoot root;
    // The maker's name, its postcode and address line, its TEL and FAX line and the tax text come
    // from this file. The built-in maker name must not appear.
    root.write(u"Maker.ini"_s,
               u"[MAKER]\r\nNAME=株式会社見本製作所\r\nSECTION=部品課\r\nPOSTCODE=100-0001\r\n"
               u"ADDRESS=東京都千代田区見本1-1\r\nTEL=03-1111-2222\r\nFAX=03-1111-3333\r\n"
               u"ORDER_DESK=受注係\r\nORDER_FAX=03-1111-4444\r\n"
               u"[ESTIMATE]\r\nTAX=表示価格は税抜きです。\r\nVALID_DAYS=14\r\n"_s);
    QString error;
    const PdfText sheet = readPdf(MakeKakakuPDF(pricedPart(), QString(), QString(), 1520, error));
    for (const QString &expected : {u"株式会社見本製作所"_s, u"〒100-0001 東京都千代田区見本1-1"_s,
                                    u"TEL：03-1111-2222　FAX：03-1111-3333"_s, u"表示価格は税抜きです。"_s})
        EXPECT_TRUE(sheet.text.contains(fold(expected))) << expected.toStdString();
    EXPECT_FALSE(sheet.text.contains(u"株式会社Holven"_s));

    const PdfText estimate = readPdf(MakeMitumoriPDF({orderOf(orderPart(u"PLT-A-100"_s, 3, 1250))}, error));
    // The validity date is today plus VALID_DAYS, 14 here, in the yyyy/MM/dd form.
    const QString until = QDate::currentDate().addDays(14).toString(u"yyyy/MM/dd"_s);
    for (const QString &expected : {u"株式会社見本製作所"_s, u"表示価格は税抜きです。"_s,
                                    QString(u"見積有効期限："_s + until + u"（発行日から14日間）"_s)})
        EXPECT_TRUE(estimate.text.contains(fold(expected))) << expected.toStdString();

    // The FAX order sheet goes to the order desk's own FAX number.
    TOrderPrintInfo info{};
    info.Parts = {orderPart(u"PLT-A-100"_s, 3, 1250)};
    // The FAX order sheet is addressed to ORDER_DESK with ORDER_FAX, not with the general FAX
    // number.
    const QString fax = FaxOrderSheet::MakeFaxOrderPDF(info, false, 1520, error);
    ASSERT_FALSE(fax.isEmpty()) << error.toStdString();
    const PdfText order = readPdf(fax);
    for (const QString &expected : {u"株式会社見本製作所 受注係 行"_s, u"FAX：03-1111-4444"_s})
        EXPECT_TRUE(order.text.contains(fold(expected))) << order.text.toStdString();
}

} // namespace
