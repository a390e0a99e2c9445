/*
 * The guide window's back-history stack, whose Push is ignored while a Replay guard is active.
 */
#include "catalogue/guide_history.h"

namespace Velto {

void TGuideHistory::Push(const QString &cmd, THistoryKind kind)
{
    if (!m_replaying)
        m_entries.append({cmd, kind});
}

std::optional<THistoryInfo> TGuideHistory::Pop()
{
    if (m_entries.isEmpty())
        return std::nullopt;
    return m_entries.takeLast();
}

} // namespace Velto
