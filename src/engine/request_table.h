#pragma once

#include <QList>

namespace Velto::Engine {

class TZadoXML;

// The request functions the dispatcher runs, by function number. The table is filled once,
// from the list in request_functions.cpp; each group of functions adds its own entries there.
class TRequestTable
{
public:
    using Function = bool (*)(TZadoXML &engine);

    struct Entry
    {
        int number;
        Function run;
        bool answersItself; // sends its own answers; the dispatcher sends nothing after it
    };

    static const TRequestTable &instance();

    void add(int number, Function run, bool answersItself = false);
    const Entry *find(int number) const;

private:
    QList<Entry> m_entries;
};

// Every group of request functions, called once to fill the table.
void registerRequestFunctions(TRequestTable &table);

void registerProtocolRequests(TRequestTable &table);  // 54, 66, 72
void registerPartsInfoRequests(TRequestTable &table); // 60, 64
void registerPatternRequests(TRequestTable &table);   // 55, 61, 62, 63, 65
void registerHoleRequests(TRequestTable &table);      // 69
void registerCodeRequests(TRequestTable &table);      // 68, 70, 71
void registerCheckRequests(TRequestTable &table);     // 50, 51, 52, 53, 67
void registerPreviewRequests(TRequestTable &table);   // 73
void registerModelRequests(TRequestTable &table);     // 74

} // namespace Velto::Engine
