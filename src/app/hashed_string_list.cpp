/*
 * Keeps the strings in a QStringList and marks both hash tables stale on every change. IndexOf and
 * IndexOfName rebuild the tables on the next lookup, which is why the const lookups work on
 * mutable tables.
 */
#include "app/hashed_string_list.h"

namespace Velto {

int THashedStringList::Add(const QString &s)
{
    m_items.append(s);
    changed();
    return Count() - 1;
}

void THashedStringList::Put(int index, const QString &s)
{
    m_items[index] = s;
    changed();
}

void THashedStringList::Delete(int index)
{
    m_items.removeAt(index);
    changed();
}

void THashedStringList::Clear()
{
    m_items.clear();
    changed();
}

void THashedStringList::SetCaseSensitive(bool on)
{
    if (on != m_caseSensitive) {
        m_caseSensitive = on;
        // The hash keys depend on case folding, so switching case sensitivity invalidates both
        // tables.
        changed();
    }
}

QString THashedStringList::Names(int index) const
{
    const QString &s = m_items.at(index);
    const qsizetype eq = s.indexOf(u'=');
    return eq < 0 ? s : s.left(eq);
}

QString THashedStringList::ValueFromIndex(int index) const
{
    const QString &s = m_items.at(index);
    const qsizetype eq = s.indexOf(u'=');
    return eq < 0 ? QString() : s.mid(eq + 1);
}

void THashedStringList::rebuild() const
{
    m_valueHash.Clear();
    m_nameHash.Clear();
    for (int i = 0; i < Count(); ++i) {
        const QString v = hashKey(m_items.at(i));
        // Only the first index of each key is stored, so of equal strings the earliest item is
        // found.
        if (m_valueHash.ValueOf(v) < 0)
            m_valueHash.Add(v, i);
        if (!m_items.at(i).contains(u'='))
            continue; // a key without value has no name
        const QString n = hashKey(Names(i));
        if (m_nameHash.ValueOf(n) < 0)
            m_nameHash.Add(n, i);
    }
    m_valid = true;
}

int THashedStringList::IndexOf(const QString &s) const
{
    if (!m_valid)
        rebuild();
    // A string that is absent gives the negative not-found result of ValueOf, the same test that
    // rebuild uses.
    return m_valueHash.ValueOf(hashKey(s));
}

int THashedStringList::IndexOfName(const QString &name) const
{
    if (!m_valid)
        rebuild();
    return m_nameHash.ValueOf(hashKey(name));
}

} // namespace Velto
