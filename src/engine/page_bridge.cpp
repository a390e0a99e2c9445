/*
 * Builds the script text of a page call. Each argument is either pasted as written or turned by
 * scriptString into a single-quoted literal, then the arguments are joined with ", " into
 * function(args);.
 */
#include "engine/page_bridge.h"

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString scriptString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\'':
            out += "\\'"_L1;
            break;
        case u'\\':
            out += "\\\\"_L1;
            break;
        case u'\r':
            out += "\\r"_L1;
            break;
        case u'\n':
            out += "\\n"_L1;
            break;
        // U+2028 and U+2029 end a line inside a JavaScript string literal, so they are escaped
        // like \r and \n; for example, the text it's becomes 'it\'s'.
        case 0x2028:
            out += "\\u2028"_L1;
            break;
        case 0x2029:
            out += "\\u2029"_L1;
            break;
        default:
            out += c;
        }
    }
    out += u'\'';
    return out;
}

} // namespace

QString pageScript(const QString &function, const QStringList &args, bool quoted)
{
    QString script = function + u'(';
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i)
            script += ", "_L1;
        // With quoted false the caller's text goes in unchanged, so it must already be valid
        // script.
        script += quoted ? scriptString(args[i]) : args[i];
    }
    return script + ");"_L1;
}

} // namespace Velto::Engine
