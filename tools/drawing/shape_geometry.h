#pragma once

#include "drawing/shape_definition.h"
#include "drawing/shape_expression.h"

#include <QList>
#include <QString>

namespace Velto::Drawing {

// One hole of a hole group at its place on the front face (x to the right, y up from the lower
// left corner). d is the drill, d2 the counterbore or countersink diameter, depth the counterbore
// depth (or a blind hole's depth), length the distance between a slot's two centres; thread the
// nominal thread of a tapped hole ("M6"), drilled at d.
struct HoleInstance
{
    QString kind;
    double x = 0, y = 0, d = 0, d2 = 0, depth = 0, length = 0;
    QString thread;
};

struct HoleGroup
{
    QList<HoleInstance> instances;
    QString callout;
    double dx = 0, dy = 0;
    int count = 1, rows = 1;
};

// The evaluated geometry of a bound code: the body's sizes by kind and its holes. The drawing and
// the solid model are both built from this, so the two never describe different parts.
struct ShapeGeometry
{
    ShapeBody::Kind kind = ShapeBody::Kind::None;
    double width = 0, height = 0, thickness = 0; // plate; bracket width and thickness
    double rise = 0, base = 0, radius = 0;       // bracket (radius: inside bend radius)
    double diameter = 0, length = 0, bore = 0;   // round body, along its axis
    QString note;                                // round body: the note under its views
    QList<HoleGroup> holes;
};

// Evaluates the body and the holes of `shape` over the bound values. False with the reason in
// `error` when an expression cannot be evaluated (the first such fault).
bool evaluateGeometry(const ShapeDefinition &shape, const ValueMap &values, ShapeGeometry &geometry,
                      QString &error);

} // namespace Velto::Drawing
