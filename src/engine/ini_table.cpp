#include "engine/ini_table.h"

#include "app/cp932.h"

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

inline bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

QStringView trimmed(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

bool sameName(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniTable::IniTable(QString text, bool exists)
    : m_text(std::move(text))
    , m_exists(exists)
{
}

IniTable IniTable::load(const QString &path)
{
    bool ok = false;
    QString text = Cp932::readFile(path, &ok);
    return IniTable(std::move(text), ok);
}

// Calls visit(key, value) for every entry of the named section, in file order, until it
// returns false. Sections of the same name appearing more than once are read as one.
template<typename Visitor>
void IniTable::scan(QStringView section, Visitor &&visit) const
{
    const QStringView text(m_text);
    const qsizetype n = text.size();
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = n;
        const QStringView line = trimmed(text.sliced(pos, end - pos));
        pos = end + 1;
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
            inSection = sameName(line.sliced(1, line.size() - 2), section);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QStringView key = trimmed(line.first(eq));
        const QStringView value = trimmed(line.sliced(eq + 1));
        if (!visit(key, value))
            return;
    }
}

QString IniTable::value(QStringView section, QStringView key, const QString &def) const
{
    const QStringView wanted = trimmed(key);
    QString found = def;
    scan(section, [&](QStringView k, QStringView v) {
        if (!sameName(k, wanted))
            return true;
        found = v.toString();
        return false;
    });
    return found;
}

bool IniTable::contains(QStringView section, QStringView key) const
{
    const QStringView wanted = trimmed(key);
    bool found = false;
    scan(section, [&](QStringView k, QStringView) {
        found = sameName(k, wanted);
        return !found;
    });
    return found;
}

QList<IniTable::Entry> IniTable::entries(QStringView section) const
{
    QList<Entry> result;
    scan(section, [&](QStringView k, QStringView v) {
        result.append({k.toString(), v.toString()});
        return true;
    });
    return result;
}

QStringList IniTable::keys(QStringView section) const
{
    QStringList result;
    scan(section, [&](QStringView k, QStringView) {
        result.append(k.toString());
        return true;
    });
    return result;
}

QString tablePath(const QString &root, const QString &fileName)
{
    QString path = root;
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path + "veltodb/"_L1 + fileName;
}

QString readTableValue(const QString &path, QStringView section, QStringView key)
{
    return IniTable::load(path).value(section, key);
}

} // namespace Velto::Engine
