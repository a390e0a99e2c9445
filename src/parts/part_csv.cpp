/*
 * Converts saved part files to and from CSV list lines. On export, ExportFiles reads each path
 * through ReadPartFile, trying the legacy text form first and then the binary form. It turns the
 * first part record into 13 values, quotes and joins them, and writes the whole text in code page
 * 932 only after every file has been read. On import, TPartCsvImport::Run checks the header and
 * builds a one-part file from each line with PartFromValues. It names the file with ImportFileName
 * and writes it with TVeltoNVF, stopping at the first line that fails.
 */
#include "parts/part_csv.h"

#include "app/cp932.h"
#include "engine/catalogue_tables.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "parts/nvf_error.h"
#include "parts/saved_parts_list.h"
#include "parts/velto_nvf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto::PartCsv {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::PartCsv", text);
}

using FixedText::setText;
using FixedText::text;

// A value of a line cut to what its field takes.
template <std::size_t N>
void setValue(FixedText::WideChars<N> &field, const QString &value, qsizetype limit = qsizetype(N) - 1)
{
    // The default limit is one less than the field's element count, so one element of the field
    // always stays unused by the text.
    setText(field, value.left(limit));
}

} // namespace

QString HeaderLine()
{
    return uR"("Holven発注型式","内部コード","制御付きコード","お客様図番","お客様部品名称","部番","数量","検図","設計","製図","コメント","社名","設計日時")"_s;
}

QStringList ExportValues(const TZadoPartsFixed &part)
{
    // The short code takes the first column when present, matching PartFromValues, which stores
    // "C1-" order codes as the short code; an exported list therefore reads back with the same
    // order code.
    const QString shortCode = text(part.RiloTanCode);
    return {shortCode.isEmpty() ? text(part.SinaCD) : shortCode,
            text(part.CatalogCD),
            text(part.VeltoCD),
            text(part.UserSinacd),
            text(part.UserSinaNm),
            text(part.Buban),
            QString::number(part.Suryo),
            text(part.Kenzu),
            text(part.Sekkei),
            text(part.Seizu),
            text(part.ZuBikou),
            text(part.Shamei),
            SavedParts::FormatSaveDate(text(part.SaveDate))};
}

QString JoinLine(const QStringList &values)
{
    return Engine::joinQuoted(values);
}

QStringList SplitLine(const QString &line)
{
    return Engine::splitCommaText(line);
}

QString DefaultExportName(const QDateTime &now)
{
    return u"EXPORT_VELTO_PARTS_"_s + now.toString(u"yyMMddhhmmss"_s) + u".csv"_s;
}

QString ExportFileName(const QString &entered)
{
    // Backslashes become slashes first so that fileName() also drops Windows-style folders:
    // "C:\out\list" gives "list", then "list.csv". The test is "contains", so "a.csv.bak" is kept
    // unchanged.
    QString name = QFileInfo(QString(entered).replace(u'\\', u'/')).fileName();
    if (!name.toLower().contains(u".csv"_s))
        name += u".csv"_s;
    return name;
}

QString DetailText(const TZadoPartsFixed &part, const QString &fileName)
{
    QString status;
    // Any Kind other than '1', '2', '4' or '0' gets no status prefix.
    switch (part.Kind) {
    case u'1': status = tr("○規格内＞"); break;
    case u'2': status = tr("×規格外＞"); break;
    case u'4': status = tr("×特注＞"); break;
    case u'0': status = tr("△未完成＞"); break;
    default: break;
    }
    return status + tr("備考：") + text(part.ZuBikou) + u"\r\n"_s + tr("ファイル名：") + fileName;
}

bool IsExportable(const QString &detail)
{
    return detail.contains(u'○');
}

QString MemoLine(const QDateTime &now, const QString &text)
{
    return u"[%1]%2"_s.arg(now.toString(u"yy/MM/dd hh:mm:ss"_s), text);
}

