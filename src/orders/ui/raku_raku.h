#pragma once

#include "orders/designed_check.h"
#include "windows/velto_custom_form.h"

#include <QPointer>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShortcut;
class QSpinBox;
class QTreeWidget;
class QWebEngineView;

namespace Velto {

class TCommDataM;
class TfrmVeltoWork;

// "設計済部品規格チェック・出力": codes designed earlier checked against the current catalogue
// standards, one typed code at a time (upper panel) or up to 999 codes from a file or the
// clipboard (lower panel: a checked list, a run that can be stopped, the results as CSV). A checked
// code can be priced, drawn, exported as DXF or reopened in the design window. A work-area tab.
class TfrmRakuRaku : public TVeltoCustomForm
{
    Q_OBJECT
public:
    // Reopens a code in a design window (set by the unit that owns it; unset: "再設計" does nothing).
    static inline std::function<void(TfrmVeltoWork &work, const QString &code)> OpenDesign;

    explicit TfrmRakuRaku(TCommDataM &comm, TfrmVeltoWork *work = nullptr, QWidget *parent = nullptr);
    ~TfrmRakuRaku() override;

    // Upper panel.
    void btnCheckClick();
    void btnClearClick();
    // Lower panel.
    void btnFileReadClick();
    void btnClipClick();
    void btnStartCheckClick();
    void btnListClearClick();
    void btnSelAllClick();
    void btnSaveResClick();
    // Both panels: `lower` works on the selected row, else on the typed code.
    void PriceClick(bool lower);
    void DrawingClick(bool lower, bool dxf);
    void ReDesignClick(bool lower);

    // The list as rows, in its current order.
    QList<DesignedCheck::TCheckRow> Rows() const;

    // On line, the hidden browser opens the service control address (the maker's web session
    // the checks and prices go with): at creation, after a single check and after a batch run.
    void OpenControlPage();
    QWebEngineView *WebBrowser = nullptr;

    bool isShow = false;
    // The hint at the code field was shown (the pointer went over the check button first).
    bool FHintShown = false;
    bool FStop = false;
    bool FisChecking = false;
    int ColumnToSort = -1;
    bool isShoujun = false;

    QLineEdit *edtSinacd = nullptr;
    QLabel *lbSinaname = nullptr;
    QLabel *lbCheckRes = nullptr;
    QLabel *lbStep2 = nullptr;
    QPushButton *btnCheck = nullptr, *btnClear = nullptr, *btnKakaku = nullptr, *btnZumen = nullptr,
                *btnDXF = nullptr, *btnNG = nullptr;
    QTreeWidget *lvPartsList = nullptr;
    QPushButton *btnFileRead = nullptr, *btnClip = nullptr, *btnStartCheck = nullptr, *btnStop = nullptr,
                *btnListClear = nullptr, *btnSelAll = nullptr, *btnSaveRes = nullptr;
    QPushButton *btnNG2 = nullptr, *btnKaKaku2 = nullptr, *btnZumen2 = nullptr, *btnDXF2 = nullptr;
    QCheckBox *cbxTitle = nullptr;
    QSpinBox *sedtNo = nullptr;
    QLabel *lbTotal = nullptr;
    QLabel *lbCount = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QAction *actCheck = nullptr;
    QAction *actUncheck = nullptr;

Q_SIGNALS:
    // After each row the batch run has checked (`n` counts them from 1).
    void RowChecked(int n);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeSinglePanel();
    QWidget *makeBatchPanel();
    void setRows(const QList<DesignedCheck::TCheckRow> &rows);
    void rowsChanged();
    void selectionChanged();
    void sortBy(int column);
    void setBatchControls(bool running);
    QString selectedCode() const;
    // The typed code resolved; empty (after an error box) when it cannot be.
    QString resolved(const QString &code);

    TCommDataM &m_comm;
    QPointer<TfrmVeltoWork> m_work;
    QShortcut *m_escape = nullptr;
};

// Opens the batch code check tab of the work area (selects it when open).
TfrmRakuRaku *OpenRakuRaku(TCommDataM &comm, TfrmVeltoWork &work);

} // namespace Velto
