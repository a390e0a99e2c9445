#pragma once

#include "app/prompt_service.h"

#include <QDialog>

#include <array>

class QFontMetrics;
class QLabel;
class QPushButton;

namespace Velto {

// The program's own message box: an icon of the dialog type, the message, and up to three
// buttons of the caller's choice (including "特注見積(&M)", which the system box lacks). The
// caller shows it modally and reads VeltoModalResult (cmrNone when closed without a button).
class TVeltoMessageDlg : public QDialog
{
    Q_OBJECT

public:
    // Sizes that follow from the message (label and dialog; the dialog height counts the
    // window caption, as the client area is that much smaller).
    struct Layout
    {
        int labelWidth = 330;
        int labelHeight = 55;
        int dialogWidth = 402;
        int dialogHeight = 0;
    };
    static Layout computeLayout(const QString &text, const QFontMetrics &metrics, int captionHeight);
    // Left edges of n centred buttons of width w in a dialog of the given width, 8 pixels apart.
    static std::vector<int> buttonLefts(int dialogWidth, int count, int buttonWidth);

    TVeltoMessageDlg(QWidget *owner, TVeltoMsgDlgBtn defaultButton,
                     const std::vector<TVeltoMsgDlgBtn> &buttonList, TVeltoMsgDlgButtons buttons,
                     TVeltoMsgDlgType type, const QString &text);

    TVeltoModalResult VeltoModalResult() const { return FVeltoModalResult; }
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int width);
    TVeltoMsgDlgBtn GetBtnArray(int index) const;
    void SetBtnArray(int index, TVeltoMsgDlgBtn kind);
    const Layout &layout() const { return m_layout; }

    QLabel *lbMesText = nullptr;
    QLabel *ImageIcon = nullptr;
    QPushButton *Btn0 = nullptr;
    QPushButton *Btn1 = nullptr;
    QPushButton *Btn2 = nullptr;

private:
    void setUpButton(int index, TVeltoMsgDlgBtn kind, TVeltoMsgDlgBtn defaultButton);
    void placeButtons();
    void buttonPressed(int index);

    std::array<QPushButton *, 3> m_buttons{};
    std::array<TVeltoMsgDlgBtn, 3> FBtnArray{cmbOK, cmbOK, cmbOK};
    std::array<TVeltoModalResult, 3> m_answers{cmrNone, cmrNone, cmrNone};
    int FButtonWidth = 100;
    TVeltoModalResult FVeltoModalResult = cmrNone;
    Layout m_layout;
};

} // namespace Velto
