// Fixed text fields, the byte layout of written part files and the single-byte mirrors.
#include "part_test_util.h"

#include "app/cp932.h"
#include "parts/ansi_mirror.h"
#include "parts/nvf_binary.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// memcpy reads a value at any offset without an aligned access, in host byte order. The caller
// must make sure offset plus sizeof(T) lies inside the array.
template <typename T>
T at(const QByteArray &bytes, qsizetype offset)
{
    T v;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

// Reads at most `units` UTF-16 code units at the offset. Like the field readers, it stops at the
// first NUL.
QString wideAt(const QByteArray &bytes, qsizetype offset, qsizetype units)
{
    return FixedText::detail::getWide(bytes.constData() + offset, std::size_t(units));
}

} // namespace

TEST(FixedText, CutsAtCapacityAndZeroFills)
{
    struct Case { QString in; QString out; };
    // A field of 5 units keeps 4 characters plus a terminator. "abc" plus an emoji needs 5 units,
    // so the surrogate pair is dropped. "ab" plus an emoji needs exactly 4 and fits.
    const Case cases[] = {
        {u""_s, u""_s},
        {u"abcd"_s, u"abcd"_s},          // capacity − 1 fits whole
        {u"abcdef"_s, u"abcd"_s},        // cut
        {u"abc\U0001F600"_s, u"abc"_s},  // a pair that does not fit whole is dropped, not halved
        {u"ab\U0001F600"_s, u"ab\U0001F600"_s},
        {u"ab\0cd"_s, u"ab"_s},          // readers stop at the first NUL
    };
    for (const Case &c : cases) {
        FixedText::WideChars<5> field;
        // Pre-filling with 0xAB makes any byte that setText fails to clear show up in the loop
        // below.
        std::memset(&field, 0xAB, sizeof field);
        FixedText::setText(field, c.in);
        EXPECT_EQ(FixedText::text(field), c.out) << qPrintable(c.in);
        unsigned char raw[sizeof field];
        std::memcpy(raw, &field, sizeof raw);
        // Checking starts right after the text that may remain. For "abcdef" that is byte 8, where
        // only the terminator unit must be zero.
        for (std::size_t i = 2 * std::size_t(std::min<qsizetype>(c.in.size(), 4)); i < sizeof raw; ++i)
            ASSERT_EQ(raw[i], 0) << "byte " << i << " not cleared";
    }
    // A field filled to the brim without a terminator reads its whole capacity.
    FixedText::WideChars<3> full;
    // Three units are copied with no terminator, so the whole field is read.
    std::memcpy(&full, u"xyz", 6);
    EXPECT_EQ(FixedText::text(full), u"xyz"_s);
}

TEST(FixedText, SingleByteCutKeepsDoubleByteCharactersWhole)
{
    char field[6];
    // Each of these kana is 2 bytes in code page 932, and 5 bytes fit in the field. Taking the
    // fifth byte would split the third kana, so the cut stops at 4 bytes and byte 4 holds the
    // terminator.
    FixedText::setAnsi(field, Cp932::encode(u"あいう"_s)); // 6 bytes, 5 fit: only two characters
    EXPECT_EQ(Cp932::decode(FixedText::ansi(field)), u"あい"_s);
    EXPECT_EQ(field[4], 0);
    // These characters take 1 + 1 + 2 + 1 = 5 bytes, which fits the field exactly.
    FixedText::setAnsi(field, Cp932::encode(u"aｱいb"_s)); // half-width kana is one byte
    EXPECT_EQ(Cp932::decode(FixedText::ansi(field)), u"aｱいb"_s);
}

