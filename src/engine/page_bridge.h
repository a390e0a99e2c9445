#pragma once

#include <QString>
#include <QStringList>

namespace Velto::Engine {

// The configurator page as the engine sees it: a function of the page's script called with
// text arguments. The design window runs the call in its browser page; tests and velto-cli
// record it.
class IPageBridge
{
public:
    virtual ~IPageBridge() = default;
    // Calls `function` with the arguments (single-quoted strings, or written as they stand when
    // `quoted` is false). False with `error` set when the call could not be made.
    virtual bool callFunction(const QString &function, const QStringList &args, bool quoted,
                              QString *error) = 0;
};

// The script text of a page call: name(args); with the arguments as JavaScript string literals
// (quotes, backslashes and line breaks escaped so the page receives the text unchanged).
QString pageScript(const QString &function, const QStringList &args, bool quoted = true);

// The design window's log page.
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void addLine(const QString &line) = 0;
};

} // namespace Velto::Engine
