// Short codes, orders and Trevo parts of the server data manager.
#include "server/orvo_db_man.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/text_functions.h"
#include "app/web_address.h"
#include "app/work_status.h"
#include "parts/nvf_error.h"
#include "parts/velto_nvf.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

using FixedText::setText;
using FixedText::text;

// The rows of TREVODRAW that stand for a part.
constexpr auto kValidRow = "ERRKBN = '0' AND DELFLG = '0' AND MUKOU = '0'";
// The valid short codes of one catalogue code (one bound value: the catalogue code).
const QString kShortCodesOf = u"SUBSTR(SINACD, 1, 3) = 'C1-' AND SCATALOG = ? AND "_s + QLatin1StringView(kValidRow);
// The columns of TREVODRAW every customer reads: a short code is shared, its discount bands and
// the customer's own texts are read from RODUVIRO.TREVODRAW_OWN.
const QString kSharedColumns =
    u"SEQ, SINACD, SINANM, SCATALOG, SIIRECD, NUMMIN1, NUMMAX1, URI1, SITANKA1, NOUKI1, NUMMIN2, NUMMAX2, "
    u"URI2, "
    "SITANKA2, NOUKI2, NUMMIN3, NUMMAX3, URI3, SITANKA3, NOUKI3, NUMMIN4, NUMMAX4, URI4, SITANKA4, NOUKI4, "
    "NUMMIN5, NUMMAX5, URI5, SITANKA5, NOUKI5"_s;
// Short codes of customers without a customer code of their own.
const QString kDefaultTokuCD = u"525614"_s;
// Supplier of a short code whose price bands name none.
const QString kDefaultSiirecd = u"6999"_s;
// The field the short code is kept in holds 30 characters: "C1-" + head + "-" + yy + 6 digits.
constexpr qsizetype kRiloTanLength = 30;
// The head gets what the fixed parts leave: "C1-" (3), "-" (1), the two-digit year (2) and six
// sequence digits (6) make 12, so 30 - 12 = 18 characters.
constexpr qsizetype kRiloTanHeadMax = kRiloTanLength - 12;
// Days a part registered on the Trevo web service can be taken over into a part file.
constexpr int kTrevoDays = 12;

QString today()
{
    return QDate::currentDate().toString(u"yyyyMMdd"_s);
}

// Twelve digits: two-digit year, month, day, hour, minute and second. This is the same layout
// GetTrevoParts asks the server for, so SaveDate and Kousinday hold one format whichever path
// wrote them.
QString nowStamp()
{
    return QDateTime::currentDateTime().toString(u"yyMMddHHmmss"_s);
}

// An application or part-file error gives its own message(). Any other exception falls back to
// what(), read as UTF-8, so every catch block below can hand the caller a text.
QString errorText(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->message();
    if (const auto *nvf = dynamic_cast<const NvfError *>(&e))
        return nvf->message();
    return QString::fromUtf8(e.what());
}

// A number column of the current row; NULL reads as 0.
int intOf(SqlSession &sql, const QString &column)
{
    // GetValueAsString gives an empty text for NULL, so after trimming both NULL and blanks read
    // as 0. Anything toInt rejects, such as "abc" or "1.5", throws with the column and value, e.g.
    // "NUMMIN2=abc".
    const QString value = sql.GetValueAsString(column).trimmed();
    if (value.isEmpty())
        return 0;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok)
        throw AppError(QObject::tr("数値が不正です") + u"：%1=%2"_s.arg(column, value));
    return n;
}

