// The drawing tools' readers of outside bytes: the job file (Print.Dat) and a shape definition
// with a code checked against it (the expressions of the definition are evaluated).
// The first byte chooses: even, the job file; odd, a code line followed by the definition.
#include "drawing/code_checker.h"
#include "drawing/print_job.h"
#include "drawing/shape_definition.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        Velto::Drawing::PrintJob job;
        Velto::Drawing::PrintJob::parse(bytes, job);
        return 0;
    }
    const qsizetype eol = bytes.indexOf('\n');
    const QString code = QString::fromUtf8(bytes.left(eol < 0 ? 0 : eol));
    Velto::Drawing::ShapeDefinition shape;
    QString error;
    if (Velto::Drawing::ShapeDefinition::parse(bytes.mid(eol + 1), shape, error))
        Velto::Drawing::checkCode(shape, code);
    return 0;
}
