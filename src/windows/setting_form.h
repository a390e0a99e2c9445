#pragma once

#include "app/prompt_service.h"
#include "windows/setting_editor.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace Velto {

class TCommDataM;
class TfrmVeltowMain;

// "環境設定": the member's profile and login check, the drawing and window-limit settings, the
// behaviour switches, the PDF viewer and proxy choices, and the version information. Each group
// has its own "適用" button, enabled by a change in the group; the values of groups not applied
// live only in the controls. The headless part is TSettingEditor.
class TfrmSetting : public QDialog
{
    Q_OBJECT
public:
    enum Page { pgProfile, pgSettings, pgOther, pgVersion };
    using Group = TSettingEditor::Group;

    // How the window is run once opened (tests look at it instead of a user); default: modally.
    static std::function<int(TfrmSetting &)> RunModal;

    explicit TfrmSetting(TCommDataM &comm, QWidget *parent = nullptr);

    void SetPage(int index);
    int Page() const;
    // What showing the window does: the settings pages, the versions, the member's profile.
    void FormShow();
    // The settings pages from the stored values; their "適用" buttons disabled.
    void LoadSettings();

    // Applies a group (its "適用" button). False when a value was refused (told to the user).
    bool ApplyGroup(Group group);
    QPushButton *ApplyButton(Group group) const { return m_apply[group]; }
    // "閉じる(&C)": asks for each group with unapplied changes, then closes.
    void CloseClick();
    // "リセット(&R)".
    void ResetClick();
    // "認証チェック".
    void LoginCheckClick();
    // The member registration button.
    void RegistrationClick();

    // What the window changes in the main window (unset: nothing).
    std::function<void(const QString &caption)> SetMainCaption;
    std::function<void()> OpenRegistration;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildProfilePage();
    QWidget *buildSettingsPage();
    QWidget *buildOtherPage();
    QWidget *buildVersionPage();
    QPushButton *applyButton(Group group, QWidget *parent);
    void trackChanges(Group group, const QList<QWidget *> &controls);
    void showMemberStatus();
    TSettingValues values() const;
    TProfileValues profile() const;
    void setProfile(const TProfileValues &values);
    void updateResetButton();
    void tell(TVeltoMsgDlgType type, const QString &text);

    TCommDataM &m_comm;
    TSettingEditor m_editor;
    QTabWidget *m_pages = nullptr;
    std::array<QPushButton *, TSettingEditor::GroupCount> m_apply{};
    QPushButton *m_reset = nullptr;

    // Profile page.
    QLabel *lbStatus = nullptr;
    QLabel *lbSetumei = nullptr;
    QLabel *lbLink = nullptr;
    QLabel *lbUserCode = nullptr;
    QWidget *pnlLogin = nullptr;
    QLineEdit *edtLoginID = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnCheck = nullptr;
    QPushButton *btnTouroku = nullptr;
    std::array<QLineEdit *, 8> m_profile{}; // code, company, TEL, FAX, plant, department, name, EMail
    QCheckBox *chkMail = nullptr;
    // Settings pages.
    QSpinBox *spnRiloTanKeta = nullptr;
    QLineEdit *edtCompany = nullptr;
    QLineEdit *edtKenzu = nullptr;
    QLineEdit *edtSekkei = nullptr;
    QLineEdit *edtSeizu = nullptr;
    QSpinBox *spnZadoOpenNum = nullptr;
    QSpinBox *spnVadiOpenNum = nullptr;
    QCheckBox *chkVerCheck = nullptr;
    QCheckBox *chkOnlineCheck = nullptr;
    QCheckBox *chkOFFLine = nullptr;
    QCheckBox *chkPDFViewer = nullptr;
    QCheckBox *chkUseProxy = nullptr;
    std::array<QLineEdit *, 4> m_proxy{}; // address, port, user name, password
    // Version page.
    QLabel *lbVersion = nullptr;
    QLabel *lbExeVersion = nullptr;
    QPlainTextEdit *memHistory = nullptr;
};

// Opens the settings window at a page (1 profile, 2 settings, 3 other settings, 4 version),
// modally over the main window; at most one is open at a time.
void OpenSettingWindow(TCommDataM &comm, TfrmVeltowMain *main, int page);

// Makes the settings window reachable: the maintenance pop-up's settings job and the hooks of
// the main window and its work area.
void RegisterSettingsWindow(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
