#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QPushButton;
class QTimer;

namespace Velto {

class TCommDataM;

// The drawing viewer ("確認用設計図面"): a drawing PDF with its product code above it, zoom,
// pages and printing. One viewer exists at a time (Current()); it is a window of its own beside
// the main window.
class TfrmDispDraw : public QWidget
{
    Q_OBJECT

public:
    // `stayOnTop`: the stay-on-top style; the check box "常に前面表示する" reflects it.
    TfrmDispDraw(TCommDataM &comm, QWidget *owner = nullptr, bool stayOnTop = false);
    ~TfrmDispDraw() override;

    // The viewer that exists, or nullptr.
    static TfrmDispDraw *Current();

    void SetSinacd(const QString &code);
    QString Sinacd() const { return FSinacd; }
    // Remembers the address and shows it: a local PDF (path or file: URL); "about:blank" empties
    // the viewer. Errors go to the common error box.
    void FindAddress(const QString &url);
    QString Url() const { return FUrl; }
    void SetPrintBtnVisible(bool visible);
    bool PrintBtnVisible() const { return FPrintBtnVisible; }

    QPdfDocument *Document() const { return m_document; }
    QPdfView *View() const { return m_view; }
    int PageCount() const;
    int CurrentPage() const;
    void GoToPage(int page);
    void ZoomBy(double factor);
    void FitToWidth();

    // Prints every page of the shown PDF on a printer already set up; false when there is
    // nothing to print.
    bool PrintTo(QPrinter &printer);
    // The one-shot notice about the special-order quotation (500 ms after EnableInfoTimer()).
    void EnableInfoTimer();
    bool isStayOnTop() const;
    // Whether an address is printed as a PDF: it ends in ".pdf" in any case.
    static bool IsPdfAddress(const QString &url);

    QCheckBox *cbxStayTop = nullptr;
    QLabel *lbSinacd = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnChange = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void SetStayOnTop(bool on);
    void OnStayTopToggled(bool on);
    void OnPrint();
    void OnChangeViewer();
    void UpdatePageLabel();
    void ReadSettings();
    void SaveSettings();

    TCommDataM &m_comm;
    QString FUrl;
    QString FSinacd;
    bool FReadDone = false;
    bool FPrintBtnVisible = true;
    QPdfDocument *m_document = nullptr;
    QPdfView *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QTimer *tmInfo = nullptr;
    static QPointer<TfrmDispDraw> s_current;
};

} // namespace Velto
