// velto-cli model: the solid model of a code as STEP (and STL), from its shape definition.
#include "cli/commands.h"

#include "app/root_path.h"
#include "engine/part_model.h"

using namespace Qt::StringLiterals;

namespace VeltoCli {

int runModel(Context &ctx)
{
    QString step, stl, code;
    bool force = false;
    QStringList args = ctx.args;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--step"_s && !args.isEmpty())
            step = args.takeFirst();
        else if (a == u"--stl"_s && !args.isEmpty())
            stl = args.takeFirst();
        else if (a == u"--force"_s)
            force = true;
        else if (code.isEmpty() && !a.startsWith(u"--"_s))
            code = a;
        else {
            code.clear();
            break;
        }
    }
    if (code.isEmpty() || step.isEmpty()) {
        writeErr(u"usage: velto-cli model CODE --step FILE [--stl FILE] [--force]"_s);
        return 2;
    }
    Velto::Engine::PartModel model;
    if (!Velto::Engine::buildPartModel(Velto::rootPath(), code, model)) {
        writeErr(code + u": "_s + model.message);
        return 1;
    }
    // As for drawings: a part outside the standards only when asked for (--force).
    if (model.check != 0) {
        writeErr(code + u": "_s + model.message);
        if (!force)
            return 1;
    }
    QString error;
    if (!model.solid.writeStep(step, model.product, error) ||
        (!stl.isEmpty() && !model.solid.writeStl(stl, error))) {
        writeErr(u"velto-cli: "_s + error);
        return 1;
    }
    return model.check == 0 ? 0 : 1;
}

} // namespace VeltoCli
