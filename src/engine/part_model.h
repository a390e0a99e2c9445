#pragma once

#include "drawing/solid_model.h"

#include <QString>

namespace Velto::Engine {

// The solid model of a configured part with its product data, built from the shape definition of
// its type (the same one the page, the standards check and the drawing use) and the catalogue's
// material table.
struct PartModel
{
    Drawing::SolidModel solid;
    Drawing::SolidProduct product;
    int check = 0;   // the standards check of the code: 0 within, else the tools' fault code
    QString message; // why no model was built, or what is outside the standards
};

// Builds the model of `code` from the installation folder `root` (its select-parts/ and
// veltodb/). False with the reason in `model.message` when the type has no shape definition or
// the values give no solid; a code outside the standards is built all the same (`check` says so).
bool buildPartModel(const QString &root, const QString &code, PartModel &model);

// The plain catalogue code the weight of `code` is computed from: the code itself, or for a
// mount code its standard form ("VADI-VSNM-SS400-A60-…" gives "VSNM6-SS400-A60-…").
QString weightCodeOf(const QString &root, const QString &code);

} // namespace Velto::Engine
