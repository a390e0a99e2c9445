/*
 * Runs one page request: it looks up the message's function number in TRequestTable and runs that
 * function with FCmdBusy set. It then sends FResponse, unless the function answers itself or
 * produced a DXF.
 */
#include "engine/zado_xml.h"

#include "engine/flash_data.h"
#include "engine/q_stack.h"
#include "engine/request_table.h"

namespace Velto::Engine {

QString TZadoXML::param(QStringView name) const
{
    return FRequestData ? FRequestData->param(name) : QString();
}

bool TZadoXML::SendResponse()
{
    if (!FWebBrowser || !FRequestData)
        return false;
    FQStack->waitWhileBusy();
    const TRequestTable::Entry *entry = TRequestTable::instance().find(FRequestData->FFuncNo);
    if (!entry)
        return false;
    FCmdBusy = true;
    const bool done = entry->run(*this);
    FCmdBusy = false;
    if (!done)
        return false;
    if (entry->answersItself || FDxf_Flg)
        return true;
    return sendResult(FResponse);
}

} // namespace Velto::Engine
