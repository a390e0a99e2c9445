/*
 * Reads, places and saves a window's geometry in an IniFile section. Restore runs Read, picks a
 * screen, fits the rectangle through Place and then applies maximisation; Save writes the keys
 * that Read reads back.
 */
#include "app/ui/window_position.h"

#include "app/ini_file.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Velto {

WindowPosition WindowPosition::Read(const IniFile &ini, const QString &section,
                                    const WindowPosition &defaults)
{
    WindowPosition p;
    p.top = std::max(0, ini.readInteger(section, u"TOP"_s, defaults.top));
    p.left = std::max(0, ini.readInteger(section, u"Left"_s, defaults.left));
    p.width = ini.readInteger(section, u"Width"_s, defaults.width);
    p.height = ini.readInteger(section, u"Height"_s, defaults.height);
    // The size counts as saved only when both keys exist and hold positive values; sizes of zero
    // or less are replaced by the defaults only after this test.
    p.saved = ini.valueExists(section, u"Width"_s) && ini.valueExists(section, u"Height"_s) && p.width > 0 &&
              p.height > 0;
    if (p.width <= 0)
        p.width = defaults.width;
    if (p.height <= 0)
        p.height = defaults.height;
    p.maximized = ini.readBool(section, u"MaxMized"_s, defaults.maximized);
    return p;
}

QRect WindowPosition::Place(const WindowPosition &position, const QRect &available, double screenShare)
{
    QRect r(position.left, position.top, position.width, position.height);
    if (!available.isValid())
        return r;
    // Example: a default of 800 by 600 on a free area of 1920 by 1040 with a share of 0.5 becomes
    // 960 by 600, each side taking the larger value.
    if (!position.saved && screenShare > 0.0) {
        r.setWidth(std::max(r.width(), int(std::lround(available.width() * screenShare))));
        r.setHeight(std::max(r.height(), int(std::lround(available.height() * screenShare))));
    }
    // Positions are kept relative to the screen they were saved on; a default place is the
    // screen's free area's corner.
    if (!position.saved)
        r.moveTopLeft(available.topLeft() + r.topLeft());
    // The size is shrunk before any move, so moving back from the right or bottom edge can never
    // push the window past the left or top edge.
    r.setWidth(std::min(r.width(), available.width()));
    r.setHeight(std::min(r.height(), available.height()));
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

void WindowPosition::Restore(QWidget &window, const IniFile &ini, const QString &section,
                             const WindowPosition &defaults, double screenShare)
{
    const WindowPosition p = Read(ini, section, defaults);
    // The screen is chosen by the saved top-left corner. A default position, or a corner on no
    // screen, uses the primary screen. With no screen at all, Place gets an invalid area and
    // returns the rectangle unchanged.
    QScreen *screen = p.saved ? QGuiApplication::screenAt(QPoint(p.left, p.top)) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect place = Place(p, screen ? screen->availableGeometry() : QRect(), screenShare);
    window.move(place.topLeft());
    window.resize(place.size());
    // Maximising after the move and resize leaves the placed rectangle as the normal geometry to
    // return to.
    if (p.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void WindowPosition::Save(const QWidget &window, IniFile &ini, const QString &section)
{
    // A maximised window writes only the flag, so the normal geometry saved earlier stays in the
    // file for the next restore.
    if (window.isMaximized()) {
        ini.writeBool(section, u"MaxMized"_s, true);
    } else {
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
