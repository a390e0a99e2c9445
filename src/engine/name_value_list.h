#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace Velto::Engine {

// An ordered list of name=value pairs with names found without regard to letter case, the way
// message parameters and row values are kept: setting a name again replaces its value in place,
// setting it to an empty value removes it.
class TNameValueList
{
public:
    using Pair = std::pair<QString, QString>;

    void set(const QString &name, const QString &value);
    QString value(QStringView name) const;
    bool contains(QStringView name) const;
    qsizetype size() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const Pair &at(qsizetype i) const { return m_pairs.at(i); }
    const QList<Pair> &pairs() const { return m_pairs; }
    void clear() { m_pairs.clear(); }

private:
    qsizetype indexOf(QStringView name) const;

    QList<Pair> m_pairs;
};

} // namespace Velto::Engine