// Bands 0 to 4 from the five bands of the current TREVODRAW row; `discount` takes the prices of
// the discount columns.
void readBands(SqlSession &sql, TPriceRangeRec (&bands)[7], bool discount)
{
    // The supplier code is read once and copied into all five bands. Band n comes from the columns
    // numbered n and lands at index n - 1, so indexes 5 and 6 are not touched. With `discount`,
    // band 3 takes NBK_URI3 and NBK_SITANKA3, while NUMMIN3, NUMMAX3 and NOUKI3 are read as usual.
    const QString siirecd = sql.GetValueAsString(u"SIIRECD"_s);
    const QString uri = discount ? u"NBK_URI"_s : u"URI"_s;
    const QString sitanka = discount ? u"NBK_SITANKA"_s : u"SITANKA"_s;
    for (int n = 1; n <= 5; ++n) {
        TPriceRangeRec &band = bands[n - 1];
        const QString no = QString::number(n);
        setText(band.Siirecd, siirecd);
        band.NUMMIN = intOf(sql, u"NUMMIN"_s + no);
        band.NUMMAX = intOf(sql, u"NUMMAX"_s + no);
        band.Uri = intOf(sql, uri + no);
        band.Sitanka = intOf(sql, sitanka + no);
        band.Nouki = intOf(sql, u"NOUKI"_s + no);
    }
}

bool isDiscount(const QString &flag)
{
    return flag == u"1"_s || flag == u"2"_s;
}

QString discountFlagOf(SqlSession &sql)
{
    const QString flag = sql.GetValueAsString(u"NBK_FLG"_s);
    return flag.isEmpty() ? u"0"_s : flag;
}

// The next value of a sequence, read as column SEQ.
qint64 nextSeq(SqlSession &sql, const QString &sequence)
{
    // The sequence name is pasted into the statement text, not bound; callers pass fixed names. A
    // SEQ that is not a whole number throws SqlError.
    sql.Run(u"SELECT nextval('%1') SEQ"_s.arg(sequence));
    bool ok = false;
    const qint64 seq = sql.GetValueAsString(u"SEQ"_s).toLongLong(&ok);
    if (!ok)
        throw SqlError(QObject::tr("数値が不正です") + u"：SEQ"_s);
    return seq;
}

// The part of a list entry; a list entry always carries one.
template <typename File>
auto &firstPart(File &file)
{
    // Only the first part is used. An empty list throws instead of calling front() on an empty
    // vector, and the catch blocks below turn that into -1 or an error status.
    if (file.PartsRec.empty())
        throw AppError(QObject::tr("部品データがありません"));
    return file.PartsRec.front();
}

// An empty text rather than NULL.
QString emptyIfNull(const QString &value)
{
    return value.isNull() ? u""_s : value;
}

QVariant textOrNull(const QString &value)
{
    // An empty text becomes a null QString variant, which binds as SQL NULL. InsertTrevoDraw uses
    // it for CST_CD, so a user without a customer number stores NULL rather than ''.
    return value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

} // namespace

// Issues a short code for each part in turn and writes it into the part's file. A cancel seen
// before any work returns 0. A later cancel surfaces as RiloTanSetToFile's -2, which this loop
// reports as -1. A part that gets no code is logged and skipped. A failed insert or file update
// ends the run with -1, and files already handled stay written.
int TOrvoDBMan::RiloTanAtWeb(std::vector<TZadoFILE> &files, QString &sMes)
{
    const QString prefix = u"RiloTanAtWeb:"_s;
    BusyScope busy(*this);
    if (CheckCount(files.size(), prefix, sMes) != 0)
        return -1;
    if (Stopped(prefix))
        return 0;
    try {
        // One pricing for the whole list gives every part its bands before its code is issued.
        if (CalcPriceAtWeb(0, files, sMes) != 0)
            return -1;
        for (TZadoFILE &file : files) {
            QString status, code;
            GetRilotanCode(file, status, code);
            // The code is empty for a part without product code (status empty too) or after an
            // error (status holds the error text).
            if (code.isEmpty()) {
                AddLog(QObject::tr("RiloTanAtWeb:Rilo短コードを発行できませんでした：") + status);
                continue;
            }
            AddLog(QObject::tr("RiloTanAtWeb:Rilo短コード発行(") + status + QObject::tr(")：") + code);
            // This must come before InsertTrevoDraw, which takes the code to register from this
            // field.
            setText(firstPart(file).RiloTanCode, code);
            // Both sides come from the same tr() text GetRilotanCode sets, so the comparison holds
            // under any translation. Only a new code is inserted; an existing one goes straight to
            // the file update.
            if (status == QObject::tr("新規") && InsertTrevoDraw(file, sMes) != 0) {
                AddLog(QObject::tr("RiloTanAtWeb:部品データのデータ処理が失敗しました：") + sMes);
                return -1;
            }
            // The file gets `code` as issued, even where InsertTrevoDraw replaced the part's
            // RiloTanCode with a discount row's SINACD.
            if (RiloTanSetToFile(file, code, sMes) != 0) {
                AddLog(QObject::tr("RiloTanAtWeb:ファイルの更新ができませんでした：") + sMes);
                return -1;
            }
        }
        return 0;
    } catch (const std::exception &e) {
        sMes = errorText(e);
        AddLog(prefix + sMes);
        return -1;
    }
}

