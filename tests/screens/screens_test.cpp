// The program's windows on a real X server at the sizes and scales of common screens: each is
// left as a picture in screenshots/windows/<screen>/ beside the build, fits the screen, and shows
// its texts uncut.
#include "design_test_support.h"
#include "text_fit.h"

#include "app/ini_file.h"
#include "design/saved_parts_jobs.h"
#include "parts/ui/disp_draw.h"
#include "windows/kaiin_touroku.h"
#include "windows/news_bord.h"
#include "windows/setting_form.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Screens : public VeltoTest::DesignFixture
{
protected:
    // The screen's free area, in the program's (scaled) pixels.
    static QRect room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window as the screen shows it, saved as a picture; then: on the screen, no text cut.
    void look(QWidget *window, const QString &name)
    {
        window->show();
        window->raise();
        // Pages take longer than widgets to draw at a new size.
        settle(window->findChild<QWebEngineView *>() ? 2500 : 600);
        const QString folder = qEnvironmentVariable(
            "VELTO_SCREENSHOTS", qEnvironmentVariable("VELTO_BUILD_BIN") + u"/screenshots/windows"_s);
        QDir().mkpath(folder);
        // What the screen shows where the window is (the pages of web views included).
        const QRect frame = window->frameGeometry();
        QPixmap picture =
            window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (picture.isNull())
            picture = window->grab();
        EXPECT_TRUE(picture.save(folder + u'/' + name + u".png"_s)) << name.toStdString();

        EXPECT_TRUE(room().contains(window->frameGeometry()))
            << name.toStdString() << ": " << window->width() << "x" << window->height() << " on "
            << room().width() << "x" << room().height();
        const QStringList cut = VeltoTest::cutTexts(window);
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ":\n" << cut.join(u'\n').toStdString();
    }
};

TEST(TextFit, FindsATextThatIsCut)
{
    QWidget window;
    auto *label = new QLabel(u"部品の図番と名称"_s, &window);
    auto *edit = new QLineEdit(u"KPLA6-SS400-A100-B50"_s, &window);
    window.resize(400, 100);
    label->setGeometry(0, 0, 400, 30);
    edit->setGeometry(0, 40, 400, 30);
    window.show();
    EXPECT_TRUE(VeltoTest::cutTexts(&window).isEmpty());
    label->setGeometry(0, 0, 20, 30);
    edit->setGeometry(0, 40, 60, 30);
    EXPECT_EQ(VeltoTest::cutTexts(&window).size(), 2)
        << VeltoTest::cutTexts(&window).join(u'\n').toStdString();
}

