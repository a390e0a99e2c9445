#pragma once

#include "app/session_types.h"
#include "orders/ordered_query.h"
#include "windows/velto_custom_form.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace Velto {

class TCommDataM;
class TfrmVeltoWork;
class TfrmVeltowMain;

// "注文実績確認・部品データ生成": the signed-in customer's past orders and shipments from the
// maker's server, filtered by order number, order code and order or shipping dates; the checked
// rows go out as a CSV list or as part files, the selected row's drawing can be shown. Works on
// line only and asks for a login at every opening. A work-area tab.
class TfrmOrderedGet : public TVeltoCustomForm
{
    Q_OBJECT
public:
    // The customer login window checking an ID and password without changing the session's
    // login: 1 accepted (`info` holds the customer), 0 not accepted, -1 cancelled.
    using CustomerLogin = std::function<int(QWidget *owner, const QString &title, TUserInfo &info)>;

    explicit TfrmOrderedGet(TCommDataM &comm, TfrmVeltoWork *work = nullptr, QWidget *parent = nullptr);
    ~TfrmOrderedGet() override;

    // The open window, if any.
    static TfrmOrderedGet *Instance();

    CustomerLogin LoginCheck;
    // Shows the drawing of an order code and its internal code (default: the drawing tools).
    std::function<void(const QString &sinacd, const QString &scatalog)> ShowDrawing;

    void Login();
    void btnSearchClick();
    void btnCsvClick();
    void btnDrawClick();
    void btnMakeNvfClick();
    void btnAllCheckClick();
    void btnErrReportClick();
    // The Shift + Ctrl + Alt click on the customer code: the administrator mode on or off.
    void AdminClick();
    // A date preset (0 today .. 5 a year) for the order dates or the shipping dates.
    void SetPreset(bool orderDates, int preset);
    void SortByColumn(int column);
    void AddLog(const QString &text);

    // The filter as typed.
    TOrderedFilter Filter() const;
    bool Running() const { return FRunning; }
    // The rows of the list in their shown order, and the checked ones.
    std::vector<TOrderedRow> ListedRows(bool checkedOnly) const;

    QLineEdit *edtTokucd = nullptr;
    QLineEdit *edtCompany = nullptr;
    QLineEdit *edtBusho = nullptr;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtChuno = nullptr;
    QLineEdit *edtSinacd = nullptr;
    QLineEdit *edtOrderFrom = nullptr;
    QLineEdit *edtOrderTo = nullptr;
    QLineEdit *edtShipFrom = nullptr;
    QLineEdit *edtShipTo = nullptr;
    QTreeWidget *lvOrderedList = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnCsv = nullptr;
    QPushButton *btnDraw = nullptr;
    QPushButton *btnMakeNvf = nullptr;
    QPushButton *btnAllCheck = nullptr;
    QPushButton *btnErrReport = nullptr;
    QGroupBox *pnlLog = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QLabel *lblStatus = nullptr;
    QTimer *tmrLogin = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeFilter();
    QWidget *makeDateRow(const QString &caption, QLineEdit *&from, QLineEdit *&to, bool orderDates);
    void setButtons(bool enabled);
    void setCustomerEditable(bool editable);
    // Checks every row when none is checked (its mark inverted); false when the list is empty.
    void checkAllWhenNoneChecked();
    bool confirm(const QString &text);
    // Runs a handler under the busy mark: ignored while another runs; an error is shown.
    template <class F> void guarded(F &&work);

    TCommDataM &m_comm;
    QPointer<TfrmVeltoWork> m_work;
    std::vector<TOrderedRow> m_rows;
    bool FRunning = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

// Opens the order history tab of the work area (selects it when open).
TfrmOrderedGet *OpenOrderedGet(TCommDataM &comm, TfrmVeltoWork &work);

// The registered-parts pop-up's order history opens the order history tab.
void RegisterOrderedGetJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