QString ReadPartFile(const QString &path, const RWFileFolders &folders, TZadoFILE &data)
{
    // This reason is used when the reader gives no message of its own, and also when a file reads
    // but holds no part.
    const QString failed = tr("部品ファイル情報の取得に失敗しました") + u"\r\n"_s + path;
    TVeltoNVF nvf(folders);
    try {
        // Any result but "OK" from the legacy reader resets `data` before the binary reader runs,
        // so fields left by a partial legacy parse do not mix in; the binary reader reports
        // success as 1.
        if (nvf.ReadNVFOld(path, data) != u"OK"_s) {
            data = TZadoFILE{};
            if (nvf.ReadFileNVF(path, data) != 1)
                return nvf.MyMessage().isEmpty() ? failed : nvf.MyMessage() + u"\r\n"_s + path;
        }
    } catch (const NvfError &e) {
        return e.message() + u"\r\n"_s + path;
    }
    // Because a file without parts counts as a failure, ExportFiles can take PartsRec.front()
    // directly.
    return data.PartsRec.empty() ? failed : QString();
}

TZadoFILE PartFromValues(const QStringList &values, quint16 sysVer, const QString &root, const QDateTime &now)
{
    TZadoFILE file{};
    TZadoParts part{};
    part.Sysver = sysVer;
    // An order code starting "C1-" goes to RiloTanCode (30 chars) and the internal code to SinaCD
    // (255). Otherwise the order code itself becomes SinaCD (74 chars), and the internal code
    // lands only in CatalogCD.
    const QString orderCode = values.value(0);
    const QString code = values.value(1);
    if (orderCode.startsWith(u"C1-"_s)) {
        setValue(part.RiloTanCode, orderCode, 30);
        setValue(part.SinaCD, code, 255);
    } else {
        setValue(part.SinaCD, orderCode, 74);
    }
    setValue(part.CatalogCD, code);
    setValue(part.VeltoCD, values.value(2));
    setValue(part.UserSinacd, values.value(3));
    setValue(part.UserSinaNm, values.value(4));
    setValue(part.Buban, values.value(5));
    bool numeric = false;
    const int quantity = values.value(6).trimmed().toInt(&numeric);
    // An empty, non-numeric or out-of-range quantity becomes 1: "70000" or "" both give 1, while
    // "0" stays 0.
    part.Suryo = numeric && quantity >= 0 && quantity <= 0xFFFF ? quint16(quantity) : 1;
    setValue(part.Kenzu, values.value(7));
    setValue(part.Sekkei, values.value(8));
    setValue(part.Seizu, values.value(9));
    // The comment is cut to 80 characters although ZuBikou holds 200.
    setValue(part.ZuBikou, values.value(10), 80);
    setValue(part.Shamei, values.value(11));
    // "20YY/MM/DD HH:MM:SS" loses its separators to give "20YYMMDDHHMMSS", and mid(2, 12) keeps
    // "YYMMDDHHMMSS"; both the save and update stamps get it.
    const QString stamp = values.value(12).remove(u'/').remove(u' ').remove(u':').mid(2, 12);
    setText(part.SaveDate, stamp);
    setText(part.Kousinday, stamp);

    // Without a "V1-" or "TREVO-" prefix, the flag comes from the [TREVO] section of
    // ZEZ_TYPE_CHECK.ini. The key is the internal code up to its first '-' ("ABC-10" looks up
    // "ABC"), and only the value "1" sets it.
    if (orderCode.startsWith(u"V1-"_s) || orderCode.startsWith(u"TREVO-"_s)) {
        part.isTrevo = 1;
    } else {
        const QString rootFolder = root.endsWith(u'/') ? root : root + u'/';
        const auto typeCheck = Engine::IniTable::load(Engine::tablePath(rootFolder, u"ZEZ_TYPE_CHECK.ini"_s));
        part.isTrevo = typeCheck.value(u"TREVO", code.section(u'-', 0, 0)) == u"1"_s;
    }
    // Every imported part gets Kind '1', so its detail shows "○" and it can be exported again.
    // SinaNm stays empty when the catalogue has no name for the code.
    part.Kind = u'1';
    if (const QString name = Engine::GetTypeName(code, root); !name.isEmpty())
        setText(part.SinaNm, name);

    file.Prop.PrtCount = 1;
    file.Ver = kNvfVersion;
    setText(file.Prop.Memo, now.toString(u"yyyy/MM/dd hh:mm:ss"_s) + tr(" インポートより生成"));
    file.PartsRec.push_back(std::move(part));
    return file;
}

