#pragma once

#include "engine/page_bridge.h"
#include "parts/part_records.h"
#include "parts/ui/disp_draw.h"
#include "windows/velto_custom_form.h"
#include "windows/velto_work.h"

#include <QPointer>
#include <QStringList>

#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWebEngineView;
class QWidget;
class QMenu;

namespace Velto {

class TCommDataM;
class TfrmCatalogSQService;
class TfrmTrevoWeb;
class TfrmLogView;
struct TUserPrintData;

namespace Engine {
class TZadoWebPage;
class TZadoXML;
} // namespace Engine

// The design window: the configurator page in a browser whose messages go to the request engine,
// the part being designed with its drawing title fields, and the buttons that act on the part.
// Several may be open at once, each in a tab of the work window.
class TfrmZado : public TVeltoCustomForm, public Engine::ILogSink
{
    Q_OBJECT
public:
    TfrmZado(TCommDataM &comm, TfrmVeltoWork *work, const QString &pos, const QString &panel,
             const QString &parts, const QString &code, QWidget *parent = nullptr);
    ~TfrmZado() override;

    // Loads the configurator page of the program folder.
    void doShow();
    void PagePlaced() override { doShow(); }

    void addLine(const QString &line) override;

    // The part file to open when the window is shown.
    void SetFilePath(const QString &path);
    QString FilePath() const;

    // Asks the page for everything the user configured and reads it into FZadoParts; 0 when the
    // record was filled, -1 otherwise (no answer within the slot's time, a question pending, an
    // answer of another function or one lacking an element).
    int GetPartsInfo(const QString &typeId);

    // Reads a part file into the window and loads its part into the page ("部品読込" after its
    // question and file dialog). False with the message shown when the file or the page refused.
    bool ReadParts(const QString &path);
    // "部品読込": confirms, asks for the file and reads it.
    void ReadPartsClick();
    // A file of the recent list: confirms and reads it when it still exists.
    void ReadRecent(const QString &path);
    // "部品保存": the configured part as a part file; true when written.
    bool SaveParts();
    // "図面表示": the confirmation drawing in the viewer; true when a drawing was shown.
    bool ShowDrawing();
    // "DXF出力": the part's DXF saved where the user chooses; true when written.
    bool ExportDXF();
    // "3D出力": the part's solid model (STEP) saved where the user chooses; true when written.
    bool ExportSTEP();
    // "価格を確認": the part priced by the maker's server and its price sheet shown; true when shown.
    bool CheckPrice();
    // "見積・発注画面を開く": the saved part in the estimate and order window; true when opened.
    bool OpenOrder();
    // "穴や切り欠きを追加する": the part in the additional-machining service's web window, or
    // nullptr with the reason told.
    TfrmTrevoWeb *OpenTrevo();
    // Opens the member registration (set by the main window's jobs).
    static inline std::function<void()> OpenMemberRegistration;
    // The drawing title data from the part and the title fields.
    void FillPrintData(TUserPrintData &data) const;
    // Whether the additional-machining service takes a part of this order code's type: a type
    // marked "1" always, one marked "2" only when the part is designed in its VADI form.
    bool TrevoOffered(const QString &orderCode) const;
    // The drawing viewer the window opened, or nullptr.
    TfrmDispDraw *Viewer() const { return m_viewer; }

    // The configurator's zoom (kept in the settings when the window closes).
    void SetZoom(double factor);
    double Zoom() const { return m_zoom; }
    // Debug mode shows the log pages' tabs, the debug buttons and the special-order button;
    // leaving it clears the log.
    void SetDebugMode(bool on);
    bool DebugMode() const;
    static QStringList DebugCustomerCodes();
    // "重量計算": the weight of a typed code with its class and formulas, for checking the tables.
    static QString WeightDiagnosis(const QString &code);
    // "エラーを報告": the maker's error form for the part (online), else the fax form.
    void ReportError();
    // "Debug Log": a copy of the page's log in the log viewer (window-modal; freed when closed).
    TfrmLogView *ShowDebugLog();
    // "カタログ規格外品サービス": the notice of the maker's service for parts outside the
    // standards, with the order code being designed (window-modal; freed when closed).
    TfrmCatalogSQService *ShowSpecialOrderService();
    // "デバッグ(直接入力）": a VADI or RILO code typed by the developer, loaded into the page.
    void DebugInput();
    // A message typed by the developer, handled as if the page had sent it (\" stands for ").
    void TestMessage(const QString &text);

    // The title fields carried over from the previous product and not yet confirmed or edited.
    QList<QWidget *> CarriedOverFields() const;
    // "確認": the carried-over title fields are the user's for this part.
    void ConfirmCarriedOverFields();

    // The time the page has to answer a question of the window (30 s).
    void setQuestionTimeout(int milliseconds);

    Engine::TZadoWebPage &page() const { return *m_page; }
    QWebEngineView *browser() const { return ZadoBrowser; }
    // The hidden browser that opens the maker's web session for the web services.
    QWebEngineView *calcBrowser() const { return CalcBrowser; }
    QPlainTextEdit *logMemo() const { return Memo1; }

