/*
 * Tests TVeltoSerch. A search is given a list sink, a counter sink, a type code and a method;
 * Execute then returns the hit count, adds one caption per hit to the list, and writes count texts
 * to the counter. ListRecord and CounterRecord record what the search pushes into them. The
 * parameterised cases use the delivery data, while the other tests write their own
 * VELTO_NEARLY_CODE.ini or leave parts of the setup missing.
 */
#include "engine/similar_search.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

// Records every caption but keeps only the most recent sub-items, so a test can check the
// sub-items of the last row added.
struct ListRecord : TSerchList
{
    void clear() override { rows.clear(); }
    void addItem(const QString &caption, const QStringList &subItems) override
    {
        rows.append(caption);
        lastSubItems = subItems;
    }
    QStringList rows;
    QStringList lastSubItems;
};

struct CounterRecord : TSerchCounter
{
    // Keeps every text in order, so tests can check both the text written before the search and
    // the final count.
    void setText(const QString &text) override { texts.append(text); }
    QStringList texts;
};

struct SearchCase
{
    // A char16_t literal, because the cases are static values. It is converted with
    // QString::fromUtf16 when the test runs.
    const char16_t *code;
    TSerchMethod method;
    QStringList captions;
};

class SimilarOnDelivery : public testing::TestWithParam<SearchCase>
{
};

const QString kNoHit = u"ＴＹＰＥがないか、Veltoの類似商品がありません。\r\n"
                       u"※ＴＹＰＥの先頭２～３文字で検索するとヒットしやすくなります。"_s;

TEST_P(SimilarOnDelivery, ListsTheMatchingCodesInFileOrder)
{
    ListRecord list;
    CounterRecord counter;
    TVeltoSerch search(VeltoTest::deliveryDir() + u"/"_s);
    search.setListView(&list);
    search.setCounterLabel(&counter);
    search.setTypeCode(QString::fromUtf16(GetParam().code));
    search.setSerchMethod(GetParam().method);

    // The expected captions show PL under tsmZenpou finding every code that starts with PL, and GH
    // under tsmBubun finding codes that contain GH.
    const int hits = search.Execute();
    EXPECT_EQ(list.rows, GetParam().captions);
    EXPECT_EQ(hits, GetParam().captions.size());
    // Only the last text is compared, because a count text is also written before the hits are
    // found.
    EXPECT_EQ(counter.texts.last(), u"%1 件"_s.arg(hits));
    EXPECT_EQ(search.ErrorMes(), hits == 0 ? kNoHit : QString());
}

INSTANTIATE_TEST_SUITE_P(Codes, SimilarOnDelivery,
                         testing::Values(SearchCase{u"PL",
                                                    tsmZenpou,
                                                    {u"PLA"_s, u"PLAS"_s, u"PLAL"_s, u"PLT"_s, u"PLTN"_s,
                                                     u"PLTA"_s, u"PLX"_s}},
                                         SearchCase{u"PLA", tsmKanzen, {u"PLA"_s}},
                                         SearchCase{u"GH", tsmBubun, {u"BGH"_s, u"BGHF"_s, u"BGHS"_s}},
                                         SearchCase{u"pla", tsmZenpou, {}},     // letter case counts
                                         SearchCase{u"ZZZ", tsmBubun, {}},      // no entry
                                         SearchCase{u"PL-A.", tsmKanzen, {}})); // a code no entry can have

TEST(SimilarSearch, FillsTheRowAndSkipsRowsWithoutNineColumns)
{
    VeltoTest::TempRoot root;
    // AB3 has a key plus eight values, which gives the nine columns the search needs.
    root.write(u"veltodb/VELTO_NEARLY_CODE.ini"_s,
               u"[DATA]\n"
               "AB1=c1,c2,c3,c4,c5,c6,c7\n"       // eight columns
               "AB2=c1,c2,c3,c4,c5,c6,c7,c8,c9\n" // ten columns
               "AB3=平板,P0101,名,AB3,KPLA6,,0101,商品\n"_s);
    ListRecord list;
    CounterRecord counter;
    TVeltoSerch search(root.path());
    search.setListView(&list);
    search.setCounterLabel(&counter);
    search.setTypeCode(u"AB"_s);

    EXPECT_EQ(search.Execute(), 1);
    EXPECT_EQ(list.rows, QStringList{u"AB3"_s});
    // Seven sub-items from eight values: the fourth value, "AB3", is left out, and the empty sixth
    // value stays as an empty string.
    EXPECT_EQ(list.lastSubItems,
              (QStringList{u"平板"_s, u"P0101"_s, u"名"_s, u"KPLA6"_s, QString(), u"0101"_s, u"商品"_s}));
    // The counter shows "0 件" first and then the final count.
    EXPECT_EQ(counter.texts, (QStringList{u"0 件"_s, u"1 件"_s}));
}

TEST(SimilarSearch, RefusesAMissingTextListOrLabelAndLeavesNoStopPending)
{
    ListRecord list;
    CounterRecord counter;
    TVeltoSerch search(VeltoTest::deliveryDir() + u"/"_s);
    // Missing inputs are reported one at a time: the type code first, then the list, then the
    // label. Each failure returns 0 hits.
    EXPECT_EQ(search.Execute(), 0);
    EXPECT_EQ(search.ErrorMes(), u"型式指定がありません"_s);
    search.setTypeCode(u"PLA"_s);
    EXPECT_EQ(search.Execute(), 0);
    EXPECT_EQ(search.ErrorMes(), u"標示リストが指定されていません"_s);
    search.setListView(&list);
    EXPECT_EQ(search.Execute(), 0);
    EXPECT_EQ(search.ErrorMes(), u"標示ラベルが指定されていません"_s);
    search.setCounterLabel(&counter);

    search.SerchStop();             // nothing runs: returns at once and the next search still runs
    EXPECT_EQ(search.Execute(), 3); // PLA, PLAS, PLAL
}

} // namespace
