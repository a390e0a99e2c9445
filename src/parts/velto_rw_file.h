#pragma once

#include "app/session_types.h"

#include <QString>

namespace Velto {

// The configured folders a file handler starts from (DxfPath, NvfPath and BktPath of the
// configuration record). Trailing path delimiters are removed on the way in.
struct RWFileFolders
{
    QString DxfPath;
    QString NvfPath;
    QString BktPath;

    static RWFileFolders from(const TVeltowIni &ini) { return {ini.DxfPath, ini.NvfPath, ini.BktPath}; }
};

// Base of the part-file and DXF file handlers.
class TVeltoRWFile
{
public:
    explicit TVeltoRWFile(const RWFileFolders &folders = {});
    virtual ~TVeltoRWFile();
    TVeltoRWFile(const TVeltoRWFile &) = delete;
    TVeltoRWFile &operator=(const TVeltoRWFile &) = delete;

    virtual bool OpenFile() = 0;
    virtual bool SaveFile(const QString &sFilename, QString &sFilePath, bool bSW) = 0;
    virtual bool CheckFile() = 0;

    const QString &FileName() const { return FFileName; }
    // The text of the last failure, for the caller to show.
    const QString &MyMessage() const { return FMyMessage; }

    // "Desc (*.a)|*.a|Desc (*.*)|*.*" → "Desc (*.a);;Desc (*.*)", the form file dialogs take
    // (several patterns of one entry are separated by blanks).
    static QString dialogFilter(const QString &vclFilter);

protected:
    // Fills FRootPath from the program's folder and the three folders from `folders`.
    void SetDefaultPath(const RWFileFolders &folders);
    // Creates a folder with all missing parents when it does not exist.
    static void ensureFolder(const QString &folder);
    // The chosen file name with `ext` appended when it has no extension of its own.
    static QString withDefaultExt(const QString &fileName, const QString &ext);

    QString FRootPath;     // program folder, with a trailing delimiter
    QString FDXFPathe_Def; // configured DXF folder
    QString FNVFPath_Def;  // configured part-file folder
    QString FBKTPath_Def;  // configured bracket-file folder
    QString FFileName;
    QString FMyMessage;
};

} // namespace Velto
