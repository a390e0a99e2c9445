/*
 * Tests the order-code input check and the batch converter that turns a CSV of codes into a CP932
 * "CNV_" file beside it. A typed code is first cleaned, and the fault check then runs on the
 * cleaned text. The batch is run in two modes, keyed lines and current codes, and can stop through
 * its progress callback, keeping the lines already written.
 */
#include "orders/std_code_convert.h"

#include "app/cp932.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

TEST(StdCodeInput, CleansAndRefusesOtherCharacters)
{
    struct Case
    {
        QString typed, cleaned, fault;
    } cases[] = {
        {u" KBL3-SPCC-A60.5\r\n"_s, u"KBL3-SPCC-A60.5"_s, {}},
        {u"KBL3\r\n-SPCC"_s, u"KBL3-SPCC"_s, {}},
        // A full-width character is named before any other fault.
        {u"KB_Ｌ3"_s, u"KB_Ｌ3"_s, u"入力したコードに全角文字が含まれています"_s},
        {u"KB L3"_s, u"KB L3"_s, u"入力したコードに不正な文字が含まれています→\" \""_s},
        {u"KB_L3,"_s, u"KB_L3,"_s, u"入力したコードに不正な文字が含まれています→\"_\""_s},
        // Half-width katakana is one byte, so it is an invalid character, not a full-width one.
        {u"KBｱ3"_s, u"KBｱ3"_s, u"入力したコードに不正な文字が含まれています→\"ｱ\""_s},
    };
    // Cleaning removes surrounding spaces and every CR or LF, even inside the code, but an inner
    // space stays for the fault check to name.
    for (const Case &c : cases) {
        const QString cleaned = StdCodeCleaned(c.typed);
        EXPECT_EQ(cleaned, c.cleaned);
        EXPECT_EQ(StdCodeFault(cleaned), c.fault) << qPrintable(c.typed);
    }
}

class StdCodeBatchTest : public ::testing::Test
{
protected:
    // The callback returns false once the done count equals stopAfter, so the default of -1 never
    // stops the run. The output is read back from "CNV_codes.csv" in the input's folder as CP932.
    QStringList run(StdCodeBatch::Mode mode, const QString &input, int stopAfter = -1, bool *stopped = nullptr)
    {
        root.write(u"in/codes.csv"_s, input);
        const StdCodeBatch batch(VeltoTest::deliveryDir(), mode);
        QString error;
        EXPECT_TRUE(batch.Run(
            root.file(u"in/codes.csv"_s), [stopAfter](int done) { return done != stopAfter; }, &error, stopped))
            << qPrintable(error);
        bool ok = false;
        const QString out = Cp932::readFile(root.file(u"in/CNV_codes.csv"_s), &ok);
        EXPECT_TRUE(ok);
        QStringList lines = out.split(u"\r\n"_s);
        // The piece after the last split is empty only when the file ends with CR LF.
        EXPECT_EQ(lines.takeLast(), QString()); // every line ends with CR LF
        return lines;
    }

    VeltoTest::TempRoot root;
};

TEST_F(StdCodeBatchTest, KeyedLinesGiveKeyCodeAndResult)
{
    const QStringList lines = run(StdCodeBatch::Keyed, u"\"A1\",\"KBL3-SPCC-A60-B40-W50\"\r\n"
                                                       u"\r\n"
                                                       u"B2,KZZ9-SS400\r\n"
                                                       u"  \r\n"
                                                       u"ｺｰﾄﾞ3,KBL3-SPCC-A60-B40-W50\n"_s);
    // Keyed lines are a key and a code; each output line quotes both plus the result. A line
    // ending in LF alone is still read.
    ASSERT_EQ(lines.size(), 3); // blank lines are skipped
    EXPECT_EQ(lines[0], u"\"A1\",\"KBL3-SPCC-A60-B40-W50\",\"RILO-KLBR-L-STD-T3.0-A60-B40-W50-S100-{STD}\""_s);
    // A code the tables do not know: the converter's message on one line.
    EXPECT_TRUE(lines[1].startsWith(u"\"B2\",\"KZZ9-SS400\",\"置換データの取得エラー："_s)) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[1].contains(u"が対象です。 また"_s)) << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], u"\"ｺｰﾄﾞ3\",\"KBL3-SPCC-A60-B40-W50\",\"RILO-KLBR-L-STD-T3.0-A60-B40-W50-S100-{STD}\""_s);
}

TEST_F(StdCodeBatchTest, CurrentCodesAndStop)
{
    const QString input = u"KPA6-SS400-A100-B50\r\nKZZ9-SS400\r\nKBL3-SPCC-A60-B40-W50\r\n"_s;
    const QStringList lines = run(StdCodeBatch::CurrentCodes, input);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], u"\"KPA6-SS400-A100-B50\",\"KPLA6-SS400-A100-B50\""_s);
    EXPECT_EQ(lines[1], u"\"KZZ9-SS400\",\"型式変換ツールは 2009年度版カタログ掲載　板金/プレート加工品（KB□□□/KP□□□ "
                        u"のみ）が対象です。 また、現型式は発注型式を入力してください。\""_s);
    EXPECT_EQ(lines[2], u"\"KBL3-SPCC-A60-B40-W50\",\"KLBR-T3.0-A60-B40-W50-SPCC\""_s);

    // Stopped after the second line: the two lines written stay, the rest is not converted.
    bool stopped = false;
    // With stopAfter 2 the callback refuses at the second line, so exactly the first two converted
    // lines remain.
    EXPECT_EQ(run(StdCodeBatch::CurrentCodes, input, 2, &stopped), lines.mid(0, 2));
    EXPECT_TRUE(stopped);
}

TEST_F(StdCodeBatchTest, MissingInputIsReported)
{
    QString error;
    // An empty callback is accepted; a missing input file makes Run return false and fill the
    // error.
    EXPECT_FALSE(StdCodeBatch(VeltoTest::deliveryDir(), StdCodeBatch::Keyed).Run(root.file(u"none.csv"_s), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The output name is the input name with "CNV_" in front, in the same folder.
    EXPECT_EQ(StdCodeBatch::OutputFile(u"/a/b/x.csv"_s), u"/a/b/CNV_x.csv"_s);
}

} // namespace
