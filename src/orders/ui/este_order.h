#pragma once

#include "orders/este_order.h"
#include "windows/velto_custom_form.h"

#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace Velto {

class TCommDataM;
class TfrmFileMenteComm;
class TfrmVeltoWork;
class TfrmVeltowMain;

// "見積・発注": the saved-parts window in its estimate-and-order kind with the order list below it.
// Checked saved parts go into the list; the checked rows of the list become a web estimate (PDF),
// go into the web ordering service's cart or are printed on a FAX order sheet. A work-area tab.
class TfrmEsteOrder : public TVeltoCustomForm
{
    Q_OBJECT

public:
    // Grid columns.
    enum Col { colNo, colCheck, colCode, colChuNo, colSuryo, colStoke, colCatalog, colOffered, colCount };

    explicit TfrmEsteOrder(TCommDataM &comm, QWidget *parent = nullptr);
    ~TfrmEsteOrder() override;

    // Opens a saved part of the list in a design window (set by the design side, which this
    // library cannot see).
    static inline std::function<void(const QString &nvfPath)> OpenPartInDesign;

    // Shows a folder with a file selected in the saved-parts list.
    void ShowLocation(const QString &folder, const QString &file);

    // The buttons.
    void btnAddListClick();
    void btnAllCheckClick();
    void btnDeleteClick();
    bool btnEstimateClick();
    bool btnCartClick();
    bool btnFaxClick();

    // The rows as the grid shows them.
    std::vector<EsteOrder::TOrderRow> Rows() const;
    // The FAX sheet last made (empty when none).
    QString LastFaxSheet() const { return m_lastFax; }
    // The records of the last estimate or cart operation.
    const std::vector<TOrderFILE> &LastOrders() const { return m_lastOrders; }

    // Prints a FAX sheet when no preview is asked for (default: PrintOnDefaultPrinter).
    std::function<bool(const QString &pdfPath)> PrintSheet;
    // Every page of a PDF on the default printer, without a dialog.
    static bool PrintOnDefaultPrinter(const QString &pdfPath);

    TfrmFileMenteComm *PartsWindow() const { return m_parts; }
    QTabWidget *pgcOrder = nullptr;
    QTableWidget *sgOrderList = nullptr;
    QLabel *lbCount = nullptr;
    QSpinBox *sedtPartsCnt = nullptr;
    QCheckBox *cbxPrintToku = nullptr;
    QCheckBox *cbxPrev = nullptr;
    QMenu *pmOrder = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeOrderTab();
    void setRows(const std::vector<EsteOrder::TOrderRow> &rows);
    void setRow(int r, const EsteOrder::TOrderRow &row);
    void afterChange();
    void showRowError(const EsteOrder::TRowError &error);
    bool runOperation(bool cart);
    bool gridKey(int key, Qt::KeyboardModifiers modifiers);

    TCommDataM &m_comm;
    TfrmFileMenteComm *m_parts = nullptr;
    QWidget *m_orderTab = nullptr;
    QString m_lastFax;
    std::vector<TOrderFILE> m_lastOrders;
    bool m_settingsRead = false;
};

// Opens the window in the work area (one at most) on a folder and file.
TfrmEsteOrder *OpenEsteOrder(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder = {},
                             const QString &file = {});
// Opens it with a saved part file selected (the design window's "見積・発注画面を開く").
TfrmEsteOrder *OpenEstimateOrder(TCommDataM &comm, TfrmVeltoWork &work, const QString &nvfPath);
// The order pop-up's "estimate and order" job.
void RegisterEstimateOrderJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
