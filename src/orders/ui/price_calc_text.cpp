/*
 * Builds the plain-text pieces of the price calculation window. It sends one server query per
 * code, reads key=value answers, swaps a material into a code, and lays out price lines, error
 * blocks, captions and print text with a small printf-like formatter. Format, Yen and AnswerValue
 * are the shared helpers that the line builders call. Numbers go through one fixed English locale,
 * so their separators do not follow the user's settings.
 */
#include "orders/ui/price_calc_text.h"

#include "app/app_error.h"
#include "app/sql_session.h"

#include <QCoreApplication>
#include <QLocale>

namespace Velto::PriceCalcText {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    // Looks the text up under the translation context "TfrmPriceCalc", so these free functions
    // share that class's translations.
    return QCoreApplication::translate("TfrmPriceCalc", text);
}

// Numbers with thousands separators and a decimal point, whatever the user's locale.
const QLocale &numberLocale()
{
    // Built on the first call and reused afterwards, so every number in these texts uses the same
    // separators.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

const QString kCrLf = u"\r\n"_s;

} // namespace

QString Ask(SqlSession &sql, const QString &sinacd, const QString &catalogcode, AnswerForm form)
{
    // Both queries are the same except for the last argument, which picks the answer's format; the
    // two codes are bound to the placeholders in order.
    const QString sqlText = form == AnswerForm::Ini
                                ? u"select velto_calcprice_pkg.veltopcalc(?, ?, 0, 'INI') Result From dual"_s
                                : u"select velto_calcprice_pkg.veltopcalc(?, ?, 0, 'TXT') Result From dual"_s;
    sql.Run(sqlText, {sinacd, catalogcode});
    return sql.GetValueAsString(u"Result"_s);
}

QString MaterialToken(const QString &catalogcode)
{
    // Field 1 of the hyphen-split code: "AB-SS-10" gives "SS", and "AB" (no hyphen) gives an empty
    // string.
    return catalogcode.section(u'-', 1, 1);
}

QString WithMaterial(const QString &code, const QString &token, const QString &material)
{
    if (token.isEmpty())
        return code;
    const qsizetype at = code.indexOf(token);
    if (at < 0)
        return code;
    // For example, code "AB-SS-10", token "SS" and material "AL" give "AB-AL-10"; the first match
    // anywhere in the code is the one replaced.
    return code.left(at) + material + code.mid(at + token.size());
}

QString AnswerValue(const QString &answer, const QString &key)
{
    // Splitting on LF and dropping a trailing CR lets LF-only and CR LF answers both parse; the
    // first line whose key matches wins.
    for (QStringView line : QStringView(answer).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // Only the first '=' splits a line, so "R1_URI=12=3" gives "12=3"; a line without '=' is
        // skipped.
        if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).toString();
    }
    return {};
}

bool IsReport(const QString &answer)
{
    return answer.contains(u"作成日時"_s);
}

QString Format(const QString &pattern, const QStringList &args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A '%' that is the last character cannot start a placeholder and is copied as it is.
        if (pattern[i] != u'%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        qsizetype j = i + 1;
        if (pattern[j] == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        const bool left = pattern[j] == u'-';
        if (left)
            ++j;
        int width = 0;
        while (j < pattern.size() && pattern[j].isDigit())
            width = width * 10 + pattern[j++].digitValue();
        // Anything other than s or d after the flag and width: only the '%' is written here, and
        // the loop then copies the following characters as plain text.
        if (j >= pattern.size() || (pattern[j] != u's' && pattern[j] != u'd')) {
            out += pattern[i]; // not a placeholder: kept as it stands
            continue;
        }
        // Placeholders beyond the argument list get an empty string, padded to the field width.
        const QString value = next < args.size() ? args[next++] : QString();
        out += left ? value.leftJustified(width, u' ') : value.rightJustified(width, u' ');
        i = j;
    }
    return out;
}

QString Yen(qint64 value)
{
    return numberLocale().toString(value) + u"円"_s;
}

QStringList UnitPriceHeading()
{
    return {Format(u"%-8s  %8s  %s"_s, {tr("■材質別"), tr("1個単価"), tr("納期")}), QString(32, u'-')};
}

QString UnitPriceLine(const QString &material, const QString &answer, bool *priced)
{
    // An answer without R1_URI, or with an empty value, counts as unpriced and is shown whole as
    // the error text.
    const QString uri = AnswerValue(answer, u"R1_URI"_s);
    *priced = !uri.isEmpty();
    if (!*priced)
        return Format(tr("%-8s  エラー：%s"), {material, answer});
    bool ok = false;
    // For example, " 1200 " becomes 1200 and prints as "1,200円"; "12.5" fails and raises the
    // error.
    const qint64 price = uri.trimmed().toLongLong(&ok);
    if (!ok)
        throw AppError(tr("「%1」は整数ではありません").arg(uri));
    const QString delivery = tr("実") + AnswerValue(answer, u"R1_NOUKI"_s) + tr("日目出荷");
    return Format(u"%-8s  %8s  %s"_s, {material, Yen(price), delivery});
}

QString ErrorBlock(const QString &sinacd, const QString &catalogcode, const QString &answer)
{
    const QString rule = u"■"_s + QString(110, u'=');
    QString body = answer;
    // Trailing line breaks are stripped so the body is followed by exactly one CR LF before the
    // closing rule.
    while (body.endsWith(u'\n') || body.endsWith(u'\r'))
        body.chop(1);
    return rule + kCrLf + tr("　発注型式：") + sinacd + kCrLf + tr("内部コード：") + catalogcode + kCrLf +
           body + kCrLf + rule + kCrLf;
}

QString ResultCaption(int total, int ok, int ng, qint64 elapsedMs)
{
    if (total < 1)
        return tr("価格計算結果（規格未チェック）");
    // For example, elapsedMs 1234567 gives "1,234.567".
    const QString seconds = numberLocale().toString(double(elapsedMs) / 1000.0, 'f', 3);
    return Format(tr("価格計算結果（規格未チェック）：全%d件（OK=%d件　NG=%d件） 処理時間＝%s秒"),
                  {QString::number(total), QString::number(ok), QString::number(ng), seconds});
}

QString PrintText(const QString &text)
{
    // Only LF splits the text, so with CR LF text each CR stays at the end of its line and the
    // prefix still lands after every break.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line.prepend(u"　　　"_s);
    return lines.join(u'\n');
}

} // namespace Velto::PriceCalcText
