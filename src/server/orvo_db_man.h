#pragma once

#include "parts/part_records.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace Velto {

class SqlSession;
class TWorkStatus;

// Where a manager writes its log: the calling window's log memo.
class IOrvoLogMemo
{
public:
    virtual ~IOrvoLogMemo() = default;
    virtual int LineCount() const = 0;
    virtual void Clear() = 0;
    virtual void AddLine(const QString &line) = 0;
};

// The program's server work: prices and estimates in VELTO_CALC_PRICE_TBL, short codes in
// TREVODRAW, orders in VELTO_ORDER_TBL and the Trevo parts of the web service. A window creates
// one manager for one run, gives it its log and program starter, calls one operation and frees
// it. The lists are the caller's and are changed in place.
//
// Result codes: 0 done, -1 failed (the message out-parameter says why), -2 cancelled through
// Stop, -3 a part file could not be read (batch file update).
class TOrvoDBMan
{
public:
    // `session`: the current user (customer number, customer code, system version) and the
    // server connection (`session.Sql()`, or `sql` when given).
    explicit TOrvoDBMan(TWorkStatus &session, SqlSession *sql = nullptr);
    ~TOrvoDBMan();
    TOrvoDBMan(const TOrvoDBMan &) = delete;
    TOrvoDBMan &operator=(const TOrvoDBMan &) = delete;

    // Log target; none by default.
    IOrvoLogMemo *Memo = nullptr;
    // Opens an address in the user's browser; none by default.
    std::function<bool(const QString &)> Starter;
    // Cancel request, read between parts (the caller's cancel button sets it).
    bool Stop = false;
    // Called with true when an operation starts and false on every exit (the window's wait cursor).
    std::function<void(bool)> Busy;

    QString PriceBikou() const { return FPriceBikou; }
    QString Mitumori_Mes() const { return FMitumori_Mes; }

    // "[yy/mm/dd hh:mm:ss]text" into the memo (cleared first past 5000 lines).
    void AddLog(const QString &sMem);

    // Prices and estimates.
    int CalcPriceAtWeb(quint8 Mode, std::vector<TZadoFILE> &files, QString &sMes);
    int MitumoriAtWeb(quint8 Mode, std::vector<TOrderFILE> &orders, QString &sMes);
    // 1 found, 0 not found (server errors are thrown as SqlError).
    int DispMitumori(const QString &AERNo, std::vector<TOrderFILE> &orders, QString &sMes);
    int FileUpdate(std::vector<TZadoFILE> &files, QString &sMes);
    int CalcKakaku(std::vector<TZadoFILE> &files, QString &sMes);
    int CalcKakaku2(std::vector<TOrderFILE> &orders, QString &sMes);
    int InsertCALC_PRICE_TBL(std::vector<TZadoFILE> &files, QString &sMes);
    int InsertCALC_PRICE_TBL2(std::vector<TOrderFILE> &orders, QString &sMes);
    int UpdateCALC_PRICE_TBL(std::vector<TZadoFILE> &files, QString &sMes);

    // Short codes, orders and Trevo parts.
    int RiloTanAtWeb(std::vector<TZadoFILE> &files, QString &sMes);
    // status "既存" (existing), "新規" (new) or an error text.
    void GetRilotanCode(TZadoFILE &file, QString &status, QString &code);
    int InsertTrevoDraw(TZadoFILE &file, QString &sMes);
    int RiloTanSetToFile(TZadoFILE &file, const QString &code, QString &sMes);
    int ORVOOrder(quint8 Mode, std::vector<TOrderFILE> &orders, QString &sMes);
    int InsertVELTO_ORDER_TBL(std::vector<TOrderFILE> &orders, QString &sMes);
    // 1 found, -1 not found.
    int GetTrevoParts(const QString &ASinacd, const QString &ASinacd_Org, QString &sMes, TZadoFILE *AZadoFILE);
    // The DXF the Trevo service made of a part registered there (the logged-in customer's own):
    // 1 found, -1 not found or no connection (sMes says why).
    int GetTrevoDxf(const QString &ASinacd, QByteArray &dxf, QString &sMes);

    // The most parts one operation takes.
    static constexpr int kMaxParts = 100;

private:
    SqlSession &sql();
    // The count limit every public operation starts with: -1 for an empty list, and for more than
    // kMaxParts with the message "一度に処理出来る部品数は100件までです。(件数＝n）" logged with
    // `prefix` (and shown in a warning box when `box`); 0 otherwise.
    int CheckCount(std::size_t count, const QString &prefix, QString &sMes, bool box = false);
    // True, after logging prefix + "ユーザにより処理がキャンセルされました", when Stop is set.
    bool Stopped(const QString &prefix);

    // Prices and estimates
    // Inserts one price request per entry under a new estimate number and returns the number.
    // `row(i, code)` gives entry i's values after ERNO and IDX (one per '?' of `placeholders`)
    // and sets the code it registers. Raises on any failure; nothing is written then.
    QString InsertPriceRequests(const QString &prefix, const QString &columns, const QString &placeholders,
                                std::size_t count,
                                const std::function<QVariantList(std::size_t, QString &)> &row);
    // Runs the read-back of estimate `erno` (rows in IDX order); false, with sMes set and logged,
    // when it has no rows.
    bool ReadPriceRows(const QString &erno, const QString &prefix, QString &sMes);
    // The current read-back row into an order part (CalcKakaku2, DispMitumori).
    void ReadOrderRow(TOderParts &part, const QString &prefix, QString &sMes);

    // Busy(true) on construction, Busy(false) on every exit.
    class BusyScope
    {
    public:
        explicit BusyScope(const TOrvoDBMan &man);
        ~BusyScope();
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        const TOrvoDBMan &m_man;
    };

    TWorkStatus &m_session;
    SqlSession *m_sql = nullptr;
    QString FPriceBikou;
    QString FMitumori_Mes;
};

} // namespace Velto
