// The standard-code conversion tab: codes typed in converted and opened in a design window, and
// the hidden batch conversion of a file of codes.
#include "windows_fixture.h"

#include "app/cp932.h"
#include "orders/ui/std_chg.h"
#include "windows/velto_work.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

class StdChgTest : public VeltoTest::WorkFixture
{
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        ASSERT_TRUE(VeltoTest::copyTree(VeltoTest::deliveryDir(), root.path()));
        TfrmSTDChg::OpenDesign = [this](TfrmVeltoWork &, const QString &code) { designed << code; };
        form = OpenStdChg(comm(), *work);
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        TfrmSTDChg::OpenDesign = nullptr;
        WorkFixture::TearDown();
    }
    void enter(const QString &code)
    {
        form->edtTypeCD->setText(code);
        QTest::keyClick(form->edtTypeCD, Qt::Key_Return);
    }
    QPushButton *button(const QString &name) const { return form->findChild<QPushButton *>(name); }

    QPointer<TfrmSTDChg> form;
    QStringList designed;
};

TEST_F(StdChgTest, ConvertsTypedCodesIntoDesignWindows)
{
    EXPECT_EQ(OpenStdChg(comm(), *work), form.data()); // one tab at most
    work->SetZADO_QueryMode(tSinacd);

    enter(QString()); // an empty box does nothing
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"入力したコードに全角文字が含まれています"_s));
    form->edtTypeCD->setText(u"KBL３"_s); // the box refuses it as typed, not as set
    button(u"btnChange"_s)->click();
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"置換データの取得エラー"_s));
    enter(u"KZZ9-SS400"_s);
    EXPECT_TRUE(designed.isEmpty());
    EXPECT_EQ(form->lstRecent->count(), 0);

    // A trailing line break is dropped; the code opens with the catalogue code query mode.
    form->edtTypeCD->setText(u"KBL3-SPCC-A60-B40-W50\r\n"_s);
    button(u"btnChange"_s)->click();
    EXPECT_EQ(designed, QStringList{u"RILO-KLBR-L-STD-T3.0-A60-B40-W50-S100-{STD}"_s});
    EXPECT_EQ(work->ZADO_QueryMode(), tCatalogcd);

    // "10標準変換" gives the current standard code; the recent list keeps each code once.
    form->edtTypeCD->setText(u"KPA6-SS400-A100-B50"_s);
    form->btnChangeClick(true);
    EXPECT_EQ(designed.value(1), u"KPLA6-SS400-A100-B50"_s);
    enter(u"KBL3-SPCC-A60-B40-W50"_s);
    ASSERT_EQ(form->lstRecent->count(), 2);
    // Each entry shows what its code became.
    EXPECT_EQ(form->lstRecent->item(0)->text(),
              u"KBL3-SPCC-A60-B40-W50  →  RILO-KLBR-L-STD-T3.0-A60-B40-W50-S100-{STD}"_s);
    EXPECT_EQ(form->lstRecent->item(1)->text(), u"KPA6-SS400-A100-B50  →  KPLA6-SS400-A100-B50"_s);
    button(u"btnClear"_s)->click();
    EXPECT_TRUE(form->edtTypeCD->text().isEmpty());
    Q_EMIT form->lstRecent->itemClicked(form->lstRecent->item(1));
    EXPECT_EQ(form->edtTypeCD->text(), u"KPA6-SS400-A100-B50"_s);
    EXPECT_TRUE(prompts.failures().isEmpty()) << qPrintable(prompts.failures().join(u'\n'));
}

TEST_F(StdChgTest, HiddenBatchConvertsAFile)
{
    form->show();
    EXPECT_FALSE(button(u"btnBatch"_s)->isVisible());
    QTest::mouseClick(form->imgBottom, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(button(u"btnBatch"_s)->isVisible()); // all three keys are needed
    QTest::mouseClick(form->imgBottom, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(button(u"btnBatch"_s)->isVisible());
    EXPECT_TRUE(button(u"btnStop"_s)->isVisible());

    root.write(u"batch/old.csv"_s, u"KBL3-SPCC-A60-B40-W50\r\n\r\nKPA6-SS400-A100-B50\r\n"_s);
    prompts.expect(PromptAnswer::openFile(root.file(u"batch/old.csv"_s)));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"おわったよ"_s));
    button(u"btn10StdBatch"_s)->click();
    EXPECT_EQ(form->lblCount->text(), u"2件"_s);
    EXPECT_EQ(Cp932::readFile(root.file(u"batch/CNV_old.csv"_s)),
              u"\"KBL3-SPCC-A60-B40-W50\",\"KLBR-T3.0-A60-B40-W50-SPCC\"\r\n"
              u"\"KPA6-SS400-A100-B50\",\"KPLA6-SS400-A100-B50\"\r\n"_s);
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_FALSE(form->Waiting());
}

} // namespace

namespace {

// Typing keeps to code characters; pasted text comes in whole, and the conversion says what is
// wrong with it (the rule the design pop-up's code field follows too).
TEST_F(StdChgTest, TypedKeysAreFilteredAndPastedTextIsToldAbout)
{
    form->edtTypeCD->setFocus();
    // (the test library types only Latin-1 keys; a full-width one is sent as the key event it is)
    QTest::keyClicks(form->edtTypeCD, u"KB L"_s);
    QKeyEvent fullWidth(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, u"３"_s);
    QCoreApplication::sendEvent(form->edtTypeCD, &fullWidth);
    QTest::keyClicks(form->edtTypeCD, u"-"_s);
    EXPECT_EQ(form->edtTypeCD->text(), u"KBL-"_s);
    const std::pair<QString, QString> pasted[] = {
        {u"ＫＢＬ3-SPCC"_s, u"入力したコードに全角文字が含まれています"_s},
        {u"KBL3 SPCC"_s, u"入力したコードに不正な文字が含まれています→\" \""_s},
        {u"KBLｱ-SPCC"_s, u"入力したコードに不正な文字が含まれています→\"ｱ\""_s},
    };
    for (const auto &[text, message] : pasted) {
        QGuiApplication::clipboard()->setText(text);
        form->edtTypeCD->clear();
        form->edtTypeCD->paste();
        EXPECT_EQ(form->edtTypeCD->text(), text);
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, message));
        button(u"btnChange"_s)->click();
    }
    EXPECT_TRUE(designed.isEmpty());
    EXPECT_EQ(prompts.pendingAnswers(), 0);
}

} // namespace
