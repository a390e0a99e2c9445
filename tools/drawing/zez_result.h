#pragma once

#include <QString>

// Exit codes of the check and print tools, as the program's drawing-tool interface reads them.
namespace Velto::Drawing::ZezResult {

enum : int {
    Ok = 0,
    DuplicateParameter = 1,
    DuplicateMaterial = 2,
    DuplicateHole = 3,
    ValueOutOfStandard = 4, // message in pdf.msg
    ParameterFault = 5,     // message in pdf.msg
    ShapeNotFound = 6,
    NoIniFile = 7,
    NoFileName = 8,
    FileAccess = 9,
    NotIniFormat = 10,
    SizeEmpty = 12,
    CopyEmpty = 13,
    SinacdEmpty = 14,
    VerEmpty = 15,
    CatalogNoEmpty = 16,
    DimFlgEmpty = 17,
    BothSwitches = 18,
    NoSwitch = 19,
    ShapeUnreadable = 20,
    PdfFailed = 21,
    RuleViolation = 22, // message in pdf.msg
    Exception = 997,
    Undefined = 999,
};

} // namespace Velto::Drawing::ZezResult
