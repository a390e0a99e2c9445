#pragma once

#include "windows/velto_custom_form.h"

#include <QString>

class QWebEngineView;

namespace Velto {

class TCommDataM;
class TTrevoWebPage;
class TfrmVeltoWork;

// "Trevo": the older window of the additional-machining service, a plain browser window of its
// own (one at a time) outside the work window's tabs. It stays within the maker's web domain as
// the Trevo web window does.
class TfrmTrevo : public TVeltoCustomForm
{
    Q_OBJECT
public:
    explicit TfrmTrevo(TCommDataM &comm);
    ~TfrmTrevo() override;

    // The open window, or nullptr.
    static TfrmTrevo *Instance();

    // Opens the service's page for FSinacd and names the window after the code's type.
    void GoTrevo();

    QString FSinacd;
    QWebEngineView *Browser() const { return WebBrowser1; }
    TTrevoWebPage *Page() const { return m_page; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TCommDataM &m_comm;
    QWebEngineView *WebBrowser1 = nullptr;
    TTrevoWebPage *m_page = nullptr;
};

// The work window's "Trevo": the single older Trevo window, shown and opened on the work window's
// order code.
TfrmTrevo *OpenTrevo(TCommDataM &comm, TfrmVeltoWork &work);

} // namespace Velto
