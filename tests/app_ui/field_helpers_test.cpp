/*
 * Exercises two line-edit helpers. SelectDateIntoEdit reads the field's text into a date dialog
 * and returns that dialog. On OK it writes the chosen date back in the form the field's object
 * name calls for: date only for edtFaxTime, date and time for edtNouki. A text that is no date
 * gives an error prompt and no dialog. KeyPressFilter::install drops the characters its filter
 * refuses, both from key presses and from input-method commits, while Backspace still edits.
 */
#include "app/text_functions.h"
#include "app/ui/key_press_filter.h"
#include "app/ui/sel_date_dialog.h"
#include "app/ui/select_date_into_edit.h"
#include "scripted_prompts.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

TEST(SelectDateIntoEdit, WritesTheAcceptedDateInTheFieldsForm)
{
    struct Case
    {
        QString name, text, expected; // the date chosen is 2031-05-06
    };
    // An unpadded date such as 2031/5/1 still parses; with no time in the text, the date-and-time
    // form fills in 00:00.
    const Case cases[] = {
        {u"edtFaxTime"_s, u"2031/05/01"_s, u"2031/05/06"_s},
        {u"edtNouki"_s, u"2031/05/01 09:07"_s, u"2031/05/06 09:07"_s},
        {u"edtNouki"_s, u"2031/5/1"_s, u"2031/05/06 00:00"_s},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *edit = new QLineEdit(c.text, &window);
        edit->setObjectName(c.name);
        // QPointer turns null once the dialog is deleted, which is how the end of each pass sees
        // that closing disposed of it.
        QPointer<TfrmSelDate> d = SelectDateIntoEdit(edit);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetFDate(), QDate(2031, 5, 1));
        EXPECT_EQ(d->target(), edit);
        d->SetFDate(QDate(2031, 5, 6));
        d->btnOK->click();
        EXPECT_EQ(edit->text(), c.expected);
        // The dialog goes by a deferred delete, so posted deletions must be processed before the
        // pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(d.isNull()); // the dialog went with its closing
    }

    // An empty field starts at today; cancelling leaves the field alone.
    QLineEdit empty;
    QPointer<TfrmSelDate> d = SelectDateIntoEdit(&empty);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetFDate(), QDate::currentDate());
    d->btnCancel->click();
    EXPECT_EQ(empty.text(), QString());
}

TEST(SelectDateIntoEdit, AFieldTextThatIsNoDateIsReported)
{
    VeltoTest::ScriptedPrompts prompts;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"2031/13/01"_s));
    QLineEdit edit(u"2031/13/01"_s);
    edit.setObjectName(u"edtFaxTime"_s);
    // Month 13 makes the helper return no dialog and keep the text, after exactly one error
    // message box.
    EXPECT_EQ(SelectDateIntoEdit(&edit), nullptr);
    EXPECT_EQ(edit.text(), u"2031/13/01"_s);
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].messageType, cmtError);
}

TEST(KeyPressFilter, DropsTypedAndCommittedCharactersTheFilterRefuses)
{
    struct Case
    {
        KeyPressFilter::Filter filter;
        QString typed, kept;
    };
    const Case cases[] = {
        {DigitKeyFilter, u"a1b2-3 "_s, u"123"_s},
        {CodeKeyFilter, u"AB c-1.5_/z"_s, u"ABc-1.5z"_s},
        {AsciiKeyFilter, u"a b(c)@1~"_s, u"abc@1"_s},
    };
    for (const Case &c : cases) {
        QLineEdit edit;
        KeyPressFilter::install(&edit, c.filter);
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.kept) << c.typed.toStdString();
        // Backspace must pass the filter and remove the last kept character, so "123" becomes
        // "12".
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.text(), c.kept.chopped(1)) << "backspace still edits";
    }

    QLineEdit edit;
    KeyPressFilter::install(&edit, DigitKeyFilter);
    QInputMethodEvent commit;
    // Committed text is filtered like typed keys: the full-width digits and the x are refused,
    // leaving only the ASCII digits 3 and 4.
    commit.setCommitString(u"１２3x4"_s);
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), u"34"_s);
}
