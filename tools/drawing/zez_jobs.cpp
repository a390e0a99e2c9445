#include "drawing/zez_jobs.h"

#include "drawing/code_checker.h"
#include "drawing/print_job.h"
#include "drawing/shape_definition.h"
#include "drawing/zez_result.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

QString answerFolder(const QString &tempPath, const QString &printDatPath)
{
    const QString folder = tempPath.trimmed().isEmpty() ? QFileInfo(printDatPath).absolutePath() : tempPath.trimmed();
    QDir().mkpath(folder);
    return folder;
}

int loadShapeOfCode(const QString &code, const QString &toolsDir, ShapeDefinition &shape, QString &message)
{
    const QString type = typeLettersOf(code);
    const QString path = ShapeDefinition::pathFor(toolsDir, type);
    if (type.isEmpty() || !QFileInfo(path).isFile()) {
        message = QCoreApplication::translate("Velto::Drawing", "形状定義がありません：%1").arg(type.isEmpty() ? code : type);
        return ZezResult::ShapeNotFound;
    }
    QString error;
    if (!ShapeDefinition::load(path, shape, error)) {
        message = path + u": "_s + error;
        return ZezResult::ShapeUnreadable;
    }
    return ZezResult::Ok;
}

qsizetype switchIndex(const QStringList &arguments, QStringView name)
{
    for (qsizetype i = 0; i < arguments.size(); ++i)
        if (arguments[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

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

int runCheckTool(const QStringList &arguments, const QString &toolsDir)
{
    const qsizetype at = switchIndex(arguments, u"/C");
    OpenedJob opened;
    const int code = openJob(at >= 0 ? arguments.value(at + 1) : QString(), toolsDir, opened);
    if (code != ZezResult::Ok)
        return code;
    const CheckResult result = checkCode(opened.shape, opened.job.shapeCode());
    if (result.code != ZezResult::Ok)
        writeAnswerMessage(opened.folder, result.message);
    return result.code;
}

} // namespace Velto::Drawing
