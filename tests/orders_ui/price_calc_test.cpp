/*
 * Tests the price calculation window and its text helpers. The fixture builds a user in temporary
 * folders and a `TCommDataM` on them; most tests then start the local maker server and put an
 * `SqlClient` of it into the work status session. Each window is given a code, an optional
 * material list and the unit-price flag, then opened and polled until it reports finished. The
 * tests then check its text, caption counts, clipboard, PDF print, saved placement, modal menu
 * entries and error prompt. The last two tests call `PriceCalcText` directly, with no window or
 * server.
 */
#include "maker_server_fixture.h"
#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/secret_store.h"
#include "app/work_status.h"
#include "orders/ui/price_calc.h"
#include "orders/ui/price_calc_text.h"
#include "server/sql_client.h"

#include <gtest/gtest.h>
#include <scripted_prompts.h>
#include <test_support.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// The code priced by most tests. With a material list its SS400 token is swapped for each
// material, so SPCC gives KPLA3-SPCC-A50-B40 (see the ordering check below).
const QString kCode = u"KPLA3-SS400-A50-B40"_s;

// A user with settings in temporary folders and a session on the local maker server.
class PriceCalcFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An `ASSERT` here returns from `SetUp` before `comm` is made, which is why `TearDown`
        // checks `comm` for null.
        ASSERT_TRUE(VeltoTest::prepareUser(root.path()));
        TCommDataMOptions o;
        o.rootPath = root.path();
        o.documentsFolder = root.file(u"docs"_s);
        o.systemProxy = [] { return false; };
        // The store is a fixture member declared before `comm`, so it is destroyed after `comm`.
        o.secrets = &secrets;
        comm = std::make_unique<TCommDataM>(o);
    }

    // Members are destroyed in reverse order, so `client` goes before `comm`. The session pointer
    // is cleared here so that `comm` never holds a destroyed client.
    void TearDown() override
    {
        if (comm)
            comm->WorkStatus().SetSqlSession(nullptr);
    }

    // Starts the local maker server and puts a client of it into the session.
    void connectToServer()
    {
        QString problem;
        // An empty host means the server did not start, and `problem` holds the reason that the
        // assertion prints.
        const SqlClientSettings s = VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
        ASSERT_FALSE(s.host.isEmpty()) << problem.toStdString();
        useClient(s);
    }

    void useClient(const SqlClientSettings &s)
    {
        client = std::make_unique<SqlClient>(s);
        comm->WorkStatus().SetSqlSession(client.get());
    }

    // Builds the window without opening it. A null material list gives a single-code run, and
    // `unitPrice` selects one line per material instead of full reports.
    std::unique_ptr<TfrmPriceCalc> window(const QString &code, std::optional<QStringList> materials,
                                          bool unitPrice)
    {
        auto w = std::make_unique<TfrmPriceCalc>(*comm);
        w->FSinacd = code;
        w->FCatalogcode = code;
        w->FMateList = std::move(materials);
        w->FCalcNum1 = unitPrice;
        return w;
    }

    static void runToEnd(TfrmPriceCalc &w)
    {
        w.open();
        // Polls at most 3000 times at 20 ms, about a minute, and lets events run so the window can
        // get its answers.
        for (int i = 0; i < 3000 && !w.IsFinished(); ++i)
            QTest::qWait(20);
        ASSERT_TRUE(w.IsFinished());
        // A finished run enables print, copy and close and disables stop. Every test relies on
        // this state.
        EXPECT_TRUE(w.btnPrint->isEnabled() && w.btnCopy->isEnabled() && w.btnClose->isEnabled());
        EXPECT_FALSE(w.btnStop->isEnabled());
    }

    // Prints the window's text into a PDF file and loads it.
    void print(const TfrmPriceCalc &w, QPdfDocument &doc)
    {
        // The file name is fixed under the temporary root, so each call overwrites the previous
        // PDF.
        const QString pdf = root.file(u"print.pdf"_s);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        w.PrintTo(printer);
        ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    }

    static QString text(const TfrmPriceCalc &w) { return w.memResult->toPlainText(); }

    static QString countsCaption(int total, int ok, int ng)
    {
        return u"価格計算結果（規格未チェック）：全%1件（OK=%2件　NG=%3件） 処理時間＝"_s.arg(total)
            .arg(ok)
            .arg(ng);
    }

    VeltoTest::TempRoot root;
    MemorySecretStore secrets;
    VeltoTest::ScriptedPrompts prompts;
    std::unique_ptr<TCommDataM> comm;
    std::unique_ptr<SqlClient> client;
};

