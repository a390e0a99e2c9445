// The additional-machining service without windows: its address, the pages the browser may go
// to, and a part saved on the service taken over into a part file on the local maker server.
#include "maker_server_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"
#include "orders/redesign_trevo.h"
#include "orders/trevo_service.h"
#include "parts/velto_nvf.h"
#include "server/orvo_db_man.h"
#include "server/sql_client.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;
using FixedText::text;

namespace {

TEST(TrevoService, LoginAddressAndNavigationGuard)
{
    // The address always carries PAGEID=27, with the code percent-encoded into ORDER.
    EXPECT_EQ(Trevo::loginAddress(u"test.holven.example"_s, u"KPLT12-A5052-A150-B80"_s),
              u"https://test.holven.example/trevo/velto-login.php?PAGEID=27&ORDER=KPLT12-A5052-A150-B80"_s);
    // A code cannot add parameters of its own to the address.
    EXPECT_EQ(Trevo::loginAddress(u"h.example"_s, u"A&PAGEID=1 B"_s),
              u"https://h.example/trevo/velto-login.php?PAGEID=27&ORDER=A%26PAGEID%3D1%20B"_s);
    // The local site keeps its port and plain http; other hosts never get http.
    EXPECT_EQ(Trevo::loginAddress(u"127.0.0.1:55329"_s, u"K"_s),
              u"http://127.0.0.1:55329/trevo/velto-login.php?PAGEID=27&ORDER=K"_s);
    // An explicit port on another host is kept and still gets https.
    EXPECT_EQ(Trevo::loginAddress(u"h.example:8443"_s, u"K"_s),
              u"https://h.example:8443/trevo/velto-login.php?PAGEID=27&ORDER=K"_s);

    // Allowed are about:blank and https addresses whose host is the domain itself or ends in "."
    // plus the domain, compared without case. Lookalike hosts, the domain in the query, and other
    // schemes are refused.
    for (const auto &[address, allowed] : std::vector<std::pair<QString, bool>>{
             {u"https://www.holven.example/trevo/x.php"_s, true},
             {u"https://holven.example/"_s, true},
             {u"https://test.holven.example/a?b=c"_s, true},
             {u"https://WWW.Holven.Example/"_s, true},
             {u"about:blank"_s, true},
             // The domain somewhere else in the address is not enough.
             {u"https://evil.example/?go=holven.example"_s, false},
             {u"https://holven.example.evil.example/"_s, false},
             {u"https://notholven.example/"_s, false},
             {u"file:///etc/passwd"_s, false},
             {u"javascript:alert(1)"_s, false}})
        EXPECT_EQ(Trevo::navigationAllowed(QUrl(address), u"holven.example"_s), allowed) << address.toStdString();
    // With no domain given, even the domain's own address is refused.
    EXPECT_FALSE(Trevo::navigationAllowed(QUrl(u"https://holven.example/"_s), QString()));

}

TEST(TrevoService, CodesForTheServiceFromASavedPart)
{
    // In this example the result is trimmed, and the "VADI-" prefix goes. So do the round and
    // curly segments, "[P]" and the trailing "@$", while "[Q]" stays.
    EXPECT_EQ(Trevo::serviceCode(u" VADI-KPLT12-(X)-A5052-(Y)-[P]-[Q]-{R}-B80@$ "_s), u"KPLT12-A5052-[Q]-B80"_s);
    EXPECT_EQ(Trevo::serviceCode(u"KPLT12-]A-[B"_s), u"KPLT12-]A-[B"_s); // closes before it opens

    VeltoTest::TempRoot root;
    // The TREVO section gives KPLA9 the value 2 and KPLT12 the value 1; V1_OPT lists the option
    // names that end a catalogue code's base.
    root.write(u"veltodb/ZEZ_TYPE_CHECK.ini"_s, u"[TREVO]\r\nKPLA9=2\r\nKPLT12=1\r\n"_s);
    root.write(u"veltodb/TB_TYPE_INFO.ini"_s, u"[V1_OPT]\r\nTAP=タップ\r\nM=ねじ穴\r\n"_s);
    QStringList checked;
    // Records every code handed to the check and fails any containing "BAD", so the test sees when
    // the check runs and on what.
    const auto check = [&checked](const QString &code) {
        checked << code;
        return code.contains(u"BAD"_s) ? 1 : 0;
    };
    // Returns the VeltoCD read after the call as well, because serviceRequest can fill it in.
    const auto request = [&](const QString &sinacd, const QString &catalog, const QString &velto, char16_t kind,
                             quint16 sysver) {
        TZadoParts p{};
        setText(p.SinaCD, sinacd);
        setText(p.CatalogCD, catalog);
        setText(p.VeltoCD, velto);
        p.Kind = kind;
        p.Sysver = sysver;
        Trevo::ServiceRequest r = Trevo::serviceRequest(p, root.path(), check);
        return std::make_pair(r, text(p.VeltoCD));
    };
    // A Trevo part without its original code: the catalogue code up to the first option.
    auto [v1, velto] = request(u"V1-260201"_s, u"KPLT12-A5052-A150-B80-TAP4-M5"_s, {}, u'1', 300);
    // With no VeltoCD, the catalogue code is sent whole, and its base before the first listed
    // option, TAP4, becomes both the original code and the part's VeltoCD.
    EXPECT_TRUE(v1.ok);
    EXPECT_EQ(v1.sinacd, u"KPLT12-A5052-A150-B80-TAP4-M5"_s);
    EXPECT_EQ(v1.sinacdOrg, u"KPLT12-A5052-A150-B80"_s);
    EXPECT_EQ(velto, v1.sinacdOrg);
    // A VeltoCD already present is taken as the original code.
    EXPECT_EQ(request(u"TREVO-1"_s, u"KPLT12-A"_s, u"KPLT12-O"_s, u'1', 300).first.sinacdOrg, u"KPLT12-O"_s);
    // A type the service takes as ordered; otherwise the normalised original code.
    EXPECT_EQ(request(u"KPLA9-SS400"_s, {}, u"X"_s, u'1', 300).first.sinacd, u"KPLA9-SS400"_s);
    const auto plain = request(u"KPLT12-SS400"_s, {}, u"VADI-KPLT12-SS400@"_s, u'1', 300).first;
    EXPECT_EQ(plain.sinacd, u"KPLT12-SS400"_s);
    EXPECT_EQ(plain.sinacdOrg, u"KPLT12-SS400"_s);
    EXPECT_TRUE(checked.isEmpty()); // checked only for parts of system version 285 or earlier
    // At system version 285 the check runs once, on the VeltoCD.
    EXPECT_TRUE(request(u"KPLT12-SS400"_s, {}, u"KPLT12-OK"_s, u'1', 285).first.ok);
    EXPECT_EQ(checked, QStringList{u"KPLT12-OK"_s});

    // A failed check and a part of kind '3' both give a warning with the same opening. A VeltoCD
    // of only spaces and "@$" is no warning but a message about incomplete saved data.
    for (const auto &[r, warning, message] : std::vector<std::tuple<Trevo::ServiceRequest, bool, QString>>{
             {request(u"KPLT12-SS400"_s, {}, u"KPLT12-BAD"_s, u'1', 285).first, true, u"ご指定の寸法では"_s},
             {request(u"V1-1"_s, u"K"_s, {}, u'3', 300).first, true, u"ご指定の寸法では"_s},
             {request(u"KPLT12-SS400"_s, {}, u" @$ "_s, u'1', 300).first, false, u"保存データが不完全のため"_s}}) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.warning, warning);
        EXPECT_TRUE(r.message.startsWith(message)) << r.message.toStdString();
    }
}

