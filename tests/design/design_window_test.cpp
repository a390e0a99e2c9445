// Design windows in the work window with the delivered configurator page and the engine.
#include "design_test_support.h"

#include "app/comm_data.h"
#include "app/work_status.h"
#include "parts/fixed_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

class DesignWindow : public VeltoTest::DesignFixture
{
};

TEST_F(DesignWindow, PageRequestIsAnsweredByTheEngine)
{
    comm().WorkStatus().VeltoSetInfo.Company = u"ABC工業"_s;
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(work->TabSet().Count(), 1);
    EXPECT_EQ(form->findChild<QLineEdit *>(u"edtCompany"_s)->text(), u"ABC工業"_s);

    js(form, u"window.__w = null; Flash.request('ZADO_CalcWeight', {sinacd: 'KPLA6-SS400-A100-B50'})"
             u".then(r => { window.__w = r ? Flash.text(r, 'weight') : 'none'; })"_s);
    ASSERT_TRUE(waitFor(form, u"window.__w !== null"_s));
    EXPECT_EQ(js(form, u"window.__w"_s).toString(), u"236"_s);
    // The page's start-up request and the weight request went through the window's log.
    const QString log = form->logMemo()->toPlainText();
    EXPECT_TRUE(log.contains(u"ZadoBrowserNavigationStarting: Set_Cancel(1)"_s)) << log.toStdString();
}

TEST_F(DesignWindow, PartsInfoFillsTheRecord)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    // A RILO code: the order code is copied to the catalogue code and the mode is "1"; the
    // fixed-width fields cut long texts.
    js(form, uR"(window.ZADO_GetPartsInfo = function (typeid) {
        Flash.respond('ZADO_GetPartsInfo', {status: '0', message: '', mode: '0', rilocode: 'R'.repeat(40),
          sinacd: 'KPLA6-SS400-A100-B50', catalogcd: 'RILO-KPLA6-X', partsname: '板', page: '0123',
          checkstatus: '1', inputparts: 'TYPE=KPLA', stackpanel: '', position: 'p', weight: '236'});
        return 0; })"_s);
    ASSERT_EQ(form->GetPartsInfo(u"4"_s), 0);
    const TZadoParts &p = form->FZadoParts;
    EXPECT_EQ(text(p.VeltoCD), u"RILO-KPLA6-X"_s);
    EXPECT_EQ(text(p.CatalogCD), u"KPLA6-SS400-A100-B50"_s);
    EXPECT_EQ(p.Mode, u'1');
    EXPECT_EQ(p.Kind, u'1');
    EXPECT_EQ(text(p.RiloCode).size(), 16);
    EXPECT_EQ(p.Weight, 236);
    EXPECT_EQ(text(p.SaveDate).size(), 12);

    // An answer lacking an element fails, keeping what was read before it.
    js(form, uR"(window.ZADO_GetPartsInfo = function (typeid) {
        Flash.respond('ZADO_GetPartsInfo', {mode: '0', rilocode: '', sinacd: 'X-1'}); return 0; })"_s);
    EXPECT_EQ(form->GetPartsInfo(u"4"_s), -1);
    EXPECT_EQ(text(form->FZadoParts.SinaCD), u"X-1"_s);
}

TEST_F(DesignWindow, PageThatNeverAnswersFailsAfterTheSlotTime)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    form->setQuestionTimeout(300);
    js(form, u"window.ZADO_GetPartsInfo = function (typeid) { return 0; }"_s);
    EXPECT_EQ(form->GetPartsInfo(u"4"_s), -1);
    EXPECT_FALSE(form->page().link().stack().isBusy());
}

} // namespace
