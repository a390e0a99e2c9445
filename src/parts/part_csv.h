#pragma once

#include "parts/part_records.h"
#include "parts/velto_rw_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Lists of saved parts as CSV text in code page 932 (lines ended by CR LF): one line of 13 quoted
// values per part file, and one part file per line read back.
namespace Velto::PartCsv {

inline constexpr int ValueCount = 13;

// The first line of every list.
QString HeaderLine();

// The 13 values of a part: order code (short code when there is one), internal code, controlled
// code, customer drawing number and part name, part number, quantity, the three signatures,
// comment, company and the save time as "20YY/MM/DD HH:MM:SS".
QStringList ExportValues(const TZadoPartsFixed &part);
// The values as one line (without the line end), each in double quotes; a quote inside a value is
// doubled so that the line reads back into the same values.
QString JoinLine(const QStringList &values);
// The values of a line; quoted values may hold commas and blanks, an unquoted blank separates.
QStringList SplitLine(const QString &line);

// "EXPORT_VELTO_PARTS_yymmddhhmmss.csv".
QString DefaultExportName(const QDateTime &now);
// The name part of an entered file name, with ".csv" added when it does not hold ".csv" in any case.
QString ExportFileName(const QString &entered);

// The list's detail line of a part: its check status, comment and file name. A part can be
// exported when the detail holds "○" (checked and within the standard).
QString DetailText(const TZadoPartsFixed &part, const QString &fileName);
bool IsExportable(const QString &detail);

// A status memo line: "[yy/mm/dd hh:mm:ss]" + text.
QString MemoLine(const QDateTime &now, const QString &text);

// Reads a part file (either form) without dialogs: empty when read, else the reason to show.
QString ReadPartFile(const QString &path, const RWFileFolders &folders, TZadoFILE &data);

// The part file of one line's values. `root` is the program folder holding the catalogue tables
// (product name, Trevo flag); `sysVer` the registered system version.
TZadoFILE PartFromValues(const QStringList &values, quint16 sysVer, const QString &root, const QDateTime &now);

// The file of an imported line in `folder` (ends with '/'): "IMPORT_" + order code + ".nvf", or,
// when that exists, "IMPORT_yymmddhhmmss_" + code (+ "_n" while taken) + ".nvf" with `renamed` set.
// Characters of the code that could leave the folder or that file systems refuse become "_" (the
// name always starts with "IMPORT_", so no code makes it a hidden or relative name).
QString ImportFileName(const QString &folder, const QString &orderCode, const QDateTime &now, bool *renamed);

// Writes the checked part files as a list. Logs each line written; the result is the number of
// lines, or -1 with `error` set when a file does not read or the list cannot be written (then no
// list file is left behind and an existing one stays as it was).
int ExportFiles(const QStringList &paths, const QString &csvPath, const RWFileFolders &folders,
                const std::function<void(const QString &)> &log, QString *error);

// Reads a list into part files of one folder, stopping at the first bad line; lines before it
// stay imported. Every step is logged; `error` receives the text to show when it stops.
class TPartCsvImport
{
public:
    std::function<void(const QString &)> Log;
    std::function<void(int)> Progress; // the number of files made so far, after each line
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    quint16 SysVer = 0;
    QString Root;

    // `folder` ends with '/'. Returns the number of files made; `error` is empty when every line
    // was imported.
    int Run(const QString &csvText, const QString &folder, QString *error);

private:
    void log(const QString &text) const
    {
        if (Log)
            Log(text);
    }
};

} // namespace Velto::PartCsv
