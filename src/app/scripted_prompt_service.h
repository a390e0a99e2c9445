#pragma once

#include "app/prompt_service.h"

#include <deque>
#include <functional>

namespace Velto {

// One scripted answer: the kind of prompt it expects and what the user "does".
struct PromptAnswer
{
    PromptRecord::Kind kind = PromptRecord::MessageBox;
    MsgButton button = MsgButton::Ok;   // MessageBox
    TVeltoModalResult result = cmrNone; // VeltoMessage
    std::optional<QString> text;        // InputBox (nullopt: cancelled)
    QStringList files;                  // file and folder dialogs (empty: cancelled)
    bool opened = true;                 // OpenWithSystem
    QString expectedText;               // when not empty, the prompt's text must contain it
    // What goes on while the prompt is up (a user who takes their time), before it is answered.
    std::function<void()> whileShown;

    static PromptAnswer messageBox(MsgButton button, const QString &expectedText = {});
    static PromptAnswer veltoMessage(TVeltoModalResult result, const QString &expectedText = {});
    static PromptAnswer inputBox(std::optional<QString> text);
    static PromptAnswer openFile(const QString &path);
    static PromptAnswer openFiles(const QStringList &paths);
    static PromptAnswer saveFile(const QString &path);
    static PromptAnswer folder(const QString &path);
    static PromptAnswer openWithSystem(bool opened = true);
};

// A prompt service for tests: records every prompt and answers from a queue the test fills.
// A prompt that the script did not expect (queue empty, other kind, text not as expected) is
// reported through the failure handler and answered as if the user had cancelled.
class ScriptedPromptService : public PromptService
{
public:
    using FailureHandler = std::function<void(const QString &)>;

    ScriptedPromptService();

    // Queues answers in the order the prompts are expected.
    ScriptedPromptService &expect(const PromptAnswer &answer);

    const std::vector<PromptRecord> &records() const { return m_records; }
    QStringList failures() const { return m_failures; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    // Called once per unexpected prompt (tests turn it into a test failure). The default writes a
    // warning; failures() keeps every message either way.
    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }

    MsgButton messageBox(QObject *owner, TVeltoMsgDlgType type, const QString &title, const QString &text,
                         MsgButtons buttons, MsgButton defaultButton) override;
    TVeltoModalResult veltoMessage(QObject *owner, const QString &text, TVeltoMsgDlgBtn defaultButton,
                                   const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                   TVeltoMsgDlgButtons buttons, TVeltoMsgDlgType type) override;
    std::optional<QString> inputBox(QObject *owner, const QString &title, const QString &prompt,
                                    const QString &defaultValue) override;
    QString openFile(QObject *owner, const QString &title, const QString &directory,
                     const QString &filter) override;
    QStringList openFiles(QObject *owner, const QString &title, const QString &directory,
                          const QString &filter) override;
    QString saveFile(QObject *owner, const QString &title, const QString &fileName,
                     const QString &filter) override;
    QString folder(QObject *owner, const QString &title, const QString &directory) override;
    bool openWithSystem(const QString &fileOrAddress) override;

private:
    // Records the prompt and takes the next answer; nullopt when the prompt was not expected.
    std::optional<PromptAnswer> take(PromptRecord record);

    std::vector<PromptRecord> m_records;
    std::deque<PromptAnswer> m_answers;
    QStringList m_failures;
    FailureHandler m_onFailure;
};

} // namespace Velto
