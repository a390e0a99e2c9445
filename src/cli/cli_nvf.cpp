// velto-cli nvf dump FILE / velto-cli nvf write FILE: part files as JSON.
#include "cli/commands.h"

#include <cstring>

#include "parts/nvf_binary.h"
#include "parts/nvf_error.h"
#include "parts/nvf_json.h"
#include "parts/velto_nvf.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace VeltoCli {

namespace {

int dump(const QString &path)
{
    Velto::TVeltoNVF nvf;
    Velto::TZadoFILE data;
    try {
        // The old format is tried first. Only when it does not answer "OK" is ReadFileNVF used,
        // and that reader reports success as 1.
        if (nvf.ReadNVFOld(path, data) != "OK"_L1) {
            const int rc = nvf.ReadFileNVF(path, data);
            if (rc != 1) {
                writeErr(u"velto-cli nvf: cannot read "_s + path + u" (result "_s + QString::number(rc) + u')' +
                         (nvf.MyMessage().isEmpty() ? QString() : u": "_s + nvf.MyMessage()));
                return 1;
            }
        }
    } catch (const Velto::NvfError &e) {
        writeErr(u"velto-cli nvf: "_s + path + u": "_s + e.message());
        return 1;
    }
    // The user block may carry the ordering login's password: it is never printed.
    const auto *pw = reinterpret_cast<const unsigned char *>(&data.UserInfo.PW);
    // The first two bytes alone decide whether a password is reported; the whole field is zeroed
    // either way before output.
    const bool hadPassword = pw[0] != 0 || pw[1] != 0;
    std::memset(&data.UserInfo.PW, 0, sizeof data.UserInfo.PW);
    if (hadPassword)
        writeErr(u"velto-cli nvf: the password of the user block is left out of the dump"_s);
    // The JSON goes to standard output, so a dump can be edited and fed back through `nvf write`.
    writeOut(QString::fromUtf8(Velto::NvfJson::toJsonText(data)));
    return 0;
}

int write(const QString &path)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        writeErr(u"velto-cli nvf: cannot read standard input"_s);
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseError);
    // A parse failure and valid JSON that is not an object are both refused here with status 1.
    if (!doc.isObject()) {
        writeErr(u"velto-cli nvf: standard input is not a JSON object: "_s + parseError.errorString());
        return 1;
    }
    Velto::TZadoFILE data;
    QString error;
    if (!Velto::NvfJson::fromJson(doc.object(), data, &error)) {
        writeErr(u"velto-cli nvf: "_s + error);
        return 1;
    }
    try {
        // Write failures come back only as NvfError exceptions; the return value of WriteFileNVF
        // is not looked at.
        Velto::TVeltoNVF().WriteFileNVF(path, data);
    } catch (const Velto::NvfError &e) {
        writeErr(u"velto-cli nvf: "_s + e.message());
        return 1;
    }
    return 0;
}

} // namespace

int runNvf(Context &ctx)
{
    // Exactly two arguments are accepted. Anything else, including extra arguments, shows the
    // usage and returns status 2.
    if (ctx.args.size() == 2 && ctx.args[0] == "dump"_L1)
        return dump(ctx.args[1]);
    if (ctx.args.size() == 2 && ctx.args[0] == "write"_L1)
        return write(ctx.args[1]);
    writeErr(u"usage: velto-cli nvf dump FILE | velto-cli nvf write FILE < part.json"_s);
    return 2;
}

} // namespace VeltoCli
