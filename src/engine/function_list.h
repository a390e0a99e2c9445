#pragma once

#include <QString>

namespace Velto::Engine {

enum class TRequestType
{
    tZado,
    tVadi,
    tErr,
    tCFnc
};

// "FunctionList.ini" of the catalogue: function numbers and the element names of answer rows.
// Read from disk at every look-up, like every table.
namespace FunctionList {

// The number of a request function (the name is looked up in lower case); -1 when unknown.
int number(const QString &programPath, const QString &functionName);

// The class of a function number: 0-49 tVadi, 50-99 tZado, 100-149 tCFnc, else tErr.
TRequestType requestType(int number);

// The comma-separated element names of one answer row, under a key in lower case.
QString resultNames(const QString &programPath, const QString &key);

} // namespace FunctionList

} // namespace Velto::Engine
