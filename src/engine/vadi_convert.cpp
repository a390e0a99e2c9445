/*
 * Converts between VADI codes, of the form "VADI-type-mate-fields-[target]-(groups)-{mirror}", and
 * standard catalogue codes, using rules from XCONV_VADI_STD_DATA.ini. Both directions begin with
 * parseVadi, which resets FVadiCodeRec, fills FID with the VADI fields, finds the rule by the
 * target's kind and the type and mirror code, and requires judge() to pass. applyReplacements then
 * builds the other code's fields from the rule's replacement list, working out formulas with
 * Velto_WeightCalc. Results go to ConvertCode, and also ConvertCode2 for a standard code; FStatus
 * gives "0" or "2" on success, "1" when no rule applies and "-1" for bad input.
 */
#include "engine/vadi_convert.h"

#include "app/root_path.h"
#include "engine/code_text.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "engine/weight_formula.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto", text);
}

// Hyphens become commas before comma-text splitting, so "A-B10-C" gives A, B10, C; an empty code
// gives no fields at all.
QStringList splitCode(const QString &code)
{
    if (code.isEmpty())
        return {};
    return splitCommaText(QString(code).replace(u'-', u','));
}

// "#" marks a field that has a name but no value, so it counts as no value, just like an absent
// name.
bool hasValue(const TNameValueList &ids, QStringView name)
{
    const QString v = ids.value(name);
    return !v.isEmpty() && v != u"#"_s;
}

// Splits a "|"-list and trims each name: "E| F" gives E and F.
QStringList listOf(const QString &text)
{
    QStringList names;
    for (const QString &n : text.split(u'|', Qt::SkipEmptyParts))
        names.append(n.trimmed());
    return names;
}

// "-(name,value)" groups of a "|"-list of name=value.
QString followUpGroups(const QString &list)
{
    // "E=1|F=2" gives "-(E,1)-(F,2)".
    QString text;
    for (const QString &pair : list.split(u'|', Qt::SkipEmptyParts)) {
        QString rest = pair;
        const QString name = PopToken(rest, u"=");
        text += u"-("_s + name + u',' + rest + u')';
    }
    return text;
}

// The judgement over the parameters of a code, in their order.
class Judge
{
public:
    // Judge keeps only a reference to the parameter list, so it must not outlive that list;
    // judge() uses it within one call.
    explicit Judge(const QList<TParam> &params) : m_params(params) {}

    // Only the first parameter of a name counts; all checks ignore later duplicates.
    const TParam *first(QStringView name) const
    {
        for (const TParam &p : m_params) {
            if (p.ParamStr == name)
                return &p;
        }
        return nullptr;
    }
    // An absent parameter, or a value such as "#" that does not parse as a number, gives nullopt.
    std::optional<double> number(QStringView name) const
    {
        const TParam *p = first(name);
        if (!p)
            return std::nullopt;
        bool ok = false;
        const double v = p->ParamVal.trimmed().toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    // True when there is no E, or when the first E is numerically zero; E "#" gives false.
    bool noEOrZero() const
    {
        if (!first(u"E"))
            return true;
        const std::optional<double> e = number(u"E");
        return e && *e == 0;
    }
    bool noZ() const { return !first(u"Z"); }
    // Scans in code order: true when an E comes before any Z or neither appears.
    bool noZBeforeFirstE() const
    {
        for (const TParam &p : m_params) {
            if (p.ParamStr == u"E"_s)
                return true;
            if (p.ParamStr == u"Z"_s)
                return false;
        }
        return true;
    }
    // For example, A=100, X=10, V=80, W=40 and L=20 pass. A missing or non-numeric value fails.
    bool vIsAMinus2XAndLIsHalfW() const
    {
        const auto v = number(u"V"), a = number(u"A"), x = number(u"X"), l = number(u"L"), w = number(u"W");
        return v && a && x && l && w && same(*v, *a - 2 * *x) && same(*l, *w / 2);
    }
    bool lAtLeastX() const
    {
        const auto l = number(u"L"), x = number(u"X");
        return l && x && *l >= *x;
    }
    // The N/NA pair decides when both are present. M/MA is checked only otherwise, and with
    // neither pair the check fails.
    bool pairsEqual() const
    {
        if (first(u"N") && first(u"NA"))
            return equal(u"N", u"NA");
        if (first(u"M") && first(u"MA"))
            return equal(u"M", u"MA");
        return false;
    }

private:
    // Equality allows an absolute difference below 1e-9.
    static bool same(double a, double b) { return std::fabs(a - b) < 1e-9; }
    bool equal(QStringView a, QStringView b) const
    {
        const auto x = number(a), y = number(b);
        return x && y && same(*x, *y);
    }

    const QList<TParam> &m_params;
};

} // namespace