// Reports through `status` and `code`. "既存" comes with the newest valid code of the catalogue
// code; "新規" comes with a freshly numbered code that nothing has stored yet. Both are empty for a
// part without product code. On an error, `status` holds the error text and `code` stays as passed
// in.
void TOrvoDBMan::GetRilotanCode(TZadoFILE &file, QString &status, QString &code)
{
    BusyScope busy(*this);
    try {
        TZadoParts &part = firstPart(file);
        const QString sinacd = text(part.SinaCD).trimmed();
        if (sinacd.isEmpty()) {
            status.clear();
            code.clear();
            return;
        }
        QString catalog = text(part.CatalogCD).trimmed();
        // A part without catalogue code is looked up, and later registered, under its product
        // code; the part keeps that choice.
        if (catalog.isEmpty()) {
            catalog = sinacd;
            setText(part.CatalogCD, catalog);
        }
        SqlSession &db = sql();

        AddLog(QObject::tr("GetRilotanCode:既存レコードチェック開始"));
        db.Run(u"SELECT count(*) CNT FROM TREVODRAW WHERE "_s + kShortCodesOf, {catalog});
        AddLog(QObject::tr("GetRilotanCode:既存レコードチェック終了"));
        // Any valid C1- row for the catalogue code means the code exists. All such rows get
        // today's KOUSINDAY, KBN 941 and SEND_TO_DRAW 1, and the row with the highest SEQ gives
        // the code.
        if (intOf(db, u"CNT"_s) != 0) {
            db.Run(u"UPDATE TREVODRAW SET KOUSINDAY = ?, KBN = '941', SEND_TO_DRAW = '1' WHERE "_s + kShortCodesOf,
                   {today(), catalog});
            AddLog(QObject::tr("GetRilotanCode:Rilo短コード既存検索開始"));
            db.Run(u"SELECT "_s + kSharedColumns + u" FROM TREVODRAW WHERE "_s + kShortCodesOf +
                       u" ORDER BY SEQ DESC"_s,
                   {catalog});
            AddLog(QObject::tr("GetRilotanCode:Rilo短コード既存検索終了"));
            const QString found = db.GetValueAsString(u"SINACD"_s);
            setText(part.SaveDate, nowStamp());
            setText(part.RiloTanCode, found);
            // The code is shared; a discount on it is the caller's own, from the caller's own row.
            db.Run(u"SELECT * FROM RODUVIRO.TREVODRAW_OWN WHERE SINACD = ? AND CST_CD = ? AND "_s +
                       QLatin1StringView(kValidRow) + u" AND NBK_FLG IN ('1', '2') ORDER BY SEQ DESC"_s,
                   {found, m_session.NowUserInfo.CUST_NO});
            // Only the caller's own rows with flag 1 or 2 count. Without one, the shared rows are
            // read again, because the TREVODRAW_OWN query replaced the current row the bands must
            // come from.
            const bool discount = !db.IsEof();
            if (!discount) {
                db.Run(u"SELECT "_s + kSharedColumns + u" FROM TREVODRAW WHERE "_s + kShortCodesOf +
                           u" ORDER BY SEQ DESC"_s,
                       {catalog});
            }
            const QString flag = discount ? discountFlagOf(db) : u"0"_s;
            part.NBK_Flg = FixedText::firstUnit(flag);
            // Discount bands go to PriceRange2 and leave PriceRange as it was. Without a discount,
            // the newest shared row's bands overwrite PriceRange and the flag is "0".
            readBands(db, discount ? part.PriceRange2 : part.PriceRange, discount);
            code = found;
            status = QObject::tr("既存");
            return;
        }

        AddLog(QObject::tr("GetRilotanCode:Rilo短コード採番開始"));
        const qint64 seq = nextSeq(db, u"velto_draw_seq"_s);
        AddLog(QObject::tr("GetRilotanCode:Rilo短コード採番終了"));
        // A head too long for the field is cut: the sequence number keeps the code unique.
        const QString head = sinacd.section(u'-', 0, 0).left(kRiloTanHeadMax);
        // For product code "AB12-34-5" and sequence value 42, the head is "AB12" and the code
        // reads "C1-AB12-", then the two-digit year, then "000042".
        code = u"C1-"_s + head + u'-' + QDate::currentDate().toString(u"yy"_s)
             + u"%1"_s.arg(seq, 6, 10, QLatin1Char('0'));
        status = QObject::tr("新規");
    } catch (const std::exception &e) {
        status = errorText(e);
    }
}

