/*
 * Drives the external drawing tools. It fills a fixed-layout print record, writes it as the
 * INI-style Print.Dat in code page 932, runs a tool from the program's select-parts folder on that
 * file, and turns the tool's exit code into a message. A job runs PrepareJob first, which removes
 * the previous job's answer files, fills defaults and writes Print.Dat, and then RunTool. The
 * tool's answers are read afterwards from pdf_name.ini and pdf.msg in the temporary folder. The
 * record's text fields are length-prefixed byte strings handled by setShort and shortText, and
 * FResMessage carries the text of the last outcome.
 */
#include "parts/zez_inter_man.h"

#include "app/cp932.h"
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/message_functions.h"
#include "app/root_path.h"
#include "app/system_functions.h"
#include "drawing/zez_jobs.h"
#include "engine/weight_calc.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace Velto {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::TZezInterMan", text);
}

QString withDelimiter(const QString &path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\') ? path : path + u'/';
}

QString withoutDelimiter(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    return p;
}

#ifdef Q_OS_WIN
constexpr auto kToolSuffix = u".exe";
#else
// Off Windows, tools are named without a suffix.
constexpr auto kToolSuffix = u"";
#endif

// The waiting rounds for a time-out: Round(time-out / interval) + 1, halves to even.
int waitRounds(int timeOutMs, int intervalMs)
{
    // For example, 60000 ms at 100 ms gives 601 rounds; 250 at 100 gives 2.5, rounded to 2, so 3
    // rounds.
    return int(std::nearbyint(double(timeOutMs) / intervalMs)) + 1;
}

} // namespace

void detail::setShort(void *field, std::size_t capacity, const QString &text)
{
    // At most `capacity` bytes, cut at a character boundary, then the length in front.
    std::vector<char> buffer(capacity + 1);
    FixedText::detail::putAnsi(buffer.data(), capacity + 1, Cp932::encode(text));
    auto *bytes = static_cast<unsigned char *>(field);
    const std::size_t len = std::strlen(buffer.data());
    bytes[0] = static_cast<unsigned char>(len);
    // The field is a length byte followed by capacity bytes, so it must span capacity + 1 bytes.
    // The whole capacity is copied, so bytes after the text come from the zeroed buffer and not
    // from an earlier value.
    std::memcpy(bytes + 1, buffer.data(), capacity);
}

QString detail::shortText(const void *field, std::size_t capacity)
{
    const auto *bytes = static_cast<const unsigned char *>(field);
    // A length byte above the capacity is clamped, so reading never goes past the field.
    const std::size_t len = std::min<std::size_t>(bytes[0], capacity);
    return Cp932::decode(QByteArray(reinterpret_cast<const char *>(bytes + 1), qsizetype(len)));
}

TUserPrintData EmptyPrintData()
{
    TUserPrintData data;
    // All zero: every text field reads empty and TimeOut is 0, which ApplyJobDefaults then
    // replaces.
    std::memset(&data, 0, sizeof data);
    return data;
}

QString KetaOverNotice()
{
    return tr("※注文可能桁数(74桁)を超えているため 部品登録時に発注型式が発行されます");
}

TZezInterMan::TZezInterMan()
    : FPrintData(EmptyPrintData())
{
    FExeRootPath = withDelimiter(rootPath());
    // Working files live under the user's local application data folder, not beside the program.
    FRootPath = GetSpecialFolderPath(CSIDL_LOCAL_APPDATA) + u"/HOLVEN CORP/VeltoW/"_s;
    FPrintDataPath = FRootPath + u"Print_Data/"_s;
    FZezTemPath = FRootPath + u"tmp/"_s;
#ifdef Q_OS_WIN
    // Reads the default value of a Windows App Paths registry entry into FPDFAppPath; off Windows
    // the field is not set here.
    QSettings reader(
        u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\AcroRd32.exe"_s,
        QSettings::NativeFormat);
    FPDFAppPath = reader.value(u"Default"_s).toString();
#endif
}

bool TZezInterMan::PrepareJob()
{
    // The answers of an earlier job must never pass for this job's: they go from the default
    // output folder and from the one in use.
    for (const QString &folder : QStringList{FRootPath + u"tmp/"_s, FZezTemPath}) {
        QFile::remove(folder + u"pdf.msg"_s);
        QFile::remove(folder + u"pdf_name.ini"_s);
    }
    // Defaults come before the write; a failure of either stops the job with FResMessage set.
    return ApplyJobDefaults() && WritePrintDat();
}

