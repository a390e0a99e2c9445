/*
 * Converts a part file between its records and JSON. Both directions are driven by RecordFields
 * tables, in which each FieldInfo gives a name, a kind, a count and the byte offset `wide` into
 * the raw record. recordToJson reads values at those offsets, and Reader writes them back at the
 * same offsets. toJsonText writes the JSON out by hand, with keys ordered by keyRank. fromJson
 * checks the top-level keys and types, fills Prop, UserInfo and each part through Reader, then
 * derives a missing DataSize and PrtCount and stamps the current check string and version.
 */
#include "parts/nvf_json.h"

#include "parts/nvf_binary.h"
#include "parts/record_fields.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>
#include <cstring>

using namespace Qt::StringLiterals;

namespace Velto::NvfJson {

namespace {

using RecordFields::FieldInfo;

// memcpy lets a field sit at any offset, aligned for T or not.
template <typename T>
T load(const unsigned char *at)
{
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char *at, T v)
{
    std::memcpy(at, &v, sizeof v);
}

// Declared ahead because fieldToJson recurses into it for price bands.
QJsonObject recordToJson(std::span<const FieldInfo> fields, const unsigned char *rec);

QJsonValue fieldToJson(const FieldInfo &f, const unsigned char *at)
{
    switch (f.kind) {
    case FieldKind::Text:
        return FixedText::detail::getWide(at, f.count);
    case FieldKind::Char:
        return FixedText::charText(load<char16_t>(at));
    case FieldKind::U8:
        return load<quint8>(at);
    case FieldKind::U16:
        return load<quint16>(at);
    case FieldKind::I32:
        return load<qint32>(at);
    case FieldKind::Cur:
        return qint64(load<qint64>(at));
    case FieldKind::Bool:
        return load<quint8>(at) != 0;
    // Dates are kept as the record's raw double.
    case FieldKind::Date:
        return load<double>(at);
    case FieldKind::Bands: {
        QJsonArray bands;
        // Bands lie one after another as TPriceRangeRec, each converted through the priceRange
        // table.
        for (int i = 0; i < f.count; ++i)
            bands.append(recordToJson(RecordFields::priceRange(), at + i * sizeof(TPriceRangeRec)));
        return bands;
    }
    }
    return {};
}

QJsonObject recordToJson(std::span<const FieldInfo> fields, const unsigned char *rec)
{
    QJsonObject out;
    for (const FieldInfo &f : fields)
        out.insert(QLatin1StringView(f.name), fieldToJson(f, rec + f.wide));
    return out;
}

class Reader
{
public:
    QString error;

    bool record(std::span<const FieldInfo> fields, const QJsonObject &json, unsigned char *rec,
                const QString &where, std::initializer_list<QLatin1StringView> extra = {})
    {
        // Walks the JSON keys rather than the table. Absent fields therefore keep their current
        // value, and any key found neither in the table nor in `extra` stops the read.
        for (auto it = json.begin(); it != json.end(); ++it) {
            const QString key = it.key();
            const auto f = std::find_if(fields.begin(), fields.end(),
                                        [&](const FieldInfo &fi) { return key == QLatin1StringView(fi.name); });
            if (f != fields.end()) {
                if (!field(*f, it.value(), rec + f->wide, where + u'.' + key))
                    return false;
            } else if (std::find(extra.begin(), extra.end(), key) == extra.end()) {
                return fail(where + u'.' + key, u"unknown field"_s);
            }
        }
        return true;
    }

private:
    bool fail(const QString &where, const QString &what)
    {
        error = where + u": "_s + what;
        return false;
    }

    // An integral JSON number within the range of T, stored at `at`.
    template <typename T>
    bool integer(const QJsonValue &v, unsigned char *at, const QString &where)
    {
        const double n = v.toDouble();
        if (!v.isDouble() || std::trunc(n) != n)
            return fail(where, u"expected an integer"_s);
        // The upper bound of qint64 is not a double; 2^63 is the first value beyond it.
        if (n < double(std::numeric_limits<T>::min()) || n >= double(std::numeric_limits<T>::max()) + 1.0)
            return fail(where, u"out of range"_s);
        store<T>(at, T(n));
        return true;
    }

