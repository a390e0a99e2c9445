#pragma once

#include <QString>
#include <QTemporaryDir>

namespace VeltoTest {

// The source tree, its delivery/ folder and the hand-made fixtures under tests/fixtures/.
QString sourceDir();
QString deliveryDir();
QString fixturePath(const QString &relative);

// The per-process home folder the test main set up (HOME and XDG_* point inside it).
QString homeDir();

// A temporary installation folder: VELTO_ROOT points at it while the object lives.
// copyFrom (a folder) is copied into it when given.
class TempRoot
{
public:
    explicit TempRoot(const QString &copyFrom = {});
    ~TempRoot();
    TempRoot(const TempRoot &) = delete;
    TempRoot &operator=(const TempRoot &) = delete;

    QString path() const; // with a trailing '/'
    QString file(const QString &relative) const { return path() + relative; }
    // Writes a file (creating folders); `cp932` encodes the text in code page 932, else UTF-8.
    void write(const QString &relative, const QString &text, bool cp932 = true) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldRoot;
    bool m_hadRoot = false;
};

// Copies a folder tree; returns false on any failure.
bool copyTree(const QString &from, const QString &to);

// A user of an installation of system version 1.52 in `installPath` whose settings are converted
// already: an empty settings folder but for "VeltoW.ini", a cleared user key. False when the
// settings file could not be written.
bool prepareUser(const QString &installPath);

} // namespace VeltoTest
