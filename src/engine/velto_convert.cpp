/*
 * Converts standard catalog codes into Velto codes by filling a template chosen from an INI table.
 * TVeltoConvert::Execute handles the single code from StdSinaCD(), while TVeltoConvertEx runs
 * convertOne for each FConvListArray entry, first checking required fields, whole-code changes and
 * excluded types from its own table before convertByTemplate. Both paths call selectTemplate,
 * applyBraces, checkBrackets and thicknessText in that order: a template is picked, its {} and <>
 * parts are resolved, the brackets are checked, and then its [] replacement list is expanded into
 * "-name value" pieces. Each step reports failure by setting FResultMes, which the callers test,
 * and ID holds the fields the replacement list may read.
 */
#include "engine/velto_convert.h"

#include "app/prompt_service.h"
#include "app/root_path.h"
#include "engine/code_text.h"
#include "engine/comma_text.h"
#include "engine/weight_formula.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <exception>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

// Every message of this file is translated under the one "Velto" context.
QString tr(const char *text)
{
    return QCoreApplication::translate("Velto", text);
}

// selectTemplate stores this message in FResultMes when no DATA key matches the code.
QString noTemplateMessage()
{
    return tr("型式変換ツールは 2009年度版カタログ掲載　板金/プレート加工品（KB□□□/KP□□□ のみ）が対象です。\r\n"
              "また、現型式は先頭５文字以上を入力してください。");
}

// convertOne uses this message both for codes of 11 characters or fewer and when no PARAM_DATA
// rule matches.
QString tooShortMessage()
{
    return tr("型式変換ツールは 2009年度版カタログ掲載　板金/プレート加工品（KB□□□/KP□□□ のみ）が対象です。\r\n"
              "また、現型式は発注型式を入力してください。");
}

// Any one of the four operator characters marks a source as a formula to evaluate, not a field
// name to look up.
bool isFormula(const QString &source)
{
    return source.contains(u'+') || source.contains(u'-') || source.contains(u'*') || source.contains(u'/');
}

// The names a formula uses: its tokens between operators and brackets that are not numbers.
QStringList formulaOperands(const QString &formula)
{
    static const QRegularExpression separators(u"[+\\-*/()]"_s);
    QString text = formula;
    text.remove(u' ');
    QStringList names;
    // Example: "(W + 2) * H" loses its spaces and splits into "W", "2" and "H"; "2" is a number
    // and is dropped, giving ["W", "H"].
    for (const QString &token : text.split(separators, Qt::SkipEmptyParts)) {
        if (!isDecimalNumber(token))
            names.append(token);
    }
    return names;
}

// The field of that name after the first one, or nullptr.
const TParam *laterField(const TCataLogCodeRec &rec, const QString &name)
{
    // The search starts at index 1, so the first field is never returned; the name is trimmed and
    // upper-cased before the exact comparison with ParamStr.
    const QString upper = name.trimmed().toUpper();
    for (qsizetype i = 1; i < rec.Params.size(); ++i) {
        if (rec.Params.at(i).ParamStr == upper)
            return &rec.Params.at(i);
    }
    return nullptr;
}

// Numeric values of the fields after the first, bound by name for formula evaluation.
QMap<QString, double> fieldVariables(const TCataLogCodeRec &rec, const TNameValueList *only = nullptr)
{
    QMap<QString, double> vars;
    for (qsizetype i = 1; i < rec.Params.size(); ++i) {
        const TParam &p = rec.Params.at(i);
        // Only the first field of each name is bound, and empty names are skipped; a value that
        // does not parse as a number leaves its name unbound for the formula.
        if (p.ParamStr.isEmpty() || vars.contains(p.ParamStr))
            continue;
        // With `only` given, fields absent from it are left out; convertByTemplate passes ID so
        // that only consumed fields are bound.
        if (only && !only->contains(p.ParamStr))
            continue;
        bool ok = false;
        const double v = p.ParamVal.trimmed().toDouble(&ok);
        if (ok)
            vars.insert(p.ParamStr, v);
    }
    return vars;
}

// A source,targets item of a replacement list.
struct Item
{
    QString source;
    QStringList targets;
};

QList<Item> splitItems(const QString &list)
{
    QList<Item> items;
    // Each "|"-separated item has the form "source,target1;target2", so "W,WA;WB" gives source "W"
    // with targets "WA" and "WB"; an empty list still splits into one item with an empty source.
    for (QString text : list.split(u'|')) {
        Item item;
        item.source = PopToken(text, u",").trimmed();
        for (const QString &t : text.trimmed().split(u';'))
            item.targets.append(t.trimmed());
        items.append(item);
    }
    return items;
}