    bool field(const FieldInfo &f, const QJsonValue &v, unsigned char *at, const QString &where)
    {
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Char:
            if (!v.isString())
                return fail(where, u"expected a string"_s);
            if (f.kind == FieldKind::Text)
                FixedText::detail::putWide(at, f.count, v.toString());
            else
                store<char16_t>(at, FixedText::firstUnit(v.toString()));
            return true;
        case FieldKind::U8:
            return integer<quint8>(v, at, where);
        case FieldKind::U16:
            return integer<quint16>(v, at, where);
        case FieldKind::I32:
            return integer<qint32>(v, at, where);
        case FieldKind::Cur:
            return integer<qint64>(v, at, where);
        case FieldKind::Bool:
            if (!v.isBool())
                return fail(where, u"expected true or false"_s);
            store<quint8>(at, v.toBool() ? 1 : 0);
            return true;
        case FieldKind::Date:
            if (!v.isDouble())
                return fail(where, u"expected a number"_s);
            store<double>(at, v.toDouble());
            return true;
        case FieldKind::Bands: {
            const QJsonArray bands = v.toArray();
            // toArray() of a non-array is empty, hence the isArray() test. Fewer bands than
            // f.count leave the remaining bands untouched.
            if (!v.isArray() || bands.size() > f.count)
                return fail(where, u"expected up to %1 bands"_s.arg(f.count));
            for (qsizetype i = 0; i < bands.size(); ++i) {
                if (!bands[i].isObject())
                    return fail(where, u"expected band objects"_s);
                if (!record(RecordFields::priceRange(), bands[i].toObject(), at + i * sizeof(TPriceRangeRec),
                            where + u'[' + QString::number(i) + u']'))
                    return false;
            }
            return true;
        }
        }
        return false;
    }
};

} // namespace

QJsonObject toJson(const TZadoFILE &file)
{
    QJsonObject out;
    char16_t check[4];
    // The first 8 bytes of the record; NUL units are removed from the text.
    std::memcpy(check, &file, sizeof check);
    out.insert("CheckStr"_L1, QString::fromUtf16(check, 4).remove(QChar(0)));
    out.insert("Ver"_L1, file.Ver);
    // UserInfo is written even when isOrder is false, so the JSON keeps the whole record.
    out.insert("Prop"_L1, recordToJson(RecordFields::property(), reinterpret_cast<const unsigned char *>(&file.Prop)));
    out.insert("UserInfo"_L1,
               recordToJson(RecordFields::userInfo(), reinterpret_cast<const unsigned char *>(&file.UserInfo)));
    QJsonArray parts;
    for (const TZadoParts &part : file.PartsRec) {
        QJsonObject p = recordToJson(RecordFields::zadoParts(),
                                     reinterpret_cast<const unsigned char *>(static_cast<const TZadoPartsFixed *>(&part)));
        // The drawing bytes are written whole, not cut to DataSize.
        p.insert("DrawData"_L1, QString::fromLatin1(part.DrawData.toBase64()));
        parts.append(p);
    }
    out.insert("PartsRec"_L1, parts);
    return out;
}

namespace {

// Rank of a key in record order: the header, the property and user blocks, the part, the band.
int keyRank(const QString &key)
{
    // Built once. A name's first appearance fixes its rank, so a name in two tables keeps the
    // earlier rank.
    static const QHash<QString, int> ranks = [] {
        QHash<QString, int> r;
        auto add = [&r](QLatin1StringView name) {
            if (!r.contains(name))
                r.insert(name, int(r.size()));
        };
        for (const auto name : {"CheckStr"_L1, "Ver"_L1, "Prop"_L1, "UserInfo"_L1, "PartsRec"_L1})
            add(name);
        for (const auto &table : {RecordFields::property(), RecordFields::userInfo(), RecordFields::zadoParts(),
                                  RecordFields::priceRange()}) {
            for (const FieldInfo &f : table)
                add(QLatin1StringView(f.name));
            // DrawData ranks right after the part's own fields.
            if (table.data() == RecordFields::zadoParts().data())
                add("DrawData"_L1);
        }
        return r;
    }();
    // Unknown keys rank last. stable_sort keeps them in QJsonObject's sorted order.
    return ranks.value(key, int(ranks.size()));
}

void writeText(QByteArray &out, const QJsonValue &value, int depth)
{
    const QByteArray indent(4 * (depth + 1), ' ');
    if (value.isObject() || value.isArray()) {
        const bool object = value.isObject();
        const QJsonObject o = value.toObject();
        const QJsonArray a = value.toArray();
        // For an array `keys` is empty; count comes from a.size().
        QStringList keys = o.keys();
        std::stable_sort(keys.begin(), keys.end(),
                         [](const QString &x, const QString &y) { return keyRank(x) < keyRank(y); });
        const qsizetype count = object ? keys.size() : a.size();
        out += object ? '{' : '[';
        for (qsizetype i = 0; i < count; ++i) {
            out += (i ? ",\n" : "\n") + indent;
            if (object)
                out += '"' + keys[i].toUtf8() + "\": ";
            writeText(out, object ? o[keys[i]] : a[i], depth + 1);
        }
        // An empty object or array stays on one line, as {} or [].
        if (count)
            out += '\n' + QByteArray(4 * depth, ' ');
        out += object ? '}' : ']';
        return;
    }
    // A scalar is formatted as a one-element compact array with the brackets cut off, so strings
    // and numbers get QJsonDocument's escaping and formatting.
    const QByteArray one = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out += one.mid(1, one.size() - 2);
}

} // namespace