TEST(TrevoService, SheetButtonsAndTitleValues)
{
    // The five flags come back as digits in the order reDesign, trevo, popReDesign, popTrevo,
    // drawing.
    const auto buttons = [](const QString &sinacd, bool isTrevo, char16_t kind, const QString &caption) {
        TZadoParts p{};
        setText(p.SinaCD, sinacd);
        p.isTrevo = isTrevo;
        p.Kind = kind;
        const Trevo::SheetButtons b = Trevo::sheetButtons(p, caption);
        return QString::fromLatin1("%1%2%3%4%5").arg(int(b.reDesign)).arg(int(b.trevo)).arg(int(b.popReDesign))
            .arg(int(b.popTrevo)).arg(int(b.drawing));
    };
    // A V1 code gets trevo, popTrevo and drawing, and a Trevo part of kind '4' gets all five. Kind
    // '4' without the Trevo flag keeps only popReDesign and drawing, and kind '1' adds reDesign.
    // The caption "外" takes the Trevo buttons away, and a TREVO- code with caption "？" gets none.
    EXPECT_EQ(buttons(u"V1-1"_s, false, u'1', {}), u"01011"_s);
    EXPECT_EQ(buttons(u"K-1"_s, true, u'4', {}), u"11111"_s);
    EXPECT_EQ(buttons(u"K-1"_s, false, u'4', {}), u"00101"_s);
    EXPECT_EQ(buttons(u"K-1"_s, false, u'1', {}), u"10101"_s);
    EXPECT_EQ(buttons(u"K-1"_s, true, u'1', u"外"_s), u"10101"_s);
    EXPECT_EQ(buttons(u"TREVO-1"_s, false, u'1', u"？"_s), u"00000"_s);

    // A text that is no number gives 0, spaces are trimmed, and a value above 65535 gives no value
    // at all.
    EXPECT_EQ(Trevo::titleNumber(u"abc"_s), quint16(0));
    EXPECT_EQ(Trevo::titleNumber(u" 65535"_s), quint16(65535));
    EXPECT_EQ(Trevo::titleNumber(u"70000"_s), std::nullopt);
    // A 12-digit stamp becomes "20yy/MM/dd hh:mm" without seconds; a text of another length comes
    // back unchanged.
    EXPECT_EQ(Trevo::stampText(u"260304050607"_s), u"2026/03/04 05:06"_s);
    EXPECT_EQ(Trevo::stampText(u"2603"_s), u"2603"_s);
}

