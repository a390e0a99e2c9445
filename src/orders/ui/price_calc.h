#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace Velto {

class TCommDataM;

// The design window's ways of opening the price calculation window.
enum class TPriceCalcEntry
{
    Total,        // the part's code in its own material
    AllMaterials, // the part in every material of its series, as text reports
    UnitPrice     // the price of one piece in every material of its series
};

// Shows the maker's prices and delivery for a code, asked of the server one code at a time:
// the code alone, or the code in every material of a list. Showing the window starts the run;
// it can be stopped between two server calls, and its text can be copied and printed.
class TfrmPriceCalc : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPriceCalc(TCommDataM &comm, QWidget *owner = nullptr);
    ~TfrmPriceCalc() override;

    // The text of the design window's menu entry, and opening the window modally for it with a
    // part's code (the materials of its series read from the catalogue under `root`).
    static QString MenuText(TPriceCalcEntry entry);
    static void Execute(TCommDataM &comm, QWidget *owner, TPriceCalcEntry entry, const QString &code,
                        const QString &root);

    // Set by the opener before the window is shown.
    QString FSinacd;
    QString FCatalogcode;
    std::optional<QStringList> FMateList;
    bool FCalcNum1 = false; // unit price by material instead of text reports

    bool FStop = false;
    QString FTitle;
    QString FDot;

    QPlainTextEdit *memResult = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnClose = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    bool IsRunning() const { return m_running; }
    bool IsFinished() const { return m_finished; }
    int TotalCount() const { return m_total; }
    int OkCount() const { return m_ok; }
    int NgCount() const { return m_ng; }

    // Prints the text area's text on `printer` (portrait for unit prices, landscape otherwise).
    void PrintTo(QPrinter &printer) const;
    // One step of the caption's progress dots.
    void Timer2Timer();

Q_SIGNALS:
    // After each answer is shown; `done` answers so far.
    void EntryShown(int done);
    void RunFinished();

protected:
    void showEvent(QShowEvent *event) override;
    // Closing is refused while a run is under way (it asks the run to stop instead); the
    // placement is saved when the window closes.
    void done(int result) override;

private:
    void Run();
    bool RunUnitPrices();
    bool RunReports();
    // Runs `step` for every material of the list with the codes in that material (the first
    // occurrence of the code's own material replaced); false when the run was stopped.
    using MaterialStep =
        std::function<void(const QString &material, const QString &sinacd, const QString &catalogcode)>;
    bool ForEachMaterial(bool skipOwn, const MaterialStep &step);
    bool StopRequested();
    QString AskServer(const QString &sinacd, const QString &catalogcode, bool unitPrice);
    void ShowAnswer(const QString &text, bool append);
    void EndRun();
    void ReadPlacement();
    void SavePlacement();
    void OnPrint();
    void OnCopy();

    TCommDataM &m_comm;
    QElapsedTimer m_start;
    int m_total = 0;
    int m_ok = 0;
    int m_ng = 0;
    bool m_started = false;
    bool m_running = false;
    bool m_finished = false;
};

} // namespace Velto
