#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Velto {

class SqlSession;

// Codes designed earlier, checked again against the current catalogue: the code behind a
// registered short code, the local pre-check against the catalogue tables, and the lists of the
// batch check (read from a file or the clipboard, saved as CSV). Without widgets.
namespace DesignedCheck {

// The most codes one batch takes.
inline constexpr int kMaxRows = 999;

// One row of the batch list.
struct TCheckRow
{
    bool checked = true;
    QString no;      // "No"
    QString result;  // "○" passed, "×" failed, empty not yet checked
    QString code;    // "型式"
    QString name;    // "商品名"
    QString page;    // "ページ"
    QString message; // "ﾁｪｯｸ結果内容"
};

// The typed code trimmed; a registered code ("ZEZ-", "TREVO-", "C1-", "V1-") becomes the catalogue
// code of its newest registration, empty when there is none. Server failures raise SqlError.
QString ResolveCode(SqlSession &sql, const QString &code);

// The catalogue's objection to a code (unknown shape, unsupported type, withdrawn material,
// changed type, withdrawn option, withdrawn type, in that order), empty when it has none.
// `root` is the installation folder (empty: the program's).
QString PreCheck(const QString &code, const QString &root = {});

// One code of a batch run checked: refused by the pre-check (`byTool` false, `message` its
// objection) or checked by the drawing tools' standards check with the tool's result code and
// message, and the product's name and page.
struct TCodeCheck
{
    bool byTool = false;
    int result = 0; // the tool's result (0: within the standards)
    QString name, page, message;
    bool passed() const { return byTool && result == 0; }
};

// The checker of a batch run: the pre-check and the name and page as for one code, the
// standards check done in this process (the drawing tools' check without starting the tool,
// with the same results and messages) through one drawing-tools object for the run. The
// catalogue tables are read again only when their files change.
class TBatchChecker
{
public:
    // `root`: the installation folder (empty: the program's).
    explicit TBatchChecker(const QString &root);
    ~TBatchChecker();
    TBatchChecker(const TBatchChecker &) = delete;
    TBatchChecker &operator=(const TBatchChecker &) = delete;

    TCodeCheck Check(const QString &code);

private:
    struct Tables;
    std::unique_ptr<Tables> m;
};

// Rows from the lines of a file: the first line skipped when it is a title, the code taken from
// field `fieldNo` (1-based) of each line, lines with fewer fields skipped. `limited` tells that
// reading stopped at kMaxRows.
QList<TCheckRow> RowsFromLines(const QStringList &lines, bool titleLine, int fieldNo, bool &limited);

// Rows from a pasted text, one per item (commas, blanks and line breaks separate; double quotes
// enclose); at most kMaxRows (`limited` tells that more were cut).
QList<TCheckRow> RowsFromPaste(const QString &text, bool &limited);

// The CSV of the checked rows: a header line of the six captions (when there are rows) and one
// line per checked row, every value in double quotes. `written` gets the number of rows.
QString ResultCsv(const QList<TCheckRow> &rows, int &written);

// The captions of the list's columns.
QStringList ColumnCaptions();

} // namespace DesignedCheck
} // namespace Velto
