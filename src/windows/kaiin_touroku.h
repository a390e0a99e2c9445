#pragma once

#include "windows/member_registration.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace Velto {

class TCommDataM;

// The member registration window: a wizard of four pages (0 login, 1 profile, 2 questionnaire,
// 3 registration without internet access). Accepted means the user registered.
class TfrmKaiinTouroku : public QDialog
{
    Q_OBJECT
public:
    enum Page { pgLogin = 0, pgProfile = 1, pgQuestions = 2, pgFax = 3 };

    explicit TfrmKaiinTouroku(TCommDataM &commData, QWidget *parent = nullptr);

    void SetPage(int page);
    int Page() const;

    // The buttons of the pages.
    void CheckClick();       // "認　証　チ　ェ　ッ　ク　！"
    void IdForgottenClick(); // "ＩＤを忘れた方はこちら"
    void RegisterClick();    // "「Veltoクラブ会員」登録する"
    void CancelRegistrationClick(); // "登録キャンセル"
    void EnterMemberIdClick();      // "「Veltoクラブ会員」ＩＤを入力する"

    // The answers chosen on the questionnaire page.
    TKaiinAnswers Answers() const;
    // Chooses answer `number` (1 = first button) of a question group: 1, 2, 6 or 7.
    void ChooseAnswer(int question, int number);

    QLineEdit *IdEdit() const { return m_id; }
    QLineEdit *PasswordEdit() const { return m_password; }
    QLineEdit *TokuCdEdit() const { return m_tokuCd; }
    QLineEdit *NameEdit() const { return m_name; }
    QLineEdit *BushoEdit() const { return m_busho; }
    QCheckBox *MailBox() const { return m_q12; }
    QPushButton *CheckButton() const { return m_check; }
    QPushButton *LaterButton() const { return m_later; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *RegisterButton() const { return m_register; }

private:
    QWidget *buildLoginPage();
    QWidget *buildProfilePage();
    QWidget *buildQuestionPage();
    QWidget *buildFaxPage();
    QButtonGroup *addQuestion(QWidget *page, const QString &question, const QStringList &choices);
    QPushButton *button(const QString &text, QWidget *parent);
    void openPdf(const QString &key, const QString &defaultName);
    QString browserText(const QString &section, const QString &key, const QString &def = {}) const;
    void showInformation(const QString &text);

    TCommDataM &m_comm;
    TMemberRegistration m_registration;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_tokuCd = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_busho = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_later = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_register = nullptr;
    QButtonGroup *m_q1 = nullptr;
    QButtonGroup *m_q2 = nullptr;
    QButtonGroup *m_q6 = nullptr;
    QButtonGroup *m_q7 = nullptr;
    QCheckBox *m_q12 = nullptr;
};

} // namespace Velto