// Without a material list the caption carries no counts, whatever the server answered; quotes
// in a code reach the server as part of the value.
TEST_F(PriceCalcFixture, SingleCodeShowsItsReportOrAFramedError)
{
    connectToServer();
    const struct
    {
        QString code;
        bool report;
    } cases[] = {{kCode, true}, {u"KPLA3-FOO-A50-B40"_s, false}, {u"KPLA3-SS400-A50-B40' or ''='"_s, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        auto w = window(c.code, std::nullopt, false);
        EXPECT_TRUE(w->memResult->isReadOnly());
        // The waiting text is shown before `open()` is called.
        EXPECT_EQ(text(*w), u"計算中！！　しばらく待ち下さい。。。。"_s);
        runToEnd(*w);
        EXPECT_EQ(w->windowTitle(), u"価格計算結果（規格未チェック）"_s);
        const QString shown = text(*w);
        if (c.report) {
            EXPECT_TRUE(shown.startsWith(u"■価格計算書\n作成日時："_s)) << shown.toStdString();
            EXPECT_EQ(w->OkCount(), 1);
        } else {
            // The error frame is ■ followed by 110 '=' characters, at both the start and the end
            // of the text.
            const QString rule = u"■"_s + QString(110, u'=');
            EXPECT_TRUE(shown.startsWith(rule + u"\n　発注型式："_s + c.code + u"\n内部コード："_s + c.code +
                                         u"\n価格計算エラー："_s))
                << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(u'\n' + rule)) << shown.toStdString();
            EXPECT_EQ(w->NgCount(), 1);
        }
    }
}

// Every material of the list is priced once (the code's own by the first question), an unknown
// one gives an error block; the text can be copied and printed in landscape.
TEST_F(PriceCalcFixture, AllMaterialsAsReports)
{
    connectToServer();
    // FOO is the unknown material, so this gives three reports and one error block: totals 4, 3
    // and 1.
    auto w = window(kCode, QStringList{u"SS400"_s, u"SPCC"_s, u"FOO"_s, u"A5052"_s}, false);
    runToEnd(*w);
    const QString shown = text(*w);
    EXPECT_EQ(shown.count(u"作成日時"_s), 3);
    // Only SS400 keeps kCode unchanged, so the code itself appears once.
    EXPECT_EQ(shown.count(u"内部コード："_s + kCode), 1);
    // Every report after the first is preceded by a blank line, so two of the three match.
    EXPECT_EQ(shown.count(u"\n\n■価格計算書\n作成日時："_s), 2);
    EXPECT_TRUE(shown.contains(u"\n\n■====="_s));
    EXPECT_TRUE(shown.contains(u"\n　発注型式：KPLA3-FOO-A50-B40\n内部コード：KPLA3-FOO-A50-B40\n"_s));
    // Answers appear in the list's order.
    EXPECT_TRUE(shown.indexOf(u"KPLA3-SPCC-A50-B40"_s) < shown.indexOf(u"KPLA3-FOO-A50-B40"_s));
    // The elapsed time ends the caption as seconds with exactly three decimals.
    EXPECT_TRUE(QRegularExpression(u"^"_s + QRegularExpression::escape(countsCaption(4, 3, 1)) +
                                   u"\\d+\\.\\d{3}秒$"_s)
                    .match(w->windowTitle())
                    .hasMatch())
        << w->windowTitle().toStdString();

    QTest::mouseClick(w->btnCopy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);

    QPdfDocument doc;
    print(*w, doc);
    // Full reports print in landscape: the page is wider than it is high.
    EXPECT_GT(doc.pagePointSize(0).width(), doc.pagePointSize(0).height());
    // the extracted text breaks lines between the fixed-pitch characters
    EXPECT_TRUE(doc.getAllText(0).text().remove(QRegularExpression(u"\\s"_s)).contains(u"作成日時"_s));
}

TEST_F(PriceCalcFixture, UnitPricesByMaterial)
{
    connectToServer();
    auto w = window(kCode, QStringList{u"SS400"_s, u"FOO"_s, u"A5052"_s}, true);
    runToEnd(*w);
    const QStringList lines = text(*w).split(u'\n');
    // Three materials give 5 lines: a header, a rule of 32 dashes and one line per material.
    ASSERT_EQ(lines.size(), 5) << text(*w).toStdString();
    EXPECT_EQ(lines[0].toStdString(), "■材質別          1個単価  納期");
    EXPECT_EQ(lines[1], QString(32, u'-'));
    EXPECT_EQ(lines[2].toStdString(), "SS400         650円  実3日目出荷");
    EXPECT_EQ(lines[3].toStdString(), "FOO       エラー：ERRMES=材質 FOO は KPLA の価格表にありません");
    EXPECT_TRUE(lines[4].startsWith(u"A5052     "_s) && lines[4].endsWith(u"日目出荷"_s))
        << lines[4].toStdString();
    EXPECT_TRUE(w->windowTitle().startsWith(countsCaption(3, 2, 1))) << w->windowTitle().toStdString();

    QPdfDocument doc;
    print(*w, doc);
    // Unit-price lines print in portrait, unlike the reports.
    EXPECT_LT(doc.pagePointSize(0).width(), doc.pagePointSize(0).height());
}

