// The Trevo web window: one window at a time, the address it opens, the pages it refuses, closing
// while designing, and a part saved on the service fetched from the local maker server.
#include "maker_server_fixture.h"
#include "windows_fixture.h"

#include "app/work_status.h"
#include "orders/ui/trevo_web.h"
#include "parts/velto_nvf.h"
#include "server/sql_client.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// The sheet a window refreshes after a fetch.
class OwnerSheet : public QWidget
{
    Q_OBJECT
public:
    int refreshed = 0;
public Q_SLOTS:
    void UpdateDisp() { ++refreshed; }
};

class TrevoWeb : public VeltoTest::WindowsFixture
{
protected:
    void TearDown() override
    {
        if (TfrmTrevoWeb *w = TfrmTrevoWeb::Instance()) {
            w->FStatus = TfrmTrevoWeb::Idle;
            w->close();
        }
    }

    bool logHas(TfrmTrevoWeb *w, const QString &text) { return w->LogMemo()->toPlainText().contains(text); }

    const QString code = u"KPLT12-A5052-A150-B80"_s;
    const QString address = u"https://www.holven.example/trevo/velto-login.php?PAGEID=27&ORDER="_s + code;
};

TEST_F(TrevoWeb, OneWindowOpensTheServiceAndKeepsAnOpenPage)
{
    EXPECT_EQ(TfrmTrevoWeb::Instance(), nullptr);
    QPointer<TfrmTrevoWeb> w = ShowTrevoForCode(comm(), nullptr, code);
    ASSERT_TRUE(w);
    EXPECT_EQ(TfrmTrevoWeb::Instance(), w.data());
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(w->FStatus, TfrmTrevoWeb::Designing);
    EXPECT_EQ(w->FSinacd_Org, code);
    EXPECT_TRUE(w->FOwnerForm.isNull());
    EXPECT_EQ(w->TrevoURL(), address);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"edtURL"_s)->text(), address);
    EXPECT_TRUE(logHas(w, u"] URL="_s + address));
    EXPECT_EQ(w->size(), QSize(940, 666).boundedTo(w->screen()->availableGeometry().size()));

    // A second request while the page is open only brings the window forward.
    w->showMinimized();
    EXPECT_EQ(ShowTrevoForCode(comm(), nullptr, u"OTHER"_s), w.data());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->FSinacd, code);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"設計中です。新規に開く場合は、先に閉じてください"_s));
    w->OpenTrevo();

    // Idle again: the window takes the new codes and the sheet to refresh.
    OwnerSheet sheet;
    w->FStatus = TfrmTrevoWeb::Saved;
    EXPECT_EQ(TfrmTrevoWeb::ShowFor(comm(), u"A B"_s, u"A-ORG"_s, &sheet), w.data());
    EXPECT_EQ(w->FSinacd, u"A B"_s);
    EXPECT_EQ(w->FSinacd_Org, u"A-ORG"_s);
    EXPECT_EQ(w->FOwnerForm.data(), &sheet);
    EXPECT_EQ(w->FStatus, TfrmTrevoWeb::Designing);
    EXPECT_TRUE(w->TrevoURL().endsWith(u"ORDER=A%20B"_s));

    // Closing while designing asks; Cancel keeps the window, OK closes it and keeps the place.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Cancel, u"設計中ですが、終了しますか？"_s));
    EXPECT_FALSE(w->close());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"設計中ですが、終了しますか？"_s));
    w->resize(900, 600);
    EXPECT_TRUE(w->close());
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(TfrmTrevoWeb::Instance(), nullptr);
    EXPECT_EQ(comm().EdgeV1IniCtrl.readInteger(u"frmTrevoWeb"_s, u"Width"_s, 0), 900);
    EXPECT_FALSE(comm().EdgeV1IniCtrl.readBool(u"frmTrevoWeb"_s, u"MaxMized"_s, true));
    EXPECT_DOUBLE_EQ(comm().EdgeV1IniCtrl.readFloat(u"frmTrevoWeb"_s, u"ZOOM"_s, 0), 1.0);
}

TEST_F(TrevoWeb, PagesOutsideTheMakersDomainAreRefused)
{
    auto *w = new TfrmTrevoWeb(comm());
    w->show();
    const QString refused = u"アプリ版Veltoからは、このWebサイトへは遷移できません"_s;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"https://evil.example/?go=holven.example\r\n"_s + refused));
    EXPECT_FALSE(w->Page()->Guard(QUrl(u"https://evil.example/?go=holven.example"_s), false));
    EXPECT_TRUE(w->Page()->Guard(QUrl(u"https://www.holven.example/trevo/a%20b.php"_s), false));
    EXPECT_EQ(w->findChild<QLineEdit *>(u"edtURL"_s)->text(), u"https://www.holven.example/trevo/a b.php"_s);
    EXPECT_TRUE(logHas(w, u"] URL:https://www.holven.example/trevo/a b.php"_s));
    EXPECT_TRUE(w->Page()->Guard(QUrl(u"https://Test.Holven.example/NEW"_s), true));
    EXPECT_TRUE(logHas(w, u"] URL:https://test.holven.example/new"_s));

    // A navigation the page itself starts is checked the same way.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, refused));
    w->Page()->setUrl(QUrl(u"https://outside.example/"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompts.pendingAnswers() == 0; }, 20000));
}

// A part saved on the service, fetched for the demo customer on the local maker server.
TEST_F(TrevoWeb, SavedPartIsFetchedIntoThePartsFolder)
{
    QString problem;
    const SqlClientSettings server = VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
    ASSERT_FALSE(server.host.isEmpty()) << problem.toStdString();
    SqlClient client(server);
    TWorkStatus &ws = comm().WorkStatus();
    ws.SetSqlSession(&client);
    ASSERT_TRUE(ws.GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    client.Run(u"BEGIN"_s);
    ws.VeltowIni.NvfPath = root.file(u"parts"_s);

    OwnerSheet sheet;
    QPointer<TfrmTrevoWeb> w = TfrmTrevoWeb::ShowFor(comm(), u"KPLT12"_s, code, &sheet);
    const QString saved = root.file(u"parts/V1-"_s) + QDate::currentDate().toString(u"yy"_s) + u"000201.nvf"_s;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"これから保存された部品データをダウンロードします。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"追加工Trevoデータを保存しました:\r\n"_s + saved));
    w->TitleChanged(u"部品保存 直接TREVO"_s);
    EXPECT_EQ(w->windowTitle(), u"Velto：部品保存 直接TREVO"_s);
    EXPECT_EQ(w->FStatus, TfrmTrevoWeb::Saved);
    TZadoFILE read{};
    EXPECT_EQ(TVeltoNVF().ReadFileNVF(saved, read), 1);
    EXPECT_TRUE(logHas(w, u"GetTrevoParts:対象の部品検索開始"_s));
    // The window closes itself without asking and refreshes the sheet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w; }, 5000));
    EXPECT_EQ(sheet.refreshed, 1);

    // Nothing registered: the server's message, then the failure notice.
    w = TfrmTrevoWeb::ShowFor(comm(), u"KBLK30"_s, u"KBLK30-SS400-A80-B60"_s, nullptr);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ダウンロードします。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"追加工Trevo部品のダウンロードができませんでした。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"追加工Trevoデータの取得に失敗しました。"_s));
    w->TitleChanged(u"直接TREVO"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w; }, 5000));
    client.Run(u"ROLLBACK"_s);
    ws.SetSqlSession(nullptr);
}

} // namespace

#include "trevo_web_test.moc"
