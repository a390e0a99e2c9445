// The guide window's data: the classification tree from its table, the favourites file, the back
// history and the links the search browser page catches.
#include "app/cp932.h"
#include "app/ini_file.h"
#include "catalogue/bunrui_tree.h"
#include "catalogue/favorite_file.h"
#include "catalogue/guide_history.h"
#include "catalogue/kensaku_link.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// "caption(ID)<parent index" for each node, to compare trees at a glance.
QStringList describe(const QList<TBunruiNode> &nodes)
{
    QStringList out;
    // Parent is an index into the same list, -1 for a top-level node.
    for (const TBunruiNode &n : nodes)
        out << n.Rec.Caption() + u'(' + n.Rec.BunruiID + u")<"_s + QString::number(n.Parent);
    return out;
}

TEST(BunruiTree, BuildsEachLevelOnceAndLeavesHiddenRowsOut)
{
    // Each row pairs an ID with comma-separated fields: up to four level captions first, the HTML
    // file sixth; a 1 in the seventh field marks the hidden row here.
    const QList<std::pair<QString, QString>> rows = {
        {u"01000-0"_s, u"板金,,,,1,,0,0"_s},                   // level 1 only
        {u"01100-0"_s, u"板金,プレート,,,1,plate.html,0,0"_s}, // reuses level 1
        {u"01101-1"_s, u"板金,プレート,平板,標準,1,,0,0"_s},   // levels 3 and 4 from one row
        {u"01101-2"_s, u"板金,プレート,平板,指定,2,,1,0"_s},   // not shown
        {u"02100-0"_s, u"板金,プレート,,,1,,0,0"_s},           // same captions, another prefix
        {u"03100-0"_s, u",孤児,,,1,,0,0"_s},                   // no level-1 caption: no parent
    };
    const QList<TBunruiNode> nodes = TBunruiTree::Build(rows);
    // Level-1 nodes take the first two ID characters and are made once per prefix, so 板金 appears
    // under 01 and again under 02. A deeper row adds each missing level, the fourth as child of
    // the third, both with that row's ID. The row without a level-1 caption yields no node at all.
    EXPECT_EQ(describe(nodes),
              (QStringList{u"板金(01)<-1"_s, u"プレート(01100-0)<0"_s, u"平板(01101-1)<1"_s,
                           u"標準(01101-1)<2"_s, u"板金(02)<-1"_s, u"プレート(02100-0)<4"_s}));
    EXPECT_EQ(nodes.at(1).Rec.HtmlFile, u"plate.html"_s);
    // CaptionOf counts levels from 1, so level 2 of the deepest node is プレート.
    EXPECT_EQ(nodes.at(3).Rec.Level, 4);
    EXPECT_EQ(nodes.at(3).Rec.CaptionOf(2), u"プレート"_s);

    // The delivered table: one node per row except the one not shown.
    const QList<TBunruiNode> delivered = TBunruiTree::Load(VeltoTest::deliveryDir());
    // The delivered table in the delivery folder yields 29 nodes.
    EXPECT_EQ(delivered.size(), 29);
    // 01200-1, with 00 as its fourth and fifth characters, names a parent; 01203-1 does not.
    EXPECT_TRUE(TBunruiTree::NamesParent(u"01200-1"_s));
    EXPECT_FALSE(TBunruiTree::NamesParent(u"01203-1"_s));
}

TEST(FavoriteFile, ReadsOlderFilesAndWritesUtf8WithItsMark)
{
    const QString text =
        u"お気に入り\r\n\tフォルダ\r\n\t\tKPLA: P0101 [プレート]\r\n\r\n\t\t\t\tKSFT: 深すぎる\r\n\tPLA:0101 － ［旧］\r\n"_s;
    const QList<TFavoriteLine> expected = {{0, u"お気に入り"_s},
                                           {1, u"フォルダ"_s},
                                           {2, u"KPLA: P0101 [プレート]"_s},
                                           {3, u"KSFT: 深すぎる"_s}, // put one below its parent
                                           {1, u"PLA:0101 － ［旧］"_s}};
    // Parse reads tab depth from code page 932 bytes, skips the blank line, and sets the four-tab
    // line one level below its parent.
    EXPECT_EQ(TFavoriteFile::Parse(Cp932::encode(text)), expected);
    const QByteArray written = TFavoriteFile::Serialize(expected);
    // Serialize writes UTF-8 with a byte order mark, and Parse reads that form back to the same
    // lines.
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(TFavoriteFile::Parse(written), expected);

    QTemporaryDir dir;
    QList<TFavoriteLine> lines;
    // Load reports false when the folder has no favourites file.
    EXPECT_FALSE(TFavoriteFile::Load(dir.path(), lines));
    ASSERT_TRUE(TFavoriteFile::Save(dir.path(), expected));
    ASSERT_TRUE(TFavoriteFile::Load(dir.path(), lines));
    EXPECT_EQ(lines, expected);
    // After one save the .bak file holds exactly the serialized bytes.
    QFile backup(QDir(dir.path()).filePath(u"VELTOW_Tree.bak"_s));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), written);
}

