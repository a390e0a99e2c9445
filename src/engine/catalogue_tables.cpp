/*
 * Reads rows out of the INI-style catalogue tables and rebuilds them as comma rows with the key
 * quoted in front. ReadPatternRow checks a single key's row against an expected column count.
 * ReadMaterialRows looks up one "ID-NAME" key, or every key starting with "ID-", and passes each
 * row through MarkMaterialRow. GetTypeName takes the third column of the row for a code's leading
 * type.
 */
#include "engine/catalogue_tables.h"

#include "app/root_path.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"

#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString quotedRow(const QString &first, const QString &second, const QString &value)
{
    // Only the two key parts are quoted, without doubling inner quotes; the value is appended as
    // stored because it already holds its own comma-separated columns.
    return u'"' % first % "\",\""_L1 % second % "\","_L1 % value;
}

} // namespace

bool ReadPatternRow(const QString &path, const QString &key, QStringList &result, int columns,
                    bool mismatchIsSuccess)
{
    result.clear();
    const QString value = readTableValue(path, u"DATA", key);
    if (value.isEmpty())
        return false;
    const QString row = u'"' % key % "\","_L1 % value;
    // The key counts as a column: the value "a","b" with columns 3 makes "K","a","b", which splits
    // into 3.
    if (splitCommaText(row).size() != columns)
        return mismatchIsSuccess;
    result.append(row);
    return true;
}

bool ReadMaterialRows(const QString &partsId, const QString &codeName, QStringList &result,
                      const QString &programPath)
{
    const QString id = partsId.trimmed();
    const QString name = codeName.trimmed();
    // Example: id "ab" and name "x1" give "AB-X1"; with an empty name the stem "AB-" is used as a
    // prefix.
    const QString stem = QString(id % u'-' % name).toUpper();
    const IniTable table = IniTable::load(tablePath(programPath, u"TB_NAME_MATERIAL_M.ini"_s));

    // With a name, only that one key is read, and the result is true even when the key is absent.
    if (!name.isEmpty()) {
        const QString value = table.value(u"DATA", stem);
        if (!value.isEmpty())
            result.append(MarkMaterialRow(quotedRow(id, name, value)));
        return true;
    }

    // Every key starting with the stem, in file order. A key occurring twice reads the value of
    // its first occurrence, as any look-up does.
    QHash<QString, QString> firstValues;
    QString firstPrefix;
    bool prefixesDiffer = false;
    int matched = 0;
    for (const IniTable::Entry &entry : table.entries(u"DATA")) {
        const QString &key = entry.first;
        // startsWith is case-sensitive against the upper-case stem, so a key stored in lower case
        // never matches.
        if (!key.startsWith(stem)) {
            // Only reachable with a one-character part id: once the matching keys have left
            // one three-character group, the first other key ends the scan.
            if (prefixesDiffer)
                break;
            continue;
        }
        // Example: stem "A-" matches both "A-1…" and "A-2…", whose three-character prefixes "A-1"
        // and "A-2" differ.
        const QString prefix3 = key.left(3);
        if (matched++ == 0)
            firstPrefix = prefix3;
        else if (prefix3 != firstPrefix)
            prefixesDiffer = true;
        // Keys differing only in case share one slot; each occurrence still adds a row, but all of
        // them carry the first value.
        const QString folded = key.toCaseFolded();
        auto it = firstValues.constFind(folded);
        if (it == firstValues.cend())
            it = firstValues.insert(folded, entry.second);
        if (it->isEmpty())
            continue;
        QString rest = key;
        // The key is split at its first hyphen: "AB-X1-Y" gives the columns "AB" and "X1-Y".
        const QString head = PopToken(rest, u"-");
        result.append(MarkMaterialRow(quotedRow(head, rest, *it)));
    }
    return true;
}

QString MarkMaterialRow(const QString &row)
{
    QStringList columns = splitCommaText(row);
    // Columns 8 and 9 are the ninth and tenth; the marked row comes back fully re-quoted.
    if (columns.size() < 10 || !columns[8].contains(u'('))
        return row;
    columns[9] += u"(×)"_s;
    return joinQuoted(columns);
}

QString GetTypeName(const QString &orderCode, const QString &root)
{
    const QString path = tablePath(root.isEmpty() ? Velto::rootPath() : root, u"TB_TYPE_INFO.ini"_s);
    if (orderCode.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QString code = orderCode;
    // The type is the text before the first hyphen, or the whole code when there is none.
    const QString type = PopToken(code, u"-");
    QString value = readTableValue(path, u"DATA", type);
    // This splits on raw commas, so a comma inside a quoted column shifts which text counts as the
    // third column.
    PopToken(value, u",");
    PopToken(value, u",");
    return PopToken(value, u",").remove(u'"');
}

} // namespace Velto::Engine
