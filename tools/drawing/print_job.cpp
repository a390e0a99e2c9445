/*
 * Reads a print job from CP932-encoded INI text with [CONTROL] and [DATA] sections into a
 * PrintJob, returning a ZezResult code, and writes the answer files pdf.msg and pdf_name.ini into
 * a given folder. read checks the path and hands the bytes to parse, which fills every field or
 * stops at the first problem.
 */
#include "drawing/print_job.h"

#include "app/cp932.h"
#include "drawing/zez_result.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

int PrintJob::read(const QString &path, PrintJob &job)
{
    // The job is reset before any check, so a failed read leaves its fields empty.
    job = PrintJob{};
    if (path.trimmed().isEmpty())
        return ZezResult::NoFileName;
    QFile file(path);
    // An existing path that is not a regular file, such as a folder, gives FileAccess; a missing
    // one gives NoIniFile.
    if (!QFileInfo(path).isFile())
        return QFileInfo::exists(path) ? ZezResult::FileAccess : ZezResult::NoIniFile;
    if (!file.open(QIODevice::ReadOnly))
        return ZezResult::FileAccess;
    return parse(file.readAll(), job);
}

int PrintJob::parse(const QByteArray &bytes, PrintJob &job)
{
    job = PrintJob{};
    const QString text = Cp932::decode(bytes);

    QMap<QString, QString> values; // "SECTION/KEY" → value, the first occurrence
    QString section;
    bool sawControl = false, sawData = false;
    // Splitting on '\n' and trimming also strips the '\r' of CRLF lines.
    for (const auto &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Section names are compared in upper case, so [control] counts as CONTROL; keys are
            // upper-cased the same way.
            section = line.mid(1, line.size() - 2).trimmed().toUpper();
            sawControl = sawControl || section == u"CONTROL"_s;
            sawData = sawData || section == u"DATA"_s;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=', one starting with '=', or one before any section header makes the
        // whole file invalid.
        if (eq <= 0 || section.isEmpty())
            return ZezResult::NotIniFormat;
        const QString key = section + u'/' + line.left(eq).trimmed().toUpper();
        // Only the first occurrence of a key counts; later repeats are ignored.
        if (!values.contains(key))
            values.insert(key, line.mid(eq + 1).trimmed());
    }
    // Both sections must appear, even if they are empty.
    if (!sawControl || !sawData)
        return ZezResult::NotIniFormat;

    auto control = [&](const char16_t *key) { return values.value(u"CONTROL/"_s + QStringView(key)); };
    auto data = [&](const char16_t *key) { return values.value(u"DATA/"_s + QStringView(key)); };
    job.size = control(u"SIZE");
    job.copies = control(u"COPY");
    job.timeout = control(u"TIMEOUT");
    job.format = control(u"FORMAT");
    job.tempPath = control(u"TEMP_PATH");
    job.dxf = control(u"DXF");
    job.step = control(u"STEP");
    job.sinacd = data(u"SINACD");
    job.sinaname = data(u"SINANAME");
    job.userSinanm = data(u"USER_SINANM");
    job.userSinacd = data(u"USER_SINACD");
    job.tokuname = data(u"TOKUNAME");
    job.draft = data(u"DRAFT");
    job.design = data(u"DESIGN");
    job.check = data(u"CHECK");
    job.suryo = data(u"SURYO");
    job.buban = data(u"BUBAN");
    job.zaisitu = data(u"ZAISITU");
    job.netushori = data(u"NETUSHORI");
    job.menshori = data(u"MENSHORI");
    job.ver = data(u"VER");
    job.comment = data(u"COMMENT");
    job.catalogNo = data(u"CATALOGNO");
    job.dimFlg = data(u"DIMFLG");
    job.kikakuFlg = data(u"KIKAKUFLG");
    job.ketaOver = data(u"KETAOVER");
    job.weight = data(u"WEIGHT");

    const std::pair<const QString *, int> required[] = {
        {&job.size, ZezResult::SizeEmpty}, {&job.copies, ZezResult::CopyEmpty},
        {&job.sinacd, ZezResult::SinacdEmpty}, {&job.ver, ZezResult::VerEmpty},
        {&job.catalogNo, ZezResult::CatalogNoEmpty}, {&job.dimFlg, ZezResult::DimFlgEmpty}};
    // Checked in the listed order, so the first empty field decides: a job missing both SIZE and
    // SINACD gets SizeEmpty.
    for (const auto &[value, code] : required)
        if (value->isEmpty())
            return code;
    return ZezResult::Ok;
}

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes into a temporary file and commit replaces the target; a short write skips
    // the commit, so the old file stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

} // namespace

bool writeAnswerMessage(const QString &folder, const QString &message)
{
    // The message file is UTF-8 with a CRLF ending, unlike pdf_name.ini, which is CP932.
    return writeBytes(inFolder(folder, u"pdf.msg"_s), (message + u"\r\n"_s).toUtf8());
}

bool writeAnswerNames(const QString &folder, const QString &pdfPath, const QString &dxfPath,
                      const QString &stepPath)
{
    QString text = u"[CONTROL]\r\nPDF="_s + QDir::toNativeSeparators(pdfPath) + u"\r\nDXF="_s +
                   QDir::toNativeSeparators(dxfPath) + u"\r\n"_s;
    // The STEP line is added only when a STEP path is given.
    if (!stepPath.isEmpty())
        text += u"STEP="_s + QDir::toNativeSeparators(stepPath) + u"\r\n"_s;
    return writeBytes(inFolder(folder, u"pdf_name.ini"_s), Cp932::encode(text));
}

} // namespace Velto::Drawing