// A stop (by the button, or by closing the window while it runs) is noticed before the next
// question: the answers so far stay, the total stays the list's length, the window stays open.
TEST_F(PriceCalcFixture, StopBetweenQuestions)
{
    connectToServer();
    // Five materials, with SS400 listed twice. The stop comes after the third answer, so the
    // duplicate is never asked.
    const QStringList materials{u"SS400"_s, u"SPCC"_s, u"SUS304"_s, u"A5052"_s, u"SS400"_s};
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "stop button");
        auto w = window(kCode, materials, true);
        // `EntryShown` passes the number of answers shown so far. At 3 the handler either closes
        // the window or clicks stop.
        QObject::connect(w.get(), &TfrmPriceCalc::EntryShown, w.get(), [&w, byClose](int done) {
            if (done != 3)
                return;
            if (byClose)
                w->close();
            else
                QTest::mouseClick(w->btnStop, Qt::LeftButton);
        });
        runToEnd(*w);
        // The header and rule plus the three answers given before the stop.
        EXPECT_EQ(text(*w).split(u'\n').size(), 2 + 3);
        // The total stays 5 even though only three were asked; all three answers were priced, so
        // NG is 0.
        EXPECT_TRUE(w->windowTitle().startsWith(countsCaption(5, 3, 0))) << w->windowTitle().toStdString();
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(PriceCalcFixture, PlacementIsReadAtTheStartAndSavedOnClose)
{
    connectToServer();
    auto first = window(kCode, std::nullopt, false);
    runToEnd(*first);
    // With no saved placement the window opens at 850×364 at (10, 10).
    EXPECT_EQ(first->geometry().size(), QSize(850, 364));
    EXPECT_EQ(first->pos(), QPoint(10, 10));
    first->move(30, 40);
    first->resize(700, 300);
    QTest::mouseClick(first->btnClose, Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());

    // The placement is written to the frmPriceCalc section of VeltoW.ini in the default settings
    // folder.
    IniFile saved(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s);
    for (const auto &[key, value] :
         {std::pair{u"TOP"_s, 40}, {u"Left"_s, 30}, {u"Width"_s, 700}, {u"Height"_s, 300}})
        EXPECT_EQ(saved.readInteger(u"frmPriceCalc"_s, key, -1), value) << key.toStdString();

    auto second = window(kCode, std::nullopt, false);
    runToEnd(*second);
    EXPECT_EQ(second->pos(), QPoint(30, 40));
    EXPECT_EQ(second->size(), QSize(700, 300));
}

// The design window's three menu entries open the window modally, set up as each entry says.
TEST_F(PriceCalcFixture, MenuEntriesOpenTheWindowModally)
{
    connectToServer();
    // This local `root` hides the fixture's member; it is the delivery folder with a trailing
    // slash, passed to `Execute`.
    const QString root = VeltoTest::deliveryDir() + u"/"_s;
    const QStringList series{u"SS400"_s, u"SPCC"_s, u"SUS304"_s, u"A5052"_s};
    const struct
    {
        TPriceCalcEntry entry;
        QString menu;
        std::optional<QStringList> materials;
        bool unitPrice;
    } cases[] = {
        {TPriceCalcEntry::Total, u"価格計算（本体＋OPT＋FREE = 合計）"_s, std::nullopt, false},
        {TPriceCalcEntry::AllMaterials, u"全材質で価格計算（本体＋OPT＋FREE = 合計）"_s, series, false},
        {TPriceCalcEntry::UnitPrice, u"材質別１個単価"_s, series, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menu.toStdString());
        EXPECT_EQ(TfrmPriceCalc::MenuText(c.entry), c.menu);
        bool seen = false;
        // `Execute` blocks in a modal loop. A 20 ms timer finds the active modal window, checks
        // its setup once it has finished, and closes it so `Execute` can return.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *w = qobject_cast<TfrmPriceCalc *>(QApplication::activeModalWidget());
            if (!w || !w->IsFinished())
                return;
            seen = true;
            EXPECT_EQ(w->FSinacd, kCode);
            EXPECT_EQ(w->FCatalogcode, kCode);
            EXPECT_EQ(w->FMateList, c.materials);
            EXPECT_EQ(w->FCalcNum1, c.unitPrice);
            QTest::mouseClick(w->btnClose, Qt::LeftButton);
        });
        poll.start(20);
        TfrmPriceCalc::Execute(*comm, nullptr, c.entry, kCode, root);
        // Without this check, a poll that never found the window would pass silently.
        EXPECT_TRUE(seen);
    }
}