// Registers the new short code with its five bands in RODUVIRO.TREVODRAW, then takes any discount
// row the server holds for it. Errors return -1 with sMes set and are not logged here;
// RiloTanAtWeb logs them.
int TOrvoDBMan::InsertTrevoDraw(TZadoFILE &file, QString &sMes)
{
    BusyScope busy(*this);
    try {
        TZadoParts &part = firstPart(file);
        const TNowUserInfo &user = m_session.NowUserInfo;
        // A user without TANTOUID or customer code registers under kDefaultTokuCD. The discount
        // lookup below uses the same value.
        QString tokucd = fixedText(user.UserInfo.TokuCD);
        if (user.TANTOUID.isEmpty() || tokucd.isEmpty())
            tokucd = kDefaultTokuCD;
        const QString band0Siirecd = text(part.PriceRange[0].Siirecd);
        // Band 0's supplier is used only when it has exactly four characters; "12345" or "" fall
        // back to kDefaultSiirecd.
        const QString siirecd = band0Siirecd.size() == 4 ? band0Siirecd : kDefaultSiirecd;
        // A first band with NUMMIN 0 means the part has no bands. The insert is refused with an
        // error box before anything is written.
        if (part.PriceRange[0].NUMMIN == 0) {
            sMes = QObject::tr("データが不正です。Rilo短コードの登録処理を中止します");
            ShowErrorMessage(sMes);
            return -1;
        }
        const QString riloTanCode = text(part.RiloTanCode);

        // Values follow the column list one for one: seven leading values, five bands of five,
        // then eleven trailing ones, 43 in all. A column added to the statement needs its value at
        // the same place.
        QVariantList values{u"941"_s,       u"8"_s,      tokucd,  riloTanCode, text(part.SinaNm),
                            text(part.CatalogCD), siirecd};
        for (int i = 0; i < 5; ++i) {
            const TPriceRangeRec &band = part.PriceRange[i];
            values << band.NUMMIN << band.NUMMAX << band.Uri << band.Sitanka << band.Nouki;
        }
        values << today() << today() << u"0"_s << u"0"_s << u"1"_s << text(part.UserSinacd) << text(part.UserSinaNm)
               << u"2"_s << textOrNull(user.CUST_NO) << text(part.VeltoCD) << u"1"_s;
        QStringList placeholders;
        placeholders.fill(u"?"_s, values.size());

        SqlSession &db = sql();
        AddLog(QObject::tr("InsertTrevoDraw:インサート実行開始"));
        db.Run(u"INSERT INTO RODUVIRO.TREVODRAW (KBN, GYOUMKBN, TOKUCD, SINACD, SINANM, SCATALOG, SIIRECD, "
               "NUMMIN1, NUMMAX1, URI1, SITANKA1, NOUKI1, NUMMIN2, NUMMAX2, URI2, SITANKA2, NOUKI2, "
               "NUMMIN3, NUMMAX3, URI3, SITANKA3, NOUKI3, NUMMIN4, NUMMAX4, URI4, SITANKA4, NOUKI4, "
               "NUMMIN5, NUMMAX5, URI5, SITANKA5, NOUKI5, TOUROKUDAY, KOUSINDAY, DELFLG, MUKOU, SEND_TO_DRAW, "
               "USER_SINACD, USER_SINANM, DRAW_KIND, CST_CD, VELTOCD, BAITAI_KBN) VALUES ("_s
                   + placeholders.join(u", "_s) + u")"_s,
               values);

        // The server may have given the new code a discount.
        db.Run(u"SELECT * FROM RODUVIRO.TREVODRAW_OWN WHERE TOKUCD = ? AND SINACD = ? AND DELFLG = '0' AND "
               u"MUKOU = '0' "
               "ORDER BY SEQ DESC"_s,
               {tokucd, riloTanCode});
        // No row leaves the part unchanged. A row sets the flag, and only flag 1 or 2 also
        // replaces the code with the row's SINACD and fills PriceRange2 from its discount columns.
        if (!db.IsEof()) {
            const QString flag = discountFlagOf(db);
            part.NBK_Flg = FixedText::firstUnit(flag);
            if (isDiscount(flag)) {
                setText(part.RiloTanCode, db.GetValueAsString(u"SINACD"_s));
                readBands(db, part.PriceRange2, true);
            }
        }
        AddLog(QObject::tr("InsertTrevoDraw:インサート実行終了"));
        return 0;
    } catch (const std::exception &e) {
        sMes = errorText(e);
        return -1;
    }
}

