/*
 * The drag used by the list windows. Copy versus move follows the Ctrl key, through one mapping
 * that serves both the initial default action and the cursor choice, so the two always agree.
 */
#include "app/ui/custom_drag_obj.h"

#include <QGuiApplication>

namespace Velto {

TCustomDragObj::TCustomDragObj(QObject *dragSource) : QDrag(dragSource) {}

Qt::DropAction TCustomDragObj::ActionFor(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

Qt::CursorShape TCustomDragObj::CursorFor(bool accepted, Qt::KeyboardModifiers modifiers)
{
    if (!accepted)
        return Qt::ForbiddenCursor;
    // Unaccepted targets show the forbidden cursor whatever keys are held.
    return ActionFor(modifiers) == Qt::CopyAction ? Qt::DragCopyCursor : Qt::DragMoveCursor;
}

Qt::DropAction TCustomDragObj::Execute()
{
    // Reads the modifiers at this moment rather than from an event; QDrag::exec blocks until the
    // drop ends and returns the action taken, or Qt::IgnoreAction when cancelled.
    return exec(Qt::CopyAction | Qt::MoveAction, ActionFor(QGuiApplication::queryKeyboardModifiers()));
}

} // namespace Velto
