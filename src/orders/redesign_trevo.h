#pragma once

#include "parts/part_records.h"

#include <QDateTime>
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

// The material of a catalogue code from the catalogue's material table (the row of the code's type
// and material fields). The captions of the two treatments default to "表面処理" and "熱処理".
struct MaterialTexts
{
    QString material;
    QString surface;
    QString heat;
    QString surfaceCaption;
    QString heatCaption;
};
MaterialTexts materialTexts(const QString &catalogCode, const QString &root);

// The drawing title texts of a saved part as the sheet edits them.
struct TitleTexts
{
    QString userSinaNm;
    QString userSinacd;
    QString buban;
    QString suryo;
    QString kenzu;
    QString sekkei;
    QString seizu;
    QString shamei;
    QString weight;
    QString zuBikou;
};
// The texts of a part; a quantity or weight of 0 is shown empty.
TitleTexts titleTexts(const TZadoParts &part);
// Copies the texts into the part and stamps its update time with `now`. A quantity or weight above
// 65535 leaves the part as it was and gives false with `badField` "数量" or "重量".
bool applyTitleTexts(TZadoParts &part, const TitleTexts &texts, const QDateTime &now, QString *badField = nullptr);

// How a saved part is opened again in a design window: by its original code, else its catalogue
// code (both read as catalogue codes), else its order code. A part within the standards opens
// without the check, unless its original code is a "VADI-" code.
struct ReDesignTarget
{
    QString code;
    bool catalogCode = true;
    bool noCheck = false;
};
ReDesignTarget reDesignTarget(const TZadoParts &part);

// Writes the drawing kept inside a quoted part to "Update/TMP_yymmddhhmmss.pdf" (drawing kind
// "3") or ".tif" under `root`; the path written, or empty with `error` set.
QString writeEmbeddedDrawing(const TZadoParts &part, const QString &root, const QDateTime &now, QString *error);

} // namespace Velto::Trevo