bool TZezInterMan::ApplyJobDefaults()
{
    TUserPrintData &d = FPrintData;
    // The order code is the only field with no default.
    if (shortText(d.Sinacd).isEmpty()) {
        FResMessage = tr("発注型式が指定されていません");
        return false;
    }
    auto blank = [](const auto &field) { return shortText(field).trimmed().isEmpty(); };
    if (blank(d.Size))
        setShort(d.Size, u"A4"_s);
    if (blank(d.Copies))
        setShort(d.Copies, u"1"_s);
    // Below 5 s, including the 0 of an empty record, the time-out becomes 60 s.
    if (d.TimeOut < 5000)
        d.TimeOut = 60000;
    if (blank(d.Format))
        setShort(d.Format, u"1"_s);
    if (blank(d.DXFOUT))
        setShort(d.DXFOUT, u"OFF"_s);
    if (blank(d.Tokuname))
        setShort(d.Tokuname, tr("株式会社Holven"));
    // Ver is tested untrimmed, so a value made only of blanks is kept.
    if (shortText(d.Ver).isEmpty())
        setShort(d.Ver, u"1.00"_s);
    // The catalog number defaults to the trimmed order code.
    if (blank(d.Catalogcd))
        setShort(d.Catalogcd, shortText(d.Sinacd).trimmed());
    if (blank(d.Dimflg))
        setShort(d.Dimflg, u"ON"_s);
    if (blank(d.Kikakuflg))
        setShort(d.Kikakuflg, u"ON"_s);
    return true;
}

QString TZezInterMan::PrintDatText(bool withWeight)
{
    TUserPrintData &d = FPrintData;
    // The output folder: the record holds 128 bytes, so a longer folder is written in full
    // rather than cut to a folder that does not exist.
    const QString tempFolder = withoutDelimiter(FZezTemPath);
    ShortString<128> cut;
    setShort(cut, tempFolder);
    QString tempPath = shortText(d.Temp_Path);
    // For example, a 140-byte folder stored by ZezMakePDF in Temp_Path is cut to 128 bytes. It
    // matches the cut copy made here, so the full folder is written instead. A different folder
    // set by the caller is written unchanged.
    if (tempPath.isEmpty() || tempPath == shortText(cut))
        tempPath = tempFolder;
    // FSinacd takes the catalog code, which is what the weight is calculated from.
    FSinacd = shortText(d.Catalogcd);
    const QString weight = shortText(d.Weight).trimmed();
    if (withWeight && (weight.isEmpty() || weight == u"0"_s)) {
        QString message;
        // The weight text is cut to five characters, so 12.3456 is written as 12.34. The result
        // stays in the record, so a later job finds a weight and does not recalculate it.
        setShort(d.Weight, QString::number(Engine::VeltoCalcWeight(FSinacd, message)).left(5));
    }
    // A quantity of 0 is written as an empty SURYO below.
    const QString suryo = shortText(d.Suryo);

    // TIMEOUT is always written as 60, whatever the record holds.
    QList<std::pair<QString, QString>> control = {
        {u"SIZE"_s, shortText(d.Size)}, {u"COPY"_s, shortText(d.Copies)},
        {u"TIMEOUT"_s, u"60"_s},        {u"FORMAT"_s, shortText(d.Format)},
        {u"TEMP_PATH"_s, tempPath},     {u"DXF"_s, shortText(d.DXFOUT)}};
    // The solid model is asked for only by a STEP job; other jobs keep their Print.Dat as it was.
    if (FStep_Flg)
        control.append({u"STEP"_s, u"ON"_s});
    // VER gets a prefix and is cut to 24 characters in all.
    const QList<std::pair<QString, QString>> data = {
        {u"SINACD"_s, shortText(d.Sinacd)},
        {u"SINANAME"_s, shortText(d.Sinaname)},
        {u"USER_SINANM"_s, shortText(d.User_sinanm)},
        {u"USER_SINACD"_s, shortText(d.User_sinacd)},
        {u"TOKUNAME"_s, shortText(d.Tokuname)},
        {u"DRAFT"_s, shortText(d.Draft)},
        {u"DESIGN"_s, shortText(d.Design)},
        {u"CHECK"_s, shortText(d.Check)},
        {u"SURYO"_s, suryo == u"0"_s ? QString() : suryo},
        {u"BUBAN"_s, shortText(d.Buban)},
        {u"ZAISITU"_s, shortText(d.Zaisitu)},
        {u"NETUSHORI"_s, shortText(d.Netushori)},
        {u"MENSHORI"_s, shortText(d.Menshori)},
        {u"VER"_s, QString(u"Velto Ver"_s + shortText(d.Ver)).left(24)},
        {u"COMMENT"_s, shortText(d.Comment)},
        {u"CATALOGNO"_s, shortText(d.Catalogcd)},
        {u"DIMFLG"_s, shortText(d.Dimflg)},
        {u"KIKAKUFLG"_s, shortText(d.Kikakuflg)},
        {u"KETAOVER"_s, shortText(d.KetaOver)},
        {u"WEIGHT"_s, shortText(d.Weight)}};
    // A value is one line: a line break inside a field would start a key of its own.
    auto line = [](const std::pair<QString, QString> &kv) -> QString {
        QString value = kv.second;
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        return kv.first + u'=' + value + u"\r\n"_s;
    };
    // Lines end in CRLF, with a blank line between the two sections.
    QString text = u"[CONTROL]\r\n"_s;
    for (const auto &kv : control)
        text += line(kv);
    text += u"\r\n[DATA]\r\n"_s;
    for (const auto &kv : data)
        text += line(kv);
    return text;
}

