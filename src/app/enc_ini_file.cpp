/*
 * Keeps a scrambled INI file as two parallel lists: FSections holds the section names and
 * FEntries, at the same index, the "name=value" lines of each. Loading reads the text, unscrambles
 * each line and parses it; reads and writes then work on memory until UpdateFile writes it. Every
 * change to FSections must be mirrored in FEntries, or a section index would point at another
 * section's entries.
 */
#include "app/enc_ini_file.h"

#include "app/cp932.h"
#include "app/ini_line.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace Velto {

QString TEncMemIniFile::Scramble(const QString &line)
{
    QString out = line;
    for (QChar &c : out)
        c = QChar(char16_t(c.unicode() ^ ScrambleValue));
    return out;
}

QString TEncMemIniFile::ReadText(const QString &fileName, bool *ok)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    const QByteArray bytes = file.readAll();
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        // The decoder keeps a leading mark in its output, so it is stripped here; otherwise the
        // first line would begin with U+FEFF and its section header would not parse.
        QStringDecoder decoder(*bom, QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return Cp932::decode(bytes);
}

bool TEncMemIniFile::WriteScrambledFile(const QString &fileName, const QStringList &plainLines, QString *error)
{
    QString text;
    for (const QString &line : plainLines)
        text += Scramble(line) + u"\r\n"_s;
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(encoder.encode(text));
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

TEncMemIniFile::TEncMemIniFile(const QString &fileName) : TEncCustomIniFile(fileName)
{
    LoadValues();
}

void TEncMemIniFile::LoadValues()
{
    Clear();
    // A missing or unreadable file gives an empty text and so an empty file in memory, with no
    // error.
    SetStrings(IniLine::splitLines(ReadText(FFileName)));
}

void TEncMemIniFile::SetStrings(const QStringList &lines)
{
    Clear();
    THashedStringList *entries = nullptr;
    for (const QString &raw : lines) {
        const QString line = Scramble(raw);
        const IniLine::Parsed p = IniLine::parse(line);
        switch (p.kind) {
        case IniLine::Kind::Blank:
        case IniLine::Kind::Comment:
            break;
        case IniLine::Kind::Section:
            // Later entries go to the list of the section just opened; AddSection's index fits
            // FEntries because both lists grow together.
            entries = FEntries[size_t(AddSection(p.name.toString()))].get();
            break;
        case IniLine::Kind::Entry:
            // Lines before the first section header have no list and are dropped.
            if (entries)
                entries->Add(p.name.toString() + u'=' + p.value.toString());
            break;
        case IniLine::Kind::Other:
            // A line that is neither comment nor entry is kept as its bare name.
            if (entries)
                entries->Add(p.name.toString());
            break;
        }
    }
}

int TEncMemIniFile::AddSection(const QString &name)
{
    const int i = FSections.Add(name);
    auto list = std::make_unique<THashedStringList>();
    // The new list takes the current case setting so its key lookups agree with the section
    // lookups.
    list->SetCaseSensitive(CaseSensitive());
    FEntries.push_back(std::move(list));
    return i;
}

const THashedStringList *TEncMemIniFile::Section(const QString &name) const
{
    const int i = FSections.IndexOf(name);
    return i < 0 ? nullptr : FEntries[size_t(i)].get();
}

void TEncMemIniFile::SetCaseSensitive(bool on)
{
    FSections.SetCaseSensitive(on);
    for (auto &e : FEntries)
        e->SetCaseSensitive(on);
}

QString TEncMemIniFile::ReadString(const QString &section, const QString &ident, const QString &def) const
{
    const THashedStringList *s = Section(section);
    if (!s)
        return def;
    const int i = s->IndexOfName(ident);
    return i < 0 ? def : s->ValueFromIndex(i);
}

void TEncMemIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    int si = FSections.IndexOf(section);
    if (si < 0)
        si = AddSection(section);
    // A missing section is created at the end, so a write never fails for lack of one.
    THashedStringList &s = *FEntries[size_t(si)];
    const QString entry = ident + u'=' + value;
    const int i = s.IndexOfName(ident);
    if (i < 0)
        s.Add(entry);
    else
        s.Put(i, entry);
}

QStringList TEncMemIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const THashedStringList *s = Section(section))
        for (int i = 0; i < s->Count(); ++i)
            keys.append(s->Names(i));
    return keys;
}

QStringList TEncMemIniFile::ReadSections() const
{
    return FSections.Strings();
}

QStringList TEncMemIniFile::ReadSectionValues(const QString &section) const
{
    const THashedStringList *s = Section(section);
    return s ? s->Strings() : QStringList();
}

void TEncMemIniFile::EraseSection(const QString &section)
{
    const int i = FSections.IndexOf(section);
    if (i < 0)
        return;
    FSections.Delete(i);
    // Erased at the same index to keep the two lists aligned.
    FEntries.erase(FEntries.begin() + i);
}

void TEncMemIniFile::DeleteKey(const QString &section, const QString &ident)
{
    const int si = FSections.IndexOf(section);
    if (si < 0)
        return;
    THashedStringList &s = *FEntries[size_t(si)];
    const int i = s.IndexOfName(ident);
    if (i >= 0)
        s.Delete(i);
}

void TEncMemIniFile::Clear()
{
    FSections.Clear();
    FEntries.clear();
}

QStringList TEncMemIniFile::GetStrings() const
{
    QStringList out;
    for (int i = 0; i < FSections.Count(); ++i) {
        out.append(u'[' + FSections[i] + u']');
        out.append(FEntries[size_t(i)]->Strings());
        // A blank line follows each section; the loader skips blanks on the way back in.
        out.append(QString());
    }
    return out;
}

void TEncMemIniFile::Rename(const QString &fileName, bool reload)
{
    FFileName = fileName;
    // Without reload the content in memory stays and is written to the new name by UpdateFile.
    if (reload)
        LoadValues();
}

bool TEncMemIniFile::UpdateFile()
{
    QString text;
    for (const QString &line : GetStrings())
        text += line + u"\r\n"_s;
    // Cp932::writeFile goes through QSaveFile, so a failed write keeps the old file.
    return Cp932::writeFile(FFileName, text);
}

} // namespace Velto
