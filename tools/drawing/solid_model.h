#pragma once

#include "drawing/code_checker.h"
#include "drawing/shape_definition.h"
#include "drawing/shape_geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Velto::Drawing {

// What a STEP file says about the part beside its geometry.
struct SolidProduct
{
    QString code;       // the product's id and name
    QString name;       // its description ("穴あきプレート")
    QString material;   // "SS400"
    double density = 0; // g/cm³; 0 when not known
};

// A triangle mesh of a solid in millimetres: vertices by face (so that a renderer's normals stay
// sharp along edges), triangles counter-clockwise seen from outside.
struct SolidMesh
{
    std::vector<float> positions;       // x, y, z per vertex
    std::vector<uint32_t> triangles;    // three vertex indices per triangle
    double box[6] = {0, 0, 0, 0, 0, 0}; // xmin, ymin, zmin, xmax, ymax, zmax

    // The arrays as little-endian bytes, the way the page receives them.
    QByteArray positionBytes() const;
    QByteArray triangleBytes() const;
};

// What a STEP file holds, read back.
struct StepContents
{
    int solids = 0;
    bool valid = false; // every solid passes the shape check
    double volume = 0;  // mm³
    QString productId, productName, productDescription, material;
};

// The solid of a part: the outline extruded by the thickness (plates), the bent profile
// extruded by the width (brackets) or the turned body along x (shafts, collars, gear blanks),
// with its holes cut: plain and slotted holes through, counterbores and 90° countersinks from the
// front face (z = thickness), tapped holes as their tap drill with the thread kept as a name of
// the hole's face.
class SolidModel
{
public:
    SolidModel();
    ~SolidModel();
    SolidModel(SolidModel &&) noexcept;
    SolidModel &operator=(SolidModel &&) noexcept;

    bool isNull() const;
    // The shape check of the modelling kernel: closed, oriented, no self-intersection.
    bool isValid() const;
    int solidCount() const;
    double volume() const;      // mm³
    double grossVolume() const; // mm³: the body before its holes
    // The tapped holes' threads ("M6"), one per hole.
    QStringList threads() const;

    // STEP AP214 with the product data; false with the reason when it cannot be written.
    bool writeStep(const QString &path, const SolidProduct &product, QString &error) const;
    // Binary STL, meshed at the preview's tolerance.
    bool writeStl(const QString &path, QString &error) const;
    // The triangle mesh for a viewer; `tolerance` 0 chooses one by the part's size.
    SolidMesh mesh(double tolerance = 0) const;

    static bool readStep(const QString &path, StepContents &contents, QString &error);

    struct Data;

private:
    friend bool buildSolid(const ShapeDefinition &, const ValueMap &, SolidModel &, QString &);
    std::unique_ptr<Data> d;
};

// Builds the solid of a code's bound values. False with the reason in `error` when an expression
// cannot be evaluated, the part has no size or the kernel cannot make the solid.
bool buildSolid(const ShapeDefinition &shape, const ValueMap &values, SolidModel &model, QString &error);

// The STEP text form of a string: characters outside printable ASCII as \X2\…\X0\ sequences.
QByteArray stepString(const QString &text);
// The string of a STEP text form (the inverse of stepString, also \X\ and doubled quotes).
QString fromStepString(const QByteArray &text);

} // namespace Velto::Drawing