bool TZezInterMan::WritePrintDat()
{
    const QString datPath = FPrintDataPath + u"Print.Dat"_s;
    // Both folders are made as needed. The old Print.Dat is removed first, so a failed write
    // leaves no file from an earlier job for the tool to read.
    QDir().mkpath(FPrintDataPath);
    QDir().mkpath(FZezTemPath);
    QFile::remove(datPath);
    QString error;
    if (!Cp932::writeFile(datPath, PrintDatText(true), &error)) {
        // Falls back to a generic access-failure text when the writer gives no reason.
        FResMessage = error.isEmpty() ? tr("ファイルのアクセス失敗") : error;
        return false;
    }
    return true;
}

int TZezInterMan::RunTool(const QString &toolName, const QStringList &arguments)
{
    // Tools are looked up only in the select-parts folder beside the program.
    const QString program = FExeRootPath + u"select-parts/"_s + toolName + QStringView(kToolSuffix);
    // On the heap because a tool still running at the time-out outlives this call.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    // All three standard streams go to the null device, so the tool never waits on input or fills
    // a pipe.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    // Started hidden, without a console window of its own.
    process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_HIDE;
        args->flags |= CREATE_NO_WINDOW;
    });
#endif
    process->start();
    // Waits without limit for the start itself; the time-out applies only to the run.
    if (!process->waitForStarted(-1)) {
        const QFileInfo file(program);
        // The error number depends on the file: ENOENT when it is missing, ENOEXEC when it is
        // executable yet did not start, and EACCES otherwise.
        const int number = !file.exists() ? ENOENT : file.isExecutable() ? ENOEXEC : EACCES;
        FResMessage = tr("実行エラー:") + QString::number(number);
        delete process;
        return -1;
    }
    PI_dwProcessId = process->processId();

    // Intervals under 15 ms fall back to 100 ms.
    const int interval = FIntervalMs < 15 ? 100 : FIntervalMs;
    const int rounds = waitRounds(FTimeOutMs, interval);
    for (int i = 0; i < rounds && process->state() != QProcess::NotRunning; ++i) {
        if (!QCoreApplication::instance()) { // no event loop to keep alive: plain waiting
            process->waitForFinished(interval);
            continue;
        }
        // A local event loop per round keeps the program's windows responsive. It ends at the
        // interval or when the tool finishes, whichever comes first.
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        timer.start(interval);
        loop.exec();
    }
    if (process->state() != QProcess::NotRunning) {
        // Not killed: the tool finishes on its own and is reaped then.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        if (QCoreApplication::instance())
            process->setParent(QCoreApplication::instance());
        // 998 is the time-out code of the message table.
        return 998;
    }
    // A crash gives 997, the exception code of the table; otherwise the result is the tool's own
    // exit code.
    const int result = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : 997;
    delete process;
    return result;
}

int TZezInterMan::ZezCheckCode(const QString &sCode)
{
    try {
        setShort(FPrintData.Sinacd, sCode);
        setShort(FPrintData.Catalogcd, sCode);
        // -99 when the record or Print.Dat could not be made; FResMessage already says why.
        if (!PrepareJob())
            return -99;
        const int res = RunTool(u"ZezCheck"_s, {u"/C"_s, FPrintDataPath + u"Print.Dat"_s});
        // After a start failure, FResMessage keeps the start error instead of a table text.
        if (res != -1)
            FResMessage = GetCodeToErrMes(res);
        return res;
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
        return -1;
    }
}

