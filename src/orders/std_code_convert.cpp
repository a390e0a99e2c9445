/*
 * Checks typed standard codes and converts them, one at a time through ConvertStdCode or a whole
 * file through StdCodeBatch. Run reads the input in code page 932 and passes each line through
 * LineOf. LineOf cleans the line, splits off a key in keyed mode and calls ConvertStdCode. Each
 * result is appended to the CNV_ file as soon as it is made.
 */
#include "orders/std_code_convert.h"
#include "app/text_functions.h"

#include "app/cp932.h"
#include "engine/velto_convert.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("StdCodeConvert", text);
}

// Removes every double quote, not only those at the ends.
QString unquoted(QString text)
{
    return text.remove(u'"');
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

QString StdCodeCleaned(const QString &code)
{
    // trimmed already strips line breaks at the ends; the removals also drop any inside the code.
    QString out = code.trimmed();
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

bool StdCodeAllowedChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || u == u'.' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString StdCodeFault(const QString &code)
{
    // The same rule as the design pop-up's code field: two bytes in code page 932.
    if (HasDoubleByteChar(code))
        return tr("入力したコードに全角文字が含まれています");
    // Reached only when there are no full-width characters; the message names the first other
    // character that is not allowed.
    for (const QChar c : code)
        if (!StdCodeAllowedChar(c))
            return tr("入力したコードに不正な文字が含まれています→\"") + c + u'"';
    return {};
}

bool ConvertStdCode(const QString &root, const QString &code, bool current, QString *result)
{
    if (current) {
        Engine::TVeltoConvertEx conv(root);
        conv.FDispMesFlg = false;
        conv.Add({u"0"_s, u"1"_s, code, QString(), QString(), QString()});
        conv.ExecuteEx();
        const Engine::TConvList &entry = conv.FConvListArray.first();
        // Only the first entry is read, since exactly one was added; a status of "0" means the
        // code was converted.
        const bool ok = entry.status == u"0"_s;
        *result = ok ? entry.Sinacd : entry.Msg;
        return ok;
    }
    Engine::TVeltoConvert conv(root);
    conv.setStdSinaCD(code);
    const bool ok = conv.Execute();
    *result = ok ? conv.FVeltoCode : conv.FResultMes;
    return ok;
}

QString StdCodeBatch::OutputFile(const QString &inputFile)
{
    const QFileInfo info(inputFile);
    // Example: "dir/list.csv" gives the absolute folder followed by "/CNV_list.csv".
    return info.absolutePath() + u"/CNV_"_s + info.fileName();
}

QString StdCodeBatch::LineOf(const QString &inputLine) const
{
    const QString line = StdCodeCleaned(inputLine);
    if (line.isEmpty())
        return {};
    QString key;
    QString code = line;
    if (m_mode == Keyed) {
        // Keyed lines split at the first comma. Without a comma the whole line becomes the key and
        // the code is empty, and that empty code is still sent to the converter.
        const qsizetype comma = line.indexOf(u',');
        key = unquoted(line.left(comma < 0 ? line.size() : comma));
        code = comma < 0 ? QString() : unquoted(line.mid(comma + 1));
    }
    QString result;
    // The success flag is not used, so a failed conversion puts the converter's message in the
    // result field.
    ConvertStdCode(m_root, code, m_mode == CurrentCodes, &result);
    // Line breaks inside the message become spaces, so each input line gives exactly one output
    // line.
    result.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    const QString tail = quoted(code) + u',' + quoted(result);
    return m_mode == Keyed ? quoted(key) + u',' + tail : tail;
}

bool StdCodeBatch::Run(const QString &inputFile, const std::function<bool(int)> &progress, QString *error,
                       bool *stopped) const
{
    if (stopped)
        *stopped = false;
    bool ok = false;
    const QString text = Cp932::readFile(inputFile, &ok);
    if (!ok) {
        *error = tr("ファイルを読み込めませんでした：") + inputFile;
        return false;
    }
    // Written line by line, so a stop leaves what was converted so far.
    QFile out(OutputFile(inputFile));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = tr("ファイルを書き込めませんでした：") + out.fileName();
        return false;
    }
    int done = 0;
    // Splitting on LF leaves a CR at each line end, which StdCodeCleaned in LineOf removes.
    for (const QString &line : text.split(u'\n')) {
        const QString converted = LineOf(line);
        if (converted.isEmpty())
            continue;
        if (out.write(Cp932::encode(converted + u"\r\n"_s)) < 0 || !out.flush()) {
            *error = tr("ファイルを書き込めませんでした：") + out.fileName();
            return false;
        }
        // `done` counts written lines only, so blank lines do not advance it; a stop still returns
        // true.
        if (progress && !progress(++done)) {
            if (stopped)
                *stopped = true;
            break;
        }
    }
    return true;
}

} // namespace Velto
