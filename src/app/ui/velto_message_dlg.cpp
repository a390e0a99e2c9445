/*
 * Builds the program's own message dialog with fixed geometry derived from the text. computeLayout
 * sizes the label and the dialog, and the constructor creates three hidden buttons. setUpButton
 * reveals the buttons whose kind has a caption, and placeButtons then centres only the visible
 * ones below the label. A press stores that button's answer in FVeltoModalResult and accepts the
 * dialog.
 */
#include "app/ui/velto_message_dlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

constexpr int kLabelLeft = 48;
constexpr int kLabelTop = 16;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;

QIcon iconOf(QStyle *style, TVeltoMsgDlgType type)
{
    switch (type) {
    case cmtWarning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case cmtError:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case cmtInformation:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case cmtConfirmation:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    }
    return {};
}

} // namespace

TVeltoMessageDlg::Layout TVeltoMessageDlg::computeLayout(const QString &text, const QFontMetrics &metrics,
                                                         int captionHeight)
{
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    const QStringList lines = text.split(lineBreak);
    Layout l;
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest >= 331)
        l.labelWidth = widest + 16;
    const int textHeight = int(lines.size()) * metrics.height();
    if (textHeight >= 56)
        l.labelHeight = textHeight;
    l.dialogWidth = l.labelWidth + 72;
    l.dialogHeight = captionHeight + kLabelTop + l.labelHeight + 73;
    return l;
}

// The row of buttons and gaps is centred. Example: in a dialog 402 wide, three buttons of 100 take
// 316 pixels, leaving 86, so the lefts are 43, 151 and 259. A count of zero or less gives an empty
// list.
std::vector<int> TVeltoMessageDlg::buttonLefts(int dialogWidth, int count, int buttonWidth)
{
    std::vector<int> lefts;
    if (count <= 0)
        return lefts;
    // nearbyint: halves go to the even neighbour.
    int left = int(std::nearbyint((dialogWidth - (count * buttonWidth + (count - 1) * kButtonGap)) / 2.0));
    for (int i = 0; i < count; ++i, left += buttonWidth + kButtonGap)
        lefts.push_back(left);
    return lefts;
}

TVeltoMessageDlg::TVeltoMessageDlg(QWidget *owner, TVeltoMsgDlgBtn defaultButton,
                                   const std::vector<TVeltoMsgDlgBtn> &buttonList,
                                   TVeltoMsgDlgButtons buttons, TVeltoMsgDlgType type, const QString &text)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(captionOf(type));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    ImageIcon = new QLabel(this);
    ImageIcon->setObjectName(u"ImageIcon"_s);
    ImageIcon->setGeometry(8, 8, 32, 32);
    ImageIcon->setPixmap(iconOf(style(), type).pixmap(32, 32));

    lbMesText = new QLabel(this);
    lbMesText->setObjectName(u"lbMesText"_s);
    lbMesText->setTextFormat(Qt::PlainText);
    lbMesText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbMesText->setText(text);
    // The window manager draws the caption outside the client area.
    const int captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    m_layout = computeLayout(text, lbMesText->fontMetrics(), captionHeight);
    lbMesText->setGeometry(kLabelLeft, kLabelTop, m_layout.labelWidth, m_layout.labelHeight);
    // The caption height is taken off again, so the fixed client area is the layout height less
    // the caption.
    setFixedSize(m_layout.dialogWidth, m_layout.dialogHeight - captionHeight);

    const char *names[] = {"Btn0", "Btn1", "Btn2"};
    // All three buttons exist from the start, hidden and not auto-default, so Btn0 to Btn2 are
    // never null; each click reports its slot index.
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setAutoDefault(false);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { buttonPressed(i); });
        m_buttons[size_t(i)] = b;
    }
    Btn0 = m_buttons[0];
    Btn1 = m_buttons[1];
    Btn2 = m_buttons[2];

    // Each kind in the set, in ascending order, takes the next button and the caller's list
    // entry at that position.
    int next = 0;
    // A kind in the set with no list entry at its position still uses up a slot, and that button
    // stays hidden; at most three slots are filled.
    for (int kind = cmbYes; kind <= cmbTokuchu && next < 3; ++kind) {
        if (!(buttons & btnBit(TVeltoMsgDlgBtn(kind))))
            continue;
        const int index = next++;
        if (size_t(index) < buttonList.size())
            setUpButton(index, buttonList[size_t(index)], defaultButton);
    }
    placeButtons();
}

void TVeltoMessageDlg::setUpButton(int index, TVeltoMsgDlgBtn kind, TVeltoMsgDlgBtn defaultButton)
{
    FBtnArray[size_t(index)] = kind;
    struct Face
    {
        TVeltoMsgDlgBtn kind;
        const char *caption;
        TVeltoModalResult answer;
    };
    static const Face faces[] = {
        {cmbYes, QT_TR_NOOP("はい(&Y)"), cmrYes},
        {cmbNo, QT_TR_NOOP("いいえ(&N)"), cmrNo},
        {cmbOK, QT_TR_NOOP("ＯＫ(&O)"), cmrOK},
        {cmbTokuchu, QT_TR_NOOP("特注見積(&M)"), cmrTokuchu},
    };
    const auto face =
        std::find_if(std::begin(faces), std::end(faces), [kind](const Face &f) { return f.kind == kind; });
    if (face == std::end(faces))
        return; // the other kinds show no button
    const QString caption = tr(face->caption);
    const TVeltoModalResult answer = face->answer;
    QPushButton *b = m_buttons[size_t(index)];
    b->setText(caption);
    m_answers[size_t(index)] = answer;
    b->setVisible(true);
    // The default must match the kind exactly, so a default kind that no shown button has leaves
    // no button default.
    if (kind == defaultButton) {
        b->setDefault(true);
        b->setFocus();
    }
}

void TVeltoMessageDlg::placeButtons()
{
    std::vector<QPushButton *> shown;
    for (QPushButton *b : m_buttons) {
        if (!b->isHidden())
            shown.push_back(b);
    }
    const std::vector<int> lefts = buttonLefts(m_layout.dialogWidth, int(shown.size()), FButtonWidth);
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(lefts[i], m_layout.labelHeight + 32, FButtonWidth, kButtonHeight);
    // Hidden buttons keep their x but get the button row's top and size, so a button shown later
    // is at least on the row.
    for (QPushButton *b : m_buttons) {
        if (b->isHidden())
            b->setGeometry(b->x(), m_layout.labelHeight + 32, FButtonWidth, kButtonHeight);
    }
}

void TVeltoMessageDlg::SetButtonWidth(int width)
{
    FButtonWidth = width;
    placeButtons();
}

TVeltoMsgDlgBtn TVeltoMessageDlg::GetBtnArray(int index) const
{
    // An index outside 0 to 2 reads as cmbOK, and SetBtnArray ignores it.
    return index >= 0 && index < 3 ? FBtnArray[size_t(index)] : cmbOK;
}

void TVeltoMessageDlg::SetBtnArray(int index, TVeltoMsgDlgBtn kind)
{
    if (index >= 0 && index < 3)
        FBtnArray[size_t(index)] = kind;
}

void TVeltoMessageDlg::buttonPressed(int index)
{
    // A slot whose kind got no caption holds cmrNone, but its button is hidden and cannot be
    // pressed.
    FVeltoModalResult = m_answers[size_t(index)];
    accept();
}

} // namespace Velto
