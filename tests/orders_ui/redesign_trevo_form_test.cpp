// The re-design tab of the saved parts: the sheet of the selected part and its buttons, the
// drawing title texts written back, a part opened again in a design window and handed to the
// Trevo service's web window, and the refusals on the way there.
#include "windows_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"
#include "orders/ui/redesign_trevo_form.h"
#include "orders/ui/trevo_form.h"
#include "orders/ui/trevo_web.h"
#include "parts/ui/file_mente_comm.h"
#include "parts/velto_nvf.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;
using FixedText::text;

namespace {

// Writes two catalogue tables and three part files: a, a Trevo-flagged catalogue part; q, a quoted
// special-order part with its own drawing; and v, a V1 part whose catalogue code differs. The user
// is set up as an EC member with a customer number, and the tab is opened with a.nvf selected.
class ReDesignTrevo : public VeltoTest::WorkFixture
{
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // This row supplies the material and surface texts the sheet shows for KPLT12-A5052.
        root.write(u"veltodb/TB_NAME_MATERIAL_M.ini"_s, u"[DATA]\r\nKPLT12-A5052=アルミニウム合金,白アルマイト,無し,,\r\n"_s);
        // The KPLT12 row carries L形プレート, the product name the "..." button writes into the file.
        root.write(u"veltodb/TB_TYPE_INFO.ini"_s,
                   u"[DATA]\r\nKPLT12=1,2,\"L形プレート\"\r\n[V1_OPT]\r\nTAP=タップ\r\n"_s);
        folder = root.file(u"parts"_s);
        QDir().mkpath(folder);
        TZadoParts a = part(u"KPLT12-A5052-A150-B80"_s, u'1');
        a.isTrevo = true;
        a.Suryo = 2;
        a.Sysver = 300; // newer than the versions whose codes are checked again
        setText(a.VeltoCD, u"KPLT12-A5052-A150-B80"_s);
        setText(a.UserSinaNm, u"BRACKET"_s);
        write(u"a.nvf"_s, a);
        // Kind '4' with drawing kind '3' and embedded PDF bytes. `DataSize` is set to match the
        // bytes.
        TZadoParts q = part(u"T1-260001"_s, u'4');
        q.DrawKind = u'3';
        q.DrawData = QByteArrayLiteral("%PDF-1.4 quoted drawing");
        q.DataSize = q.DrawData.size();
        write(u"q.nvf"_s, q);
        // The V1 part's catalogue code adds TAP4 to the base code; the service window receives
        // that catalogue code.
        write(u"v.nvf"_s, part(u"V1-260201"_s, u'1', u"KPLT12-A5052-A150-B80-TAP4"_s));
        TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
        user.MemberType = tECUser;
        user.CUST_NO = u"201563"_s;
        // Records "code path" instead of opening a design window. `TearDown` clears the static
        // hook so it does not reach other tests.
        TfrmReDesignTrevo::OpenDesign = [this](TfrmVeltoWork &, const QString &code, const QString &path) {
            designed << code + u' ' + path;
        };
        form = OpenReDesignTrevo(comm(), *work, {}, folder + u"/a.nvf"_s);
        // The parts list fills after opening, so this waits up to 5 s for all three files.
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->PartsWindow()->Rows().size() == 3; }, 5000));
    }
    void TearDown() override
    {
        TfrmReDesignTrevo::OpenDesign = nullptr;
        // The service window is a shared instance that can outlive a test. It is reset to `Idle`
        // and closed so that later tests, such as TrevoRefusals, start with no instance.
        if (TfrmTrevoWeb *w = TfrmTrevoWeb::Instance()) {
            w->FStatus = TfrmTrevoWeb::Idle;
            w->close();
        }
        WorkFixture::TearDown();
    }

    // A value-initialised record. The catalogue code defaults to the product code, and the
    // 12-digit save date shows as 2026/03/04 05:06.
    static TZadoParts part(const QString &sinacd, char16_t kind, const QString &catalog = {})
    {
        TZadoParts p{};
        setText(p.SinaCD, sinacd);
        setText(p.CatalogCD, catalog.isEmpty() ? sinacd : catalog);
        setText(p.SaveDate, u"260304050607");
        p.Kind = kind;
        return p;
    }
    void write(const QString &name, const TZadoParts &p)
    {
        TZadoFILE file;
        file.PartsRec.push_back(p);
        file.Prop.PrtCount = 1;
        TVeltoNVF().WriteFileNVF(folder + u'/' + name, file);
    }
    // A missing record yields an empty part, so later checks fail instead of reading past the
    // vector.
    TZadoParts read(const QString &name)
    {
        TZadoFILE file{};
        EXPECT_EQ(TVeltoNVF().ReadFileNVF(folder + u'/' + name, file), 1);
        return file.PartsRec.empty() ? TZadoParts{} : file.PartsRec.front();
    }
    void select(const QString &name)
    {
        form->SetOpenNvfFile(folder + u'/' + name);
        ASSERT_EQ(form->lbFileName->text(), name);
    }

    QString folder;
    QStringList designed;
    QPointer<TfrmReDesignTrevo> form;
};

