#pragma once

#include <QDialog>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Velto {

// The base of the tool buttons' pop-up menus: a tool window with a title and a "× 閉じる" label,
// answering with the job the user chose (0 when closed). A job whose page is not part of the
// program yet has its button disabled.
class TfrmPopWinBase : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Cancel = 0;
    // Tells whether a job can be run; unset: every job can.
    using JobFilter = std::function<bool(int job)>;

    // `align`: "R" right-aligns the window at the point it is placed at, "C" centres it, anything
    // else left-aligns it.
    TfrmPopWinBase(const QString &caption, const QString &align, QWidget *parent = nullptr);

    int JobNo() const { return m_jobNo; }
    void SetJobFilter(JobFilter filter);
    // Places the window at `point` (screen coordinates) by its alignment.
    void PlaceAt(const QPoint &point);
    QPushButton *JobButton(int job) const;
    QLabel *CloseLabel() const { return m_close; }

protected:
    // Adds a button (to `into`, else below the others) that answers `job`, or runs `onClick` (which decides) when one is given.
    QPushButton *AddJobButton(const QString &text, int job, std::function<void()> onClick = {},
                              QBoxLayout *into = nullptr);
    // Ends the window with `job`.
    void Choose(int job);
    QVBoxLayout *Body() const { return m_body; }
    bool JobAvailable(int job) const { return !m_filter || m_filter(job); }
    // Enables the job buttons by the filter.
    void UpdateJobButtons();

private:
    QString m_align;
    int m_jobNo = Cancel;
    JobFilter m_filter;
    QLabel *m_close = nullptr;
    QVBoxLayout *m_body = nullptr;
};

} // namespace Velto
