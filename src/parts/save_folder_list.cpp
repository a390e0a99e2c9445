/*
 * Keeps the editable list of favourite folders in memory. Load fills it with every folder
 * registered and the first as default, and Add checks a new folder and appends it. ToggleRemoval
 * and MoveRow edit rows, and DropRemoved drops the unregistered ones. Row order rests on the
 * SortKey strings: an edit sets one key, then Renumber sorts by key and hands out fresh keys 0010,
 * 0020, and so on, so a moved row's key lands between its new neighbours. m_defFolder follows the
 * first row only in Load and DropRemoved.
 */
#include "parts/save_folder_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Velto {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::TSaveFolderList", text);
}

QString withDelimiter(const QString &path)
{
    // Separators are made forward and a trailing slash added so that prefix tests match whole
    // folder names only: "/usrx/" does not start with "/usr/".
    QString p = QDir::fromNativeSeparators(path);
    return p.endsWith(u'/') ? p : p + u'/';
}

} // namespace

QString TSaveFolderList::key(int value)
{
    // Four digits, zero-padded: 15 becomes "0015".
    return u"%1"_s.arg(value, 4, 10, QChar(u'0'));
}

QString TSaveFolderList::StateText(bool registered)
{
    return registered ? u"○"_s : u"×"_s;
}

QStringList TSaveFolderList::SystemFolders()
{
#ifdef Q_OS_WIN
    // SystemRoot is preferred and windir is used when it is unset; with neither set, no folder
    // counts as a system folder.
    const QString windows = qEnvironmentVariable("SystemRoot", qEnvironmentVariable("windir"));
    return windows.isEmpty() ? QStringList() : QStringList{QDir::fromNativeSeparators(windows)};
#else
    return {u"/bin"_s, u"/boot"_s, u"/dev"_s, u"/etc"_s, u"/lib"_s, u"/lib64"_s, u"/proc"_s, u"/sbin"_s,
            u"/sys"_s, u"/usr"_s};
#endif
}

bool TSaveFolderList::InSystemFolder(const QString &path)
{
    const QString p = withDelimiter(path);
    for (const QString &system : SystemFolders())
        if (p.startsWith(withDelimiter(system), Qt::CaseInsensitive))
            return true;
    return false;
}

void TSaveFolderList::Load(const QStringList &folders)
{
    m_rows.clear();
    for (const QString &folder : folders)
        m_rows.push_back({true, folder, m_rows.empty(), {}});
    m_defFolder = folders.value(0);
    Renumber();
}

QString TSaveFolderList::Add(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return tr("有効なパスではありません");
    // Drive roots such as "C:" or "C:\" are caught by their shape, in addition to QDir::isRoot.
    const bool driveRoot = folder.size() <= 3 && folder.size() >= 2 && folder.at(1) == u':';
    if (driveRoot || QDir(folder).isRoot())
        return tr("ルートドライブは登録できません");
    if (InSystemFolder(folder))
        return tr("Windowsﾌｫﾙﾀﾞｰ以下は登録できません");
    const QString wanted = withDelimiter(folder);
    // Duplicates are found case-insensitively and with a trailing slash, so "D:/a" and "d:/A/"
    // count as the same folder.
    for (const Row &row : m_rows)
        if (withDelimiter(row.Path).compare(wanted, Qt::CaseInsensitive) == 0)
            return tr("既に登録済です");
    // Key 9999 sorts after the keys Renumber gives to up to 999 rows, so the new folder goes to
    // the end.
    m_rows.push_back({true, QDir::toNativeSeparators(folder), false, key(9999)});
    Renumber();
    return {};
}

void TSaveFolderList::ToggleRemoval(int row)
{
    if (row >= 0 && row < Count())
        m_rows[row].Registered = !m_rows[row].Registered;
}

int TSaveFolderList::MoveRow(int row, Move how)
{
    if (row < 0 || row >= Count())
        return row;
    Row &r = m_rows[row];
    switch (how) {
    case mvTop:
        r.SortKey = key(0);
        break;
    case mvUp:
        if (row > 0)
            r.SortKey = key(m_rows[row - 1].SortKey.toInt() - 5);
        break;
    case mvDown:
        // The last row cannot move down, so it returns early without renumbering.
        if (row == Count() - 1)
            return row;
        // Five past the next row's key: a row keyed 0020 with the next at 0030 gets 0035 and sorts
        // between 0030 and 0040.
        r.SortKey = key(m_rows[row + 1].SortKey.toInt() + 5);
        break;
    case mvBottom:
        r.SortKey = key(9999);
        break;
    }
    // The row is found again by its path after the sort, since its index changes.
    const QString path = r.Path;
    Renumber();
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &x) { return x.Path == path; });
    return int(it - m_rows.begin());
}

QStringList TSaveFolderList::RegisteredFolders() const
{
    QStringList folders;
    for (const Row &row : m_rows)
        if (row.Registered)
            folders << row.Path;
    return folders;
}

void TSaveFolderList::DropRemoved()
{
    // Rows are removed before the default is chosen, so the default is the first surviving row;
    // with no rows left, the default folder becomes empty.
    std::erase_if(m_rows, [](const Row &r) { return !r.Registered; });
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].IsDefault = i == 0;
    m_defFolder = m_rows.empty() ? QString() : m_rows.front().Path;
    Renumber();
}

void TSaveFolderList::Renumber()
{
    // The list is ordered by the sort key, then keys are given out again in steps of ten.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) {
        // Keys compare as strings; their equal zero-padded width makes this match numeric order.
        return QString::compare(a.SortKey, b.SortKey, Qt::CaseInsensitive) < 0;
    });
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].SortKey = u"%1"_s.arg(int(i + 1), 3, 10, QChar(u'0')) + u"0"_s;
}

} // namespace Velto