TEST(PartFileLayout, WrittenBodyMatchesTheRecordOffsets)
{
    TZadoFILE file = PartTest::sampleFile(1);
    TZadoParts &p = file.PartsRec[0];
    FixedText::setText(p.RiloTanCode, u"T1-0000456"_s);
    FixedText::setText(p.Kousinday, u"240201091500"_s);
    p.DataSize = 0;
    p.PriceRange[1].Sitanka = 777;
    FixedText::setText(p.PriceRange[6].Siirecd, u"S07"_s);

    const QByteArray bytes = NvfBinary::write(file);
    ASSERT_GE(bytes.size(), 12);
    // The header is "FNVF" in UTF-16LE followed by version 200 (0xC8) as 16 bits. The compressed
    // body starts at byte 10.
    EXPECT_EQ(bytes.left(10), QByteArray("F\0N\0V\0F\0\xC8\0", 10));
    EXPECT_EQ(bytes.mid(10, 2), QByteArray("\x78\x9C")); // zlib header of the default level

    const QByteArray body = PartTest::inflateBody(bytes);
    // 1212 bytes of file properties are followed by one part record of 13783 bytes. There is no
    // user block because this is not an order, and DataSize 0 adds no drawing.
    ASSERT_EQ(body.size(), 1212 + 13783); // one part, no drawing, no user block
    // Title is 51 units (102 bytes) at offset 0 and Owner follows at 102. The part count byte is
    // at 184. Memo is 513 units from 185, ending at 1211, where the order flag byte sits.
    EXPECT_EQ(wideAt(body, 0, 51), u"試作ブラケット"_s);
    EXPECT_EQ(wideAt(body, 102, 41), u"設計一課"_s);
    EXPECT_EQ(quint8(body[184]), 1);
    EXPECT_EQ(wideAt(body, 185, 513), u"メモ\r\n二行目"_s);
    EXPECT_EQ(quint8(body[1211]), 0);

    const qsizetype part = 1212;
    EXPECT_EQ(at<quint16>(body, part + 0), 1520);
    EXPECT_EQ(quint8(body[part + 2]), 1);
    EXPECT_EQ(wideAt(body, part + 63, 31), u"T1-0000456"_s);
    EXPECT_EQ(wideAt(body, part + 125, 256), u"BRKA-SS400-W30-L100"_s);
    EXPECT_EQ(wideAt(body, part + 1463, 201), u"アングルブラケット"_s);
    EXPECT_EQ(at<quint16>(body, part + 2275), 10);
    // Price bands start at part offset 3519 and each takes 194 bytes. Within a band, Uri is at 8,
    // Sitanka at 12, Siirecd at 22 and Bikou at 32.
    EXPECT_EQ(at<qint32>(body, part + 3519 + 194 + 12), 777);      // PriceRange[1].Sitanka
    EXPECT_EQ(wideAt(body, part + 3519 + 6 * 194 + 32, 81), u"帯6"_s); // PriceRange[6].Bikou
    EXPECT_EQ(wideAt(body, part + 3519 + 6 * 194 + 22, 5), u"S07"_s);
    EXPECT_EQ(wideAt(body, part + 5817, 13), u"240201091500"_s);
    EXPECT_EQ(quint8(body[part + 5844]), 1);
    EXPECT_EQ(at<char16_t>(body, part + 5847), u'1');
    EXPECT_EQ(at<qint32>(body, part + 6363), 0);
    // Position is read as 2001 units at offset 8419.
    EXPECT_EQ(wideAt(body, part + 8419, 2001), QString(2000, u'p'));
    EXPECT_EQ(at<quint16>(body, part + 12421), 65535);
    EXPECT_EQ(at<char16_t>(body, part + 12423), u'2');
    // The second price table starts at part offset 12425 and uses the same 194-byte band layout.
    EXPECT_EQ(at<qint32>(body, part + 12425 + 6 * 194 + 8), 894); // PriceRange2[6].Uri
}

TEST(PartFileLayout, UserBlockAndDrawingBytesSitBetweenRecords)
{
    const TZadoFILE file = PartTest::sampleFile(2, true, true);
    const QByteArray body = PartTest::inflateBody(NvfBinary::write(file));
    // In an order file, a 1782-byte user block follows the properties. Each part record is then
    // followed directly by its own drawing bytes, here 100 and 101.
    ASSERT_EQ(body.size(), 1212 + 1782 + (13783 + 100) + (13783 + 101));
    EXPECT_EQ(wideAt(body, 1212 + 14, 81), u"ホルベン精機株式会社"_s);
    // The order date is a double at offset 1622 of the user block. CST_CD is a 32-bit integer in
    // the block's last four bytes, at 1778.
    EXPECT_EQ(at<double>(body, 1212 + 1622), 45321.5);
    EXPECT_EQ(at<qint32>(body, 1212 + 1778), -42);
    const qsizetype first = 1212 + 1782;
    EXPECT_EQ(body.mid(first + 13783, 100), QByteArray(100, 'a'));
    const qsizetype second = first + 13783 + 100;
    EXPECT_EQ(quint8(body[second + 2]), 2);                // IDX of the second part
    // The second part's drawing ends the body, so everything after its record is the drawing.
    EXPECT_EQ(body.mid(second + 13783), QByteArray(101, 'b'));
}

