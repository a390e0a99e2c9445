#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;

namespace Velto {

class TCommDataM;
class TVeltoCustomForm;
class TVeltoTabSet;

enum TCIAS_QueryMode { tCatalogcd = 0, tSinacd = 1 };

// The work window: the user's pages under a row of tabs. Page windows derive from
// TVeltoCustomForm; each kind of page opens through an operation of its own that calls
// OpenSinglePage (one page of the class at most) or OpenDesignWindow (a new design window every
// time, within the user's limit).
class TfrmVeltoWork : public QMainWindow
{
    Q_OBJECT
public:
    // The most design windows open at once, whatever the user's limit says.
    static constexpr int MaxDesignWindows = 10;

    explicit TfrmVeltoWork(TCommDataM &commData, QWidget *parent = nullptr);
    ~TfrmVeltoWork() override;

    // Selects the page of `className` when it is open; otherwise makes it with `make` and adds
    // its tab. Returns the page.
    TVeltoCustomForm *OpenSinglePage(const QString &className, const std::function<TVeltoCustomForm *()> &make);
    // Adds a new design window within the limits: at or above the user's limit the user is asked
    // whether to change it (the window opens either way); at the maximum it is refused and freed.
    // Returns the window, or nullptr when refused.
    TVeltoCustomForm *OpenDesignWindow(TVeltoCustomForm *form, const QString &sCode = {});
    // The number of tabs whose page is of the same class as `AForm`.
    int SameFormCount(const TVeltoCustomForm *AForm) const;
    // Sets the caption of the active tab and of the window.
    bool ZezChgCaption(QObject *aOwner, const QString &sNewCation);
    // A page asks to be closed: its tab closes on the next close-timer tick, as from its button.
    void ZadoCloseMyForm(TVeltoCustomForm *aForm);
    // Shows the main window (the switch button, its status panel and Ctrl+Tab).
    void SwitchToMain();

    TVeltoTabSet &TabSet() { return *FVeltoTabSet; }
    QTabBar *TabBar() const { return m_tabBar; }
    QStackedWidget *PageArea() const { return m_pages; }
    QPushButton *TopButton() const { return m_topButton; }
    QLabel *HintPanel() const { return m_hint; }

    TCIAS_QueryMode ZADO_QueryMode() const { return FCIAS_QueryMode; }
    void SetZADO_QueryMode(TCIAS_QueryMode mode) { FCIAS_QueryMode = mode; }
    QString OpenFilePath() const { return FOpenFilePath; }
    void SetOpenFilePath(const QString &path) { FOpenFilePath = path; }
    bool Nocheck() const { return FNocheck; }
    void SetNocheck(bool on) { FNocheck = on; }
    QString Sinacd() const { return FSinacd; }
    void SetSinacd(const QString &code) { FSinacd = code; }
    bool Closing() const { return FClosing; }

    // Opens the settings window on a page (it comes with the settings window; unset: nothing).
    std::function<void(int page)> OpenSettingsWindow;

Q_SIGNALS:
    void MainWindowWanted();
    // The close was allowed; the window goes away.
    void Leaving();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool FormCloseQuery();
    void RestorePosition();
    void SavePosition();

    TCommDataM &m_comm;
    TCIAS_QueryMode FCIAS_QueryMode = tCatalogcd;
    QString FOpenFilePath;
    bool FNocheck = false;
    QString FSinacd;
    QPointer<TVeltoCustomForm> FCloseForm;
    bool FClosing = false;
    TVeltoTabSet *FVeltoTabSet = nullptr;
    QTimer *m_closeTimer = nullptr;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QPushButton *m_topButton = nullptr;
    QLabel *m_hint = nullptr;
};

} // namespace Velto
