/*
 * Parses a catalogue code into a TCataLogCodeRec. Hyphens are turned into commas and the text is
 * split with splitCommaText. SplitCodeField then cuts each field at the end of its leading
 * letters. ParseCatalogCode resets the record first, but a failure part-way leaves the fields
 * already appended in Params, with Kind, TypeCode and ParamCount still at their defaults.
 */
#include "engine/catalog_code.h"

#include "engine/comma_text.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

bool isLatinLetter(QChar c)
{
    // Only ASCII letters count, so a digit, '.', blank or non-ASCII letter ends the name part.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

const TParam *TCataLogCodeRec::param(QStringView name) const
{
    for (const TParam &p : Params) {
        // Comparison is case-sensitive and the first match wins, so callers must pass upper-case
        // names.
        if (p.ParamStr == name)
            return &p;
    }
    return nullptr;
}

bool isDecimalNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

bool SplitCodeField(const QString &field, QString &name, QString &value, QString &message)
{
    qsizetype i = 0;
    // Example: "T2.0" stops at i=1, giving name "T" and value "2.0"; "12" gives an empty name and
    // value "12".
    while (i < field.size() && isLatinLetter(field.at(i)))
        ++i;
    name = field.left(i).toUpper();
    value = field.mid(i);
    // The lengths are checked before trimming, so surrounding blanks count toward the capacity.
    if (name.size() > kCodePartCapacity || value.size() > kCodePartCapacity)
        return false;
    // This is only a warning: parsing goes on, and a later message can overwrite it.
    if (!value.isEmpty() && !isDecimalNumber(value))
        message = QCoreApplication::translate("Velto", "数値が不正です");
    return true;
}

bool ParseCatalogCode(const QString &code, TCataLogCodeRec &rec, TCodeKind kind, QString &message)
{
    rec = TCataLogCodeRec();
    message.clear();
    // Every hyphen becomes a field separator, so a value can never carry a '-'.
    QString upper = code.toUpper();
    const QStringList fields = splitCommaText(upper.replace(u'-', u','));
    // An empty code gives no fields; "-" gives two empty fields and fails at the empty-field check
    // instead.
    if (fields.isEmpty())
        return false;

    int index = 0;
    for (const QString &field : fields) {
        QString name;
        QString value;
        if (!SplitCodeField(field, name, value, message)) {
            message = QCoreApplication::translate("Velto", "パラメータの分解に失敗");
            return false;
        }
        TParam p;
        p.Index = ++index;
        p.ParamStr = name.trimmed();
        p.ParamVal = value.trimmed();
        if (p.ParamStr.isEmpty() && p.ParamVal.isEmpty()) {
            message = QCoreApplication::translate(
                "Velto", "パラメータが空です。カタログコードを確認してください。");
            return false;
        }
        // A letters-only field such as "T" gets " ", which the trimmed test below still reports as
        // a missing thickness.
        if (p.ParamVal.isEmpty())
            p.ParamVal = u" "_s;
        rec.Params.append(p);
    }

    rec.Kind = kind;
    // Unlike the parsed fields, CatalogCode keeps the hyphens.
    rec.CatalogCode = code.toUpper();
    rec.TypeCode = rec.Params.first().ParamStr;
    if (kind == tkStd) {
        rec.T_Val = rec.Params.first().ParamVal;
        if (rec.T_Val.trimmed().isEmpty())
            message = QCoreApplication::translate("Velto", "板厚の指定がありません");
    }
    rec.ParamCount = int(rec.Params.size());
    return true;
}

} // namespace Velto::Engine
