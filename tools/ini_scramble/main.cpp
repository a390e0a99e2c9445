// velto-ini-scramble: turns a plain INI file into the scrambled form the program's scrambled
// settings reader expects (for the catalogue delivery), or back.
//
//   velto-ini-scramble IN OUT          scramble a plain INI (code page 932 or with a byte-order mark)
//   velto-ini-scramble --plain IN OUT  unscramble into plain code page 932 text
#include "app/cp932.h"
#include "app/enc_ini_file.h"
#include "app/ini_line.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;
using Velto::TEncMemIniFile;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool toPlain = args.removeAll(u"--plain"_s) > 0;
    if (args.size() != 2) {
        std::fputs("usage: velto-ini-scramble [--plain] IN OUT\n", stderr);
        return 2;
    }
    bool ok = false;
    const QStringList lines = Velto::IniLine::splitLines(TEncMemIniFile::ReadText(args.at(0), &ok));
    if (!ok) {
        std::fprintf(stderr, "velto-ini-scramble: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    QString error;
    bool written = false;
    if (toPlain) {
        QString text;
        for (const QString &line : lines)
            text += TEncMemIniFile::Scramble(line) + u"\r\n"_s;
        written = Velto::Cp932::writeFile(args.at(1), text, &error);
    } else {
        written = TEncMemIniFile::WriteScrambledFile(args.at(1), lines, &error);
    }
    if (!written) {
        std::fprintf(stderr, "velto-ini-scramble: cannot write %s: %s\n", qPrintable(args.at(1)), qPrintable(error));
        return 1;
    }
    return 0;
}
