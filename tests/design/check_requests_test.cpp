// The catalogue's quick checks of a code, on the delivered catalogue.
#include "engine_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ValidCase
{
    const char16_t *code;
    const char16_t *status;
    const char16_t *sinacd;
};

TEST(CheckRequests, ValidCheckFirstRuleWins)
{
    EngineRig rig(VeltoTest::deliveryDir());
    const ValidCase cases[] = {
        {u"ksft50-sus304-d10", u"-2", u""},         // unsupported and withdrawn: unsupported wins
        {u"KPLA16-SPCC-A100", u"-3", u""},          // withdrawn material
        {u"KPHL8-SS400-A100-B50", u"1", u"KPHL9-SS400-A100-B50"}, // renamed type keeps the rest
        {u"KPHL9-SS400-A100-SK", u"-4", u"SK"},     // withdrawn option
        {u"KPHL9-SS400-A100-DSK", u"0", u""},       // the option's letters inside another field
        {u"KPLA4.5-SS400", u"-5", u""},             // withdrawn type
        {u"KPLA6-SS400", u"2", u""},                // two fields with a Rilo code
        {u"KPLA6-SS400-A100-B50", u"0", u""},       // three fields never take the Rilo code
        {u"KZZZ6-SS400-A100", u"-6", u""},          // no shape for the type
    };
    for (const ValidCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        const QString answer = rig.ask(request(u"ZADO_ValidCheck"_s, u"<sinacd>"_s + QString::fromUtf16(c.code) + u"</sinacd>"_s));
        EXPECT_TRUE(answer.contains(u"<status>"_s + QString::fromUtf16(c.status) + u"</status>"_s)) << answer.toStdString();
        const QString sinacd = QString::fromUtf16(c.sinacd);
        EXPECT_TRUE(answer.contains(sinacd.isEmpty() ? u"<sinacd/>"_s : u"<sinacd>"_s + sinacd + u"</sinacd>"_s) ||
                    (sinacd.isEmpty() && answer.contains(u"<sinacd></sinacd>"_s)))
            << answer.toStdString();
    }
    EXPECT_TRUE(rig.ask(request(u"ZADO_ValidCheck"_s, u"<sinacd>KPLA6-SS400</sinacd>"_s))
                    .contains(u"<message>RILO-KPLA-P06-{SS400}</message>"_s));
    // No code: no answer.
    EXPECT_TRUE(rig.ask(request(u"ZADO_ValidCheck"_s, u"<sinacd> </sinacd>"_s)).isEmpty());
}

TEST(CheckRequests, TValCheck)
{
    EngineRig rig(VeltoTest::deliveryDir());
    EXPECT_TRUE(rig.ask(request(u"ZADO_TValCheck"_s, u"<sinacd>KLBR2.3-A5052-A10</sinacd>"_s))
                    .contains(u"<status>1</status><message>型式KLBR2.3板厚Tの値に少数が含みます。</message>"_s));
    EXPECT_TRUE(rig.ask(request(u"ZADO_TValCheck"_s, u"<sinacd>KLBR6-A5052-A10</sinacd>"_s))
                    .contains(u"<status>0</status>"_s));
}

TEST(CheckRequests, MissingTypeTableGivesNoAnswer)
{
    VeltoTest::TempRoot empty;
    EngineRig rig(empty.path());
    EXPECT_TRUE(rig.ask(request(u"ZADO_ValidCheck"_s, u"<sinacd>KPLA6-SS400</sinacd>"_s)).isEmpty());
    EXPECT_TRUE(rig.ask(request(u"ZADO_TValCheck"_s, u"<sinacd>KLBR2.3-A5052</sinacd>"_s)).isEmpty());
}

} // namespace
