// The solid model of every shape the delivered catalogue defines, with its default code and each
// hole and slot kind: a valid single solid, a STEP file that reads back as that solid with its
// product data, and a volume that weighs what the catalogue's weight formula says. The weight is
// a second, independent computation of the same part, so the two must meet.
#include "drawing/shape_definition.h"
#include "drawing/shape_expression.h"
#include "engine/part_model.h"
#include "engine/weight_calc.h"
#include "test_support.h"

#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

QString root()
{
    return VeltoTest::deliveryDir() + u'/';
}

struct ModelCase
{
    QString code;
    QString name; // the shape's product name
    QString material;
    QString type;
};

void PrintTo(const ModelCase &c, std::ostream *os)
{
    *os << c.code.toStdString();
}

QString valueOf(const Drawing::ShapeField &f)
{
    if (!f.defaultValue.isEmpty())
        return f.defaultValue;
    if (!f.choices.isEmpty())
        return f.choices.first();
    return Drawing::formatNumber(f.min.value_or(1));
}

// The code of `shape` with every value at its default, and the hole field `hole` (else the first
// hole field that has a default).
QString codeWith(const Drawing::ShapeDefinition &shape, const Drawing::ShapeField *hole)
{
    const Drawing::ShapeField &seriesField = *shape.seriesField();
    if (!hole)
        for (const auto &f : shape.fields)
            if (f.role == Drawing::ShapeField::Role::Hole && !f.defaultValue.isEmpty()) {
                hole = &f;
                break;
            }
    QString series = seriesField.fixed.isEmpty() ? valueOf(seriesField) : QString();
    if (hole && !hole->series.isEmpty() && seriesField.fixed.isEmpty())
        series = hole->series.first().mid(Drawing::typeLettersOf(hole->series.first()).size());
    const QString letters = shape.isMountType() ? shape.type.mid(5) : shape.type;
    const QString seriesName = shape.isMountType() ? letters : letters + series;
    QStringList parts{shape.isMountType() ? u"VADI-"_s + letters : seriesName,
                      shape.materialField()->defaultValue};
    for (const auto &f : shape.fields) {
        if (!f.allowedIn(seriesName))
            continue;
        if (f.role == Drawing::ShapeField::Role::Value &&
            (f.with.isEmpty() || (hole && f.with == hole->letters)))
            parts << f.letters + valueOf(f);
        else if (&f == hole)
            parts << f.letters + valueOf(f);
    }
    return parts.join(u'-');
}

