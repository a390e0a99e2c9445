#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <cstddef>

// The program's interface to the drawing tools (ZezCheck, ZezPrint in the installation's
// select-parts folder): the job description Print.Dat, starting a tool and waiting for it, the
// tool's answer files and the messages of its exit codes.
namespace Velto {

#pragma pack(push, 1)
// A length-prefixed single-byte text of at most N bytes (code page 932).
template <std::size_t N>
struct ShortString
{
    quint8 Len;
    char Data[N];
};

// The print data of a drawing job.
struct TUserPrintData
{
    qint32 Index;
    ShortString<2> Size;
    ShortString<4> Copies;
    qint32 TimeOut;
    ShortString<1> Format;
    ShortString<128> Temp_Path;
    ShortString<3> DXFOUT;
    ShortString<128> Sinacd;
    ShortString<160> Sinaname;
    ShortString<80> User_sinanm;
    ShortString<74> User_sinacd;
    ShortString<30> Tokuname;
    ShortString<10> Draft;
    ShortString<10> Design;
    ShortString<10> Check;
    ShortString<5> Suryo;
    ShortString<4> Buban;
    ShortString<80> Zaisitu;
    ShortString<60> Netushori;
    ShortString<70> Menshori;
    ShortString<15> Ver;
    ShortString<200> Comment;
    ShortString<255> Catalogcd;
    ShortString<3> Dimflg;
    ShortString<3> Kikakuflg;
    ShortString<80> KetaOver;
    ShortString<8> Weight;
};
#pragma pack(pop)

static_assert(offsetof(TUserPrintData, Size) == 4 && offsetof(TUserPrintData, TimeOut) == 12);
static_assert(offsetof(TUserPrintData, Temp_Path) == 18 && offsetof(TUserPrintData, Sinacd) == 151);
static_assert(offsetof(TUserPrintData, Tokuname) == 597 && offsetof(TUserPrintData, Suryo) == 661);
static_assert(offsetof(TUserPrintData, Ver) == 885 && offsetof(TUserPrintData, Catalogcd) == 1102);
static_assert(offsetof(TUserPrintData, KetaOver) == 1366 && offsetof(TUserPrintData, Weight) == 1447);
static_assert(sizeof(TUserPrintData) == 1456);

namespace detail {
void setShort(void *field, std::size_t capacity, const QString &text);
QString shortText(const void *field, std::size_t capacity);
} // namespace detail

// Stores a text cut to the field's bytes (never half of a double-byte character).
template <std::size_t N>
void setShort(ShortString<N> &field, const QString &text)
{
    detail::setShort(&field, N, text);
}

template <std::size_t N>
QString shortText(const ShortString<N> &field)
{
    return detail::shortText(&field, N);
}

// A cleared record: every text empty, the numbers 0.
TUserPrintData EmptyPrintData();

enum TZezFormat { tWakuAri, tWakuNasi };

// The notice that replaces an order code too long to be ordered as it is.
QString KetaOverNotice();

class TZezInterMan
{
public:
    // Clears the texts and the print data and sets the folders: the tools in the installation
    // folder's select-parts, Print.Dat and the tools' output under the local application-data
    // folder's "HOLVEN CORP/VeltoW".
    TZezInterMan();

    int ZezCheckCode(const QString &sCode);
    // The same check without the tool: the check tool's work, done in this process on the job
    // the tool would be given, with its result codes and messages (ResMessage, Sinacd). No file
    // is written or removed; for checking many codes one after the other.
    int ZezCheckCodeInProcess(const QString &sCode);
    int ZezMakePDF(const QString &sSinacd, const QString &sCataloCD, TZezFormat tMode);
    int ZezMakeDXF(const QString &sSinacd, const QString &sCataloCD, TZezFormat tMode);
    // The drawing with the solid model as STEP beside it (CONTROL/STEP "ON"); the flag stays set
    // for later jobs of the same object, as the DXF flag does.
    int ZezMakeSTEP(const QString &sSinacd, const QString &sCataloCD, TZezFormat tMode);

    QString GetZezPDFPath();
    QString GetZezDXFPath();
    QString GetZezSTEPPath();
    QString GetCodeToErrMes(int res);

    bool ChgZezTempPath(const QString &sPath);
    bool ChgPrintDataPath(const QString &sPath);
    void SetTmpPath(const QString &sPath);
    QString GetTmpPath() const;

    QString ResMessage() const { return FResMessage; }
    QString Sinacd() const { return FSinacd; }
    QString ZezTemPath() const { return FZezTemPath; }
    QString PrintDataPath() const { return FPrintDataPath; }
    QString PDFAppPath() const { return FPDFAppPath; }
    bool isERDraw() const { return FisERDraw; }
    void SetisERDraw(bool value) { FisERDraw = value; }
    TUserPrintData &PrintData() { return FPrintData; }
    void SetPrintData(const TUserPrintData &data) { FPrintData = data; }
    QObject *MainBrowser() const { return FMainBrowser; }
    void SetMainBrowser(QObject *browser) { FMainBrowser = browser; }
    QObject *PdfBrowser() const { return FPdfBrowser; }
    void SetPdfBrowser(QObject *browser) { FPdfBrowser = browser; }
    qint64 ProcessId() const { return PI_dwProcessId; }

    // The tools' wait: the time-out and the poll interval (tests shorten the time-out).
    void SetWaitLimits(int timeOutMs, int intervalMs)
    {
        FTimeOutMs = timeOutMs;
        FIntervalMs = intervalMs;
    }

private:
    bool PrepareJob();
    bool ApplyJobDefaults();
    // The job file's text; `withWeight` fills an empty weight first.
    QString PrintDatText(bool withWeight);
    bool WritePrintDat();
    // GetCodeToErrMes with the tool's answer text at hand (null: read from pdf.msg).
    QString MessageOf(int res, const QString *toolText);
    int RunTool(const QString &toolName, const QStringList &arguments);
    QString AnswerKey(const QString &key, const QString &missingMessage);

    QString FExeRootPath;
    QString FRootPath;
    QString FPrintDataPath;
    QString FZezTemPath;
    QString FPDFAppPath;
    QString FResMessage;
    QString FSinacd;
    bool FDxf_Flg = false;
    bool FStep_Flg = false;
    bool FisERDraw = false;
    TUserPrintData FPrintData;
    QObject *FMainBrowser = nullptr;
    QObject *FPdfBrowser = nullptr;
    qint64 PI_dwProcessId = 0;
    int FTimeOutMs = 60000;
    int FIntervalMs = 100;
};

} // namespace Velto
