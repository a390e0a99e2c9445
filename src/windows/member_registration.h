#pragma once

#include <QCoreApplication>
#include <QString>

namespace Velto {

class TCommDataM;

// Answers of the member questionnaire: the number of the chosen button of each group, 0 when
// none is chosen; Q12 is the mail check box.
struct TKaiinAnswers
{
    int Q1 = 0;
    int Q2 = 0;
    int Q6 = 0;
    int Q7 = 0;
    bool Q12 = true;
};

// What the member registration window does without its widgets: the questionnaire check, the
// registration row, cancelling a registration and the member ID of a fax registration.
class TMemberRegistration
{
    Q_DECLARE_TR_FUNCTIONS(TMemberRegistration)

public:
    enum FaxIdResult { FaxIdUnchanged, FaxIdInvalid, FaxIdAccepted };

    explicit TMemberRegistration(TCommDataM &commData) : m_comm(commData) {}

    // The warning for the first required answer that is missing (industry, work, PC, seminar);
    // empty when every required question is answered.
    static QString MissingAnswer(const TKaiinAnswers &answers);
    // A fax member ID: "VELTO-" and five digits reading 1 to 99999.
    static bool IsFaxMemberId(const QString &id);
    // The system version as the registration row keeps it: 1520 -> "1.52", 1525 -> "1.525".
    static QString RegVer(quint16 sysVer);

    // Inserts the registration row of the session's user with the answers; `ansTokuCd` is the
    // customer code the user typed (empty when the login brought one). Then "IDCHECK" is set in
    // "VeltoW.ini". Raises SqlError.
    void Register(const TKaiinAnswers &answers, const QString &ansTokuCd);
    // Forgets the login and the user's data: member kind tNohaveID, registry and user section
    // written (the password leaves the secret store).
    void CancelRegistration();
    // The fax member ID stored in the registry.
    QString StoredFaxMemberId() const;
    // Takes a fax member ID typed by the user: an empty one or the stored one changes nothing;
    // an accepted one makes the user a member without internet access and the program off-line.
    FaxIdResult EnterFaxMemberId(const QString &id);

private:
    TCommDataM &m_comm;
};

} // namespace Velto
