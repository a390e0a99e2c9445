// The configurator page in a real browser against the real engine on the delivered catalogue,
// driven the way a user drives it. Each test starts a browser, so the tests are few and long.
#include "engine/flash_data.h"
#include "engine/message_xml.h"
#include "engine/page_bridge.h"
#include "engine/ui/zado_web_page.h"
#include "engine/zado_xml.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

class ZadoPage : public ::testing::Test, public ILogSink
{
protected:
    void SetUp() override
    {
        view = std::make_unique<QWebEngineView>();
        page = new TZadoWebPage(this, VeltoTest::deliveryDir(), view.get());
        QObject::connect(page, &TZadoWebPage::consoleLine, [this](const QString &l) { console << l; });
        view->setPage(page);
        // The program's answer to the drawing tools' check, without the tools: "within the
        // standards", as for a saved part that needs no new check (or none at all).
        page->link().beforeAnswer = [this](TZadoXML &engine) {
            if (engine.requestData() && engine.requestData()->FFuncNo == 53)
                engine.FNocheck = drawingAnswers;
        };
        view->resize(1280, 860);
        view->show();
        load();
    }

    void TearDown() override
    {
        if (HasFailure())
            for (const QString &l : console)
                std::cerr << "console: " << l.toStdString() << '\n';
        if (HasFailure())
            for (const QString &l : log.mid(qMax(0, int(log.size()) - 40)))
                std::cerr << "log: " << l.left(300).toStdString() << '\n';
        view.reset();
    }

    void addLine(const QString &line) override { log << line; }

    void load()
    {
        QEventLoop loop;
        auto c = QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        page->load(QUrl::fromLocalFile(QDir(VeltoTest::deliveryDir()).filePath(u"zado/ZADO.html"_s)));
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(c);
        ASSERT_TRUE(waitFor(u"document.body.dataset.ready === '1'"_s)) << "page did not start: "
            << js(u"typeof Z + ' ' + typeof Flash + ' ' + document.readyState + ' ' + location.href"_s).toString().toStdString();
    }

    QVariant js(const QString &script)
    {
        QVariant result;
        bool done = false;
        page->runJavaScript(script, [&](const QVariant &v) {
            result = v;
            done = true;
        });
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return result;
    }

    QString text(const QString &id) { return js(u"document.getElementById('%1').textContent"_s.arg(id)).toString(); }

    bool waitFor(const QString &condition, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (js(u"!!(%1)"_s.arg(condition)).toBool())
                return true;
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return false;
    }

    bool waitForLog(const QString &part, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            for (const QString &line : std::as_const(log))
                if (line.contains(part))
                    return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return false;
    }

    // The page has followed its last edit: weight and preview asked for and shown.
    bool settled()
    {
        return waitFor(u"!document.body.dataset.loading && document.body.dataset.settled === String(Z.seq)"_s);
    }

    // What a user does in a field: type a value (or choose it) and leave the field.
    void enter(const QString &id, const QString &value)
    {
        js(u"(() => { const e = document.getElementById('%1'); e.focus(); e.value = '%2';"
           " e.dispatchEvent(new Event('input')); e.dispatchEvent(new Event('change')); })()"_s.arg(id, value));
    }

    void click(const QString &selector)
    {
        js(u"document.querySelector(\"%1\").click()"_s.arg(selector));
    }

    void screenshot(const QString &name)
    {
        // The view shows the page's last composited frame: let the page paint its last change.
        QEventLoop repaint;
        QTimer::singleShot(600, &repaint, &QEventLoop::quit);
        repaint.exec();
        const QString dir = qEnvironmentVariable("VELTO_BUILD_BIN", QDir::currentPath());
        EXPECT_TRUE(view->grab().save(dir + u'/' + name));
    }

