#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The catalogue's page tables (PARTS_RILOCODE_TBL, PARTS_GROUP_TBL, PARTS_MATRIX_TBL,
// PARTS_PAGE_TBL in "veltodb") and the pictures and documents of the document folder.
namespace Velto {

// One listed series of a catalogue page (a row of PARTS_RILOCODE_TBL).
struct TRiloCDInfo
{
    int Index = 0;
    QString Page;
    bool isFukusu = false; // shares its cell with other series
    bool DispOK = true;
    int Row = 0; // matrix position, from 1 (already swapped when the display is transposed)
    int Col = 0;
    QString GroupID;
    QString MatrixID;
    QString RiloCD;
    QString Spec;
    QString PartsName;
    QString ImagePath;
    int DispIndex = 0;
    bool isNewParts = false;
    bool isNoutan = false;
    QString Kind; // event icon number, "0" = none
    QString CatalogPDF;
    QString PricePDF;
};

struct TGroupInfo
{
    int AbsIndex = 0;
    int Index = 0;
    int DispIndex = 0;
    QString Page;
    QString Caption;
    QString GroupID;
    QString MatrixID;
    int ColCount = 0;
    int RowCount = 0;
    QString ImagePath;
};

struct TMatrixInfo
{
    QString MatrixID;
    QStringList ColName;
    QStringList RowName;
};

// Everything one catalogue page shows, in table order.
struct TPageContent
{
    QString Page;
    QList<TRiloCDInfo> RiloCDList;
    QList<TGroupInfo> GroupList;
    QList<TMatrixInfo> MatrixList;

    const TGroupInfo *Group(const QString &groupId) const;
    const TMatrixInfo *Matrix(const QString &matrixId) const;
    // The group shown first (display order 1), else the first loaded; nullptr without groups.
    const TGroupInfo *FirstGroup() const;
};

// Where the catalogue's files lie: the installation folder and the document folder in it.
class TCatalogueFiles
{
public:
    // `root` is the installation folder, `docPath` the document folder relative to it.
    TCatalogueFiles(const QString &root, const QString &docPath);

    QString Table(const QString &fileName) const;
    // A file of the document folder (no check that it exists).
    QString DocFile(const QString &relative) const;

    // Picture sources ("file://" + path); a missing picture gives the document folder's
    // "no_data.jpg" ("no_data120.jpg" for the classification list's pictures).
    QString SeriesPicture(const QString &code, bool drawing) const;
    QString GroupPicture(const QString &groupId) const;
    QString BunruiPicture(const QString &bunruiId) const;
    QString PagePicture(const QString &page) const;
    QString ImgFile(const QString &name) const; // a file of the subfolder "img"
    QString EventIcon(const QString &kind) const;

    QString CatalogPdf(const QString &fileName) const;
    QString PricePdf(const QString &fileName) const;

private:
    QString Source(const QString &relative, const QString &missing) const;

    QString m_root;
    QString m_doc;
};

// One row of PARTS_PAGE_TBL (section PAGE_NAME).
struct TPageRow
{
    QString Page; // without quotes
    QString BunruiID;
    QString Name;
    QString Kind; // event icon number
    bool Hidden = false;
    QString Title; // sub-page title
    QString Nouki; // delivery text
};

// Reads the page tables from disk at each call (they are small and may change on disk).
class TPageTables
{
public:
    static const QString RiloCodeFile; // "PARTS_RILOCODE_TBL.ini"
    static const QString GroupFile;
    static const QString MatrixFile;
    static const QString PageFile;

    explicit TPageTables(TCatalogueFiles files) : m_files(std::move(files)) {}
    const TCatalogueFiles &Files() const { return m_files; }

    enum class FindResult
    {
        Found,
        NotFound,
        NoTable
    };
    // The page of a series code. A code with "*" matches by "contains" (leading "*") or "begins
    // with" (otherwise); every listed match goes to `hits` (nothing is searched without `hits`)
    // and the page is that of the first match in file order. Any other code must be a listed
    // key. `firstCode` is the matched code.
    FindResult FindPage(const QString &code, QStringList *hits, QString &page, QString &firstCode) const;

    // Loads the listed series of a page with their groups and matrices. False with `error` set
    // when a table or a group is missing; false with `error` empty when the page lists nothing.
    bool LoadPage(const QString &page, bool transposed, TPageContent &content, QString &error) const;

    // The page of the first series of a group; empty when none.
    QString PageOfGroup(const QString &groupId) const;

    // PAGE_NAME rows 1..CNT; false when the file is missing.
    bool PageRows(QList<TPageRow> &rows) const;
    // The row of a page: false when the file is missing; `found` tells whether the page has one.
    bool FindPageRow(const QString &page, TPageRow &row, bool &found) const;

    // Every series row in file order (key and columns); false when the file is missing.
    bool RiloRows(QList<std::pair<QString, QStringList>> &rows) const;

    // The columns of a series row (empty when the code is no key).
    QStringList RiloRow(const QString &code) const;

private:
    TCatalogueFiles m_files;
};

// The page number of a table column without its double quotes.
QString UnquotePage(const QString &value);

} // namespace Velto
