#pragma once

#include "app/session_types.h"
#include "orders/velto_mitumori.h"
#include "parts/part_records.h"
#include "parts/velto_rw_file.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace Velto {

class SqlSession;
class TVeltoNVF;

// The special-order quotation requests on the maker's server, without windows: the status texts,
// the statements that change a request, reading a request into its records, fetching its drawing
// and keeping an answered request as a part file. Shared by the quotation list and the request
// form.
namespace Kikakugai {

// ---- Status -------------------------------------------------------------------------------------

// The status text of a request for customers ("依頼中", "回答済", ...) or for administrators
// ("受付中", "見積中", ...); empty for an unknown code.
QString StatusText(QChar code, bool admin);
// The code of an administrator status text (the program sets statuses by name); a null QChar
// when the text is not one.
QChar StatusCode(const QString &adminText);
// The row colour of a status: yellow-green for answers, grey for refused and cancelled requests,
// yellow for discarded, aqua for saved; an invalid colour means the window colour.
QColor StatusColour(QChar code);

// ---- Statements ---------------------------------------------------------------------------------

// One statement with its bound values ('?' placeholders, in order).
struct Statement
{
    QString sql;
    QVariantList values;
};

// The request's status; resets BATFLG so the server's batch picks the request up.
Statement StatusSql(const QString &status, const QString &ukeNo);
// The request's delete flag ('1' hides it from every list); resets BATFLG.
Statement DelFlgSql(const QString &flag, const QString &ukeNo);
// The customer's message on the detail row `seq`.
Statement UserMemoSql(const QString &memo, const QString &seq);
// One line of the revision history, dated `today` ("YYYYMMDD").
Statement RevisionSql(const QString &ukeNo, const QString &loginId, int ver, const QString &revision,
                      const QDate &today);

// Runs the statements as one statement (a data-modifying WITH), so that either all of them take
// effect or none does. Raises SqlError with the server's message.
void RunBatch(SqlSession &sql, const std::vector<Statement> &batch);

// The request `ukeNo` with its live detail row: every column the request record is filled from.
Statement RequestSql(const QString &ukeNo);

// ---- Records ------------------------------------------------------------------------------------

// A column of the current row by name.
using ColumnReader = std::function<QString(const QString &column)>;

// Dates of the server's texts: "YYYY/MM/DD HH24:MI" (or "YYYY/MM/DD"); invalid when empty.
QDateTime ServerDate(const QString &text);

// Fills the request record and the customer record from a row of RequestSql (columns as named in
// the record; dates converted from the server's texts, missing numbers as 0, a missing minimum
// range count as 1).
void FillRequest(const ColumnReader &column, TVeltoMitumori &request, TUserInfo &customer);
// The same from the current row of the session.
void FillRequest(SqlSession &sql, TVeltoMitumori &request, TUserInfo &customer);

// Reads request `ukeNo` (RequestSql) into the records; false when it has no live row. Raises
// SqlError on server errors.
bool ReadRequest(SqlSession &sql, const QString &ukeNo, TVeltoMitumori &request, TUserInfo &customer);

// ---- Drawing ------------------------------------------------------------------------------------

// The drawing of detail row `seq`, written into `folder` as "TMP_" + now as "yyMMddhhmmss" +
// ".pdf" (drawKind "2") or ".tif" (any other kind). False, with nothing written, when the row has
// no drawing or the file cannot be written (`error` says which). Raises SqlError on server
// errors.
struct DrawingFile
{
    QString path;
    QByteArray bytes;
};
bool DownloadDrawing(SqlSession &sql, const QString &seq, const QString &drawKind, const QString &folder,
                     const QDateTime &now, DrawingFile &file, QString *error = nullptr);

// ---- Part file ----------------------------------------------------------------------------------

// The part record of an answered request: order code `SinaCD`, its second hyphen-separated field
// as series code, the management key as estimate number, the catalogue code, names and the five
// price ranges of the answer, kind '4' (outside the standards), the drawing's bytes (drawing kind
// '3' when `drawFile` names a PDF, else '4') and `now` as save and update date.
TZadoParts SpecialOrderPart(const TVeltoMitumori &request, quint16 sysVer, const QString &drawFile,
                            const QByteArray &drawBytes, const QDateTime &now);

// The file name proposed for a part file of an order code: code + ".nvf", with characters that
// could leave the folder or that file systems refuse replaced by "_".
QString PartFileName(const QString &orderCode);

// What saving a request as a part file needs.
struct SavePartJob
{
    QString ukeNo;
    QString orderCode; // SINACD of the request
    QString partName;  // the customer's name for the part
    quint16 sysVer = 0;
    QString drawingFolder; // where the drawing is fetched to
    QDateTime now = QDateTime::currentDateTime();
    std::function<void(const QString &)> log;
};

// Reads the request, fetches its drawing and saves the part record through the part-file
// writer's save dialog (proposing PartFileName). Every step is logged. Returns true when a file
// was written (`savedPath`); false when a step failed (logged) or the user cancelled the dialog.
// Raises SqlError on server errors.
bool SaveAsPartFile(SqlSession &sql, TVeltoNVF &nvf, const SavePartJob &job, QString *savedPath = nullptr);

} // namespace Kikakugai
} // namespace Velto
