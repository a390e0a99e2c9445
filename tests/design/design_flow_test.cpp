// A new user's way through a design window: configure, check, save, draw, export, read back.
#include "design_test_support.h"

#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/work_status.h"
#include "maker_server_fixture.h"
#include "orders/ui/trevo_web.h"
#include "parts/velto_nvf.h"
#include "parts/zez_inter_man.h"
#include "server/sql_client.h"
#include "windows/mru_list.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::FixedText::setText;
using Velto::FixedText::text;
using Velto::PromptAnswer;

namespace {

const QString kCode = u"KPLA6-SS400-A100-B50"_s;

class DesignFlow : public VeltoTest::DesignFixture
{
protected:
    // Loads a code into the page as the user's code entry does, and waits until the window
    // heard the page's follow-up (type information, weight).
    void load(TfrmZado *form, const QString &code)
    {
        QSignalSpy handled(form, &TfrmZado::requestHandled);
        js(form,
           u"window.__loaded = false; loadCode('"_s + code + u"').then(() => { window.__loaded = true; })"_s);
        ASSERT_TRUE(waitFor(form, u"window.__loaded === true && currentCode() === '"_s + code + u"'"_s));
        QDeadlineTimer deadline(20000);
        while (!handled.contains(QVariantList{u"ZADO_CalcWeight"_s}) && !deadline.hasExpired())
            QTest::qWait(20);
        QTest::qWait(50);
    }
};

TEST_F(DesignFlow, ConfigureCheckSaveDrawExportAndReadBack)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    auto *save = form->findChild<QPushButton *>(u"btnSaveNew"_s);
    EXPECT_FALSE(save->isEnabled());

    configureAndCheck(form, cmrNo, kCode);
    // A clean check enables saving and makes the save panel blink; no drawing was made.
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(form->findChild<QTimer *>(u"Timer1"_s)->isActive());
    EXPECT_EQ(form->Viewer(), nullptr);

    form->findChild<QLineEdit *>(u"edtUSinanm"_s)->setText(u"取付板"_s);
    form->findChild<QLineEdit *>(u"edtSuryo"_s)->setText(u"12"_s);
    form->findChild<QLineEdit *>(u"edtCompany"_s)->clear();
    // Ordering needs the part saved first.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"先に部品保存を行ってください"_s));
    EXPECT_FALSE(form->OpenOrder());
    // A deep folder: the path is elided in the middle and the window keeps its width.
    const QString deep =
        root.file(u"docs/お客様別の部品置き場/設備更新プロジェクト二〇二六年度/第三製造ライン/"_s);
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString nvfPath = deep + kCode + u".nvf"_s;
    work->resize(900, 700);
    QTest::qWait(50);
    const int width = work->width();
    prompts.expect(PromptAnswer::saveFile(nvfPath));
    ASSERT_TRUE(form->SaveParts());
    EXPECT_TRUE(form->FSaveDone);
    EXPECT_EQ(form->FilePath(), nvfPath);
    QTest::qWait(50);
    EXPECT_EQ(work->width(), width);
    auto *pathLabel = form->findChild<QLabel *>(u"lbFilePath"_s);
    EXPECT_EQ(pathLabel->toolTip(), nvfPath);
    EXPECT_TRUE(pathLabel->text().contains(u"…"_s)) << pathLabel->text().toStdString();
    EXPECT_TRUE(pathLabel->text().endsWith(u".nvf"_s));
    // Saved: the save panel no longer asks to be clicked.
    EXPECT_FALSE(form->findChild<QTimer *>(u"Timer1"_s)->isActive());

    TVeltoNVF nvf;
    ASSERT_TRUE(nvf.SetFilePath(nvfPath));
    TZadoFILE file;
    nvf.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    const TZadoParts &saved = file.PartsRec.front();
    EXPECT_EQ(text(saved.SinaCD), kCode);
    EXPECT_EQ(text(saved.CatalogCD), kCode);
    EXPECT_EQ(text(saved.UserSinaNm), u"取付板"_s);
    EXPECT_EQ(saved.Suryo, 12);
    EXPECT_EQ(saved.Kind, u'1');
    EXPECT_EQ(saved.Mode, u'0');
    EXPECT_GT(saved.Weight, 0);

