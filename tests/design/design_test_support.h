#pragma once

#include "design/zado_form.h"
#include "engine/ui/zado_web_page.h"
#include "windows/start_up.h"
#include "windows/velto_main.h"
#include "windows/velto_tab_set.h"
#include "windows_fixture.h"

#include <QDeadlineTimer>
#include <QEventLoop>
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

    // Runs a script in the window's page and returns its value.
    static QVariant js(Velto::TfrmZado *form, const QString &script)
    {
        QVariant result;
        bool done = false;
        form->page().runJavaScript(script, [&](const QVariant &v) {
            result = v;
            done = true;
        });
        QDeadlineTimer deadline(10000);
        while (!done && !deadline.hasExpired())
            QTest::qWait(5);
        return result;
    }

    // Waits until the script's value is true.
    static bool waitFor(Velto::TfrmZado *form, const QString &script, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (js(form, script).toBool())
                return true;
            QTest::qWait(20);
        }
        return false;
    }
};

} // namespace VeltoTest
