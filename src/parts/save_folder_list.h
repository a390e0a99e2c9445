#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Velto {

// The favourite part-file folders as the organiser edits them: each row is registered ("○") or
// marked for removal ("×") and carries a four-digit sort key; the first row is the default save
// folder. Nothing here touches the folders themselves.
class TSaveFolderList
{
public:
    struct Row
    {
        bool Registered = true;
        QString Path;
        bool IsDefault = false;
        QString SortKey;
    };
    enum Move { mvTop = 10, mvUp = 20, mvDown = 30, mvBottom = 40 };

    void Load(const QStringList &folders);
    const std::vector<Row> &Rows() const { return m_rows; }
    int Count() const { return int(m_rows.size()); }
    QString DefFolder() const { return m_defFolder; }

    // Checks and appends a folder; returns the refusal, empty when added.
    QString Add(const QString &folder);
    // Toggles a row between registered and marked for removal.
    void ToggleRemoval(int row);
    // Moves a row and returns its new position.
    int MoveRow(int row, Move how);
    // The registered folders in list order.
    QStringList RegisteredFolders() const;
    // After an apply: drops the rows marked for removal and makes the first row the default.
    void DropRemoved();

    // "○" / "×".
    static QString StateText(bool registered);
    // The folders no favourite may lie in (the system's own folders).
    static QStringList SystemFolders();
    // Whether `path` is one of the system folders or inside one (case-insensitive).
    static bool InSystemFolder(const QString &path);

private:
    void Renumber();
    static QString key(int value);

    std::vector<Row> m_rows;
    QString m_defFolder;
};

} // namespace Velto