    // The drawing in the viewer, then the DXF where the user puts it.
    ASSERT_TRUE(form->ShowDrawing());
    ASSERT_NE(form->Viewer(), nullptr);
    EXPECT_FALSE(form->Viewer()->Url().isEmpty());
    const QString dxfPath = root.file(u"docs/"_s + kCode + u".dxf"_s);
    prompts.expect(PromptAnswer::saveFile(dxfPath));
    ASSERT_TRUE(form->ExportDXF());
    EXPECT_FALSE(form->findChild<QTimer *>(u"Timer1"_s)->isActive()); // the DXF of the saved part
    QFile dxf(dxfPath);
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dxf.readAll().contains("SECTION"));
    // And the solid model, as STEP, where the user puts it.
    const QString stepPath = root.file(u"docs/"_s + kCode + u".step"_s);
    prompts.expect(PromptAnswer::saveFile(stepPath));
    ASSERT_TRUE(form->ExportSTEP());
    QFile step(stepPath);
    ASSERT_TRUE(step.open(QIODevice::ReadOnly));
    const QByteArray stepText = step.readAll();
    EXPECT_TRUE(stepText.startsWith("ISO-10303-21;"));
    EXPECT_TRUE(stepText.contains(kCode.toLatin1()));

    const QString shot = qEnvironmentVariable("VELTO_BUILD_BIN") + u"/design_window_offscreen.png"_s;
    form->resize(1280, 860);
    QTest::qWait(300);
    EXPECT_TRUE(form->grab().save(shot));

    // The saved part opens in the estimate and order window.
    ASSERT_TRUE(form->OpenOrder());
    EXPECT_EQ(work->TabSet().Count(), 2);

    // The part file in a new window: the page gets the same code and check state.
    TfrmZado *again = openDesign(nvfPath);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(work->TabSet().Count(), 3);
    ASSERT_TRUE(waitFor(again, u"currentCode() === '"_s + kCode + u"' && Z.check === '1'"_s));
    EXPECT_EQ(again->findChild<QLineEdit *>(u"edtUSinanm"_s)->text(), u"取付板"_s);
    EXPECT_EQ(again->findChild<QLineEdit *>(u"edtCompany"_s)->text(), u"株式会社Holven"_s); // saved without one
    EXPECT_TRUE(again->FSaveDone);

    // Reading it again from the recent list goes through the page's code input.
    EXPECT_TRUE(TMruList(u"frmZado.MRUList1"_s).Items().contains(nvfPath));
    js(again, u"document.body.dataset.settled = ''; loadCode('KPLA9-SS400-A100-B50')"_s);
    ASSERT_TRUE(waitFor(again, u"currentCode() === 'KPLA9-SS400-A100-B50'"_s));
    ASSERT_EQ(again->GetPartsInfo(u"0"_s), 0);
    EXPECT_FALSE(again->FSaveDone); // the codes changed since the file was read
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"部品を読込みますか？"_s));
    again->ReadRecent(nvfPath);
    EXPECT_TRUE(waitFor(again, u"currentCode() === '"_s + kCode + u"'"_s));
    EXPECT_EQ(again->FilePath(), nvfPath);
}

TEST_F(DesignFlow, UncheckedPartIsNotSaved)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    js(form, u"window.__loaded = false; loadCode('"_s + kCode + u"').then(() => { window.__loaded = true; })"_s);
    ASSERT_TRUE(waitFor(form, u"window.__loaded === true"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"[チェック実行]ボタン"_s));
    EXPECT_FALSE(form->SaveParts());
    EXPECT_FALSE(form->FSaveDone);
}

} // namespace

