/*
 * Tests the wait that keeps events running, and the ExecAndWait and ShellExecuteAsAdmin calls that
 * start programs. Error dialogs are answered by a scripted prompt service.
 */
#include "app/app_error.h"
#include "app/process_functions.h"
#include "app/wait.h"
#include "scripted_prompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

TEST(WaitWithMessages, RunsEventsAndNestsInsideAHandler)
{
    int depthInHandler = 0;
    bool innerDone = false;
    // The timer fires inside the outer WaitWithMessages, so its handler runs one level deep and
    // starts a second, longer wait there.
    QTimer::singleShot(5, [&] {
        depthInHandler = waitNestingDepth();
        WaitWithMessages(40);
        innerDone = true;
    });
    QElapsedTimer clock;
    clock.start();
    WaitWithMessages(10);
    // The outer wait's time was up long before the inner one ended; it returns after it.
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(depthInHandler, 1);
    EXPECT_GE(clock.elapsed(), 40);
    EXPECT_EQ(waitNestingDepth(), 0);
}

TEST(ExecAndWait, RoundsFollowTheBudget)
{
    struct Case
    {
        int interval, rounds;
    };
    // round(15000 / interval) + 1, halves rounded to even
    const Case cases[] = {{10000, 3}, {100, 151}, {15000, 2}, {6000, 3}, {30000, 1}, {20000, 2}, {0, 15001}};
    for (const Case &c : cases)
        EXPECT_EQ(execWaitRounds(c.interval), c.rounds) << c.interval;
}

TEST(ExecAndWait, WaitsForTheProgramWithArgumentsTakenLiterally)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a b"_s);
    const QString b = dir.filePath(u"$(echo c);x"_s);
    // The quotes keep "a b" as one argument, and the "$(echo c);x" file is created under exactly
    // that name, so the command line does not pass through a shell. A result of false here means
    // the program ended within the wait.
    EXPECT_FALSE(ExecAndWait(u"touch \""_s + a + u"\" \""_s + b + u'"', 10, true, false));
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    // Exactly two files exist, so no name was split into extra files.
    EXPECT_EQ(QDir(dir.path()).count(), 2u + 2u); // "." and ".." besides

    // Not waiting: returns at once with false; the program still runs.
    const QString c = dir.filePath(u"late"_s);
    EXPECT_FALSE(ExecAndWait(u"touch "_s + c, 10, false, false));
    // Polls with event-running waits for about two seconds at most.
    for (int i = 0; i < 200 && !QFileInfo::exists(c); ++i)
        WaitWithMessages(10);
    EXPECT_TRUE(QFileInfo::exists(c));
}

TEST(ExecAndWait, TimesOutAndLeavesTheProgramRunning)
{
    QTemporaryDir dir;
    const QString done = dir.filePath(u"done"_s);
    // In sh -c, $0 receives the path that follows. With a last argument of 100, the call returns
    // true before the half-second sleep is over, as the file's absence right afterwards shows.
    EXPECT_TRUE(detail::execAndWait(u"sh -c \"sleep 0.5; touch $0\" "_s + done, 20, true, false, 100));
    EXPECT_FALSE(QFileInfo::exists(done));
    for (int i = 0; i < 300 && !QFileInfo::exists(done); ++i)
        WaitWithMessages(10);
    EXPECT_TRUE(QFileInfo::exists(done)); // it ran on to its end
    WaitWithMessages(50);                 // and its process object went with it
}

TEST(ExecAndWait, FailureToStartIsShownAndRaised)
{
    struct Case
    {
        QString commandLine, message;
    };
    // A missing program, a missing path, an empty command and a folder each fail to start; the
    // folder gives a different error number from the other three.
    const Case cases[] = {
        {u"/nonexistent/velto-tool /S x"_s, u"印刷実行エラー:2"_s},
        {u"velto-no-such-program"_s, u"印刷実行エラー:2"_s},
        {u""_s, u"印刷実行エラー:2"_s},
        {QDir::tempPath(), u"印刷実行エラー:13"_s},
    };
    // Both the waiting and the non-waiting path must show the error once, as an error dialog, and
    // throw AppError with the same text.
    for (const bool wait : {true, false}) {
        for (const Case &c : cases) {
            VeltoTest::ScriptedPrompts prompts;
            prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, c.message));
            try {
                ExecAndWait(c.commandLine, 10, wait, false);
                ADD_FAILURE() << "no error for " << c.commandLine.toStdString();
            } catch (const AppError &e) {
                EXPECT_EQ(e.message(), c.message);
            }
            ASSERT_EQ(prompts.records().size(), 1u);
            EXPECT_EQ(prompts.records()[0].messageType, cmtError);
        }
    }
}

TEST(ShellExecuteAsAdmin, StartsProgramsAndHandsDocumentsToTheSystem)
{
    QTemporaryDir dir;
    const QString made = dir.filePath(u"made"_s);
    // A program path is started with its arguments, without asking first.
    EXPECT_TRUE(ShellExecuteAsAdmin(u"/usr/bin/touch"_s, u'"' + made + u'"'));
    for (int i = 0; i < 200 && !QFileInfo::exists(made); ++i)
        WaitWithMessages(10);
    EXPECT_TRUE(QFileInfo::exists(made));

    VeltoTest::ScriptedPrompts prompts;
    prompts.expect(PromptAnswer::openWithSystem(true));
    // A path that is not a program goes to the system's opener, whose prompt records the path. An
    // empty path returns false.
    EXPECT_TRUE(ShellExecuteAsAdmin(made, {}));
    EXPECT_EQ(prompts.records().at(0).text, made);
    EXPECT_FALSE(ShellExecuteAsAdmin({}, {}));
}
