#pragma once

#include <QList>
#include <QString>

namespace Velto::Engine {

// One element of a page message as the engine reads it: its name as written, its text (empty
// when it has child elements or no text) and, for the elements below the root's children, its
// own child elements (so `data` keeps its `row`s and each row its values).
struct TMessageElement
{
    QString name;
    QString text;
    bool hasChildren = false;
    QList<TMessageElement> children; // kept two levels below the root's children
};

// A parsed page message: the root element's name and its child elements in document order.
struct TMessageXml
{
    bool ok = false;
    QString error; // the parser's message when !ok
    QString root;
    QList<TMessageElement> children;

    // The first child of that name (exact letter case), or nullptr.
    const TMessageElement *child(QStringView name) const;

    static TMessageXml parse(const QString &text);
};

} // namespace Velto::Engine
