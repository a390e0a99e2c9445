/*
 * Tests ScriptedPromptService, which answers dialogs from a script. Each prompt takes the next
 * scripted answer in order and is recorded with its title, type and options. A prompt that does
 * not match the script is reported through a failure handler. The last test shows the plain
 * PromptService answering every prompt as cancelled.
 */
#include "app/message_functions.h"
#include "app/scripted_prompt_service.h"
#include "scripted_prompts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

TEST(ScriptedPromptService, AnswersInOrderAndRecordsEveryPrompt)
{
    VeltoTest::ScriptedPrompts prompts;
    // The answers are chained, one for each prompt below, in the order the prompts come.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"壊れて"_s))
        .expect(PromptAnswer::veltoMessage(cmrTokuchu))
        .expect(PromptAnswer::inputBox(u"山田"_s))
        .expect(PromptAnswer::inputBox(std::nullopt))
        .expect(PromptAnswer::openFiles({u"/a.nvf"_s, u"/b.nvf"_s}))
        .expect(PromptAnswer::saveFile(u"/c.csv"_s))
        .expect(PromptAnswer::folder({}))
        .expect(PromptAnswer::openWithSystem(false));

    ShowErrorMessage(u"ファイルが壊れています"_s);
    // The default button is listed first, and the record keeps both the bit set and the order of
    // the buttons.
    EXPECT_EQ(ShowVeltoMessage(nullptr, u"規格外です"_s, cmbTokuchu, {cmbTokuchu, cmbOK}, cmtWarning),
              cmrTokuchu);
    PromptService &p = PromptService::instance();
    // An answer of nullopt reads as a cancelled dialog.
    EXPECT_EQ(p.inputBox(nullptr, u"名前"_s, u"お名前"_s, u"既定"_s), std::optional<QString>(u"山田"_s));
    EXPECT_EQ(p.inputBox(nullptr, u"名前"_s, u"お名前"_s, {}), std::nullopt);
    EXPECT_EQ(p.openFiles(nullptr, u"開く"_s, u"/home"_s, u"*.nvf"_s),
              (QStringList{u"/a.nvf"_s, u"/b.nvf"_s}));
    EXPECT_EQ(p.saveFile(nullptr, u"保存"_s, u"list.csv"_s, u"*.csv"_s), u"/c.csv"_s);
    EXPECT_EQ(p.folder(nullptr, u"フォルダ"_s, u"/home"_s), QString());
    EXPECT_FALSE(p.openWithSystem(u"https://example.invalid/"_s));

    const auto &r = prompts.records();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].kind, PromptRecord::MessageBox);
    // ShowErrorMessage produces a plain message box of error type with only an OK button.
    EXPECT_EQ(r[0].messageType, cmtError);
    EXPECT_EQ(r[0].title, u"エラー"_s);
    EXPECT_EQ(r[0].buttons, unsigned(MsgButton::Ok));
    EXPECT_EQ(r[1].kind, PromptRecord::VeltoMessage);
    EXPECT_EQ(r[1].title, u"警告"_s);
    EXPECT_EQ(r[1].veltoButtons, btnBit(cmbOK) | btnBit(cmbTokuchu));
    EXPECT_EQ(r[1].buttonList, (std::vector<TVeltoMsgDlgBtn>{cmbTokuchu, cmbOK}));
    EXPECT_EQ(r[1].veltoDefault, cmbTokuchu);
    // The input box's default text is recorded in the directory field.
    EXPECT_EQ(r[2].directory, u"既定"_s);
    EXPECT_EQ(r[4].filter, u"*.nvf"_s);
    EXPECT_EQ(r[7].text, u"https://example.invalid/"_s);
}

TEST(ScriptedPromptService, ReportsPromptsTheScriptDidNotExpect)
{
    ScriptedPromptService prompts;
    QStringList reported;
    // Replacing the handler collects mismatches here instead of failing the test.
    prompts.setFailureHandler([&](const QString &m) { reported << m; });
    // While this scope lasts, PromptService::instance() and the message helpers go to this
    // service.
    ScopedPromptService scope(&prompts);

    ShowWarningMessage(u"一つ目"_s); // nothing scripted
    prompts.expect(PromptAnswer::openFile(u"/x"_s));
    // The scripted open-file answer does not fit a message box, and the report names the scripted
    // kind.
    ShowWarningMessage(u"二つ目"_s); // another kind scripted
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"削除"_s));
    EXPECT_NE(PromptService::instance().messageBox(nullptr, cmtConfirmation, u"確認"_s, u"保存しますか"_s,
                                                   MsgButton::Yes | MsgButton::No, MsgButton::Yes),
              MsgButton::Yes); // text not as scripted: answered as not pressed

    // The text of the message-box answer does not match, and the report quotes the scripted text.
    ASSERT_EQ(reported.size(), 3);
    EXPECT_TRUE(reported[0].contains(u"一つ目"_s));
    EXPECT_TRUE(reported[1].contains(u"open-file"_s));
    EXPECT_TRUE(reported[2].contains(u"削除"_s));
    EXPECT_EQ(prompts.failures(), reported);
    // Prompts that do not match are still recorded, one per prompt.
    EXPECT_EQ(prompts.records().size(), 3u);
}

TEST(PromptService, DefaultServiceCancelsEverything)
{
    PromptService &p = PromptService::instance();
    // No button is pressed, so the result is cmrNone; a message box that offers Cancel answers
    // Cancel.
    EXPECT_EQ(ShowVeltoMessage(nullptr, u"x"_s, cmbYes, {cmbYes, cmbNo}), cmrNone);
    EXPECT_EQ(p.messageBox(nullptr, cmtConfirmation, {}, u"x"_s, MsgButton::Ok | MsgButton::Cancel,
                           MsgButton::None),
              MsgButton::Cancel);
    EXPECT_EQ(p.inputBox(nullptr, {}, {}, u"d"_s), std::nullopt);
    EXPECT_TRUE(p.openFile(nullptr, {}, {}, {}).isEmpty());
    EXPECT_FALSE(p.openWithSystem(u"/tmp"_s));
}