TEST_F(Screens, WindowsFitTheScreenAndShowTheirTexts)
{
    // The delivered settings (the data module was made before the delivery was copied).
    ASSERT_TRUE(comm().BrowserIniCtrl.load());
    comm().isVerCheck = false;
    comm().OFFLine = true;
    comm().IniCtrl.writeBool(u"SETTING"_s, u"PDF_CATALOG_MES_DISP_VER"_s, false);
    RegisterTopPage(*main, comm());
    RegisterDesignJobs(*main, comm());
    RegisterSavedPartsJobs(*main, comm());
    auto *top = main->findChild<TfrmVeltoTop *>();
    ASSERT_NE(top, nullptr);
    QSignalSpy overview(top->Overview(), &QWebEngineView::loadFinished);
    QSignalSpy news(top->News(), &QWebEngineView::loadFinished);
    work->hide();

    // The main window at the size of a first start, then filling the screen.
    main->show();
    ASSERT_TRUE(top->WaitForPages(30000))
        << top->Overview()->url().toString().toStdString() << " "
        << top->News()->url().toString().toStdString() << " " << overview.size() << news.size();
    // Both pages show: the overview and, the maker's site out of reach, the delivered news.
    const auto text = [](QWebEngineView *view) {
        QVariant value;
        bool done = false;
        view->page()->runJavaScript(u"document.body ? document.body.innerText : ''"_s,
                                    [&](const QVariant &v) {
                                        value = v;
                                        done = true;
                                    });
        return QTest::qWaitFor([&] { return done; }, 5000) ? value.toString() : QString();
    };
    EXPECT_FALSE(text(top->Overview()).trimmed().isEmpty());
    EXPECT_FALSE(text(top->News()).trimmed().isEmpty()) << top->News()->url().toString().toStdString();
    look(main.get(), u"main_window"_s);
    const auto columns = [&] { return top->findChild<QSplitter *>()->sizes(); };
    // The overview is never narrower than its heading: its page needs no sideways scrolling.
    const auto overviewFits = [&] {
        QVariant fits;
        bool done = false;
        top->Overview()->page()->runJavaScript(
            u"document.scrollingElement.scrollWidth <= window.innerWidth"_s, [&](const QVariant &v) {
                fits = v;
                done = true;
            });
        return QTest::qWaitFor([&] { return done; }, 5000) && fits.toBool();
    };
    EXPECT_TRUE(overviewFits()) << columns().value(0);
    main->setGeometry(room());
    look(main.get(), u"top_page"_s);
    EXPECT_TRUE(overviewFits()) << columns().value(0);
    // A wider window widens the news most.
    EXPECT_GT(columns().value(2), columns().value(0));

    // A design window with a part in it and its title block filled in.
    TfrmZado *design = OpenZADO(comm(), *work, u"KPLA6-SS400-A100-B50"_s);
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(waitFor(
        design, u"document.body.dataset.ready === '1' && currentCode() === 'KPLA6-SS400-A100-B50'"_s));
    const std::pair<const char16_t *, const char16_t *> titles[] = {{u"edtUSinanm", u"センサ取付プレート"},
                                                                    {u"edtUSinacd", u"KPLA6-SS400-A100-B50"},
                                                                    {u"edtBuban", u"12"},
                                                                    {u"edtSuryo", u"10"},
                                                                    {u"edtCompany", u"株式会社ホルベン"},
                                                                    {u"edtKenzu", u"山田"},
                                                                    {u"edtSekkei", u"佐藤"},
                                                                    {u"edtSeizu", u"鈴木"}};
    for (const auto &[name, text] : titles) {
        auto *field = design->findChild<QLineEdit *>(QString::fromUtf16(name));
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromUtf16(text));
    }
    look(work, u"design_window"_s);
    // Where the screen gives the room, the configurator shows without scrolling.
    if (room().width() >= 1280 && room().height() >= 900) {
        EXPECT_TRUE(js(design, u"document.scrollingElement.scrollHeight <= window.innerHeight"_s
                               u" && document.scrollingElement.scrollWidth <= window.innerWidth"_s)
                        .toBool())
            << js(design,
                  u"document.scrollingElement.scrollWidth + 'x' + document.scrollingElement.scrollHeight"_s
                  u" + ' in ' + window.innerWidth + 'x' + window.innerHeight"_s)
                   .toString()
                   .toStdString();
    }

    // The saved parts, a folder with a part file chosen.
    const QString folder = root.file(u"parts"_s);
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(VeltoTest::sourceDir() + u"/tests/data/parts/order_two_parts/part.nvf"_s,
                            folder + u"/プレート.nvf"_s));
    ASSERT_TRUE(main->OpenPartFile);
    main->OpenPartFile(folder + u"/プレート.nvf"_s);
    look(work, u"saved_parts"_s);

    // A drawing in the drawing viewer, drawn at the screen's pixel ratio.
    auto *viewer = new TfrmDispDraw(comm(), main.get());
    viewer->FindAddress(root.file(u"Doc/kikaku/0101-O.pdf"_s));
    look(viewer, u"drawing_viewer"_s);
    viewer->close();

    // The settings window and the two windows of a first start.
    TfrmSetting settings(comm(), main.get());
    look(&settings, u"settings"_s);
    settings.hide();
    TfrmKaiinTouroku registration(comm(), main.get());
    look(&registration, u"member_registration"_s);
    registration.hide();
    TfrmNewsBord notice(comm(), main.get());
    notice.SetURL(u"https://www.holven.example/veltow/pdf_catalog/"_s);
    look(&notice, u"pdf_catalogue_notice"_s);
    notice.hide();
}

} // namespace