namespace {

TEST_F(DesignFlow, FailedToolCheckOffersTheSpecialOrderOnly)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    // The tools refuse this part (a hole pitch beyond the plate); the user declines the forced drawing.
    prompts.expect(PromptAnswer::veltoMessage(cmrNo, u"パラメーターの値に問題があります。"_s));
    form->page().link().handleMessage(
        u"$FLASH:<request><fname>ZADO_MakeDrawing</fname><sinacd>KPHL9-SS400-A700-B60-P80-M6</sinacd></request>"_s);
    for (const char *name : {"btnSaveNew", "btnCalcPrice", "btnDXF", "btnOpenOrder", "btnTrevo"})
        EXPECT_FALSE(form->findChild<QPushButton *>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(form->findChild<QPushButton *>(u"btnKikakugai"_s)->isEnabled());
    EXPECT_TRUE(form->findChild<QTimer *>(u"Timer1"_s)->isActive());
    EXPECT_EQ(form->Viewer(), nullptr);
    // The special-order panel blinks, the save panel keeps the base colour.
    auto colour = [form](const char *panel) {
        return form->findChild<QWidget *>(QString::fromLatin1(panel))->palette().color(QPalette::Window);
    };
    QDeadlineTimer deadline(3000);
    while (colour("plToku") != QColor(Qt::yellow) && !deadline.hasExpired())
        QTest::qWait(50);
    EXPECT_EQ(colour("plToku"), QColor(Qt::yellow));
    EXPECT_EQ(colour("plSave"), QColor(202, 231, 255));
    // The page heard the tools' result.
    EXPECT_TRUE(form->logMemo()->toPlainText().contains(u"ZADO_SetResult"_s));
}

TEST_F(DesignFlow, ZoomAndSaveClickAreKeptForTheNextWindow)
{
    ASSERT_NE(openDesign(), nullptr); // keeps the work window when the other one closes
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton *>(u"ZoomUP"_s)->click();
    form->findChild<QPushButton *>(u"ZoomUP"_s)->click();
    EXPECT_DOUBLE_EQ(form->Zoom(), 1.05);
    form->FSaveClick = true;
    form->SetEdited(false);
    ASSERT_TRUE(work->TabSet().tabSetTabClose(work->TabSet().GetTabIndex(form)));
    QTest::qWait(50);
    TfrmZado *next = openDesign();
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->Zoom(), 1.05);
    EXPECT_TRUE(next->FSaveClick);
    EXPECT_NEAR(next->page().zoomFactor(), 1.05, 1e-9);
}

} // namespace

namespace {

TEST_F(DesignFlow, LongCodeWaitsInTheShortCodeRequestList)
{
    comm().WorkStatus().VeltoSetInfo.RiloTanKeta = 10; // the user shortens codes above 10 characters
    comm().OFFLine = true;
    const QString listPath = comm().IniFolder + u"RiloTan_Data.ini"_s;
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    configureAndCheck(form, cmrNo, kCode);
    form->findChild<QLineEdit *>(u"edtUSinanm"_s)->setText(u"取付板"_s);

    // Without the list's sequence the part is refused with the reason.
    ASSERT_TRUE(Cp932::writeFile(listPath, u"[DATA]\r\nCNT=1\r\n"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"シーケンスデータSEQが不正です"_s));
    EXPECT_FALSE(form->SaveParts());

    ASSERT_TRUE(Cp932::writeFile(listPath, u"[SETTING]\r\nSEQ=4\r\n[DATA]\r\nCNT=1\r\nMISHORI=1\r\n1=\"old\"\r\n"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"Ｗｅｂ非接続のためRilo短コード"_s));
    EXPECT_FALSE(form->SaveParts());
    EXPECT_FALSE(form->FSaveDone);
    IniFile list(listPath);
    EXPECT_EQ(list.readInteger(u"SETTING"_s, u"SEQ"_s, 0), 5);
    EXPECT_EQ(list.readInteger(u"DATA"_s, u"CNT"_s, 0), 2);
    EXPECT_EQ(list.readInteger(u"DATA"_s, u"MISHORI"_s, 0), 2);
    const QString row = list.readString(u"DATA"_s, u"2"_s);
    EXPECT_TRUE(row.startsWith(u"\"1\",\"\",\""_s + kCode + u"\",\""_s + kCode + u"\",\"\",\"取付板\""_s)) << row.toStdString();
    EXPECT_EQ(list.readString(u"DATA"_s, u"1"_s), u"\"old\""_s);

    // A part with a short code whose code changed needs a new one: issuing fails without the
    // server, the part goes back to unchecked and is not listed again.
    setText(form->FZadoParts.RiloTanCode, u"RT-0001"_s);
    setText(form->FZadoParts_Org.SinaCD, u"KPLA6-SS400-A90-B50"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"新しいRilo短コードを発行します"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「Rilo短コード発行」でインターネットに接続できませんでした。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"接続またはログインに失敗したか"_s));
    EXPECT_FALSE(form->SaveParts());
    EXPECT_EQ(form->FZadoParts.Kind, u'0');
    EXPECT_EQ(IniFile(listPath).readInteger(u"DATA"_s, u"CNT"_s, 0), 2);
}

