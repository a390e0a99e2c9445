/*
 * Reads a shape definition XML into a ShapeDefinition and answers lookups over its fields. parse()
 * looks only at start elements. A fields, checks or geometry element sets the current section,
 * which lasts until the next section element. Later elements count only within the matching
 * section, so "hole" is a field under fields and a drilled hole under geometry. Field attributes
 * are normalised and checked as they are read. A definition without a type, a series field, a
 * material field or a body is rejected. typeLettersOf and pathFor together lead from a code to its
 * definition file.
 */
#include "drawing/shape_definition.h"

#include "drawing/shape_expression.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

// Choices take precedence over limits. Otherwise the limits are joined by "～", and a missing end
// stays blank: min 20, max 600 and unit "mm" give "20～600mm", while only a max of 10 gives "～10".
QString ShapeField::rangeText() const
{
    if (!choices.isEmpty())
        return choices.join(u", "_s);
    QString text;
    if (min)
        text += formatNumber(*min);
    text += u"～"_s;
    if (max)
        text += formatNumber(*max);
    return text + unit;
}

// The first match wins. The material field is never returned, and letters must be upper-case, as
// readField stores them.
const ShapeField *ShapeDefinition::field(const QString &letters) const
{
    for (const auto &f : fields)
        if (f.role != ShapeField::Role::Material && f.letters == letters)
            return &f;
    return nullptr;
}

// parse() rejects a definition without a series field, so this is null only for a definition that
// did not come through parse().
const ShapeField *ShapeDefinition::seriesField() const
{
    for (const auto &f : fields)
        if (f.role == ShapeField::Role::Series)
            return &f;
    return nullptr;
}

// As with the series field, parse() guarantees a material field.
const ShapeField *ShapeDefinition::materialField() const
{
    for (const auto &f : fields)
        if (f.role == ShapeField::Role::Material)
            return &f;
    return nullptr;
}

namespace {

// A missing attribute gives an empty list. Parts are trimmed after the split, so "3, 4" gives "3"
// and "4".
QStringList listAttr(const QXmlStreamAttributes &attrs, QLatin1StringView name)
{
    QStringList list;
    const auto parts = attrs.value(name).toString().split(u',', Qt::SkipEmptyParts);
    for (const auto &p : parts)
        list << p.trimmed();
    return list;
}

// An absent attribute leaves out untouched and succeeds. A present one that does not read as a
// number fails with the attribute named in error.
bool numberAttr(const QXmlStreamAttributes &attrs, QLatin1StringView name, std::optional<double> &out, QString &error)
{
    if (!attrs.hasAttribute(name))
        return true;
    bool ok = false;
    const double v = attrs.value(name).toDouble(&ok);
    if (!ok) {
        error = u"attribute %1 is not a number"_s.arg(name);
        return false;
    }
    out = v;
    return true;
}

// Fills f from the current element's attributes. required is false only for required="0", and a
// missing step reads as 0, which means any value. Only a material field may lack letters.
bool readField(QXmlStreamReader &xml, ShapeField::Role role, ShapeField &f, QString &error)
{
    const auto attrs = xml.attributes();
    f.role = role;
    f.letters = attrs.value("letters"_L1).toString().trimmed().toUpper();
    f.label = attrs.value("label"_L1).toString();
    f.unit = attrs.value("unit"_L1).toString();
    f.defaultValue = attrs.value("default"_L1).toString();
    f.choices = listAttr(attrs, "choices"_L1);
    f.series = listAttr(attrs, "series"_L1);
    f.with = attrs.value("with"_L1).toString().trimmed().toUpper();
    f.holeKind = attrs.value("kind"_L1).toString();
    f.fixed = attrs.value("fixed"_L1).toString();
    f.form = attrs.value("form"_L1).toString();
    f.required = attrs.value("required"_L1) != u"0";
    std::optional<double> step;
    if (!numberAttr(attrs, "min"_L1, f.min, error) || !numberAttr(attrs, "max"_L1, f.max, error)
        || !numberAttr(attrs, "step"_L1, step, error))
        return false;
    f.step = step.value_or(0);
    if (role != ShapeField::Role::Material && f.letters.isEmpty()) {
        error = u"a field without letters"_s;
        return false;
    }
    // A hole field must name one of four kinds; a missing kind fails here too.
    if (role == ShapeField::Role::Hole
        && !QStringList{u"plain"_s, u"counterbored"_s, u"countersunk"_s, u"slotted"_s}.contains(f.holeKind)) {
        error = u"hole field %1 has an unknown kind"_s.arg(f.letters);
        return false;
    }
    return true;
}

// Keeps every attribute as text keyed by its name, for the geometry's expressions to be evaluated
// later.
QMap<QString, QString> allAttrs(const QXmlStreamAttributes &attrs)
{
    QMap<QString, QString> map;
    for (const auto &a : attrs)
        map.insert(a.name().toString(), a.value().toString());
    return map;
}

} // namespace

