/*
 * Thin helpers that route plain message boxes, file opening and the program's own message dialog
 * through whichever PromptService is installed, so their behaviour follows the service in force.
 * Warnings and errors share showOk, which titles the box with captionOf and offers OK only.
 */
#include "app/message_functions.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

void showOk(TVeltoMsgDlgType type, const QString &text, QObject *owner)
{
    // Ok is both the only button and the default, so a service that answers with the default
    // returns Ok.
    PromptService::instance().messageBox(owner, type, captionOf(type), text, unsigned(MsgButton::Ok),
                                         MsgButton::Ok);
}

} // namespace

void ShowWarningMessage(const QString &text, QObject *owner)
{
    showOk(cmtWarning, text, owner);
}

void ShowErrorMessage(const QString &text, QObject *owner)
{
    showOk(cmtError, text, owner);
}

bool OpenFileOrSay(const QString &path, QObject *owner)
{
    if (PromptService::instance().openWithSystem(path))
        return true;
    // The translated text and the path are joined with CRLF, so the path stands on its own line.
    ShowWarningMessage(QCoreApplication::translate("OpenFileOrSay", "ファイルを開けませんでした。") +
                           u"\r\n"_s + path,
                       owner);
    return false;
}

TVeltoMsgDlgButtons buttonSetOf(const std::vector<TVeltoMsgDlgBtn> &buttonList)
{
    TVeltoMsgDlgButtons set = 0;
    // Each kind becomes one bit, and a duplicate sets the same bit again; the set therefore loses
    // the order and count that buttonList keeps, which is why both are passed on.
    for (const TVeltoMsgDlgBtn b : buttonList)
        set |= btnBit(b);
    return set;
}

TVeltoModalResult ShowVeltoMessage(QObject *owner, const QString &text, TVeltoMsgDlgBtn defaultButton,
                                   const std::vector<TVeltoMsgDlgBtn> &buttonList, TVeltoMsgDlgType type)
{
    return PromptService::instance().veltoMessage(owner, text, defaultButton, buttonList,
                                                  buttonSetOf(buttonList), type);
}

} // namespace Velto
