/*
 * Looks up the function number and the answer-row element names of a request in FunctionList.ini
 * under the program's veltodb folder. Every call reads the file from disk again.
 */
#include "engine/function_list.h"

#include "engine/ini_table.h"

using namespace Qt::StringLiterals;

namespace Velto::Engine::FunctionList {

namespace {

QString fileOf(const QString &programPath)
{
    return tablePath(programPath, u"FunctionList.ini"_s);
}

} // namespace

int number(const QString &programPath, const QString &functionName)
{
    // Keys are lower case. A missing key, or a value that is not an integer, gives -1; the value
    // "69" gives 69.
    const QString value = readTableValue(fileOf(programPath), u"FUNCNO", functionName.toLower());
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? n : -1;
}

TRequestType requestType(int number)
{
    if (number >= 0 && number <= 49)
        return TRequestType::tVadi;
    if (number >= 50 && number <= 99)
        return TRequestType::tZado;
    if (number >= 100 && number <= 149)
        return TRequestType::tCFnc;
    // Any number outside 0 to 149, such as the -1 of an unknown function, is tErr.
    return TRequestType::tErr;
}

QString resultNames(const QString &programPath, const QString &key)
{
    // The key is lower-cased here as well, so callers may pass any letter case.
    return readTableValue(fileOf(programPath), u"FUNCTION_RES_LIST", key.toLower());
}

} // namespace Velto::Engine::FunctionList