// An empty root falls back to the application's root path.
TXConvertVadiStd::TXConvertVadiStd(const QString &root)
    : FEXE_PATH(root.isEmpty() ? Velto::rootPath() : root)
{
}

// Always returns false, so callers can return fail(...) directly.
bool TXConvertVadiStd::fail(const QString &status, const QString &message)
{
    FStatus = status;
    FResultMes = message;
    return false;
}

// Each field becomes a trimmed name and value, and an empty value is stored as "#". ids keeps the
// first occurrence of a name, while params, when given, gets every field numbered from 1. It fails
// with "-1" when a field cannot be split or both its parts are empty.
bool TXConvertVadiStd::splitFields(const QStringList &fields, TNameValueList &ids, QList<TParam> *params)
{
    int index = 0;
    for (const QString &field : fields) {
        QString name;
        QString value;
        QString ignored;
        if (!SplitCodeField(field, name, value, ignored))
            return fail(u"-1"_s, tr("パラメータの分解に失敗"));
        name = name.trimmed();
        value = value.trimmed();
        if (name.isEmpty() && value.isEmpty())
            return fail(u"-1"_s, tr("パラメータが空です。カタログコードを確認してください。"));
        if (value.isEmpty())
            value = u"#"_s;
        if (!ids.contains(name))
            ids.set(name, value);
        if (params)
            params->append({++index, name, value});
    }
    return true;
}

