#pragma once

#include "windows/pop_win_base.h"

class QLineEdit;

namespace Velto {

class TMruList;

// The search pop-up: parts list (1), search by code (2), by page (3), by name (4), similar-part
// search (6). The typed value of a search is remembered in its recent list.
class TfrmPopKensaku : public TfrmPopWinBase
{
    Q_OBJECT
public:
    enum Job { JobPartsList = 1, JobCode = 2, JobPage = 3, JobName = 4, JobSimilar = 6 };

    explicit TfrmPopKensaku(const QString &align, QWidget *parent = nullptr);
    ~TfrmPopKensaku() override;

    // The code as typed, upper case and half-width.
    QString Code() const;
    QString PartName() const;
    QString Page() const;
    QLineEdit *CodeEdit() const { return m_code; }
    QLineEdit *NameEdit() const { return m_name; }

private:
    void search(QLineEdit *edit, TMruList &list, int job);

    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_page = nullptr;
};

} // namespace Velto
