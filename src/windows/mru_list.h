#pragma once

#include <QString>
#include <QStringList>

namespace Velto {

// A recent-values list kept under the per-user "MRUList" key, newest first, without repeats.
class TMruList
{
public:
    static constexpr int MaxEntries = 8;

    explicit TMruList(const QString &section);
    QStringList Items() const { return m_items; }
    // Puts `value` first (moving it when present), keeps MaxEntries and writes the list.
    void Add(const QString &value);

private:
    QString m_section;
    QStringList m_items;
};

} // namespace Velto
