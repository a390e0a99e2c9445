#pragma once

#include "parts/part_records.h"
#include "parts/velto_rw_file.h"

namespace Velto {

// One part file (.nvf; .bkt and .odr hold the same format): reads the binary and the legacy text
// form, writes the binary form. Callers use one object for one read or one write.
class TVeltoNVF : public TVeltoRWFile
{
public:
    explicit TVeltoNVF(const RWFileFolders &folders = {});

    // Open dialog, then the two-step read of the chosen file. A legacy value that does not convert
    // is shown in the error box (and kept in MyMessage); the result is then false.
    bool OpenFile() override;
    // Save dialog (bSW: under a new name), then writes FNvfFILE to the chosen path. Names of 256
    // characters or more are refused with MyMessage set. A failed write is shown in the error box
    // (and kept in MyMessage) and leaves any existing file as it was; the result is then false.
    bool SaveFile(const QString &sFilename, QString &sFilePath, bool bSW) override;
    bool CheckFile() override { return false; }

    // The two-step read without a dialog; on success fills an empty series code of the first part
    // and remembers the folder in SetPath. Errors are shown in the error box and give false.
    bool SetFilePath(const QString &sPath);

    // The legacy text form: "OK", "対象外のファイルです" (not a legacy file),
    // "ConvertUnicodeToMultiByte() Conversion failed" (the path has no code page 932 form) or "NG".
    // Raises NvfError when a value does not convert.
    QString ReadNVFOld(const QString &sFilePath, TZadoFILE &Data);
    // The binary form: 1 read, 0 not a part file (or the check string unreadable), -1 no such
    // file (MyMessage set), -99 any other failure.
    int ReadFileNVF(const QString &FileName, TZadoFILE &Data);
    // Writes the binary form (CheckStr and Ver are set in Data) through a temporary file that
    // replaces the target only when complete. Returns 1; raises NvfError on any failure.
    int WriteFileNVF(const QString &FileName, TZadoFILE &Data);

    void GetFileData(TZadoFILE &ANvfFILE) const { ANvfFILE = FNvfFILE; }
    void SetFileData(const TZadoFILE &ANvfFILE) { FNvfFILE = ANvfFILE; }

    const QString &SetPath() const { return FSetPath; }
    const QString &CurDir() const { return FCurDir; }
    bool dontWeightCalc() const { return FdontWeightCalc; }
    void setDontWeightCalc(bool on) { FdontWeightCalc = on; }

    // The series code of a part: the head (before the first "-") of SinaCD, or of CatalogCD when
    // SinaCD begins with "C1-", "V1-", "ZEZ-" or "TREVO-".
    static QString seriesCode(const TZadoParts &part);

private:
    // ReadNVFOld, then ReadFileNVF unless the file was a legacy one. May raise NvfError.
    bool readTwoStep(const QString &path);

    QString FCurDir;
    QString FSetPath;
    TZadoParts FVeltoParts{};
    TZadoFILE FNvfFILE{};
    bool FdontWeightCalc = false;
};

} // namespace Velto