TEST_F(DesignFlow, OnlineTheServerIssuesTheShortCodeAndPricesThePart)
{
    QString problem;
    const SqlClientSettings server = VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
    ASSERT_FALSE(server.host.isEmpty()) << problem.toStdString();
    SqlClient client(server);
    TWorkStatus &session = comm().WorkStatus();
    session.SetSqlSession(&client);
    client.Run(u"BEGIN"_s); // the shared server is left as it was
    const auto detach = qScopeGuard([&session, &client] {
        client.Run(u"ROLLBACK"_s);
        session.SetSqlSession(nullptr);
    });
    session.NowUserInfo.LOGINID = u"orvo.demo"_s;
    session.NowUserInfo.PW = u"orvo-demo-1"_s;
    session.VeltoSetInfo.RiloTanKeta = 10;

    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    configureAndCheck(form, cmrNo, kCode);
    // The long code gets its short code from the server; the file is named after it.
    const QString path = root.file(u"docs/short.nvf"_s);
    prompts.expect(PromptAnswer::saveFile(path));
    ASSERT_TRUE(form->SaveParts());
    const QString shortCode = text(form->FZadoParts.RiloTanCode);
    const QString head = u"C1-KPLA6-"_s + QDate::currentDate().toString(u"yy"_s);
    EXPECT_TRUE(shortCode.startsWith(head) && shortCode.size() == head.size() + 6) << shortCode.toStdString();
    EXPECT_EQ(form->findChild<QLineEdit *>(u"edtRiloTanCode"_s)->text(), shortCode);
    const QString log = form->findChild<QPlainTextEdit *>(u"memLog"_s)->toPlainText();
    EXPECT_TRUE(log.contains(u"スタート：-----------------------------"_s) && log.contains(u"エンド：-----------------------------"_s));
    TVeltoNVF nvf;
    ASSERT_TRUE(nvf.SetFilePath(path));
    TZadoFILE file;
    nvf.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    EXPECT_EQ(text(file.PartsRec.front().RiloTanCode), shortCode);
    EXPECT_EQ(text(file.PartsRec.front().SinaCD), kCode);

    // "価格を確認": the server prices the part and its price sheet opens in the viewer.
    ASSERT_TRUE(form->CheckPrice());
    EXPECT_TRUE(text(form->FZadoParts.ERNO).startsWith(u"CPM"_s)) << text(form->FZadoParts.ERNO).toStdString();
    EXPECT_GT(form->FZadoParts.PriceRange[0].Uri, 0);
    ASSERT_NE(form->Viewer(), nullptr);
    EXPECT_TRUE(form->Viewer()->Url().endsWith(u".pdf"_s)) << form->Viewer()->Url().toStdString();
    const QString priceLog = form->findChild<QPlainTextEdit *>(u"memLog"_s)->toPlainText();
    EXPECT_TRUE(priceLog.contains(u"]btnCalcPriceClick:"_s) && priceLog.contains(u"]KakakuSho:"_s)) << priceLog.toStdString();

    // "穴や切り欠きを追加する": the logged-in customer's part goes to the service's one web window.
    session.NowUserInfo.MemberType = tORVOUser;
    session.NowUserInfo.CUST_NO = u"10001234"_s;
    form->findChild<QLineEdit *>(u"edtUSinanm"_s)->setText(u"追加工ベース"_s);
    QPointer<TfrmTrevoWeb> web = form->OpenTrevo();
    ASSERT_FALSE(web.isNull());
    EXPECT_EQ(web, TfrmTrevoWeb::Instance());
    EXPECT_EQ(web->FSinacd, kCode);
    EXPECT_EQ(text(form->FZadoParts.UserSinaNm), u"追加工ベース"_s); // the title fields went with the part
    delete web.data();

    // Off-line nothing is asked of the server.
    comm().OFFLine = true;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"この機能をご利用になるには"_s));
    EXPECT_FALSE(form->CheckPrice());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"インターネットに接続できませんでした。"_s));
    EXPECT_EQ(form->OpenTrevo(), nullptr);
    comm().OFFLine = false;

    // Members without the ordering service, and unfinished registrations, are told why.
    session.NowUserInfo.MemberType = tNohaveID;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"のみご利用可能です"_s));
    EXPECT_EQ(form->OpenTrevo(), nullptr);
    session.NowUserInfo.MemberType = tECUser;
    session.NowUserInfo.CUST_NO.clear();
    int registrations = 0;
    TfrmZado::OpenMemberRegistration = [&registrations] { ++registrations; };
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"お客様の登録情報が不完全です"_s));
    EXPECT_EQ(form->OpenTrevo(), nullptr);
    TfrmZado::OpenMemberRegistration = nullptr;
    EXPECT_EQ(registrations, 1);
}

} // namespace