// Writes the issued code and the part's prices into the part file named in Prop.Memo. A missing or
// unreadable file is only logged and still returns 0. -2 means Stop was set before the file was
// touched; -1 means an exception, with sMes set.
int TOrvoDBMan::RiloTanSetToFile(TZadoFILE &file, const QString &code, QString &sMes)
{
    const QString prefix = u"RiloTanSetToFile:"_s;
    BusyScope busy(*this);
    try {
        AddLog(QObject::tr("RiloTanSetToFile:該当するファイルの更新を開始しました"));
        if (Stopped(prefix))
            return -2;
        const TZadoParts &part = firstPart(file);
        const QString path = text(file.Prop.Memo);
        AddLog(QObject::tr("RiloTanSetToFile:更新中→ファイル：") + path);
        if (path.isEmpty() || !QFile::exists(path)) {
            AddLog(QObject::tr("RiloTanSetToFile:エラー発生！：ファイルが見つかりませんでした:") + path);
        } else {
            TVeltoNVF nvf;
            TZadoFILE data{};
            // The older format is tried first. When that reader does not answer "OK", the current
            // format's reader gets a fresh record, so nothing half-read carries over.
            bool read = nvf.ReadNVFOld(path, data) == "OK"_L1;
            if (!read) {
                data = TZadoFILE{};
                read = nvf.ReadFileNVF(path, data) == 1;
            }
            if (!read || data.PartsRec.empty()) {
                AddLog(QObject::tr("RiloTanSetToFile:読込失敗ファイル：") + path);
            } else {
                // Only the first saved part changes. Code, update stamp, flag '0', all seven
                // entries of both band arrays and the price note come from the list's part; every
                // other field stays as read.
                TZadoParts &saved = data.PartsRec.front();
                setText(saved.RiloTanCode, code);
                setText(saved.Kousinday, nowStamp());
                saved.NBK_Flg = u'0';
                std::copy(std::begin(part.PriceRange), std::end(part.PriceRange), std::begin(saved.PriceRange));
                std::copy(std::begin(part.PriceRange2), std::end(part.PriceRange2), std::begin(saved.PriceRange2));
                saved.PriceBikou = part.PriceBikou;
                nvf.WriteFileNVF(path, data);
                AddLog(QObject::tr("RiloTanSetToFile:更新完了→ファイル：") + path);
            }
        }
        AddLog(QObject::tr("RiloTanSetToFile:該当するファイルの更新が終了しました"));
        return 0;
    } catch (const std::exception &e) {
        sMes = errorText(e);
        AddLog(QObject::tr("RiloTanSetToFile:エラー発生！：\r\n") + sMes);
        return -1;
    }
}