bool TXConvertVadiStd::parseVadi(const QString &vadiCode)
{
    TVadiCodeRec &rec = FVadiCodeRec;
    const QString kind = rec.Kind;
    // The record is cleared but Kind is carried over, since each caller sets it just before.
    rec = TVadiCodeRec();
    rec.Kind = kind;
    FID.clear();
    m_markedFields.clear();
    if (vadiCode.isEmpty())
        return fail(u"-1"_s, tr("VADIコードが空です"));
    if (!vadiCode.startsWith(u"VADI-"_s))
        return fail(u"-1"_s, tr("VADI-で始まるコードが必要です"));

    // After "VADI-", the first token is the type and the second the mate code; Sinacd joins them
    // with "-".
    rec.CatalogCode = vadiCode.mid(5);
    QString rest = rec.CatalogCode;
    rec.TypeCode = PopToken(rest, u"-").trimmed();
    rec.MateCode = PopToken(rest, u"-").trimmed();
    rec.Sinacd = rec.TypeCode + u'-' + rec.MateCode;

    qsizetype start = -1;
    qsizetype end = -1;
    // The "[...]" target information is required; it is cut out of rest together with a "-" before
    // it.
    rec.PartsInfoDB = textBetween(rest, u'[', u']', &start, &end);
    if (start < 0 || end < 0)
        return fail(u"-1"_s, tr("設計対象商品情報が欠落しています"));
    if (start > 0 && rest.at(start - 1) == u'-')
        --start;
    rest.remove(start, end - start + 1);
    const QStringList target = splitCommaText(rec.PartsInfoDB);
    const QString targetKind = target.value(0).trimmed();
    // This mirror code may still be replaced by a later "{...}" field.
    rec.MirrorCode = textBetween(rest, u'{', u'}');

    // The rule: section by the design target's kind, key by type and mirror code.
    QString section;
    // Column 0 of the target picks the section. A kind other than 1 to 5 leaves it empty, which
    // fails with "1" and no message, just like a missing rule.
    if (targetKind == u"1"_s)
        section = u"SENSOR"_s;
    else if (targetKind == u"2"_s)
        section = u"MOTOR"_s;
    else if (targetKind == u"3"_s || targetKind == u"4"_s || targetKind == u"5"_s)
        section = u"CYLINDER"_s;
    const IniTable rules = IniTable::load(tablePath(FEXE_PATH, u"XCONV_VADI_STD_DATA.ini"_s));
    // The rule key is "type", or "type-mirror" when a mirror code is present.
    const QString key = rec.MirrorCode.isEmpty() ? rec.TypeCode : rec.TypeCode + u'-' + rec.MirrorCode;
    const QString rule = section.isEmpty() ? QString() : rules.value(section, key).trimmed();
    if (rule.isEmpty())
        return fail(u"1"_s, QString());

    // Follow-up groups "(name,value)" become name=value parameters.
    QStringList followUps;
    // Each "(a,b)" group is cut out with a "-" before it and stored as "a=b"; for example
    // "-X1-(P,3)" leaves "-X1" and adds "P=3". The loop stops at the first "(" without a ")".
    for (qsizetype at = rest.indexOf(u"(");; at = rest.indexOf(u"(")) {
        if (at < 0)
            break;
        const qsizetype close = rest.indexOf(u')', at);
        if (close < 0)
            break;
        QString group = rest.mid(at + 1, close - at - 1);
        followUps.append(group.replace(u',', u'='));
        const qsizetype from = (at > 0 && rest.at(at - 1) == u'-') ? at - 1 : at;
        rest.remove(from, close - from + 1);
    }
    rec.TuizuiParams = followUps.join(u'|');
    // Stripping the leading hyphens keeps splitCode from producing an empty first field.
    while (rest.startsWith(u'-'))
        rest.remove(0, 1);

    QStringList plain;
    QStringList kotei;
    QStringList hanKotei;
    for (const QString &field : splitCode(rest)) {
        // "@" marks a fixed field and "$" a semi-fixed one. Their names go to the lists, the whole
        // marked field to m_markedFields for the reverse conversion, and the field without its
        // mark to the ordinary fields.
        if (field.startsWith(u'@') || field.startsWith(u'$')) {
            QString name;
            QString value;
            QString ignored;
            SplitCodeField(field.mid(1), name, value, ignored);
            (field.startsWith(u'@') ? kotei : hanKotei).append(name);
            m_markedFields.append(field);
            // Fixed and semi-fixed parameters keep their values for the conversion too.
            plain.append(field.mid(1));
        } else if (field.startsWith(u'{')) {
            // A "{m}" field sets the mirror code and is not a parameter.
            rec.MirrorCode = field.mid(1).chopped(field.endsWith(u'}') ? 1 : 0);
        } else {
            plain.append(field);
        }
    }
    rec.KoteiParms = kotei.join(u'|');
    rec.HanKoteiParms = hanKotei.join(u'|');
    if (!splitFields(plain, FID, &rec.Params))
        return false;
    rec.ParamCount = int(rec.Params.size());

    // The rule's fields: judgement digit, standard Rilo code, judgement string, parameter lists,
    // then the two replacement lists after "$", each in a pair of enclosing characters.
    QString ruleText = rule;
    // A rule reads "head$toStd$toVadi". The head's nine comma columns fill the fields below, and
    // each replacement list loses its first and last character, so "[A,B]" gives "A,B"; anything
    // shorter than two characters gives an empty list.
    const QString head = PopToken(ruleText, u"$");
    const QString toStd = PopToken(ruleText, u"$").trimmed();
    const QString toVadi = ruleText.trimmed();
    const QStringList cols = splitCommaText(head);
    rec.HanteiDigit = cols.value(0).trimmed();
    rec.StdRiloCD = cols.value(1).trimmed();
    rec.HanteiStr = cols.value(2).trimmed();
    rec.BaseHoleParamsDB = cols.value(3).trimmed();
    rec.KoteiParamsDB = cols.value(4).trimmed();
    rec.HanKoteiParamsDB = cols.value(5).trimmed();
    rec.TuizuiParamsDB = cols.value(6).trimmed();
    rec.EtcHissuParamsDB = cols.value(7).trimmed();
    rec.SameValParamsDB = cols.value(8).trimmed();
    rec.Okikae_to_Std = toStd.size() >= 2 ? toStd.mid(1, toStd.size() - 2) : QString();
    rec.Okikae_to_Vadi = toVadi.size() >= 2 ? toVadi.mid(1, toVadi.size() - 2) : QString();
    m_targetKind = targetKind;

    // A failed judgement gives status "1" with no message.
    if (!judge())
        return fail(u"1"_s, QString());
    return true;
}

