#pragma once

#include "drawing/shape_definition.h"
#include "drawing/shape_expression.h"

#include <QString>
#include <QStringList>

namespace Velto::Drawing {

// A code bound to the fields of its shape definition.
struct BoundCode
{
    QString series;         // "KPHL9"; a mount type's letters ("VSNM")
    QString material;
    ValueMap values;        // every field (given, else its default) and the computed values
    QStringList given;      // letters of the fields the code carries, in code order
    QStringList references; // the actuator references of a mount code ("(K,1)", "[1,S1001]")
};

struct CheckResult
{
    int code = 0; // a tool exit code (zez_result.h)
    QString message;
    BoundCode bound;
    bool drawable = true; // the values suffice for a drawing (false after a fault of the shape)
};

// Binds a catalogue code to a shape definition and checks it against the standards: duplicated
// fields, materials and hole kinds, unknown, missing and misplaced fields, values out of their
// range, step or choices, and the relations of the definition's checks. The first fault found
// by that order of kinds decides the result; the values are bound all the same so that a
// drawing can still be made.
CheckResult checkCode(const ShapeDefinition &shape, const QString &code);

} // namespace Velto::Drawing
