// The solid model of a shape: each hole kind cuts what it should, brackets and turned bodies have
// their exact volumes, and the mesh, STL and STEP outputs describe that same solid.
#include "drawing/solid_model.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace Velto::Drawing;

namespace {

constexpr double pi = std::numbers::pi;

// Wraps geometry XML in a minimal shape of type TST with the single series value 10 and material
// SS400, so a plate or body can be built without a delivered definition. A parse failure is
// recorded, but the shape is returned anyway.
ShapeDefinition shapeOf(const QString &geometry)
{
    const QString xml = u"<shape type=\"TST\" name=\"試験板\"><fields><series letters=\"T\" choices=\"10\"/>"
                        "<material choices=\"SS400\" default=\"SS400\"/></fields><geometry>"_s +
                        geometry + u"</geometry></shape>"_s;
    ShapeDefinition shape;
    QString error;
    EXPECT_TRUE(ShapeDefinition::parse(xml.toUtf8(), shape, error)) << error.toStdString();
    return shape;
}

// Builds the solid with T bound to 10, the name the plate elements use for their thickness.
SolidModel solidOf(const QString &geometry)
{
    SolidModel model;
    QString error;
    EXPECT_TRUE(buildSolid(shapeOf(geometry), {{u"T"_s, 10}}, model, error)) << error.toStdString();
    return model;
}

struct HoleCase
{
    const char *name;
    QString hole;   // the hole element in a 100 × 60 × 10 plate
    double removed; // mm³
};

class HoleKinds : public testing::TestWithParam<HoleCase>
{
};

// The plate alone must measure 60000 mm³ of gross volume. The gross volume minus the cut volume
// must match the hole's volume within 0.1 %.
TEST_P(HoleKinds, CutTheirVolumeFromAValidSolid)
{
    const SolidModel model =
        solidOf(u"<plate width=\"100\" height=\"60\" thickness=\"T\"/>"_s + GetParam().hole);
    EXPECT_TRUE(model.isValid());
    EXPECT_EQ(model.solidCount(), 1);
    EXPECT_NEAR(model.grossVolume(), 60000, 1e-6);
    EXPECT_NEAR(model.grossVolume() - model.volume(), GetParam().removed, 1e-3 * GetParam().removed);
}

// Volume of a cone frustum of height h between radii r1 and r2, used for the countersink's cone.
double frustum(double h, double r1, double r2)
{
    return pi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2);
}

INSTANTIATE_TEST_SUITE_P(
    Plate, HoleKinds,
    testing::Values(
        HoleCase{"Plain", u"<hole kind=\"plain\" d=\"10\" x=\"50\" y=\"30\"/>"_s, pi * 25 * 10},
        HoleCase{"PlainPair", u"<hole kind=\"plain\" d=\"6\" x=\"20\" y=\"30\" count=\"2\" dx=\"60\"/>"_s,
                 2 * pi * 9 * 10},
        HoleCase{"Slot", u"<hole kind=\"slotted\" d=\"10\" length=\"20\" x=\"50\" y=\"30\"/>"_s,
                 (pi * 25 + 10 * 20) * 10},
        HoleCase{"Counterbore",
                 u"<hole kind=\"counterbored\" d=\"6.6\" d2=\"11\" depth=\"6.5\" x=\"50\" y=\"30\"/>"_s,
                 pi / 4 * (6.6 * 6.6 * 3.5 + 11 * 11 * 6.5)},
        HoleCase{"Countersink", u"<hole kind=\"countersunk\" d=\"6.6\" d2=\"12\" x=\"50\" y=\"30\"/>"_s,
                 frustum(2.7, 6, 3.3) + pi * 3.3 * 3.3 * 7.3},
        HoleCase{"BlindTapped",
                 u"<hole kind=\"tapped\" d=\"5\" d2=\"6\" depth=\"8\" thread=\"M6\" x=\"50\" y=\"30\"/>"_s,
                 pi * 2.5 * 2.5 * 8},
        HoleCase{
            "FourCorners",
            u"<hole kind=\"plain\" d=\"5\" x=\"8\" y=\"8\" count=\"2\" dx=\"84\" rows=\"2\" dy=\"44\"/>"_s,
            4 * pi * 6.25 * 10}),
    [](const testing::TestParamInfo<HoleCase> &info) { return std::string(info.param.name); });