int TZezInterMan::ZezCheckCodeInProcess(const QString &sCode)
{
    try {
        setShort(FPrintData.Sinacd, sCode);
        setShort(FPrintData.Catalogcd, sCode);
        if (!ApplyJobDefaults())
            return -99;
        // The check tool's work on the very Print.Dat it would read; its weight does not
        // take part in the check.
        QString toolText;
        // The same text PrintDatText writes, but without the weight, is handed over in memory. No
        // Print.Dat is written and no old answer files are removed.
        const int res = Drawing::checkPrintDat(Cp932::encode(PrintDatText(false)),
                                               FExeRootPath + u"select-parts"_s, toolText);
        // With the tool text given, codes 4, 5 and 22 take their message from that text instead of
        // from pdf.msg.
        MessageOf(res, &toolText);
        return res;
    } catch (const std::exception &) {
        // Sets FResMessage to the exception text of the table.
        GetCodeToErrMes(997);
        return 997;
    }
}

int TZezInterMan::ZezMakePDF(const QString &sSinacd, const QString &sCataloCD, TZezFormat tMode)
{
    try {
        // An empty code or "_" means no order code: the catalog code stands in for it and KETAOVER
        // is cleared.
        if (!sSinacd.isEmpty() && sSinacd != u"_"_s) {
            setShort(FPrintData.Sinacd, sSinacd);
            if (!FisERDraw)
                setShort(FPrintData.KetaOver, sSinacd.size() < 75 ? sSinacd : KetaOverNotice());
        } else {
            setShort(FPrintData.Sinacd, sCataloCD);
            setShort(FPrintData.KetaOver, QString());
        }
        setShort(FPrintData.Catalogcd, sCataloCD);
        // The record gets the current temporary folder, so the tool writes its answers where
        // AnswerKey and MessageOf look for them.
        setShort(FPrintData.Temp_Path, withoutDelimiter(FZezTemPath));
        setShort(FPrintData.DXFOUT, FDxf_Flg ? u"ON"_s : u"OFF"_s);
        // Format 0 for tWakuNasi, 1 for every other mode.
        setShort(FPrintData.Format, tMode == tWakuNasi ? u"0"_s : u"1"_s);
        if (!PrepareJob())
            return -99;
        const int res = RunTool(u"ZezPrint"_s, {u"/S"_s, FPrintDataPath + u"Print.Dat"_s});
        if (res != -1)
            FResMessage = GetCodeToErrMes(res);
        return res;
    } catch (const std::exception &e) {
        FResMessage = QString::fromLocal8Bit(e.what());
        return -1;
    }
}

int TZezInterMan::ZezMakeDXF(const QString &sSinacd, const QString &sCataloCD, TZezFormat tMode)
{
    // ZezMakePDF reads this flag when it fills DXFOUT.
    FDxf_Flg = true;
    return ZezMakePDF(sSinacd, sCataloCD, tMode);
}

QString TZezInterMan::AnswerKey(const QString &key, const QString &missingMessage)
{
    const QString ini = FZezTemPath + u"pdf_name.ini"_s;
    // PrepareJob removed the previous file, so a missing one means the tool wrote no answer for
    // this job.
    if (!QFileInfo::exists(ini)) {
        FResMessage = tr("ファイルが見つかりません：") + ini;
        return {};
    }
    // The value comes from the CONTROL section, trimmed. An empty value is still returned, with
    // the given message put in FResMessage.
    const QString value = IniFile(ini).readString(u"CONTROL"_s, key).trimmed();
    if (value.isEmpty())
        FResMessage = missingMessage;
    return value;
}

QString TZezInterMan::GetZezPDFPath()
{
    return AnswerKey(u"PDF"_s, tr("PDF名がありません"));
}

QString TZezInterMan::GetZezDXFPath()
{
    return AnswerKey(u"DXF"_s, tr("DXF名がありません"));
}

int TZezInterMan::ZezMakeSTEP(const QString &sSinacd, const QString &sCataloCD, TZezFormat tMode)
{
    // The flag makes PrintDatText add STEP=ON to the control section.
    FStep_Flg = true;
    return ZezMakePDF(sSinacd, sCataloCD, tMode);
}

