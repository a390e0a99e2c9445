#pragma once

#include <QWidget>

class QTimer;

namespace Velto {

// A notice that scrolls across its width from right to left a few times, then stops and hides.
class TScrollNotice : public QWidget
{
    Q_OBJECT
public:
    explicit TScrollNotice(QWidget *parent = nullptr);

    // Starts scrolling `text` `passes` times (an empty text hides the notice).
    void ShowNotice(const QString &text, int passes = 3);
    // One step of the scrolling (the timer's tick).
    void Step();
    bool Scrolling() const;
    QString Text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_offset = 0;
    int m_passesLeft = 0;
    QTimer *m_timer = nullptr;
};

} // namespace Velto
