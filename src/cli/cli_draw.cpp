// velto-cli check / draw: the standards check and the drawings of codes through the drawing tools.
#include "cli/commands.h"

#include "parts/zez_inter_man.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace VeltoCli {

namespace {

// Copies a tool's output over `target`; false with a message when it cannot.
bool copyOut(const QString &produced, const QString &target)
{
    // A path the tool left empty and a path to a file that does not exist count as the same
    // failure, because there is nothing to copy.
    if (produced.isEmpty() || !QFile::exists(produced)) {
        writeErr(u"velto-cli: the tool made no file"_s);
        return false;
    }
    // An existing target is removed first, because QFile::copy refuses to overwrite a file that
    // already exists.
    if (QFile::exists(target) && !QFile::remove(target)) {
        writeErr(u"velto-cli: cannot replace "_s + target);
        return false;
    }
    if (!QFile::copy(produced, target)) {
        writeErr(u"velto-cli: cannot write "_s + target);
        return false;
    }
    return true;
}

} // namespace

int runCheck(Context &ctx)
{
    // The codes: the arguments, or the lines of standard input ("-" or no argument).
    QStringList codes;
    // With no arguments the command acts as if given a single "-", so `velto-cli check < CODES`
    // reads the codes from standard input.
    const QStringList args = ctx.args.isEmpty() ? QStringList{u"-"_s} : ctx.args;
    for (const QString &a : args) {
        if (a != u"-"_s) {
            codes << a;
            continue;
        }
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            writeErr(u"velto-cli: cannot read standard input"_s);
            return 2;
        }
        // The input is split on '\n' and a trailing '\r' is dropped, so CRLF input also works;
        // blank lines are skipped, so a final newline adds no empty code.
        for (QByteArray line : in.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                codes << QString::fromUtf8(line);
        }
    }
    if (codes.isEmpty()) {
        writeErr(u"usage: velto-cli check CODE... | velto-cli check [-] < CODES"_s);
        return 2;
    }
    // One object for the whole run, as the batch check window uses it.
    Velto::TZezInterMan man;
    bool allWithin = true;
    QString out;
    for (const QString &code : std::as_const(codes)) {
        Velto::TUserPrintData data = Velto::EmptyPrintData();
        Velto::setShort(data.Sinacd, code);
        man.SetPrintData(data);
        const int res = man.ZezCheckCodeInProcess(code);
        // The exit status is 0 only when every code checked to 0; otherwise it is 1.
        allWithin = allWithin && res == 0;
        out += code + u'\t' + QString::number(res) + u'\t' + man.ResMessage() + u'\n';
        // Results are written in chunks of just over 16384 characters, so a long batch streams out
        // and is not all held until the end.
        if (out.size() > 16384) {
            writeOut(out);
            out.clear();
        }
    }
    writeOut(out);
    return allWithin ? 0 : 1;
}

int runDraw(Context &ctx)
{
    QString pdf, dxf, code;
    bool force = false;
    QStringList args = ctx.args;
    while (!args.isEmpty()) {
        // Arguments may come in any order. A "--pdf" or "--dxf" with nothing after it fails the
        // first tests, starts with "--", and so ends in the usage message.
        const QString a = args.takeFirst();
        if (a == u"--pdf"_s && !args.isEmpty())
            pdf = args.takeFirst();
        else if (a == u"--dxf"_s && !args.isEmpty())
            dxf = args.takeFirst();
        else if (a == u"--force"_s)
            force = true;
        else if (code.isEmpty() && !a.startsWith(u"--"_s))
            code = a;
        else {
            code.clear(); // anything else: show the usage
            break;
        }
    }
    if (code.isEmpty() || pdf.isEmpty()) {
        writeErr(u"usage: velto-cli draw CODE --pdf FILE [--dxf FILE] [--force]"_s);
        return 2;
    }
    Velto::TZezInterMan man;
    // Without --dxf only ZezMakePDF runs. With --dxf, ZezMakeDXF runs, and then both GetZezPDFPath
    // and GetZezDXFPath are copied out.
    const int res = dxf.isEmpty() ? man.ZezMakePDF(code, code, Velto::tWakuAri)
                                  : man.ZezMakeDXF(code, code, Velto::tWakuAri);
    if (res != 0) {
        writeErr(code + u": "_s + man.ResMessage());
        // With --force a failed check or drawing still copies whatever file the tool left behind,
        // but the exit status stays 1.
        if (!force)
            return 1;
    }
    if (!copyOut(man.GetZezPDFPath(), pdf) || (!dxf.isEmpty() && !copyOut(man.GetZezDXFPath(), dxf)))
        return 1;
    return res == 0 ? 0 : 1;
}

} // namespace VeltoCli