QString TZezInterMan::GetZezSTEPPath()
{
    return AnswerKey(u"STEP"_s, tr("STEP名がありません"));
}

QString TZezInterMan::GetCodeToErrMes(int res)
{
    return MessageOf(res, nullptr);
}

QString TZezInterMan::MessageOf(int res, const QString *toolText)
{
    static const QMap<int, const char *> fixed = {
        {0, "規格内です"},
        {1, "穴種以外のパラメータが重複エラー"},
        {2, "素材コードの重複エラー"},
        {3, "穴種コードの重複エラー"},
        {6, "形状IDが見当たらない"},
        {7, "INIファイルがない"},
        {8, "ファイル名がヌル"},
        {9, "ファイルのアクセス失敗"},
        {10, "指定したファイルはINIフォーマットではない"},
        {11, "バーコード生成失敗"},
        {12, "SIZEはヌル"},
        {13, "COPYはヌル"},
        {14, "SINACDはヌル"},
        {15, "VERはヌル"},
        {16, "CATALOGNOがヌル"},
        {17, "DIMFLGがヌル"},
        {18, "/S /P両方指定する"},
        {19, "/S /P両方指定しない"},
        {20, "該当形状のXMLかPHPファイルの読み込み失敗"},
        {21, "PDFファイル生成失敗"},
        {997, "例外発生エラー"},
        {998, "タイムアウトエラー"},
        {999, "未定義のエラー"},
    };
    const QString code = u"(Code="_s + QString::number(res) + u')';
    QString text;
    // For these codes the message is the tool's own: the first line of its answer, with a byte
    // order mark and a trailing CR removed, followed by the code.
    if (res == 4 || res == 5 || res == 22) {
        QString answer;
        if (toolText) {
            answer = *toolText + u"\r\n"_s; // as the tool writes it to pdf.msg
        } else {
            const QString msgPath = FZezTemPath + u"pdf.msg"_s;
            QFile file(msgPath);
            if (!file.open(QIODevice::ReadOnly)) {
                FResMessage = tr("ファイルが見つかりません：") + msgPath;
                // Returns empty, with FResMessage naming the missing file.
                return {};
            }
            answer = QString::fromUtf8(file.readAll());
        }
        QString first = answer.section(u'\n', 0, 0);
        if (first.startsWith(QChar(0xFEFF)))
            first.remove(0, 1);
        if (first.endsWith(u'\r'))
            first.chop(1);
        text = first + code;
    } else if (fixed.contains(res)) {
        // For example, 21 gives the PDF-failure text followed by "(Code=21)".
        text = tr(fixed.value(res)) + code;
    } else {
        // Codes not in the table, such as 30, give the unexpected-code text with the number in
        // parentheses.
        text = tr("想定外エラーコード(") + QString::number(res) + u')';
    }
    // Every path except a missing pdf.msg ends with the text in FResMessage.
    FResMessage = text;
    return text;
}

namespace {

// The folder a path names, with a delimiter; empty with the reason in `message` when the path is
// empty or names no folder.
QString checkedFolder(const QString &sPath, QString &message)
{
    // Surrounding blanks are ignored; a path that names a file rather than a folder counts as not
    // existing.
    const QString path = sPath.trimmed();
    if (path.isEmpty())
        message = tr("フォルダーを指定してください");
    else if (!QFileInfo(path).isDir())
        message = tr("指定されたフォルダーが存在しません：") + path;
    else
        return withDelimiter(path);
    return {};
}

} // namespace

bool TZezInterMan::ChgZezTempPath(const QString &sPath)
{
    // On failure the folder stays as it was and FResMessage says why.
    const QString folder = checkedFolder(sPath, FResMessage);
    if (!folder.isEmpty())
        FZezTemPath = folder;
    return !folder.isEmpty();
}

bool TZezInterMan::ChgPrintDataPath(const QString &sPath)
{
    const QString folder = checkedFolder(sPath, FResMessage);
    if (!folder.isEmpty())
        FPrintDataPath = folder;
    return !folder.isEmpty();
}

void TZezInterMan::SetTmpPath(const QString &sPath)
{
    QString ignored;
    // The same check as ChgZezTempPath, but a bad folder is ignored silently.
    const QString folder = checkedFolder(sPath, ignored);
    if (!folder.isEmpty())
        FZezTemPath = folder;
}

QString TZezInterMan::GetTmpPath() const
{
    // Returned without the trailing delimiter that the field keeps internally.
    return withoutDelimiter(FZezTemPath);
}

} // namespace Velto
