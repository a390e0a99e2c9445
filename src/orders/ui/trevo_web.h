#pragma once

#include "server/orvo_db_man.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class QWebEngineView;

namespace Velto {

class TCommDataM;

// The page of the Trevo web window. Every main-frame navigation and every new window is checked:
// an address outside the maker's web domain is refused with a warning; a new window that may go
// opens in this page.
class TTrevoWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    TTrevoWebPage(QWebEngineProfile *profile, const QString &domain, QObject *parent = nullptr);

    // True when the browser may go to `url`; otherwise the warning is shown. Allowed navigations
    // report the address (newWindow: only the log line, lower-cased).
    bool Guard(const QUrl &url, bool newWindow);

Q_SIGNALS:
    void LogLine(const QString &line);
    void AddressShown(const QString &address);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QString m_domain;
};

// "Trevo": the maker's additional-machining service in a browser window of its own (one at a
// time). It floats on the desktop beside the main window. When the service's page title says a
// part was saved there, the part is fetched from the server and stored as a part file in the
// user's parts folder; the window then closes itself and refreshes the sheet that opened it.
class TfrmTrevoWeb : public QWidget, private IOrvoLogMemo
{
    Q_OBJECT
public:
    enum Status { Idle = 0, Designing = 1, Saved = 2 };

    explicit TfrmTrevoWeb(TCommDataM &comm);
    ~TfrmTrevoWeb() override;

    // The open window, or nullptr.
    static TfrmTrevoWeb *Instance();
    // The single window for the codes: created when there is none. While a service page is open it
    // is only brought forward; otherwise it takes the codes and the sheet to refresh afterwards
    // (`ownerForm`, may be null; its "UpdateDisp" slot is called) and opens the service.
    static TfrmTrevoWeb *ShowFor(TCommDataM &comm, const QString &sinacd, const QString &sinacdOrg,
                                 QWidget *ownerForm);

    // Opens the service's page for FSinacd (nothing while designing, with a warning).
    void OpenTrevo();

    int FStatus = Idle;
    QString FSinacd;
    QString FSinacd_Org;
    QPointer<QWidget> FOwnerForm;

    QString TrevoURL() const { return m_trevoURL; }
    void SetTrevoURL(const QString &address);

    TTrevoWebPage *Page() const { return m_page; }
    QPlainTextEdit *LogMemo() const { return memLog; }
    void AddLog(const QString &text);

    // The page title changed: the caption follows; a title containing "直接TREVO" means the part
    // was saved on the service and is fetched.
    void TitleChanged(const QString &title);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int LineCount() const override;
    void Clear() override;
    void AddLine(const QString &line) override;

    void BuildControls();
    void RestorePosition();
    void SavePosition();
    void FetchSavedPart();
    void SetZoom(double zoom);

    TCommDataM &m_comm;
    QString m_trevoURL;
    TTrevoWebPage *m_page = nullptr;
    QWebEngineView *edgeTrevo = nullptr;
    QLineEdit *edtURL = nullptr;
    QToolButton *goBack = nullptr;
    QToolButton *goForward = nullptr;
    QToolButton *tbtnCancel = nullptr;
    QToolButton *tbtnReload = nullptr;
    QWidget *m_buttonPanel = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QTimer *Timer1 = nullptr;
};

// The design window's "穴や切り欠きを追加する": the single Trevo web window for an order code
// (both codes := `sinacd`, no sheet to refresh). `owner` is not made the parent: the window
// floats on its own.
TfrmTrevoWeb *ShowTrevoForCode(TCommDataM &comm, QWidget *owner, const QString &sinacd);

} // namespace Velto
