// The page's live preview: the drawing of a code as SVG, answered from the shape definitions of
// the delivered catalogue.
#include "engine/message_xml.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Velto::Engine::TMessageXml;

namespace {

struct PreviewCase
{
    const char *code;
    const char *status;
    const char *messagePart; // in the message; empty: the message is empty
    QStringList svgParts;    // in the picture; empty: no picture
};

TEST(PreviewRequest, AnswersTheDrawingOfTheCodeAsSvg)
{
    const PreviewCase cases[] = {
        {"KPHL9-SS400-A150-B60-P100-M6", "0", "", {u"<svg"_s, u"<circle"_s, u">150</text>"_s, u"2-φ6 キリ"_s}},
        {"kphl9-ss400-a150-b60-p100-ma4.5-mb10", "0", "", {u"<path"_s, u"長穴φ4.5×10"_s}},
        {"KLBR3.2-SPCC-A60-B40-W50", "0", "", {u"<path"_s, u">60</text>"_s}},
        {"KSFT20-SUS304-L150", "0", "", {u"φ20"_s}},
        {"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]", "0", "", {u"<circle"_s}},
        // Outside the standards: still drawn, with the reason.
        {"KPHL9-SS400-A150-B60-P145-M6", "2", "縁距離", {u"<svg"_s}},
        {"KPHL9-SS400-A700-B60-P100-M6", "2", "規格範囲外", {u"<svg"_s}},
        {"XQZ1-SS400-A10", "1", "XQZ", {}},
        {"", "-1", "商品コードがありません", {}},
    };
    EngineRig rig(VeltoTest::deliveryDir());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QString answer = rig.ask(request(u"ZADO_GetPreview"_s, u"<sinacd>"_s + QString::fromUtf8(c.code) + u"</sinacd>"_s));
        const TMessageXml xml = TMessageXml::parse(answer);
        ASSERT_TRUE(xml.ok) << answer.toStdString();
        EXPECT_EQ(xml.child(u"status")->text, QString::fromLatin1(c.status));
        const QString message = xml.child(u"message")->text;
        if (*c.messagePart)
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
        else
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        const QString svg = QString::fromUtf8(QByteArray::fromBase64(xml.child(u"svg")->text.toLatin1()));
        EXPECT_EQ(svg.isEmpty(), c.svgParts.isEmpty());
        for (const QString &part : c.svgParts)
            EXPECT_TRUE(svg.contains(part)) << part.toStdString();
        // The preview leaves out the title block.
        EXPECT_FALSE(svg.contains(u"品名"_s));
    }
}

} // namespace
