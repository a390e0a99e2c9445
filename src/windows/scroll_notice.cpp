/*
 * Scrolls one line of text to the left by moving a drawing offset two pixels every 30 ms on a
 * timer. It counts the passes and hides itself when they run out.
 */
#include "windows/scroll_notice.h"

#include <QPainter>
#include <QTimer>

namespace Velto {

namespace {
constexpr int kStepPixels = 2;
constexpr int kStepMs = 30;
} // namespace

TScrollNotice::TScrollNotice(QWidget *parent) : QWidget(parent)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(kStepMs);
    connect(m_timer, &QTimer::timeout, this, &TScrollNotice::Step);
    hide();
}

QSize TScrollNotice::sizeHint() const
{
    return {200, fontMetrics().height() + 4};
}

void TScrollNotice::ShowNotice(const QString &text, int passes)
{
    m_text = text;
    m_text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Emptiness is judged on the trimmed text, and zero or negative passes also hide the notice.
    m_passesLeft = text.trimmed().isEmpty() ? 0 : passes;
    if (m_passesLeft <= 0) {
        m_timer->stop();
        hide();
        return;
    }
    // The text starts just beyond the right edge.
    m_offset = width();
    show();
    m_timer->start();
}

bool TScrollNotice::Scrolling() const
{
    return m_timer->isActive();
}

void TScrollNotice::Step()
{
    m_offset -= kStepPixels;
    // A pass ends when the right end of the text leaves the left edge. For example, a 200-pixel
    // widget with 100 pixels of text takes 151 steps, about 4.5 seconds.
    if (m_offset < -fontMetrics().horizontalAdvance(m_text)) {
        if (--m_passesLeft <= 0) {
            // The scrolling has stopped: the notice goes.
            m_timer->stop();
            hide();
            return;
        }
        m_offset = width();
    }
    update();
}

void TScrollNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawText(QRect(m_offset, 0, fontMetrics().horizontalAdvance(m_text) + 4, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

} // namespace Velto
