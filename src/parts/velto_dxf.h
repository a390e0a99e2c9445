#pragma once

#include "parts/velto_rw_file.h"

namespace Velto {

// Copies a DXF drawing made by the drawing tools to a place the user chooses.
class TVeltoDXF : public TVeltoRWFile
{
public:
    explicit TVeltoDXF(const RWFileFolders &folders = {});

    // Not used for DXF files: they answer false.
    bool OpenFile() override { return false; }
    bool SaveFile(const QString &, QString &, bool) override { return false; }
    bool CheckFile() override { return false; }

    // Save dialog in the configured DXF folder (created when missing) proposing the name part of
    // SaveName; on confirmation copies OrgName over the chosen file. False at once when SaveName
    // has 256 characters or more, on cancel, and when the copy fails (MyMessage says why; an
    // existing file at the chosen path is then left as it was).
    bool SaveDxfFile(const QString &OrgName, const QString &SaveName);

private:
    QString FCurDir;
    QString FSetPath;
};

} // namespace Velto
