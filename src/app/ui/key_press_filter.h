#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

namespace Velto {

// Puts one of the key filters (DigitKeyFilter, CodeKeyFilter, AsciiKeyFilter) on a field: typed
// characters the filter drops never reach the field, nor do the dropped characters of text
// committed by an input method. Editing keys (backspace, tab, enter, arrows) keep working.
class KeyPressFilter : public QObject
{
    Q_OBJECT

public:
    using Filter = void (*)(QChar &);

    // Installs a filter owned by the field.
    static KeyPressFilter *install(QLineEdit *edit, Filter filter);

    KeyPressFilter(QObject *parent, Filter filter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keeps(QChar c) const;

    Filter m_filter;
};

// Keeps a memo to one line of at most `limit` characters while the user types or pastes: line
// breaks are dropped, the rest is cut, the cursor stays where it was. Call it on every change.
void KeepSingleLine(QPlainTextEdit *memo, int limit);

} // namespace Velto
