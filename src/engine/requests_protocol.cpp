// Request functions of the protocol itself: owner reset (54), VADI hand-over (66) and files of
// the program folder in Base64 (72).
#include "engine/flash_data.h"
#include "engine/path_case.h"
#include "engine/request_table.h"
#include "engine/zado_xml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TZadoXML", text);
}

bool ownerReset(TZadoXML &engine)
{
    engine.makeStatusAnswer(u"ZADO_OwnerReset"_s, u"0"_s, QString());
    return true;
}

bool callVadi(TZadoXML &engine)
{
    const QString parts = engine.param(u"inputparts");
    if (parts.isEmpty())
        return false;
    engine.FVadiParts = parts;
    engine.makeStatusAnswer(u"ZADO_CallVADI"_s, u"0"_s, QString());
    return true;
}

bool isInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + u'/');
}

bool getB64File(TZadoXML &engine)
{
    const QString name = u"ZADO_GetB64File"_s;
    QString relative = engine.param(u"filepath").trimmed();
    if (relative.isEmpty()) {
        engine.makeStatusAnswer(name, u"-1"_s, tr("相対パスが空です"));
        return true;
    }
    // "../x" is taken from the program folder, any other path from its "zado" folder.
    if (relative.startsWith("../"_L1)) {
        relative.replace(0, 3, u"/"_s);
    } else if (const qsizetype at = relative.indexOf("./"_L1); at >= 0) {
        relative.replace(at, 2, u"/zado/"_s);
    }
    relative.replace(u'\\', u'/');
    const QString root = QDir::cleanPath(engine.exePath());
    const QString path = QDir::cleanPath(root + u'/' + relative);

    // A path from the page may only name a file inside the program folder, also once every
    // link on the way is resolved.
    const QString outside = tr("プログラムフォルダの外のファイルは読み込めません：") + relative;
    if (!isInside(path, root)) {
        engine.makeStatusAnswer(name, u"-1"_s, outside);
        return true;
    }
    QFileInfo info(path);
    if (!info.exists())
        info.setFile(findPathAnyCase(root, QDir(root).relativeFilePath(path)));
    if (!info.isFile()) {
        engine.makeStatusAnswer(name, u"1"_s, tr("ファイルが見つかりません"));
        return true;
    }
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty() || !isInside(info.canonicalFilePath(), canonicalRoot)) {
        engine.makeStatusAnswer(name, u"-1"_s, outside);
        return true;
    }
    QFile file(info.canonicalFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        engine.makeStatusAnswer(name, u"-1"_s, file.errorString());
        return true;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        engine.makeStatusAnswer(name, u"-1"_s, file.errorString());
        return true;
    }
    engine.makeStatusAnswer(name, u"0"_s, QString(), {{u"b64file"_s, QString::fromLatin1(bytes.toBase64())}});
    return true;
}

} // namespace

void registerProtocolRequests(TRequestTable &table)
{
    table.add(54, ownerReset);
    table.add(66, callVadi);
    table.add(72, getB64File);
}

} // namespace Velto::Engine
