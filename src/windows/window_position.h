#pragma once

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

    static WindowPosition Read(const IniFile &ini, const QString &section, const WindowPosition &defaults);
    // Places the window (maximised windows get their normal size first).
    static void Restore(QWidget &window, const IniFile &ini, const QString &section, const WindowPosition &defaults);
    // Maximised: only "MaxMized" = true; otherwise the four sizes and "MaxMized" = false. Saves the file.
    static void Save(const QWidget &window, IniFile &ini, const QString &section);
};

} // namespace Velto
