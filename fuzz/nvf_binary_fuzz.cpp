// Binary part files: any bytes read without crash or over-read; what reads writes back the same.
#include "parts/nvf_binary.h"

#include <QBuffer>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Velto::TZadoFILE file;
    if (Velto::NvfBinary::read(in, file) != Velto::NvfBinary::ReadStatus::Ok)
        return 0;
    if (file.PartsRec.size() != file.Prop.PrtCount)
        __builtin_trap();

    // A record that was read is written and read back unchanged.
    QByteArray again = Velto::NvfBinary::write(file);
    QBuffer back(&again);
    back.open(QIODevice::ReadOnly);
    Velto::TZadoFILE reread;
    if (Velto::NvfBinary::read(back, reread) != Velto::NvfBinary::ReadStatus::Ok ||
        std::memcmp(&file.Prop, &reread.Prop, sizeof file.Prop) != 0 || reread.PartsRec.size() != file.PartsRec.size())
        __builtin_trap();
    for (std::size_t i = 0; i < file.PartsRec.size(); ++i) {
        const auto &a = file.PartsRec[i];
        const auto &b = reread.PartsRec[i];
        if (std::memcmp(static_cast<const Velto::TZadoPartsFixed *>(&a), static_cast<const Velto::TZadoPartsFixed *>(&b),
                        sizeof(Velto::TZadoPartsFixed)) != 0 ||
            a.DrawData != b.DrawData)
            __builtin_trap();
    }
    return 0;
}