// A failure of the SQL library ends the run as usual and then shows the library's message.
TEST_F(PriceCalcFixture, ServerErrorEndsTheRunAndIsShown)
{
    // Loopback port 1 with SSL off, so the first question fails inside the SQL library.
    SqlClientSettings unreachable;
    unreachable.host = u"127.0.0.1"_s;
    unreachable.port = 1;
    unreachable.useSsl = false;
    useClient(unreachable);
    // One OK answer is scripted for the error message box that follows the run.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok));
    auto w = window(kCode, QStringList{u"SS400"_s, u"SPCC"_s}, true);
    runToEnd(*w);
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].messageType, cmtError);
    EXPECT_FALSE(prompts.records()[0].text.isEmpty());
    EXPECT_TRUE(text(*w).startsWith(u"■材質別"_s));
    // The total still equals the list's length, but no answer is counted as OK or NG.
    EXPECT_TRUE(w->windowTitle().startsWith(countsCaption(2, 0, 0))) << w->windowTitle().toStdString();
}

// No server is needed; the caption tick is called directly without opening the window.
TEST_F(PriceCalcFixture, CaptionDotsStopGrowing)
{
    auto w = window(kCode, std::nullopt, false);
    for (int i = 0; i < 130; ++i)
        w->Timer2Timer();
    // 130 ticks leave only 121 dots, so the dots stop growing at that count.
    EXPECT_EQ(w->windowTitle(), u"価格計算中："_s + QString(121, u'・'));
}

// The answer's R1_URI gives the price with thousands separators and R1_NOUKI the shipping day. An
// empty price gives an error line with the raw answer.
TEST(PriceCalcText, UnitPriceLines)
{
    const struct
    {
        QString answer;
        QString line;
        bool priced;
    } cases[] = {
        {u"STATUS=2\r\nR1_URI=1234567\r\nR1_NOUKI=5\r\n"_s, u"SS400     1,234,567円  実5日目出荷"_s, true},
        {u"R1_URI=0\r\nR1_NOUKI=12"_s, u"SS400           0円  実12日目出荷"_s, true},
        {u"ERRMES=だめ"_s, u"SS400     エラー：ERRMES=だめ"_s, false},
        {u"R1_URI=\r\nR1_NOUKI=3"_s, u"SS400     エラー：R1_URI=\r\nR1_NOUKI=3"_s, false},
    };
    for (const auto &c : cases) {
        // Starts at the opposite value so each case proves the out-parameter is written.
        bool priced = !c.priced;
        EXPECT_EQ(PriceCalcText::UnitPriceLine(u"SS400"_s, c.answer, &priced), c.line);
        EXPECT_EQ(priced, c.priced);
    }
    bool priced = false;
    // A price with non-digits throws `AppError` instead of returning a line.
    EXPECT_THROW(PriceCalcText::UnitPriceLine(u"SS400"_s, u"R1_URI=12a"_s, &priced), AppError);
}

TEST(PriceCalcText, CaptionAndMaterialReplacement)
{
    // The last argument is milliseconds: 1234567 shows as 1,234.567秒. A total of 0 leaves the
    // counts and time out.
    EXPECT_EQ(PriceCalcText::ResultCaption(0, 1, 0, 5000), u"価格計算結果（規格未チェック）"_s);
    EXPECT_EQ(PriceCalcText::ResultCaption(12, 10, 2, 1234567),
              u"価格計算結果（規格未チェック）：全12件（OK=10件　NG=2件） 処理時間＝1,234.567秒"_s);
    // the first occurrence of the token, letter case as it stands
    EXPECT_EQ(PriceCalcText::WithMaterial(u"VADI-SS400-A50-SS400"_s, u"SS400"_s, u"A5052"_s),
              u"VADI-A5052-A50-SS400"_s);
    EXPECT_EQ(PriceCalcText::WithMaterial(u"KPLA3-ss400"_s, u"SS400"_s, u"A5052"_s), u"KPLA3-ss400"_s);
    // A code with no material segment has an empty token.
    EXPECT_EQ(PriceCalcText::MaterialToken(u"KPLA3"_s), QString());
}

} // namespace
