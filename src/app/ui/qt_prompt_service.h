#pragma once

#include "app/prompt_service.h"

class QMessageBox;
class QWidget;

namespace Velto {

// The prompt service of the running program: Qt message boxes, the program's own message
// dialog, input boxes, file and folder dialogs, and the system's program for a file or address.
class QtPromptService final : public PromptService
{
public:
    // A message box of a kind, ready to run (caption of the kind when no title is given).
    static QMessageBox *createMessageBox(QWidget *parent, TVeltoMsgDlgType type, const QString &title,
                                         const QString &text, MsgButtons buttons, MsgButton defaultButton);
    // The caption of a button, the same in every box of the program ("はい(&Y)", "いいえ(&N)", …).
    static QString ButtonText(MsgButton button);
    // Loads Qt's own Japanese texts (file dialogs, standard buttons, the calendar) and makes the
    // Japanese locale the default for dates and numbers, whatever the system's language.
    static void InstallJapanese();
    // False when the system has no program set up for the file's type (then a PDF goes to the
    // program's own viewer and any other file is not opened).
    static bool SystemHasProgramFor(const QString &file);
    // The window a dialog for `owner` belongs to (the active window when the owner is none).
    static QWidget *parentFor(QObject *owner);

    MsgButton messageBox(QObject *owner, TVeltoMsgDlgType type, const QString &title, const QString &text,
                         MsgButtons buttons, MsgButton defaultButton) override;
    TVeltoModalResult veltoMessage(QObject *owner, const QString &text, TVeltoMsgDlgBtn defaultButton,
                                   const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                   TVeltoMsgDlgButtons buttons, TVeltoMsgDlgType type) override;
    std::optional<QString> inputBox(QObject *owner, const QString &title, const QString &prompt,
                                    const QString &defaultValue) override;
    std::optional<QString> passwordBox(QObject *owner, const QString &title, const QString &prompt) override;
    QString openFile(QObject *owner, const QString &title, const QString &directory,
                     const QString &filter) override;
    QStringList openFiles(QObject *owner, const QString &title, const QString &directory,
                          const QString &filter) override;
    QString saveFile(QObject *owner, const QString &title, const QString &fileName,
                     const QString &filter) override;
    QString folder(QObject *owner, const QString &title, const QString &directory) override;
    bool openWithSystem(const QString &fileOrAddress) override;
};

} // namespace Velto
