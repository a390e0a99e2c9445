#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// All user interaction that a library or window needs — message boxes, the program's own message
// dialog, input boxes, file and folder dialogs, opening a file or address with the system — goes
// through one prompt service. The program installs the Qt implementation (app/ui); tests install a
// scripted one that records what was shown and answers as told, so nothing waits on a real dialog.
namespace Velto {

// Kinds of the program's own message dialog (and of plain message boxes).
enum TVeltoMsgDlgType
{
    cmtWarning = 0,
    cmtError = 1,
    cmtInformation = 2,
    cmtConfirmation = 3
};

enum TVeltoMsgDlgBtn
{
    cmbYes = 0,
    cmbNo = 1,
    cmbOK = 2,
    cmbCancel = 3,
    cmbAbort = 4,
    cmbRetry = 5,
    cmbIgnore = 6,
    cmbAll = 7,
    cmbNoToAll = 8,
    cmbYesToAll = 9,
    cmbHelp = 10,
    cmbTokuchu = 11
};

// A set of TVeltoMsgDlgBtn, one bit per kind.
using TVeltoMsgDlgButtons = unsigned;
constexpr TVeltoMsgDlgButtons btnBit(TVeltoMsgDlgBtn b)
{
    return 1u << unsigned(b);
}

enum TVeltoModalResult
{
    cmrOK = 0,
    cmrYes = 1,
    cmrNo = 2,
    cmrCancel = 3,
    cmrTokuchu = 4,
    cmrNone = 5
};

// Buttons of a plain message box and its answer (the button pressed; Cancel when closed).
enum class MsgButton : unsigned
{
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    Abort = 16,
    Retry = 32,
    Ignore = 64
};
using MsgButtons = unsigned; // or-ed MsgButton values
constexpr MsgButtons operator|(MsgButton a, MsgButton b)
{
    return unsigned(a) | unsigned(b);
}

// What a message box, dialog or file dialog was asked to show (kept by the scripted service).
struct PromptRecord
{
    enum Kind
    {
        MessageBox,
        VeltoMessage,
        InputBox,
        OpenFile,
        OpenFiles,
        SaveFile,
        Folder,
        OpenWithSystem
    };
    Kind kind = MessageBox;
    int messageType = cmtInformation; // TVeltoMsgDlgType for message boxes and dialogs
    QString title;
    QString text;           // message, prompt, or the file/address for OpenWithSystem
    QString directory;      // initial folder or file name of file dialogs
    QString filter;         // name filter of file dialogs
    MsgButtons buttons = 0; // buttons of a message box
    MsgButton defaultButton = MsgButton::None;
    TVeltoMsgDlgButtons veltoButtons = 0;    // set of the program's own message dialog
    std::vector<TVeltoMsgDlgBtn> buttonList; // its buttons in display order
    TVeltoMsgDlgBtn veltoDefault = cmbOK;
};

// The caption of a message box or message dialog of a kind: "警告", "エラー", "情報", "確認".
QString captionOf(TVeltoMsgDlgType type);

class PromptService
{
public:
    virtual ~PromptService();

    // A message box of one of the four kinds. Returns the button pressed.
    virtual MsgButton messageBox(QObject *owner, TVeltoMsgDlgType type, const QString &title,
                                 const QString &text, MsgButtons buttons, MsgButton defaultButton) = 0;

    // The program's own message dialog with up to three buttons of the caller's choice.
    virtual TVeltoModalResult veltoMessage(QObject *owner, const QString &text, TVeltoMsgDlgBtn defaultButton,
                                           const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                           TVeltoMsgDlgButtons buttons, TVeltoMsgDlgType type) = 0;

    // An input box; no value when the user cancelled.
    virtual std::optional<QString> inputBox(QObject *owner, const QString &title, const QString &prompt,
                                            const QString &defaultValue) = 0;
    // An input box for a password: what is typed is not shown. Services without a hidden field
    // ask through inputBox.
    virtual std::optional<QString> passwordBox(QObject *owner, const QString &title, const QString &prompt)
    {
        return inputBox(owner, title, prompt, QString());
    }

    // File and folder dialogs; an empty result when the user cancelled.
    virtual QString openFile(QObject *owner, const QString &title, const QString &directory,
                             const QString &filter) = 0;
    virtual QStringList openFiles(QObject *owner, const QString &title, const QString &directory,
                                  const QString &filter) = 0;
    virtual QString saveFile(QObject *owner, const QString &title, const QString &fileName,
                             const QString &filter) = 0;
    virtual QString folder(QObject *owner, const QString &title, const QString &directory) = 0;

    // Opens a file or an address with the system's program for it. True when it was handed over.
    // A PDF the system has no program for goes to the program's own viewer (PdfViewer).
    virtual bool openWithSystem(const QString &fileOrAddress) = 0;

    // The program's own PDF viewer (set by the program's windows); true when it shows the file.
    static inline std::function<bool(const QString &pdfPath)> PdfViewer;

    // The service in force. Without an installed one, a service that answers every question with
    // its cancel/default answer and records nothing (so a headless tool never blocks).
    static PromptService &instance();
    // Installs a service (not owned); nullptr restores the default.
    static void install(PromptService *service);
};

// Installs a service for the lifetime of the guard (tests).
class ScopedPromptService
{
public:
    explicit ScopedPromptService(PromptService *service) : m_previous(&PromptService::instance())
    {
        PromptService::install(service);
    }
    ~ScopedPromptService() { PromptService::install(m_previous); }
    ScopedPromptService(const ScopedPromptService &) = delete;
    ScopedPromptService &operator=(const ScopedPromptService &) = delete;

private:
    PromptService *m_previous;
};

} // namespace Velto
