/*
 * Keeps the process-wide pointer to the prompt service in force and falls back to a built-in
 * silent service that answers every prompt without showing anything. It also maps message kinds to
 * translated captions. install and instance share g_current, so a service installed later replaces
 * the earlier one for every caller.
 */
#include "app/prompt_service.h"

#include <QCoreApplication>

namespace Velto {

namespace {

// Answers every question as if the user had cancelled or taken the default.
class SilentPromptService final : public PromptService
{
public:
    // Returns the default button when one is given, otherwise Cancel when it is offered, otherwise
    // Ok; for example, Yes|No with default None gives Ok.
    MsgButton messageBox(QObject *, TVeltoMsgDlgType, const QString &, const QString &, MsgButtons buttons,
                         MsgButton defaultButton) override
    {
        if (defaultButton != MsgButton::None)
            return defaultButton;
        return (buttons & unsigned(MsgButton::Cancel)) ? MsgButton::Cancel : MsgButton::Ok;
    }
    TVeltoModalResult veltoMessage(QObject *, const QString &, TVeltoMsgDlgBtn, const std::vector<TVeltoMsgDlgBtn> &,
                                   TVeltoMsgDlgButtons, TVeltoMsgDlgType) override
    {
        // cmrNone is the answer for a dialog closed without pressing a button.
        return cmrNone;
    }
    std::optional<QString> inputBox(QObject *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QString openFile(QObject *, const QString &, const QString &, const QString &) override { return {}; }
    QStringList openFiles(QObject *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(QObject *, const QString &, const QString &, const QString &) override { return {}; }
    QString folder(QObject *, const QString &, const QString &) override { return {}; }
    // Nothing is opened, so OpenFileOrSay goes on to its warning, which the silent message box
    // answers at once.
    bool openWithSystem(const QString &) override { return false; }
};

// A static object, so instance() has a service from program start without any call to install.
SilentPromptService g_silent;
PromptService *g_current = &g_silent;

} // namespace

QString captionOf(TVeltoMsgDlgType type)
{
    switch (type) {
    case cmtWarning:
        return QCoreApplication::translate("Velto::PromptService", "警告");
    case cmtError:
        return QCoreApplication::translate("Velto::PromptService", "エラー");
    case cmtInformation:
        return QCoreApplication::translate("Velto::PromptService", "情報");
    case cmtConfirmation:
        return QCoreApplication::translate("Velto::PromptService", "確認");
    }
    // Reached only for a value outside the four kinds, and gives an empty caption.
    return {};
}

PromptService::~PromptService() = default;

PromptService &PromptService::instance()
{
    return *g_current;
}

void PromptService::install(PromptService *service)
{
    // The caller keeps ownership, so the service must outlive its installation.
    g_current = service ? service : &g_silent;
}

} // namespace Velto
