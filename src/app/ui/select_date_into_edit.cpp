/*
 * Both functions open a TfrmSelDate for a line edit without blocking and return at once. The
 * accepted date is written back through a connection to the dialog's accepted signal, and the
 * dialog frees itself when it closes.
 */
#include "app/ui/select_date_into_edit.h"

#include "app/date_functions.h"
#include "app/message_functions.h"
#include "app/ui/sel_date_dialog.h"

#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmSelDate *SelectDateIntoEdit(QLineEdit *edit, int kind)
{
    if (!edit)
        return nullptr;
    // Only the field with this object name is handled as date only; parsing and formatting both
    // follow this flag.
    const bool dateOnly = edit->objectName() == "edtFaxTime"_L1;
    QDateTime initial = QDateTime::currentDateTime();
    if (!edit->text().isEmpty()) {
        const auto parsed = parseFieldDate(edit->text(), dateOnly);
        if (!parsed) {
            ShowErrorMessage(invalidFieldDateMessage(edit->text(), dateOnly), edit);
            return nullptr;
        }
        initial = *parsed;
    }
    auto *dialog = new TfrmSelDate(edit, kind);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->SetTarget(edit);
    dialog->SetFDate(initial.date());
    // The field's time of day is captured now and written back unchanged together with the chosen
    // date.
    const QTime time = initial.time();
    // QPointer guards against the field having been deleted while the dialog was open; the
    // connection also has edit as its context, so it is dropped along with the field.
    QPointer<QLineEdit> target(edit);
    QObject::connect(dialog, &QDialog::accepted, edit, [dialog, target, time, dateOnly] {
        if (target)
            target->setText(formatFieldDate(QDateTime(dialog->GetFDate(), time), dateOnly));
    });
    dialog->open();
    return dialog;
}

TfrmSelDate *SelectDayIntoEdit(QLineEdit *edit, const QString &format)
{
    if (!edit)
        return nullptr;
    auto *dialog = new TfrmSelDate(edit, 0);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Text that does not parse in format gives an invalid date, so the dialog starts on today and
    // no error is shown.
    const QDate current = QDate::fromString(edit->text(), format);
    dialog->SetFDate(current.isValid() ? current : QDate::currentDate());
    QPointer<QLineEdit> target(edit);
    QObject::connect(dialog, &QDialog::accepted, edit, [dialog, target, format] {
        if (target)
            target->setText(dialog->GetFDate().toString(format));
    });
    dialog->open();
    return dialog;
}

} // namespace Velto