namespace {

// An L-bracket's thickness is a decimal by catalogue: it passes the checks, and its material
// and treatments go into the part file and the drawing's title data.
TEST_F(DesignFlow, LBracketPassesAndCarriesItsMaterialIntoTheFileAndTheDrawing)
{
    const QString code = u"KLBR2.3-SUS304-A60-B40-W50"_s;
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    configureAndCheck(form, cmrNo, code);
    ASSERT_TRUE(form->findChild<QPushButton *>(u"btnSaveNew"_s)->isEnabled());

    const QString nvfPath = root.file(u"docs/bracket.nvf"_s);
    prompts.expect(PromptAnswer::saveFile(nvfPath));
    ASSERT_TRUE(form->SaveParts());
    TVeltoNVF nvf;
    ASSERT_TRUE(nvf.SetFilePath(nvfPath));
    TZadoFILE file;
    nvf.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    const TZadoParts &saved = file.PartsRec.front();
    EXPECT_EQ(text(saved.SinaCD), code);
    EXPECT_EQ(text(saved.Mate), u"SUS304"_s);
    EXPECT_EQ(text(saved.Face), u"電解研磨・無し"_s);
    EXPECT_EQ(text(saved.Netu), u"無し"_s);

    TUserPrintData data = EmptyPrintData();
    form->FillPrintData(data);
    EXPECT_EQ(shortText(data.Zaisitu), u"SUS304"_s);
    EXPECT_EQ(shortText(data.Menshori), u"電解研磨・無し"_s);
    EXPECT_EQ(shortText(data.Netushori), u"無し"_s);
}

// The refusals of the part actions: nothing is drawn, exported or priced for a part that is not
// checked, and nothing priced for one outside the standards.
TEST_F(DesignFlow, ActionsRefuseUncheckedPartsAndPricingOutsideTheStandards)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    js(form,
       u"window.__loaded = false; loadCode('"_s + kCode + u"').then(() => { window.__loaded = true; })"_s);
    ASSERT_TRUE(waitFor(form, u"window.__loaded === true && Z.check === '0'"_s));

    prompts.expect(PromptAnswer::messageBox(
        MsgButton::Ok, u"DXF出力の前に、「チェック実行」ボタンをクリックしてください"_s));
    EXPECT_FALSE(form->ExportDXF());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok,
                                            u"3D出力の前に、「チェック実行」ボタンをクリックしてください"_s));
    EXPECT_FALSE(form->ExportSTEP());
    prompts.expect(
        PromptAnswer::messageBox(MsgButton::Ok, u"先に「チェック実行」ボタンをクリックしてください"_s));
    EXPECT_FALSE(form->CheckPrice());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"現在「未チェック」状態となっています。"_s));
    EXPECT_FALSE(form->ShowDrawing());
    EXPECT_FALSE(form->logMemo()->toPlainText().contains(u"PATH = "_s))
        << form->logMemo()->toPlainText().toStdString();
    EXPECT_EQ(form->Viewer(), nullptr);

    // Outside the standards: the price check is refused before the server is asked (the window
    // is on-line and has no server: asking would fail with another message); the DXF asks first.
    js(form, u"setCheck('2', '規格外です')"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"価格計算はできません。"_s));
    EXPECT_FALSE(form->CheckPrice());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Cancel, u"DXF出力しますか？"_s));
    EXPECT_FALSE(form->ExportDXF());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Cancel, u"3D出力しますか？"_s));
    EXPECT_FALSE(form->ExportSTEP());
    EXPECT_FALSE(form->logMemo()->toPlainText().contains(u"PATH = "_s));
}