TEST_F(ReDesignTrevo, SheetShowsTheSelectedPartAndWhatCanBeDoneWithIt)
{
    EXPECT_EQ(work->TabBar()->tabText(work->TabBar()->currentIndex()), u"設計変更・追加工Trevo"_s);
    // The file handed over is selected.
    EXPECT_EQ(form->lbFileName->text(), u"a.nvf"_s);
    EXPECT_EQ(form->edtSinacd->text(), u"KPLT12-A5052-A150-B80"_s);
    // The code KPLT12-A5052-A150-B80 is 21 characters long.
    EXPECT_EQ(form->lbSinaKeta->text(), u"21"_s);
    EXPECT_EQ(form->lbSaveday->text(), u"2026/03/04 05:06"_s);
    EXPECT_EQ(form->lbTrevo->text(), u"対象"_s);
    EXPECT_EQ(form->edtMate->text(), u"アルミニウム合金"_s);
    EXPECT_EQ(form->lbFace->text(), u"表面処理："_s);
    EXPECT_EQ(form->edtFace->text(), u"白アルマイト"_s);
    EXPECT_EQ(form->edtSuryo->text(), u"2"_s);
    EXPECT_EQ(form->edtWeight->text(), QString());
    EXPECT_FALSE(form->edtUserSinaname->isReadOnly());
    EXPECT_TRUE(form->sbtnReDesign->isEnabled());
    EXPECT_TRUE(form->sbtnTrevo->isEnabled());
    // Updating stays disabled until a field is edited.
    EXPECT_FALSE(form->sbtnZuKousin->isEnabled());

    // A quoted special-order part: title texts locked, its own drawing shown.
    select(u"q.nvf"_s);
    EXPECT_EQ(form->lbDrawInfo->text(), u"図面情報（編集不可）：特注部品は編集できません"_s);
    EXPECT_TRUE(form->edtUserSinaname->isReadOnly());
    EXPECT_TRUE(form->memZuBikou->isReadOnly());
    EXPECT_FALSE(form->sbtnReDesign->isEnabled());
    EXPECT_FALSE(form->sbtnTrevo->isEnabled());
    // The menu entry stays enabled for this part even though the button is disabled.
    EXPECT_TRUE(form->pmReDesign->isEnabled());
    EXPECT_FALSE(form->pmTrevo->isEnabled());
    prompts.expect(PromptAnswer::openWithSystem());
    // The embedded drawing is written to a file and handed to the system; its bytes are read back
    // unchanged.
    form->PreviewClick();
    const auto opened = prompts.shown(PromptRecord::OpenWithSystem);
    ASSERT_EQ(opened.size(), 1u);
    QFile drawing(opened.front().text);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    EXPECT_EQ(drawing.readAll(), QByteArrayLiteral("%PDF-1.4 quoted drawing"));

    // A Trevo part: only the service; nothing selected: an empty sheet.
    select(u"v.nvf"_s);
    EXPECT_FALSE(form->sbtnReDesign->isEnabled());
    EXPECT_TRUE(form->sbtnTrevo->isEnabled());
    EXPECT_EQ(form->lbTrevo->text(), u"対象外"_s);
    // Unchecking every row empties the sheet but keeps the surface label, and disables the service
    // and name buttons.
    form->PartsWindow()->CheckAll(false);
    EXPECT_EQ(form->edtSinacd->text(), QString());
    EXPECT_EQ(form->lbFace->text(), u"表面処理："_s);
    EXPECT_FALSE(form->sbtnTrevo->isEnabled());
    EXPECT_FALSE(form->sbtnGetName->isEnabled());
}

