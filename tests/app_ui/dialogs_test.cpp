#include "app/message_functions.h"
#include "app/ui/qt_prompt_service.h"
#include "app/ui/sel_date_dialog.h"
#include "app/ui/velto_message_dlg.h"
#include "scripted_prompts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

std::vector<QPushButton *> shownButtons(const TVeltoMessageDlg &d)
{
    std::vector<QPushButton *> shown;
    for (QPushButton *b : {d.Btn0, d.Btn1, d.Btn2}) {
        if (!b->isHidden())
            shown.push_back(b);
    }
    return shown;
}

} // namespace

TEST(TVeltoMessageDlg, OneShortLineGivesTheNarrowestDialogWithCentredButtons)
{
    struct Case
    {
        std::vector<TVeltoMsgDlgBtn> list;
        std::vector<int> lefts;
    };
    const Case cases[] = {
        {{cmbOK}, {151}},
        {{cmbYes, cmbNo}, {97, 205}},
        {{cmbYes, cmbNo, cmbTokuchu}, {43, 151, 259}},
    };
    for (const Case &c : cases) {
        TVeltoMsgDlgButtons set = 0;
        for (auto b : c.list)
            set |= btnBit(b);
        TVeltoMessageDlg d(nullptr, c.list.front(), c.list, set, cmtConfirmation, u"保存しますか?"_s);
        EXPECT_EQ(d.layout().labelWidth, 330);
        EXPECT_EQ(d.layout().labelHeight, 55);
        EXPECT_EQ(d.width(), 402);
        EXPECT_EQ(d.lbMesText->geometry(), QRect(48, 16, 330, 55));
        EXPECT_EQ(d.ImageIcon->geometry(), QRect(8, 8, 32, 32));
        const int caption = d.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_EQ(d.layout().dialogHeight, caption + 16 + 55 + 73);
        EXPECT_EQ(d.height(), 16 + 55 + 73);
        const auto shown = shownButtons(d);
        ASSERT_EQ(shown.size(), c.lefts.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i]->geometry(), QRect(c.lefts[i], 55 + 32, 100, 25)) << i;
    }
}

TEST(TVeltoMessageDlg, LongAndManyLinesGrowTheLabel)
{
    const QFontMetrics fm(QApplication::font());
    const QString wide = QString(40, u'W');
    const int wideWidth = fm.horizontalAdvance(wide);
    ASSERT_GE(wideWidth, 331);
    const int h = fm.height();
    const int manyLines = (56 + h - 1) / h; // the fewest lines that reach 56 pixels

    const auto l1 = TVeltoMessageDlg::computeLayout(u"短い\r\n"_s + wide, fm, 20);
    EXPECT_EQ(l1.labelWidth, wideWidth + 16);
    EXPECT_EQ(l1.dialogWidth, wideWidth + 16 + 72);
    QStringList lines;
    for (int i = 0; i < manyLines; ++i)
        lines << u"行"_s;
    const auto l2 = TVeltoMessageDlg::computeLayout(lines.join(u"\r\n"_s), fm, 20);
    EXPECT_EQ(l2.labelHeight, manyLines * h);
    EXPECT_EQ(l2.dialogHeight, 20 + 16 + manyLines * h + 73);
    lines.removeLast();
    EXPECT_EQ(TVeltoMessageDlg::computeLayout(lines.join(u"\n"_s), fm, 20).labelHeight, 55);

    // The dialog itself follows; its buttons sit under the taller label and are centred.
    TVeltoMessageDlg d(nullptr, cmbOK, {cmbOK}, btnBit(cmbOK), cmtInformation, wide + u"\n2\n3\n4\n5\n6"_s);
    EXPECT_EQ(d.width(), d.layout().labelWidth + 72);
    EXPECT_GT(d.layout().labelHeight, 55);
    EXPECT_EQ(d.Btn0->y(), d.layout().labelHeight + 32);
    EXPECT_EQ(d.Btn0->x(), TVeltoMessageDlg::buttonLefts(d.width(), 1, 100).front());
    // Halves round to the even neighbour.
    EXPECT_EQ(TVeltoMessageDlg::buttonLefts(403, 1, 100), std::vector<int>{152});
    EXPECT_EQ(TVeltoMessageDlg::buttonLefts(405, 1, 100), std::vector<int>{152});
}

