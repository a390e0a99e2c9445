/*
 * Reads and writes part files: reading tries the legacy text form first and falls back to the
 * binary form, and writing always produces the binary form. OpenFile and SetFilePath both go
 * through readTwoStep into FNvfFILE, which SaveFile later writes out. FCurDir and FSetPath
 * remember folders between dialogs. Failures come back as codes, as text in FMyMessage, or as
 * NvfError, which the dialog-level methods catch and show.
 */
#include "parts/velto_nvf.h"

#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "parts/nvf_binary.h"
#include "parts/nvf_error.h"
#include "parts/nvf_legacy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TVeltoNVF", text);
}

// SaveFile refuses names longer than this, that is, names of 256 characters or more.
constexpr qsizetype kMaxPathChars = 255;

// The folder of a file, without a trailing delimiter.
QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool hasCp932Form(const QString &text)
{
    // Pure ASCII always has a code page 932 form, so no encoder is needed.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return true;
    QStringEncoder encoder("CP932");
    // Falls back to the Shift_JIS codec when the CP932 name is not available.
    if (!encoder.isValid())
        encoder = QStringEncoder("Shift_JIS");
    // The bytes are not used; the encoding runs only to set the encoder's error flag.
    const QByteArray bytes = encoder.encode(text);
    Q_UNUSED(bytes);
    return !encoder.hasError();
}

} // namespace

TVeltoNVF::TVeltoNVF(const RWFileFolders &folders) : TVeltoRWFile(folders)
{
    FVeltoParts = TZadoParts{};
    NvfBinary::clear(FNvfFILE);
    // One part record from the start, so code that takes front() has an element.
    FNvfFILE.PartsRec.resize(1);
}

QString TVeltoNVF::ReadNVFOld(const QString &sFilePath, TZadoFILE &Data)
{
    NvfBinary::clear(Data);
    // The legacy reader works on code page 932 paths, so a path that cannot be written in that
    // code page is refused before any read.
    if (!hasCp932Form(sFilePath))
        return u"ConvertUnicodeToMultiByte() Conversion failed"_s;
    QString text;
    if (!NvfLegacy::readText(sFilePath, text))
        return u"NG"_s;
    if (!NvfLegacy::parse(text, Data))
        return tr("対象外のファイルです");
    return u"OK"_s;
}

int TVeltoNVF::ReadFileNVF(const QString &FileName, TZadoFILE &Data)
{
    // Data is cleared first, so after a failed legacy attempt in readTwoStep no fields from that
    // attempt remain.
    NvfBinary::clear(Data);
    if (!QFileInfo::exists(FileName)) {
        FMyMessage = tr("ファイルが見つかりません：") + FileName;
        return -1;
    }
    QFile file(FileName);
    NvfBinary::ReadStatus status = NvfBinary::ReadStatus::IoError;
    // A file that exists but will not open is reported like a read error.
    if (file.open(QIODevice::ReadOnly))
        status = NvfBinary::read(file, Data);
    switch (status) {
    case NvfBinary::ReadStatus::Ok:
        return 1;
    case NvfBinary::ReadStatus::IoError:
        ShowErrorMessage(u"I/O Error : "_s + FileName);
        return 0;
    case NvfBinary::ReadStatus::NotNvf:
        return 0;
    case NvfBinary::ReadStatus::Failed:
        break;
    }
    // Reached only for Failed.
    return -99;
}

int TVeltoNVF::WriteFileNVF(const QString &FileName, TZadoFILE &Data)
{
    std::copy(std::begin(kNvfCheckStr), std::end(kNvfCheckStr), Data.CheckStr);
    Data.Ver = kNvfVersion;
    const QByteArray bytes = NvfBinary::write(Data);
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw NvfError(u"I/O Error : "_s + FileName + u" ("_s + file.errorString() + u')');
    return 1;
}

bool TVeltoNVF::readTwoStep(const QString &path)
{
    // Any result other than OK, including NG and the conversion failure, falls through to the
    // binary reader.
    if (ReadNVFOld(path, FNvfFILE) == "OK"_L1)
        return true;
    return ReadFileNVF(path, FNvfFILE) == 1;
}

