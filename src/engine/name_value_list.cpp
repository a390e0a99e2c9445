/*
 * Keeps name=value pairs in the order they were first set, and finds names without regard to
 * letter case by a linear scan that every accessor shares through indexOf.
 */
#include "engine/name_value_list.h"

namespace Velto::Engine {

qsizetype TNameValueList::indexOf(QStringView name) const
{
    for (qsizetype i = 0; i < m_pairs.size(); ++i) {
        if (QStringView(m_pairs[i].first).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TNameValueList::set(const QString &name, const QString &value)
{
    const qsizetype i = indexOf(name);
    // An empty value deletes the entry, so value() gives an empty string both for a removed name
    // and for one never set. Replacing a value keeps the name as it was first spelled.
    if (value.isEmpty()) {
        if (i >= 0)
            m_pairs.removeAt(i);
    } else if (i >= 0) {
        m_pairs[i].second = value;
    } else {
        m_pairs.append({name, value});
    }
}

QString TNameValueList::value(QStringView name) const
{
    const qsizetype i = indexOf(name);
    return i >= 0 ? m_pairs[i].second : QString();
}

bool TNameValueList::contains(QStringView name) const
{
    return indexOf(name) >= 0;
}

} // namespace Velto::Engine
