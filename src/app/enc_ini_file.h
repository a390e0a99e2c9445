#pragma once

#include "app/enc_custom_ini_file.h"
#include "app/hashed_string_list.h"

#include <memory>
#include <vector>

namespace Velto {

// Reads an INI file whose lines are scrambled unit by unit (each UTF-16 unit combined by
// exclusive or with ScrambleValue; line breaks stay as they are) and answers the INI questions
// from memory. The file's encoding is taken from its byte-order mark (UTF-8, UTF-16 LE/BE),
// otherwise code page 932. Section names and keys ignore case unless CaseSensitive is set; a
// repeated section or key is found at its first occurrence.
class TEncMemIniFile : public TEncCustomIniFile
{
public:
    // The value the catalogue delivery scrambles its files with.
    static constexpr char16_t ScrambleValue = 0x17;
    // Scrambles or unscrambles one line (the operation is its own inverse).
    static QString Scramble(const QString &line);
    // Reads a text file honouring a byte-order mark, else as code page 932.
    static QString ReadText(const QString &fileName, bool *ok = nullptr);
    // Writes plain lines scrambled, as UTF-16 LE with a byte-order mark (a scrambled unit need
    // not exist in code page 932, so the delivery form is UTF-16).
    static bool WriteScrambledFile(const QString &fileName, const QStringList &plainLines,
                                   QString *error = nullptr);

    explicit TEncMemIniFile(const QString &fileName);

    QString ReadString(const QString &section, const QString &ident, const QString &def) const override;
    void WriteString(const QString &section, const QString &ident, const QString &value) override;
    QStringList ReadSection(const QString &section) const override;
    QStringList ReadSections() const override;
    QStringList ReadSectionValues(const QString &section) const override;
    void EraseSection(const QString &section) override;
    void DeleteKey(const QString &section, const QString &ident) override;
    // Writes GetStrings to the file as plain (unscrambled) code page 932 text.
    bool UpdateFile() override;

    void Clear();
    QStringList GetStrings() const;
    // Replaces the content from scrambled lines (the load step).
    void SetStrings(const QStringList &lines);
    void Rename(const QString &fileName, bool reload);

    bool CaseSensitive() const { return FSections.CaseSensitive(); }
    void SetCaseSensitive(bool on);

private:
    void LoadValues();
    int AddSection(const QString &name);
    const THashedStringList *Section(const QString &name) const;

    THashedStringList FSections;
    std::vector<std::unique_ptr<THashedStringList>> FEntries; // parallel to FSections
};

} // namespace Velto
