/*
 * Keeps a most-recent list in one group of the per-user MRU key, as entries named "0" to "7". The
 * constructor loads the list; Add updates it in memory and rewrites the whole group.
 */
#include "windows/mru_list.h"

#include "app/comm_data.h"

using namespace Qt::StringLiterals;

namespace Velto {

TMruList::TMruList(const QString &section) : m_section(section)
{
    auto key = TCommDataM::MRUListKey();
    key->beginGroup(m_section);
    for (int i = 0; i < MaxEntries; ++i) {
        const QString value = key->value(QString::number(i)).toString();
        // Empty slots are skipped, so gaps in the stored numbers close up.
        if (!value.isEmpty())
            m_items << value;
    }
}

void TMruList::Add(const QString &value)
{
    if (value.isEmpty())
        return;
    m_items.removeAll(value);
    m_items.prepend(value);
    while (m_items.size() > MaxEntries)
        m_items.removeLast();
    auto key = TCommDataM::MRUListKey();
    key->beginGroup(m_section);
    // Removing the empty key inside the group clears all its entries, so no old entry outlives a
    // shorter list.
    key->remove(QString());
    for (int i = 0; i < m_items.size(); ++i)
        key->setValue(QString::number(i), m_items.at(i));
}

} // namespace Velto
