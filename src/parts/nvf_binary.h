#pragma once

#include "parts/part_records.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The binary part-file form: "FNVF" as four UTF-16LE units, the 16-bit version, then one zlib
// stream of the body — the property block, the user block when isOrder is set, and for each of the
// PrtCount parts its first 13783 bytes followed by DataSize drawing bytes.
namespace Velto::NvfBinary {

enum class ReadStatus {
    Ok,       // read completely
    IoError,  // the 8-byte check string could not be read
    NotNvf,   // the check string is not "FNVF"
    Failed,   // a later version, a corrupt or short stream, a record that lies about its size
};

// Clears a part file record: all header bytes zero, no parts.
void clear(TZadoFILE &data);

// Reads the binary form from `in` into `data` (cleared first, and cleared again on failure).
// Never reads past the stream or the inflated body; `reason` gets a text for the failure.
ReadStatus read(QIODevice &in, TZadoFILE &data, QString *reason = nullptr);

// The complete file bytes of `data` (header and compressed body, zlib's default level).
// Raises NvfError when the record cannot be written as it is: fewer part records than PrtCount,
// or a part whose DataSize is beyond its drawing bytes.
QByteArray write(const TZadoFILE &data);

// Size of the inflated body of `data` as write() lays it out.
qint64 bodySize(const TZadoFILE &data);

} // namespace Velto::NvfBinary