TEST(FavoriteFile, CaptionsAndFolderNames)
{
    const struct
    {
        QString caption, shown;
    } captions[] = {
        {u"PLA:0101 － ［旧形プレート］"_s,
         u"PLA: 旧形プレート］"_s}, // the character after the marker goes too
        {u"KPLA: P0101 [プレート]"_s, u"KPLA: P0101 [プレート]"_s},
        {u"部品 － 旧"_s, u"部品 － 旧"_s}, // a folder keeps its caption
    };
    for (const auto &c : captions)
        EXPECT_EQ(TFavoriteFile::UpgradeCaption(c.caption), c.shown) << c.caption.toStdString();

    EXPECT_TRUE(TFavoriteFile::IsItem(u"KPLA: P0101"_s));
    // The series code is the text before the first colon, so the colon inside the brackets does
    // not count.
    EXPECT_EQ(TFavoriteFile::SeriesCode(u"KPLA: P0101 [a:b]"_s), u"KPLA"_s);
    // The bare name is used when free, otherwise the lowest free number from 1 on: with 1 and 3
    // taken it is New Folder2, and with 1 to 999 taken it is New Folder1000.
    EXPECT_EQ(TFavoriteFile::NewFolderName({u"Other"_s}), u"New Folder"_s);
    EXPECT_EQ(TFavoriteFile::NewFolderName({u"New Folder"_s, u"New Folder1"_s, u"New Folder3"_s}),
              u"New Folder2"_s);
    QStringList all{u"New Folder"_s};
    for (int n = 1; n <= 999; ++n)
        all << u"New Folder"_s + QString::number(n);
    EXPECT_EQ(TFavoriteFile::NewFolderName(all), u"New Folder1000"_s);
}

TEST(GuideHistory, RecordsNothingWhileReplaying)
{
    TGuideHistory history;
    history.Push(u"3"_s, THistoryKind::hkNode);
    {
        // While the Replay guard lives, Push records nothing; recording resumes when it leaves
        // scope, so only 3 and the group entry remain.
        TGuideHistory::Replay replay(history);
        history.Push(u"4"_s, THistoryKind::hkNode);
    }
    history.Push(u"1,G01"_s, THistoryKind::hkGroup);
    ASSERT_EQ(history.Count(), 2);
    // Pop returns the newest entry first and an empty optional once the history is empty.
    EXPECT_EQ(history.Pop()->Kind, THistoryKind::hkGroup);
    EXPECT_EQ(history.Pop()->Cmd, u"3"_s);
    EXPECT_FALSE(history.Pop().has_value());
}

TEST(KensakuLink, CatchesClassificationAndPageLinks)
{
    const struct
    {
        QString url;
        TKensakuLink::Kind kind;
        QString value;
    } cases[] = {
        {u"file:///x/Doc/products/index.html#VELTO:a=01&b=2&c=03&d=1"_s, TKensakuLink::Classification,
         u"01203-1"_s},
        {u"file:///x/index.html%23velto%3Aa%3D01%26b%3D2%26c%3D00%26d%3D1"_s, TKensakuLink::Classification,
         u"01200-1"_s},
        {u"file:///x/index.html#VELTO:001"_s, TKensakuLink::Classification, QString()},
        {u"file:///x/page.HTML?ITEMID=0101020399"_s, TKensakuLink::Page, u"01010203"_s},
        {u"file:///x/page.html?itemId=0101"_s, TKensakuLink::Page, u"0101"_s},
        {u"https://www.holven.example/velto/search/?q=plate"_s, TKensakuLink::None, QString()},
    };
    // The fragment keys give the ID as a, b and c run together, then '-' and d, so 01, 2, 03, 1
    // become 01203-1; percent-encoded lower-case fragments count too, and a VELTO fragment without
    // keys is still a classification with an empty value. The itemId query matches in any letter
    // case and is cut to eight characters, so 0101020399 gives 01010203. Any other address is not
    // caught.
    for (const auto &c : cases) {
        const TKensakuLink link = TKensakuLink::Of(QUrl(c.url));
        EXPECT_EQ(link.kind, c.kind) << c.url.toStdString();
        EXPECT_EQ(link.value, c.value) << c.url.toStdString();
    }
}

TEST(KensakuLink, AddressByModeAndPageFile)
{
    const QString site = u"https://www.holven.example"_s;
    // With no settings, the online address is the site followed by /velto/search/, and the page
    // file plays no part.
    EXPECT_EQ(KensakuAddress(TBrowserMode::bmOnline, {}, u"/opt/v"_s, IniFile(), site),
              u"https://www.holven.example/velto/search/"_s);
    IniFile browser;
    browser.setText(
        u"[URLS]\r\nURL_VELTO_KENSAKU=https://search.example/\r\nURL_VELTO_KENSAKU_TOP=Doc\\top.html\r\n"_s);
    // URL_VELTO_KENSAKU replaces the online address.
    EXPECT_EQ(KensakuAddress(TBrowserMode::bmOnline, u"plate.html"_s, u"/opt/v"_s, browser, site),
              u"https://search.example/"_s);
    // Locally, a page file is looked up under Doc/products/matrix of the install root.
    EXPECT_EQ(KensakuAddress(TBrowserMode::bmLocal, u"plate.html"_s, u"/opt/v"_s, browser, site),
              u"/opt/v/Doc/products/matrix/plate.html"_s);
    // Without a page file, URL_VELTO_KENSAKU_TOP is taken below the root with its backslash turned
    // into a slash; without that setting, the default index page is used.
    EXPECT_EQ(KensakuAddress(TBrowserMode::bmLocal, {}, u"/opt/v"_s, browser, site),
              u"/opt/v/Doc/top.html"_s);
    EXPECT_EQ(KensakuAddress(TBrowserMode::bmLocal, {}, u"/opt/v"_s, IniFile(), site),
              u"/opt/v/Doc/products/index.html"_s);
}

} // namespace
