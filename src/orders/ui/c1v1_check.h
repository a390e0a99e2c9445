#pragma once

#include "parts/part_records.h"
#include "windows/velto_custom_form.h"

#include <QPointer>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Velto {

class TCommDataM;
class TfrmVeltoWork;
class TfrmVeltowMain;

// "C1・V1型式内容確認": up to five short codes ("C1-…") or Trevo part codes ("V1-…") looked up
// on the maker's server, each with its catalogue code, product name and standards check, and per
// row the price sheet, the drawing, the DXF and saving the part as a part file. A work-area tab.
//
// The controls of row n (1 to 5) are named by a prefix and the row number: edtSinacd, edtSinaName,
// edtResult, edtCatalogCode, lbCatalogCode (hidden: the looked-up catalogue code), btnCheck,
// btnKakaku, btnZumen, btnDXF, btnSave.
class TfrmC1V1Check : public TVeltoCustomForm
{
    Q_OBJECT
public:
    static constexpr int RowCount = 5;

    explicit TfrmC1V1Check(TCommDataM &comm, TfrmVeltoWork *work = nullptr, QWidget *parent = nullptr);
    ~TfrmC1V1Check() override;

    // The control of row `row` named `prefix` + row.
    template <class W> W *RowControl(const QString &prefix, int row) const
    {
        return findChild<W *>(prefix + QString::number(row));
    }

    // The handlers of row `row`.
    void btnCheckClick(int row);
    void btnKakakuClick(int row);
    void btnZumenClick(int row, bool dxf);
    void btnSaveClick(int row);
    void btnAllCheckClick();
    void btnPasteClick();
    void btnClearClick();
    void btnErrReportClick();

    // One part file of one part per row, zero-filled while the row is clear.
    std::array<TZadoFILE, RowCount> ZadoFILERec;
    bool FRunning = false;
    bool FClose = false;
    QString FNo;

    QTimer *Timer1 = nullptr;
    QPushButton *btnAllCheck = nullptr;
    QPushButton *btnPaste = nullptr;
    QPushButton *btnClear = nullptr;
    QLabel *lbOffline = nullptr;
    QLabel *lbChgPdf = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *makeRow(int row);
    void setRunning(bool on);
    void clearRow(int row, bool withCode);
    void codeChanged(int row);
    void setResult(int row, const QString &text, Qt::GlobalColor colour);
    void setRowActions(int row, bool enabled);
    void enableSearches();
    void timerTick();
    // Runs a handler: an exception is shown in an error box and the running flag cleared.
    template <class F> void guarded(F &&work);

    TCommDataM &m_comm;
    QPointer<TfrmVeltoWork> m_work;
};

// Opens the code check tab of the work area (selects it when open).
TfrmC1V1Check *OpenC1V1Check(TCommDataM &comm, TfrmVeltoWork &work);

// The maintenance pop-up's designed-code check and the top page's shortcut open the code check tab.
void RegisterCodeCheckJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
