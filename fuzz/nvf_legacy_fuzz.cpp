// Legacy text part files: any bytes decode and parse without crash; a value that does not
// convert raises NvfError and nothing else; what parses converts to the other forms.
#include "parts/ansi_mirror.h"
#include "parts/nvf_binary.h"
#include "parts/nvf_error.h"
#include "parts/nvf_json.h"
#include "parts/nvf_legacy.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Velto::TZadoFILE file;
    try {
        if (!Velto::NvfLegacy::parse(Velto::NvfLegacy::decode(bytes), file))
            return 0;
    } catch (const Velto::NvfError &) {
        return 0;
    }
    if (file.PartsRec.size() != 1 || file.PartsRec[0].DrawData.size() > std::max(0, file.PartsRec[0].DataSize))
        __builtin_trap();
    (void)Velto::NvfJson::toJson(file);
    Velto::TZadoPartsA mirror;
    Velto::PartsToAnsi(file.PartsRec[0], mirror);
    file.Prop.PrtCount = 1; // the legacy form holds one part whatever PrtCount says
    (void)Velto::NvfBinary::write(file);
    return 0;
}
