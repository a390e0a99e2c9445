/*
 * Collects readable reports of window texts that do not fit their widgets. cutTexts makes two
 * passes over the window's children. The first pass reports scroll areas whose widget is wider
 * than a viewport that cannot scroll sideways. The second pass works out, for each shown label,
 * button, line edit and combo box, the size its text needs and compares it with the widget's size.
 * scrolls drops widgets whose visible part is governed by scrolling or a web page, widestLine
 * measures button texts, and describe formats each entry.
 */
#include "text_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QWebEngineView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace VeltoTest {

namespace {

// Builds an entry such as `QLabel total "Sum": 60x20, needs 74x20`: the class name, the nearest
// non-empty object name from the widget up to (not including) the window, and at most 40
// characters of the text.
QString describe(const QWidget *w, const QString &text, const QSize &needed)
{
    QString path;
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            path = p->objectName();
            break;
        }
    }
    return u"%1 %2 \"%3\": %4x%5, needs %6x%7"_s
        .arg(QString::fromLatin1(w->metaObject()->className()), path, text.left(40))
        .arg(w->width())
        .arg(w->height())
        .arg(needed.width())
        .arg(needed.height());
}

// Inside something that scrolls or shows a page: its own business.
bool scrolls(const QWidget *w, const QWidget *window)
{
    // Walks the ancestors up to the window; if the window is not an ancestor the walk goes on to
    // the top.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QWebEngineView *>(p))
            return true;
        // (a scroll area's own widget is laid out at least at its least size: its texts count)
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p);
            area && !qobject_cast<const QScrollArea *>(area) && area->viewport()->isAncestorOf(w))
            return true;
    }
    return false;
}

// Takes the widest of the newline-separated lines after removing '&' mnemonic markers; for
// "&Save\nCancel" it measures "Save" and "Cancel". Empty text gives 0.
int widestLine(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(QString(line).remove(u'&')));
    return widest;
}

} // namespace

// A check box or radio button with empty text is still checked against its minimum size hint;
// other buttons and labels with empty text are skipped.
QStringList cutTexts(const QWidget *window)
{
    QStringList cut;
    // A scroll area that does not scroll sideways shows its widget whole.
    for (const QScrollArea *area : window->findChildren<QScrollArea *>()) {
        if (area->isVisible() && area->widget() &&
            area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            area->widget()->width() > area->viewport()->width())
            cut << describe(area, QString(), area->widget()->size()) + u" (its widget is cut at the side)"_s;
    }
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (!w->isVisible() || w->isWindow() || scrolls(w, window))
            continue;
        QString text;
        QSize needed;
        // The order of the casts matters: check boxes and radio buttons are also QAbstractButton,
        // so they must be tested before the generic button branch.
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            text = label->text();
            if (text.isEmpty() || label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
                continue;
            // A wrapping label may be any width, so only its height for the current width is
            // checked; the needed width of 0 never fails.
            if (label->wordWrap())
                needed = QSize(0, label->heightForWidth(label->width()));
            else
                needed = label->minimumSizeHint();
        } else if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
            text = static_cast<const QAbstractButton *>(w)->text();
            needed = w->minimumSizeHint();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            text = button->text();
            if (text.isEmpty())
                continue;
            // The text and the button's frame around it (not the style's least button width).
            const int frame = 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 2;
            needed = QSize(widestLine(button->fontMetrics(), text) + frame,
                           button->fontMetrics().height() * int(text.count(u'\n') + 1));
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            text = edit->text();
            const QMargins margins = edit->textMargins();
            // The 8 pixels are added on top of the text margins; the result is never less than the
            // edit's own minimum size hint.
            needed = QSize(edit->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 8,
                           edit->minimumSizeHint().height());
            needed.setWidth(std::max(needed.width(), edit->minimumSizeHint().width()));
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            text = combo->currentText();
            QStyleOptionComboBox option;
            // Only the widget state is taken into the option, so the style adds its frame and
            // arrow around the bare text size.
            option.initFrom(combo);
            const QSize arrowed = combo->style()->sizeFromContents(
                QStyle::CT_ComboBox, &option,
                QSize(combo->fontMetrics().horizontalAdvance(text), combo->fontMetrics().height()), combo);
            needed = arrowed;
        } else {
            continue;
        }
        bool outside = false;
        const QWidget *parent = w->parentWidget();
        // The widget of a QScrollArea sits in its viewport, whose parent is the area; that widget
        // may exceed the viewport, so it is not checked for reaching outside.
        const bool scrolled = parent && qobject_cast<const QScrollArea *>(parent->parentWidget());
        if (parent && !scrolled && !parent->rect().contains(w->geometry()))
            outside = true;
        if (w->width() < needed.width() || w->height() < needed.height() || outside)
            cut << describe(w, text, needed) + (outside ? u" (reaches out of its parent)"_s : QString());
    }
    return cut;
}

} // namespace VeltoTest