TEST(TVeltoMessageDlg, ButtonsFollowTheSetAndTheListAndAnswer)
{
    struct Case
    {
        TVeltoMsgDlgButtons set;
        std::vector<TVeltoMsgDlgBtn> list;
        TVeltoMsgDlgBtn defaultButton;
        QStringList captions; // of the shown buttons in order
        int press;            // index among the shown buttons
        TVeltoModalResult answer;
        int defaultIndex; // shown button that is the default
    };
    const Case cases[] = {
        {btnBit(cmbYes) | btnBit(cmbNo),
         {cmbYes, cmbNo},
         cmbYes,
         {u"はい(&Y)"_s, u"いいえ(&N)"_s},
         1,
         cmrNo,
         0},
        {btnBit(cmbYes) | btnBit(cmbNo),
         {cmbYes, cmbNo},
         cmbNo,
         {u"はい(&Y)"_s, u"いいえ(&N)"_s},
         0,
         cmrYes,
         1},
        {btnBit(cmbOK) | btnBit(cmbTokuchu),
         {cmbTokuchu, cmbOK},
         cmbOK,
         {u"特注見積(&M)"_s, u"ＯＫ(&O)"_s},
         0,
         cmrTokuchu,
         1},
        // Kinds without a button of their own show none; the rest are still centred.
        {btnBit(cmbOK) | btnBit(cmbCancel), {cmbOK, cmbCancel}, cmbOK, {u"ＯＫ(&O)"_s}, 0, cmrOK, 0},
        // At most three buttons; a list shorter than the set leaves the rest out.
        {btnBit(cmbYes) | btnBit(cmbNo) | btnBit(cmbOK) | btnBit(cmbTokuchu),
         {cmbYes, cmbNo, cmbOK, cmbTokuchu},
         cmbOK,
         {u"はい(&Y)"_s, u"いいえ(&N)"_s, u"ＯＫ(&O)"_s},
         2,
         cmrOK,
         2},
        {btnBit(cmbYes) | btnBit(cmbNo), {cmbNo}, cmbNo, {u"いいえ(&N)"_s}, 0, cmrNo, 0},
    };
    for (const Case &c : cases) {
        TVeltoMessageDlg d(nullptr, c.defaultButton, c.list, c.set, cmtConfirmation, u"確認"_s);
        const auto shown = shownButtons(d);
        QStringList captions;
        for (auto *b : shown)
            captions << b->text();
        EXPECT_EQ(captions, c.captions);
        ASSERT_EQ(shown.size(), size_t(c.captions.size()));
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i]->isDefault(), int(i) == c.defaultIndex) << c.captions.join(u' ').toStdString();
        d.open();
        EXPECT_EQ(d.VeltoModalResult(), cmrNone);
        shown[size_t(c.press)]->click();
        EXPECT_EQ(d.VeltoModalResult(), c.answer);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

TEST(TVeltoMessageDlg, CaptionOwnerAndClosingWithoutAButton)
{
    QWidget owner;
    auto *child = new QWidget(&owner);
    const std::pair<TVeltoMsgDlgType, QString> kinds[] = {{cmtWarning, u"警告"_s},
                                                          {cmtError, u"エラー"_s},
                                                          {cmtInformation, u"情報"_s},
                                                          {cmtConfirmation, u"確認"_s}};
    for (const auto &[type, caption] : kinds) {
        TVeltoMessageDlg d(child, cmbOK, {cmbOK}, btnBit(cmbOK), type, u"x"_s);
        EXPECT_EQ(d.windowTitle(), caption);
        EXPECT_EQ(d.parentWidget(), &owner);
        EXPECT_FALSE(d.ImageIcon->pixmap().isNull());
    }
    TVeltoMessageDlg d(nullptr, cmbOK, {cmbOK}, btnBit(cmbOK), cmtWarning, u"<b>not bold</b>"_s);
    EXPECT_EQ(d.lbMesText->textFormat(), Qt::PlainText);
    d.open();
    d.reject();
    EXPECT_EQ(d.VeltoModalResult(), cmrNone);
    EXPECT_EQ(d.GetBtnArray(0), cmbOK);
}

