#include "engine/message_xml.h"

#include <QXmlStreamReader>

namespace Velto::Engine {

namespace {

// Elements below this depth (root = 0) are only counted as children of their parent, so a
// hostile message cannot build a deep tree.
constexpr int kKeptDepth = 3;

} // namespace

const TMessageElement *TMessageXml::child(QStringView name) const
{
    for (const TMessageElement &e : children) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

TMessageXml TMessageXml::parse(const QString &text)
{
    TMessageXml result;
    QXmlStreamReader reader(text);
    // The chain of open elements that are kept; deeper elements are only counted.
    QList<TMessageElement *> open;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0) {
                result.root = reader.qualifiedName().toString();
            } else {
                TMessageElement *parent = depth == 1 ? nullptr : open.value(depth - 2);
                if (parent)
                    parent->hasChildren = true;
                if (depth <= kKeptDepth && (depth == 1 || parent)) {
                    QList<TMessageElement> &list = depth == 1 ? result.children : parent->children;
                    list.append(TMessageElement{reader.qualifiedName().toString(), {}, false, {}});
                    open.resize(depth - 1);
                    open.append(&list.last());
                } else {
                    open.resize(depth - 1);
                    open.append(nullptr);
                }
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Characters && depth >= 2) {
            if (TMessageElement *e = open.value(depth - 2))
                e->text += reader.text();
        }
    }
    if (reader.hasError()) {
        result.error = reader.errorString();
        result.children.clear();
        result.root.clear();
        return result;
    }
    // An element with child elements has no value of its own.
    const auto clearMixed = [](QList<TMessageElement> &list, auto &self) -> void {
        for (TMessageElement &e : list) {
            if (e.hasChildren)
                e.text.clear();
            self(e.children, self);
        }
    };
    clearMixed(result.children, clearMixed);
    result.ok = true;
    return result;
}

} // namespace Velto::Engine