    TZadoParts FZadoParts{};
    TZadoParts FZadoParts_Org{};
    TZadoFILE FZadoFILE{};
    bool FNoCheck = false;
    bool FSaveDone = false;
    bool FSaveClick = false;
    TCIAS_QueryMode FCIAS_QueryMode = tSinacd;
    QString FCode;
    QString FParts;
    QString FPanel;
    QString FPos;
    QStringList FPDFList;
    QString FResPonseXML;

Q_SIGNALS:
    // The configurator page finished loading.
    void pageReady(bool ok);
    // A page request was answered (its function name), after the window took the engine's results.
    void requestHandled(const QString &fname);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void beforeAnswer(Engine::TZadoXML &engine);
    void afterAnswer(Engine::TZadoXML &engine);
    void afterTypeInfo(Engine::TZadoXML &engine);
    void afterOwnerReset();
    void setButtonStates(bool busy);
    void blink(bool on);
    void closeWindow();
    void loadFileIntoWindow(const TZadoParts &part, const QString &path);
    bool askPartsInfo(const QString &typeId);
    bool confirm(const QString &text);
    void showPdf(const QString &path, const QString &code);
    // The path label: long paths elided in the middle, the whole path in its tooltip.
    void showFilePath();
    bool AddShortCodeRequest(const TZadoParts &part);
    // True while the part's order and catalogue codes are those last read or saved (the short
    // code in the record is then the part's own).
    bool CodesKept(const TZadoParts &part) const;
    // Page requests that only look something up (files, tables, the preview); they do not make
    // the window edited.
    static bool IsPageLookUp(const QString &fname);
    // Marks the title fields that hold something of the previous part (the user's own title
    // defaults are not marked), and the notice beside the path.
    void MarkCarriedOverFields();
    void setCarriedOver(QWidget *field, bool on);
    // The title fields of the input panel into the part record.
    void CopyTitleFields(TZadoParts &part) const;
    // A short code for the part from the maker's server (the part then carries it); false when
    // off-line, not logged in or the server gave none.
    bool IssueShortCode(TZadoParts &part);
    // The hidden browser opens the maker's web session, then the window waits `waitMs`.
    void OpenControlPage(int waitMs);

    void updateTrevoButton();

    QPointer<TfrmDispDraw> m_viewer;
    QString m_typeInfoType; // the type the page last asked about

    TCommDataM &m_comm;
    QPointer<TfrmVeltoWork> m_work;
    Engine::TZadoWebPage *m_page = nullptr;
    QString FUrl;
    QString m_filePath;
    QString m_product; // the model of the product the page shows, from its type information
    QLabel *lbCarriedOver = nullptr;
    QPushButton *btnConfirmCarried = nullptr;
    double m_zoom = 1.0;
    bool m_blinkPhase = false;
    int m_busyCursor = 0;

    QLabel *lbFilePath = nullptr;
    QLabel *lbSinaName = nullptr;
    QTabWidget *PageControl = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QWebEngineView *ZadoBrowser = nullptr;
    QWebEngineView *CalcBrowser = nullptr;
    QWidget *plInput = nullptr;
    QWidget *plSave = nullptr;
    QWidget *plToku = nullptr;
    QWidget *plRilotan = nullptr;
    QLineEdit *edtRiloTanCode = nullptr;
    QLineEdit *edtUSinanm = nullptr;
    QLineEdit *edtUSinacd = nullptr;
    QLineEdit *edtBuban = nullptr;
    QLineEdit *edtSuryo = nullptr;
    QLineEdit *edtCompany = nullptr;
    QLineEdit *edtKenzu = nullptr;
    QLineEdit *edtSekkei = nullptr;
    QLineEdit *edtSeizu = nullptr;
    QPlainTextEdit *memBikou = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnDXF = nullptr;
    QPushButton *btnSTEP = nullptr;
    QPushButton *btnSaveNew = nullptr;
    QPushButton *btnCalcPrice = nullptr;
    QPushButton *btnOpenOrder = nullptr;
    QPushButton *btnTrevo = nullptr;
    QPushButton *btnKikakugai = nullptr;
    QPushButton *sbtnClose = nullptr;
    QPushButton *btnDebugInput = nullptr;
    QPushButton *sbtnLog = nullptr;
    QWidget *m_drawingInfo = nullptr;
    QList<QWidget *> m_debugButtons;
    QMenu *popCatalogPDF = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace Velto

namespace Velto {

// Opens a new design window in the work window (within its limit on design windows), loading the
// part file `nvfPath` when given. nullptr when the work window refused it.
TfrmZado *OpenZADO(TCommDataM &comm, TfrmVeltoWork &work, const QString &code = {},
                   const QString &nvfPath = {});

} // namespace Velto

namespace Velto {

class TfrmVeltowMain;

// The main window's ways into design windows: the design pop-up's job "型式入力から設計" and the
// windows of other libraries that open a code or a saved part in one.
void RegisterDesignJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
