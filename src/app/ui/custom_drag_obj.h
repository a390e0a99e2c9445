#pragma once

#include <QDrag>

namespace Velto {

// The drag of the list windows: over a target that does not accept it the no-drop cursor, with
// Ctrl held the copy cursor (the drop copies), otherwise the normal drag cursor (the drop moves).
// The cursors are the platform's own drag cursors for those actions.
class TCustomDragObj : public QDrag
{
    Q_OBJECT

public:
    explicit TCustomDragObj(QObject *dragSource);

    // Copy while Ctrl is held, else move.
    static Qt::DropAction ActionFor(Qt::KeyboardModifiers modifiers);
    // The cursor shown: no-drop, copy or the normal drag cursor.
    static Qt::CursorShape CursorFor(bool accepted, Qt::KeyboardModifiers modifiers);

    // Runs the drag offering copy and move, the default chosen from the keys held now.
    Qt::DropAction Execute();
};

} // namespace Velto
