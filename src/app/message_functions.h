#pragma once

#include "app/prompt_service.h"

namespace Velto {

// A message box of the warning or error kind with an OK button.
void ShowWarningMessage(const QString &text, QObject *owner = nullptr);
void ShowErrorMessage(const QString &text, QObject *owner = nullptr);

// Opens a file with the system's program (a PDF without one in the program's own viewer); when
// it cannot be opened the user is told so, with the path. True when it was opened.
bool OpenFileOrSay(const QString &path, QObject *owner = nullptr);

// The program's own message dialog: the buttons of `buttonList` in display order (at most three),
// `defaultButton` focused. Returns the answer of the pressed button, cmrNone when closed otherwise.
TVeltoModalResult ShowVeltoMessage(QObject *owner, const QString &text, TVeltoMsgDlgBtn defaultButton,
                                   const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                   TVeltoMsgDlgType type = cmtConfirmation);

// The set that holds the kinds of a list.
TVeltoMsgDlgButtons buttonSetOf(const std::vector<TVeltoMsgDlgBtn> &buttonList);

} // namespace Velto
