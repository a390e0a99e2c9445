#pragma once

#include <QString>

#include <vector>

// The records of the session: installation kind, member kinds, the current user and customer,
// the configuration record (folders and addresses) and the drawing-title settings.
namespace Velto {

enum TVeltoInstType { tNormal = 0, tCDstart = 1, tNetUse = 2, tError = 3 };

enum TMemberType { tECUser = 0, tORVOUser = 1, tNohaveID = 2, tNotOnLine = 3, tFirstLogin = 4 };

#pragma pack(push, 1)
struct TUserInfo
{
    char16_t TokuCD[7];
    char16_t Company[81];
    char16_t Tel[17];
    char16_t Fax[17];
    char16_t Chubuka[81];
    char16_t ChuName[81];
    char16_t Noubuka[81];
    char16_t NouName[81];
    char16_t EMail[76];
    char16_t EMail2[76];
    char16_t CST_CD[9];
    char16_t TantouCD[9];
    char16_t LOGINID[51];
    char16_t MC[3];
};
static_assert(sizeof(TUserInfo) == 1340);

struct TChokusouInfo
{
    char16_t ChokuCD[7];
    char16_t ChokuName[81];
    char16_t Tel[17];
    char16_t Fax[17];
    char16_t ChokuAddr[81];
    char16_t Chokubuka[81];
    char16_t ChokuName2[81];
};
static_assert(sizeof(TChokusouInfo) == 730);
#pragma pack(pop)

struct TNowUserInfo
{
    TMemberType MemberType = tECUser;
    QString TANTOUID;
    QString LOGINID;
    QString PW; // in memory only; kept in the secret store, never in a settings file
    QString TantouNM;
    QString TokuNM;
    QString Koujou;
    QString BushoNM;
    QString Tel;
    QString Fax;
    QString CUST_NO;
    QString EMail;
    QString MC;
    QString Velto_ID;
    bool AutoLogin = false;
    bool isOnline = false;
    bool OrvoUsed = false;
    int ChokusouCount = 0;
    QString AuthCode;
    TUserInfo UserInfo{};
    std::vector<TChokusouInfo> ChokusouInfo;
};

// Folders end with '/'; the *Path fields without it are marked.
struct TVeltowIni
{
    bool isLoginOK = false;
    bool doAutoVerCheck = false;
    QString IP;
    QString Mes;
    bool doLoacalKensaku = false;
    bool NewLogin = false;
    bool isHTTPS = false;
    QString NvfPath;
    QString BktPath;
    QString OdrPath;
    QString DxfPath;
    QString RakPath;
    QString ImpPath;
    QString ExpPath;
    QString DocPath;       // relative to the installation folder
    QString MyDocPath;     // no trailing '/'
    QString IniFolderPath; // no trailing '/'
    QString URLVeltoControl;
    QString UpdateFilePath;
    QString URLVerInfoDat;
    QString URLZezWeb;
    QString URLOrvo;
    QString URLCSS_Admin;
    QString URLORVO_Admin;
    QString URLReLogin;
    QString URLORVO_RELOGIN;
    QString URLZezWeb_Top;
    QString URLOrvo_Top;
    QString HomePagePath;
    QString RILOHOMEPATH;
    QString PDFCatalogVer;
};

struct TVeltoSetInfo
{
    int RiloTanKeta = 74;
    QString Company;
    QString Kenzu;
    QString Sekkei;
    QString Seizu;
    int ZadoOpenNum = 3;
    int VadiOpenNum = 3;
};

} // namespace Velto
