#pragma once

#include "catalogue/kensaku_link.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace Velto {

class TCommDataM;

// "商品検索（オンライン）": the guide window's search browser page. In local mode it shows the
// local catalogue's HTML pages, online the maker's web product search. Links into the catalogue
// (TKensakuLink) never navigate: they are handed to the guide window.
class TfrmOnlineKensaku : public QWidget
{
    Q_OBJECT
public:
    // `profile`: the application's browser profile (nullptr: the default one).
    TfrmOnlineKensaku(TCommDataM &comm, QWebEngineProfile *profile, QWidget *parent = nullptr);

    // A classification link (its ID, empty when malformed) and a page link (the page number).
    std::function<void(const QString &bunruiId)> OnClassification;
    std::function<void(const QString &page)> OnPage;

    void SetBrowserMode(TBrowserMode mode);
    // The mode and the page file at once: one navigation when the page is on the screen (none
    // with `navigate` false, for a caller that shows an address of its own next).
    void SetBrowserPage(TBrowserMode mode, const QString &file, bool navigate = true);
    TBrowserMode BrowserMode() const { return FBrowserMode; }
    // The page file of a classification node (empty: the search top).
    void SetHtmlFile(const QString &file);
    QString HtmlFile() const { return FHtmlFile; }
    void SetDoLoginCheck(bool on) { FdoLoginCheck = on; }
    bool DoLoginCheck() const { return FdoLoginCheck; }
    // Shows an address of the caller's (the similar-code search's page reference).
    void NavigateTo(const QString &fileOrUrl);

    // The address the mode and page file give.
    QString Address() const;
    QWebEngineView *Browser() const { return m_view; }
    QWidget *TopPanel() const { return plTop; }
    QLabel *StatusLabel() const { return m_status; }
    QLabel *NoteLabel() const { return m_note; }

    // Handles a navigation the page starts; false when it was a catalogue link (cancelled).
    bool Navigation(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyMode();
    void navigate();

    TCommDataM &m_comm;
    TBrowserMode FBrowserMode = TBrowserMode::bmLocal;
    QString FHtmlFile;
    bool isShow = false;
    bool FdoLoginCheck = false;
    bool m_blinkOn = false;

    QWidget *plTop = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_note = nullptr;
    QWebEngineView *m_view = nullptr;
    QTimer *m_blink = nullptr;
};

} // namespace Velto
