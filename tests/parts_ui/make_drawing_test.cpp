// The one-call drawing of a code: viewer, system viewer, DXF save, and the question asked when
// the code is outside the standards.
#include "app/comm_data.h"
#include "parts/ui/disp_draw.h"
#include "parts/ui/make_drawing.h"

#include "../parts/scripted_prompts.h"
#include "parts_ui_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

using MakeDrawingTest = VeltoTest::PartsUiTest;

} // namespace

TEST_F(MakeDrawingTest, ShowsTheDrawingInTheViewerOrTheSystemViewer)
{
    // With the last argument false no DXF is saved and the built-in viewer opens. The PDF is named
    // after the first argument, not the part code.
    ASSERT_TRUE(MakeDrawing(*m_comm, u"S-0001"_s, u"KSPC10-C3604-D20-L15"_s, false));
    TfrmDispDraw *viewer = TfrmDispDraw::Current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Sinacd(), u"S-0001"_s);
    EXPECT_TRUE(viewer->Url().endsWith(u"S-0001.pdf"_s)) << qPrintable(viewer->Url());
    EXPECT_EQ(viewer->PageCount(), 1);

    // With OpenPDFViewer set, the drawing goes to the scripted system viewer instead, and exactly
    // one such request is recorded.
    m_comm->OpenPDFViewer = true;
    m_prompts->expect(PromptAnswer::openWithSystem(true));
    EXPECT_TRUE(MakeDrawing(*m_comm, u"S-0002"_s, u"KSPC10-C3604-D20-L15"_s, false));
    ASSERT_EQ(m_prompts->shown(PromptRecord::OpenWithSystem).size(), 1u);
    EXPECT_TRUE(m_prompts->shown(PromptRecord::OpenWithSystem)[0].text.endsWith(u"S-0002.pdf"_s));
}

TEST_F(MakeDrawingTest, AsksBeforeDrawingOutsideTheStandards)
{
    // The question shown for D12, a value outside the standard, with the reason and code the check
    // gives.
    const QString question = u"パラメーターの値に問題があります。\r\n内容：外径Dは内径T＋3以上にしてください(Code=22)\r\n\r\n"
                             u"強制的に図面を作成しますか？\r\n（図面が表示されない場合があります）"_s;
    // Cancel returns false and opens no viewer; the fixture's TearDown removes any viewer left by
    // an earlier test.
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Cancel, question));
    EXPECT_FALSE(MakeDrawing(*m_comm, u"KSPC10-C3604-D12-L15"_s, u"KSPC10-C3604-D12-L15"_s, false));
    EXPECT_EQ(TfrmDispDraw::Current(), nullptr);
    EXPECT_EQ(m_prompts->shown(PromptRecord::MessageBox)[0].messageType, cmtWarning);

    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Yes, u"別の文"_s));
    // A fifth argument replaces the question text, and Yes draws anyway.
    EXPECT_TRUE(MakeDrawing(*m_comm, u"KSPC10-C3604-D12-L15"_s, u"KSPC10-C3604-D12-L15"_s, false, u"別の文"_s));
    ASSERT_NE(TfrmDispDraw::Current(), nullptr);
    EXPECT_EQ(TfrmDispDraw::Current()->PageCount(), 1);
}

TEST_F(MakeDrawingTest, SavesTheDxfUnderTheOrderCode)
{
    const QString target = m_dir.path() + u"/S-0003.dxf"_s;
    m_prompts->expect(PromptAnswer::saveFile(target));
    // With true the drawing is saved as DXF, and the save dialog proposes a file named after the
    // order code.
    ASSERT_TRUE(MakeDrawing(*m_comm, u"S-0003"_s, u"KLBR3.2-SPCC-A60-B40-W50"_s, true));
    EXPECT_EQ(m_prompts->shown(PromptRecord::SaveFile)[0].directory.section(u'/', -1), u"S-0003.dxf"_s);
    QFile dxf(target);
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dxf.readAll().contains("OUTLINE"));
}

TEST_F(MakeDrawingTest, SaysWhenTheDxfCannotBeWritten)
{
    // The chosen folder does not exist, so writing fails with an error box and a false result.
    m_prompts->expect(PromptAnswer::saveFile(m_dir.path() + u"/no-such-folder/S-0004.dxf"_s));
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok));
    EXPECT_FALSE(MakeDrawing(*m_comm, u"S-0004"_s, u"KLBR3.2-SPCC-A60-B40-W50"_s, true));
    EXPECT_EQ(m_prompts->shown(PromptRecord::MessageBox).at(0).messageType, cmtError);
}