TEST(TfrmSelDate, PastDatesAreRefusedUnlessKindZero)
{
    const QDate today = QDate::currentDate();
    {
        VeltoTest::ScriptedPrompts prompts;
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"過去の日付は指定できません"_s));
        TfrmSelDate d(nullptr, 1);
        EXPECT_EQ(d.windowTitle(), u"日付の選択"_s);
        EXPECT_EQ(d.GetFDate(), today);
        d.open();
        d.SetFDate(today.addDays(-1));
        d.btnOK->click();
        EXPECT_TRUE(d.isVisible()); // stays open after the error
        ASSERT_EQ(prompts.records().size(), 1u);
        EXPECT_EQ(prompts.records()[0].messageType, cmtError);
        d.SetFDate(today);
        d.btnOK->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        VeltoTest::ScriptedPrompts prompts; // no prompt expected
        TfrmSelDate d(nullptr, 0);
        d.open();
        d.SetFDate(today.addYears(-3));
        Q_EMIT d.mcDate->activated(d.GetFDate()); // double-click on the calendar
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.GetFDate(), today.addYears(-3));

        TfrmSelDate c(nullptr, 1);
        c.open();
        c.btnCancel->click();
        EXPECT_EQ(c.result(), QDialog::Rejected);
        EXPECT_EQ(c.btnCancel->text(), u"キャンセル"_s);
    }
}

TEST(QtPromptService, MessageBoxesOfTheFourKinds)
{
    struct Case
    {
        TVeltoMsgDlgType type;
        QMessageBox::Icon icon;
        QString caption;
    };
    const Case cases[] = {{cmtWarning, QMessageBox::Warning, u"警告"_s},
                          {cmtError, QMessageBox::Critical, u"エラー"_s},
                          {cmtInformation, QMessageBox::Information, u"情報"_s},
                          {cmtConfirmation, QMessageBox::Question, u"確認"_s}};
    for (const Case &c : cases) {
        const std::unique_ptr<QMessageBox> box(QtPromptService::createMessageBox(
            nullptr, c.type, {}, u"本文"_s, MsgButton::Yes | MsgButton::No, MsgButton::No));
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->windowTitle(), c.caption);
        EXPECT_EQ(box->text(), u"本文"_s);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    }
    const std::unique_ptr<QMessageBox> titled(
        QtPromptService::createMessageBox(nullptr, cmtError, u"保存"_s, u"x"_s, 0, MsgButton::None));
    EXPECT_EQ(titled->windowTitle(), u"保存"_s);
    EXPECT_EQ(titled->standardButtons(), QMessageBox::Ok);

    QWidget window;
    auto *inner = new QWidget(&window);
    auto *plain = new QObject(inner);
    EXPECT_EQ(QtPromptService::parentFor(plain), &window);
    QtPromptService service;
    EXPECT_FALSE(service.openWithSystem(u"no-such-file-and-no-scheme"_s));
    EXPECT_FALSE(service.openWithSystem({}));

    // A password is typed into a field that does not show it.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QTimer::singleShot(0, [&echo] {
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            echo = dialog->textEchoMode();
            dialog->setTextValue(u"secret"_s);
            dialog->accept();
        }
    });
    EXPECT_EQ(service.passwordBox(nullptr, u"管理者専用"_s, u"パスワードを入力"_s), std::optional<QString>(u"secret"_s));
    EXPECT_EQ(echo, QLineEdit::Password);
}

