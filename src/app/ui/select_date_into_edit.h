#pragma once

class QLineEdit;
class QString;

namespace Velto {

class TfrmSelDate;

// Opens the date dialog for a date field (window-modal, without blocking) and, when a date is
// accepted, writes it into the field: "yyyy/mm/dd" for the field named "edtFaxTime", else
// "yyyy/mm/dd hh:nn" with the time the field had (or the current time for an empty field).
// A field text that is not a date is reported in an error box and no dialog opens (nullptr).
// The dialog deletes itself when it closes.
TfrmSelDate *SelectDateIntoEdit(QLineEdit *edit, int kind = 0);

// The same for a plain day field in `format` (e.g. "yyyy/MM/dd"): the dialog starts on the field's
// day, or today when the field holds none.
TfrmSelDate *SelectDayIntoEdit(QLineEdit *edit, const QString &format);

} // namespace Velto
