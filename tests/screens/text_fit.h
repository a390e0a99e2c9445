#pragma once

#include <QStringList>

class QWidget;

namespace VeltoTest {

// The texts of a window that are cut: each shown label, button, check box, line edit and combo
// box narrower or lower than its own size hints (or, for buttons, line edits and combo boxes,
// than its text in its font), or reaching out of its parent. The contents of scroll areas (which
// scroll), web pages and labels that elide by design (width ignored) are left out. Each entry
// names the widget, its text and the sizes.
QStringList cutTexts(const QWidget *window);

} // namespace VeltoTest
