/*
 * Reads and writes the binary part file. It holds an 8-byte check string and a little-endian
 * 16-bit version, then one zlib stream with the property block, the optional user block and each
 * part with its drawing bytes. read() pulls every block from Inflater straight into record memory,
 * in the order write() appends them, and finish() drains the rest so a damaged stream still fails.
 * write() checks the record first, builds the body with the size bodySize() gives, then compresses
 * it behind the header.
 */
#include "parts/nvf_binary.h"

#include "parts/nvf_error.h"

#include <QCoreApplication>
#include <QIODevice>

#include <zlib.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace Velto::NvfBinary {

namespace {

// The 8-byte check string plus the 2 version bytes; the zlib data starts at this offset.
constexpr qint64 kHeaderSize = 10;
// Only the fixed base of a part is stored as raw bytes; its DrawData follows separately.
constexpr std::size_t kPartBytes = sizeof(TZadoPartsFixed);
// Drawing bytes are inflated in steps of at most this size, so that a record claiming a huge
// DataSize costs no more memory than the stream really holds.
constexpr qint64 kDrawStep = qint64(1) << 20;

QString tr(const char *text)
{
    return QCoreApplication::translate("TVeltoNVF", text);
}

// Inflates the body of a part file piece by piece, straight into the records.
class Inflater
{
public:
    explicit Inflater(const QByteArray &compressed)
    {
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
        m_z.avail_in = uInt(compressed.size());
        // zlib counts input in uInt, so a longer body is refused rather than cut; m_open records
        // whether inflateEnd is owed.
        m_ok = compressed.size() <= qsizetype(std::numeric_limits<uInt>::max()) && inflateInit(&m_z) == Z_OK;
        m_open = m_ok;
    }
    ~Inflater()
    {
        if (m_open)
            inflateEnd(&m_z);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Fills exactly `size` bytes; false when the stream ends, breaks or runs out first.
    bool pull(void *dst, std::size_t size)
    {
        auto *out = static_cast<Bytef *>(dst);
        while (size > 0 && m_ok && !m_ended) {
            // One inflate call takes at most a uInt of output, so large requests go in 1 GiB
            // steps.
            const uInt step = uInt(std::min<std::size_t>(size, 1u << 30));
            m_z.next_out = out;
            m_z.avail_out = step;
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            const std::size_t done = step - m_z.avail_out;
            out += done;
            size -= done;
            if (rc == Z_STREAM_END)
                m_ended = true;
            else if (rc != Z_OK || (done == 0 && m_z.avail_in == 0))
                m_ok = false;
        }
        return size == 0;
    }

    // Inflates whatever is left of the body (bytes no record claims), so that a broken or cut
    // stream is noticed as the whole-stream inflate would notice it.
    bool finish()
    {
        unsigned char scratch[4096];
        // pull() is false once the stream has ended, so the loop tests the flags rather than its
        // result.
        while (m_ok && !m_ended)
            pull(scratch, sizeof scratch);
        return m_ended;
    }

private:
    z_stream m_z{};
    bool m_ok = false;
    bool m_open = false;
    bool m_ended = false;
};

bool readPart(Inflater &body, TZadoParts &part)
{
    if (!body.pull(static_cast<TZadoPartsFixed *>(&part), kPartBytes))
        return false;
    const qint64 size = part.DataSize;
    if (size <= 0)
        return true;
    qint64 have = 0;
    while (have < size) {
        // The buffer grows only as data arrives, at most doubling. For a DataSize of 5 MiB the
        // steps are 1, 1, 2 and then 1 MiB.
        const qint64 step = std::min(size - have, std::max(kDrawStep, have));
        part.DrawData.resize(qsizetype(have + step));
        if (!body.pull(part.DrawData.data() + have, std::size_t(step)))
            return false;
        have += step;
    }
    return true;
}

} // namespace

void clear(TZadoFILE &data)
{
    // Assigning a value-initialised fixed base zeroes every header byte but leaves PartsRec, which
    // is emptied next.
    static_cast<TZadoFILEFixed &>(data) = TZadoFILEFixed{};
    data.PartsRec.clear();
}

ReadStatus read(QIODevice &in, TZadoFILE &data, QString *reason)
{
    // On IoError and NotNvf the record is left in this cleared state.
    clear(data);
    char check[8];
    if (in.read(check, sizeof check) != qint64(sizeof check))
        return ReadStatus::IoError;
    if (std::memcmp(check, kNvfCheckStr, sizeof check) != 0)
        return ReadStatus::NotNvf;

    auto fail = [&](const QString &why) {
        clear(data);
        if (reason)
            *reason = why;
        return ReadStatus::Failed;
    };

    unsigned char ver[2];
    if (in.read(reinterpret_cast<char *>(ver), 2) != 2)
        return fail(u"I/O Error : version"_s);
    // Little-endian: bytes 02 00 give version 2.
    const quint16 version = quint16(ver[0] | (ver[1] << 8));
    // Older and equal versions are accepted; only a newer one is refused.
    if (version > kNvfVersion)
        return fail(tr("ファイルフォーマットバージョン(") + QString::number(kNvfVersion) + tr(")が違います：") +
                    QString::number(version));

    const QByteArray compressed = in.readAll();
    Inflater body(compressed);
    if (!body.pull(&data.Prop, sizeof(TZadoProperty)))
        return fail(u"Data error: property block"_s);
    // The user block is present only when isOrder is set, matching write().
    if (data.Prop.isOrder && !body.pull(&data.UserInfo, sizeof(TVeltoUserInfo)))
        return fail(u"Data error: user block"_s);
    data.PartsRec.reserve(data.Prop.PrtCount);
    for (int i = 0; i < data.Prop.PrtCount; ++i) {
        // Appended before reading, so a failure names the part by its one-based index.
        data.PartsRec.emplace_back();
        if (!readPart(body, data.PartsRec.back()))
            return fail(u"Data error: part %1"_s.arg(i + 1));
    }
    if (!body.finish())
        return fail(u"Data error: compressed stream"_s);
    // The check string and version are set only after the whole body has been read.
    std::memcpy(data.CheckStr, kNvfCheckStr, sizeof kNvfCheckStr);
    data.Ver = version;
    return ReadStatus::Ok;
}

qint64 bodySize(const TZadoFILE &data)
{
    qint64 size = sizeof(TZadoProperty);
    if (data.Prop.isOrder)
        size += sizeof(TVeltoUserInfo);
    // Counts only the parts that both PrtCount and PartsRec cover. A negative DataSize adds no
    // drawing bytes, as in write().
    const std::size_t count = std::min<std::size_t>(data.Prop.PrtCount, data.PartsRec.size());
    for (std::size_t i = 0; i < count; ++i)
        size += qint64(kPartBytes) + std::max<qint64>(0, data.PartsRec[i].DataSize);
    return size;
}

QByteArray write(const TZadoFILE &data)
{
    // All checks run before any bytes are built. Records past PrtCount are not written.
    if (data.PartsRec.size() < data.Prop.PrtCount)
        throw NvfError(u"The part file lists %1 parts but holds %2."_s.arg(data.Prop.PrtCount)
                           .arg(data.PartsRec.size()));
    for (std::size_t i = 0; i < data.Prop.PrtCount; ++i) {
        const TZadoParts &part = data.PartsRec[i];
        if (part.DataSize > 0 && part.DrawData.size() < part.DataSize)
            throw NvfError(u"Part %1 claims %2 drawing bytes but holds %3."_s.arg(i + 1)
                               .arg(part.DataSize)
                               .arg(part.DrawData.size()));
    }

    QByteArray body;
    body.reserve(qsizetype(bodySize(data)));
    body.append(reinterpret_cast<const char *>(&data.Prop), sizeof(TZadoProperty));
    if (data.Prop.isOrder)
        body.append(reinterpret_cast<const char *>(&data.UserInfo), sizeof(TVeltoUserInfo));
    for (std::size_t i = 0; i < data.Prop.PrtCount; ++i) {
        const TZadoParts &part = data.PartsRec[i];
        body.append(reinterpret_cast<const char *>(static_cast<const TZadoPartsFixed *>(&part)), kPartBytes);
        if (part.DataSize > 0)
            body.append(part.DrawData.constData(), part.DataSize);
    }

    // compressBound gives the worst case; compress2 writes the real length back into `packed`, and
    // the buffer is cut to it.
    uLongf packed = compressBound(uLong(body.size()));
    QByteArray out(qsizetype(kHeaderSize + qint64(packed)), Qt::Uninitialized);
    std::memcpy(out.data(), kNvfCheckStr, sizeof kNvfCheckStr);
    // Version stored little-endian, as read() expects it.
    out[8] = char(kNvfVersion & 0xFF);
    out[9] = char(kNvfVersion >> 8);
    const int rc = compress2(reinterpret_cast<Bytef *>(out.data() + kHeaderSize), &packed,
                             reinterpret_cast<const Bytef *>(body.constData()), uLong(body.size()),
                             Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw NvfError(u"Compression failed (zlib %1)"_s.arg(rc));
    out.truncate(qsizetype(kHeaderSize + qint64(packed)));
    return out;
}

} // namespace Velto::NvfBinary