    // Runs a question of the program from an event of the running application, as a button of
    // the design window does (a question asked outside the application's event loop would hold
    // up the browser's delivery of the page's navigations until the question times out).
    template<typename F>
    auto fromEvent(F ask)
    {
        decltype(ask()) result{};
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            result = ask();
            loop.quit();
        });
        loop.exec();
        return result;
    }

    // Asks the page for its part the way the design window does; the answer's elements by name.
    QMap<QString, QString> partsInfo()
    {
        TZadoXML engine(page->link());
        QList<TMessageElement> elements;
        EXPECT_EQ(fromEvent([&] { return engine.askPartsInfo(u"4"_s, &elements); }), 0)
            << engine.FResMes.toStdString() << " / " << page->link().lastAnswer().toStdString();
        QMap<QString, QString> out;
        for (const auto &e : elements)
            out.insert(e.name, e.text);
        return out;
    }

    int codeInput(const QMap<QString, QString> &part)
    {
        TZadoXML engine(page->link());
        return fromEvent([&] {
            return engine.codeInput(QString(), part[u"catalogcd"_s], part[u"mode"_s], part[u"inputparts"_s],
                                    part[u"stackpanel"_s], part[u"position"_s]);
        });
    }

    std::unique_ptr<QWebEngineView> view;
    TZadoWebPage *page = nullptr;
    bool drawingAnswers = true;
    QStringList log, console;
};

