// The program's main window on-line against the local site: the status says "ON LINE", the top
// page's news comes from the site (no error page), and a picture of it is left for review.
#include "online_fixture.h"

#include "windows/velto_top.h"

#include <QLabel>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

using TopPageOnline = VeltoTest::OnlineFixture;

TEST_F(TopPageOnline, ShowsOnLineWithTheSitesNewsAndLeavesAPicture)
{
    TWorkStatus &session = comm().WorkStatus();
    // A registered customer who has seen the current catalogue notice: the start opens no window.
    ASSERT_TRUE(session.GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    auto key = TCommDataM::UserKey();
    key->setValue(u"PDF_Catalog_Ver"_s, session.VeltowIni.PDFCatalogVer);
    key->sync();
    RegisterTopPage(*main, comm());
    QStringList notices;
    main->OpenNewsBoard = [&notices](const QString &url) { notices << url; };
    auto *top = main->findChild<TfrmVeltoTop *>();
    ASSERT_NE(top, nullptr);
    QSignalSpy news(top->News(), &QWebEngineView::loadFinished);
    QSignalSpy overview(top->Overview(), &QWebEngineView::loadFinished);

    main->resize(1440, 900);
    main->show();
    QTRY_COMPARE_WITH_TIMEOUT(main->OnlinePanel()->text(), u"ON LINE"_s, 20000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !news.isEmpty() && !overview.isEmpty(); }, 30000));
    EXPECT_TRUE(news.first().first().toBool()) << top->News()->url().toString().toStdString();
    EXPECT_TRUE(overview.first().first().toBool());
    EXPECT_EQ(top->News()->url().toString(), site + u"/velto/news/"_s);
    EXPECT_TRUE(notices.isEmpty());

    QTest::qWait(500); // the pages paint
    const QString shot = screenshot(u"top_page_online.png"_s);
    ASSERT_TRUE(main->grab().save(shot)) << shot.toStdString();
    EXPECT_TRUE(prompts.failures().isEmpty()) << prompts.failures().join(u'\n').toStdString();
}

} // namespace
