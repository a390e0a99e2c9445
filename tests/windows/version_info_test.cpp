/*
 * Checks TVersionInfo::Parse, which reads a version file and picks the update file for the
 * installed version. The file has five header lines (new system version, new program version, a
 * notice, then the NewLogin and HTTPS flags) followed by 'version,file' rows. A parameterised
 * suite runs each ParseCase through Parse. Separate tests cover the flags, TVersionInfo::Compare,
 * and TUpdaterCall::Build, which assembles the updater's arguments with any proxy password kept
 * apart.
 */
#include "windows/version_info.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

struct ParseCase
{
    const char *name;
    quint16 installed;
    QString text;
    QString updateFilePath;
    quint16 newSys;
    quint16 newExe;
};

class VersionInfoParse : public ::testing::TestWithParam<ParseCase>
{
};

// The shared header has new versions 1600 and 1610, a notice and both flags on; each case appends
// its own rows to it.
const QString head = u"1600\r\n1610\r\nお知らせ\r\nNewLogin=ON\r\nHTTPS=ON\r\n"_s;

// For installed 1520 an exact '1520' row wins over '152x'. Failing that, a pattern with fewer x's
// wins ('15xx' over '1xxx'), and '9999' matches last. Duplicate keys keep the later row, and the
// value is everything after the first comma. An installed version equal to the new one, 1600,
// ignores the table. Unreadable version lines give 0 and 0 and no file, even with a catch-all row.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionInfoParse,
    ::testing::Values(
        ParseCase{"exact_version_first", 1520, head + u"152x,B\r\n1520,A\r\n9999,C\r\n"_s, u"A"_s, 1600, 1610},
        ParseCase{"one_x_pattern", 1520, head + u"152x,B\r\n9999,C\r\n"_s, u"B"_s, 1600, 1610},
        ParseCase{"two_and_three_x", 1520, head + u"1xxx,D\r\n15xx,E\r\n"_s, u"E"_s, 1600, 1610},
        ParseCase{"catch_all_only", 1520, head + u"9999,C\r\n"_s, u"C"_s, 1600, 1610},
        ParseCase{"no_match", 1520, head + u"1400,X\r\n"_s, QString(), 1600, 1610},
        ParseCase{"later_key_overwrites", 1520, head + u"1520,A\r\n1520,Z\r\n"_s, u"Z"_s, 1600, 1610},
        ParseCase{"value_keeps_commas", 1520, head + u"1520,a,b\r\n"_s, u"a,b"_s, 1600, 1610},
        ParseCase{"line_without_comma_has_no_value", 1520, head + u"1520\r\n9999,C\r\n"_s, u"C"_s, 1600, 1610},
        ParseCase{"current_install_ignores_table", 1600, head + u"9999,C\r\n"_s, QString(), 1600, 1610},
        ParseCase{"three_lines_only", 1520, u"1600\r\n1610\r\nお知らせ"_s, QString(), 1600, 1610},
        ParseCase{"non_numeric_version", 1520, u"abc\r\n16x\r\n\r\nNewLogin=ON\r\nHTTPS=ON\r\n9999,C\r\n"_s,
                  QString(), 0, 0},
        ParseCase{"lf_only_lines", 1520, u"1600\n1610\nx\nNewLogin=OFF\nHTTPS=OFF\n1520,A\n"_s, u"A"_s, 1600, 1610}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(VersionInfoParse, UpdateSourceAndVersions)
{
    const ParseCase &c = GetParam();
    const TVersionInfo info = TVersionInfo::Parse(c.text, c.installed);
    EXPECT_EQ(info.UpdateFilePath, c.updateFilePath);
    EXPECT_EQ(info.NEW_SysVer, c.newSys);
    EXPECT_EQ(info.NEW_ExeVer, c.newExe);
}

TEST(VersionInfo, FlagsAndNotice)
{
    TVersionInfo info = TVersionInfo::Parse(head, 1520);
    EXPECT_EQ(info.Mes, u"お知らせ"_s);
    EXPECT_TRUE(info.NewLogin);
    EXPECT_TRUE(info.isHTTPS);

    // Flags are exact texts; a short file leaves them off.
    info = TVersionInfo::Parse(u"1600\r\n1610\r\n\r\nnewlogin=on\r\nHTTPS=ON \r\n"_s, 1520);
    EXPECT_FALSE(info.NewLogin);
    EXPECT_FALSE(info.isHTTPS);
    info = TVersionInfo::Parse(u"1600\r\n1610\r\nx\r\n"_s, 1520);
    EXPECT_EQ(info.Mes, u"x"_s);
    EXPECT_FALSE(info.NewLogin);
}

TEST(VersionInfo, Compare)
{
    const struct
    {
        quint16 installed, latest;
        int result;
    } cases[] = {{1520, 1600, 1}, {1600, 1600, 0}, {1700, 1600, 0}, {0, 1600, -1}, {1520, 0, -1}};
    // Compare gives 1 when the installed version is older and 0 when it is equal or newer. It
    // gives -1 when either side is 0, as for an unread version.
    for (const auto &c : cases)
        EXPECT_EQ(TVersionInfo::Compare(c.installed, c.latest), c.result) << c.installed << " " << c.latest;
}

TEST(UpdaterCall, ArgumentsKeepThePasswordOffTheCommandLine)
{
    const struct
    {
        bool useProxy;
        QString user, password;
        QStringList arguments;
        QString envPassword;
    } cases[] = {
        {false, {}, {}, {u"https://u/p.zip"_s, u"TfrmVeltowMain"_s}, {}},
        {true, {}, {}, {u"https://u/p.zip"_s, u"TfrmVeltowMain"_s, u"proxy.local"_s, u"8080"_s}, {}},
        {true, u"taro"_s, u"secret"_s,
         {u"https://u/p.zip"_s, u"TfrmVeltowMain"_s, u"proxy.local"_s, u"8080"_s, u"taro"_s}, u"secret"_s},
        // The credentials go along even when the proxy is switched off.
        {false, u"taro"_s, u"secret"_s, {u"https://u/p.zip"_s, u"TfrmVeltowMain"_s, u"taro"_s}, u"secret"_s},
        {false, {}, u"secret"_s, {u"https://u/p.zip"_s, u"TfrmVeltowMain"_s, u"-"_s}, u"secret"_s},
    };
    // The password travels only in proxyPassword. The arguments carry the URL and
    // 'TfrmVeltowMain', then the proxy host and port when the proxy is on, then the user, or '-'
    // when only a password is given.
    for (const auto &c : cases) {
        const TUpdaterCall call =
            TUpdaterCall::Build(u"https://u/p.zip"_s, c.useProxy, u"proxy.local"_s, 8080, c.user, c.password);
        EXPECT_EQ(call.arguments, c.arguments);
        EXPECT_EQ(call.proxyPassword, c.envPassword);
        EXPECT_FALSE(call.arguments.contains(u"secret"_s));
    }
}

} // namespace
