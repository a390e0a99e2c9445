#include "parts/nvf_legacy.h"

#include "app/cp932.h"
#include "parts/nvf_binary.h"
#include "parts/nvf_error.h"
#include "parts/record_fields.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <cstring>

using namespace Qt::StringLiterals;

namespace Velto::NvfLegacy {

namespace {

using RecordFields::FieldInfo;

QString tr(const char *text)
{
    return QCoreApplication::translate("TVeltoNVF", text);
}

// Key=Value lines; the first line of a key wins; keys are compared without regard to case.
class Values
{
public:
    explicit Values(const QString &text)
    {
        // Lines end at CR, LF or CR LF.
        const QStringView all(text);
        qsizetype start = 0;
        while (start < all.size()) {
            qsizetype end = start;
            while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
                ++end;
            const QStringView line = all.mid(start, end - start);
            start = end + ((end + 1 < all.size() && all[end] == u'\r' && all[end + 1] == u'\n') ? 2 : 1);
            const qsizetype eq = line.indexOf(u'=');
            if (eq <= 0)
                continue;
            const QString key = line.left(eq).toString().toLower();
            if (!m_values.contains(key))
                m_values.insert(key, line.mid(eq + 1).toString());
        }
    }
    bool has(const QString &key) const { return m_values.contains(key.toLower()); }
    QString value(const QString &key) const { return m_values.value(key.toLower()); }

private:
    QHash<QString, QString> m_values;
};

// An integer value; `fallback` when the text is not an integer. Out of [lo, hi] is a range error.
qint64 integer(const Values &values, const QString &key, qint64 fallback, qint64 lo, qint64 hi)
{
    bool ok = false;
    qint64 v = values.value(key).trimmed().toInt(&ok);
    if (!ok)
        v = fallback;
    if (v < lo || v > hi)
        throw NvfError(tr("%1: 範囲チェックエラー (%2)").arg(key).arg(v));
    return v;
}

// A Boolean value: a number (0 is false) or True/False in any case; anything else is an error.
bool boolean(const Values &values, const QString &key)
{
    const QString text = values.value(key);
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok)
        return number != 0;
    if (text.compare("true"_L1, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("false"_L1, Qt::CaseInsensitive) == 0)
        return false;
    throw NvfError(tr("%1: '%2' は有効なブール値ではありません").arg(key, text));
}

template <typename T>
void store(unsigned char *at, qint64 value)
{
    const T v = T(value);
    std::memcpy(at, &v, sizeof v);
}

// Fills the fields of one record at `rec` from the keys named like the fields plus `suffix`.
void fill(const Values &values, std::span<const FieldInfo> fields, unsigned char *rec, const QString &suffix)
{
    for (const FieldInfo &f : fields) {
        const QString key = QLatin1StringView(f.name) + suffix;
        unsigned char *at = rec + f.wide;
        switch (f.kind) {
        case FieldKind::Text:
            FixedText::detail::putWide(at, f.count, values.value(key));
            break;
        case FieldKind::Char:
            store<char16_t>(at, FixedText::firstUnit(values.value(key)));
            break;
        case FieldKind::U8:
            store<quint8>(at, integer(values, key, std::strcmp(f.name, "PrtCount") == 0 ? 1 : 0, 0, 255));
            break;
        case FieldKind::U16:
            store<quint16>(at, integer(values, key, 0, 0, 65535));
            break;
        case FieldKind::I32:
            store<qint32>(at, integer(values, key, 0, std::numeric_limits<qint32>::min(),
                                      std::numeric_limits<qint32>::max()));
            break;
        case FieldKind::Bool:
            store<quint8>(at, boolean(values, key) ? 1 : 0);
            break;
        case FieldKind::Bands:
            if (std::strcmp(f.name, "PriceRange") == 0) {
                for (int n = 0; n < f.count; ++n)
                    fill(values, RecordFields::priceRange(), at + n * sizeof(TPriceRangeRec),
                         suffix + QString::number(n + 1));
            }
            break; // the legacy form has no discounted table
        case FieldKind::Cur:
        case FieldKind::Date:
            break; // not in the property block or the part record
        }
    }
}

} // namespace

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xEF\xBB\xBF")) {
        auto encoding = QStringConverter::encodingForData(bytes);
        QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Cp932::decode(bytes);
}

bool readText(const QString &path, QString &text)
{
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.peek(sizeof kNvfCheckStr);
    if (head.size() == qsizetype(sizeof kNvfCheckStr) && std::memcmp(head.constData(), kNvfCheckStr, sizeof kNvfCheckStr) == 0)
        return true; // the binary form
    text = decode(file.readAll());
    return file.error() == QFileDevice::NoError;
}

bool parse(const QString &text, TZadoFILE &data)
{
    NvfBinary::clear(data);
    const Values values(text);
    if (values.value(u"CheckStr"_s) != "FNVF"_L1)
        return false;

    TZadoFILE read;
    NvfBinary::clear(read);
    fill(values, RecordFields::property(), reinterpret_cast<unsigned char *>(&read.Prop), {});
    TZadoParts &part = read.PartsRec.emplace_back();
    fill(values, RecordFields::zadoParts(), reinterpret_cast<unsigned char *>(static_cast<TZadoPartsFixed *>(&part)), {});
    // The drawing is the decoded "DrawData" cut to DataSize. DataSize then counts the bytes there
    // really are, so that the record never claims more drawing bytes than it holds.
    if (values.has(u"DrawData"_s) && part.DataSize > 0)
        part.DrawData = QByteArray::fromBase64(values.value(u"DrawData"_s).toLatin1()).left(part.DataSize);
    part.DataSize = qint32(part.DrawData.size());
    std::memcpy(read.CheckStr, kNvfCheckStr, sizeof kNvfCheckStr);
    read.Ver = kNvfVersion;
    data = std::move(read);
    return true;
}

} // namespace Velto::NvfLegacy
