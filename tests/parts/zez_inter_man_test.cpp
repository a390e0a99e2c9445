// The drawing-tool interface against the built tools (the test executable's folder is the
// installation: its select-parts holds the tools and the shapes, its veltodb the weight tables).
#include "app/cp932.h"
#include "app/wait.h"
#include "engine/weight_calc.h"
#include "parts/zez_inter_man.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

QString printDat(const TZezInterMan &man)
{
    return Cp932::readFile(man.PrintDataPath() + u"Print.Dat"_s);
}

QString datValue(const QString &dat, const QString &key)
{
    for (const auto &line : dat.split(u"\r\n"_s))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return u"<absent>"_s;
}

} // namespace

TEST(ZezInterMan, WritesPrintDatWithDefaultsInOrder)
{
    TZezInterMan man;
    TUserPrintData data = EmptyPrintData();
    data.TimeOut = 120000;
    setShort(data.Suryo, u"0"_s);
    setShort(data.Weight, u"0"_s);
    setShort(data.Sinaname, u"プレート"_s);
    man.SetPrintData(data);
    ASSERT_EQ(man.ZezCheckCode(u"KPLA6-SS400-A100-B50"_s), 0) << qPrintable(man.ResMessage());
    EXPECT_EQ(man.ResMessage(), u"規格内です(Code=0)"_s);
    EXPECT_EQ(man.Sinacd(), u"KPLA6-SS400-A100-B50"_s);

    QString why;
    const QString weight = QString::number(Engine::VeltoCalcWeight(u"KPLA6-SS400-A100-B50"_s, why));
    const QString expected = u"[CONTROL]\r\nSIZE=A4\r\nCOPY=1\r\nTIMEOUT=60\r\nFORMAT=1\r\nTEMP_PATH="_s
        + man.GetTmpPath()
        + u"\r\nDXF=OFF\r\n\r\n[DATA]\r\nSINACD=KPLA6-SS400-A100-B50\r\nSINANAME=プレート\r\nUSER_SINANM=\r\n"
          u"USER_SINACD=\r\nTOKUNAME=株式会社Holven\r\nDRAFT=\r\nDESIGN=\r\nCHECK=\r\nSURYO=\r\nBUBAN=\r\n"
          u"ZAISITU=\r\nNETUSHORI=\r\nMENSHORI=\r\nVER=Velto Ver1.00\r\nCOMMENT=\r\n"
          u"CATALOGNO=KPLA6-SS400-A100-B50\r\nDIMFLG=ON\r\nKIKAKUFLG=ON\r\nKETAOVER=\r\nWEIGHT="_s
        + weight + u"\r\n"_s;
    EXPECT_EQ(printDat(man), expected);
    EXPECT_NE(weight, u"0"_s);
    EXPECT_EQ(man.PrintData().TimeOut, 120000); // kept; the file says 60 whatever it holds
}

TEST(ZezInterMan, MakesDrawingsAndFindsThem)
{
    TZezInterMan man;
    // "_" draws the catalogue code itself, without an order code.
    ASSERT_EQ(man.ZezMakePDF(u"_"_s, u"KPHL9-SS400-A120-B60-P80-M6"_s, tWakuNasi), 0) << qPrintable(man.ResMessage());
    QString dat = printDat(man);
    EXPECT_EQ(datValue(dat, u"SINACD"_s), u"KPHL9-SS400-A120-B60-P80-M6"_s);
    EXPECT_EQ(datValue(dat, u"KETAOVER"_s), QString());
    EXPECT_EQ(datValue(dat, u"FORMAT"_s), u"0"_s);
    EXPECT_EQ(datValue(dat, u"DXF"_s), u"OFF"_s);
    const QString pdf = man.GetZezPDFPath();
    EXPECT_TRUE(pdf.endsWith(u".pdf"_s) && QFile::exists(pdf)) << qPrintable(pdf);
    EXPECT_TRUE(man.GetZezDXFPath().isEmpty());
    EXPECT_EQ(man.ResMessage(), u"DXF名がありません"_s);

    // An order code of 75 characters carries the notice; a DXF job also asks for the DXF, and
    // the flag stays for the next job.
    const QString longCode = u"KPHL9-SS400-A120-B60-P80-M6-"_s + QString(47, u'X');
    ASSERT_EQ(longCode.size(), 75);
    const int res = man.ZezMakeDXF(longCode, u"KPHL9-SS400-A120-B60-P80-M6"_s, tWakuAri);
    EXPECT_EQ(res, 0) << qPrintable(man.ResMessage());
    dat = printDat(man);
    EXPECT_EQ(datValue(dat, u"KETAOVER"_s), KetaOverNotice());
    EXPECT_EQ(datValue(dat, u"FORMAT"_s), u"1"_s);
    EXPECT_EQ(datValue(dat, u"DXF"_s), u"ON"_s);
    EXPECT_TRUE(QFile::exists(man.GetZezDXFPath()));
    EXPECT_EQ(man.ZezMakePDF(u"KPHL9-SS400-A120-B60-P80-M6"_s, u"KPHL9-SS400-A120-B60-P80-M6"_s, tWakuAri), 0);
    EXPECT_EQ(datValue(printDat(man), u"DXF"_s), u"ON"_s);
    EXPECT_EQ(datValue(printDat(man), u"KETAOVER"_s), u"KPHL9-SS400-A120-B60-P80-M6"_s);

    // A code outside the standards: the tool's own text from pdf.msg.
    EXPECT_EQ(man.ZezCheckCode(u"KPHL9-SS400-A700-B60-P80-M6"_s), 4);
    EXPECT_EQ(man.ResMessage(), u"長さ(A)=700 は規格範囲外です（範囲：40～600mm）(Code=4)"_s);
}

