#pragma once

#include "catalogue/guide_types.h"

#include <QList>
#include <QString>

#include <optional>

namespace Velto {

// One back-history entry of the guide window.
struct THistoryInfo
{
    QString Cmd;
    THistoryKind Kind = THistoryKind::hkNode;
};

// The guide window's back history: a stack that records nothing while it is being replayed.
class TGuideHistory
{
public:
    void Push(const QString &cmd, THistoryKind kind);
    std::optional<THistoryInfo> Pop();
    void Clear() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    qsizetype Count() const { return m_entries.size(); }

    bool Replaying() const { return m_replaying; }

    // Marks the history as being replayed for the lifetime of the guard.
    class Replay
    {
    public:
        explicit Replay(TGuideHistory &history) : m_history(history), m_was(history.m_replaying)
        {
            history.m_replaying = true;
        }
        ~Replay() { m_history.m_replaying = m_was; }
        Replay(const Replay &) = delete;
        Replay &operator=(const Replay &) = delete;

    private:
        TGuideHistory &m_history;
        bool m_was;
    };

private:
    QList<THistoryInfo> m_entries;
    bool m_replaying = false;
};

} // namespace Velto
