#pragma once

#include "design/zado_form.h"
#include "engine/ui/zado_web_page.h"
#include "windows/start_up.h"
#include "windows/velto_main.h"
#include "windows/velto_tab_set.h"
#include "windows_fixture.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>

#include <memory>

namespace VeltoTest {

// A user's work window over a copy of the delivered catalogue, with design windows showing the
// real configurator page.
class DesignFixture : public WorkFixture
{
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        ASSERT_NE(work, nullptr);
        ASSERT_TRUE(copyTree(deliveryDir(), root.path()));
        // The drawing tools of the build.
        const QString tools = qEnvironmentVariable("VELTO_BUILD_BIN") + u"/select-parts/"_qs;
        for (const QString &tool : {u"ZezCheck"_qs, u"ZezPrint"_qs}) {
            QFile::remove(root.file(u"select-parts/"_qs + tool));
            ASSERT_TRUE(QFile::copy(tools + tool, root.file(u"select-parts/"_qs + tool))) << qPrintable(tools + tool);
        }
    }

    // Opens a design window and waits until its page has started (asked for its part).
    Velto::TfrmZado *openDesign(const QString &nvf = {})
    {
        Velto::TfrmZado *form = Velto::OpenZADO(comm(), *work, {}, nvf);
        if (form && !waitFor(form, u"document.body.dataset.ready === '1'"_qs))
            ADD_FAILURE() << "the configurator page did not start";
        return form;
    }

    // Runs a script in a page and returns its value.
    static QVariant js(QWebEnginePage &page, const QString &script)
    {
        QVariant result;
        bool done = false;
        page.runJavaScript(script, [&](const QVariant &v) {
            result = v;
            done = true;
        });
        QDeadlineTimer deadline(10000);
        while (!done && !deadline.hasExpired())
            QTest::qWait(5);
        return result;
    }
    static QVariant js(Velto::TfrmZado *form, const QString &script) { return js(form->page(), script); }

    // Configures the part in the page and runs its check; the engine's drawing question is
    // answered with `answer`.
    void configureAndCheck(Velto::TfrmZado *form, Velto::TVeltoModalResult answer, const QString &code)
    {
        js(form, u"window.__loaded = false; loadCode('"_qs + code +
                     u"').then(() => { window.__loaded = true; })"_qs);
        // A mount's weight comes from its standard form, so both are there once it has settled.
        ASSERT_TRUE(waitFor(
            form,
            u"window.__loaded === true && !!Z.weight && (Z.shape.mount ? !!Z.std : currentCode() === '"_qs +
                code + u"')"_qs))
            << js(form, u"currentCode()"_qs).toString().toStdString();
        prompts.expect(Velto::PromptAnswer::veltoMessage(answer, u"規格チェックしました。"_qs));
        QSignalSpy handled(form, &Velto::TfrmZado::requestHandled);
        js(form, u"runCheck()"_qs);
        QDeadlineTimer deadline(30000);
        while (!handled.contains(QVariantList{u"ZADO_MakeDrawing"_qs}) && !deadline.hasExpired())
            QTest::qWait(20);
        ASSERT_TRUE(waitFor(form, u"Z.check === '1'"_qs))
            << js(form, u"Z.checkMessage"_qs).toString().toStdString();
    }

    // Waits until the script's value is true.
    static bool waitFor(QWebEnginePage &page, const QString &script, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (js(page, script).toBool())
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    static bool waitFor(Velto::TfrmZado *form, const QString &script, int ms = 20000)
    {
        return waitFor(form->page(), script, ms);
    }
};

} // namespace VeltoTest