// Digit "0" always passes. Otherwise the checks that a digit selects depend on the target kind:
// kinds 3 to 5 share the last table, and a digit not listed for the kind fails.
bool TXConvertVadiStd::judge() const
{
    const Judge j(FVadiCodeRec.Params);
    const QString &d = FVadiCodeRec.HanteiDigit;
    if (d == u"0"_s)
        return true;
    if (m_targetKind == u"1"_s) {
        if (d == u"1"_s)
            return j.noEOrZero();
        if (d == u"2"_s)
            return j.pairsEqual();
        if (d == u"3"_s)
            return j.lAtLeastX();
        return false;
    }
    if (m_targetKind == u"2"_s) {
        if (d == u"1"_s)
            return j.noEOrZero() && j.vIsAMinus2XAndLIsHalfW();
        if (d == u"2"_s)
            return j.noZBeforeFirstE() && j.noEOrZero();
        if (d == u"3"_s)
            return j.vIsAMinus2XAndLIsHalfW();
        if (d == u"4"_s)
            return j.noZ();
        if (d == u"5"_s)
            return j.noZ() && j.lAtLeastX();
        if (d == u"6"_s)
            return j.noZBeforeFirstE() && j.noEOrZero() && j.lAtLeastX();
        return false;
    }
    if (d == u"1"_s)
        return j.noEOrZero();
    if (d == u"2"_s)
        return j.pairsEqual();
    if (d == u"3"_s)
        return j.vIsAMinus2XAndLIsHalfW();
    if (d == u"4"_s)
        return j.noZ();
    if (d == u"5"_s)
        return j.lAtLeastX();
    if (d == u"6"_s)
        return j.noZ() && j.lAtLeastX();
    return false;
}

// Items are "source,target1;target2", separated by "|". A plain source is looked up by its
// upper-case name; each target is then appended as "-target" plus the value, or alone for "#", and
// a missing source is skipped. A formula's operands must be numbers, known fields or base-hole
// parameters, and the latter are set to "0" in ids: with base "D0|H0" and A=5, "A+D" appends
// "-T5".
bool TXConvertVadiStd::applyReplacements(const QString &list, TNameValueList &ids, QString &code)
{
    static const QRegularExpression separators(u"[+\\-*/]"_s);
    const QString &base = FVadiCodeRec.BaseHoleParamsDB;
    // A name is in the base list when name + "0" is one whole "|"-entry: "D0|H0" holds D and H but
    // not D1.
    auto inBase = [&](const QString &name) {
        return !name.isEmpty() && (base == name + u'0' || base.startsWith(name + u"0|"_s) ||
                                   base.contains(u'|' + name + u"0|"_s) || base.endsWith(u'|' + name + u'0'));
    };
    for (QString item : list.split(u'|', Qt::SkipEmptyParts)) {
        const QString source = PopToken(item, u",").trimmed();
        QStringList targets;
        for (const QString &t : item.trimmed().split(u';'))
            targets.append(t.trimmed());
        const bool formula = source.contains(u'+') || source.contains(u'-') || source.contains(u'*') ||
                             source.contains(u'/');
        if (!formula) {
            if (!ids.contains(source.toUpper()))
                continue;
            const QString value = ids.value(source.toUpper()).trimmed();
            for (const QString &t : targets)
                code += u'-' + t + (value == u"#"_s ? QString() : value);
            continue;
        }
        QString bare = source;
        bare.remove(u' ').remove(u'(').remove(u')');
        for (const QString &operand : bare.split(separators, Qt::SkipEmptyParts)) {
            if (isDecimalNumber(operand) || ids.contains(operand))
                continue;
            if (!inBase(operand))
                return fail(u"-1"_s, tr("置換の計算式に必要なパラメータがありません（") + operand + tr("）"));
            ids.set(operand, u"0"_s);
        }
        // Every field whose value parses as a number becomes a variable of the formula.
        QMap<QString, double> vars;
        for (const TNameValueList::Pair &p : ids.pairs()) {
            bool ok = false;
            const double v = p.second.trimmed().toDouble(&ok);
            if (ok && !p.first.isEmpty())
                vars.insert(p.first, v);
        }
        // A result that cannot be worked out appends the bare target; a negative one fails with
        // "-1".
        const std::optional<double> result = Velto_WeightCalc(source, vars);
        if (result && *result < 0)
            return fail(u"-1"_s, tr("置換の計算式の結果がマイナスで不正です（") + source + tr("）"));
        for (const QString &t : targets)
            code += u'-' + t + (result ? formatShortestNumber(*result) : QString());
    }
    return true;
}