TEST(TrevoService, TitleTextsWrittenIntoThePart)
{
    TZadoParts p{};
    p.Suryo = 3;
    setText(p.Kousinday, u"240101000000");
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The part's numbers become texts for editing, with a weight of 0 shown empty.
    Trevo::TitleTexts t = Trevo::titleTexts(p);
    EXPECT_EQ(t.suryo, u"3"_s);
    EXPECT_EQ(t.weight, QString()); // 0 shows empty

    // Out of range: refused, the part as it was.
    t.userSinaNm = u"BRACKET"_s;
    t.suryo = u"70000"_s;
    QString bad;
    // Every number is checked before anything is written. The refused field's name comes back, and
    // the part, its update stamp included, stays as it was.
    EXPECT_FALSE(Trevo::applyTitleTexts(p, t, now, &bad));
    EXPECT_EQ(bad, u"数量"_s);
    EXPECT_EQ(text(p.UserSinaNm), QString());
    EXPECT_EQ(text(p.Kousinday), u"240101000000"_s);
    t.suryo = u"1"_s;
    t.weight = u"65536"_s;
    EXPECT_FALSE(Trevo::applyTitleTexts(p, t, now, &bad));
    EXPECT_EQ(bad, u"重量"_s);

    // A quantity that is no number is 0; the remark stays on one line; the update time is stamped.
    t.suryo = u"abc"_s;
    t.weight = u"1250"_s;
    t.zuBikou = u"A\r\nB"_s;
    // The error pointer may be left out. On success the remark loses its line breaks and Kousinday
    // is stamped from the given time.
    ASSERT_TRUE(Trevo::applyTitleTexts(p, t, now));
    EXPECT_EQ(p.Suryo, 0);
    EXPECT_EQ(p.Weight, 1250);
    EXPECT_EQ(text(p.UserSinaNm), u"BRACKET"_s);
    EXPECT_EQ(text(p.ZuBikou), u"AB"_s);
    EXPECT_EQ(text(p.Kousinday), u"260304050607"_s);
}