// A sensor mount (Trevo "1") and a motor mount (Trevo "2", offered only in its VADI form): saved,
// priced, ordered and looked up by the standard catalogue code, the VADI code kept beside it.
TEST_F(DesignFlow, MountPartsGoByTheirStandardCodeThroughSavePriceAndTrevo)
{
    QString problem;
    const SqlClientSettings server =
        VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
    ASSERT_FALSE(server.host.isEmpty()) << problem.toStdString();
    SqlClient client(server);
    TWorkStatus &session = comm().WorkStatus();
    session.SetSqlSession(&client);
    client.Run(u"BEGIN"_s);
    const auto detach = qScopeGuard([&session, &client] {
        client.Run(u"ROLLBACK"_s);
        session.SetSqlSession(nullptr);
    });
    session.NowUserInfo.LOGINID = u"orvo.demo"_s;
    session.NowUserInfo.PW = u"orvo-demo-1"_s;
    session.NowUserInfo.MemberType = tORVOUser;
    session.NowUserInfo.CUST_NO = u"10001234"_s;

    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    const QString vadi = u"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]"_s;
    configureAndCheck(form, cmrNo, vadi);
    auto *trevo = form->findChild<QPushButton *>(u"btnTrevo"_s);
    EXPECT_TRUE(trevo->isVisibleTo(form));

    const QString path = root.file(u"docs/mount.nvf"_s);
    prompts.expect(PromptAnswer::saveFile(path));
    ASSERT_TRUE(form->SaveParts());
    TVeltoNVF nvf;
    ASSERT_TRUE(nvf.SetFilePath(path));
    TZadoFILE file;
    nvf.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    const TZadoParts &saved = file.PartsRec.front();
    const QString standard = text(saved.SinaCD);
    EXPECT_TRUE(standard.startsWith(u"VSNM6-SS400-A60-B40-"_s)) << standard.toStdString();
    for (const QChar c : {u'[', u'(', u'{', u'@', u'$'})
        EXPECT_FALSE(standard.contains(c)) << standard.toStdString();
    EXPECT_EQ(text(saved.CatalogCD), standard);
    EXPECT_TRUE(text(saved.VeltoCD).startsWith(u"VADI-VSNM-"_s)) << text(saved.VeltoCD).toStdString();
    EXPECT_EQ(saved.Mode, u'1');
    EXPECT_EQ(text(saved.Mate), u"SS400"_s);

    ASSERT_TRUE(form->CheckPrice());
    EXPECT_GT(form->FZadoParts.PriceRange[0].Uri, 0);
    QPointer<TfrmTrevoWeb> web = form->OpenTrevo();
    ASSERT_FALSE(web.isNull());
    EXPECT_EQ(web->FSinacd, standard);
    delete web.data();

    // The motor mount's type is offered with the service only in its VADI form, which is the
    // form the configurator designs it in.
    TfrmZado *motor = openDesign();
    ASSERT_NE(motor, nullptr);
    configureAndCheck(motor, cmrNo, u"VADI-VMTM-SS400-A80-W60-X10-V60-L30-[2,M2001]"_s);
    EXPECT_TRUE(motor->TrevoOffered(u"VMTM9-SS400-A80-B60"_s));
    EXPECT_TRUE(motor->findChild<QPushButton *>(u"btnTrevo"_s)->isVisibleTo(motor));
    motor->FCode = u"VMTM9-SS400-A80-B60"_s;
    motor->FZadoParts = {};
    EXPECT_FALSE(motor->TrevoOffered(u"VMTM9-SS400-A80-B60"_s)); // a plain code of a "2" type
}

// The window follows the part the page shows: the title fields carried over to another product
// are marked, an untouched window is not "edited", a changed part loses its check at once, and
// Tab leaves the remarks.
TEST_F(DesignFlow, WindowFollowsThePartThePageShows)
{
    comm().WorkStatus().VeltoSetInfo.Company = u"株式会社ミナセ精機"_s;
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Edited()); // the page's start changes nothing
    auto *name = form->findChild<QLineEdit *>(u"edtUSinanm"_s);
    auto *quantity = form->findChild<QLineEdit *>(u"edtSuryo"_s);
    auto *company = form->findChild<QLineEdit *>(u"edtCompany"_s);
    auto *remarks = form->findChild<QPlainTextEdit *>(u"memBikou"_s);
    auto *notice = form->findChild<QLabel *>(u"lbCarriedOver"_s);
    auto *price = form->findChild<QPushButton *>(u"btnCalcPrice"_s);
    EXPECT_EQ(company->text(), u"株式会社ミナセ精機"_s);

    configureAndCheck(form, cmrNo, kCode);
    EXPECT_TRUE(form->Edited());
    EXPECT_TRUE(price->isEnabled());
    name->setText(u"取付板"_s);
    quantity->setText(u"12"_s);
    remarks->setPlainText(u"黒染め"_s);

    // Another thickness of the same product carries nothing over.
    load(form, u"KPLA9-SS400-A100-B50"_s);
    EXPECT_TRUE(form->CarriedOverFields().isEmpty());
    EXPECT_FALSE(price->isEnabled()); // changed since its check

    // Another product: the part's own fields are marked, the user's company is not.
    load(form, u"KPHL6-SS400-A120-B60-P80-M6"_s);
    EXPECT_EQ(form->CarriedOverFields(), (QList<QWidget *>{name, quantity, remarks}));
    EXPECT_TRUE(notice->isVisibleTo(form));
    EXPECT_FALSE(name->toolTip().isEmpty());
    VeltoTest::saveScreenshot(work, u"design_window_carried_over"_s);
    // Editing one makes it the part's; "確認" takes the others as they are.
    QTest::keyClicks(name, u"B"_s);
    EXPECT_EQ(form->CarriedOverFields(), (QList<QWidget *>{quantity, remarks}));
    form->findChild<QPushButton *>(u"btnConfirmCarried"_s)->click();
    EXPECT_TRUE(form->CarriedOverFields().isEmpty());
    EXPECT_FALSE(notice->isVisibleTo(form));
    EXPECT_EQ(name->text(), u"取付板B"_s);

    // Tab in the remarks moves on like in every other field.
    work->activateWindow();
    remarks->setFocus();
    QTest::keyClick(remarks, Qt::Key_Tab);
    EXPECT_FALSE(remarks->toPlainText().contains(u'\t'));
    EXPECT_FALSE(remarks->hasFocus());
}

