#pragma once

#include "app/session_types.h"
#include "parts/order_print_info.h"
#include "parts/part_records.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace Velto {

class IOrvoLogMemo;
class TCommDataM;

// The order list of the estimate and order window without widgets: its rows, the checks before
// anything goes to the server, the order records built from the rows and the server operations
// (web estimate, shopping cart).
namespace EsteOrder {

// One row of the order list (the grid's columns 1 to 7).
struct TOrderRow
{
    bool Checked = true;
    QString Code;      // order code (or short code) of the part
    QString ChuNO;     // customer order number
    QString Suryo;     // quantity as typed
    QString Stoke;     // stock class chosen for the order: "" / " " or the offered class
    QString CatalogCD; // internal catalogue code
    QString Offered;   // offered stock class: "A", "B", "C" or empty
};

// A saved part offered to the list: the caption (standards mark), the code shown, the catalogue
// code and the stock text saved with its price (empty when it has none).
struct TSavedPartInfo
{
    QString Caption;
    QString Code;
    QString CatalogCD;
    QString StockText;
};

// "内" parts, and parts of any other mark whose code begins with "T1-".
bool IsTakenForOrder(const QString &caption, const QString &code);
// The stock class of a stock text of ten comma-separated counts ("B", "C", "A" or empty).
QString StockClassOfText(const QString &stockText);
// Whether a part's saved price text is a stock text (a list of comma-separated fields).
bool HasStockText(const QString &text);
// The stock class of a code's material in the catalogue table of materials (the material row's
// stock mark), "A", "B", "C" or empty. `root` defaults to the program's root folder.
QString MaterialStockClass(const QString &code, const QString &root = {});
// The offered class of a saved part (its stock text, else its material).
QString OfferedStockClass(const TSavedPartInfo &part, const QString &root = {});

// Half-width letters, digits, signs and half-width katakana only.
bool IsSingleByteText(const QString &text);
// The quantity of a row, 1 up to what the order record holds (65535); 0 when empty, not a
// number or out of range.
int ValidQuantity(const QString &text);
// 'B' or 'C' for those classes, the zero character otherwise.
char16_t StokeChar(const QString &chosen);

// What stopped building the records: the row, the grid column to go to and the message.
struct TRowError
{
    int Row = -1;
    int Column = 0;
    QString Message;
    bool isError() const { return Row >= 0; }
};

QString ChuNoMessage();
QString QuantityMessage();

// The user block of the order records from the signed-in customer.
void FillUserInfo(const TNowUserInfo &user, TVeltoUserInfo &info);
// One order record per checked row, each with one part; the first invalid row stops it (the
// customer order number, then the quantity).
std::vector<TOrderFILE> BuildOrderRecords(const std::vector<TOrderRow> &rows, const TNowUserInfo &user,
                                          TRowError &error);
// The parts of the FAX order sheet: every checked row, quantities as typed (0 when empty or not
// a number), stamped with `now`; the first customer order number that is not single-byte stops it.
std::vector<TOderParts> BuildFaxParts(const std::vector<TOrderRow> &rows, quint16 sysVer, const QDateTime &now,
                                      TRowError &error);
// '2' for "C1-" codes, '3' for "V1-" and "TREVO-" codes, otherwise '1'.
char16_t FaxKind(const QString &code);

// The order list: rows in grid order.
class TOrderList
{
public:
    std::vector<TOrderRow> Rows;

    // Appends the taken parts (checked, their offered classes looked up through `offered`);
    // answers how many were appended.
    int Add(const std::vector<TSavedPartInfo> &parts, const std::function<QString(const TSavedPartInfo &)> &offered);
    // Removes the checked rows; false when none is checked.
    bool RemoveChecked();
    // Every row set to the opposite of the first row's check.
    void ToggleAll();
    void CheckAll();
    int CheckedCount() const;
    // Unchecks the checked "T1-" rows; answers how many.
    int UncheckSpecialOrders();
    // Whether any row has a customer order number other than blanks.
    bool AnyChuNO() const;
};

// The server operations of the window, modal and synchronous; the messages go through the prompt
// service.
class TOrderOperation
{
public:
    enum Mode : quint8 { mdEstimate = 2, mdCart = 20 };

    TOrderOperation(TCommDataM &comm, QObject *owner = nullptr);

    IOrvoLogMemo *Log = nullptr;
    // The PDF step of the estimate (default: the PDF maker's estimate from the single-byte records).
    std::function<void(const std::vector<TOrderFILE> &orders)> MakeEstimatePdf;

    // The common operation on built records: 1 done, 0 stopped (told to the user), -3 not on line,
    // -4 login check failed, -5 EC member, -6 member without a person id. The records come back
    // priced (estimate) or with their order number (cart).
    int Run(Mode mode, std::vector<TOrderFILE> &orders);

    // "お見積書": the estimate of the checked rows. Answers whether an estimate was made; `orders`
    // receives the priced records.
    bool Estimate(TOrderList &list, TRowError &rowError, std::vector<TOrderFILE> *orders = nullptr);
    // "ショッピングカート": the checked rows into the web ordering service's cart.
    bool Cart(TOrderList &list, TRowError &rowError, std::vector<TOrderFILE> *orders = nullptr);
    // The administrator's estimate lookup: the estimate stored under `number` made again as a
    // document (MakeEstimatePdf). Answers whether one was found and made; `orders` receives it.
    bool ShowByNumber(const QString &number, std::vector<TOrderFILE> *orders = nullptr);

private:
    void warn(const QString &text);
    void error(const QString &text);
    void inform(const QString &text);
    bool ask(const QString &text, bool yesNo);

    TCommDataM &m_comm;
    QObject *m_owner;
};

} // namespace EsteOrder
} // namespace Velto