TEST(TrevoService, ReDesignCodeAndMaterial)
{
    // Gives the chosen code, the catalogue-code flag and the no-check flag as one text.
    const auto target = [](const QString &velto, const QString &catalog, char16_t kind) {
        TZadoParts p{};
        setText(p.SinaCD, u"ORDER-1"_s);
        setText(p.VeltoCD, velto);
        setText(p.CatalogCD, catalog);
        p.Kind = kind;
        const Trevo::ReDesignTarget t = Trevo::reDesignTarget(p);
        return QString::fromLatin1("%1 %2 %3").arg(t.code).arg(int(t.catalogCode)).arg(int(t.noCheck));
    };
    // A set VeltoCD wins, with no-check set. With the "VADI-" prefix no-check is off. Kind '2'
    // with only a catalogue code takes that code. With neither field set, the order code is used
    // with both flags off.
    EXPECT_EQ(target(u"KPLT12-A"_s, u"KPLT12-B"_s, u'1'), u"KPLT12-A 1 1"_s);
    EXPECT_EQ(target(u"VADI-KPLT12-A"_s, {}, u'1'), u"VADI-KPLT12-A 1 0"_s);
    EXPECT_EQ(target({}, u"KPLT12-B"_s, u'2'), u"KPLT12-B 1 0"_s);
    EXPECT_EQ(target({}, {}, u'1'), u"ORDER-1 0 1"_s);

    VeltoTest::TempRoot root;
    // Fields are material, surface, heat, surface caption and heat caption; the surface is quoted,
    // and the surface caption is left empty.
    root.write(u"veltodb/TB_NAME_MATERIAL_M.ini"_s,
               u"[DATA]\r\nKPLT12-A5052=アルミ,\"白アルマイト\",無し,,硬さ\r\nKPLT12-SS400=鉄\r\n"_s);
    // The code is matched by its "KPLT12-A5052" entry. The quotes are stripped, and the empty
    // surface caption falls back to "表面処理".
    const Trevo::MaterialTexts a = Trevo::materialTexts(u"KPLT12-A5052-A150"_s, root.path());
    EXPECT_EQ(QStringList({a.material, a.surface, a.heat, a.surfaceCaption, a.heatCaption}),
              QStringList({u"アルミ"_s, u"白アルマイト"_s, u"無し"_s, u"表面処理"_s, u"硬さ"_s}));
    // No entry gives an empty material and the default captions for both.
    const Trevo::MaterialTexts none = Trevo::materialTexts(u"KPLT12"_s, root.path());
    EXPECT_EQ(QStringList({none.material, none.surfaceCaption, none.heatCaption}),
              QStringList({QString(), u"表面処理"_s, u"熱処理"_s}));
}

TEST(TrevoService, EmbeddedDrawingOfAQuotedPart)
{
    VeltoTest::TempRoot root;
    TZadoParts p{};
    p.DrawKind = u'3';
    p.DrawData = QByteArrayLiteral("%PDF-1.4 drawing");
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    QString error;
    // Drawing kind '3' writes the kept bytes to Update/TMP_<yyMMddhhmmss>.pdf under the given
    // root; kind '1' uses .tif.
    const QString pdf = Trevo::writeEmbeddedDrawing(p, root.path(), now, &error);
    EXPECT_EQ(pdf, root.file(u"Update/TMP_260304050607.pdf"_s));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), p.DrawData);
    p.DrawKind = u'1';
    EXPECT_TRUE(Trevo::writeEmbeddedDrawing(p, root.path(), now, &error).endsWith(u"TMP_260304050607.tif"_s));
    // No drawing kept, or no place to write it: the reason comes back.
    p.DrawData.clear();
    EXPECT_EQ(Trevo::writeEmbeddedDrawing(p, root.path(), now, &error), QString());
    EXPECT_FALSE(error.isEmpty());
    p.DrawData = "x";
    // A file named "Update" stands where the folder must go, so the write fails and says why.
    root.write(u"blocked/Update"_s, u"x"_s);
    error.clear();
    EXPECT_EQ(Trevo::writeEmbeddedDrawing(p, root.file(u"blocked"_s), now, &error), QString());
    EXPECT_FALSE(error.isEmpty());
}