TEST_F(ZadoPage, ConfigureCheckAndLoadBackAPlate)
{
    // The product list is grouped and searchable by code and name.
    EXPECT_TRUE(js(u"document.querySelectorAll('#productList .group h3').length >= 3"_s).toBool());
    enter(u"productSearch"_s, u"穴あき"_s);
    EXPECT_EQ(js(u"[...document.querySelectorAll('#productList .type-item')].map(b => b.dataset.type).join()"_s).toString(),
              u"KPHL"_s);
    enter(u"productSearch"_s, u"kblk"_s);
    EXPECT_EQ(js(u"document.querySelectorAll('#productList .type-item').length"_s).toInt(), 1);
    enter(u"productSearch"_s, QString());

    // Pick the holed plate: the form comes from its shape, with defaults, and the code follows.
    click(u"#productList [data-type=KPHL]"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('f-A')"_s));
    ASSERT_TRUE(settled());
    EXPECT_EQ(text(u"orderCode"_s), u"KPHL6-SS400-A120-B60-P80-M6"_s);
    EXPECT_EQ(text(u"productName"_s), u"穴あきプレート"_s);
    EXPECT_TRUE(js(u"document.getElementById('fMaterial').options.length >= 3"_s).toBool());
    EXPECT_FALSE(js(u"document.getElementById('preview').hidden"_s).toBool());

    enter(u"fSeries"_s, u"9"_s);
    ASSERT_TRUE(settled());
    enter(u"f-A"_s, u"150"_s);
    enter(u"f-P"_s, u"100"_s);
    ASSERT_TRUE(settled());
    const QString code = u"KPHL9-SS400-A150-B60-P100-M6"_s;
    EXPECT_EQ(text(u"orderCode"_s), code);
    EXPECT_EQ(text(u"codeLength"_s), QString::number(code.size()) + u"桁"_s);
    const QString weight = text(u"weight"_s);
    EXPECT_TRUE(weight.endsWith(u" g"_s)) << weight.toStdString();
    const QString preview = js(u"document.getElementById('preview').src"_s).toString();
    EXPECT_TRUE(preview.startsWith(u"data:image/svg+xml;base64,"_s));

    // A value out of range is told next to its field; the weight and preview follow the values.
    enter(u"f-A"_s, u"700"_s);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(text(u"err-A"_s).contains(u"規格範囲外"_s)) << text(u"err-A"_s).toStdString();
    enter(u"f-A"_s, u"160"_s);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(text(u"err-A"_s).isEmpty());
    EXPECT_NE(text(u"weight"_s), weight);
    EXPECT_NE(js(u"document.getElementById('preview').src"_s).toString(), preview);
    // By keyboard: type into the field, Enter moves on to the next one.
    // Each key is sent only once the page has the previous one, so the keys cannot overtake
    // each other on their way into the page.
    view->focusProxy()->setFocus();
    ASSERT_EQ(js(u"(() => { const e = document.getElementById('f-A'); e.focus(); e.select();"
                 u" return document.activeElement.id; })()"_s)
                  .toString(),
              u"f-A"_s);
    QTest::keyClicks(view->focusProxy(), u"150"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('f-A').value === '150'"_s));
    QTest::keyClick(view->focusProxy(), Qt::Key_Return);
    ASSERT_TRUE(waitFor(u"document.activeElement.id === 'f-B'"_s));
    ASSERT_TRUE(settled());
    EXPECT_EQ(text(u"orderCode"_s), code);
    screenshot(u"zado_page_form.png"_s);

    // Check: within the standards; the page goes on with the catalogue's checks and the drawing.
    click(u"#checkButton"_s);
    ASSERT_TRUE(waitFor(u"Z.check === '1'"_s));

    EXPECT_EQ(text(u"checkBadge"_s), u"規格内"_s);

    QMap<QString, QString> part = partsInfo();
    EXPECT_EQ(part[u"sinacd"_s], code);
    EXPECT_EQ(part[u"catalogcd"_s], code);
    EXPECT_EQ(part[u"mode"_s], u"0"_s);
    EXPECT_EQ(part[u"checkstatus"_s], u"1"_s);
    EXPECT_EQ(part[u"partsname"_s], u"穴あきプレート"_s);
    EXPECT_GT(part[u"weight"_s].toInt(), 0);
    for (const char *name : {"rilocode", "page", "inputparts", "stackpanel", "position"})
        EXPECT_TRUE(part.contains(QString::fromLatin1(name))) << name;

    // A relation between fields fails the check; any edit returns the state to unchecked.
    enter(u"f-P"_s, u"145"_s);
    EXPECT_EQ(js(u"Z.check"_s).toString(), u"0"_s);
    click(u"#checkButton"_s);
    ASSERT_TRUE(waitFor(u"Z.check === '2'"_s));
    EXPECT_TRUE(text(u"checkMsg"_s).contains(u"縁距離"_s)) << text(u"checkMsg"_s).toStdString();

    // The saved part comes back exactly, with its state, into a fresh page.
    load();
    ASSERT_EQ(codeInput(part), 0);
    ASSERT_TRUE(waitFor(u"document.getElementById('f-A')"_s));
    ASSERT_TRUE(settled());
    EXPECT_EQ(text(u"orderCode"_s), code);
    EXPECT_EQ(js(u"Z.check"_s).toString(), u"1"_s);
    EXPECT_EQ(js(u"document.getElementById('fSeries').value"_s).toString(), u"9"_s);
    screenshot(u"zado_page_loaded.png"_s);

    // A part saved by an older page has only its code: the fields, series and hole kind come
    // from the code, and the part is unchecked.
    const QString counterbored = u"KPHL12-SUS304-A100-B60-P60-Z5"_s;
    ASSERT_EQ(codeInput({{u"catalogcd"_s, counterbored}, {u"mode"_s, u"0"_s}}), 0);
    ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === '%1'"_s.arg(counterbored)))
        << text(u"orderCode"_s).toStdString();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(js(u"document.querySelector('#holeKindList input[value=Z]').checked"_s).toBool());
    EXPECT_EQ(js(u"document.getElementById('f-Z').value"_s).toString(), u"5"_s);
    EXPECT_EQ(js(u"Z.check"_s).toString(), u"0"_s);
    EXPECT_EQ(codeInput({{u"catalogcd"_s, u"QQQ1-SS400"_s}}), -1);

    // Nothing of a loaded code is lost: a series outside the choices and a field the type does
    // not take stay in the code, are told, and fail the check until the user removes them.
    const QString odd = u"KPHL8-SS400-A120-B60-P80-M6-SK"_s;
    ASSERT_EQ(codeInput({{u"catalogcd"_s, odd}}), 0);
    ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === '%1'"_s.arg(odd)))
        << text(u"orderCode"_s).toStdString();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(text(u"err-__extra"_s).contains(u"SK"_s));
    click(u"#dropExtra"_s);
    enter(u"fSeries"_s, u"9"_s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(text(u"orderCode"_s), u"KPHL9-SS400-A120-B60-P80-M6"_s);

    // A type whose hole is optional: without a hole until the user chooses one and gives its size.
    click(u"#productList [data-type=KBLK]"_s);
    ASSERT_TRUE(waitFor(u"Z.shape && Z.shape.letters === 'KBLK'"_s));
    enter(u"fSeries"_s, u"20"_s);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(text(u"orderCode"_s).contains(u"-M"_s)) << text(u"orderCode"_s).toStdString();
    click(u"#holeKindList input[value=M]"_s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(text(u"err-M"_s), u"入力してください"_s);
    enter(u"f-M"_s, u"6"_s);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(text(u"orderCode"_s).endsWith(u"-M6"_s)) << text(u"orderCode"_s).toStdString();
    EXPECT_TRUE(text(u"err-M"_s).isEmpty());

    // The catalogue's own checks: a renamed type offers its new code, a withdrawn option or
    // material is explained.
    struct Checked
    {
        QString code, message, renamed;
    };
    const Checked checked[] = {
        {u"KPHL8-SS400-A120-B60-P80-M6"_s, u"型式 KPHL8 は、型式 KPHL9 に変更されました。"_s, u"KPHL9-SS400-A120-B60-P80-M6"_s},
        {u"KPHL9-SS400-A120-B60-P80-M6-SK"_s, u"ご指定の SK オプションは規格廃止"_s, {}},
        {u"KLBR4.5-A5052-A60-B40-W50"_s, u"指定材質は廃止"_s, {}},
    };
    for (const Checked &c : checked) {
        SCOPED_TRACE(c.code.toStdString());
        enter(u"codeEntry"_s, c.code);
        click(u"#codeEntryGo"_s);
        ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === '%1'"_s.arg(c.code)))
            << text(u"orderCode"_s).toStdString() << text(u"codeEntryMsg"_s).toStdString();
        ASSERT_TRUE(settled());
        click(u"#checkButton"_s);
        ASSERT_TRUE(waitFor(u"document.getElementById('checkMsg').textContent.includes('%1')"_s.arg(c.message)))
            << text(u"checkMsg"_s).toStdString();
        EXPECT_EQ(js(u"Z.check"_s).toString(), u"2"_s);
        if (!c.renamed.isEmpty()) {
            click(u"#checkAction button"_s);
            ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === '%1'"_s.arg(c.renamed)))
                << text(u"orderCode"_s).toStdString();
            ASSERT_TRUE(settled());
        }
    }

    // An L-bracket's thickness is a decimal by catalogue: it passes the thickness rule.
    const QString bracket = u"KLBR2.3-SPCC-A60-B40-W50"_s;
    enter(u"codeEntry"_s, bracket);
    click(u"#codeEntryGo"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === '%1'"_s.arg(bracket)));
    ASSERT_TRUE(settled());
    click(u"#checkButton"_s);
    ASSERT_TRUE(waitFor(u"Z.check === '1'"_s)) << text(u"checkMsg"_s).toStdString();

    // The state follows the program's answers: not within the standards before the drawing
    // tools have said so, and unchecked when they never answer.
    drawingAnswers = false;
    js(u"Z.drawingTimeout = 1500"_s);
    enter(u"f-A"_s, u"70"_s);
    ASSERT_TRUE(settled());
    log.clear();
    click(u"#checkButton"_s);
    ASSERT_TRUE(waitForLog(u"<fname>ZADO_MakeDrawing</fname>"_s));
    EXPECT_EQ(js(u"Z.check"_s).toString(), u"0"_s);
    EXPECT_EQ(text(u"checkBadge"_s), u"未チェック"_s);
    ASSERT_TRUE(
        waitFor(u"document.getElementById('checkMsg').textContent.includes('応答がありませんでした')"_s))
        << text(u"checkMsg"_s).toStdString();
    EXPECT_EQ(js(u"Z.check"_s).toString(), u"0"_s);
    drawingAnswers = true;
    js(u"Z.drawingTimeout = 30000"_s);

    // A new part empties the form and lets the program drop its part; there is nothing to save.
    click(u"#newPart"_s);
    ASSERT_TRUE(waitForLog(u"<fname>ZADO_OwnerReset</fname>"_s));
    EXPECT_TRUE(js(u"document.getElementById('specForm').hidden"_s).toBool());
    EXPECT_TRUE(text(u"orderCode"_s).isEmpty());
    const QMap<QString, QString> none = partsInfo();
    EXPECT_EQ(none.value(u"status"_s), u"-1"_s);
    EXPECT_FALSE(none.contains(u"sinacd"_s)); // the window's reading fails on the first missing element

    // A window opened for a code: the page asks for it when it starts and loads it.
    page->link().beforeAnswer = [](TZadoXML &engine) {
        engine.FCode = u"KSFT20-SUS304-L150"_s;
        engine.FCIAS_QueryMode = 1;
    };
    load();
    ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === 'KSFT20-SUS304-L150'"_s))
        << text(u"orderCode"_s).toStdString();
    EXPECT_TRUE(waitFor(u"document.getElementById('productName').textContent === '丸シャフト'"_s));
}

TEST_F(ZadoPage, ShowsThePartIn3DAndFollowsItsDimensions)
{
    click(u"#productList [data-type=KPHL]"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('f-A')"_s));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitFor(u"!!window.View3D"_s)) << "the 3D view's script did not load";
    if (!js(u"View3D.available"_s).toBool()) {
        // The offscreen platform has no OpenGL, so the browser has no WebGL: the view says so.
        // The test zado_page_3d runs this test on a virtual X display with software OpenGL.
        EXPECT_EQ(text(u"view3dMsg"_s), u"この環境では3D表示を利用できません"_s);
        if (qEnvironmentVariableIsSet("VELTO_REQUIRE_WEBGL"))
            FAIL() << "no WebGL in the page";
        GTEST_SKIP() << "no WebGL here";
    }
    const QString code = u"KPHL6-SS400-A120-B60-P80-M6"_s;
    ASSERT_TRUE(waitFor(u"View3D.state.code === '%1'"_s.arg(code)))
        << js(u"View3D.state.code"_s).toString().toStdString();
    EXPECT_FALSE(js(u"document.getElementById('view3d').hidden"_s).toBool());
    EXPECT_TRUE(js(u"!!document.querySelector('#view3d canvas')"_s).toBool());
    EXPECT_GT(js(u"View3D.state.triangles"_s).toInt(), 12);
    EXPECT_EQ(js(u"View3D.state.size.join()"_s).toString(), u"120,60,6"_s);
    const QString shown = js(u"View3D.picture()"_s).toString();
    EXPECT_TRUE(shown.startsWith(u"data:image/png"_s));
    screenshot(u"zado_page_3d.png"_s);

    // Zoom with the wheel, then "全体表示" frames the part as it first was.
    js(u"(() => { const c = document.querySelector('#view3d canvas'), r = c.getBoundingClientRect();"
       u" c.dispatchEvent(new WheelEvent('wheel', { deltaY: -400, clientX: r.x + r.width / 2,"
       u" clientY: r.y + r.height / 2, bubbles: true, cancelable: true })); })()"_s);
    EXPECT_NE(js(u"View3D.picture()"_s).toString(), shown);
    click(u"#view3dFit"_s);
    EXPECT_EQ(js(u"View3D.picture()"_s).toString(), shown);

    // A dimension changes: the model follows, as the 2D preview does.
    enter(u"f-A"_s, u"200"_s);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitFor(u"View3D.state.code === 'KPHL6-SS400-A200-B60-P80-M6'"_s));
    EXPECT_EQ(js(u"View3D.state.size.join()"_s).toString(), u"200,60,6"_s);
    EXPECT_NE(js(u"View3D.picture()"_s).toString(), shown);
    screenshot(u"zado_page_3d_changed.png"_s);

    // A new part empties the view.
    click(u"#newPart"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('view3d').hidden && View3D.state.triangles === 0"_s));
}

TEST_F(ZadoPage, MountsThroughMakerAndModelAndBackFromTheStandardForm)
{
    click(u"#productList [data-type=VSNM]"_s);
    ASSERT_TRUE(waitFor(u"!document.getElementById('vadiPanel').hidden"_s));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(text(u"vadiLegend"_s).contains(u"センサ"_s));

    enter(u"vMaker"_s, u"TOWA"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('vModel').options.length > 1"_s));
    enter(u"vModel"_s, u"S1001"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent.includes('[1,S1001]')"_s));
    ASSERT_TRUE(settled());
    const QString vadi = text(u"orderCode"_s);
    EXPECT_TRUE(vadi.startsWith(u"VADI-VSNM-SS400-"_s)) << vadi.toStdString();
    EXPECT_TRUE(vadi.contains(u"-(K,1)-"_s)) << vadi.toStdString();
    EXPECT_TRUE(text(u"vadiInfo"_s).contains(u"SM08"_s)) << text(u"vadiInfo"_s).toStdString();

    // The standard form follows the VADI code; converting it back gives the same VADI code.
    ASSERT_TRUE(waitFor(u"document.getElementById('stdCode').value !== ''"_s));
    const QString std = js(u"document.getElementById('stdCode').value"_s).toString();
    EXPECT_TRUE(std.contains(u"VSNM6"_s)) << std.toStdString();
    enter(u"f-A"_s, u"80"_s);
    ASSERT_TRUE(settled());
    EXPECT_NE(text(u"orderCode"_s), vadi);
    enter(u"stdCode"_s, std);
    click(u"#stdToVadi"_s);
    ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === '%1'"_s.arg(vadi)))
        << text(u"orderCode"_s).toStdString() << " / " << text(u"stdMsg"_s).toStdString();
    ASSERT_TRUE(settled());

    click(u"#checkButton"_s);
    ASSERT_TRUE(waitFor(u"Z.check !== '0'"_s));

    // The part goes by its standard catalogue code; the VADI code is the configurator's own.
    QMap<QString, QString> part = partsInfo();
    EXPECT_EQ(part[u"mode"_s], u"1"_s);
    EXPECT_EQ(part[u"catalogcd"_s], vadi);
    EXPECT_TRUE(std.startsWith(u"VADI-VSNM6-"_s)) << std.toStdString();
    EXPECT_TRUE(part[u"sinacd"_s].startsWith(u"VSNM6-SS400-"_s)) << part[u"sinacd"_s].toStdString();
    for (const QChar c : {u'[', u'(', u'@'})
        EXPECT_FALSE(part[u"sinacd"_s].contains(c)) << part[u"sinacd"_s].toStdString();

    load();
    ASSERT_EQ(codeInput(part), 0);
    ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent === '%1'"_s.arg(vadi)))
        << text(u"orderCode"_s).toStdString();
    ASSERT_TRUE(settled());
    EXPECT_EQ(js(u"document.getElementById('vModel').value"_s).toString(), u"S1001"_s);
    EXPECT_EQ(js(u"Z.check"_s).toString(), part[u"checkstatus"_s]);
    EXPECT_TRUE(text(u"weight"_s).endsWith(u" g"_s)) << text(u"weight"_s).toStdString();
    view->setZoomFactor(1.5);
    ASSERT_TRUE(waitFor(u"window.devicePixelRatio >= 1.4"_s));
    screenshot(u"zado_page_mount_150.png"_s);

    // Motor and cylinder mounts choose their actuator the same way; a cylinder also by direction.
    struct Mount
    {
        QString type, maker, seq, dir, target, mountType;
    };
    const Mount mounts[] = {
        {u"VMTM"_s, u"KOEI"_s, u"M1001"_s, {}, u"[2,M1001]"_s, u"MF42"_s},
        {u"VCYM"_s, u"YAMATO"_s, u"C1002"_s, u"3"_s, u"[3,C1002]"_s, u"CC32"_s},
        {u"VCYM"_s, u"YAMATO"_s, u"C1001"_s, u"5"_s, u"[5,C1001]"_s, u"CC20"_s},
    };
    for (const Mount &m : mounts) {
        SCOPED_TRACE(m.target.toStdString());
        click(u"#productList [data-type=%1]"_s.arg(m.type));
        ASSERT_TRUE(waitFor(u"Z.shape && Z.shape.letters === '%1' && Z.vadi"_s.arg(m.type)));
        if (!m.dir.isEmpty())
            enter(u"vDir"_s, m.dir);
        enter(u"vMaker"_s, m.maker);
        enter(u"vModel"_s, m.seq);
        ASSERT_TRUE(waitFor(u"document.getElementById('orderCode').textContent.includes('%1')"_s.arg(m.target)))
            << text(u"orderCode"_s).toStdString();
        ASSERT_TRUE(settled());
        EXPECT_TRUE(text(u"vadiInfo"_s).contains(m.mountType)) << text(u"vadiInfo"_s).toStdString();
        EXPECT_TRUE(waitFor(u"document.getElementById('stdCode').value !== ''"_s)) << text(u"stdMsg"_s).toStdString();
    }

    // A message longer than one packet goes in pieces and is answered once, whole; the pieces
    // never split a character written as a surrogate pair (one of the two paths puts a pair
    // across the piece boundary).
    js(u"window.longAnswers = [];"
       "for (const lead of ['', 'x'])"
       "  Flash.request('ZADO_GetB64File', { filepath: 'js/' + lead + '\\u{20BB7}'.repeat(1200) })"
       "    .then(a => window.longAnswers.push(a ? Flash.text(a, 'status') : 'none'));"_s);
    ASSERT_TRUE(waitFor(u"window.longAnswers.length === 2"_s));
    EXPECT_EQ(js(u"window.longAnswers.join()"_s).toString(), u"1,1"_s);
    EXPECT_EQ(log.count(u"ZadoBrowserNavigationStarting:iPacketNo <> iPacketNum"_s), 2);
    EXPECT_EQ(log.count(u"ZadoBrowserNavigationStarting:iPacketNo = iPacketNum"_s), 2);
}

} // namespace

namespace {

struct LineLog : ILogSink
{
    void addLine(const QString &line) override { lines << line; }
    QStringList lines;
};

} // namespace

TEST(ZadoPageNavigation, AFailedNavigationIsLoggedByItsKind)
{
    using Info = QWebEngineLoadingInfo;
    const struct
    {
        Info::ErrorDomain domain;
        int code;
        const char *name;
    } cases[] = {
        {Info::CertificateErrorDomain, -200, "CERTIFICATE_COMMON_NAME_IS_INCORRECT"},
        {Info::CertificateErrorDomain, -201, "CERTIFICATE_EXPIRED"},
        {Info::CertificateErrorDomain, -206, "CERTIFICATE_REVOKED"},
        {Info::CertificateErrorDomain, -202, "CERTIFICATE_IS_INVALID"},
        {Info::ConnectionErrorDomain, -117, "CLIENT_CERTIFICATE_CONTAINS_ERRORS"},
        {Info::ConnectionErrorDomain, -109, "SERVER_UNREACHABLE"},
        {Info::ConnectionErrorDomain, -118, "TIMEOUT"},
        {Info::HttpErrorDomain, -320, "ERROR_HTTP_INVALID_SERVER_RESPONSE"},
        {Info::ConnectionErrorDomain, -103, "CONNECTION_ABORTED"},
        {Info::ConnectionErrorDomain, -101, "CONNECTION_RESET"},
        {Info::ConnectionErrorDomain, -106, "DISCONNECTED"},
        {Info::ConnectionErrorDomain, -102, "CANNOT_CONNECT"},
        {Info::DnsErrorDomain, -105, "HOST_NAME_NOT_RESOLVED"},
        {Info::InternalErrorDomain, -3, "OPERATION_CANCELED"},
        {Info::HttpErrorDomain, -310, "REDIRECT_FAILED"},
        {Info::InternalErrorDomain, -6, "UNEXPECTED_ERROR"},
        {Info::HttpStatusCodeDomain, 404, "UNEXPECTED_ERROR"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TZadoWebPage::navigationErrorName(c.domain, c.code), QLatin1StringView(c.name)) << c.code;

    // A real refused connection reaches the log under its kind.
    LineLog log;
    QWebEngineView view;
    auto *page = new TZadoWebPage(&log, VeltoTest::deliveryDir(), &view);
    view.setPage(page);
    QEventLoop loop;
    QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // A port that was free a moment ago: nobody listens there.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    page->load(QUrl(u"http://127.0.0.1:%1/"_s.arg(port)));
    loop.exec();
    EXPECT_TRUE(log.lines.contains(u"Navigation completed error: CANNOT_CONNECT"_s)) << log.lines.join(u'\n').toStdString();
}