TEST_F(ReDesignTrevo, TitleTextsAndProductNameWrittenToTheFile)
{
    QTest::keyClicks(form->edtSuryo, u"x"_s);
    EXPECT_TRUE(form->sbtnZuKousin->isEnabled());
    EXPECT_TRUE(form->Edited());

    // Out of range: refused, nothing written.
    form->edtSuryo->setText(u"70000"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"数量"_s));
    EXPECT_FALSE(form->ZuKousinClick());
    EXPECT_EQ(read(u"a.nvf"_s).Suryo, 2);
    EXPECT_TRUE(form->Edited());

    // Non-numeric text is saved as 0 and then shown as empty after the list is re-read.
    form->edtSuryo->setText(u"abc"_s);
    form->edtUserSinacd->setText(u"DWG-7"_s);
    EXPECT_TRUE(form->ZuKousinClick());
    TZadoParts saved = read(u"a.nvf"_s);
    EXPECT_EQ(saved.Suryo, 0);
    EXPECT_EQ(text(saved.UserSinacd), u"DWG-7"_s);
    EXPECT_EQ(text(saved.UserSinaNm), u"BRACKET"_s);
    // The update date is stored in the same 12-character form as the save date.
    EXPECT_EQ(text(saved.Kousinday).size(), 12);
    EXPECT_FALSE(form->Edited());
    EXPECT_FALSE(form->sbtnZuKousin->isEnabled());
    EXPECT_EQ(form->lbFileName->text(), u"a.nvf"_s); // the list was re-read with the part kept
    EXPECT_EQ(form->edtSuryo->text(), QString());

    // "...": the catalogue's product name, once.
    EXPECT_TRUE(form->GetNameClick());
    EXPECT_EQ(form->edtSinaname->text(), u"L形プレート"_s);
    EXPECT_EQ(text(read(u"a.nvf"_s).SinaNm), u"L形プレート"_s);
    // The second call returns false because the name is already set.
    EXPECT_FALSE(form->GetNameClick());
}

TEST_F(ReDesignTrevo, PartOpensAgainInADesignWindow)
{
    // Cleared first so the check below proves that re-designing sets it.
    work->SetNocheck(false);
    form->ReDesignClick();
    // The hook receives the catalogue code and the full file path, joined by one space.
    ASSERT_EQ(designed, QStringList{u"KPLT12-A5052-A150-B80 "_s + QDir(folder).filePath(u"a.nvf"_s)});
    EXPECT_EQ(work->ZADO_QueryMode(), tCatalogcd);
    EXPECT_TRUE(work->Nocheck());
    EXPECT_EQ(work->OpenFilePath(), QDir(folder).filePath(u"a.nvf"_s));
    EXPECT_TRUE(form->sbtnReDesign->isEnabled());

    // A double click re-designs when it can, else opens the service.
    QTreeWidget *list = form->PartsWindow()->lvPartsList;
    // For a.nvf a double click re-designs, so the count grows to 2. For v.nvf it cannot, so it
    // opens the service window instead.
    Q_EMIT list->itemDoubleClicked(list->currentItem(), 1);
    EXPECT_EQ(designed.size(), 2);
    select(u"v.nvf"_s);
    Q_EMIT list->itemDoubleClicked(list->currentItem(), 1);
    EXPECT_EQ(designed.size(), 2);
    ASSERT_NE(TfrmTrevoWeb::Instance(), nullptr);
}

