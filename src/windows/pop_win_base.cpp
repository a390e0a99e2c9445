/*
 * Builds the shared pop-up frame: a tool dialog with a title row and a close link, above a body
 * layout where job buttons are stacked. Each job button carries its job number in a "job"
 * property, which UpdateJobButtons and JobButton use to find it again. Pressing a job button
 * stores the job and ends the dialog, so JobNo is read after exec returns.
 */
#include "windows/pop_win_base.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmPopWinBase::TfrmPopWinBase(const QString &caption, const QString &align, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_align(align)
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(caption, this);
    title->setObjectName(u"lblTitle"_s);
    title->setStyleSheet(u"font-weight: bold; color: white; background: #1d4f91; padding: 4px;"_s);
    m_close = new QLabel(u"<a href=\"close\">"_s + QCoreApplication::translate("TfrmPopWinBase", "× 閉じる")
                             + u"</a>"_s,
                         this);
    m_close->setObjectName(u"lblClose"_s);
    connect(m_close, &QLabel::linkActivated, this, [this] { Choose(Cancel); });
    titleRow->addWidget(title, 1);
    titleRow->addWidget(m_close);
    outer->addLayout(titleRow);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);
}

void TfrmPopWinBase::SetJobFilter(JobFilter filter)
{
    // Buttons that were already added are checked against the new filter at once.
    m_filter = std::move(filter);
    UpdateJobButtons();
}

void TfrmPopWinBase::UpdateJobButtons()
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        // Only buttons made by AddJobButton have this property; other push buttons in the window
        // are left as they are.
        const QVariant job = button->property("job");
        if (job.isValid())
            button->setEnabled(JobAvailable(job.toInt()));
    }
}

QPushButton *TfrmPopWinBase::JobButton(int job) const
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        // A button without the property has an invalid QVariant, which never compares equal to a
        // job number.
        if (button->property("job") == job)
            return button;
    }
    return nullptr;
}

QPushButton *TfrmPopWinBase::AddJobButton(const QString &text, int job, std::function<void()> onClick,
                                          QBoxLayout *into)
{
    auto *button = new QPushButton(text, this);
    button->setProperty("job", job);
    button->setEnabled(JobAvailable(job));
    if (onClick)
        connect(button, &QPushButton::clicked, this, std::move(onClick));
    else
        connect(button, &QPushButton::clicked, this, [this, job] { Choose(job); });
    (into ? into : m_body)->addWidget(button);
    return button;
}

void TfrmPopWinBase::Choose(int job)
{
    // The job is stored before the dialog ends, so the caller sees it once exec returns. Cancel
    // rejects the dialog and every other job accepts it.
    m_jobNo = job;
    if (job == Cancel)
        reject();
    else
        accept();
}

void TfrmPopWinBase::PlaceAt(const QPoint &point)
{
    // The size is settled first so that width() is final. For example, a 180-pixel window placed
    // at x 500 moves to 320 with "R" and to 410 with "C".
    adjustSize();
    QPoint at = point;
    if (m_align == u"R"_s)
        at.rx() -= width();
    else if (m_align == u"C"_s)
        at.rx() -= width() / 2;
    move(at);
}

} // namespace Velto
