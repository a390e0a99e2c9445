/*
 * Implements the prompt service on Qt widgets. Each dialog call first finds its parent window with
 * parentFor, then runs a modal Qt dialog or the program's own TVeltoMessageDlg. It turns the
 * outcome into the service's types: a MsgButton, a TVeltoModalResult, an optional string, or paths
 * that are empty on cancel. Message boxes translate between MsgButton and QMessageBox buttons
 * through the single kButtons table. openWithSystem asks SystemHasProgramFor before handing a file
 * to the desktop and falls back to PdfViewer for PDF files.
 */
#include "app/ui/qt_prompt_service.h"

#include "app/ui/platform_wording.h"
#include "app/ui/velto_message_dlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Pairs one of the service's buttons with the Qt standard button that shows it; createMessageBox
// and messageBox both scan kButtons to translate in each direction, so a kind missing from the
// table can neither appear nor be returned.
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

// Walks up the owner's QObject parents to the first widget and returns that widget's top-level
// window, so a dialog opened for a child control blocks its whole window. With no widget among the
// ancestors the active window is used, which may be null, giving a parentless dialog.
QWidget *QtPromptService::parentFor(QObject *owner)
{
    for (QObject *o = owner; o; o = o->parent()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    }
    return QApplication::activeWindow();
}

// Captions are looked up under the "TVeltoMessageDlg" context so a translator can replace them;
// None and any value that is not a single listed button give an empty string.
QString QtPromptService::ButtonText(MsgButton button)
{
    switch (button) {
    case MsgButton::Ok:
        return QApplication::translate("TVeltoMessageDlg", "ＯＫ(&O)");
    case MsgButton::Cancel:
        return QApplication::translate("TVeltoMessageDlg", "キャンセル");
    case MsgButton::Yes:
        return QApplication::translate("TVeltoMessageDlg", "はい(&Y)");
    case MsgButton::No:
        return QApplication::translate("TVeltoMessageDlg", "いいえ(&N)");
    case MsgButton::Abort:
        return QApplication::translate("TVeltoMessageDlg", "中止(&A)");
    case MsgButton::Retry:
        return QApplication::translate("TVeltoMessageDlg", "再試行(&R)");
    case MsgButton::Ignore:
        return QApplication::translate("TVeltoMessageDlg", "無視(&I)");
    default:
        return {};
    }
}

void QtPromptService::InstallJapanese()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // Asked last of the translators installed: the program's own texts for this platform.
    QCoreApplication::installTranslator(new TPlatformWording(QCoreApplication::instance()));
    // Tries the "qtbase" catalogue first and falls back to "qt" only when it fails to load; the
    // first one that loads is installed and the search stops, and a translator that loaded nothing
    // is deleted. Installed translators are children of the application object and live as long as
    // it does.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : {u"qtbase"_s, u"qt"_s}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(japanese, catalogue, u"_"_s, folder)) {
            QCoreApplication::installTranslator(translator);
            break;
        }
        delete translator;
    }
}

QMessageBox *QtPromptService::createMessageBox(QWidget *parent, TVeltoMsgDlgType type, const QString &title,
                                               const QString &text, MsgButtons buttons,
                                               MsgButton defaultButton)
{
    // An empty title falls back to the caption of the dialog type; plain text makes characters
    // such as '<' in a message show literally instead of being read as markup.
    auto *box = new QMessageBox(iconOf(type), title.isEmpty() ? captionOf(type) : title, text,
                                QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    QMessageBox::StandardButtons standard;
    for (const ButtonPair &p : kButtons) {
        if (buttons & unsigned(p.ours))
            standard |= p.qt;
    }
    // A mask naming none of the table's buttons still gets an Ok button.
    if (!standard)
        standard = QMessageBox::Ok;
    box->setStandardButtons(standard);
    // The captions of the shown buttons are replaced by ButtonText; button() returns null for
    // kinds not shown, and those are skipped.
    for (const ButtonPair &p : kButtons) {
        if (QAbstractButton *b = box->button(p.qt))
            b->setText(ButtonText(p.ours));
    }
    // The default is set only when it is one of the shown buttons; otherwise none is chosen here.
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
    // A result matching no table entry, such as closing the box without a button, counts as Cancel
    // when Cancel was offered, else None.
    return (buttons & unsigned(MsgButton::Cancel)) ? MsgButton::Cancel : MsgButton::None;
}

TVeltoModalResult QtPromptService::veltoMessage(QObject *owner, const QString &text,
                                                TVeltoMsgDlgBtn defaultButton,
                                                const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                                TVeltoMsgDlgButtons buttons, TVeltoMsgDlgType type)
{
    // The dialog lives on the stack and its result is read after exec returns; it stays cmrNone
    // when the window was closed without one of its buttons.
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
    // Cancelling gives nullopt, which keeps it apart from an accepted empty entry, returned as an
    // empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPromptService::passwordBox(QObject *owner, const QString &title,
                                                    const QString &prompt)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentFor(owner), title, prompt, QLineEdit::Password, QString(), &ok);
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

bool QtPromptService::SystemHasProgramFor(const QString &file)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's opener starts whatever it finds and only complains on its own output, so
    // the program asks first whether a program is set up for the file's type.
    const QString query = QStandardPaths::findExecutable(u"xdg-mime"_s);
    if (query.isEmpty())
        return true; // nobody to ask: the opener is tried
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess process;
    process.start(query, {u"query"_s, u"default"_s, type});
    // A query still running after three seconds is killed and treated as if a program existed, so
    // a stuck helper never stops the file from being opened.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    // Otherwise a program counts as set up only when the query exits with 0 and prints a non-blank
    // answer.
    return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(file);
    return true;
#endif
}

bool QtPromptService::openWithSystem(const QString &fileOrAddress)
{
    if (fileOrAddress.isEmpty())
        return false;
    // A file that exists is a file; anything else must be a full address with a scheme.
    QUrl url;
    if (QFileInfo::exists(fileOrAddress)) {
        const QString file = QFileInfo(fileOrAddress).absoluteFilePath();
        // A PDF is recognised only by its extension, in any letter case; only PDFs get the
        // PdfViewer fallback, and only when PdfViewer is set and itself succeeds.
        const bool pdf = file.endsWith(u".pdf"_s, Qt::CaseInsensitive);
        if (!SystemHasProgramFor(file))
            return pdf && PdfViewer && PdfViewer(file);
        url = QUrl::fromLocalFile(file);
        if (!QDesktopServices::openUrl(url))
            return pdf && PdfViewer && PdfViewer(file);
        return true;
    }
    // Strict parsing rejects malformed text, and text with no scheme, such as a bare host name or
    // a path to a file that does not exist, returns false without opening anything.
    url = QUrl(fileOrAddress, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace Velto
