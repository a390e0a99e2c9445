/*
 * Implements the test prompt service. Each prompt builds a PromptRecord, take() logs it and pops
 * the next queued PromptAnswer, and the override turns that answer into its return value.
 * PromptAnswer's factory functions set the kind that take() compares with the prompt. A missing
 * answer, a wrong kind or a text lacking the expected part is added to failures and passed to the
 * failure handler, and the prompt then gets a cancel-like result.
 */
#include "app/scripted_prompt_service.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QString kindName(PromptRecord::Kind kind)
{
    switch (kind) {
    case PromptRecord::MessageBox:
        return u"message box"_s;
    case PromptRecord::VeltoMessage:
        return u"message dialog"_s;
    case PromptRecord::InputBox:
        return u"input box"_s;
    case PromptRecord::OpenFile:
        return u"open-file dialog"_s;
    case PromptRecord::OpenFiles:
        return u"open-files dialog"_s;
    case PromptRecord::SaveFile:
        return u"save-file dialog"_s;
    case PromptRecord::Folder:
        return u"folder dialog"_s;
    case PromptRecord::OpenWithSystem:
        return u"open with the system"_s;
    }
    // Only for a kind value outside the enum.
    return u"prompt"_s;
}

PromptAnswer answerOf(PromptRecord::Kind kind)
{
    PromptAnswer a;
    a.kind = kind;
    return a;
}

} // namespace

PromptAnswer PromptAnswer::messageBox(MsgButton button, const QString &expectedText)
{
    PromptAnswer a = answerOf(PromptRecord::MessageBox);
    a.button = button;
    a.expectedText = expectedText;
    return a;
}

PromptAnswer PromptAnswer::veltoMessage(TVeltoModalResult result, const QString &expectedText)
{
    PromptAnswer a = answerOf(PromptRecord::VeltoMessage);
    a.result = result;
    a.expectedText = expectedText;
    return a;
}

PromptAnswer PromptAnswer::inputBox(std::optional<QString> text)
{
    PromptAnswer a = answerOf(PromptRecord::InputBox);
    a.text = std::move(text);
    return a;
}

PromptAnswer PromptAnswer::openFile(const QString &path)
{
    PromptAnswer a = answerOf(PromptRecord::OpenFile);
    // An empty path leaves files empty, which the dialog overrides read as cancelled.
    if (!path.isEmpty())
        a.files = QStringList{path};
    return a;
}

PromptAnswer PromptAnswer::openFiles(const QStringList &paths)
{
    PromptAnswer a = answerOf(PromptRecord::OpenFiles);
    a.files = paths;
    return a;
}

PromptAnswer PromptAnswer::saveFile(const QString &path)
{
    // Reuses openFile's handling of an empty path, then changes the kind so that take() matches a
    // save dialog.
    PromptAnswer a = openFile(path);
    a.kind = PromptRecord::SaveFile;
    return a;
}

PromptAnswer PromptAnswer::folder(const QString &path)
{
    PromptAnswer a = openFile(path);
    a.kind = PromptRecord::Folder;
    return a;
}

PromptAnswer PromptAnswer::openWithSystem(bool opened)
{
    PromptAnswer a = answerOf(PromptRecord::OpenWithSystem);
    a.opened = opened;
    return a;
}

ScriptedPromptService::ScriptedPromptService()
    : m_onFailure([](const QString &message) { qWarning().noquote() << message; })
{
}

ScriptedPromptService &ScriptedPromptService::expect(const PromptAnswer &answer)
{
    // Answers are used from the front, so calls to expect must follow the order in which the
    // prompts appear.
    m_answers.push_back(answer);
    return *this;
}

void ScriptedPromptService::clear()
{
    m_records.clear();
    m_answers.clear();
    m_failures.clear();
}