bool TVeltoNVF::OpenFile()
{
    const QString dir = FCurDir.isEmpty() ? FNVFPath_Def : FCurDir;
    const QString chosen = PromptService::instance().openFile(
        nullptr, QString(), dir, dialogFilter(tr("Velto部品ﾌｧｲﾙ (*.nvf)|*.nvf|全てのﾌｧｲﾙ (*.*)|*.*")));
    if (chosen.isEmpty())
        return false;
    // Folder and name are kept even when the read below fails.
    FCurDir = folderOf(chosen);
    FFileName = chosen;
    try {
        return readTwoStep(chosen);
    } catch (const NvfError &e) {
        FMyMessage = e.message();
        ShowErrorMessage(e.message());
        return false;
    }
}

bool TVeltoNVF::SetFilePath(const QString &sPath)
{
    FCurDir = folderOf(sPath);
    FFileName = sPath;
    try {
        if (!readTwoStep(sPath))
            return false;
    } catch (const NvfError &e) {
        ShowErrorMessage(e.message());
        return false;
    }
    // Only an empty series code is filled; one already in the file is kept.
    if (!FNvfFILE.PartsRec.empty() && FixedText::text(FNvfFILE.PartsRec.front().RiloCode).isEmpty()) {
        TZadoParts &first = FNvfFILE.PartsRec.front();
        FixedText::setText(first.RiloCode, seriesCode(first));
    }
    FSetPath = folderOf(sPath);
    return true;
}

QString TVeltoNVF::seriesCode(const TZadoParts &part)
{
    QString code = FixedText::text(part.SinaCD);
    // For these prefixes the code comes from CatalogCD instead. For example, SinaCD "C1-A20" with
    // CatalogCD "K20-5" gives "K20".
    for (const auto prefix : {"C1-"_L1, "V1-"_L1, "ZEZ-"_L1, "TREVO-"_L1}) {
        if (code.startsWith(prefix)) {
            code = FixedText::text(part.CatalogCD);
            break;
        }
    }
    const qsizetype dash = code.indexOf(u'-');
    // Without a dash the whole code is the series; "ABC-123" gives "ABC".
    return dash < 0 ? code : code.left(dash);
}

bool TVeltoNVF::SaveFile(const QString &sFilename, QString &sFilePath, bool bSW)
{
    if (sFilename.size() > kMaxPathChars) {
        FMyMessage = tr("ファイルパスが長すぎます（MAX255文字以内）") + u"\r\n"_s + sFilename;
        return false;
    }
    QString title;
    QString proposed;
    if (bSW) {
        // Before any SetFilePath the configured folder is offered; after one, the folder of the
        // last open or save is offered.
        const QString dir = FSetPath.isEmpty() ? FNVFPath_Def : FCurDir;
        ensureFolder(dir);
        title = tr("部品を名前を付けて保存");
        proposed = dir.isEmpty() ? sFilename : QDir(dir).filePath(sFilename);
    } else {
        title = tr("部品を上書き保存");
        // An overwrite proposes the name as given, rebuilt on its absolute folder.
        proposed = QDir(folderOf(sFilename)).filePath(QFileInfo(sFilename).fileName());
    }
    QString chosen = PromptService::instance().saveFile(
        nullptr, title, proposed,
        dialogFilter(tr("Veltoﾌｧｲﾙ (*.nvf;*.bkt;*.odr)|*.nvf;*.bkt;*.odr|全てのﾌｧｲﾙ (*.*)|*.*")));
    if (chosen.isEmpty())
        return false;
    // A name typed without an extension gets .nvf; one ending in .bkt or .odr is kept as it is.
    chosen = withDefaultExt(chosen, u"nvf"_s);
    try {
        WriteFileNVF(chosen, FNvfFILE);
    } catch (const NvfError &e) {
        FMyMessage = e.message();
        ShowErrorMessage(e.message());
        return false;
    }
    // Folder and name change only after a successful write.
    FCurDir = folderOf(chosen);
    FFileName = chosen;
    sFilePath = chosen;
    return true;
}

} // namespace Velto
