#pragma once

#include "app/string_hash.h"

#include <QString>
#include <QStringList>

namespace Velto {

// A string list that finds a string, or a name (the part before the first '='), through hash
// tables built on first use and rebuilt after any change. Comparison ignores case unless
// CaseSensitive is set; the first of equal strings is found.
class THashedStringList
{
public:
    int Count() const { return int(m_items.size()); }
    const QString &operator[](int index) const { return m_items.at(index); }
    const QStringList &Strings() const { return m_items; }

    int Add(const QString &s);
    void Put(int index, const QString &s);
    void Delete(int index);
    void Clear();

    int IndexOf(const QString &s) const;
    int IndexOfName(const QString &name) const;
    // The part before / after the first '=' of an item (the whole item has no value).
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;

    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool on);

private:
    QString hashKey(const QString &s) const { return m_caseSensitive ? s : s.toCaseFolded(); }
    void changed() { m_valid = false; }
    void rebuild() const;

    QStringList m_items;
    bool m_caseSensitive = false;
    mutable bool m_valid = false;
    mutable TStringHash m_valueHash;
    mutable TStringHash m_nameHash;
};

} // namespace Velto
