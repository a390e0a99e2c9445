/*
 * Checks catalogue codes against their shape standards, both for the command-line check tool and
 * in process, and opens jobs together with their shape. A job is read from a file or parsed from
 * bytes. The shape definition for the type letters of its code is then found in the tools folder
 * and loaded, and checkCode judges the code against it. Each step returns a ZezResult code, and
 * the first non-zero one ends the chain. The in-process path keeps parsed definitions in a shared,
 * mutex-guarded cache keyed by file path, while the tool path reads the file each time. Fault
 * texts are written to the answer folder only by runCheckTool and openJob.
 */
#include "drawing/zez_jobs.h"

#include "drawing/code_checker.h"
#include "drawing/print_job.h"
#include "drawing/shape_definition.h"
#include "drawing/zez_result.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

// A blank or whitespace-only TEMP_PATH falls back to the folder of the job file, e.g. "" with
// "C:/jobs/Print.Dat" gives "C:/jobs"; otherwise the trimmed TEMP_PATH is used as given.
QString answerFolder(const QString &tempPath, const QString &printDatPath)
{
    const QString folder = tempPath.trimmed().isEmpty() ? QFileInfo(printDatPath).absolutePath() : tempPath.trimmed();
    QDir().mkpath(folder);
    return folder;
}

namespace {

// The definition file of a code's shape: its path, or the fault (6) with its text.
int shapePathOfCode(const QString &code, const QString &toolsDir, QString &path, QString &message)
{
    // When the code yields no type letters, the message names the whole code, since there is no
    // type to show.
    const QString type = typeLettersOf(code);
    path = ShapeDefinition::pathFor(toolsDir, type);
    if (type.isEmpty() || !QFileInfo(path).isFile()) {
        message = QCoreApplication::translate("Velto::Drawing", "形状定義がありません：%1").arg(type.isEmpty() ? code : type);
        return ZezResult::ShapeNotFound;
    }
    return ZezResult::Ok;
}

int loadShapeFile(const QString &path, ShapeDefinition &shape, QString &message)
{
    QString error;
    if (!ShapeDefinition::load(path, shape, error)) {
        // The path is put in front of the parser's text so the message tells which definition
        // failed.
        message = path + u": "_s + error;
        return ZezResult::ShapeUnreadable;
    }
    return ZezResult::Ok;
}

// The shape of a code for checks in process: the definitions read so far are kept, each read
// again when its file changes (time or size), so that many codes of one type parse it once.
int cachedShapeOfCode(const QString &code, const QString &toolsDir, ShapeDefinition &shape, QString &message)
{
    // The time and size recorded when the definition was parsed; a cached copy is reused only
    // while both still match the file.
    struct Entry
    {
        QDateTime modified;
        qint64 size;
        ShapeDefinition shape;
    };
    // Function-local statics are shared by every caller and thread, so all lookups and updates of
    // the hash happen under the lock.
    static QMutex mutex;
    static QHash<QString, Entry> cache;

    QString path;
    if (const int found = shapePathOfCode(code, toolsDir, path, message); found != ZezResult::Ok)
        return found;
    const QFileInfo file(path);
    const QDateTime modified = file.lastModified();
    const qint64 size = file.size();
    const QMutexLocker lock(&mutex);
    if (const auto it = cache.constFind(path);
        it != cache.cend() && it->modified == modified && it->size == size) {
        shape = it->shape;
        return ZezResult::Ok;
    }
    // A failed load drops any earlier entry for the path, so a broken file is never answered from
    // an older good copy.
    const int loaded = loadShapeFile(path, shape, message);
    if (loaded == ZezResult::Ok)
        cache.insert(path, {modified, size, shape});
    else
        cache.remove(path);
    return loaded;
}

} // namespace

int loadShapeOfCode(const QString &code, const QString &toolsDir, ShapeDefinition &shape, QString &message)
{
    QString path;
    if (const int found = shapePathOfCode(code, toolsDir, path, message); found != ZezResult::Ok)
        return found;
    return loadShapeFile(path, shape, message);
}

// A linear scan where the first match wins, so "/c" also finds "/C".
qsizetype switchIndex(const QStringList &arguments, QStringView name)
{
    for (qsizetype i = 0; i < arguments.size(); ++i)
        if (arguments[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The answer folder depends on the job's TEMP_PATH, so a fault in reading the job writes no
// message; only a shape fault is written there.
int openJob(const QString &printDatPath, const QString &toolsDir, OpenedJob &opened)
{
    const int read = PrintJob::read(printDatPath, opened.job);
    if (read != ZezResult::Ok)
        return read;
    opened.folder = answerFolder(opened.job.tempPath, printDatPath);
    QString message;
    const int loaded = loadShapeOfCode(opened.job.shapeCode(), toolsDir, opened.shape, message);
    if (loaded != ZezResult::Ok)
        writeAnswerMessage(opened.folder, message);
    return loaded;
}

namespace {

// The check of a job that has been read: 0, or the exit code of the fault with its text.
int checkJob(const PrintJob &job, const QString &toolsDir, QString &message, bool cachedShapes)
{
    ShapeDefinition shape;
    const int loaded = cachedShapes ? cachedShapeOfCode(job.shapeCode(), toolsDir, shape, message)
                                    : loadShapeOfCode(job.shapeCode(), toolsDir, shape, message);
    if (loaded != ZezResult::Ok)
        return loaded;
    CheckResult result = checkCode(shape, job.shapeCode());
    // Only a failing check carries its text out; on success the message is emptied.
    message = result.code != ZezResult::Ok ? std::move(result.message) : QString();
    return result.code;
}

} // namespace

int checkPrintDat(const QByteArray &printDat, const QString &toolsDir, QString &message)
{
    // Cleared first so that a parse fault, which sets no text here, returns an empty message.
    message.clear();
    PrintJob job;
    const int parsed = PrintJob::parse(printDat, job);
    if (parsed != ZezResult::Ok)
        return parsed;
    return checkJob(job, toolsDir, message, true);
}

int runCheckTool(const QStringList &arguments, const QString &toolsDir)
{
    // When "/C" is missing or has nothing after it, value() gives an empty path, and
    // PrintJob::read's own fault code becomes the exit code.
    const qsizetype at = switchIndex(arguments, u"/C");
    const QString path = at >= 0 ? arguments.value(at + 1) : QString();
    PrintJob job;
    const int read = PrintJob::read(path, job);
    if (read != ZezResult::Ok)
        return read;
    QString message;
    // No cache here: the tool checks one job per run, so each definition is read once anyway.
    const int code = checkJob(job, toolsDir, message, false);
    if (code != ZezResult::Ok)
        writeAnswerMessage(answerFolder(job.tempPath, path), message);
    return code;
}

} // namespace Velto::Drawing
