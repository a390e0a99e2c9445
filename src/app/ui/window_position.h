#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace Velto {

class IniFile;

// A window's place in "VeltoW.ini": keys "TOP", "Left", "Width", "Height" and "MaxMized" in a
// section of its own. Negative positions read as 0.
struct WindowPosition
{
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    // Whether the size was read from the file (false: the defaults).
    bool saved = false;

    static WindowPosition Read(const IniFile &ini, const QString &section, const WindowPosition &defaults);
    // Where the window goes on a screen whose free area is `available`. A saved size is kept; a
    // window without one gets the default size, grown to `screenShare` of a larger screen. Either
    // way the window is kept on the screen: no larger than its free area, moved back into it.
    static QRect Place(const WindowPosition &position, const QRect &available, double screenShare = 0.0);
    // Places the window (maximised windows get their normal size first) on the screen its saved
    // place is on, else the primary screen.
    static void Restore(QWidget &window, const IniFile &ini, const QString &section,
                        const WindowPosition &defaults, double screenShare = 0.0);
    // Maximised: only "MaxMized" = true; otherwise the four sizes and "MaxMized" = false. Saves the file.
    static void Save(const QWidget &window, IniFile &ini, const QString &section);
};

} // namespace Velto
