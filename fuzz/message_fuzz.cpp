// libFuzzer target: page messages from outside bytes, parsed and dispatched through the request
// engine over the small test catalogue (answers go to a recording page).
#include "engine/flash_data.h"
#include "engine/recording_page.h"
#include "engine/zado_link.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

QCoreApplication *app = nullptr;

QString catalogueRoot()
{
    return QStringLiteral(VELTO_FUZZ_CATALOGUE);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    app = new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    Velto::Engine::TFlashData parsed(catalogueRoot());
    parsed.isCommand(QStringLiteral("$FLASH:") + text);

    Velto::Engine::TRecordingPage page;
    Velto::Engine::TZadoLink link(&page, nullptr, catalogueRoot());
    link.stack().setTimeout(1);
    // As a whole message and as the navigation of a page (which may carry packets).
    link.handleMessage(QStringLiteral("$FLASH:") + text);
    link.handleNavigation(text);
    return 0;
}
