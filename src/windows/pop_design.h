#pragma once

#include "windows/pop_win_base.h"

class QLineEdit;

namespace Velto {

// The design pop-up: design from a typed code (1), re-design of a saved part (3).
class TfrmPopDesign : public TfrmPopWinBase
{
    Q_OBJECT
public:
    enum Job { JobCodeInput = 1, JobReDesign = 3 };

    // The typed code made ready: trimmed, upper case, without line breaks. A code with a
    // full-width character or a character other than "-", ".", digits and Latin letters gives an
    // empty result and the message to show.
    static QString CheckCode(const QString &text, QString *message);

    explicit TfrmPopDesign(const QString &align, QWidget *parent = nullptr);

    QString Code() const { return m_checkedCode; }
    QLineEdit *CodeEdit() const { return m_code; }
    QPushButton *GoButton() const { return m_go; }

private:
    void go();

    QLineEdit *m_code = nullptr;
    QPushButton *m_go = nullptr;
    QString m_checkedCode;
};

} // namespace Velto