TEST_F(ReDesignTrevo, TrevoPartHandedToTheServiceWindowOnce)
{
    select(u"v.nvf"_s);
    form->TrevoClick();
    QPointer<TfrmTrevoWeb> web = TfrmTrevoWeb::Instance();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->FSinacd, u"KPLT12-A5052-A150-B80-TAP4"_s);
    // The original code handed over is the base code, without the TAP4 option.
    EXPECT_EQ(web->FSinacd_Org, u"KPLT12-A5052-A150-B80"_s);
    EXPECT_EQ(web->FOwnerForm.data(), form.data());
    EXPECT_EQ(web->FStatus, TfrmTrevoWeb::Designing);
    EXPECT_TRUE(form->sbtnTrevo->isEnabled());

    // A second part while the page is open: the window only comes forward.
    select(u"a.nvf"_s);
    // While a design is open the same instance is only brought forward; its code is not replaced.
    form->TrevoClick();
    EXPECT_EQ(TfrmTrevoWeb::Instance(), web.data());
    EXPECT_EQ(web->FSinacd, u"KPLT12-A5052-A150-B80-TAP4"_s);
}

TEST_F(ReDesignTrevo, TrevoRefusals)
{
    TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
    struct Case
    {
        std::function<void()> set;
        QString message;
    };
    // The cases build on each other: offline, then online with no ID, then not on line, then a
    // member without a customer number. Each is answered Cancel, and none may open the window.
    const std::vector<Case> cases{
        {[this] { comm().OFFLine = true; }, u"インターネットに接続できませんでした。"_s},
        {[this, &user] { comm().OFFLine = false; user.MemberType = tNohaveID; }, u"のみご利用可能です。"_s},
        {[&user] { user.MemberType = tNotOnLine; }, u"のみご利用可能です。"_s},
        {[&user] { user.MemberType = tORVOUser; user.CUST_NO.clear(); }, u"登録画面を起動します。"_s},
    };
    for (const Case &c : cases) {
        c.set();
        prompts.expect(PromptAnswer::messageBox(MsgButton::Cancel, c.message));
        form->TrevoClick();
        EXPECT_EQ(TfrmTrevoWeb::Instance(), nullptr) << c.message.toStdString();
    }
    // Registration asked for and accepted: the registration opens.
    int registrations = 0;
    // With this answer accepted, the registration hook runs once. It is cleared at once so it
    // cannot reach later code.
    TfrmReDesignTrevo::OpenMemberRegistration = [&registrations] { ++registrations; };
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"登録画面を起動します。"_s));
    form->TrevoClick();
    TfrmReDesignTrevo::OpenMemberRegistration = nullptr;
    EXPECT_EQ(registrations, 1);
    EXPECT_TRUE(form->sbtnTrevo->isEnabled());
}

using LegacyTrevo = VeltoTest::WorkFixture;

TEST_F(LegacyTrevo, OlderWindowOpensTheServiceForTheWorkWindowsCode)
{
    work->SetSinacd(u"KPLT12-A5052-A150-B80"_s);
    // The older window is top-level, titled by the code's first segment, and loads an address
    // carrying the whole code.
    QPointer<TfrmTrevo> w = OpenTrevo(comm(), *work);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(w->windowTitle(), u"Trevo(KPLT12)"_s);
    EXPECT_TRUE(w->Edited());
    const QString address = u"https://www.holven.example/trevo/velto-login.php?PAGEID=27&ORDER=KPLT12-A5052-A150-B80"_s;
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->Page()->requestedUrl().toString() == address; }, 5000));
    work->SetSinacd(u"KBLK30-SS400"_s);
    // A second call reuses the window and retitles it for the new code.
    EXPECT_EQ(OpenTrevo(comm(), *work), w.data());
    EXPECT_EQ(w->windowTitle(), u"Trevo(KBLK30)"_s);
    w->close();
    // Running deferred deletes lets the closed window be destroyed, so the pointer and the
    // instance both become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(TfrmTrevo::Instance(), nullptr);
}

} // namespace