// Uploads the orders, then opens their confirmation page. A Mode above 20 returns -1 without a
// message. The address needs the SEQ that InsertVELTO_ORDER_TBL writes into the parts, so it is
// built after the insert; with SEQ 1234 it ends in "PAGEID=32&SEQ=1234&ORDER_MODE=2". A missing or
// failing Starter still returns 0.
int TOrvoDBMan::ORVOOrder(quint8 Mode, std::vector<TOrderFILE> &orders, QString &sMes)
{
    const QString prefix = u"ORVOOrder:"_s;
    BusyScope busy(*this);
    if (Mode > 20 || CheckCount(orders.size(), prefix, sMes) != 0)
        return -1;
    if (Stopped(prefix))
        return 0;
    try {
        AddLog(QObject::tr("ORVOOrder:注文データをアップロード中です"));
        if (InsertVELTO_ORDER_TBL(orders, sMes) != 0)
            return -1;
        AddLog(QObject::tr("ORVOOrder:注文データをアップロード完了しました"));
        const QString address = u"%1/trevo/velto-login.php?PAGEID=%2&SEQ=%3&ORDER_MODE=%4"_s.arg(
            TrevoSite(m_session.VeltowIni), u"32"_s, QString::number(firstPart(orders.front()).SEQ),
            QString::number(2));
        if (Starter && Starter(address))
            AddLog(QObject::tr("ORVOOrder:注文データ確認画面表示のため、ブラウザを起動しました"));
        return 0;
    } catch (const std::exception &e) {
        sMes = errorText(e);
        AddLog(prefix + sMes);
        return -1;
    }
}

// All rows share one velto_order_seq value, and each row's IDX is its list position. The parts get
// SEQ and IDX only after the insert succeeds, so a failed insert leaves them unchanged. Errors
// return -1 with sMes set, unlogged.
int TOrvoDBMan::InsertVELTO_ORDER_TBL(std::vector<TOrderFILE> &orders, QString &sMes)
{
    const QString prefix = u"InsertVELTO_ORDER_TBL:"_s;
    BusyScope busy(*this);
    if (CheckCount(orders.size(), prefix, sMes) != 0)
        return -1;
    try {
        SqlSession &db = sql();
        AddLog(QObject::tr("InsertVELTO_ORDER_TBL:見積No採番開始"));
        const qint64 seq = nextSeq(db, u"velto_order_seq"_s);
        AddLog(QObject::tr("InsertVELTO_ORDER_TBL:見積No採番終了"));
        const QString day = today();

        // All parts of the order in one statement: the order is stored whole or not at all.
        QStringList rows;
        QVariantList values;
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const TOrderFILE &order = orders[i];
            const TVeltoUserInfo &info = order.UserInfo;
            const TOderParts &part = firstPart(order);
            // Fifteen '?' per row plus now() for KOUSINTIME match the sixteen columns; two orders
            // give "VALUES (...), (...)" with 30 bound values.
            rows << u"(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, now(), ?)"_s;
            values << seq << int(i) << QString::number(info.CST_CD) << text(info.MC) << text(info.TokuCD)
                   << text(info.Company) << text(info.Chubuka) << text(info.ChuName) << text(info.Tel1)
                   << text(info.Fax1) << text(part.ChuNO) << text(part.SinaCD) << int(part.Suryo) << day
                   << emptyIfNull(FixedText::charText(part.Stoke));
            AddLog(QObject::tr("InsertVELTO_ORDER_TBL:注文対象コード：") + QuoteSql(text(info.TokuCD)));
        }
        AddLog(QObject::tr("InsertVELTO_ORDER_TBL:インサート実行開始"));
        db.Run(u"INSERT INTO VELTO_ORDER_TBL (SEQ, IDX, CST_CD, MC, TOKUCD, TOKUNAME, CHUBUKA, CHUNAME, TEL, FAX, "
               "CHUNO, SINACD, SURYO, TOUROKUDAY, KOUSINTIME, STOK_CD) VALUES "_s
                   + rows.join(u", "_s),
               values);
        AddLog(QObject::tr("InsertVELTO_ORDER_TBL:インサート実行終了"));
        for (std::size_t i = 0; i < orders.size(); ++i) {
            TOderParts &part = firstPart(orders[i]);
            part.SEQ = qint32(seq);
            // IDX fits quint8 because CheckCount limits the list to kMaxParts (100).
            part.IDX = quint8(i);
        }
        AddLog(QObject::tr("InsertVELTO_ORDER_TBL:注文追加処理終了"));
        return 0;
    } catch (const std::exception &e) {
        sMes = errorText(e);
        return -1;
    }
}