TEST_F(DesignFlow, UntouchedWindowClosesWithoutAQuestion)
{
    ASSERT_NE(openDesign(), nullptr); // keeps the work window open
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    const int tabs = work->TabSet().Count();
    ASSERT_TRUE(work->TabSet().tabSetTabClose(work->TabSet().GetTabIndex(form)));
    QTest::qWait(50);
    EXPECT_EQ(work->TabSet().Count(), tabs - 1);
    EXPECT_TRUE(prompts.records().empty());
}

// A part never carries another part's prices: a priced part, then another product checked and
// saved in the same window, is saved without the first one's estimate number and bands.
TEST_F(DesignFlow, AnotherProductIsSavedWithoutThePreviousPrices)
{
    QString problem;
    const SqlClientSettings server =
        VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
    ASSERT_FALSE(server.host.isEmpty()) << problem.toStdString();
    SqlClient client(server);
    TWorkStatus &session = comm().WorkStatus();
    session.SetSqlSession(&client);
    client.Run(u"BEGIN"_s);
    const auto detach = qScopeGuard([&session, &client] {
        client.Run(u"ROLLBACK"_s);
        session.SetSqlSession(nullptr);
    });
    session.NowUserInfo.LOGINID = u"orvo.demo"_s;
    session.NowUserInfo.PW = u"orvo-demo-1"_s;

    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    configureAndCheck(form, cmrNo, kCode);
    prompts.expect(PromptAnswer::saveFile(root.file(u"docs/first.nvf"_s)));
    ASSERT_TRUE(form->SaveParts());
    ASSERT_TRUE(form->CheckPrice());
    ASSERT_FALSE(text(form->FZadoParts.ERNO).isEmpty());
    ASSERT_GT(form->FZadoParts.PriceRange[0].Uri, 0);

    const QString other = u"KPHL6-SS400-A120-B60-P80-M6"_s;
    configureAndCheck(form, cmrNo, other);
    const QString path = root.file(u"docs/second.nvf"_s);
    prompts.expect(PromptAnswer::saveFile(path));
    ASSERT_TRUE(form->SaveParts());
    TVeltoNVF nvf;
    ASSERT_TRUE(nvf.SetFilePath(path));
    TZadoFILE file;
    nvf.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    const TZadoParts &saved = file.PartsRec.front();
    EXPECT_EQ(text(saved.SinaCD), other);
    EXPECT_TRUE(text(saved.ERNO).isEmpty()) << text(saved.ERNO).toStdString();
    EXPECT_TRUE(text(saved.PriceBikou).isEmpty());
    for (const TPriceRangeRec &band : saved.PriceRange)
        EXPECT_EQ(band.Uri, 0);
    EXPECT_TRUE(text(saved.RiloTanCode).isEmpty());

    // Priced on its own, it gets its own estimate number.
    ASSERT_TRUE(form->CheckPrice());
    EXPECT_FALSE(text(form->FZadoParts.ERNO).isEmpty());
}

} // namespace
