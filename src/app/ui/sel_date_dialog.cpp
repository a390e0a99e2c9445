/*
 * Implements the date dialog: a Japanese calendar with OK and Cancel buttons, whose accept refuses
 * past dates unless the kind is 0.
 */
#include "app/ui/sel_date_dialog.h"

#include "app/message_functions.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

// The dialog is parented to the owner's top-level window rather than the owner itself, and the
// calendar starts on today until SetFDate moves it.
TfrmSelDate::TfrmSelDate(QWidget *owner, int kind)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FKind(kind)
{
    setWindowTitle(tr("日付の選択"));
    mcDate = new QCalendarWidget(this);
    mcDate->setObjectName(u"mcDate"_s);
    mcDate->setSelectedDate(QDate::currentDate());
    mcDate->setGridVisible(true);
    // Japanese month and day names, and no week numbers (not used in Japanese calendars).
    mcDate->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    mcDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(u"btnOK"_s);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("キャンセル"), this);
    btnCancel->setObjectName(u"btnCancel"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mcDate);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TfrmSelDate::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelDate::reject);
    // activated (a double-click or Enter on a day) goes through the same accept as OK, so the
    // past-date check applies to both.
    connect(mcDate, &QCalendarWidget::activated, this, &TfrmSelDate::accept);
}

QDate TfrmSelDate::GetFDate() const
{
    return mcDate->selectedDate();
}

void TfrmSelDate::SetFDate(const QDate &date)
{
    mcDate->setSelectedDate(date);
}

void TfrmSelDate::accept()
{
    // Today itself passes; for a nonzero kind only dates strictly before today are refused, and
    // the dialog stays open so another day can be picked.
    if (FKind != 0 && GetFDate() < QDate::currentDate()) {
        ShowErrorMessage(tr("過去の日付は指定できません"), this);
        return;
    }
    QDialog::accept();
}

} // namespace Velto