TEST(AnsiMirror, PartsToAnsiConvertsTextsCharactersNumbersAndBands)
{
    TZadoFILE file = PartTest::sampleFile(1, false, true);
    TZadoParts &p = file.PartsRec[0];
    // 412 double-byte characters take 824 bytes, so the single-byte field keeps only 206 of them.
    FixedText::setText(p.CatalogCD, QString(412, u'型'));  // 824 bytes in code page 932: cut to 412
    p.Kind = u'ア';                                         // a double-byte character: its lead byte
    p.DrawKind = u'ｱ';

    TZadoPartsA a;
    // Filling with 0x55 shows fields the conversion does not write. The second price table and
    // DrawData are expected to come out zero, so they are cleared rather than left alone.
    std::memset(&a, 0x55, sizeof a);
    PartsToAnsi(p, a);
    EXPECT_EQ(Cp932::decode(FixedText::ansi(a.SinaNm)), u"アングルブラケット"_s);
    EXPECT_EQ(Cp932::decode(FixedText::ansi(a.CatalogCD)), QString(206, u'型'));
    EXPECT_EQ(Cp932::decode(FixedText::ansi(a.Position)), QString(2000, u'p'));
    // Unary + promotes the char and small integer fields to int, so they compare and print as
    // numbers.
    EXPECT_EQ(+a.Kind, Cp932::encode(u"ア"_s).at(0));
    EXPECT_EQ(+a.DrawKind, Cp932::encode(u"ｱ"_s).at(0));
    EXPECT_EQ(+a.Mode, '0');
    EXPECT_EQ(+a.Sysver, 1520);
    EXPECT_EQ(+a.Suryo, 10);
    EXPECT_EQ(+a.Weight, 65535);
    EXPECT_EQ(+a.isTrevo, 1);
    EXPECT_EQ(+a.DataSize, 100);
    for (int b = 0; b < 7; ++b) {
        EXPECT_EQ(+a.PriceRange[b].NUMMIN, b * 10 + 1);
        EXPECT_EQ(+a.PriceRange[b].Uri, 1000 - b);
        EXPECT_EQ(+a.PriceRange[b].NounyuKbn, 'A');
        EXPECT_EQ(Cp932::decode(FixedText::ansi(a.PriceRange[b].Bikou)), u"帯"_s + QString::number(b));
        EXPECT_EQ(+a.PriceRange2[b].Uri, 0) << "the discounted table is not copied";
    }
    EXPECT_EQ(+a.DrawData, 0u);
}

TEST(AnsiMirror, OrderFileCarriesHeaderUserBlockAndParts)
{
    TOrderFILE order{};
    // The single-byte header below is expected to read "FNVF" in 4 bytes.
    std::copy(std::begin(kNvfCheckStr), std::end(kNvfCheckStr), order.CheckStr);
    order.Ver = 200;
    FixedText::setText(order.Prop.Title, u"見積"_s);
    FixedText::setText(order.UserInfo.PW, u"0123456789abcdefXYZ"_s); // 16 units: 15 kept
    order.UserInfo.CST_CD = 7;
    TOderParts &p = order.PartsRec.emplace_back();
    p.Urine = 12345678; // 1234.5678 yen
    p.Stoke = u'B';
    FixedText::setText(p.ChuNO, u"注文番号"_s);

    const TOrderFILEAnsi a = OrderFileToAnsi(order);
    EXPECT_EQ(QByteArray(a.File.CheckStr, 4), QByteArray("FNVF"));
    EXPECT_EQ(+a.File.Ver, 200);
    EXPECT_EQ(Cp932::decode(FixedText::ansi(a.File.Prop.Title)), u"見積"_s);
    EXPECT_EQ(FixedText::ansi(a.File.UserInfo.PW), QByteArray("0123456789abcde"));
    EXPECT_EQ(+a.File.UserInfo.CST_CD, 7);
    ASSERT_EQ(a.PartsRec.size(), 1u);
    EXPECT_EQ(+a.PartsRec[0].Urine, 12345678);
    EXPECT_EQ(+a.PartsRec[0].Stoke, 'B');
    EXPECT_EQ(Cp932::decode(FixedText::ansi(a.PartsRec[0].ChuNO)), u"注文番号"_s);
}
