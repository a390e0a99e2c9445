/*
 * Works out which hole kinds a code's type offers and answers ZADO_GetHoleInfo with them.
 * ReadHolesInfo first makes the three standard kinds through makeKind. It then reads the TYPES
 * entry for the code's leading token and splits it at '|'. Fields 0 to 4 each add a variant kind
 * and take its names out of that variant's standard kind. Field 5 takes names out of all three
 * standard kinds, and fields 6 to 8 add names to standard kinds 0 to 2. getHoleInfo, served as
 * request 69, writes one <row> per resulting kind.
 */
#include "engine/hole_info.h"

#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "engine/request_table.h"
#include "engine/zado_xml.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

struct KindSpec
{
    // Indices 0 to 2 of kSpecs are the standard kinds; index 3 + f is the variant for TYPES field
    // f.
    THoleType kind;
    const char16_t *params; // "STD_PARAMS" key of a standard kind
    const char16_t *templ;  // "TEMPLATES" key
    const char16_t *values; // "HOLE_VALUES" key
    const char *missing;    // message when the template is missing
};

// In answer order; the variants follow the standard kinds in the order of the type's fields.
const KindSpec kSpecs[] = {
    {THoleType::thNStd, u"1", u"1", u"N_HOLE_STD_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "標準穴の表示フォーマットがありません")},
    {THoleType::thZStd, u"2", u"10", u"Z_HOLE_STD_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "標準サグリ穴の表示フォーマットがありません")},
    {THoleType::thFStd, u"3", u"20", u"F_HOLE_STD_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "標準皿穴の表示フォーマットがありません")},
    {THoleType::tfNNagaAna, nullptr, u"2", u"N_HOLE_STD_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "長穴の表示フォーマットがありません")},
    {THoleType::thNSenkai, nullptr, u"3", u"N_HOLE_STD_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "旋回穴の表示フォーマットがありません")},
    {THoleType::thZHnasi, nullptr, u"11", u"Z_HOLE_H_NONE_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "深さ指定無しサグリ穴の表示フォーマットがありません")},
    {THoleType::thZTei, nullptr, u"10", u"Z_HOLE_SP1_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "低頭サグリ穴の表示フォーマットがありません")},
    {THoleType::thFTei, nullptr, u"20", u"F_HOLE_SP1_VAL",
     QT_TRANSLATE_NOOP("TZadoXML", "低頭皿穴の表示フォーマットがありません")},
};

// Which standard kind (0 hole, 1 counterbore, 2 countersink) each variant field takes from.
constexpr int kVariantBase[] = {0, 0, 1, 1, 2};

bool makeKind(const IniTable &table, const KindSpec &spec, const QString &params, THolesInfo &info,
              QString &error)
{
    // Only a missing or empty template fails; a missing value list is accepted as empty.
    QString templ = table.value(u"TEMPLATES", QStringView(spec.templ));
    if (templ.isEmpty()) {
        error = QCoreApplication::translate("TZadoXML", spec.missing);
        return false;
    }
    info.Kind = spec.kind;
    info.params = params;
    // The template's first comma token gives prmcount, and QString::toInt gives 0 when it is not a
    // number. The next token gives the format.
    info.prmcount = PopToken(templ, u",").trimmed().toInt();
    info.formats = PopToken(templ, u",");
    info.values = table.value(u"HOLE_VALUES", QStringView(spec.values));
    return true;
}

QString removeNames(const QString &list, const QStringList &names)
{
    QStringList kept;
    // Every listed name is dropped and the others keep their order. Example: "a,b,c" minus {"b"}
    // gives "a,c".
    for (const QString &n : splitCommaText(list)) {
        if (!names.contains(n))
            kept.append(n);
    }
    return kept.join(u',');
}

QString appendNames(const QString &list, const QStringList &names)
{
    // The new names go at the end and empty entries are removed, but duplicates are kept. Example:
    // "a" plus {"b"} gives "a,b".
    QStringList all = splitCommaText(list);
    all += names;
    all.removeAll(QString());
    return all.join(u',');
}

} // namespace

bool ReadHolesInfo(const QString &programPath, const QString &code, QList<THolesInfo> &kinds, QString &error)
{
    // On failure `kinds` keeps only the kinds made before the missing template.
    kinds.clear();
    const IniTable table = IniTable::load(tablePath(programPath, u"VELTO_HOLES_INFO.ini"_s));
    QString rest = code.trimmed();
    // The type is the part of the code before the first '-', and is the key looked up under TYPES.
    const QString type = PopToken(rest, u"-").trimmed();

    // The three standard kinds are made for every type, so a missing standard template fails every
    // code.
    for (int i = 0; i < 3; ++i) {
        THolesInfo info;
        const QString params = table.value(u"STD_PARAMS", QStringView(kSpecs[i].params));
        if (!makeKind(table, kSpecs[i], params, info, error))
            return false;
        kinds.append(info);
    }

    const QString variants = table.value(u"TYPES", type);
    // A missing entry, or exactly this value, means the type has the standard kinds only.
    if (variants.isEmpty() || variants == "|||||||||0"_L1)
        return true;
    const QStringList fields = variants.split(u'|');
    // Fields beyond index 8 are ignored, and empty fields change nothing.
    for (int f = 0; f <= 8 && f < fields.size(); ++f) {
        if (fields[f].isEmpty())
            continue;
        const QStringList names = splitCommaText(fields[f]);
        if (f <= 4) {
            // Example: field 2 takes its names out of kinds[1], the counterbore kind. It then
            // appends a kind made from kSpecs[5] whose params are those names. Variants are
            // appended in field order, so their positions depend on which fields are filled.
            THolesInfo &base = kinds[kVariantBase[f]];
            base.params = removeNames(base.params, names);
            THolesInfo info;
            if (!makeKind(table, kSpecs[3 + f], names.join(u','), info, error))
                return false;
            kinds.append(info);
        } else if (f == 5) {
            for (int k = 0; k < 3; ++k)
                kinds[k].params = removeNames(kinds[k].params, names);
        } else {
            // Fields 6, 7 and 8 extend kinds 0, 1 and 2 respectively.
            kinds[f - 6].params = appendNames(kinds[f - 6].params, names);
        }
    }
    return true;
}

namespace {

bool getHoleInfo(TZadoXML &engine)
{
    const QString code = engine.param(u"sinacd").trimmed();
    // An empty code gives false and no answer.
    if (code.isEmpty())
        return false;
    QList<THolesInfo> kinds;
    QString error;
    if (!ReadHolesInfo(engine.exePath(), code, kinds, error)) {
        // A missing template is still answered: status 1, the error text and count 0, with no data
        // element.
        engine.makeRecordAnswer({{u"fname"_s, u"ZADO_GetHoleInfo"_s},
                                 {u"status"_s, u"1"_s},
                                 {u"message"_s, error},
                                 {u"count"_s, u"0"_s}});
        return true;
    }
    QString rows;
    // Each row carries the kind's format text under the element name "format".
    for (const THolesInfo &k : kinds) {
        rows += "<row>"_L1 % TFlashXML::element(u"params"_s, k.params) %
                TFlashXML::element(u"prmcount"_s, QString::number(k.prmcount)) %
                TFlashXML::element(u"format"_s, k.formats) % TFlashXML::element(u"values"_s, k.values) %
                "</row>"_L1;
    }
    engine.makeRecordAnswer({{u"fname"_s, u"ZADO_GetHoleInfo"_s},
                             {u"status"_s, u"0"_s},
                             {u"message"_s, QString()},
                             {u"count"_s, QString::number(kinds.size())}},
                            "<data>"_L1 % rows % "</data>"_L1);
    return true;
}

} // namespace

void registerHoleRequests(TRequestTable &table)
{
    // Request number 69 is served by getHoleInfo.
    table.add(69, getHoleInfo);
}

} // namespace Velto::Engine
