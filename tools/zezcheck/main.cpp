// The standards check of a catalogue code: zezcheck /C <Print.Dat>
#include "drawing/zez_jobs.h"
#include "drawing/zez_result.h"

#include <QCoreApplication>

#include <exception>

int main(int argc, char *argv[])
{
    try {
        QCoreApplication app(argc, argv);
        return Velto::Drawing::runCheckTool(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    } catch (const std::exception &) {
        return Velto::Drawing::ZezResult::Exception;
    }
}
