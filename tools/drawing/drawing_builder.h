#pragma once

#include "drawing/code_checker.h"
#include "drawing/drawing_sheet.h"
#include "drawing/print_job.h"
#include "drawing/shape_definition.h"

namespace Velto::Drawing {

// Lays out the dimensioned orthographic drawing of a bound code: the front view and the side
// view (hidden lines, centre lines, hole callouts), the dimensions when the job asks for them,
// the frame when it asks for one, the title block with every field of the job, the order-code
// notice, and a note when the code is outside the standards (`check`).
// False with the reason in `error` when an expression of the shape cannot be evaluated or the
// part has no size.
bool buildSheet(const ShapeDefinition &shape, const CheckResult &check, const PrintJob &job, DrawingSheet &sheet,
                QString &error);

} // namespace Velto::Drawing