QList<ModelCase> catalogueCases()
{
    QList<ModelCase> cases;
    QDirIterator it(root() + u"select-parts"_s, {u"parts_*.xml"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        Drawing::ShapeDefinition shape;
        QString error;
        if (!Drawing::ShapeDefinition::load(it.next(), shape, error))
            continue; // the consistency test reports unreadable definitions
        const auto add = [&](const QString &code) {
            cases << ModelCase{code, shape.name, shape.materialField()->defaultValue,
                               Drawing::typeLettersOf(code)};
        };
        add(codeWith(shape, nullptr));
        for (const auto &f : shape.fields)
            if (f.role == Drawing::ShapeField::Role::Hole && f.defaultValue.isEmpty())
                add(codeWith(shape, &f));
    }
    std::sort(cases.begin(), cases.end(),
              [](const ModelCase &a, const ModelCase &b) { return a.code < b.code; });
    // Slots that the generated codes leave short or round.
    cases << ModelCase{u"KPHL9-SS400-A120-B60-P80-MA6.6-MB12"_s, u"穴あきプレート"_s, u"SS400"_s, u"KPHL"_s}
          << ModelCase{u"VADI-VSNM-SUS304-A80-B50-X12-M5-N3-E8"_s, u"センサ取付プレート"_s, u"SUS304"_s,
                       u"VSNM"_s};
    return cases;
}

// How each type's catalogue weight stands to its solid: the volume the formula weighs, from the
// solid and the code's values; none where the weight is not computed from the shape.
using Weighed = std::optional<double> (*)(const Drawing::SolidModel &, const Drawing::ValueMap &);

Weighed weighedVolume(const QString &type)
{
    // The plates weighed by class 101 (thickness × length × width) leave their holes out.
    if (type == u"KBLK"_s || type == u"VSNM"_s || type == u"VMTM"_s || type == u"VCYM"_s)
        return [](const Drawing::SolidModel &m, const Drawing::ValueMap &) -> std::optional<double> {
            return m.grossVolume();
        };
    // The holed plate's formula (class 102) takes out two round through holes of the hole
    // field's value: right for plain holes; a slot's length, a counterbore or a countersink and
    // the clearance of a screw's drill are not counted.
    if (type == u"KPHL"_s)
        return [](const Drawing::SolidModel &m, const Drawing::ValueMap &v) -> std::optional<double> {
            if (v.value(u"M"_s) > 0)
                return m.volume();
            const double h = v.value(u"MA"_s) + v.value(u"Z"_s) + v.value(u"F"_s);
            return m.grossVolume() - 2 * std::numbers::pi / 4 * h * h * v.value(u"T"_s);
        };
    // The bearing holder's weight is looked up by its outer size A alone (table BEARING), not
    // computed from its shape: height, bearing and material do not change it.
    if (type == u"KBHD"_s)
        return [](const Drawing::SolidModel &, const Drawing::ValueMap &) -> std::optional<double> {
            return {};
        };
    // The bracket's formula takes the developed length as A + B − T, a sharp corner; the solid
    // bends with an inside radius of T, which holds (3 − 3π/4)·T²·W less.
    if (type == u"KLBR"_s)
        return [](const Drawing::SolidModel &m, const Drawing::ValueMap &v) -> std::optional<double> {
            const double t = v.value(u"T"_s);
            return m.volume() + (3 - 3 * std::numbers::pi / 4) * t * t * v.value(u"W"_s);
        };
    // Shafts, collars, gear blanks and plain plates: the solid itself.
    return [](const Drawing::SolidModel &m, const Drawing::ValueMap &) -> std::optional<double> {
        return m.volume();
    };
}

class CatalogueModels : public testing::TestWithParam<ModelCase>
{
};

TEST_P(CatalogueModels, AreValidSolidsThatWeighWhatTheCatalogueSays)
{
    const ModelCase &c = GetParam();
    Engine::PartModel model;
    ASSERT_TRUE(Engine::buildPartModel(root(), c.code, model)) << model.message.toStdString();
    EXPECT_EQ(model.check, 0) << "the case should be within the standards: " << model.message.toStdString();
    EXPECT_TRUE(model.solid.isValid());
    EXPECT_EQ(model.solid.solidCount(), 1);
    const double volume = model.solid.volume();
    ASSERT_GT(volume, 0);

    // STEP: one solid of the same volume, with the code, the name and the material.
    QTemporaryDir dir;
    const QString step = dir.filePath(u"part.step"_s);
    QString error;
    ASSERT_TRUE(model.solid.writeStep(step, model.product, error)) << error.toStdString();
    Drawing::StepContents read;
    ASSERT_TRUE(Drawing::SolidModel::readStep(step, read, error)) << error.toStdString();
    EXPECT_EQ(read.solids, 1);
    EXPECT_TRUE(read.valid);
    EXPECT_NEAR(read.volume, volume, volume * 1e-6);
    EXPECT_EQ(read.productId, c.code);
    EXPECT_EQ(read.productDescription, c.name);
    EXPECT_EQ(read.material, c.material);

    // The catalogue's weight: whole grams, rounded up (hence the gram beside the 2 %).
    Engine::TVeltoWtCalc calc(root());
    const int grams = calc.Execute(Engine::weightCodeOf(root(), c.code));
    Drawing::ShapeDefinition shape;
    ASSERT_TRUE(Drawing::ShapeDefinition::load(
        Drawing::ShapeDefinition::pathFor(root() + u"select-parts"_s, c.type), shape, error));
    const std::optional<double> weighed =
        weighedVolume(c.type)(model.solid, Drawing::checkCode(shape, c.code).bound.values);
    if (!weighed)
        return;
    ASSERT_GT(grams, 0) << calc.FResultMes.toStdString();
    const double density = calc.VeltoCode().WK.toDouble();
    EXPECT_DOUBLE_EQ(model.product.density, density);
    const double solidGrams = *weighed * density / 1000;
    EXPECT_NEAR(solidGrams, grams, grams * 0.02 + 1)
        << "solid " << solidGrams << " g against the catalogue's " << grams << " g";
}

INSTANTIATE_TEST_SUITE_P(EveryShape, CatalogueModels, testing::ValuesIn(catalogueCases()),
                         [](const testing::TestParamInfo<ModelCase> &info) {
                             QString name = info.param.code;
                             for (auto &ch : name)
                                 if (!ch.isLetterOrNumber())
                                     ch = u'_';
                             return name.toStdString();
                         });

TEST(CatalogueModels, CoverEveryShapeAndEveryHoleKind)
{
    const QList<ModelCase> cases = catalogueCases();
    QSet<QString> types;
    for (const auto &c : cases)
        types << c.type;
    EXPECT_EQ(types.size(), 12) << "every delivered shape";
    // Each hole kind of the catalogue appears in some case.
    for (const QString &code : {u"KPHL6-SS400-A120-B60-P80-M6"_s, u"KPHL9-SS400-A120-B60-P80-MA3.4-MB2"_s,
                                u"KPHL12-SS400-A120-B60-P80-Z3"_s, u"KPHL6-SS400-A120-B60-P80-F3"_s})
        EXPECT_TRUE(std::any_of(cases.cbegin(), cases.cend(), [&](const ModelCase &c) {
            return c.code == code;
        })) << code.toStdString();
}

} // namespace