// shape is reset first, so after a failure it holds only what was read up to the fault, never the
// caller's earlier definition.
bool ShapeDefinition::parse(const QByteArray &bytes, ShapeDefinition &shape, QString &error)
{
    shape = ShapeDefinition{};
    QXmlStreamReader xml(bytes);
    QString section;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        const auto attrs = xml.attributes();
        if (name == u"shape") {
            // The tolerance class keeps its default "m" unless the attribute holds text, which is
            // lower-cased.
            shape.type = attrs.value("type"_L1).toString().trimmed().toUpper();
            shape.name = attrs.value("name"_L1).toString();
            if (const auto cls = attrs.value("tolerance"_L1).trimmed(); !cls.isEmpty())
                shape.toleranceClass = cls.toString().toLower();
        } else if (name == u"fields" || name == u"checks" || name == u"geometry") {
            section = name.toString();
            if (name == u"fields")
                shape.holesRequired = attrs.value("holes"_L1) == u"required";
        } else if (section == u"fields" && (name == u"series" || name == u"material" || name == u"field" || name == u"hole")) {
            ShapeField f;
            const auto role = name == u"series" ? ShapeField::Role::Series
                : name == u"material"           ? ShapeField::Role::Material
                : name == u"hole"               ? ShapeField::Role::Hole
                                                : ShapeField::Role::Value;
            if (!readField(xml, role, f, error))
                return false;
            shape.fields << f;
        } else if (section == u"checks" && name == u"check") {
            shape.checks << ShapeCheck{attrs.value("test"_L1).toString(), attrs.value("message"_L1).toString()};
        } else if (section == u"geometry" && name == u"var") {
            ShapeVar v;
            v.name = attrs.value("name"_L1).toString().trimmed().toUpper();
            v.expression = attrs.value("value"_L1).toString();
            v.key = attrs.value("key"_L1).toString().trimmed().toUpper();
            // The table is a comma list of "key:value" pairs, and a part without exactly one colon
            // is ignored. So "6000:26,6200:30" maps 6000 to 26 and 6200 to 30.
            for (const auto &pair : listAttr(attrs, "table"_L1)) {
                const auto kv = pair.split(u':');
                if (kv.size() == 2)
                    v.table.insert(kv[0].trimmed(), kv[1].trimmed());
            }
            shape.vars << v;
        } else if (section == u"geometry" && (name == u"plate" || name == u"bracket" || name == u"round")) {
            // A later body element replaces an earlier one, attributes and all.
            shape.body.kind = name == u"plate" ? ShapeBody::Kind::Plate
                : name == u"bracket"           ? ShapeBody::Kind::Bracket
                                               : ShapeBody::Kind::Round;
            shape.body.attrs = allAttrs(attrs);
        } else if (section == u"geometry" && name == u"hole") {
            ShapeHole h;
            h.attrs = allAttrs(attrs);
            // The kind is taken out of the map so that what remains are the hole's expressions.
            h.kind = h.attrs.take(u"kind"_s);
            shape.holes << h;
        }
    }
    // A malformed document ends the loop through atEnd(); its fault is reported with the reader's
    // line number.
    if (xml.hasError()) {
        error = u"line %1: %2"_s.arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    // These four are the only required parts; checks, vars and holes may all be empty.
    if (shape.type.isEmpty() || !shape.seriesField() || !shape.materialField()
        || shape.body.kind == ShapeBody::Kind::None) {
        error = u"the definition lacks its type, series, material or body"_s;
        return false;
    }
    return true;
}

bool ShapeDefinition::load(const QString &path, ShapeDefinition &shape, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return parse(file.readAll(), shape, error);
}

// A separator is added only when toolsDir lacks one: "tools" and "KPHL" give
// "tools/K/KPHL/parts_KPHL.xml".
QString ShapeDefinition::pathFor(const QString &toolsDir, const QString &typeLetters)
{
    QString dir = toolsDir;
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    return dir + typeLetters.left(1) + u'/' + typeLetters + u"/parts_"_s + typeLetters + u".xml"_s;
}

// Splits the upper-cased, trimmed code on "-". For "VADI-VSNM6-…" the second field is used. Only
// the leading A to Z letters are kept, so "kphl20-100" gives "KPHL" and a field that starts with a
// digit gives an empty string.
QString typeLettersOf(const QString &code)
{
    const auto fields = code.trimmed().toUpper().split(u'-');
    QString first = fields.value(0);
    if (first == u"VADI"_s)
        first = fields.value(1);
    qsizetype n = 0;
    while (n < first.size() && first[n] >= u'A' && first[n] <= u'Z')
        ++n;
    // The letters name a folder: a code is never allowed to reach outside the tools' folder.
    return first.left(n);
}

} // namespace Velto::Drawing
