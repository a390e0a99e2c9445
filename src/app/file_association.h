#pragma once

#include <QString>

namespace Velto {

// The "open" command registered for an extension (with its dot, ".pdf"); "Error" when there is
// none. When the command holds a quotation mark followed by a blank, only the text up to and
// including that quotation mark ('"/opt/x/viewer" "%f"' gives '"/opt/x/viewer"').
// Linux: the default application of the extension's MIME type (mimeapps.list, then the desktop
// entries that list the type); its Exec line is the command. Windows: the classes registry.
QString GetAssociatedCommand(const QString &extension);

// Registers `programPath` as the program that opens files of `extension` (without its dot) under
// the identifier `programId` with a description, then tells the desktop that associations
// changed. Linux: a MIME type with the glob *.extension and a desktop entry <programId>.desktop
// under XDG_DATA_HOME, made the default in XDG_CONFIG_HOME/mimeapps.list. Windows: the current
// user's classes key. False when an identifier is not a plain name or a file cannot be written.
bool RegisterFileAssociation(const QString &programPath, const QString &extension, const QString &programId,
                             const QString &description);

// The rule for commands: text up to and including the first quotation mark that a blank follows.
QString cutCommandAtQuotedProgram(const QString &command);

} // namespace Velto
