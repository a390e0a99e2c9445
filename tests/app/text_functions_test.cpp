#include "app/text_functions.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

TEST(SplitFirst, TakesTheTextBeforeTheFirstSeparator)
{
    struct Case
    {
        QString text, separator, first, rest;
    };
    const Case cases[] = {
        {u"AB-CD-EF"_s, u"-"_s, u"AB"_s, u"CD-EF"_s}, {u"ABC"_s, u"-"_s, u"ABC"_s, u""_s},
        {u"-AB"_s, u"-"_s, u""_s, u"AB"_s},           {u"AB-"_s, u"-"_s, u"AB"_s, u""_s},
        {u"A::B::C"_s, u"::"_s, u"A"_s, u"B::C"_s},   {u""_s, u","_s, u""_s, u""_s},
    };
    for (const Case &c : cases) {
        QString text = c.text;
        EXPECT_EQ(SplitFirst(text, c.separator), c.first) << c.text.toStdString();
        EXPECT_EQ(text, c.rest) << c.text.toStdString();
    }
    // Taking fields one by one walks the whole text.
    QString code = u"RILO-L100-W50"_s;
    QStringList fields;
    while (!code.isEmpty())
        fields << SplitFirst(code, u"-"_s);
    EXPECT_EQ(fields, (QStringList{u"RILO"_s, u"L100"_s, u"W50"_s}));
}

TEST(QuoteSql, DoublesQuotesAndWraps)
{
    EXPECT_EQ(QuoteSql(u"O'Brien"_s), u"'O''Brien'"_s);
    EXPECT_EQ(QuoteSql(u""_s), u"''"_s);
    EXPECT_EQ(QuoteSql(u"''"_s), u"''''''"_s);
    EXPECT_EQ(QuoteSql(u"x'); DROP TABLE t;--"_s), u"'x''); DROP TABLE t;--'"_s);
}

TEST(WidthConversion, ConvertsWidthAndKana)
{
    struct Case
    {
        QString (*convert)(const QString &);
        QString in, out;
    };
    const Case cases[] = {
        {ToFullWidth, u"ABC-123 xyz"_s, u"ＡＢＣ－１２３　ｘｙｚ"_s},
        {ToFullWidth, u"ｶﾞｲﾄﾞ"_s, u"ガイド"_s},
        {ToFullWidth, u"日本"_s, u"日本"_s},
        {ToHalfWidth, u"ＡＢＣ－１２３　ｘｙｚ"_s, u"ABC-123 xyz"_s},
        {ToHalfWidth, u"ガイド"_s, u"ｶﾞｲﾄﾞ"_s},
        {ToKatakana, u"がいど ABC"_s, u"ガイド ABC"_s},
        {ToKatakana, u"カタカナ"_s, u"カタカナ"_s},
        {ToHalfWidth, u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.convert(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(ToFullWidth(QString(300, u'a')), QString(255, QChar(0xFF41)));
}

TEST(KeyFilters, KeepOnlyTheirCharacters)
{
    struct Case
    {
        void (*filter)(QChar &);
        QString kept, dropped;
    };
    const Case cases[] = {
        {DigitKeyFilter, u"0123456789\b\t\n\r"_s, u"aA-. /:\x1b１"_s},
        {CodeKeyFilter, u"-.09AZaz"_s, u" _/\b@[`{:,ａ"_s},
        {AsciiKeyFilter, u"!#$%&*+-./09@AZ^_`az{}"_s, u" \"'(),:;<=>?[\\]|~\bあ"_s},
    };
    for (const Case &c : cases) {
        for (const QChar ch : c.kept) {
            QChar key = ch;
            c.filter(key);
            EXPECT_EQ(key, ch) << "kept " << int(ch.unicode());
        }
        for (const QChar ch : c.dropped) {
            QChar key = ch;
            c.filter(key);
            EXPECT_EQ(key, QChar()) << "dropped " << int(ch.unicode());
        }
    }
}

TEST(FirstInvalidCodeChar, FindsTheFirstCharacterOutsideCodes)
{
    EXPECT_EQ(FirstInvalidCodeChar(u"RILO-L100.5"_s), std::nullopt);
    EXPECT_EQ(FirstInvalidCodeChar(u""_s), std::nullopt);
    EXPECT_EQ(FirstInvalidCodeChar(u"AB C_D"_s), std::optional<QChar>(u' '));
    EXPECT_EQ(FirstInvalidCodeChar(u"ＡB"_s), std::optional<QChar>(QChar(0xFF21)));
}

TEST(SplitLettersNumber, SplitsLeadingLettersFromANumber)
{
    struct Case
    {
        QString text;
        bool ok;
        QString letters, number;
    };
    const Case cases[] = {
        {u"l100"_s, true, u"L"_s, u"100"_s},
        {u"WD12.5"_s, true, u"WD"_s, u"12.5"_s},
        {u"T-3"_s, true, u"T"_s, u"-3"_s},
        {u"25"_s, true, u""_s, u"25"_s},
        {u"ABCDEFGHIJKLMNOPQ1"_s, true, u"ABCDEFGHIJKLMNO"_s, u"1"_s},
        {u"L10X"_s, false, u"L"_s, u"10X"_s},
        {u"L"_s, false, u"L"_s, u""_s},
        {u"ＬＬ5"_s, false, u""_s, u"ＬＬ5"_s},
    };
    for (const Case &c : cases) {
        QString letters, number, message;
        EXPECT_EQ(SplitLettersNumber(c.text, letters, number, message), c.ok) << c.text.toStdString();
        EXPECT_EQ(letters, c.letters) << c.text.toStdString();
        EXPECT_EQ(number, c.number) << c.text.toStdString();
        EXPECT_EQ(message, c.ok ? QString() : u"数値が不正です"_s) << c.text.toStdString();
    }
    QString letters, number, message;
    EXPECT_TRUE(SplitLettersNumber(u"A1234567890123456"_s, letters, number, message));
    EXPECT_EQ(number, u"123456789012345"_s);
}

// Full width means two bytes in code page 932; half-width katakana and characters code page 932
// does not hold are not full width (the code check calls those invalid instead).
TEST(HasDoubleByteChar, TwoBytesInCodePage932)
{
    const std::pair<QString, bool> cases[] = {
        {u"KPLA6-SS400"_s, false}, {u"KPLA６"_s, true}, {u"ＫＰＬＡ"_s, true}, {u"KBLｱ"_s, false},
        {u"KBL　3"_s, true},       {u"KBL3é"_s, false}, {u"型式"_s, true},     {QString(), false},
    };
    for (const auto &[text, full] : cases)
        EXPECT_EQ(Velto::HasDoubleByteChar(text), full) << text.toStdString();
}