std::optional<PromptAnswer> ScriptedPromptService::take(PromptRecord record)
{
    // Recorded before any check, so records() also holds the prompts that failed.
    m_records.push_back(record);
    QString failure;
    std::optional<PromptAnswer> answer;
    if (m_answers.empty()) {
        failure = u"unexpected "_s + kindName(record.kind) + u" (no answer scripted): "_s;
    } else {
        answer = m_answers.front();
        // A mismatched answer is still used up, so one wrong prompt also shifts every later answer
        // by one.
        m_answers.pop_front();
        if (answer->kind != record.kind) {
            failure = u"expected a "_s + kindName(answer->kind) + u" but got a "_s + kindName(record.kind) +
                      u": "_s;
            answer.reset();
        } else if (!answer->expectedText.isEmpty() && !record.text.contains(answer->expectedText)) {
            failure = u"the "_s + kindName(record.kind) + u" does not contain \""_s + answer->expectedText +
                      u"\": "_s;
            answer.reset();
        }
    }
    // whileShown runs only for an accepted answer, before the caller gets the result, standing in
    // for work that goes on while a modal dialog is open.
    if (answer && answer->whileShown)
        answer->whileShown();
    if (!answer) {
        // The title and text are appended so the message names the prompt, for example: unexpected
        // message box (no answer scripted): "title" text.
        failure += u'"' + record.title + u"\" "_s + record.text;
        m_failures.append(failure);
        if (m_onFailure)
            m_onFailure(failure);
    }
    return answer;
}

MsgButton ScriptedPromptService::messageBox(QObject *, TVeltoMsgDlgType type, const QString &title,
                                            const QString &text, MsgButtons buttons, MsgButton defaultButton)
{
    PromptRecord r;
    r.kind = PromptRecord::MessageBox;
    r.messageType = type;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    if (const auto a = take(r))
        return a->button;
    // This fallback differs from the silent service: Cancel when it is offered, otherwise None.
    return (buttons & unsigned(MsgButton::Cancel)) ? MsgButton::Cancel : MsgButton::None;
}

TVeltoModalResult ScriptedPromptService::veltoMessage(QObject *, const QString &text,
                                                      TVeltoMsgDlgBtn defaultButton,
                                                      const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                                      TVeltoMsgDlgButtons buttons, TVeltoMsgDlgType type)
{
    PromptRecord r;
    r.kind = PromptRecord::VeltoMessage;
    r.messageType = type;
    // The dialog takes no title, so the caption of its kind is recorded as the title.
    r.title = captionOf(type);
    r.text = text;
    r.veltoButtons = buttons;
    r.buttonList = buttonList;
    r.veltoDefault = defaultButton;
    if (const auto a = take(r))
        return a->result;
    return cmrNone;
}

std::optional<QString> ScriptedPromptService::inputBox(QObject *, const QString &title, const QString &prompt,
                                                       const QString &defaultValue)
{
    PromptRecord r;
    r.kind = PromptRecord::InputBox;
    r.title = title;
    r.text = prompt;
    // The default value is kept in the directory field, since the record has no field of its own
    // for it.
    r.directory = defaultValue;
    if (const auto a = take(r))
        return a->text;
    return std::nullopt;
}

namespace {

PromptRecord fileRecord(PromptRecord::Kind kind, const QString &title, const QString &directory,
                        const QString &filter)
{
    PromptRecord r;
    r.kind = kind;
    r.title = title;
    r.directory = directory;
    r.filter = filter;
    return r;
}

} // namespace

QString ScriptedPromptService::openFile(QObject *, const QString &title, const QString &directory,
                                        const QString &filter)
{
    const auto a = take(fileRecord(PromptRecord::OpenFile, title, directory, filter));
    // Only the first path counts; an empty list or a failed prompt gives an empty string, as for a
    // cancel.
    return a && !a->files.isEmpty() ? a->files.first() : QString();
}

QStringList ScriptedPromptService::openFiles(QObject *, const QString &title, const QString &directory,
                                             const QString &filter)
{
    const auto a = take(fileRecord(PromptRecord::OpenFiles, title, directory, filter));
    return a ? a->files : QStringList();
}

QString ScriptedPromptService::saveFile(QObject *, const QString &title, const QString &fileName,
                                        const QString &filter)
{
    const auto a = take(fileRecord(PromptRecord::SaveFile, title, fileName, filter));
    return a && !a->files.isEmpty() ? a->files.first() : QString();
}

QString ScriptedPromptService::folder(QObject *, const QString &title, const QString &directory)
{
    // A folder dialog has no filter.
    const auto a = take(fileRecord(PromptRecord::Folder, title, directory, {}));
    return a && !a->files.isEmpty() ? a->files.first() : QString();
}

bool ScriptedPromptService::openWithSystem(const QString &fileOrAddress)
{
    PromptRecord r;
    r.kind = PromptRecord::OpenWithSystem;
    r.text = fileOrAddress;
    const auto a = take(r);
    // False both when the script says so and when the prompt was unexpected.
    return a && a->opened;
}

} // namespace Velto
