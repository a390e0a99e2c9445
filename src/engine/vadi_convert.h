#pragma once

#include "engine/catalog_code.h"
#include "engine/name_value_list.h"

#include <QList>
#include <QString>

namespace Velto::Engine {

enum TConvertDirection { tcVadiToStd, tcStdToVadi };

// A VADI code taken apart, with the conversion rule that applies to it.
struct TVadiCodeRec
{
    QString Kind;        // "0" VADI to standard, "1" standard to VADI
    QString Sinacd;      // type and material fields of the VADI code
    QString Std_Snacd;   // the standard code
    QString CatalogCode; // the VADI code without "VADI-"
    QString TypeCode;
    QString Std_TypeCode;
    QString Std_MateCode;
    QString KoteiParms;    // fixed parameter names, "|"-separated
    QString HanKoteiParms; // semi-fixed parameter names
    QString TuizuiParams;  // follow-up parameters as name=value, "|"-separated
    QString PartsInfoDB;   // design target: kind, SEQ, further fields
    QString MirrorCode;
    QString ConvertCode;
    QString ConvertCode2;
    QString StdRiloCD;
    QString MateCode;
    QString HanteiStr;
    QString BaseHoleParamsDB;
    QString KoteiParamsDB;
    QString HanKoteiParamsDB;
    QString TuizuiParamsDB;
    QString EtcHissuParamsDB;
    QString SameValParamsDB;
    QString Okikae_to_Std;
    QString Okikae_to_Vadi;
    QString HanteiDigit; // the rule's judgement digit
    int ParamCount = 0;
    QList<TParam> Params;
    int ParamCount2 = 0;
    QList<TParam> Params2;
};

// Converts VADI codes into standard codes and back by the rules of "XCONV_VADI_STD_DATA.ini".
// Results: FStatus "0" converted, "1" no rule applies, "2" converted with a second form,
// "-1" error with FResultMes.
class TXConvertVadiStd
{
public:
    explicit TXConvertVadiStd(const QString &root = {});

    bool ConverVadiToStd(const QString &vadiCode);
    bool ConverStdToVadi(const QString &catalogCode, const QString &vadiCode);

    TConvertDirection FConvertDirection = tcVadiToStd;
    TVadiCodeRec FVadiCodeRec;
    QString FResultMes;
    TNameValueList FID;
    TNameValueList FID2;
    QString FEXE_PATH;
    QString FStatus;
    QString FResponse; // the answer XML, filled by the request functions
    QString FResMes;

private:
    bool fail(const QString &status, const QString &message);
    // Takes the VADI code apart, finds its rule and judges it. False with FStatus set when the
    // conversion cannot go on.
    bool parseVadi(const QString &vadiCode);
    bool judge() const;
    // Evaluates a replacement list against `ids`, appending "-target value" items to `code`.
    bool applyReplacements(const QString &list, TNameValueList &ids, QString &code);
    // Splits "name value" fields of a code part into `ids` (empty values as "#").
    bool splitFields(const QStringList &fields, TNameValueList &ids, QList<TParam> *params);

    QStringList m_markedFields; // the source's "@"/"$" fields as written
    QString m_targetKind;       // the design target's kind, "1" to "5"
};

} // namespace Velto::Engine