// Each body must build into exactly one valid solid whose volume matches its formula to a
// millionth.
TEST(SolidModel, BodiesHaveTheirExactVolumes)
{
    struct Case
    {
        const char *name;
        QString geometry;
        double volume;
    };
    const double t = 3.2, a = 60, b = 40, w = 50;
    // Two flat legs of thickness t, each shortened at the corner by the outer bend radius, plus a
    // quarter ring at the bend, all times the width. With radius 3.2, ro = 6.4 gives (3.2·87.2 +
    // π/4·30.72)·50 ≈ 15158 mm³. With radius 0 the bend is a quarter disc of radius t, giving ≈
    // 15378 mm³.
    const auto bracket = [&](double ri) {
        const double ro = ri + t;
        return (t * (a + b - 2 * ro) + pi / 4 * (ro * ro - ri * ri)) * w;
    };
    // The collar is a ring, π/4·(20² − 10²)·15 ≈ 3534 mm³; the shaft is a full cylinder.
    const Case cases[] = {
        {"bent bracket",
         u"<bracket rise=\"60\" base=\"40\" width=\"50\" thickness=\"3.2\" radius=\"3.2\"/>"_s, bracket(t)},
        {"bracket bent without inside radius",
         u"<bracket rise=\"60\" base=\"40\" width=\"50\" thickness=\"3.2\" radius=\"0\"/>"_s, bracket(0)},
        {"collar", u"<round diameter=\"20\" length=\"15\" bore=\"10\"/>"_s, pi / 4 * (400 - 100) * 15},
        {"shaft", u"<round diameter=\"20\" length=\"150\"/>"_s, pi / 4 * 400 * 150},
    };
    for (const Case &c : cases) {
        const SolidModel model = solidOf(c.geometry);
        EXPECT_TRUE(model.isValid()) << c.name;
        EXPECT_EQ(model.solidCount(), 1) << c.name;
        EXPECT_NEAR(model.volume(), c.volume, c.volume * 1e-6) << c.name;
    }
}

// A plate of zero width and a round body whose bore exceeds its diameter must both be refused with
// an error. The first refusal leaves the model null rather than half built.
TEST(SolidModel, RefusesAPartWithoutSize)
{
    SolidModel model;
    QString error;
    EXPECT_FALSE(buildSolid(shapeOf(u"<plate width=\"0\" height=\"60\" thickness=\"T\"/>"_s), {{u"T"_s, 10}},
                            model, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(model.isNull());
    EXPECT_FALSE(buildSolid(shapeOf(u"<round diameter=\"10\" length=\"5\" bore=\"12\"/>"_s), {{u"T"_s, 10}},
                            model, error));
}

// Builds a plate with two countersunk holes and a slot, then checks the mesh a viewer would draw:
// it is closed, faces outwards, is sized as the plate, and its byte buffers and STL export agree
// with it.
TEST(SolidModel, MeshEnclosesTheSolidFacingOutwards)
{
    const SolidModel model = solidOf(
        u"<plate width=\"100\" height=\"60\" thickness=\"T\"/><hole kind=\"countersunk\" d=\"6.6\" d2=\"12\" "
        u"x=\"20\" "
        "y=\"30\" count=\"2\" dx=\"60\"/><hole kind=\"slotted\" d=\"8\" length=\"10\" x=\"50\" y=\"30\"/>"_s);
    const SolidMesh mesh = model.mesh();
    ASSERT_FALSE(mesh.triangles.empty());
    // Positions are flat x, y, z triples and triangles are flat triples of vertex indices, so
    // every index must be below positions/3.
    const auto vertices = mesh.positions.size() / 3;
    // By the divergence theorem the outward triangles enclose the solid's volume; faces turned
    // the wrong way would take theirs off.
    double enclosed = 0;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        double p[3][3];
        for (int k = 0; k < 3; ++k) {
            ASSERT_LT(mesh.triangles[i + k], vertices);
            for (int c = 0; c < 3; ++c)
                p[k][c] = mesh.positions[mesh.triangles[i + k] * 3 + c];
        }
        // Each term is the determinant of the triangle's three corners divided by 6, the signed
        // volume of the tetrahedron it spans with the origin. The 0.5 % tolerance allows for
        // curved hole walls being approximated by flat triangles.
        enclosed += (p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
                     p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                     p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0])) /
                    6;
    }
    EXPECT_NEAR(enclosed, model.volume(), model.volume() * 0.005);
    // box holds the minimum corner in its first three entries and the maximum corner in its last
    // three.
    EXPECT_NEAR(mesh.box[3] - mesh.box[0], 100, 1e-3);
    EXPECT_NEAR(mesh.box[4] - mesh.box[1], 60, 1e-3);
    EXPECT_NEAR(mesh.box[5] - mesh.box[2], 10, 1e-3);
    // Both buffers take 4 bytes per entry.
    EXPECT_EQ(mesh.positionBytes().size(), qsizetype(mesh.positions.size() * 4));
    EXPECT_EQ(mesh.triangleBytes().size(), qsizetype(mesh.triangles.size() * 4));

    // Binary STL: an 80-byte header, the count, 50 bytes a triangle.
    QTemporaryDir dir;
    const QString stl = dir.filePath(u"part.stl"_s);
    QString error;
    ASSERT_TRUE(model.writeStl(stl, error)) << error.toStdString();
    QFile file(stl);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 84);
    // The count is a little-endian 32-bit value right after the header, at offset 80. Each 50-byte
    // record is a normal and three corners as 4-byte floats (48 bytes) plus a 2-byte attribute.
    const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + 80);
    EXPECT_GT(count, 0u);
    EXPECT_EQ(bytes.size(), 84 + 50 * qsizetype(count));
}