bool TXConvertVadiStd::ConverVadiToStd(const QString &vadiCode)
{
    // Kind "0" marks this direction in the record before parseVadi, which keeps it.
    FConvertDirection = tcVadiToStd;
    FVadiCodeRec.Kind = u"0"_s;
    FStatus.clear();
    FResultMes.clear();
    if (!parseVadi(vadiCode))
        return false;
    TVadiCodeRec &rec = FVadiCodeRec;

    // The standard code starts from the rule's Rilo code and the VADI mate code, then gets the
    // replaced fields from FID.
    QString c = rec.StdRiloCD + u'-' + rec.MateCode;
    if (!applyReplacements(rec.Okikae_to_Std, FID, c))
        return false;
    TNameValueList cIds;
    // The built code is split again so cIds shows which fields the standard code carries, first
    // occurrence winning.
    if (!splitFields(splitCode(c), cIds, nullptr))
        return false;

    QString c2;
    // The second code adds the base-hole fields ("D0|H0" gives "-D0-H0") when the rule lists them
    // and the judgement parameter has no value in the standard code.
    if (!rec.BaseHoleParamsDB.isEmpty() && !hasValue(cIds, rec.HanteiStr))
        c2 = c + u'-' + QString(rec.BaseHoleParamsDB).replace(u'|', u'-');
    // Fixed parameters that have a value get "@" before their first occurrence in both codes.
    for (const QString &name : listOf(rec.KoteiParamsDB)) {
        if (!hasValue(cIds, name))
            continue;
        const QString field = name + cIds.value(name);
        replaceFirst(c, u'-' + field, u"-@"_s + field);
        replaceFirst(c2, u'-' + field, u"-@"_s + field);
    }
    // The follow-up groups come from the rule, not from the input code.
    const QString followUps = followUpGroups(rec.TuizuiParamsDB);
    c += followUps;
    if (!c2.isEmpty())
        c2 += followUps;
    c = u"VADI-"_s + c + u"-["_s + rec.PartsInfoDB + u']';
    if (!c2.isEmpty())
        c2 = u"VADI-"_s + c2 + u"-["_s + rec.PartsInfoDB + u']';

    const IniTable typeCheck = IniTable::load(tablePath(FEXE_PATH, u"ZEZ_TYPE_CHECK.ini"_s));
    QString riloType = rec.StdRiloCD;
    riloType = PopToken(riloType, u"-");
    // Status "2" when the TREVO entry of the Rilo code, or of its first token, is "2"; otherwise
    // "0".
    const bool both = typeCheck.value(u"TREVO", rec.StdRiloCD).trimmed() == u"2"_s ||
                      typeCheck.value(u"TREVO", riloType).trimmed() == u"2"_s;
    rec.ConvertCode = c;
    rec.ConvertCode2 = c2;
    FStatus = both ? u"2"_s : u"0"_s;
    return true;
}

