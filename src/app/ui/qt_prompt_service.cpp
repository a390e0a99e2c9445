#include "app/ui/qt_prompt_service.h"

#include "app/ui/velto_message_dlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

struct ButtonPair
{
    MsgButton ours;
    QMessageBox::StandardButton qt;
};

constexpr ButtonPair kButtons[] = {
    {MsgButton::Ok, QMessageBox::Ok},         {MsgButton::Cancel, QMessageBox::Cancel},
    {MsgButton::Yes, QMessageBox::Yes},       {MsgButton::No, QMessageBox::No},
    {MsgButton::Abort, QMessageBox::Abort},   {MsgButton::Retry, QMessageBox::Retry},
    {MsgButton::Ignore, QMessageBox::Ignore},
};

QMessageBox::Icon iconOf(TVeltoMsgDlgType type)
{
    switch (type) {
    case cmtWarning:
        return QMessageBox::Warning;
    case cmtError:
        return QMessageBox::Critical;
    case cmtInformation:
        return QMessageBox::Information;
    case cmtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QWidget *QtPromptService::parentFor(QObject *owner)
{
    for (QObject *o = owner; o; o = o->parent()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    }
    return QApplication::activeWindow();
}

QMessageBox *QtPromptService::createMessageBox(QWidget *parent, TVeltoMsgDlgType type, const QString &title,
                                               const QString &text, MsgButtons buttons,
                                               MsgButton defaultButton)
{
    auto *box = new QMessageBox(iconOf(type), title.isEmpty() ? captionOf(type) : title, text,
                                QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    QMessageBox::StandardButtons standard;
    for (const ButtonPair &p : kButtons) {
        if (buttons & unsigned(p.ours))
            standard |= p.qt;
    }
    if (!standard)
        standard = QMessageBox::Ok;
    box->setStandardButtons(standard);
    for (const ButtonPair &p : kButtons) {
        if (p.ours == defaultButton && (standard & p.qt))
            box->setDefaultButton(p.qt);
    }
    return box;
}

MsgButton QtPromptService::messageBox(QObject *owner, TVeltoMsgDlgType type, const QString &title,
                                      const QString &text, MsgButtons buttons, MsgButton defaultButton)
{
    const std::unique_ptr<QMessageBox> box(
        createMessageBox(parentFor(owner), type, title, text, buttons, defaultButton));
    const int pressed = box->exec();
    for (const ButtonPair &p : kButtons) {
        if (pressed == p.qt)
            return p.ours;
    }
    return (buttons & unsigned(MsgButton::Cancel)) ? MsgButton::Cancel : MsgButton::None;
}

TVeltoModalResult QtPromptService::veltoMessage(QObject *owner, const QString &text,
                                                TVeltoMsgDlgBtn defaultButton,
                                                const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                                TVeltoMsgDlgButtons buttons, TVeltoMsgDlgType type)
{
    TVeltoMessageDlg dialog(parentFor(owner), defaultButton, buttonList, buttons, type, text);
    dialog.exec();
    return dialog.VeltoModalResult();
}

std::optional<QString> QtPromptService::inputBox(QObject *owner, const QString &title, const QString &prompt,
                                                 const QString &defaultValue)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentFor(owner), title, prompt, QLineEdit::Normal, defaultValue, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPromptService::passwordBox(QObject *owner, const QString &title, const QString &prompt)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentFor(owner), title, prompt, QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtPromptService::openFile(QObject *owner, const QString &title, const QString &directory,
                                  const QString &filter)
{
    return QFileDialog::getOpenFileName(parentFor(owner), title, directory, filter);
}

QStringList QtPromptService::openFiles(QObject *owner, const QString &title, const QString &directory,
                                       const QString &filter)
{
    return QFileDialog::getOpenFileNames(parentFor(owner), title, directory, filter);
}

QString QtPromptService::saveFile(QObject *owner, const QString &title, const QString &fileName,
                                  const QString &filter)
{
    return QFileDialog::getSaveFileName(parentFor(owner), title, fileName, filter);
}

QString QtPromptService::folder(QObject *owner, const QString &title, const QString &directory)
{
    return QFileDialog::getExistingDirectory(parentFor(owner), title, directory);
}

bool QtPromptService::openWithSystem(const QString &fileOrAddress)
{
    if (fileOrAddress.isEmpty())
        return false;
    // A file that exists is a file; anything else must be a full address with a scheme.
    QUrl url;
    if (QFileInfo::exists(fileOrAddress))
        url = QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath());
    else
        url = QUrl(fileOrAddress, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace Velto
