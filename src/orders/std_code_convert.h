#pragma once

#include <QString>

#include <functional>

namespace Velto {

// A standard catalogue order code as typed: trimmed, line breaks removed.
QString StdCodeCleaned(const QString &code);
// Why a cleaned code cannot be converted (a full-width character, or a character other than
// "-", ".", digits and ASCII letters); empty when it can.
QString StdCodeFault(const QString &code);
// True for the characters an order code is typed with.
bool StdCodeAllowedChar(QChar c);

// One conversion: `current` converts an old code into the current standard code, otherwise into
// the configurator's code. Returns true with the new code in `result`, or false with the
// converter's message in `result`. `root`: the installation folder (empty for the program's).
bool ConvertStdCode(const QString &root, const QString &code, bool current, QString *result);

// A file of codes converted line by line into a file beside it named "CNV_" + its name, both in
// code page 932. Keyed files hold key,code per line and give "key","code","result"; files of
// current codes hold one code per line and give "code","result". A failed conversion writes the
// converter's message on one line. Blank lines are skipped.
class StdCodeBatch
{
public:
    enum Mode { Keyed, CurrentCodes };

    StdCodeBatch(const QString &root, Mode mode) : m_root(root), m_mode(mode) {}

    static QString OutputFile(const QString &inputFile);

    // Converts `inputFile`; `progress` is told the number of lines done after each and returns
    // false to stop (the lines written so far stay). False with `error` set when a file cannot be
    // read or written; `stopped` tells a stop.
    bool Run(const QString &inputFile, const std::function<bool(int done)> &progress, QString *error,
             bool *stopped = nullptr) const;

    // The output line of one input line (empty for a blank line).
    QString LineOf(const QString &inputLine) const;

private:
    QString m_root;
    Mode m_mode;
};

} // namespace Velto
