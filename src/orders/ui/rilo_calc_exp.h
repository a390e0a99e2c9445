#pragma once

#include "app/session_types.h"
#include "orders/velto_mitumori.h"
#include "server/orvo_db_man.h"
#include "windows/velto_custom_form.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace Velto {

class TCommDataM;
class TfrmFileMenteComm;
class TfrmVeltoWork;

// "Rilo短コード発行・データ出力・価格確認": the saved-parts window in its short-code and price kind.
// Short codes are issued for parts within the standards (one or the checked ones) and taken back,
// the checked parts are priced in one run, the selected part's prices and stock prices are shown,
// its price sheet (or the estimate of a quoted part) is shown and a parts list is written as CSV.
// A work-area tab.
class TfrmRiloCalcExp : public TVeltoCustomForm, private IOrvoLogMemo
{
    Q_OBJECT

public:
    explicit TfrmRiloCalcExp(TCommDataM &comm, QWidget *parent = nullptr);
    ~TfrmRiloCalcExp() override;

    // Opens a saved part in a design window (set by the design side, which this library cannot see).
    static inline std::function<void(const QString &nvfPath)> OpenPartInDesign;
    // Shows the estimate of a quoted part (default: the print preview).
    static inline std::function<void(QWidget *owner, const TUserInfo &user, const TVeltoMitumori &quotation,
                                     const QString &validity)>
        ShowQuotationReport;

    void ShowLocation(const QString &folder, const QString &file);
    TfrmFileMenteComm *PartsWindow() const { return m_parts; }

    // The buttons.
    bool btnDrawClick(bool dxf);
    bool btnRiloTanClick();
    bool btnAllRiloTanClick();
    bool btnRiloBackClick();
    bool btnAllCalcClick();
    bool btnKakakuClick();
    bool btnCsvClick();
    void btnQuizClick();

    // The row shown in the panel (-1: none).
    int ShownRow() const { return m_index; }

    QTabWidget *pgcMain = nullptr;
    QGroupBox *gbxPriceInfo = nullptr;
    QLineEdit *edtSinacd = nullptr;
    QLineEdit *edtCatalogcd = nullptr;
    QPlainTextEdit *memSlideKakaku = nullptr;
    QPlainTextEdit *memStok = nullptr;
    QComboBox *cmbStok = nullptr;
    QLabel *lbIndex = nullptr;
    QLabel *lbCampaign = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QPushButton *btnDraw = nullptr, *btnDxf = nullptr, *btnRiloTan = nullptr, *btnRiloBack = nullptr,
                *btnKakaku = nullptr, *btnAllRiloTan = nullptr, *btnAllCalc = nullptr, *btnCsv = nullptr,
                *btnQuiz = nullptr;
    QAction *actDraw = nullptr, *actDxf = nullptr, *actRiloTan = nullptr, *actRiloBack = nullptr,
            *actKakaku = nullptr, *actAllRiloTan = nullptr, *actAllCalc = nullptr, *actCsv = nullptr;

private:
    // IOrvoLogMemo
    int LineCount() const override;
    void Clear() override;
    void AddLine(const QString &line) override;

    QWidget *makePage();
    void rowShown();
    QList<int> checkedRows() const;
    void checkRows(const QList<int> &rows);
    // The off-line, on-line and (when `login`) login checks, each told to the user.
    bool connected(bool login);
    // The rows a batch action works on: those checked (or checked for it when none is), asked
    // for, connected, with the rows it passes over unchecked and told; none when the run stops.
    std::optional<QList<int>> batchRows(bool issuing);
    // A server call between the log's start and end lines; its message is told when it fails.
    bool serverRun(TOrvoDBMan &man, const std::function<int(QString &message)> &call);
    bool issue(const QList<int> &rows, bool batch);
    bool showStoredDrawing();
    void reselect(int row);
    bool ask(const QString &text, bool noOk = false);
    void inform(const QString &text);

    TCommDataM &m_comm;
    TfrmFileMenteComm *m_parts = nullptr;
    int m_index = -1;
};

// Opens the window in the work area (one at most) on a folder and file.
TfrmRiloCalcExp *OpenRiloCalcExp(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder = {},
                                 const QString &file = {});

} // namespace Velto