// Fills *AZadoFILE as a one-part Trevo part from the newest match and returns 1. An empty ASinacd
// or a null file returns -1 with sMes untouched. The search uses ASinacd_Org: the customer's V1-
// cabinet parts from the last kTrevoDays days whose TREVODRAW_OWN row (BAITAI_KBN 1) has a
// catalogue code beginning with it. ASinacd appears only in the not-found message.
int TOrvoDBMan::GetTrevoParts(const QString &ASinacd, const QString &ASinacd_Org, QString &sMes,
                              TZadoFILE *AZadoFILE)
{
    BusyScope busy(*this);
    if (ASinacd.isEmpty() || !AZadoFILE)
        return -1;
    try {
        SqlSession &db = sql();
        const QString customer = m_session.NowUserInfo.CUST_NO;
        AddLog(QObject::tr("GetTrevoParts:対象の部品検索開始"));
        // An empty original code matches nothing (it would otherwise begin every catalogue code).
        db.Run(u"SELECT H.PARTSID, TO_CHAR(H.REGISTRATIONDATE, 'YYMMDDHH24MISS') REGISTRATIONDATE, H.SINACD, "
               "H.CATALOGCODE, D.SINANM, D.SCATALOG, A.MEMO, A.USER_SINACD, A.USER_SINANM, A.DRAWING_CHECK, "
               "A.DESIGN, A.DRAFTING, A.COMPANY_NAME, A.DRAW_PART_NO, A.AMOUNT, "
               "(SELECT G.PDF FROM DIDOZU.TB_CABINET_DRAWING G WHERE G.SESSIONID = H.SESSIONID) DRAWING "
               "FROM (SELECT * FROM DIDOZU.TB_CABINET WHERE CST_CD = ? AND SUBSTR(SINACD, 1, 3) = 'V1-' "
               "AND REGISTRATIONDATE >= now() - make_interval(days => ?)) H, "
               "(SELECT SINACD, SINANM, SCATALOG FROM RODUVIRO.TREVODRAW_OWN WHERE BAITAI_KBN = '1' AND "
               "CST_CD = ? "
               "AND ? <> '' AND starts_with(SCATALOG, ?)) D, "
               "(SELECT * FROM DIDOZU.TB_CABINET_DRAWATTRIBUTE) A "
               "WHERE H.SESSIONID = A.SESSIONID AND H.SINACD = D.SINACD ORDER BY H.REGISTRATIONDATE DESC"_s,
               {customer, kTrevoDays, customer, ASinacd_Org, ASinacd_Org});
        AddLog(QObject::tr("GetTrevoParts:対象の部品検索終了"));
        if (db.IsEof()) {
            sMes = QObject::tr("対象データが見つかりませんでした。（下記の基本形状コードの分）\r\n") + ASinacd
                 + u"\r\n"_s + QObject::tr("追加工Trevo部品のダウンロードができませんでした。") + u"\r\n"_s
                 + QObject::tr("Web側のエクスポート機能をご利用ください");
            return -1;
        }
        // Suryo is a quint16, so an AMOUNT outside 0 to 65535 throws instead of wrapping.
        const int amount = intOf(db, u"AMOUNT"_s);
        if (amount < 0 || amount > 65535)
            throw AppError(QObject::tr("数値が不正です") + u"：AMOUNT=%1"_s.arg(amount));

        TZadoFILE &f = *AZadoFILE;
        f.Prop.PrtCount = 1;
        f.Ver = kNvfVersion;
        f.PartsRec.resize(1);
        TZadoParts &part = f.PartsRec.front();
        part.Sysver = m_session.REG_SysVer();
        part.IDX = 0;
        setText(part.RiloCode, db.GetValueAsString(u"PARTSID"_s));
        setText(part.SinaCD, db.GetValueAsString(u"SINACD"_s));
        setText(part.SinaNm, db.GetValueAsString(u"SINANM"_s));
        setText(part.CatalogCD, db.GetValueAsString(u"SCATALOG"_s));
        const QString catalogCode = db.GetValueAsString(u"CATALOGCODE"_s);
        // A part without its own CATALOGCODE keeps the original code it was searched by.
        setText(part.VeltoCD, catalogCode.isEmpty() ? ASinacd_Org : catalogCode);
        setText(part.UserSinacd, db.GetValueAsString(u"USER_SINACD"_s));
        setText(part.UserSinaNm, db.GetValueAsString(u"USER_SINANM"_s));
        setText(part.Shamei, db.GetValueAsString(u"COMPANY_NAME"_s));
        setText(part.Seizu, db.GetValueAsString(u"DRAFTING"_s));
        setText(part.Sekkei, db.GetValueAsString(u"DESIGN"_s));
        setText(part.Kenzu, db.GetValueAsString(u"DRAWING_CHECK"_s));
        setText(part.ZuBikou, db.GetValueAsString(u"MEMO"_s));
        setText(part.Buban, db.GetValueAsString(u"DRAW_PART_NO"_s));
        part.Suryo = quint16(amount);
        // TO_CHAR already gave twelve characters in nowStamp's layout; the same stamp serves as
        // save and update date.
        const QString registered = db.GetValueAsString(u"REGISTRATIONDATE"_s).left(12);
        setText(part.SaveDate, registered);
        setText(part.Kousinday, registered);
        part.isTrevo = 1;
        part.Mode = u'0';
        part.Kind = u'1';
        // The service's own drawing shows the machining it added; the program's drawing tools know
        // only the base part, so the part file keeps it as the part's drawing.
        part.DrawData = db.GetValueAsBinary(u"DRAWING"_s);
        // Only data starting with the PDF signature is kept, as kind '3'. Anything else, NULL
        // included, gives kind '0', no drawing and DataSize 0.
        part.DrawKind = part.DrawData.startsWith("%PDF-") ? u'3' : u'0';
        if (part.DrawKind == u'0')
            part.DrawData.clear();
        part.DataSize = decltype(part.DataSize)(part.DrawData.size());
        return 1;
    } catch (const std::exception &e) {
        sMes = errorText(e);
        return -1;
    }
}

// The output is cleared first, so a failed or empty lookup leaves no earlier drawing behind. Only
// the first matching row is read, and a zero-byte DXF counts as not found.
int TOrvoDBMan::GetTrevoDxf(const QString &ASinacd, QByteArray &dxf, QString &sMes)
{
    BusyScope busy(*this);
    dxf.clear();
    try {
        SqlSession &db = sql();
        db.Run(u"SELECT G.DXF FROM DIDOZU.TB_CABINET H JOIN DIDOZU.TB_CABINET_DRAWING G USING (SESSIONID) "
               "WHERE H.SINACD = ? AND G.DXF IS NOT NULL"_s,
               {ASinacd});
        if (!db.IsEof())
            dxf = db.GetValueAsBinary(u"DXF"_s);
        if (dxf.isEmpty()) {
            sMes = QObject::tr("追加工TrevoのDXFデータが見つかりませんでした。") + u"\r\n"_s + ASinacd;
            return -1;
        }
        return 1;
    } catch (const std::exception &e) {
        sMes = errorText(e);
        return -1;
    }
}

} // namespace Velto
