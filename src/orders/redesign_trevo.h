#pragma once

#include "parts/part_records.h"

#include <QString>

#include <functional>
#include <optional>

namespace Velto::Trevo {

// A code as the service takes it: trimmed; every "-(" … ")" group removed; the first "-[" … "]"
// and the first "-{" … "}" group removed (each only when it closes after it opens); the first
// "VADI-" removed; every "@" and "$" removed.
QString serviceCode(const QString &code);

// Which actions the re-design sheet offers for a saved part. `rowCaption` is the caption of the
// part's row in the list ("外", "未", "？" or another).
struct SheetButtons
{
    bool reDesign = false;
    bool trevo = false;
    bool popReDesign = false;
    bool popTrevo = false;
    bool drawing = true;
};
SheetButtons sheetButtons(const TZadoParts &part, const QString &rowCaption);

// The codes the service is opened with for a saved part, or why it cannot be.
struct ServiceRequest
{
    bool ok = false;
    bool warning = false; // the refusal is a warning (else an error)
    QString message;
    QString sinacd;
    QString sinacdOrg;
};
// `root`: the installation folder (its catalogue tables); `checkCode`: the code check's result
// for a code (0 = a valid code). A Trevo part ("V1-"/"TREVO-") without an original code gets its
// catalogue code up to the first option as `VeltoCD`.
ServiceRequest serviceRequest(TZadoParts &part, const QString &root,
                              const std::function<int(const QString &)> &checkCode);

// A quantity or weight typed in the drawing title: a non-number is 0; above 65535 nothing (the
// range error is for the caller to show).
std::optional<quint16> titleNumber(const QString &text);

// A stored "yymmddhhmm.." time as "20yy/mm/dd hh:mm" when it has 12 characters, else as stored.
QString stampText(const QString &stored);

} // namespace Velto::Trevo
