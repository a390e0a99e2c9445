// The maintenance helper the program starts from its help menu: "VeltoMente /SET_EXT" registers
// the part files (".nvf", ".bkt") for the program beside it, "VeltoMente /DEL_EXT" removes that
// registration. Exit code 0 on success, 1 on failure, 2 for an unknown argument.
#include "windows/start_up.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString what = args.isEmpty() ? QString() : args.first().toUpper();
    if (what == u"/SET_EXT"_s) {
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(u"velto"_s);
        Velto::TVeltoStartUp::RegisterFileAssociations(program, false);
        return 0;
    }
    if (what == u"/DEL_EXT"_s)
        return Velto::TVeltoStartUp::UnregisterFileAssociations() ? 0 : 1;
    std::fprintf(stderr, "usage: VeltoMente /SET_EXT | /DEL_EXT\n");
    return 2;
}