QByteArray toJsonText(const TZadoFILE &file)
{
    QByteArray out;
    writeText(out, toJson(file), 0);
    return out + '\n';
}

bool fromJson(const QJsonObject &json, TZadoFILE &file, QString *error)
{
    NvfBinary::clear(file);
    Reader reader;
    // Every exit goes through here; on failure the record is cleared again, so no partly filled
    // record is returned.
    auto done = [&](bool ok) {
        if (!ok) {
            NvfBinary::clear(file);
            if (error)
                *error = reader.error;
        }
        return ok;
    };
    static const QLatin1StringView kTop[] = {"CheckStr"_L1, "Ver"_L1, "Prop"_L1, "UserInfo"_L1, "PartsRec"_L1};
    for (auto it = json.begin(); it != json.end(); ++it) {
        // CheckStr and Ver are accepted but their values are not read; the result always gets
        // kNvfCheckStr and kNvfVersion.
        if (std::find(std::begin(kTop), std::end(kTop), it.key()) == std::end(kTop)) {
            reader.error = it.key() + u": unknown field"_s;
            return done(false);
        }
    }
    // Checked first because toObject() and toArray() would quietly give empty values for a wrong
    // type.
    if ((json.contains("Prop"_L1) && !json["Prop"_L1].isObject()) ||
        (json.contains("UserInfo"_L1) && !json["UserInfo"_L1].isObject()) ||
        (json.contains("PartsRec"_L1) && !json["PartsRec"_L1].isArray())) {
        reader.error = u"Prop and UserInfo must be objects, PartsRec an array"_s;
        return done(false);
    }
    // A missing Prop yields an empty object, leaving every property field zero.
    const QJsonObject prop = json["Prop"_L1].toObject();
    if (!reader.record(RecordFields::property(), prop, reinterpret_cast<unsigned char *>(&file.Prop), u"Prop"_s) ||
        !reader.record(RecordFields::userInfo(), json["UserInfo"_L1].toObject(),
                       reinterpret_cast<unsigned char *>(&file.UserInfo), u"UserInfo"_s))
        return done(false);

    const QJsonArray parts = json["PartsRec"_L1].toArray();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString where = u"PartsRec["_s + QString::number(i) + u']';
        if (!parts[i].isObject()) {
            reader.error = where + u": expected an object"_s;
            return done(false);
        }
        const QJsonObject p = parts[i].toObject();
        TZadoParts &part = file.PartsRec.emplace_back();
        if (!reader.record(RecordFields::zadoParts(), p,
                           reinterpret_cast<unsigned char *>(static_cast<TZadoPartsFixed *>(&part)), where,
                           {"DrawData"_L1}))
            return done(false);
        const QJsonValue draw = p["DrawData"_L1];
        if (!draw.isUndefined()) {
            // toString() of a non-string is empty, so the isString() test below is what rejects
            // other types.
            auto decoded = QByteArray::fromBase64Encoding(draw.toString().toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
            if (!draw.isString() || !decoded) {
                reader.error = where + u".DrawData: expected Base64 text"_s;
                return done(false);
            }
            part.DrawData = *decoded;
        }
        // A DataSize given in the JSON is kept even if it differs from the drawing bytes; write()
        // later refuses one larger than DrawData.
        if (!p.contains("DataSize"_L1))
            part.DataSize = qint32(part.DrawData.size());
    }
    if (!prop.contains("PrtCount"_L1))
        file.Prop.PrtCount = quint8(std::min<std::size_t>(file.PartsRec.size(), 255));
    std::copy(std::begin(kNvfCheckStr), std::end(kNvfCheckStr), file.CheckStr);
    file.Ver = kNvfVersion;
    return done(true);
}

} // namespace Velto::NvfJson