QString ImportFileName(const QString &folder, const QString &orderCode, const QDateTime &now, bool *renamed)
{
    QString code = orderCode;
    // Control characters and the characters file names refuse become '_', so the code cannot add a
    // folder to the name.
    for (QChar &c : code)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    QString name = folder + u"IMPORT_"_s + code + u".nvf"_s;
    *renamed = QFileInfo::exists(name);
    if (!*renamed)
        return name;
    // Lines of one code read within the same second get a number, so none replaces another.
    const QString stamped = folder + u"IMPORT_"_s + now.toString(u"yyMMddhhmmss_"_s) + code;
    name = stamped + u".nvf"_s;
    // Numbering starts at 2: after "IMPORT_<stamp>_C1-ABC.nvf" come "…_C1-ABC_2.nvf", then "_3".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stamped + u'_' + QString::number(n) + u".nvf"_s;
    return name;
}

int ExportFiles(const QStringList &paths, const QString &csvPath, const RWFileFolders &folders,
                const std::function<void(const QString &)> &log, QString *error)
{
    // Every line, the header included, ends with CR LF.
    QString text = HeaderLine() + u"\r\n"_s;
    int n = 0;
    for (const QString &path : paths) {
        TZadoFILE data;
        // The first unreadable file ends the export with -1 before anything is written.
        if (const QString why = ReadPartFile(path, folders, data); !why.isEmpty()) {
            *error = why;
            return -1;
        }
        const QString line = JoinLine(ExportValues(data.PartsRec.front()));
        text += line + u"\r\n"_s;
        ++n;
        if (log)
            log(QString::number(n) + tr("行目を出力完了：") + line);
    }
    QString why;
    if (!Cp932::writeFile(csvPath, text, &why)) {
        *error = why.isEmpty() ? csvPath : why + u"\r\n"_s + csvPath;
        return -1;
    }
    return n;
}

int TPartCsvImport::Run(const QString &csvText, const QString &folder, QString *error)
{
    error->clear();
    // Splitting on LF and chopping a trailing CR accepts both LF and CR LF lists; the empty piece
    // after a final line end is dropped.
    QStringList lines = csvText.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    // The header must match HeaderLine() exactly; otherwise nothing is imported and 0 is returned.
    if (lines.value(0) != HeaderLine()) {
        *error = tr("ヘッダー情報が不正です：") + lines.value(0);
        log(*error);
        return 0;
    }
    const QString targetDir = QDir(folder).absolutePath();
    int made = 0;
    // `j` is the 1-based line number of the list, shown in the log, so starting at 2 skips the
    // header.
    for (int j = 2; j <= lines.size(); ++j) {
        const QString &line = lines.at(j - 1);
        log(QString::number(j) + tr("行目を取り込み中"));
        const QStringList values = SplitLine(line);
        // A line with a wrong value count stops the import; files made from earlier lines stay.
        if (values.size() != ValueCount) {
            *error = QString::number(j) + tr("行目のデータ数が不正＝") + QString::number(values.size());
            log(*error);
            return made;
        }
        QString why;
        if (values.at(1).isEmpty()) {
            why = tr("内部コードがありません");
        } else {
            // The time is taken per line; it feeds both the renamed file's stamp and the part's
            // memo.
            const QDateTime now = Now();
            bool renamed = false;
            const QString path = ImportFileName(folder, values.at(0), now, &renamed);
            // A second guard beside the character replacement in ImportFileName: the new file's
            // folder must equal the target folder exactly.
            if (QFileInfo(path).absolutePath() != targetDir) {
                why = tr("保存先のフォルダーの外には作成できません");
            } else {
                if (renamed)
                    log(tr("同名ありファイル名変更：") + path);
                TZadoFILE file = PartFromValues(values, SysVer, Root, now);
                try {
                    // WriteFileNVF reports failure by raising NvfError, whose message becomes the
                    // reason.
                    TVeltoNVF().WriteFileNVF(path, file);
                    log(tr("ファイル作成完了：") + path);
                    ++made;
                } catch (const NvfError &e) {
                    why = e.message();
                }
            }
        }
        // A failure logs the CSV line and target folder, sets `error` and returns the count made
        // so far.
        if (!why.isEmpty()) {
            log(tr("ファイル作成失敗：CSV=") + line + tr(" DIR=") + folder + u"\r\n"_s + why);
            log(QString::number(j) + tr("行目のデータファイル作成でエラー") + line);
            *error = QString::number(j) + tr("行目のファイル作成でエラー") + u"\r\n"_s + why;
            return made;
        }
        // Progress is reported only after a line has produced its file.
        if (Progress)
            Progress(made);
    }
    log(tr("インポート完了"));
    return made;
}

} // namespace Velto::PartCsv
