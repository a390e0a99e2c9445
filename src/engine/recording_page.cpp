/*
 * Records page calls instead of running them and ignores the quoted flag. The answers are read
 * back from the recorded ZADO_SetResult calls.
 */
#include "engine/recording_page.h"

using namespace Qt::StringLiterals;

namespace Velto::Engine {

bool TRecordingPage::callFunction(const QString &function, const QStringList &args, bool, QString *error)
{
    if (!failWith.isEmpty()) {
        if (error)
            *error = failWith;
        return false;
    }
    calls.append(Call{function, args});
    if (onCall)
        onCall(Call(calls.last()));
    return true;
}

QStringList TRecordingPage::results() const
{
    QStringList out;
    for (const Call &c : calls) {
        // Only calls with exactly two arguments count; the second argument is the answer.
        if (c.function == "ZADO_SetResult"_L1 && c.args.size() == 2)
            out.append(c.args[1]);
    }
    return out;
}

} // namespace Velto::Engine
