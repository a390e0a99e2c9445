#pragma once

#include <QString>

namespace Velto::Engine {

// The drawing tools as the standards-check and drawing requests use them. The design window hands
// the engine a maker of these; each request works with a fresh one that carries the window's
// drawing title data.
class IZezTools
{
public:
    virtual ~IZezTools() = default;
    // 0 when the code meets the standards, else the tools' error code.
    virtual int checkCode(const QString &code) = 0;
    // A confirmation drawing (PDF) or a DXF of the code, with the frame; the same results.
    virtual int makePDF(const QString &sinacd, const QString &catalogcd) = 0;
    virtual int makeDXF(const QString &sinacd, const QString &catalogcd) = 0;
    // The tools' message for the last result.
    virtual QString message(int result) = 0;
    virtual QString pdfPath() = 0;
    virtual QString dxfPath() = 0;
    // The order code the tools drew.
    virtual QString sinacd() = 0;
};

} // namespace Velto::Engine