// The program speaks Japanese whatever the system's language: Qt's own buttons and dialogs, the
// locale of dates and numbers, one set of button texts in every box, and the wording of texts
// that name another platform's programs.
TEST(QtPromptService, JapaneseWhateverTheSystemSays)
{
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QtPromptService::InstallJapanese();
    const auto restore = qScopeGuard([kept] { QLocale::setDefault(kept); });
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"キャンセル"_s);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"アドレス:"_s);

    const std::unique_ptr<QMessageBox> box(QtPromptService::createMessageBox(
        nullptr, cmtConfirmation, {}, u"本文"_s,
        unsigned(MsgButton::Yes) | unsigned(MsgButton::No) | unsigned(MsgButton::Cancel), MsgButton::No));
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), u"はい(&Y)"_s);
    EXPECT_EQ(box->button(QMessageBox::No)->text(), u"いいえ(&N)"_s);
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), u"キャンセル"_s);
    TVeltoMessageDlg own(nullptr, cmbNo, {cmbYes, cmbNo}, btnBit(cmbYes) | btnBit(cmbNo), cmtConfirmation,
                         u"本文"_s);
    EXPECT_EQ(own.Btn0->text(), box->button(QMessageBox::Yes)->text());
    EXPECT_EQ(own.Btn1->text(), box->button(QMessageBox::No)->text());

    // The date picker: Japanese month names, no week numbers.
    TfrmSelDate picker(nullptr, 0);
    auto *calendar = picker.findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->locale().language(), QLocale::Japanese);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(calendar->locale().monthName(11), u"11月"_s);

#ifndef Q_OS_WIN
    EXPECT_EQ(
        QCoreApplication::translate("Velto::TfrmORVOLogin", "失敗する場合はＩＥで先にログインして下さい"),
        u"失敗する場合はブラウザで先にログインして下さい"_s);
    EXPECT_EQ(QCoreApplication::translate("Velto::TfrmFileMenteComm", "エクスプローラで開く(&X)"),
              u"ファイルマネージャーで開く(&X)"_s);
#endif
    EXPECT_EQ(QCoreApplication::translate("Velto::TfrmZado", "部品保存"), u"部品保存"_s); // the rest as it is
}

// A PDF the system has no program for opens in the program's own viewer; any other file is not
// opened, and the caller says so.
TEST(QtPromptService, PdfWithoutASystemProgramGoesToTheOwnViewer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A desktop that knows no program for any type.
    const QString bin = dir.filePath(u"bin"_s);
    QDir().mkpath(bin);
    QFile query(bin + u"/xdg-mime"_s);
    ASSERT_TRUE(query.open(QIODevice::WriteOnly));
    query.write("#!/bin/sh\nexit 0\n");
    query.close();
    query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    const auto restore = qScopeGuard([path] {
        qputenv("PATH", path);
        PromptService::PdfViewer = nullptr;
    });
    const QString pdf = dir.filePath(u"VeltoMenu.pdf"_s);
    const QString text = dir.filePath(u"readme.txt"_s);
    for (const QString &file : {pdf, text}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList shown;
    PromptService::PdfViewer = [&shown](const QString &file) {
        shown << file;
        return true;
    };
    QtPromptService service;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    EXPECT_FALSE(QtPromptService::SystemHasProgramFor(pdf));
    EXPECT_TRUE(service.openWithSystem(pdf));
    EXPECT_EQ(shown, QStringList{QFileInfo(pdf).absoluteFilePath()});
    EXPECT_FALSE(service.openWithSystem(text));

    // The callers' one behaviour: the reason is told, with the path.
    VeltoTest::ScriptedPrompts prompts;
    prompts.expect(PromptAnswer::openWithSystem(false));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ファイルを開けませんでした。\r\n"_s + text));
    EXPECT_FALSE(OpenFileOrSay(text));
#endif
}
