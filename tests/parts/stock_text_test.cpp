// Stock price texts of the parts-list pricing window.
#include "scripted_prompts.h"

#include "parts/stock_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

// FillStockPriceList rewrites both the items and the current index. The first two counts keep the
// list price. From three pieces on, each row shows price × 0.9 × 3 ÷ count, truncated, so 1000 at
// 4 pieces gives 2700 ÷ 4 = 675.
TEST(StockText, FillStockPriceListTruncatesTheVolumeUnitPrice)
{
    // The list starts with a stale item and index, so each check shows they were replaced rather
    // than appended to.
    StockPriceList box{{u"old"_s}, 0};
    FillStockPriceList(box, 1000, 5);
    EXPECT_EQ(box.items, (QStringList{u"  1本 → 1000円"_s, u"  2本 → 1000円"_s, u"  3本 →  900円"_s,
                                      u"  4本 →  675円"_s, u"  5本 →  540円"_s}));
    // Index 2 is the 3本 row, the first discounted one.
    EXPECT_EQ(box.current, 2);
    FillStockPriceList(box, 333, 7); // 333 × 2.7 ÷ 7 = 128.44…
    EXPECT_EQ(box.items.last(), u"  7本 →  128円"_s);
    // With only two counts there is no discounted row, so current becomes -1. A five-digit price
    // simply widens past the four-place padding.
    FillStockPriceList(box, 12345, 2);
    EXPECT_EQ(box.items, (QStringList{u"  1本 → 12345円"_s, u"  2本 → 12345円"_s}));
    EXPECT_EQ(box.current, -1);
}

TEST(StockText, BuildStockTextNamesTheClassAndFillsTheList)
{
    const QString head = u"■ストーク\r\n"_s;
    const QString note = u"（同一サイズ3本以上のストーク単価 = ストーク定価ｘ0.9ｘ3÷本数）\r\n"_s;
    struct Case
    {
        QString list;
        QString text;
        QStringList items; // empty: the list is not touched
    };
    // Each case pairs a comma list with the whole text and the rows it leaves in the list. An
    // empty items means the list must keep its content. The last case shows non-integers in the
    // ninth and tenth places still give the no-stock text.
    const Case cases[] = {
        {u"1,10,4,0,0,0,0,0,3,1500"_s,
         head + u"　Aストーク（実働 3日目出荷）\r\n　ストーク定価：1500円/1本"_s + note + u"　5本以上は出荷日価格共にお見積"_s,
         {u"  1本 → 1500円"_s, u"  2本 → 1500円"_s, u"  3本 → 1350円"_s, u"  4本 → 1012円"_s}},
        {u"1,4,4,99,2,0,800,0"_s, // k2 = k3: one count less; k4 = 99: the tail takes k2
         head + u"　Bストーク（実働 2日目出荷）\r\n　ストーク定価：800円/1本"_s + note + u"　4本以上は出荷日価格共にお見積"_s,
         {u"  1本 →  800円"_s, u"  2本 →  800円"_s, u"  3本 →  720円"_s}},
        {u"1,9,2,0,0,5,0,2000,0,0"_s,
         head + u"　Cストーク（実働 5日目出荷）\r\n　ストーク定価：2000円/1本"_s + note + u"　3本以上は出荷日価格共にお見積"_s,
         {u"  1本 → 2000円"_s, u"  2本 → 2000円"_s}},
        {u"1,9,2,0,0,0,0,0"_s, head + u"　ストーク無し\r\n　3本以上は出荷日価格共にお見積"_s, {u"ストーク無し"_s}},
        {u"1,9,2,0,3,5,0,0,0,0"_s, u"■ストーク"_s, {}},
        {u"1,9,2,0,0,0,0,0,x,y"_s, head + u"　ストーク無し\r\n　3本以上は出荷日価格共にお見積"_s, {u"ストーク無し"_s}},
    };
    // A fresh box per case, so "untouched" proves the list was left alone.
    for (const Case &c : cases) {
        StockPriceList box{{u"untouched"_s}, 0};
        EXPECT_EQ(BuildStockText(c.list, &box), c.text) << qPrintable(c.list);
        EXPECT_EQ(box.items, c.items.isEmpty() ? QStringList{u"untouched"_s} : c.items) << qPrintable(c.list);
        // The text must not depend on whether a list was passed.
        EXPECT_EQ(BuildStockText(c.list), c.text) << "without a list";
    }
}

TEST(StockText, ValuesThatAreNotIntegersAreShownAndGiveNoText)
{
    // Each bad list shows one Ok box quoting the offending value: 'x', and '' for the fields
    // missing from the short list.
    ScriptedPrompts prompts;
    prompts.expect(Velto::PromptAnswer::messageBox(Velto::MsgButton::Ok, u"'x'"_s))
        .expect(Velto::PromptAnswer::messageBox(Velto::MsgButton::Ok, u"''"_s));
    StockPriceList box{{u"untouched"_s}, 0};
    for (const QString &list : {u"1,2,3,4,5,6,7,x,0,0"_s, u"1,2,3"_s}) {
        EXPECT_EQ(BuildStockText(list, &box), QString()) << qPrintable(list);
    }
    // A failed build leaves the list as it was.
    EXPECT_EQ(box.items, QStringList{u"untouched"_s});
}
