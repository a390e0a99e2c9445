/*
 * An event filter that applies a character filter to keystrokes and to text committed by an input
 * method before a field sees them, plus a helper that keeps a plain-text memo to one line. The
 * filter object is owned by its field and consults its Filter function once per character through
 * keeps.
 */
#include "app/ui/key_press_filter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace Velto {

// The edit becomes the parent, so the filter is deleted with the field.
KeyPressFilter *KeyPressFilter::install(QLineEdit *edit, Filter filter)
{
    auto *f = new KeyPressFilter(edit, filter);
    edit->installEventFilter(f);
    return f;
}

KeyPressFilter::KeyPressFilter(QObject *parent, Filter filter) : QObject(parent), m_filter(filter) {}

// A copy goes through the filter, which nulls a rejected character; the caller's character is
// never changed.
bool KeyPressFilter::keeps(QChar c) const
{
    // Control characters are editing commands in a Qt field, not typed text.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return true;
    QChar key = c;
    m_filter(key);
    return !key.isNull();
}

bool KeyPressFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys such as arrows carry empty text and pass untouched; a key whose text holds any
        // rejected character is swallowed whole.
        for (const QChar c : key->text()) {
            if (!keeps(c))
                return true;
        }
    } else if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        QString kept;
        for (const QChar c : im->commitString()) {
            if (keeps(c))
                kept.append(c);
        }
        // The commit string is rewritten only when something was dropped, keeping the replacement
        // range; the preedit text is left as it is.
        if (kept.size() != im->commitString().size())
            im->setCommitString(kept, im->replacementStart(), im->replacementLength());
    }
    return QObject::eventFilter(watched, event);
}

// For example, with limit 5, pasting "ab\ncdefg" keeps "abcde", and a cursor beyond the new end is
// moved to it.
void KeepSingleLine(QPlainTextEdit *memo, int limit)
{
    const QString typed = memo->toPlainText();
    QString kept = typed;
    kept.remove(u'\r').replace(u'\n', QString()).truncate(limit);
    // Returning when nothing changed also stops the loop that setPlainText would otherwise start,
    // since this runs on every change.
    if (kept == typed)
        return;
    const int position = qMin(memo->textCursor().position(), int(kept.size()));
    // Blocks the memo's signals so the reset does not report another change back to the caller.
    const QSignalBlocker block(memo);
    memo->setPlainText(kept);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
}

} // namespace Velto