bool TXConvertVadiStd::ConverStdToVadi(const QString &catalogCode, const QString &vadiCode)
{
    FConvertDirection = tcStdToVadi;
    // Kind "1" marks the standard-to-VADI direction before parseVadi, which keeps it.
    FVadiCodeRec.Kind = u"1"_s;
    FStatus.clear();
    FResultMes.clear();
    if (catalogCode.isEmpty())
        return fail(u"-1"_s, tr("カタログコードが空です"));
    if (!vadiCode.startsWith(u"VADI-"_s))
        return fail(u"-1"_s, tr("VADI-で始まるコードが必要です"));

    // A standard code given in VADI form loses its markers and groups.
    QString std = catalogCode;
    // Markers after "-" and the "-[...]", "-(...)" and "-{...}" groups are removed:
    // "VADI-T-M-@E1-[1,2]" gives "T-M-E1".
    if (std.startsWith(u"VADI-"_s)) {
        std = std.mid(5);
        std.replace(u"-@"_s, u"-"_s).replace(u"-$"_s, u"-"_s);
        static const QRegularExpression groups(u"-(\\[[^\\]]*\\]|\\([^)]*\\)|\\{[^}]*\\})"_s);
        std.remove(groups);
    }
    if (!parseVadi(vadiCode))
        return false;
    TVadiCodeRec &rec = FVadiCodeRec;
    // The standard fields are set only after parseVadi, because it clears the record.
    rec.Std_Snacd = std;
    QString rest = std;
    rec.Std_TypeCode = PopToken(rest, u"-").trimmed();
    rec.Std_MateCode = PopToken(rest, u"-").trimmed();

    FID2.clear();
    if (!splitFields(splitCode(rest), FID2, &rec.Params2))
        return false;
    rec.ParamCount2 = int(rec.Params2.size());
    QString c = rec.TypeCode + u'-' + rec.MateCode;
    if (!applyReplacements(rec.Okikae_to_Vadi, FID2, c))
        return false;

    // The result is split again without its type and mate code, so FID2 holds only the converted
    // fields.
    QString cRest = c;
    PopToken(cRest, u"-");
    PopToken(cRest, u"-");
    FID2.clear();
    if (!splitFields(splitCode(cRest), FID2, nullptr))
        return false;

    const QStringList kotei = listOf(rec.KoteiParamsDB);
    const QStringList hanKotei = listOf(rec.HanKoteiParamsDB);
    // The code joins the VADI type with the standard code's mate code.
    QString code = rec.TypeCode + u'-' + rec.Std_MateCode;
    for (const TNameValueList::Pair &p : FID2.pairs()) {
        QString name = p.first;
        // A name in both rule lists ends up as "$@name".
        if (kotei.contains(name))
            name = u'@' + name;
        if (hanKotei.contains(p.first))
            name = u'$' + name;
        code += u'-' + name + (p.second == u"#"_s ? QString() : p.second);
    }
    // Marked fields of the input VADI code are added back when the converted code has no value for
    // that name.
    for (const QString &field : std::as_const(m_markedFields)) {
        QString name;
        QString value;
        QString ignored;
        SplitCodeField(field.mid(1), name, value, ignored);
        if (!hasValue(FID2, name))
            code += u'-' + field;
    }
    // The input code's own follow-up groups and mirror code are carried over, with the mirror
    // last.
    code += followUpGroups(rec.TuizuiParams);
    code = u"VADI-"_s + code + u"-["_s + rec.PartsInfoDB + u']';
    if (!rec.MirrorCode.isEmpty())
        code += u"-{"_s + rec.MirrorCode + u'}';
    rec.ConvertCode = code;
    FStatus = u"0"_s;
    return true;
}

} // namespace Velto::Engine