TEST(ZezInterMan, RefusesAJobWithoutCode)
{
    TZezInterMan man;
    EXPECT_EQ(man.ZezCheckCode(QString()), -99);
    EXPECT_EQ(man.ResMessage(), u"発注型式が指定されていません"_s);
}

TEST(ZezInterMan, ReportsToolsThatDoNotStartOrDoNotEnd)
{
    VeltoTest::TempRoot root;
    TZezInterMan man;
    EXPECT_EQ(man.ZezCheckCode(u"KPLA6-SS400-A100-B50"_s), -1);
    EXPECT_EQ(man.ResMessage(), u"実行エラー:2"_s);

    root.write(u"select-parts/ZezPrint"_s, u"#!/bin/sh\nsleep 1\n"_s, false);
    QFile::setPermissions(root.file(u"select-parts/ZezPrint"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    man.SetWaitLimits(300, 50);
    EXPECT_EQ(man.ZezMakePDF(u"KPLA6-SS400-A100-B50"_s, u"KPLA6-SS400-A100-B50"_s, tWakuAri), 998);
    EXPECT_EQ(man.ResMessage(), u"タイムアウトエラー(Code=998)"_s);
    WaitWithMessages(1500); // the tool was left running: it ends on its own and is reaped
}

TEST(ZezInterMan, MessagesOfResultCodes)
{
    TZezInterMan man;
    QDir().mkpath(man.ZezTemPath());
    const QString msg = man.ZezTemPath() + u"pdf.msg"_s;
    QFile::remove(msg);
    EXPECT_EQ(man.GetCodeToErrMes(5), QString());
    EXPECT_EQ(man.ResMessage(), u"ファイルが見つかりません："_s + msg);

    QFile file(msg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u"幅(B) が指定されていません\r\n二行目\r\n"_s.toUtf8());
    file.close();
    const struct
    {
        int code;
        const char *message;
    } cases[] = {
        {0, "規格内です(Code=0)"},
        {3, "穴種コードの重複エラー(Code=3)"},
        {4, "幅(B) が指定されていません(Code=4)"},
        {22, "幅(B) が指定されていません(Code=22)"},
        {11, "バーコード生成失敗(Code=11)"},
        {19, "/S /P両方指定しない(Code=19)"},
        {998, "タイムアウトエラー(Code=998)"},
        {999, "未定義のエラー(Code=999)"},
        {23, "想定外エラーコード(23)"},
        {-5, "想定外エラーコード(-5)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(man.GetCodeToErrMes(c.code), QString::fromUtf8(c.message)) << c.code;
        EXPECT_EQ(man.ResMessage(), QString::fromUtf8(c.message)) << c.code;
    }
}

TEST(ZezInterMan, AnswerFilesAndFolders)
{
    TZezInterMan man;
    QTemporaryDir out;
    EXPECT_FALSE(man.ChgZezTempPath(u"  "_s));
    EXPECT_EQ(man.ResMessage(), u"フォルダーを指定してください"_s);
    EXPECT_FALSE(man.ChgPrintDataPath(out.path() + u"/none"_s));
    EXPECT_EQ(man.ResMessage(), u"指定されたフォルダーが存在しません："_s + out.path() + u"/none"_s);
    ASSERT_TRUE(man.ChgZezTempPath(u" "_s + out.path() + u" "_s));
    EXPECT_EQ(man.ZezTemPath(), out.path() + u'/');
    EXPECT_EQ(man.GetTmpPath(), out.path());

    EXPECT_TRUE(man.GetZezPDFPath().isEmpty());
    EXPECT_EQ(man.ResMessage(), u"ファイルが見つかりません："_s + out.path() + u"/pdf_name.ini"_s);
    Cp932::writeFile(out.filePath(u"pdf_name.ini"_s), u"[CONTROL]\r\nPDF=/x/図面.pdf\r\nDXF=\r\n"_s);
    EXPECT_EQ(man.GetZezPDFPath(), u"/x/図面.pdf"_s);
    EXPECT_TRUE(man.GetZezDXFPath().isEmpty());
    EXPECT_EQ(man.ResMessage(), u"DXF名がありません"_s);

    // The tools write into the folder in use, and an earlier job's answers there are cleared.
    ASSERT_EQ(man.ZezCheckCode(u"KPLA6-SS400-A100-B50-Q1"_s), 5);
    EXPECT_FALSE(QFile::exists(out.filePath(u"pdf_name.ini"_s)));
    EXPECT_EQ(man.ResMessage(), u"パラメータ Q1 はこの型式にありません(Code=5)"_s);
}

// Codes in and out of the standards, of unknown shapes and malformed, each checked by the tool
// and in process: the same result, message and catalogue code; velto-cli gives the same.
TEST(ZezInterMan, ChecksInProcessAsTheToolDoes)
{
    const QString tooLong =
        u"KPLA6-SS400-A100-B50-"_s + QString(140, u'9'); // cut at 128 bytes, the catalogue code not
    const QStringList codes{
        u"KPLA6-SS400-A100-B50"_s,
        u"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]"_s,
        u" kphl9-ss400-a120-b60-p80-m6 "_s, // case and blanks as the tool sees them
        u"KPHL9-SS400-A700-B60-P80-M6"_s,   // out of a range (4)
        u"KPLA6-SS400-A100-B50-Q3"_s,       // unknown parameter (5)
        u"KSPC10-C3604-D12-L15"_s,          // against a rule (22)
        u"KPLA6-SS400-A100-B50-A60"_s,      // duplicates (1, 2, 3)
        u"KPLA6-SS400-SPCC-A100-B50"_s,
        u"KPHL9-SS400-A120-B60-P80-M6-M6"_s,
        u"KQQQ3-SS400-A1"_s, // unknown shape (6)
        u"VADI-VXXX-SS400"_s,
        u"1234"_s,
        u"-"_s,
        u"KPLA6--A100-B50"_s,
        u"KPLA6-SS400-A100=B50"_s,
        u"[DATA]"_s,
        u"KPLA6-ＳＳ400-A100-B50"_s,
        u"KPLA6-SS400-A100-B50-\u00e9"_s, // not in the code page
        tooLong,
        u"   "_s,
        QString(),
        u"KPLA6-SS400-A100\r\nB50"_s,
    };
    TZezInterMan tool, here;
    QString table;
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        const int byTool = tool.ZezCheckCode(code);
        const QString dat = printDat(tool);
        const int inProcess = here.ZezCheckCodeInProcess(code);
        EXPECT_EQ(inProcess, byTool);
        EXPECT_EQ(here.ResMessage(), tool.ResMessage());
        EXPECT_EQ(here.Sinacd(), tool.Sinacd());
        EXPECT_EQ(printDat(tool), dat); // the check in process writes no job file
        if (!code.isEmpty() && !code.contains(u'\n'))
            table += code + u'\t' + QString::number(byTool) + u'\t' + tool.ResMessage() + u'\n';
    }
    // The codes exercise every kind of answer.
    for (const char *answer :
         {"\t0\t", "\t1\t", "\t2\t", "\t3\t", "\t4\t", "\t5\t", "\t6\t", "\t14\t", "\t22\t"})
        EXPECT_TRUE(table.contains(QLatin1StringView(answer))) << answer << "\n" << table.toStdString();

    QProcess cli;
    cli.start(QCoreApplication::applicationDirPath() + u"/velto-cli"_s, {u"check"_s});
    ASSERT_TRUE(cli.waitForStarted());
    QByteArray input;
    for (const QString &line : table.split(u'\n', Qt::SkipEmptyParts))
        input += line.section(u'\t', 0, 0).toUtf8() + "\r\n";
    cli.write(input);
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()), table);
    EXPECT_EQ(cli.exitCode(), 1); // not all within the standards
}

TEST(ZezInterMan, PrintDataTextsAreCutAtTheirBytes)
{
    TUserPrintData data = EmptyPrintData();
    setShort(data.Draft, u"あいうえおか"_s); // 12 bytes into 10: five characters, never half of one
    EXPECT_EQ(shortText(data.Draft), u"あいうえお"_s);
    EXPECT_EQ(data.Draft.Len, 10);
    setShort(data.Buban, u"A漢字"_s); // 5 bytes into 4: the last character does not fit
    EXPECT_EQ(shortText(data.Buban), u"A漢"_s);
}
