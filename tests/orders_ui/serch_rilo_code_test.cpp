// The similar-code search window: typed codes checked and searched, and the chosen row handed on.
#include "app/ini_file.h"
#include "orders/ui/serch_rilo_code.h"
#include "scripted_prompts.h"
#include "test_support.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Message expected when a search finds nothing, as with "ZZZ".
const QString kNoHit = u"ＴＹＰＥがないか、Veltoの類似商品がありません。\r\n"
                       u"※ＴＹＰＥの先頭２～３文字で検索するとヒットしやすくなります。"_s;

// Builds the window on the delivered data; TearDown resets the two static hooks so that no test
// leaves its lambdas installed.
class SerchRiloCodeTest : public testing::Test
{
protected:
    void TearDown() override
    {
        TfrmSerchRiloCode::SearchSeries = nullptr;
        TfrmSerchRiloCode::ShowCategory = nullptr;
    }
    // Pressing Return in the code box runs the search.
    void search(const QString &code)
    {
        form.CodeEdit()->setText(code);
        QTest::keyClick(form.CodeEdit(), Qt::Key_Return);
    }
    // Column 0 of each row, in display order.
    QStringList shown() const
    {
        QStringList rows;
        for (int i = 0; i < form.List()->topLevelItemCount(); ++i)
            rows << form.List()->topLevelItem(i)->text(0);
        return rows;
    }

    VeltoTest::ScriptedPrompts prompts;
    // Declared after prompts, so the scripted prompts already exist when the window is built.
    TfrmSerchRiloCode form{VeltoTest::deliveryDir() + u"/"_s};
};

TEST_F(SerchRiloCodeTest, SearchesByTheChosenConditionAndTellsRefusals)
{
    QTest::keyClicks(form.CodeEdit(), u"p/L_A"_s); // the key filter drops "/" and "_"
    EXPECT_EQ(form.CodeEdit()->text(), u"pLA"_s);

    search(u"PLA"_s);
    // The default condition matches codes that begin with the text, and the first hit becomes the
    // current row.
    EXPECT_EQ(shown(), (QStringList{u"PLA"_s, u"PLAS"_s, u"PLAL"_s}));
    EXPECT_EQ(form.CounterLabel()->text(), u"3 件"_s);
    EXPECT_EQ(form.List()->currentItem()->text(0), u"PLA"_s);

    form.List()->sortByColumn(0, Qt::DescendingOrder); // a column click
    EXPECT_EQ(shown(), (QStringList{u"PLAS"_s, u"PLAL"_s, u"PLA"_s}));

    form.Joken()->setCurrentIndex(2); // "と一致する" searches at once
    EXPECT_EQ(shown(), QStringList{u"PLA"_s});

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, kNoHit));
    search(u"ZZZ"_s);
    EXPECT_EQ(form.CounterLabel()->text(), u"0 件"_s);
    // Full-width text is refused with a message.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"入力したコードに全角文字が含まれています"_s));
    search(u"ＰＬＡ"_s); // pasted full-width text
}

TEST_F(SerchRiloCodeTest, HandsTheChosenRowOn)
{
    QStringList calls;
    TfrmSerchRiloCode::SearchSeries = [&](const QString &series) { calls << series; };
    TfrmSerchRiloCode::ShowCategory = [&](const QString &id, const QString &page) {
        calls << id + u'|' + page;
        return !id.isEmpty();
    };
    form.show();
    search(u"SPL"_s); // no classification ID, page reference 0101
    ASSERT_TRUE(form.CategoryButton()->isEnabled());
    // SPL has no classification ID, so ShowCategory returns false, the message appears and the
    // window stays open.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"Veltoの類似コードがありませんでした"_s));
    form.CategoryButton()->click();
    EXPECT_TRUE(form.isVisible());

    // PLAS has an ID and a page, so the category opens and the window hides; the series button
    // then hands on KPLA6 and hides the window again.
    search(u"PLAS"_s);
    form.CategoryButton()->click();
    EXPECT_FALSE(form.isVisible());
    form.show();
    form.SeriesButton()->click();
    EXPECT_EQ(calls, (QStringList{u"|0101"_s, u"01101-1|matrix/plate.html"_s, u"KPLA6"_s}));
    EXPECT_FALSE(form.isVisible());
}

TEST(SerchRiloCodePlace, IsKeptInItsSettingsSection)
{
    VeltoTest::TempRoot root;
    IniFile settings(root.file(u"VeltoW.ini"_s));
    {
        // With a settings file passed in, the window stores its place when it is hidden or
        // destroyed at the end of this block.
        TfrmSerchRiloCode form(VeltoTest::deliveryDir() + u"/"_s, &settings);
        EXPECT_EQ(form.size(), QSize(580, 280)); // the defaults
        form.show();
        form.resize(640, 300);
        // The list's columns: the product name moved first, the type widened.
        QHeaderView *header = form.List()->header();
        header->moveSection(header->visualIndex(3), 0);
        header->resizeSection(0, 150);
        form.hide();
    }
    const IniFile saved(root.file(u"VeltoW.ini"_s));
    EXPECT_EQ(saved.readString(u"frmSerchRiloCode"_s, u"Width"_s), u"640"_s);
    // The saved column info starts with logical column 3, the column moved first.
    EXPECT_TRUE(saved.readString(u"frmSerchRiloCode"_s, u"ListViewColInfo1"_s).startsWith(u"3,"_s));
    // A new window reads back the width, the column order and the column width.
    TfrmSerchRiloCode again(VeltoTest::deliveryDir() + u"/"_s, &settings);
    EXPECT_EQ(again.width(), 640);
    EXPECT_EQ(again.List()->header()->logicalIndex(0), 3);
    EXPECT_EQ(again.List()->header()->sectionSize(0), 150);
    EXPECT_TRUE(again.List()->isColumnHidden(4)) << "the hidden values stay hidden";
}

} // namespace
