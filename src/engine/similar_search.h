#pragma once

#include <QString>
#include <QStringList>

namespace Velto::Engine {

// How a similar-code entry's code is compared with the type text (letter case counts).
enum TSerchMethod
{
    tsmZenpou = 0,
    tsmBubun = 1,
    tsmKanzen = 2
}; // begins with, contains, equals

// The list the search fills: one item per hit, its caption and its sub-items in column order.
class TSerchList
{
public:
    virtual ~TSerchList() = default;
    virtual void clear() = 0;
    virtual void beginUpdate() {}
    virtual void endUpdate() {}
    virtual void addItem(const QString &caption, const QStringList &subItems) = 0;
};

// The label showing the hit count.
class TSerchCounter
{
public:
    virtual ~TSerchCounter() = default;
    virtual void setText(const QString &text) = 0;
};

// Finds the Velto products listed as similar to a type code of another catalogue in the table
// "VELTO_NEARLY_CODE.ini" (section "DATA": key = a code, value = the remaining columns).
class TVeltoSerch
{
public:
    // `root` is the session's root folder (with a trailing '/'); the table lies in its veltodb/.
    explicit TVeltoSerch(QString root);

    QString TypeCode() const { return FTypeCode; }
    void setTypeCode(const QString &code) { FTypeCode = code; }
    TSerchMethod SerchMethod() const { return FSerchMethod; }
    void setSerchMethod(TSerchMethod method) { FSerchMethod = method; }
    QString ErrorMes() const { return FErrorMes; }
    TSerchList *ListView() const { return FListView; }
    void setListView(TSerchList *list) { FListView = list; }
    TSerchCounter *CounterLabel() const { return FCounterLabel; }
    void setCounterLabel(TSerchCounter *label) { FCounterLabel = label; }
    bool isRunning() const { return FRunning; }

    // Searches and fills the list; returns the number of hits (0 with ErrorMes set on failure
    // or when nothing matches).
    int Execute();
    // Asks a running search to stop and waits (at most 5.1 s, handling events) for it to end.
    // Without a running search nothing is left pending.
    void SerchStop();

    // The entry's key matches the text by the method.
    static bool matches(const QString &key, const QString &text, TSerchMethod method);

private:
    bool FStop = false;
    bool FRunning = false;
    int FCounter = 0;
    QString FTypeCode;
    TSerchMethod FSerchMethod = tsmZenpou;
    QString FErrorMes;
    QString FEXE_PATH;
    TSerchList *FListView = nullptr;
    TSerchCounter *FCounterLabel = nullptr;
};

} // namespace Velto::Engine
