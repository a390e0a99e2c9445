// velto-cli request with the check and drawing requests: the engine works with the
// installation's drawing tools, as the design window's engine does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Runs velto-cli "request", writes one XML request with fname and sinacd to stdin, and returns
// stdout; it returns "not started", or "failed" on a 60 s timeout or a nonzero exit.
QString request(const QString &fname, const QString &code)
{
    QProcess p;
    // Without --root: the build's own folder, with the delivered catalogue and the tools.
    p.start(QCoreApplication::applicationDirPath() + u"/velto-cli"_s, {u"request"_s});
    if (!p.waitForStarted())
        return u"not started"_s;
    p.write(QString(u"<request><fname>"_s + fname + u"</fname><sinacd>"_s + code + u"</sinacd></request>"_s)
                .toUtf8());
    // Stdin is closed after the single request so the child sees the end of its input.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return u"failed"_s;
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(CliCheckRequest, CheckAndDrawingRequestsAnswerWithTheToolsResult)
{
    struct Case
    {
        // An empty message means the answer must carry an empty message element, in either the
        // "<message></message>" or "<message/>" form.
        QString fname, code, status, message; // message: a part of it; empty: none
    };
    // The expected statuses are "0" for a valid code, "4" with 規格範囲外, and "6" with 形状IDが見当たらない.
    const Case cases[] = {
        {u"ZADO_CheckCode"_s, u"KLBR2.3-SPCC-A60-B40-W50"_s, u"0"_s, {}},
        {u"ZADO_CheckCode"_s, u"KSFT20-SUS304-L15000"_s, u"4"_s, u"規格範囲外"_s},
        {u"ZADO_CheckCode"_s, u"KQQQ1-SS400"_s, u"6"_s, u"形状IDが見当たらない"_s},
        // The drawing request answers the check at once; the drawing question is answered "No".
        {u"ZADO_MakeDrawing"_s, u"KPLA6-SS400-A100-B50"_s, u"0"_s, {}},
        {u"ZADO_MakeDrawing"_s, u"KPHL9-SS400-A700-B60-P80-M6"_s, u"4"_s, u"規格範囲外"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.fname + u' ' + c.code).toStdString());
        const QString out = request(c.fname, c.code);
        EXPECT_TRUE(out.contains(u"<fname>"_s + c.fname + u"</fname>"_s)) << qPrintable(out);
        EXPECT_TRUE(out.contains(u"<status>"_s + c.status + u"</status>"_s)) << qPrintable(out);
        if (c.message.isEmpty())
            EXPECT_TRUE(out.contains(u"<message></message>"_s) || out.contains(u"<message/>"_s))
                << qPrintable(out);
        else
            EXPECT_TRUE(out.contains(c.message)) << qPrintable(out);
    }
}

TEST(CliModel, WritesTheModelOfACodeWithinTheStandardsOrWhenForced)
{
    struct Case
    {
        // These are appended after "model CODE --step part.step".
        QStringList args; // after "model CODE --step FILE"
        QString code;
        int exitCode;
        bool written;
    };
    // The forced case still exits 1 but writes the STEP file, while the same code without --force
    // writes nothing.
    const Case cases[] = {
        {{u"--stl"_s, u"part.stl"_s}, u"KPHL9-SS400-A120-B60-P80-M6"_s, 0, true},
        {{}, u"VADI-VCYM-SS400-A80-B60-X12-M6"_s, 0, true},
        {{}, u"KSFT20-SUS304-L30"_s, 1, false}, // outside the standards: L below 2 × T
        {{u"--force"_s}, u"KSFT20-SUS304-L30"_s, 1, true},
        {{}, u"KQQQ1-SS400"_s, 1, false}, // no shape for the type
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.code + u' ' + c.args.join(u' ')).toStdString());
        QTemporaryDir dir;
        QProcess p;
        // Each case runs in its own temporary directory, so the relative "part.step" and
        // "part.stl" land there and vanish afterward.
        p.setWorkingDirectory(dir.path());
        p.start(QCoreApplication::applicationDirPath() + u"/velto-cli"_s,
                QStringList{u"model"_s, c.code, u"--step"_s, u"part.step"_s} + c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QFileInfo::exists(dir.filePath(u"part.step"_s)), c.written);
        if (c.args.contains(u"--stl"_s)) {
            // A binary STL has an 80-byte header plus a 4-byte count, so more than 84 bytes means
            // at least one triangle.
            EXPECT_GT(QFileInfo(dir.filePath(u"part.stl"_s)).size(), 84);
        }
    }
}

TEST(CliModel, TheMeshRequestAnswersTheModelOfTheCode)
{
    const QString out = request(u"ZADO_GetModel"_s, u"KPHL9-SS400-A120-B60-P80-M6"_s);
    EXPECT_TRUE(out.contains(u"<status>0</status>"_s)) << qPrintable(out.left(400));
    const auto element = [&](const QString &name) {
        // This returns the text between the first opening tag and the next closing tag of that
        // name, or an empty string when the tag is absent.
        return out.section(u"<"_s + name + u'>', 1).section(u"</"_s + name + u'>', 0, 0);
    };
    const QByteArray vertices = QByteArray::fromBase64(element(u"vertices"_s).toLatin1());
    const QByteArray triangles = QByteArray::fromBase64(element(u"triangles"_s).toLatin1());
    EXPECT_GT(vertices.size(), 0);
    // Both base64 blocks must decode to whole 12-byte units, and there must be at least some
    // vertex data.
    EXPECT_EQ(vertices.size() % 12, 0);
    EXPECT_EQ(triangles.size() % 12, 0);
    // The box is given with three decimals, from the origin to 120, 60, 9.
    EXPECT_EQ(element(u"box"_s), u"0.000,0.000,0.000,120.000,60.000,9.000"_s);
    // An unknown type is answered with status 1.
    EXPECT_TRUE(request(u"ZADO_GetModel"_s, u"KQQQ1-SS400"_s).contains(u"<status>1</status>"_s));
}

} // namespace