// The demo customer 201563 on the local maker server, inside a transaction that is rolled back.
class TrevoFetch : public VeltoTest::LoggedInManager
{
protected:
    // Every fetch asks for type KPLT12 at a fixed time and collects the log lines.
    Trevo::FetchResult fetch(const QString &org, const QString &folder)
    {
        return Trevo::fetchSavedPart(*man, u"KPLT12"_s, org, folder, now, [this](const QString &l) { fetchLog << l; });
    }

    QStringList fetchLog;
    const QDateTime now{QDate(2026, 3, 4), QTime(5, 6, 7)};
};

TEST_F(TrevoFetch, SavedPartIsWrittenAndAnExistingFileKept)
{
    const QString folder = root.file(u"not/yet/there"_s);
    // The expected code uses the current year's two digits.
    const QString code = u"V1-"_s + QDate::currentDate().toString(u"yy"_s) + u"000201"_s;

    // The folder does not exist yet, so fetching creates it and logs that.
    const Trevo::FetchResult first = fetch(u"KPLT12-A5052-A150-B80"_s, folder);
    ASSERT_EQ(first.outcome, Trevo::FetchResult::Saved) << first.message.toStdString();
    EXPECT_EQ(first.path, folder + u'/' + code + u".nvf"_s);
    EXPECT_TRUE(fetchLog.contains(u"デフォルトの保存先が無いので作成しました："_s + folder));
    TZadoFILE read{};
    ASSERT_EQ(TVeltoNVF().ReadFileNVF(first.path, read), 1);
    EXPECT_EQ(text(read.PartsRec[0].SinaCD), code);
    EXPECT_EQ(text(read.PartsRec[0].CatalogCD), u"KPLT12-A5052-A150-B80-TAP4-M5"_s);

    // The name is taken: a time-stamped name, the first file as it was.
    QFile::resize(first.path, 10);
    const Trevo::FetchResult second = fetch(u"KPLT12-A5052-A150-B80"_s, folder);
    ASSERT_EQ(second.outcome, Trevo::FetchResult::Saved);
    // A taken name gets the yyMMddhhmmss stamp and "_" in front.
    EXPECT_EQ(second.path, folder + u"/260304050607_"_s + code + u".nvf"_s);
    EXPECT_TRUE(fetchLog.contains(u"同名ありファイル名変更："_s + second.path));
    EXPECT_EQ(QFileInfo(first.path).size(), 10);
    EXPECT_EQ(TVeltoNVF().ReadFileNVF(second.path, read), 1);
}

TEST_F(TrevoFetch, NothingRegisteredOrNothingWritable)
{
    // An original code with nothing registered gives NotFound and leaves the folder uncreated.
    const Trevo::FetchResult none = fetch(u"KBLK30-SS400-A80-B60"_s, root.file(u"parts"_s));
    EXPECT_EQ(none.outcome, Trevo::FetchResult::NotFound);
    EXPECT_TRUE(none.message.contains(u"追加工Trevo部品のダウンロードができませんでした。"_s));
    EXPECT_FALSE(QFileInfo::exists(root.file(u"parts"_s)));

    // The folder is a file: the writer's message comes back.
    root.write(u"blocked"_s, u"x"_s);
    // A file in place of the folder gives WriteFailed with a message.
    const Trevo::FetchResult blocked = fetch(u"KPLT12-A5052-A150-B80"_s, root.file(u"blocked"_s));
    EXPECT_EQ(blocked.outcome, Trevo::FetchResult::WriteFailed);
    EXPECT_FALSE(blocked.message.isEmpty());
}

} // namespace
