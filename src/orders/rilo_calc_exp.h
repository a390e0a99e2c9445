#pragma once

#include "orders/velto_mitumori.h"
#include "parts/part_records.h"
#include "parts/saved_parts_list.h"
#include "parts/stock_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// What the short-code and price window does with the rows of the saved-parts list, without
// widgets: which actions a row allows, the price panel of the selected row, which checked rows
// the batch actions keep, taking a short code back, the records sent to the server, the quotation
// record of a registered quoted part and the parts-list CSV.
namespace Velto {

class TRiloCalcExp
{
    Q_DECLARE_TR_FUNCTIONS(TRiloCalcExp)

public:
    using Row = SavedParts::TSavedPartRow;

    // Columns and values of a row read here.
    static constexpr int ColPriced = 7;  // "済" once priced
    static constexpr int ColUpdated = 9; // the update date as shown

    // The actions a selected row allows, on the buttons and on the list's menu.
    struct TActions
    {
        bool Draw = false, Dxf = false, Issue = false, Revert = false, PriceSheet = false;
        bool MenuDraw = false, MenuDxf = false, MenuIssue = false, MenuRevert = false, MenuPriceSheet = false;
        bool operator==(const TActions &) const = default;
    };
    static TActions RowActions(const Row &row);

    // The panel of the selected row; `row` null when nothing is selected.
    struct TPricePanel
    {
        QString Index;
        QString Code;
        QString Internal;
        QString PriceText;
        QString StockText;
        StockPriceList Stock;
    };
    static TPricePanel PricePanel(const Row *row, int index);

    // The rows the batch actions check when none is: issuing takes the rows within the standards
    // that have no short code yet, pricing those within the standards not priced yet.
    static QList<int> AutoCheckForIssue(const std::vector<Row> &rows);
    static QList<int> AutoCheckForPricing(const std::vector<Row> &rows);

    // The checked rows a batch action keeps, and the codes of those it unchecks.
    struct TSieve
    {
        QList<int> Kept;
        QStringList Dropped;
    };
    // Issuing keeps the rows within the standards whose code is neither a short code ("C1-") nor
    // a machining-service code ("V1-"); pricing keeps the rows within the standards.
    static TSieve SieveForIssue(const std::vector<Row> &rows, const QList<int> &checked);
    static TSieve SieveForPricing(const std::vector<Row> &rows, const QList<int> &checked);
    // The notice of the unchecked rows: the list, the reason and, when `goOn`, the question
    // whether to go on (otherwise the end of the run).
    static QString SieveMessage(const QStringList &dropped, const QString &reason, bool goOn);
    static QString IssueSieveReason();
    static QString PricingSieveReason();

    // A short code can be taken back only while the code before it has at most this many characters.
    static constexpr int kMaxRevertLength = 74;
    static bool CanRevert(const TZadoParts &part);
    // Takes the short code back: no discount, no discount bands, no short code, updated `now`.
    static void RevertShortCode(TZadoParts &part, const QDateTime &now);

    // The part file record of `path` sent for a short code, stamped `now` with the system version;
    // false when the file does not read (legacy text form first, then the current form).
    static bool ReadIssueRecord(const QString &path, quint16 sysVer, const QDateTime &now, TZadoFILE &file);
    // "yymmddhhnnss".
    static QString Stamp(const QDateTime &now);

    // The update date of the price sheet request: the shown date without its first two characters
    // and without " ", ":" and "/".
    static QString PriceSheetDate(const QString &shownDate);
    // The one-part request of the price sheet.
    static TZadoFILE PriceSheetRequest(const Row &row, quint16 sysVer);
    // The text handed to the price sheet maker: remarks, estimate message and system version.
    static QString KakakuText(const QString &remarks, const QString &estimateMessage, quint16 sysVer);

    // The quotation record printed for a registered quoted part ("T1-").
    static TVeltoMitumori MitumoriFromPart(const TZadoParts &part);
    static bool IsQuotedPart(const QString &code) { return code.startsWith(QLatin1String("T1-")); }

    // The parts list of the given rows: the header (when there are rows in the list) and one line
    // per row with product name, order code, customer drawing number and part name, update date.
    static QString PartsListCsv(const std::vector<Row> &rows, const QList<int> &checked);
};

} // namespace Velto