// A range written "low～high" holds the value.
bool inRange(const QString &range, double value)
{
    QString text = range;
    // Both the wave dash and the fullwidth tilde are accepted as the separator, and the bounds are
    // inclusive: "10～20" holds 10, 15 and 20. A missing separator or a bound that does not parse
    // gives false.
    text.replace(u'〜', u'～');
    const qsizetype sep = text.indexOf(u'～');
    if (sep < 0)
        return false;
    bool okLow = false;
    bool okHigh = false;
    const double low = text.left(sep).trimmed().toDouble(&okLow);
    const double high = text.mid(sep + 1).trimmed().toDouble(&okHigh);
    return okLow && okHigh && value >= low && value <= high;
}

double fieldNumber(const TParam *p)
{
    // A missing field and a non-numeric value both read as 0, so callers cannot tell them apart
    // from a real zero.
    if (!p)
        return 0;
    bool ok = false;
    const double v = p->ParamVal.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

// An empty root falls back to the application root path; the base class reads
// STD_TO_VELTO_DATA.ini, and TVeltoConvertEx replaces that file name.
TVeltoConvert::TVeltoConvert(const QString &root)
    : FEXE_PATH(root.isEmpty() ? Velto::rootPath() : root)
    , m_tableFile(u"STD_TO_VELTO_DATA.ini"_s)
{
}

bool TVeltoConvert::keyMatches(const QString &key, const TCataLogCodeRec &rec)
{
    const QString k = key.trimmed().toUpper();
    // A key without "_" must equal the type code. Otherwise each growing prefix, joined by "-" and
    // followed by "-", must occur in CatalogCode: key "KB_12_A" needs "KB-", "KB-12-" and
    // "KB-12-A-".
    if (!k.contains(u'_'))
        return k == rec.TypeCode;
    const QStringList parts = k.split(u'_');
    QString joined;
    for (qsizetype n = 0; n < parts.size(); ++n) {
        joined += (n ? u"-"_s : QString()) + parts.at(n);
        if (!rec.CatalogCode.contains(joined + u'-'))
            return false;
    }
    return true;
}

QString TVeltoConvert::selectTemplate(const IniTable &table, TCataLogCodeRec &rec, QString *key)
{
    // Kind becomes tkTType when T_TYPE_CODE lists the type code, and convertByTemplate then reads
    // thickness pairs from T_TYPE; rec is changed even when no template is found.
    if (!rec.TypeCode.isEmpty() && table.value(u"T_TYPE", u"T_TYPE_CODE").toUpper().contains(rec.TypeCode))
        rec.Kind = tkTType;
    // The first DATA entry whose key contains the type code and passes keyMatches wins, so entry
    // order in the file decides between overlapping keys.
    for (const IniTable::Entry &e : table.entries(u"DATA")) {
        if (!e.first.toUpper().contains(rec.TypeCode) || !keyMatches(e.first, rec))
            continue;
        if (key)
            *key = e.first;
        return e.second;
    }
    FResultMes = noTemplateMessage();
    return {};
}

bool TVeltoConvert::applyBraces(QString &tmpl, QString &braceText, bool &hasBraces)
{
    // Each bracket pair must be present on both sides or on neither; only presence is checked, not
    // order or count.
    const bool open = tmpl.contains(u'{');
    const bool close = tmpl.contains(u'}');
    if (open != close) {
        FResultMes = tr("{}記号が片側しかありません");
        return false;
    }
    hasBraces = open;
    if (tmpl.contains(u'<') != tmpl.contains(u'>')) {
        FResultMes = tr("<>記号が片側しかありません");
        return false;
    }
    const QString angle = textBetween(tmpl, u'<', u'>');
    // Without braces the angle brackets are dropped and their content stays in place.
    if (!hasBraces) {
        if (tmpl.contains(u'<'))
            replaceFirst(tmpl, u'<' + angle + u'>', angle);
        return true;
    }
    // With braces, the brace text is looked up under RILOCODE in ZEZ_TYPE_CHECK.ini, and the
    // value's first comma column supplies the parts placed around the angle content.
    const QString k = textBetween(tmpl, u'{', u'}');
    const IniTable typeCheck = IniTable::load(tablePath(FEXE_PATH, u"ZEZ_TYPE_CHECK.ini"_s));
    const QString value = typeCheck.value(u"RILOCODE", k.trimmed()).trimmed();
    if (value.isEmpty()) {
        FResultMes = tr("RiloCode：") + k + tr(" のデータが見つかりませんでした。");
        return false;
    }
    QString column0 = splitCommaText(value).value(0);
    const QString head = PopToken(column0, u"-");
    // The "-<angle>" piece is removed, and "{k}" becomes head, angle and the rest of column0
    // joined by "-"; for example, column0 "AB-CD" with angle "X" gives "AB-X-CD".
    replaceFirst(tmpl, u"-<"_s + angle + u'>', QString());
    replaceFirst(tmpl, u'{' + k + u'}', head + u'-' + angle + u'-' + column0);
    QString kText = k.trimmed();
    // braceText is k without its part before the first "-"; the callers append it as "-{...}"
    // after the template, which gets the "RILO-" prefix.
    PopToken(kText, u"-");
    braceText = kText.trimmed();
    return true;
}

bool TVeltoConvert::checkBrackets(const QString &tmpl, bool &hasSquare)
{
    if (tmpl.contains(u'(') != tmpl.contains(u')')) {
        FResultMes = tr("()記号が片側しかありません");
        return false;
    }
    if (tmpl.contains(u'[') != tmpl.contains(u']')) {
        FResultMes = tr("[]記号が片側しかありません");
        return false;
    }
    // Only square brackets drive later processing; parentheses are only checked for balance.
    hasSquare = tmpl.contains(u'[');
    return true;
}

QString TVeltoConvert::thicknessText(const TCataLogCodeRec &rec, const QString &tValue)
{
    const QString t = tValue.trimmed();
    QString r = u"-T"_s + t;
    // A value without a decimal point gets ".0" only when T_VALUE_CHECK marks the type code with
    // "1": "2" gives "-T2.0", while "2.5" stays "-T2.5".
    if (!t.contains(u'.')) {
        const IniTable typeCheck = IniTable::load(tablePath(FEXE_PATH, u"ZEZ_TYPE_CHECK.ini"_s));
        if (typeCheck.value(u"T_VALUE_CHECK", rec.TypeCode).trimmed() == u"1"_s)
            r += u".0"_s;
    }
    return r;
}

bool TVeltoConvert::Execute()
{
    // Both outputs are cleared first, so a failed call leaves FVeltoCode empty.
    FResultMes.clear();
    FVeltoCode.clear();
    try {
        QString message;
        TCataLogCodeRec rec;
        if (!ParseCatalogCode(StdSinaCD(), rec, tkStd, message)) {
            FResultMes = tr("カタログコードのパースエラー：\r\n") + message;
            return false;
        }
        // FStdCodeRec is assigned before selectTemplate, so the Kind that selectTemplate sets
        // stays on the member.
        FStdCodeRec = rec;
        const IniTable table = IniTable::load(tablePath(FEXE_PATH, m_tableFile));
        QString tmpl = selectTemplate(table, FStdCodeRec);
        if (tmpl.isEmpty()) {
            FResultMes = tr("置換データの取得エラー：\r\n") + FResultMes;
            return false;
        }
        QString braceText;
        bool hasBraces = false;
        bool hasSquare = false;
        if (!applyBraces(tmpl, braceText, hasBraces) || !checkBrackets(tmpl, hasSquare))
            return false;
        // For BFMB codes, the thickness value is inserted right after the first "-@NEC" marker.
        if (FStdCodeRec.CatalogCode.startsWith(u"BFMB-"_s) && tmpl.contains(u"-@NEC"_s))
            replaceFirst(tmpl, u"-@NEC"_s, u"-@NEC"_s + FStdCodeRec.T_Val);
        if (hasSquare) {
            // ID gets every field, the first included, but the items read their fields through
            // laterField, which skips the first.
            ID.clear();
            for (const TParam &p : FStdCodeRec.Params)
                ID.set(p.ParamStr, p.ParamVal);
            const QString rawS = textBetween(tmpl, u'[', u']');
            QString r = thicknessText(FStdCodeRec, FStdCodeRec.T_Val);
            const QMap<QString, double> vars = fieldVariables(FStdCodeRec);
            // A formula's value is appended after each of its targets, and a formula with no value
            // leaves its targets bare; a non-formula source with no matching field adds nothing.
            for (const Item &item : splitItems(rawS.trimmed())) {
                if (isFormula(item.source)) {
                    const std::optional<double> v = Velto_WeightCalc(item.source, vars);
                    for (const QString &t : item.targets)
                        r += u'-' + t + (v ? formatShortestNumber(*v) : QString());
                } else if (const TParam *p = laterField(FStdCodeRec, item.source)) {
                    for (const QString &t : item.targets)
                        r += u'-' + t + p->ParamVal.trimmed();
                }
            }
            replaceFirst(tmpl, u'[' + rawS + u']', r);
        }
        FVeltoCode = hasBraces ? u"RILO-"_s + tmpl + u"-{"_s + braceText + u'}' : tmpl;
        return true;
    } catch (const std::exception &e) {
        FResultMes = QString::fromLocal8Bit(e.what());
    }
    return false;
}

TVeltoConvertEx::TVeltoConvertEx(const QString &root)
    : TVeltoConvert(root)
{
    m_tableFile = u"CNV_TO_10STD_DATA.ini"_s;
}

bool TVeltoConvertEx::ExecuteEx()
{
    // Only the final entry's message is kept, so both the warning and the return value reflect
    // that entry alone; earlier failures show only in their own status and Msg.
    QString last;
    for (TConvList &entry : FConvListArray) {
        try {
            convertOne(entry);
        } catch (const std::exception &e) {
            entry.status = u"-1"_s;
            entry.Msg = QString::fromLocal8Bit(e.what());
        }
        last = entry.Msg;
    }
    // The warning box appears only when FDispMesFlg is set.
    if (!last.isEmpty() && FDispMesFlg) {
        PromptService::instance().messageBox(nullptr, cmtWarning, tr("警告"), last, unsigned(MsgButton::Ok),
                                             MsgButton::Ok);
    }
    return last.isEmpty();
}

void TVeltoConvertEx::convertOne(TConvList &entry)
{
    // Each entry starts as failed ("-1") with no code, so every early return through done leaves
    // it consistent.
    entry.Msg.clear();
    entry.status = u"-1"_s;
    entry.Sinacd.clear();
    FResultMes.clear();
    const QString code = entry.StdCode.trimmed();

    // done copies the current FResultMes into the entry; the status is "0" exactly when no message
    // was set.
    auto done = [&](const QString &newCode) {
        entry.Sinacd = newCode;
        entry.Msg = FResultMes;
        entry.status = FResultMes.isEmpty() ? u"0"_s : u"-1"_s;
    };

    if (code.size() <= 11) {
        FResultMes = tooShortMessage();
        return done({});
    }
    TCataLogCodeRec rec;
    QString message;
    if (!ParseCatalogCode(code, rec, tkStd, message)) {
        FResultMes = message;
        return done({});
    }
    const IniTable table = IniTable::load(tablePath(FEXE_PATH, m_tableFile));

    // Required fields.
    QString required;
    bool ruleFound = false;
    // The first matching PARAM_DATA key supplies the required list, and a code with no such key
    // counts as unsupported.
    for (const IniTable::Entry &e : table.entries(u"PARAM_DATA")) {
        if (e.first.toUpper().contains(rec.TypeCode) && keyMatches(e.first, rec)) {
            required = e.second;
            ruleFound = true;
            break;
        }
    }
    if (!ruleFound) {
        FResultMes = tooShortMessage();
        return done({});
    }
    QStringList missing;
    // The required list holds comma-separated groups of ";"-separated alternatives, one of which
    // must exist. For example, "W,H;D" needs W and either H or D, and a missing H and D are
    // reported together as "[H;D]".
    for (const QString &group : required.split(u',', Qt::SkipEmptyParts)) {
        const QStringList alternatives = group.trimmed().split(u';', Qt::SkipEmptyParts);
        bool present = false;
        for (const QString &name : alternatives)
            present = present || laterField(rec, name) != nullptr;
        if (!present && !alternatives.isEmpty())
            missing.append(alternatives.size() > 1 ? u'[' + group.trimmed() + u']' : group.trimmed());
    }
    if (!missing.isEmpty()) {
        FResultMes = tr("必須パラメータがありません（") + missing.join(u'，') + tr("）") + u"\r\n"_s +
                     tr("現型式は発注型式を入力してください。");
        return done({});
    }

    // Special changes of whole codes.
    if (!rec.TypeCode.isEmpty() && table.value(u"SP_CHG", u"TYPE_CODDE").toUpper().contains(rec.TypeCode)) {
        const int count = table.value(u"CHG_DATA", u"CNT").trimmed().toInt();
        for (int i = 1; i <= count; ++i) {
            const QStringList change = splitCommaText(table.value(u"CHG_DATA", QString::number(i)));
            if (change.value(0).trimmed().compare(code, Qt::CaseInsensitive) != 0)
                continue;
            FResultMes = change.value(2).trimmed();
            return done(FResultMes.isEmpty() ? change.value(1).trimmed() : QString());
        }
    }

    // Excluded types.
    for (const QString &key : table.keys(u"JOGAI_LIST")) {
        if (!key.toUpper().contains(rec.TypeCode) || !keyMatches(key, rec))
            continue;
        QString shown = key;
        shown.replace(u'_', u",-"_s);
        FResultMes = tr("誠に申し訳ございませんが置換え型式がありません。（") + shown + tr("）") + u"\r\n"_s +
                     tr("あいにくプライスダウン・納期短縮には対応しておりませんが、継続供給しておりますのでそのままの型式でご注文ください。");
        return done({});
    }

    // FStdCodeRec and FVeltoCode are updated even when convertByTemplate failed, but the entry
    // receives the code only when no message was set.
    const QString result = convertByTemplate(table, rec);
    FStdCodeRec = rec;
    FVeltoCode = result;
    done(FResultMes.isEmpty() ? result : QString());
}

QString TVeltoConvertEx::convertByTemplate(const IniTable &table, TCataLogCodeRec &rec)
{
    // FSecData receives the DATA key that chose the template, and its parts later count as
    // consumed fields.
    FSecData.clear();
    QString tmpl = selectTemplate(table, rec, &FSecData);
    if (tmpl.isEmpty()) {
        FResultMes = tr("置換データの取得エラー：\r\n") + FResultMes;
        return {};
    }
    QString braceText;
    bool hasBraces = false;
    bool hasSquare = false;
    if (!applyBraces(tmpl, braceText, hasBraces) || !checkBrackets(tmpl, hasSquare))
        return {};
    if (rec.CatalogCode.startsWith(u"BFMB-"_s) && tmpl.contains(u"-@NEC"_s))
        replaceFirst(tmpl, u"-@NEC"_s, u"-@NEC"_s + rec.T_Val);

    // Thickness types: the names of "T_TYPE"/"B" pair with the values of the code's thickness.
    QString tValue = rec.T_Val.trimmed();
    QString keptPairs;
    // Names in row B pair by position with values in the row keyed by the thickness. Pairs before
    // the name "T" are kept as "-name value"; "T" supplies the thickness and ends the loop, so any
    // pairs after it are ignored. Without a "T" name, tValue stays T_Val and all pairs are kept.
    if (rec.Kind == tkTType) {
        const QStringList names = splitCommaText(table.value(u"T_TYPE", u"B"));
        const QStringList values = splitCommaText(table.value(u"T_TYPE", rec.T_Val.trimmed()));
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString name = names.at(i).trimmed();
            const QString value = values.value(i).trimmed();
            if (name == u"T"_s) {
                tValue = value;
                if (value.isEmpty()) {
                    FResultMes = tr("板厚の指定がありません");
                    return {};
                }
                break;
            }
            keptPairs += u'-' + name + value;
        }
    }

    // Fields the template does not consume collect here as "-name value" and are appended after
    // the whole result, braces included; keptPairs and tValue are only used when there is a []
    // part.
    QString aside;
    if (hasSquare) {
        const QString rawS = textBetween(tmpl, u'[', u']');
        const QString s = rawS.trimmed();
        // The names the template consumes. Operands of formula items count as consumed too:
        // taken literally, "A-B" would consume B but leave A aside, so no two-operand formula
        // could ever find its operands.
        QString consumed = s;
        static const QRegularExpression separators(u"[|;+\\-*/() ]"_s);
        // Example: "W,WA|H*2,HB" becomes "W,WA,H,2,HB" plus a trailing comma, and a field counts
        // as consumed when its name followed by a comma occurs in this text.
        consumed.replace(separators, u","_s);
        if (FSecData.isEmpty())
            consumed += u',';
        else
            consumed += u',' + QString(FSecData).replace(u'_', u',') + u',';

        ID.clear();
        // The first field always goes into ID and never aside; this line expects Params to be
        // non-empty.
        ID.set(rec.Params.first().ParamStr, rec.Params.first().ParamVal);
        for (qsizetype i = 1; i < rec.Params.size(); ++i) {
            const TParam &p = rec.Params.at(i);
            if (p.ParamStr.isEmpty() || !consumed.contains(p.ParamStr + u','))
                aside += u'-' + p.ParamStr + p.ParamVal.trimmed();
            else
                ID.set(p.ParamStr, p.ParamVal);
        }
        // inId rejects the first field's name, so no item can read the first field.
        auto inId = [&](const QString &name) {
            const QString upper = name.trimmed().toUpper();
            return !upper.isEmpty() && upper != rec.Params.first().ParamStr && ID.contains(upper);
        };

        QString r = thicknessText(rec, tValue);
        const QMap<QString, double> vars = fieldVariables(rec, &ID);
        for (const Item &item : splitItems(s)) {
            if (isFormula(item.source)) {
                // Each operand must be a consumed field, or the conversion stops and names it. A
                // result of zero or below also stops it, and a formula with no result appends its
                // targets bare.
                for (const QString &operand : formulaOperands(item.source)) {
                    if (!inId(operand)) {
                        FResultMes = tr("標準型式に置換の計算式に必要なパラメータがありません（") + operand + tr("）");
                        return {};
                    }
                }
                const std::optional<double> v = Velto_WeightCalc(item.source, vars);
                if (v && *v <= 0) {
                    FResultMes = tr("標準型式に置換の計算式の結果が０以下で不正です（") + item.source + tr("）");
                    return {};
                }
                for (const QString &t : item.targets)
                    r += u'-' + t + (v ? formatShortestNumber(*v) : QString());
            } else if (inId(item.source)) {
                const QString value = ID.value(item.source.trimmed().toUpper()).trimmed();
                for (const QString &t : item.targets)
                    r += u'-' + t + value;
            }
        }
        // The kept thickness pairs go after the list items and before the AC and BC options.
        r += keptPairs;

        // Options AC and BC.
        if (rec.CatalogCode.contains(u"-AC"_s) && r.contains(u"-ACC"_s)) {
            const TParam *b = rec.param(u"B");
            if (!b)
                b = rec.param(u"BC");
            const double bValue = fieldNumber(b);
            const double acValue = fieldNumber(rec.param(u"AC"));
            QString option;
            if (bValue != 0 && acValue != 0) {
                const int count = table.value(u"AC_OPT", u"CNT").trimmed().toInt();
                for (int i = 1; i <= count && option.isEmpty(); ++i) {
                    const QStringList cols = splitCommaText(table.value(u"AC_OPT", QString::number(i)));
                    if (inRange(cols.value(0), bValue) && inRange(cols.value(1), acValue))
                        option = u"-A"_s + cols.value(2).trimmed();
                }
            }
            if (option.isEmpty()) {
                FResultMes = tr("ACの値が範囲外です");
                return {};
            }
            r += option;
        }
        // BC_OPT entries, in file order, hold "low,high" integer ranges keyed by option name, and
        // the first range that contains BC gives "-B" plus its key. A missing BC reads as 0.
        if (rec.CatalogCode.contains(u"-BC"_s) && r.contains(u"-BCC"_s)) {
            const double bc = fieldNumber(rec.param(u"BC"));
            QString option;
            for (const IniTable::Entry &e : table.entries(u"BC_OPT")) {
                const QStringList cols = splitCommaText(e.second);
                bool okLow = false;
                bool okHigh = false;
                const int low = cols.value(0).trimmed().toInt(&okLow);
                const int high = cols.value(1).trimmed().toInt(&okHigh);
                if (okLow && okHigh && bc >= low && bc <= high) {
                    option = u"-B"_s + e.first;
                    break;
                }
            }
            if (option.isEmpty()) {
                FResultMes = tr("BCの値が範囲外です");
                return {};
            }
            r += option;
        }
        // Each ":T" placeholder in the built text takes the final thickness, including one taken
        // from the T_TYPE row.
        r.replace(u":T"_s, tValue);
        replaceFirst(tmpl, u'[' + rawS + u']', r);
    }
    // A brace template gets the "RILO-" prefix and the brace text, and the unconsumed fields go
    // after everything.
    QString result = hasBraces ? u"RILO-"_s + tmpl + u"-{"_s + braceText + u'}' : tmpl;
    return result + aside;
}

} // namespace Velto::Engine
