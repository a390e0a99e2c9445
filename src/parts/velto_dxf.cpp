/*
 * Copies a DXF file that already exists to a path the user picks in a save dialog. On success the
 * chosen path is kept in FFileName; a copy failure leaves its reason and the path in FMyMessage.
 */
#include "parts/velto_dxf.h"

#include "app/prompt_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TVeltoDXF", text);
}

} // namespace

TVeltoDXF::TVeltoDXF(const RWFileFolders &folders) : TVeltoRWFile(folders)
{
    FCurDir.clear();
    FSetPath.clear();
}

bool TVeltoDXF::SaveDxfFile(const QString &OrgName, const QString &SaveName)
{
    // Checked before any dialog, so an over-long name gives false with no message.
    if (SaveName.size() >= 256)
        return false;
    ensureFolder(FDXFPathe_Def);
    const QString name = QFileInfo(SaveName).fileName();
    const QString proposed = FDXFPathe_Def.isEmpty() ? name : QDir(FDXFPathe_Def).filePath(name);
    QString chosen = PromptService::instance().saveFile(
        nullptr, tr("DXFを名前を付けて保存"), proposed,
        dialogFilter(tr("DXFﾌｧｲﾙ (*.dxf)|*.dxf|全てのﾌｧｲﾙ (*.*)|*.*")));
    if (chosen.isEmpty())
        return false;
    chosen = withDefaultExt(chosen, u"dxf"_s);

    QFile source(OrgName);
    QSaveFile target(chosen);
    // The source is opened only after the dialog, so a missing source is reported after the user
    // has already chosen a target.
    if (!source.open(QIODevice::ReadOnly)) {
        FMyMessage = source.errorString() + u"\r\n"_s + OrgName;
        return false;
    }
    const QByteArray bytes = source.readAll();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or failed commit leaves an existing file untouched.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit()) {
        FMyMessage = target.errorString() + u"\r\n"_s + chosen;
        return false;
    }
    FFileName = chosen;
    return true;
}

} // namespace Velto
