/*
 * Computes a part's weight in grams from its catalogue code. Execute resets the results, then
 * compute parses the code, loads "VELTO_CALC_DATA.ini" from the install root and fills the parsed
 * record step by step: the weight class and bearing flag from TYPES, the specific gravity from the
 * material tables, then either a bearing lookup or a CALC_FORM formula evaluated by
 * Velto_WeightCalc. Each step stops at its first fault, with a prefixed message in FResultMes and
 * a result of 0. VeltoCalcWeight wraps one throwaway calculator for callers that want only the
 * number and the message.
 */
#include "engine/weight_calc.h"

#include "app/root_path.h"
#include "engine/code_text.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "engine/weight_formula.h"

#include <QCoreApplication>

#include <cfenv>
#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto", text);
}

} // namespace

// Forces round-to-nearest, ties to even, for this call only and restores the caller's mode
// afterwards. Callers add 0.5 first: 12.3 becomes 12.8 and gives 13, 13.0 becomes 13.5 and gives
// 14, and 12.0 becomes 12.5 and gives 12.
double roundHalfEven(double value)
{
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(old);
    return r;
}

TVeltoWtCalc::TVeltoWtCalc(const QString &root)
    : FEXE_PATH(root.isEmpty() ? Velto::rootPath() : root)
{
}

int TVeltoWtCalc::Execute(const QString &code)
{
    // Cleared before the empty check, so an empty code leaves nothing from an earlier call behind.
    FResultMes.clear();
    FSikiForm.clear();
    FSiki.clear();
    FCalcExpre = code;
    if (code.isEmpty())
        return 0;
    // Exceptions from parsing, table loading or evaluation become the message instead of leaving
    // the call, and the result is then 0.
    try {
        return compute(code);
    } catch (const std::exception &e) {
        FResultMes = QString::fromLocal8Bit(e.what());
    }
    return 0;
}

int TVeltoWtCalc::compute(const QString &code)
{
    QString parseMessage;
    if (!ParseCatalogCode(code, FVeltoCode, tkVelto, parseMessage)) {
        FResultMes = tr("カタログコードのパースエラー：") + parseMessage;
        return 0;
    }
    const IniTable table = IniTable::load(tablePath(FEXE_PATH, u"VELTO_CALC_DATA.ini"_s));
    TCataLogCodeRec &rec = FVeltoCode;

    // Weight class and bearing flag.
    {
        QString error;
        if (rec.TypeCode.isEmpty()) {
            error = tr("Riloコードが空です");
        } else {
            // A TYPES row reads as the weight class, a comma, then a flag that is "1" for
            // bearings.
            QString value = table.value(u"TYPES", rec.TypeCode);
            if (value.isEmpty()) {
                error = tr("Riloコードの重量区分データがありません");
            } else {
                rec.WKBN = PopToken(value, u",").trimmed();
                rec.isBearing = value.trimmed() == u"1"_s;
                if (rec.WKBN.isEmpty())
                    error = tr("Riloコードの重量区分値がありません");
            }
        }
        if (!error.isEmpty()) {
            FResultMes = tr("重量係数取得エラー：") + error;
            return 0;
        }
    }

    // Specific gravity from the material (the second field).
    {
        QString error;
        // At least three fields are required: the second names the material, and the third is read
        // by the bearing and gear lookups below.
        if (rec.ParamCount < 3) {
            error = tr("パラメータの数不足しています：") + QString::number(rec.ParamCount);
        } else {
            const TParam &mate = rec.Params.at(1);
            const QString material = mate.ParamStr + mate.ParamVal.trimmed();
            if (material.isEmpty()) {
                error = tr("材質コードが空です");
            } else {
                // A type and material pair listed in MATE_DUP_GP takes the part of the MATE_DUP
                // row before the comma; every other type takes the part after it. Materials absent
                // from MATE_DUP fall back to the plain MATE table.
                rec.MateGroup = table.contains(u"MATE_DUP_GP", QString(rec.TypeCode + u'-' + material)) ? u"RE"_s
                                                                                                : u"AL"_s;
                QString dup = table.value(u"MATE_DUP", material);
                if (!dup.isEmpty()) {
                    const QString re = PopToken(dup, u",").trimmed();
                    rec.WK = rec.MateGroup == u"RE"_s ? re : dup.trimmed();
                } else {
                    rec.WK = table.value(u"MATE", material).trimmed();
                }
                if (rec.WK.isEmpty())
                    error = tr("比重のデータがありません：") + material;
            }
        }
        if (!error.isEmpty()) {
            FResultMes = tr("比重取得エラー：") + error;
            return 0;
        }
    }

    // The weight itself.
    QString error;
    int weight = 0;
    // Bearings skip the formula: the weight comes straight from the BEARING row keyed by the third
    // field's name and value.
    if (rec.isBearing) {
        const TParam &third = rec.Params.at(2);
        const QString key = third.ParamStr + third.ParamVal.trimmed();
        const QString value = table.value(u"BEARING", key).trimmed();
        bool ok = false;
        const double x = value.toDouble(&ok);
        if (!ok)
            error = tr("ベアリング重量が不正です：") + value;
        else
            weight = int(roundHalfEven(x + 0.5));
    } else {
        // ID is refilled from this code's fields, so no values from an earlier code remain.
        ID.clear();
        for (const TParam &p : rec.Params)
            ID.set(p.ParamStr, p.ParamVal);
        FSikiForm = table.value(u"CALC_FORM", rec.WKBN);
        if (FSikiForm.isEmpty()) {
            error = tr("計算式が見つかりませんでした：") + rec.WKBN;
        } else {
            QString siki = FSikiForm;
            replaceFirst(siki, u"WK"_s, rec.WK);
            // Class 103 formulas take a gear value from the GEAR table, keyed by the third field's
            // value, and use 12.5 when the table gives none.
            if (rec.WKBN == u"103"_s) {
                QString gear = rec.ParamCount >= 3 ? table.value(u"GEAR", rec.Params.at(2).ParamVal.trimmed())
                                                   : QString();
                if (gear.trimmed().isEmpty())
                    gear = u"12.5"_s;
                replaceFirst(siki, u"g"_s, gear.trimmed());
            }
            // From the last field down, so that "#12" is not taken for "#1".
            for (int i = rec.ParamCount; i >= 1; --i)
                siki.replace(u'#' + QString::number(i), rec.Params.at(i - 1).ParamVal.trimmed());
            FSiki = siki;
            const std::optional<double> result = Velto_WeightCalc(siki);
            if (!result) {
                error = tr("計算式実行でエラー：") + siki;
            } else {
                const double w = roundHalfEven(*result + 0.5);
                // Results outside 1 to 99999 grams count as failures, so a formula that yields 0
                // or a negative value never returns a weight.
                if (w < 1 || w > 99999)
                    error = tr("計算結果が不正です：") + formatShortestNumber(w);
                else
                    weight = int(w);
            }
        }
    }
    if (!error.isEmpty()) {
        FResultMes = tr("重量計算エラー：") + error;
        return 0;
    }
    // The weight is stored in the record only when every step has succeeded.
    rec.Weight = weight;
    return weight;
}

int VeltoCalcWeight(const QString &code, QString &message, const QString &root)
{
    message.clear();
    if (code.isEmpty())
        return 0;
    TVeltoWtCalc calc(root);
    const int weight = calc.Execute(code);
    // Only a non-positive weight copies the calculator's reason, so a positive result leaves the
    // message empty.
    if (weight <= 0)
        message = calc.FResultMes;
    return weight;
}

} // namespace Velto::Engine
