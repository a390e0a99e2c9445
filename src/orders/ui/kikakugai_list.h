#pragma once

#include "app/session_types.h"
#include "orders/kikakugai_search.h"
#include "orders/velto_mitumori.h"
#include "parts/part_records.h"
#include "windows/velto_custom_form.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Velto {

class TCommDataM;
class TfrmVeltoWork;

// "特注見積一覧": the signed-in customer's special-order quotation requests on the maker's server,
// filtered by request date, management key, inquiry number and (administrators) status, login
// and customer code. From here a request is viewed, its answer read and acted on, its drawing
// shown; administrators also cancel requests, keep answered ones as part files, replace their
// drawings and go back to the design window. Works on line only. A work-area tab.
class TfrmKikakugaiList : public TVeltoCustomForm
{
    Q_OBJECT
public:
    // The customer login window checking an ID and password: 1 accepted (`info` holds the
    // customer), 0 not accepted, -1 cancelled.
    using CustomerLogin = std::function<int(QWidget *owner, TUserInfo &info)>;
    // Opens the request form modally; true when it closed with OK (the list is refreshed).
    // `newUkeNo` receives the number the form gave a new request.
    using RequestForm = std::function<bool(TERMode mode, const TUserInfo &user, const TVeltoMitumori &request,
                                           TZadoParts *parts, QString *newUkeNo)>;

    explicit TfrmKikakugaiList(TCommDataM &comm, TfrmVeltoWork *work = nullptr, QWidget *parent = nullptr);
    ~TfrmKikakugaiList() override;

    static TfrmKikakugaiList *Instance();

    CustomerLogin LoginCheck;
    RequestForm OpenForm;
    // Asks the part name for "部品保存" with the order code shown; nullopt when cancelled.
    std::function<std::optional<QString>(const QString &code)> AskPartName;
    // Opens the design window for a catalogue code ("商品コード変更"); set by the design window's side.
    static inline std::function<void(TfrmVeltoWork &work, const QString &code)> OpenDesign;

    // A request for a new quotation handed over by the design window: opened when the list is
    // next shown.
    void SetNewRequest(const QString &catalogCode, const QString &sinaNM, const TZadoParts &parts);

    bool AutoLogin();
    void btnSearchClick();
    void btnViewClick();
    void btnAnswerClick();
    void btnCancelClick();
    void btnSavePartClick();
    void btnDrawClick();
    void btnRedesignClick();
    void btnReplaceClick();
    void btnErrReportClick();
    void SortByColumn(int column);
    void SetPreset(int preset);
    void AddLog(const QString &text);
    void ClearFilter();

    Kikakugai::ListFilter Filter() const;
    bool Admin() const { return FAdmin; }
    bool Working() const { return FisWorking; }
    // The list's rows in display order, and the row of an item.
    const Kikakugai::ListRow *RowOf(const QTreeWidgetItem *item) const;
    const Kikakugai::ListRow *SelectedRow() const;
    // Reads the column layout from "VeltoW.ini" / writes it there.
    void ReadColumnLayout();
    void WriteColumnLayout();

    QLabel *lblBanner = nullptr;
    QLineEdit *edtLoginID = nullptr;
    QLineEdit *edtTokuCD = nullptr;
    QLineEdit *edtCompany = nullptr;
    QLineEdit *edtBusho = nullptr;
    QLineEdit *edtTantou = nullptr;
    QLineEdit *edtTel = nullptr;
    QLineEdit *edtFax = nullptr;
    QLineEdit *edtEMail = nullptr;
    QLineEdit *edtKanriKey = nullptr;
    QLineEdit *edtQueNo = nullptr;
    QComboBox *cbIraiDay = nullptr;
    QLineEdit *edtFrom = nullptr;
    QLineEdit *edtTo = nullptr;
    QGroupBox *pnlAdmin = nullptr;
    QLineEdit *edtFLoginID = nullptr;
    QLineEdit *edtFTokuCD = nullptr;
    std::vector<std::pair<QString, QCheckBox *>> chkStatus; // code, box
    QCheckBox *chkUserDraw = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnDraw = nullptr;
    QPushButton *btnView = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnAnswer = nullptr;
    QPushButton *btnSavePart = nullptr;
    QPushButton *btnRedesign = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnErrReport = nullptr;
    QTreeWidget *lvERList = nullptr;
    QMenu *pmList = nullptr;
    QLabel *lblStatus = nullptr;
    QPlainTextEdit *memLog = nullptr;

    // The hidden customer fields and the customer records.
    QString FCstCD;
    QString FTantouCD;
    TUserInfo UserInfo{};
    TUserInfo WebUserInfo{};
    TVeltoMitumori VeltoMitumori;
    TZadoParts FZadoParts{};
    TERMode FERMode = TERMode::emRoy;
    QString FNewUke_No;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *makeCustomer();
    QWidget *makeFilter();
    QWidget *makeAdminFilter();
    QWidget *makeButtons();
    void SetAdminMode(bool admin);
    void Activate();
    void FillFromSession();
    void ShowCustomer(const TUserInfo &info, const QString &loginId);
    void UpdateActions();
    void SelectionChanged();
    void ItemDoubleClicked();
    bool OpenRequest(TERMode mode);
    // Runs server work under the busy mark: ignored while another runs; server errors are logged
    // and shown; buttons and cursor come back on every path.
    void guarded(const std::function<void()> &work);

    TCommDataM &m_comm;
    QPointer<TfrmVeltoWork> m_work;
    std::vector<Kikakugai::ListRow> m_rows;
    QString FCatalogCode;
    QString FSinaNM;
    bool FDoInput = false;
    bool FisWorking = false;
    bool FAdmin = false;
    bool m_layoutRead = false;
    int ColumnToSort = -1;
    bool isShoujun = true;
};

// The request form as the list opens it: made for each opening, shown modally, freed afterwards.
TfrmKikakugaiList::RequestForm KikakugaiRequestForm(TCommDataM &comm, TfrmKikakugaiList *owner);

// Opens the quotation list tab of the work area (selects it when open). With a catalogue code
// the list opens the request form for a new request of that part when it next becomes active.
TfrmKikakugaiList *OpenKikakugaiList(TCommDataM &comm, TfrmVeltoWork &work, const QString &catalogCode = {},
                                     const TZadoParts *parts = nullptr, const QString &sinaNM = {});

} // namespace Velto
