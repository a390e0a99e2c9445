#pragma once

#include "app/prompt_service.h"
#include "app/session_types.h"
#include "orders/velto_mitumori.h"
#include "parts/part_records.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace Velto {

class TCommDataM;
namespace Kikakugai {
class TRequestStore;
}

// The quotation request form: one request in one of four modes. The first page ("見積依頼") is
// the request in four steps (method, quantity ranges, notes and dates, answer address); the
// second ("見積結果") is the maker's answer with the customer's reply (discard, keep as part
// file, or acknowledge a part that cannot be made). The quotation list opens it modally and
// refreshes itself when it closes with Accepted.
class TfrmKikakugaiInput : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmKikakugaiInput(TCommDataM &comm, QWidget *parent = nullptr);
    ~TfrmKikakugaiInput() override;

    // Caption and page of a mode.
    void SetERMode(TERMode mode);
    // The list's "ユーザがUPした図面を確認する": an administrator's drawing of a request being
    // estimated shows the customer's uploaded drawing instead of the catalogue drawing.
    void SetUserUploadedDrawing(bool on) { FUserDraw = on; }
    TERMode ERMode() const { return FERMode; }
    // The customer, the request and the part (the title block of its drawing; may be null).
    void SetRecords(const TUserInfo &user, const TVeltoMitumori &request, TZadoParts *parts);
    // Accepted when the list must be refreshed (something was sent or changed on the server).
    int exec() override;
    // Closing: Accepted when something was sent in this opening, else Rejected.
    void reject() override;
    // Prints the form scaled to the page of a printer already set up ("画面印刷" after its dialog).
    void PrintTo(QPrinter &printer);

    // The request as the form holds it (a new request gets its inquiry and request numbers here).
    const TVeltoMitumori &Mitumori() const { return FMyMitumori; }
    // The request number a new request was given by the server; empty until then.
    QString NewUkeNo() const { return FNewUkeNo; }
    // The drawing PDF made for the request.
    QString PDFPath() const { return FPDFPath; }
    bool Edited() const { return FEdited; }
    bool Succeeded() const { return Fsuccess; }

    // Asks the name a kept answer is saved under, the order code shown; nullopt when cancelled.
    // The part-name dialog by default.
    std::function<std::optional<QString>(const QString &code)> AskPartName;

    // Controls the tests reach.
    QTabWidget *pcMain = nullptr;
    QWidget *tsDraw = nullptr;
    QWidget *tsKaitou = nullptr;
    QWidget *pnlTop = nullptr;
    QLabel *lbStatus = nullptr;
    QLabel *lbIraiDay = nullptr;
    QLabel *lbVer = nullptr;
    QPlainTextEdit *memRev = nullptr;
    // Customer and part.
    QLineEdit *edtTantouCD = nullptr;
    QLineEdit *edtCstCD = nullptr;
    QLineEdit *edtCompany = nullptr;
    QLineEdit *edtTel = nullptr;
    QLineEdit *edtFax = nullptr;
    QLineEdit *edtBusho = nullptr;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtEMail = nullptr;
    QLineEdit *edtCatalogCode = nullptr;
    QLineEdit *edtSinaNM = nullptr;
    QLineEdit *edtQueNo = nullptr;
    QLineEdit *edtERKanriKey = nullptr;
    QLabel *lbERKanriKey = nullptr;
    QPushButton *btnDraw = nullptr;
    QPushButton *btnDXF = nullptr;
    QPushButton *btnClose = nullptr;
    // Request page.
    QRadioButton *rbOnline = nullptr;
    QRadioButton *rbFax = nullptr;
    std::array<QLineEdit *, 5> edtMin{};
    std::array<QLineEdit *, 5> edtMax{};
    QLabel *lbRangeHint = nullptr;
    QPlainTextEdit *memTokki = nullptr;
    QLabel *lbTokkiLen = nullptr;
    QPushButton *btnTokkiClear = nullptr;
    QCheckBox *cbxAnsDay = nullptr;
    QDateEdit *dtAnsDay = nullptr;
    QCheckBox *cbxNouki = nullptr;
    QDateEdit *dtNouki = nullptr;
    QCheckBox *cbxEMail2 = nullptr;
    QLabel *lbEMail2 = nullptr;
    QLineEdit *edtEMail2 = nullptr;
    QLabel *lbChgHint = nullptr;
    QLabel *lbDrawHint = nullptr;
    QPushButton *btnExec = nullptr;
    QPlainTextEdit *memExecLog = nullptr;
    // Answer page.
    QGroupBox *gbAnswer = nullptr;
    QGroupBox *gbReply = nullptr;
    QLabel *lbAnswer = nullptr;
    QLabel *lbHakkoubi = nullptr;
    QLabel *lbYukoKigen = nullptr;
    QLabel *lbTaxNote = nullptr;
    QLineEdit *edtSinaCD = nullptr;
    std::array<QLabel *, 5> lbAnsRange{};
    std::array<QLabel *, 5> lbAnsTanka{};
    std::array<QLabel *, 5> lbAnsShukka{};
    std::array<QLabel *, 5> lbAnsSiire{};
    std::array<QLabel *, 5> lbAnsBikou{};
    QLabel *lbRemark = nullptr;
    QPlainTextEdit *memMsm = nullptr;
    QRadioButton *rbFukaOk = nullptr;
    QPushButton *btnFukaHaki = nullptr;
    QRadioButton *rbHaki = nullptr;
    QRadioButton *rbSave = nullptr;
    QRadioButton *rbSaiMitumori = nullptr;
    QRadioButton *rbTakai = nullptr;
    QRadioButton *rbNagai = nullptr;
    QRadioButton *rbSonota = nullptr;
    QLineEdit *edtSonota = nullptr;
    QPushButton *btnHaki = nullptr;
    QPushButton *btnSave = nullptr;
    QLabel *lbAnsHint = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Building (kikakugai_input.cpp, kikakugai_input_request.cpp, kikakugai_input_answer.cpp).
    QWidget *BuildCustomerPanel();
    QWidget *BuildRequestPage();
    QWidget *BuildAnswerPage();
    void ClearFields();
    void ShowRecords();
    void ShowRequestFields();
    void ShowAnswer();
    void ShowRevisions();
    void LoadDefaultRanges();
    void SetEdited() { FEdited = true; }
    // What the customer can change on the request page, as one text (change mode sends nothing
    // when it is as shown).
    QString RequestState() const;

    // Request page.
    void UpdateExecCaption();
    void UpdateTokkiLength();
    void UpdateEMail2();
    void OnExec();
    bool SubmitOnline(const QString &caption);
    void AddExecLog(const QString &text);

    // Answer page.
    void UpdateReplyButtons();
    void OnHaki();
    void OnSave();
    void OnFukaHaki();

    // Drawing, DXF, printing.
    void OnDraw();
    void OnDxf();
    void OnPrint();
    // Makes the drawing PDF of the catalogue code; empty (after telling why) when none came out.
    QString MakeRequestDrawing(bool &withinStandards);
    void SetButtonsBusy(bool busy);
    void StartWaitHint(QLabel *label);
    void StopWaitHint();
    // A question with `yes` and Cancel (`yes` or Cancel focused); true for `yes`.
    bool Ask(const QString &text, MsgButton yes, bool yesFocused);
    // An information box.
    void Tell(const QString &text);
    // Runs a server operation; false after showing the server's message.
    bool RunServer(const std::function<void(Kikakugai::TRequestStore &)> &operation);

    TCommDataM &m_comm;
    TERMode FERMode = TERMode::emNew;
    TUserInfo FMyUser{};
    TVeltoMitumori FMyMitumori;
    TZadoParts *FPZadoParts = nullptr;
    QString FPDFPath;
    bool Fsuccess = false;
    QDateTime FMyDate;
    QString FBtncaption;
    bool FEdited = false;
    QString FNewUkeNo;
    bool FAdmin = false;
    bool FUserDraw = false;
    bool m_shown = false;
    // The request as shown, to tell whether anything changed in change mode.
    QString m_shownState;
    QTimer *m_waitTimer = nullptr;
    QLabel *m_waitLabel = nullptr;
    QString m_waitText;
};

} // namespace Velto
