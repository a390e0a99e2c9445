// The quotation loop end to end: the program sends a request, the maker answers it on the web
// site's administrator page (driven over HTTP with the page's CSRF token), the program's list
// shows it answered, and its request form keeps the answer as a part file. Against the local
// maker server and its web site, with nothing rolled back: the test removes its request after.
#include "orders_work_fixture.h"

#include "app/fixed_text.h"
#include "orders/ui/kikakugai_input.h"
#include "orders/ui/kikakugai_list.h"
#include "parts/velto_nvf.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

const QString kCode = u"KPLT10-SS400-A9000-B200"_s;

// The maker's web site as a visitor with cookies sees it.
class Site
{
public:
    explicit Site(QString base) : m_base(std::move(base)) { m_nam.setProxy(QNetworkProxy::NoProxy); }

    QByteArray get(const QString &path) { return wait(m_nam.get(QNetworkRequest(QUrl(m_base + path)))); }
    // Posts a form with the CSRF token of the page `from`.
    QByteArray post(const QString &path, const QByteArray &from, QUrlQuery form)
    {
        form.addQueryItem(u"csrf_token"_s, csrfOf(from));
        QNetworkRequest request{QUrl(m_base + path)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
        return wait(m_nam.post(request, form.query(QUrl::FullyEncoded).toUtf8()));
    }
    int lastStatus = 0;

private:
    static QString csrfOf(const QByteArray &page)
    {
        const auto m =
            QRegularExpression(u"name=\"csrf_token\" value=\"([^\"]+)\""_s).match(QString::fromUtf8(page));
        EXPECT_TRUE(m.hasMatch()) << "the page has no CSRF token";
        return m.captured(1);
    }
    QByteArray wait(QNetworkReply *reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    QString m_base;
    QNetworkAccessManager m_nam;
};

class KikakugaiWebLoop : public VeltoTest::OrdersWorkFixture
{
protected:
    void SetUp() override
    {
        OrdersWorkFixture::SetUp();
        // Stops when the base setup has already failed fatally, because the session or the copied
        // catalogue may then be missing.
        if (HasFatalFailure())
            return;
        // The site reads what the program writes: no transaction around this test.
        client->Run(u"COMMIT"_s);
        ASSERT_TRUE(comm().WorkStatus().GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
        // The answered part file is saved later into this folder under the test root.
        comm().WorkStatus().VeltowIni.NvfPath = root.file(u"parts/"_s);
        webUrl = siteAddress();
        // An empty address means the script printed no VELTO_WEB_URL line.
        ASSERT_FALSE(webUrl.isEmpty());
    }
    void TearDown() override
    {
        // Deletes the rows in each request's tree, children first. The drawing and part rows are
        // found through the detail rows' sinacd, so those two statements must run before the
        // detail rows go.
        for (const QString &ukeNo : created)
            adminSql(u"DELETE FROM velto_drawh WHERE sinacd IN (SELECT sinacd FROM velto_er_detail WHERE "
                     u"uke_no = '%1');"
                     "DELETE FROM erbuhin WHERE sinacd IN (SELECT sinacd FROM velto_er_detail WHERE uke_no = "
                     "'%1');"
                     "DELETE FROM velto_er_rev WHERE uke_no = '%1';"
                     "DELETE FROM velto_er_detail WHERE uke_no = '%1';"
                     "DELETE FROM velto_er_list WHERE uke_no = '%1';"_s.arg(ukeNo));
        // After the COMMIT in SetUp, the base fixture's rollback has nothing pending to undo.
        OrdersWorkFixture::TearDown();
    }

    static QString makerServer(const QStringList &args)
    {
        QProcess p;
        // Runs the repository's maker-server script with bash and waits up to five minutes. Only
        // standard output is returned, so after a failure or a timeout the caller sees whatever
        // had been printed by then.
        p.start(u"bash"_s, QStringList{VeltoTest::sourceDir() + u"/scripts/maker-server"_s} + args);
        p.waitForFinished(300000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString siteAddress()
    {
        // The multiline option lets ^ and $ match each output line, picking the address line out
        // of the start-up output; with no such line, captured(1) is empty.
        const auto m = QRegularExpression(u"^VELTO_WEB_URL=(\\S+)$"_s, QRegularExpression::MultilineOption)
                           .match(makerServer({u"start"_s}));
        return m.captured(1);
    }
    static QString adminSql(const QString &sql)
    {
        // psql's -A and -t give unaligned, tuples-only output, so a one-value query comes back as
        // just the value, e.g. "A" once the newline is trimmed.
        return makerServer({u"psql"_s, u"-At"_s, u"-c"_s, sql}).trimmed();
    }

    // The program's request, sent as the request form sends it.
    QString sendRequest()
    {
        TVeltoMitumori request;
        FixedText::setText(request.CatalogCode, kCode);
        FixedText::setText(request.SinaNM, u"プレート（板厚指定）"_s);
        TZadoParts part{};
        FixedText::setText(part.UserSinaNm, u"取付板"_s);
        TfrmKikakugaiInput input(comm());
        // New-request mode with one part, as the program's request form would be opened for a
        // fresh quotation.
        input.SetERMode(TERMode::emNew);
        input.SetRecords(comm().WorkStatus().NowUserInfo.UserInfo, request, &part);
        input.show();
        // Gives the shown form a moment to settle before its button is clicked.
        QTest::qWait(150);
        // Both prompts are queued in order, confirmation then completion, and each is answered
        // with OK.
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"を行います。よろしいですか？"_s));
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"を送信完了しました。"_s));
        input.btnExec->click();
        EXPECT_EQ(prompts.pendingAnswers(), 0);
        // Only a number that came back is recorded, so TearDown deletes just the rows that were
        // really created.
        if (!input.NewUkeNo().isEmpty())
            created << input.NewUkeNo();
        return input.NewUkeNo();
    }

    QString webUrl;
    // Request numbers created by this test, which TearDown removes from the server.
    QStringList created;
};

TEST_F(KikakugaiWebLoop, RequestAnsweredOnTheSiteIsKeptAsPartFile)
{
    const QString ukeNo = sendRequest();
    ASSERT_FALSE(ukeNo.isEmpty());

    // The maker answers on the administrator page: prices for the three requested ranges.
    Site site(webUrl);
    const QString login = u"/orvokanri/kanri/holven_login01.jsp"_s;
    QUrlQuery credentials;
    credentials.addQueryItem(u"login_id"_s, u"admin.demo"_s);
    credentials.addQueryItem(u"password"_s, u"admin-demo-1"_s);
    credentials.addQueryItem(u"OK_URL"_s, u"/trevo/trevo-mente/index.php"_s);
    // The GET supplies the login page's token. OK_URL names where the site goes after logging in,
    // and the test expects that page to list the new request.
    const QByteArray list = site.post(login, site.get(login), credentials);
    ASSERT_TRUE(QString::fromUtf8(list).contains(ukeNo)) << list.left(2000).toStdString();
    const QString answerPath = u"/trevo/trevo-mente/answer.php"_s;
    // The answer page is fetched both to check that it shows kCode and to supply the token for
    // posting the answer.
    const QByteArray answerPage = site.get(answerPath + u"?UKE_NO="_s + ukeNo);
    ASSERT_TRUE(QString::fromUtf8(answerPage).contains(kCode));
    QUrlQuery answer;
    // Name and value pairs. The three ranges are 1, 2–9 and 10–49 pieces, each with a price and a
    // day count.
    const QStringList fields{u"UKE_NO"_s,   ukeNo,
                             u"result"_s,   u"ok"_s,
                             u"min1"_s,     u"1"_s,
                             u"max1"_s,     u"1"_s,
                             u"min2"_s,     u"2"_s,
                             u"max2"_s,     u"9"_s,
                             u"min3"_s,     u"10"_s,
                             u"max3"_s,     u"49"_s,
                             u"uri1"_s,     u"24800"_s,
                             u"noki1"_s,    u"12"_s,
                             u"uri2"_s,     u"19800"_s,
                             u"noki2"_s,    u"12"_s,
                             u"uri3"_s,     u"14500"_s,
                             u"noki3"_s,    u"15"_s,
                             u"memo3"_s,    u"大口割引"_s,
                             u"siirecd"_s,  u"1201"_s,
                             u"msm_memo"_s, u"図面の通り製作いたします"_s};
    // Steps two at a time; i + 1 < size stops before a trailing name that has no value.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        answer.addQueryItem(fields[i], fields[i + 1]);
    const QString answered = QString::fromUtf8(site.post(answerPath, answerPage, answer));
    // The site's reply to the answer carries the order code, "T1-ER" followed by six digits, which
    // the program's list and the part file must both show.
    const auto code = QRegularExpression(u"発注型式 (T1-ER\\d{6})"_s).match(answered);
    ASSERT_TRUE(code.hasMatch()) << answered.left(3000).toStdString();
    const QString orderCode = code.captured(1);

    // The program's list shows the request answered, with its order code.
    QPointer<TfrmKikakugaiList> form = OpenKikakugaiList(comm(), *work);
    ASSERT_NE(form, nullptr);
    // Stands in for the login window: it hands back the session's user under the customer's ID and
    // reports success with 1.
    form->LoginCheck = [this](QWidget *, TUserInfo &info) {
        info = comm().WorkStatus().NowUserInfo.UserInfo;
        setFixedText(info.LOGINID, u"orvo.demo"_s);
        return 1;
    };
    // Waits, polling, until the list's search has finished and reported its count.
    QTRY_VERIFY(form->lblStatus->text().endsWith(u"件が一致しました"_s));
    QTreeWidgetItem *item = nullptr;
    // Scans the top-level rows for the one whose row data holds this request number, stopping at
    // the first match.
    for (int i = 0; i < form->lvERList->topLevelItemCount() && !item; ++i)
        if (form->RowOf(form->lvERList->topLevelItem(i))->UKE_NO == ukeNo)
            item = form->lvERList->topLevelItem(i);
    ASSERT_NE(item, nullptr) << "today's list lacks " << ukeNo.toStdString();
    EXPECT_EQ(item->text(1), u"回答済"_s);
    EXPECT_EQ(item->text(7), orderCode);
    EXPECT_EQ(item->background(1).color(), QColor(173, 255, 47));
    form->lvERList->setCurrentItem(item);
    ASSERT_TRUE(form->btnAnswer->isEnabled());

    // Its request form shows the answer and keeps it as a part file.
    form->OpenForm = KikakugaiRequestForm(comm(), form);
    QStringList shown;
    // The zero-delay timer fires inside the modal form's own event loop, because btnAnswerClick
    // blocks until that form closes. An ASSERT in this lambda returns only from the lambda.
    QTimer::singleShot(0, form, [&] {
        auto *input = qobject_cast<TfrmKikakugaiInput *>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        shown << input->edtSinaCD->text() << input->lbAnsTanka[0]->text() << input->lbAnsShukka[2]->text()
              << input->lbAnsBikou[2]->text() << input->memMsm->toPlainText();
        // Answers the part-name question without a dialog.
        input->AskPartName = [](const QString &) { return std::optional<QString>(u"取付板"_s); };
        input->rbSave->setChecked(true);
        input->btnSave->click();
    });
    // The save prompt is answered with this path, named after the order code, so its folder must
    // already exist.
    const QString target = root.file(u"parts/"_s + orderCode + u".nvf"_s);
    QDir().mkpath(root.file(u"parts"_s));
    prompts.expect(PromptAnswer::saveFile(target));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"部品保存しました。"_s));
    form->btnAnswerClick();
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    // The first range's 24800 is shown as "24,800"; the third range's 15 days and memo appear in
    // the third row's shipment and remark labels.
    EXPECT_EQ(shown, (QStringList{orderCode, u"24,800"_s, u"実働15日目出荷"_s, u"大口割引"_s,
                                  u"図面の通り製作いたします"_s}));

    TZadoFILE file;
    // ReadFileNVF returns 1 when the file is read.
    ASSERT_EQ(TVeltoNVF().ReadFileNVF(target, file), 1);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    const TZadoParts &kept = file.PartsRec.front();
    EXPECT_EQ(FixedText::text(kept.SinaCD), orderCode);
    EXPECT_EQ(FixedText::text(kept.CatalogCD), kCode);
    EXPECT_EQ(FixedText::text(kept.UserSinaNm), u"取付板"_s);
    EXPECT_EQ(kept.Kind, u'4');
    // Index 0 is the first range (1 piece) and index 2 the third (10–49 pieces, 15 days).
    EXPECT_EQ(kept.PriceRange[0].Uri, 24800);
    EXPECT_EQ(kept.PriceRange[2].NUMMAX, 49);
    EXPECT_EQ(kept.PriceRange[2].Nouki, 15);
    EXPECT_TRUE(kept.DrawData.startsWith("%PDF-")); // the drawing the program sent with the request
    // Once answered, the request's list row on the server carries status A.
    EXPECT_EQ(adminSql(u"SELECT status FROM velto_er_list WHERE uke_no = '%1'"_s.arg(ukeNo)), u"A"_s);
}

} // namespace
