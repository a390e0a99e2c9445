#pragma once

#include "parts/part_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Velto {

class IniFile;
class SqlSession;
class TWorkStatus;

// What lies behind a short code ("C1-…") or a Trevo part code ("V1-…") registered on the
// maker's server: the checks and texts of the code check window, without widgets.
namespace C1V1Lookup {

// The typed code: characters below 33 cut at both ends, every CR and LF removed.
QString CleanCode(const QString &input);

// True for a code beginning "C1-" or "V1-" (as typed: "c1-" is not one).
bool HasCheckPrefix(const QString &code);

// The 1-based position of the first "-" followed by an option key of the type table's scrambled
// [V1_OPT] block in `code`; 0 when it carries none.
int EarliestOptionPos(const QString &code, const QString &root = {});

// Looks `code` up among the registered codes (the newest registration wins) and fills `part` as
// the part record of a part file; `catalogCode` gets the registered catalogue code. False when
// the code is not registered or has no catalogue code. `root` is the installation folder of the
// catalogue tables (empty: the program's). Server failures raise SqlError.
bool Find(SqlSession &sql, const QString &code, const QString &root, TZadoParts &part, QString &catalogCode,
          const QDateTime &now = QDateTime::currentDateTime());

// The product name and catalogue page of a code's type (the code before its first "-") from the
// type table: page "999" reads "HP掲載品"; an unknown type gives "該当データ無し" and no page.
void TypeInfo(const QString &catalogCode, const QString &root, QString &name, QString &page);
// The same from the type table as read.
void TypeInfo(const QString &catalogCode, const IniFile &typeTable, QString &name, QString &page);

// The product name of a catalogue code from the type table: "name  (page ページ)", or
// "name  (HP掲載品)" for page 999; "該当データ無し" stands in for an unknown type.
QString ProductNameText(const QString &catalogCode, const QString &root = {});

// "C1短縮前：" for a short code: the catalogue code and its length ("…   (n桁)"); empty for others.
QString LongCodeText(const QString &code, const QString &catalogCode);

// The codes of a pasted text: items separated by commas, blanks and line breaks, double quotes
// enclosing one item.
QStringList PasteItems(const QString &text);

// The price sheet of a registered code: the server prices a scratch part of the code and its
// catalogue code and the sheet is made. Returns the sheet's path; empty with `message` set when
// the server refuses or the sheet cannot be made.
QString MakePriceSheet(TWorkStatus &session, const QString &code, const QString &catalogCode,
                       QString &message);

} // namespace C1V1Lookup
} // namespace Velto
