/*
 * Shared helpers for the part-file tests. sampleFile builds a part file with distinct,
 * recognisable values in each part, and inflateBody undoes the zlib compression after the 10-byte
 * file header so the layout tests can read raw offsets. The byte, folder and JSON helpers load
 * golden data, and subsetMismatch compares the expected JSON with the actual JSON, reporting where
 * they first differ.
 */
#include "part_test_util.h"

#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <zlib.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace PartTest {

TZadoFILE sampleFile(int parts, bool order, bool drawings)
{
    TZadoFILE file{};
    FixedText::setText(file.Prop.Title, u"試作ブラケット"_s);
    FixedText::setText(file.Prop.Owner, u"設計一課"_s);
    FixedText::setText(file.Prop.Memo, u"メモ\r\n二行目"_s);
    // The part count is stored as an 8-bit value.
    file.Prop.PrtCount = quint8(parts);
    file.Prop.isOrder = order;
    if (order) {
        FixedText::setText(file.UserInfo.TokuCD, u"123456"_s);
        FixedText::setText(file.UserInfo.Company, u"ホルベン精機株式会社"_s);
        FixedText::setText(file.UserInfo.ChokuName2, u"直送先 担当"_s);
        file.UserInfo.Hachuday = 45321.5;
        file.UserInfo.CST_CD = -42;
    }
    for (int i = 0; i < parts; ++i) {
        TZadoParts &p = file.PartsRec.emplace_back();
        p.Sysver = 1520;
        p.IDX = quint8(i + 1);
        FixedText::setText(p.SinaCD, u"BRKA-SS400-W30-L"_s + QString::number(100 + i));
        FixedText::setText(p.CatalogCD, u"BRKA-SS400-W30-L"_s + QString::number(100 + i));
        FixedText::setText(p.SinaNm, u"アングルブラケット"_s);
        // Position gets 2000 characters, which the layout test reads back from a field of 2001
        // units.
        FixedText::setText(p.Position, QString(2000, u'p'));
        p.Suryo = quint16(10 + i);
        p.Mode = u'0';
        p.Kind = u'1';
        p.NBK_Flg = u'2';
        // 65535 is the largest value of the 16-bit weight field that the layout test reads.
        p.Weight = 65535;
        p.isTrevo = 1;
        // Each of the seven bands gets its own values, so a test can tell bands apart. Only Uri is
        // set in the second table: band 6 there holds 894.
        for (int b = 0; b < 7; ++b) {
            p.PriceRange[b].NUMMIN = b * 10 + 1;
            p.PriceRange[b].Uri = 1000 - b;
            p.PriceRange[b].NounyuKbn = u'A';
            FixedText::setText(p.PriceRange[b].Bikou, u"帯"_s + QString::number(b));
            p.PriceRange2[b].Uri = 900 - b;
        }
        if (drawings) {
            p.DrawKind = u'3';
            // Part i's drawing is 100 + i copies of the letter 'a' + i, so each drawing can be
            // told apart and its length shows its part.
            p.DrawData = QByteArray(100 + i, char('a' + i));
            p.DataSize = qint32(p.DrawData.size());
        }
    }
    return file;
}

QByteArray inflateBody(const QByteArray &file)
{
    z_stream z{};
    // The first 10 bytes are the file header, and compressed data starts after them. Anything
    // shorter, or a failed init, gives an empty result.
    if (file.size() < 10 || inflateInit(&z) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(file.constData() + 10));
    z.avail_in = uInt(file.size() - 10);
    QByteArray out;
    char chunk[65536];
    int rc = Z_OK;
    // Each pass inflates into the 64 KiB chunk and appends whatever it produced. Any return other
    // than Z_OK stops the loop. Only Z_STREAM_END counts as success, so truncated or corrupt input
    // gives an empty array.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // If the file cannot be opened, nothing is written and no error is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString dataDir(const QString &name)
{
    return VeltoTest::sourceDir() + u"/tests/data/parts/"_s + name + u'/';
}

QJsonObject readJson(const QString &path)
{
    // Text that fails to parse, or is not a JSON object, gives an empty object.
    return QJsonDocument::fromJson(readBytes(path)).object();
}

QString subsetMismatch(const QJsonValue &expected, const QJsonValue &actual, const QString &path)
{
    // Only the keys and indexes present in expected are checked, so extra keys or elements in
    // actual are ignored. Each level adds ".key" or "[i]" to the path, giving a result such as
    // ".parts[2].code".
    if (expected.isObject()) {
        const QJsonObject e = expected.toObject();
        const QJsonObject a = actual.toObject();
        for (auto it = e.begin(); it != e.end(); ++it) {
            const QString m = subsetMismatch(it.value(), a.value(it.key()), path + u'.' + it.key());
            if (!m.isEmpty())
                return m;
        }
        return {};
    }
    if (expected.isArray()) {
        const QJsonArray e = expected.toArray();
        const QJsonArray a = actual.toArray();
        for (qsizetype i = 0; i < e.size(); ++i) {
            // A missing element compares as Undefined, so a shorter actual array reports the first
            // index it lacks.
            const QString m = subsetMismatch(e[i], i < a.size() ? a[i] : QJsonValue(QJsonValue::Undefined),
                                             path + u'[' + QString::number(i) + u']');
            if (!m.isEmpty())
                return m;
        }
        return {};
    }
    // Leaves are compared with JSON equality, so a number and the same digits as a string differ.
    return expected == actual ? QString() : path;
}

} // namespace PartTest