// The tapped hole's thread name must reach the STEP file. The file must open as an ISO 10303-21
// exchange file using the AP214 schema, carry the product name encoded for exchange, and read back
// as one valid solid of the same volume.
TEST(SolidModel, StepCarriesTheProductAndTheThread)
{
    const SolidModel model =
        solidOf(u"<plate width=\"100\" height=\"60\" thickness=\"T\"/><hole kind=\"tapped\" "
                "d=\"5\" d2=\"6\" thread=\"M6\" x=\"50\" y=\"30\"/>"_s);
    EXPECT_EQ(model.threads(), QStringList{u"M6"_s});
    QTemporaryDir dir;
    const QString step = dir.filePath(u"TST10-SUS304.step"_s);
    SolidProduct product;
    product.code = u"TST10-SUS304"_s;
    product.name = u"試験板"_s;
    product.material = u"SUS304"_s;
    product.density = 7.93;
    QString error;
    ASSERT_TRUE(model.writeStep(step, product, error)) << error.toStdString();
    QFile file(step);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("ISO-10303-21;"));
    EXPECT_TRUE(text.contains("AUTOMOTIVE_DESIGN")) << "AP214";
    EXPECT_TRUE(text.contains("\\X2\\8A669A13677F\\X0\\")) << "the name in the exchange form of Unicode";
    EXPECT_TRUE(text.contains("'M6'")) << "the thread names its hole's face";

    StepContents read;
    ASSERT_TRUE(SolidModel::readStep(step, read, error)) << error.toStdString();
    EXPECT_EQ(read.solids, 1);
    EXPECT_TRUE(read.valid);
    EXPECT_NEAR(read.volume, model.volume(), model.volume() * 1e-6);
    EXPECT_EQ(read.productId, product.code);
    // On reading back, the product's name field holds the code, its description holds the part
    // name, and the material is read as written.
    EXPECT_EQ(read.productName, product.code);
    EXPECT_EQ(read.productDescription, product.name);
    EXPECT_EQ(read.material, product.material);
}

TEST(SolidModel, StepStringsRoundTrip)
{
    // Codes, Japanese text, letters mixed with non-ASCII, a backslash (which has its own escape in
    // the exchange form) and an empty string must all survive encoding and decoding.
    for (const QString &s : {u"KPHL9-SS400"_s, u"穴あきプレート"_s, u"M6 深さ8"_s, u"a\\b"_s, u""_s})
        EXPECT_EQ(fromStepString(stepString(s)), s) << s.toStdString();
    EXPECT_EQ(stepString(u"板A"_s), QByteArray("\\X2\\677F\\X0\\A"));
}

} // namespace
