/*
 * Maps request numbers to handler functions. instance() builds the single table on first use by
 * running each group's registration, and find() looks a number up by linear scan.
 */
#include "engine/request_table.h"

namespace Velto::Engine {

const TRequestTable &TRequestTable::instance()
{
    // The function-local static is initialised only once, even across threads, and the lambda
    // fills it before any caller can read it.
    static const TRequestTable table = [] {
        TRequestTable t;
        registerRequestFunctions(t);
        return t;
    }();
    return table;
}

void TRequestTable::add(int number, Function run, bool answersItself)
{
    // Adding a number again replaces its entry in place, so the later registration wins and the
    // order of the entries is kept.
    for (Entry &e : m_entries) {
        if (e.number == number) {
            e = Entry{number, run, answersItself};
            return;
        }
    }
    m_entries.append(Entry{number, run, answersItself});
}

// Returns null for an unregistered number. The table from instance() is const, so no later add can
// move the entry a returned pointer points at.
const TRequestTable::Entry *TRequestTable::find(int number) const
{
    for (const Entry &e : m_entries) {
        if (e.number == number)
            return &e;
    }
    return nullptr;
}

void registerRequestFunctions(TRequestTable &table)
{
    registerProtocolRequests(table);
    registerPartsInfoRequests(table);
    registerPatternRequests(table);
    registerHoleRequests(table);
    registerCodeRequests(table);
    registerCheckRequests(table);
    registerPreviewRequests(table);
    registerModelRequests(table);
}

} // namespace Velto::Engine
