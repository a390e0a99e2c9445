/*
 * Gives the design pop-up a code field that keeps typed text in upper case and offers recent codes
 * from an MRU list. The go button runs CheckCode on the field. A valid code is stored, added to
 * the recent list, and the code-input job is chosen through the base pop-up.
 */
#include "windows/pop_design.h"

#include "app/cp932.h"
#include "app/message_functions.h"
#include "app/text_functions.h"
#include "app/ui/key_press_filter.h"
#include "windows/mru_list.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {
const QString kMruSection = u"frmPopDesign.MRUList0"_s;
} // namespace

QString TfrmPopDesign::CheckCode(const QString &text, QString *message)
{
    // For example, " ab-12\r\n" becomes "AB-12": line breaks go first, then the text is trimmed
    // and upper-cased.
    QString code = text;
    code.remove(u'\r');
    code.remove(u'\n');
    code = code.trimmed().toUpper();
    // The full-width check runs first, so a full-width character gets that message rather than the
    // invalid-character one.
    if (HasDoubleByteChar(code)) {
        *message = tr("入力したコードに全角文字が含まれています");
        return {};
    }
    if (const std::optional<QChar> bad = FirstInvalidCodeChar(code)) {
        *message = tr("入力したコードに不正な文字が含まれています→") + u'"' + *bad + u'"';
        return {};
    }
    message->clear();
    return code;
}

TfrmPopDesign::TfrmPopDesign(const QString &align, QWidget *parent) : TfrmPopWinBase(tr("　設　計"), align, parent)
{
    setObjectName(u"frmPopDesign"_s);
    m_code = new QLineEdit(this);
    m_code->setObjectName(u"edtCode"_s);
    KeyPressFilter::install(m_code, CodeKeyFilter);
    // The completer list is fixed at construction; codes added later appear only in a pop-up built
    // afterwards.
    m_code->setCompleter(new QCompleter(TMruList(kMruSection).Items(), m_code));
    connect(m_code, &QLineEdit::textEdited, m_code, [this](const QString &text) {
        // setText moves the cursor to the end, so its position is saved and restored.
        const int pos = m_code->cursorPosition();
        m_code->setText(text.toUpper());
        m_code->setCursorPosition(pos);
    });
    auto *row = new QHBoxLayout;
    row->addWidget(m_code, 1);
    Body()->addLayout(row);
    m_go = AddJobButton(tr("型式入力から設計"), JobCodeInput, [this] { go(); }, row);
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        // Enter clicks the go button only when the field is not empty and the button is enabled.
        if (!m_code->text().isEmpty() && m_go->isEnabled())
            m_go->click();
    });
    AddJobButton(tr("保存部品の設計変更"), JobReDesign);
}

void TfrmPopDesign::go()
{
    QString message;
    const QString code = CheckCode(m_code->text(), &message);
    if (!message.isEmpty()) {
        ShowErrorMessage(message, this);
        return;
    }
    // An empty result with no message means blank input, and nothing happens.
    if (code.isEmpty())
        return;
    m_checkedCode = code;
    // Only a code that passed the check enters the recent list.
    TMruList(kMruSection).Add(code);
    Choose(JobCodeInput);
}

} // namespace Velto
