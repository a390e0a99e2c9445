#pragma once

#include "app/session_types.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

namespace Velto {

class TCommDataM;

// The values of the settings groups as the settings window shows and edits them.
struct TSettingValues
{
    int RiloTanKeta = 74;
    QString Company;
    QString Kenzu;
    QString Sekkei;
    QString Seizu;
    int ZadoOpenNum = 3;
    int VadiOpenNum = 3;
    bool isVerCheck = true;
    bool OnlineCheck = true;
    bool OFFLine = false;
    bool OpenPDFViewer = false;
    bool UseProxy = false;
    QString ProxyAddress;
    QString ProxyPort;
    QString ProxyUsername;
    QString ProxyPassword;
};

// The member's profile as the profile page edits it.
struct TProfileValues
{
    QString TokuCD;
    QString TokuNM;
    QString Tel;
    QString Fax;
    QString Koujou;
    QString BushoNM;
    QString TantouNM;
    QString EMail;
};

// How the profile page looks for a member kind.
struct TMemberView
{
    bool profileEditable = false; // all eight profile edits
    bool codeEditable = false;    // the customer code edit (also when the others are read-only)
    QString status;
    bool statusRed = false;
    QString explanation;
    bool registrationVisible = true;
    bool registrationEnabled = true;
    bool loginVisible = true; // the ordering-site note, the login panel and the mail box
    bool loginAtLeft = false; // the login panel takes the place of the registration button
    bool focusLogin = false;
    bool focusRegistration = false;
};

// What the settings window does without its widgets: it reads the settings of the data module
// and the session into the groups' values, checks edited values and applies them group by
// group. An applied group is written to "VeltoW.ini" at once (the typed settings of the data
// module unless it runs from a CD), so nothing applied is lost if the program does not end
// normally.
class TSettingEditor
{
    Q_DECLARE_TR_FUNCTIONS(TfrmSetting)

public:
    enum Group { grpProfile, grpRiloTan, grpDrawing, grpOpenLimit, grpBehaviour, grpProxy, GroupCount };

    enum LoginResult { lcEmptyId, lcEmptyPassword, lcOffline, lcRefused, lcRegistered, lcNotRegistered };

    // `systemProxy` finds the system's proxy (default: DetectSystemProxy).
    using ProxyDetector = std::function<bool(QString &host, int &port)>;
    explicit TSettingEditor(TCommDataM &comm, ProxyDetector systemProxy = {});

    // The settings groups' values as stored: the maker's default company shows as empty; with
    // a manual proxy its values, otherwise the system proxy's address and port when there is one.
    TSettingValues Load() const;
    TProfileValues Profile() const;
    static TMemberView MemberView(TMemberType type);

    // Applies one group. Returns the refusal's message, empty when applied.
    QString Apply(Group group, const TSettingValues &values);
    QString ApplyProfile(const TProfileValues &values);
    // The PDF viewer choice takes effect at once.
    void SetOpenPDFViewer(bool on);
    // The defaults of the drawing and limit settings; the version and online checks switched on.
    void Reset();

    // The login check: the ID and password checked by the server, the member registered again
    // with the mail wish. The session keeps the new user.
    LoginResult CheckLogin(const QString &loginId, const QString &password, bool mailWanted);
    static QString LoginMessage(LoginResult result);

    // The question asked for a group with unapplied changes when the window closes.
    static QString SaveQuestion(Group group);
    // The main window's caption after the behaviour switches changed.
    QString MainCaption() const;
    // The installed version, "0.00#" of the version number / 1000.
    QString InstalledVersion() const;

private:
    void saveTypedSettings();

    TCommDataM &m_comm;
    ProxyDetector m_systemProxy;
};

} // namespace Velto
