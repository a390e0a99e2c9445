#include "app/cp932.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace Velto::Cp932 {

// One converter of each direction per thread, reset before each use: opening a converter
// costs more than converting a short text, and some callers convert thousands of them.
QString decode(const QByteArray &bytes)
{
    thread_local QStringDecoder decoder = [] {
        QStringDecoder d("CP932");
        return d.isValid() ? std::move(d) : QStringDecoder("Shift_JIS");
    }();
    decoder.resetState();
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text)
{
    thread_local QStringEncoder encoder = [] {
        QStringEncoder e("CP932");
        return e.isValid() ? std::move(e) : QStringEncoder("Shift_JIS");
    }();
    encoder.resetState();
    return encoder.encode(text);
}

QString readFile(const QString &path, bool *ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return decode(file.readAll());
}

bool writeFile(const QString &path, const QString &text, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(encode(text));
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace Velto::Cp932
