/*
 * Reads, applies and stores a window's position and size in one IniFile section. Read takes each
 * key with the caller's defaults and corrects out-of-range values. Restore applies what Read
 * returns. Save writes the window back and saves the file at once.
 */
#include "windows/window_position.h"

#include "app/ini_file.h"

#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Velto {

WindowPosition WindowPosition::Read(const IniFile &ini, const QString &section, const WindowPosition &defaults)
{
    WindowPosition p;
    // Only negative positions are corrected; a position beyond the screen is kept as stored.
    p.top = std::max(0, ini.readInteger(section, u"TOP"_s, defaults.top));
    p.left = std::max(0, ini.readInteger(section, u"Left"_s, defaults.left));
    p.width = ini.readInteger(section, u"Width"_s, defaults.width);
    p.height = ini.readInteger(section, u"Height"_s, defaults.height);
    // A size of zero or less falls back to the default: a stored width of 0 with a default of 800
    // gives 800.
    if (p.width <= 0)
        p.width = defaults.width;
    if (p.height <= 0)
        p.height = defaults.height;
    p.maximized = ini.readBool(section, u"MaxMized"_s, defaults.maximized);
    return p;
}

void WindowPosition::Restore(QWidget &window, const IniFile &ini, const QString &section,
                             const WindowPosition &defaults)
{
    const WindowPosition p = Read(ini, section, defaults);
    window.move(p.left, p.top);
    window.resize(p.width, p.height);
    // The maximised state is added after move and resize, so the stored geometry becomes the
    // normal size the window returns to when it is unmaximised.
    if (p.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void WindowPosition::Save(const QWidget &window, IniFile &ini, const QString &section)
{
    // When maximised, the sizes from the last normal state stay in the file untouched, so Restore
    // still has a normal geometry to give the window.
    if (window.isMaximized()) {
        ini.writeBool(section, u"MaxMized"_s, true);
    } else {
        // x() and y() give the frame's position, while geometry() gives the inner size; this
        // matches what move() and resize() expect in Restore.
        const QRect frame = window.geometry();
        ini.writeInteger(section, u"TOP"_s, window.y());
        ini.writeInteger(section, u"Left"_s, window.x());
        ini.writeInteger(section, u"Width"_s, frame.width());
        ini.writeInteger(section, u"Height"_s, frame.height());
        ini.writeBool(section, u"MaxMized"_s, false);
    }
    ini.save();
}

} // namespace Velto
