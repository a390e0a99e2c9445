// The Trevo loop through the program and the maker's real web site: a plate designed in the
// design window goes to the service with "穴や切り欠きを追加する", two holes are added on the
// service's page, "保存" registers it, and the program fetches the part and writes its part file.
#include "design_test_support.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/work_status.h"
#include "maker_server_fixture.h"
#include "orders/ui/trevo_web.h"
#include "parts/ui/disp_draw.h"
#include "parts/ui/file_mente_comm.h"
#include "parts/velto_nvf.h"
#include "server/sql_client.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;
using Velto::FixedText::text;

namespace {

const QString kCode = u"KPLA6-SS400-A100-B50"_s;

class TrevoLoop : public VeltoTest::DesignFixture
{
protected:
    using DesignFixture::js;
    using DesignFixture::waitFor;

    static QVariant js(TfrmTrevoWeb *web, const QString &script) { return js(*web->Page(), script); }
    static bool waitFor(TfrmTrevoWeb *web, const QString &script, int ms = 30000)
    {
        return waitFor(*web->Page(), script, ms);
    }

    // Runs a statement as the cluster's administrator (checks only).
    static QString adminSql(const QString &sql)
    {
        QProcess p;
        p.start(u"bash"_s,
                {VeltoTest::sourceDir() + u"/scripts/maker-server"_s, u"psql"_s, u"-At"_s, u"-c"_s, sql});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // The text of a PDF, through poppler's pdftotext.
    static QString pdfText(const QByteArray &pdf)
    {
        QTemporaryFile file(QDir::tempPath() + u"/trevo-XXXXXX.pdf"_s);
        if (!file.open())
            return {};
        file.write(pdf);
        file.flush();
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, file.fileName(), u"-"_s});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(TrevoLoop, HolesAddedOnTheServiceComeBackAsATrevoPartFile)
{
    QString problem;
    const SqlClientSettings server =
        VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
    ASSERT_FALSE(server.host.isEmpty()) << problem.toStdString();
    const int webPort = qEnvironmentVariableIsSet("VELTO_WEB_PORT")
                            ? qEnvironmentVariableIntValue("VELTO_WEB_PORT")
                            : server.port + 1000;
    const QString site = u"http://127.0.0.1:%1"_s.arg(webPort);

    SqlClient client(server);
    TWorkStatus &session = comm().WorkStatus();
    session.SetSqlSession(&client);
    const auto detach = qScopeGuard([&session] { session.SetSqlSession(nullptr); });
    session.NowUserInfo.LOGINID = u"orvo.demo"_s;
    session.NowUserInfo.PW = u"orvo-demo-1"_s;
    ASSERT_TRUE(session.GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    // the site of this machine, as scripts/maker-server writes it into Browser.ini
    session.VeltowIni.URLZezWeb_Top = site + u"/trevo/HP.htm"_s;
    comm().BrowserIniCtrl.writeString(u"URLS"_s, u"TREVO_DOMAIN"_s, u"127.0.0.1"_s);
    const QString folder = root.file(u"trevo-parts"_s);
    session.VeltowIni.NvfPath = folder;

    // The designed plate, checked in the configurator page.
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    configureAndCheck(form, cmrNo, kCode);
    if (HasFatalFailure())
        return;

    // "穴や切り欠きを追加する" opens the service in the Trevo window.
    auto *button = form->findChild<QPushButton *>(u"btnTrevo"_s);
    ASSERT_TRUE(button && button->isEnabled() && !button->isHidden());
    EXPECT_EQ(button->text(), u"穴や切り欠きを追加する"_s);
    button->click();
    QPointer<TfrmTrevoWeb> web = TfrmTrevoWeb::Instance();
    ASSERT_FALSE(web.isNull());
    EXPECT_EQ(web->TrevoURL(), site + u"/trevo/velto-login.php?PAGEID=27&ORDER="_s + kCode);

    // The service asks for the login, then shows the plate.
    ASSERT_TRUE(waitFor(web, u"!!document.querySelector('form.login')"_s))
        << js(web, u"location.href"_s).toString().toStdString();
    js(web, u"document.querySelector('[name=login_id]').value = 'orvo.demo';"
            "document.querySelector('[name=password]').value = 'orvo-demo-1';"
            "document.querySelector('form.login').submit(); true"_s);
    ASSERT_TRUE(waitFor(web, u"document.body.dataset.ready === '1'"_s))
        << js(web, u"document.body.innerText"_s).toString().toStdString();
    EXPECT_TRUE(js(web, u"document.getElementById('trevo-code').textContent"_s).toString() == kCode);

    // Two holes, placed as the customer types them; the server finds them sound.
    js(web, u"document.getElementById('add-drill').click(); document.getElementById('add-drill').click();"
            "const set = (i, n, v) => { const e = document.getElementById('trevo-form').elements['f' + i + "
            "'_' + n];"
            "  e.value = v; e.dispatchEvent(new Event('input', {bubbles: true})); };"
            "set(0, 'x', '15'); set(0, 'y', '25'); set(1, 'x', '85'); set(1, 'y', '25'); true"_s);
    ASSERT_TRUE(waitFor(web, u"document.body.dataset.checked === 'ok'"_s))
        << js(web, u"document.getElementById('trevo-problems').innerText"_s).toString().toStdString();
    EXPECT_EQ(js(web, u"document.querySelectorAll('#trevo-svg [data-feature]').length"_s).toInt(), 2);

    // "保存": the page title says the part was saved; the program fetches it and writes the file.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"追加工Trevoの部品保存が完了しました。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"追加工Trevoデータを保存しました:"_s));
    js(web, u"document.getElementById('trevo-save').click(); true"_s);
    QDeadlineTimer saved(60000);
    while (web && web->FStatus != TfrmTrevoWeb::Saved && !saved.hasExpired())
        QTest::qWait(50);
    ASSERT_TRUE(!web || web->FStatus == TfrmTrevoWeb::Saved) << "the service's save was not seen";
    QDeadlineTimer gone(10000);
    while (web && !gone.hasExpired())
        QTest::qWait(50);
    EXPECT_TRUE(web.isNull()); // the window closes itself after the download

    const QStringList files = QDir(folder).entryList({u"V1-*.nvf"_s}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(u", "_s).toStdString();
    TVeltoNVF nvf;
    ASSERT_TRUE(nvf.SetFilePath(QDir(folder).filePath(files.front())));
    TZadoFILE file;
    nvf.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    const TZadoParts &part = file.PartsRec.front();
    const QString code = text(part.SinaCD);
    EXPECT_TRUE(code.startsWith(u"V1-"_s) && code.size() == 11) << code.toStdString();
    EXPECT_EQ(files.front(), code + u".nvf"_s);
    EXPECT_EQ(text(part.CatalogCD), kCode);
    EXPECT_EQ(text(part.VeltoCD), kCode);
    EXPECT_TRUE(part.isTrevo);
    EXPECT_EQ(part.Kind, u'1');

    // The part file keeps the drawing registered under the new code, which shows the two holes
    // where they were put; the saved-parts window shows that drawing for the part.
    EXPECT_EQ(part.DrawKind, u'3');
    ASSERT_TRUE(part.DrawData.startsWith("%PDF-"));
    const QByteArray registered = QByteArray::fromBase64(
        adminSql(u"SELECT encode(d.pdf, 'base64') FROM didozu.tb_cabinet_drawing d JOIN didozu.tb_cabinet c "
                 "USING (sessionid) WHERE c.sinacd = '%1'"_s.arg(code))
            .remove(u'\n')
            .toLatin1());
    EXPECT_EQ(part.DrawData, registered);
    const QString drawing = pdfText(part.DrawData);
    EXPECT_TRUE(drawing.contains(code)) << drawing.toStdString();
    EXPECT_EQ(drawing.count(u"φ6.6 キリ 通し"_s), 2) << drawing.toStdString();
    static const QRegularExpression first(u"\\(1\\)\\s+15\\s+25"_s), second(u"\\(2\\)\\s+85\\s+25"_s);
    EXPECT_TRUE(drawing.contains(first) && drawing.contains(second)) << drawing.toStdString();

    TfrmFileMenteComm partsWindow(comm(), 1, 1);
    partsWindow.OpenFolder(folder);
    ASSERT_EQ(partsWindow.lvPartsList->topLevelItemCount(), 1);
    partsWindow.lvPartsList->setCurrentItem(partsWindow.lvPartsList->topLevelItem(0));
    ASSERT_TRUE(partsWindow.OutputDrawing(false));
    TfrmDispDraw *viewer = TfrmDispDraw::Current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Sinacd(), code);
    QFile shown(viewer->Url());
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly)) << viewer->Url().toStdString();
    EXPECT_EQ(shown.readAll(), part.DrawData);
    delete viewer;

    // "DXF出力" of the part: the service's DXF, as a CAD program reads it (ezdxf).
    const QString dxfPath = root.file(u"docs/"_s + code + u".dxf"_s);
    prompts.expect(PromptAnswer::saveFile(dxfPath));
    ASSERT_TRUE(partsWindow.OutputDrawing(true));
    QProcess reader;
    reader.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import sys, ezdxf\n"
                  "doc = ezdxf.readfile(sys.argv[1])\n"
                  "for c in doc.modelspace().query(\"CIRCLE[layer=='HOLES']\"):\n"
                  "    print('hole %g %g %g' % (c.dxf.center.x, c.dxf.center.y, c.dxf.radius))\n"
                  "for t in doc.modelspace().query('TEXT'):\n"
                  "    print('text ' + t.dxf.text)\n"_s,
                  dxfPath});
    reader.waitForFinished(60000);
    const QString cad = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(cad.contains(u"hole 15 25 3.3\n"_s) && cad.contains(u"hole 85 25 3.3\n"_s))
        << cad.toStdString() << reader.readAllStandardError().toStdString();
    EXPECT_TRUE(cad.contains(u"text "_s + code)) << cad.toStdString();
}

} // namespace
