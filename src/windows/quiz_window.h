#pragma once

#include <QWidget>

class QTimer;
class QWebEngineNewWindowRequest;
class QWebEngineView;

namespace Velto {

class TCommDataM;

// The design quiz: a small browser window beside the quiz button. It goes as soon as the user
// turns elsewhere, and after the page opened its answer in a new window. At most one exists.
class TfrmQuiz : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmQuiz(TCommDataM &comm, QWidget *parent = nullptr);
    ~TfrmQuiz() override;

    // The quiz button was pressed: the pop-up (a new one unless one is open) with its lower-right
    // corner at the button's upper-right corner, shown without waiting.
    static TfrmQuiz *Popup(TCommDataM &comm, QWidget *button);
    // The pop-up that is open, or nullptr.
    static TfrmQuiz *Current();

    QWebEngineView *Browser() const { return m_browser; }
    QTimer *WaitTimer() const { return m_waitTimer; }
    bool Busy() const { return m_busy; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void answerOpened(QWebEngineNewWindowRequest &request);
    void waitTick();

    TCommDataM &m_comm;
    QWebEngineView *m_browser = nullptr;
    QTimer *m_waitTimer = nullptr;
    bool m_busy = false;
    bool m_waitCursor = false;
};

} // namespace Velto
