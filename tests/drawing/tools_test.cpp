// The real check and print tools over the sample catalogue: exit codes, answer files, the PDF's
// text (pdftotext) and the DXF as a third-party reader sees it (ezdxf).
#include "app/cp932.h"
#include "drawing/shape_definition.h"
#include "drawing/shape_expression.h"

#include "test_support.h"

#include "drawing/solid_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An environment variable can override the folder of the running test executable.
QString toolsDir()
{
    // The tools are built into select-parts/ beside the test executables.
    return qEnvironmentVariable("VELTO_BUILD_BIN", QCoreApplication::applicationDirPath()) + u"/select-parts/"_s;
}

struct ToolRun
{
    int exitCode = -1;
    QString output;
};

// Runs a program with stdout and stderr merged and waits up to 60 s. A timeout or failed start
// gives -1 with Qt's error text as output, and an abnormal exit gives -2 instead of the exit code
// read from the process.
ToolRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {-1, p.errorString()};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAll())};
}

// A job folder with Print.Dat (code page 932) and the output folder it names.
class Job
{
public:
    // Every key a job normally carries gets a value, and overrides replace or add keys. An
    // override with an empty QString still writes the key with nothing after the equals sign,
    // which is how the job fault tests blank one key.
    explicit Job(const QString &code, const QMap<QString, QString> &overrides = {})
    {
        QMap<QString, QString> keys{
            {u"SIZE"_s, u"A4"_s}, {u"COPY"_s, u"1"_s}, {u"TIMEOUT"_s, u"60"_s}, {u"FORMAT"_s, u"1"_s},
            {u"TEMP_PATH"_s, out()}, {u"DXF"_s, u"ON"_s}, {u"SINACD"_s, code}, {u"SINANAME"_s, u"試験部品"_s},
            {u"USER_SINANM"_s, u"客先品名"_s}, {u"USER_SINACD"_s, u"UC-77"_s}, {u"TOKUNAME"_s, u"株式会社Holven"_s},
            {u"DRAFT"_s, u"山田"_s}, {u"DESIGN"_s, u"佐藤"_s}, {u"CHECK"_s, u"鈴木"_s}, {u"SURYO"_s, u"3"_s},
            {u"BUBAN"_s, u"B12"_s}, {u"ZAISITU"_s, u"SS400"_s}, {u"NETUSHORI"_s, u"調質"_s},
            {u"MENSHORI"_s, u"黒染め"_s}, {u"VER"_s, u"Velto Ver1.52"_s}, {u"COMMENT"_s, u"備考の文"_s},
            {u"CATALOGNO"_s, code}, {u"DIMFLG"_s, u"ON"_s}, {u"KIKAKUFLG"_s, u"ON"_s}, {u"KETAOVER"_s, code},
            {u"WEIGHT"_s, u"345"_s}};
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            keys.insert(it.key(), it.value());
        // Control keys are written first, in this fixed order, and take removes each from the map
        // so it is not repeated under [DATA]. STEP has no default, so it appears only when an
        // override adds it.
        static const QStringList control{u"SIZE"_s,      u"COPY"_s, u"TIMEOUT"_s, u"FORMAT"_s,
                                         u"TEMP_PATH"_s, u"DXF"_s,  u"STEP"_s};
        QString text = u"[CONTROL]\r\n"_s;
        for (const auto &k : control)
            if (keys.contains(k))
                text += k + u'=' + keys.take(k) + u"\r\n"_s;
        text += u"[DATA]\r\n"_s;
        // The remaining keys follow in QMap's sorted key order, each line ended with CRLF.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            text += it.key() + u'=' + it.value() + u"\r\n"_s;
        writeDat(text);
    }
    // writeDat can replace the whole file after construction, as the not-an-ini case does.
    void writeDat(const QString &text) const { Velto::Cp932::writeFile(dat(), text); }
    QString dat() const { return m_dir.filePath(u"Print.Dat"_s); }
    // TEMP_PATH points at tmp inside the job folder, where the tools write pdf.msg and
    // pdf_name.ini.
    QString out() const { return m_dir.filePath(u"tmp"_s); }
    QString answer(const QString &name) const { return QDir(out()).filePath(name); }
    // Only the first line of pdf.msg is returned; the result is empty when the tools wrote none.
    QString message() const
    {
        QFile f(answer(u"pdf.msg"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).section(u"\r\n"_s, 0, 0) : QString();
    }
    // Looks up a key in pdf_name.ini, read as code page 932. trimmed strips whitespace such as a
    // CRLF line's carriage return from the value, and a missing key gives an empty string.
    QString named(const QString &key) const
    {
        const QString ini = Velto::Cp932::readFile(answer(u"pdf_name.ini"_s));
        const auto m = QRegularExpression(u"^"_s + key + u"=(.*)$"_s, QRegularExpression::MultilineOption).match(ini);
        return m.captured(1).trimmed();
    }

private:
    // The temporary folder, and everything the tools wrote into it, is removed when the Job is
    // destroyed, so a Job must live until its files have been read.
    QTemporaryDir m_dir;
};

// Extracts the PDF's text with pdftotext, keeping the layout, to standard output.
QString pdfText(const QString &path)
{
    return run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s}).output;
}

// Opens and audits DXF files with ezdxf, one block of lines per file: "file=", the audit's
// "errors=N fixes=N", the version and units, the layers, every text of the model space
// ("text="), every dimension ("dim=" measurement|texts of its block|its style, or "?" for an
// undefined one), the longest horizontal outline and what ezdxf logged while reading ("log=").
QMap<QString, QString> dxfReports(const QStringList &paths)
{
    static const QString script = uR"PY(
import io, logging, sys, ezdxf
log = io.StringIO()
handler = logging.StreamHandler(log)
handler.setLevel(logging.INFO)
logging.getLogger("ezdxf").addHandler(handler)
logging.getLogger("ezdxf").setLevel(logging.INFO)
for path in sys.argv[1:]:
    print("file=" + path)
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("errors=%d fixes=%d" % (len(auditor.errors), len(auditor.fixes)))
    print("version=%s insunits=%s measurement=%s" % (doc.dxfversion, doc.header.get("$INSUNITS"), doc.header.get("$MEASUREMENT")))
    print("layers=" + ",".join(sorted(l.dxf.name for l in doc.layers)))
    longest = 0.0
    for e in doc.modelspace():
        if e.dxftype() == "TEXT":
            print("text=" + e.dxf.text)
        elif e.dxftype() == "DIMENSION":
            block = e.get_geometry_block()
            texts = ";".join(t.dxf.text for t in block.query("TEXT")) if block else "?"
            style = e.dxf.dimstyle if e.dxf.dimstyle in doc.dimstyles else "?"
            print("dim=%g|%s|%s" % (round(e.get_measurement(), 2), texts, style))
        elif e.dxftype() == "LINE" and e.dxf.layer == "OUTLINE" and abs(e.dxf.start.y - e.dxf.end.y) < 1e-6:
            longest = max(longest, abs(e.dxf.end.x - e.dxf.start.x))
    print("longest_outline=%g" % longest)
    print("log=" + log.getvalue().strip().replace("\n", " | "))
    log.seek(0)
    log.truncate(0)
)PY"_s;
    // All paths go to one Python process. Its output is split at each file= line, and lines before
    // the first are dropped. Any path without a block, e.g. when ezdxf raises on an earlier file
    // and the script stops, gets "failed: " followed by the whole output.
    const ToolRun r = run(u"/usr/bin/python3"_s, QStringList{u"-c"_s, script} + paths);
    QMap<QString, QString> reports;
    QString current;
    for (const QString &line : r.output.split(u'\n')) {
        if (line.startsWith(u"file="_s))
            current = line.mid(5);
        else if (!current.isEmpty())
            reports[current] += line + u'\n';
    }
    for (const QString &path : paths)
        if (!reports.contains(path))
            reports[path] = u"failed: "_s + r.output;
    return reports;
}

QString dxfReport(const QString &path)
{
    return dxfReports({path}).value(path);
}

// What a CAD user needs of every DXF: a clean file in millimetres whose dimensions are
// dimension objects of a defined style that measure what they say, and texts as they are.
void expectCleanDxf(const QString &report)
{
    // The report must open with a clean audit, then a header of DXF version AC1021 with $INSUNITS
    // 4 (millimetres) and $MEASUREMENT 1 (metric).
    EXPECT_TRUE(report.startsWith(u"errors=0 fixes=0\nversion=AC1021 insunits=4 measurement=1\n"_s))
        << qPrintable(report);
    EXPECT_TRUE(report.contains(u"\nlog=\n"_s)) << qPrintable(report); // nothing to repair or add on reading
    // A \U+ sequence in a text would mean a character stored as an escape instead of as itself.
    EXPECT_FALSE(report.contains(u"\\U+"_s)) << qPrintable(report);
    int dimensions = 0;
    for (const QString &line : report.split(u'\n')) {
        if (!line.startsWith(u"dim="_s))
            continue;
        ++dimensions;
        // A dimension line splits into measurement, block texts and style. The texts must end with
        // the measurement, so φ20 passes for 20. A "?" style means the dimension names a style
        // that is not defined.
        const QStringList parts = line.mid(4).split(u'|');
        ASSERT_EQ(parts.size(), 3) << qPrintable(line);
        EXPECT_EQ(parts[2], u"VELTO"_s) << qPrintable(line);
        EXPECT_TRUE(parts[1].endsWith(parts[0])) << "the text shows the measurement: " << qPrintable(line);
    }
    EXPECT_GE(dimensions, 2) << qPrintable(report); // at least the two sizes of a view
}

// The codes a designer starts from: each shape's default code (every field at its default and
// the first hole kind that has one) and one variant per further hole kind and per feature its
// default leaves off (a field whose default is 0), each in the first series that takes it.
QString fieldValue(const Velto::Drawing::ShapeField &f)
{
    if (!f.defaultValue.isEmpty())
        return f.defaultValue;
    if (!f.choices.isEmpty())
        return f.choices.first();
    return Velto::Drawing::formatNumber(f.min.value_or(0));
}

// With neither hole nor featureOn this builds the shape's default code. With a hole letter it uses
// that hole kind instead of the default hole. With featureOn it switches that value field on.
QString catalogueCode(const Velto::Drawing::ShapeDefinition &shape, const QString &hole,
                      const QString &featureOn)
{
    using Velto::Drawing::ShapeField;
    const ShapeField *needed = shape.field(hole.isEmpty() ? featureOn : hole);
    // For a mount type the series is the type after its last hyphen, and the code starts with
    // VADI. Otherwise the series is the type plus the first series value in which the needed field
    // is allowed, falling back to the first value.
    QString series = shape.type.section(u'-', -1);
    if (!shape.isMountType()) {
        QStringList values = shape.seriesField()->choices;
        if (values.isEmpty())
            values << fieldValue(*shape.seriesField());
        series = shape.type + values.first();
        for (const QString &v : values)
            if (!needed || needed->allowedIn(shape.type + v)) {
                series = shape.type + v;
                break;
            }
    }
    QStringList parts = shape.isMountType() ? QStringList{u"VADI"_s, series} : QStringList{series};
    parts << fieldValue(*shape.materialField());
    QString defaultHole;
    // The default hole is the first hole field, in definition order, that has a default and is
    // allowed in the series. If none qualifies, the default code carries no hole.
    for (const auto &f : shape.fields)
        if (f.role == ShapeField::Role::Hole && !f.defaultValue.isEmpty() && defaultHole.isEmpty() &&
            f.allowedIn(series))
            defaultHole = f.letters;
    const QString wantedHole = hole.isEmpty() ? defaultHole : hole;
    for (const auto &f : shape.fields) {
        if (!f.allowedIn(series))
            continue;
        if (f.role == ShapeField::Role::Hole && f.letters == wantedHole) {
            parts << f.letters + fieldValue(f);
        } else if (f.role == ShapeField::Role::Value &&
                   (f.with.isEmpty() ? f.required : f.with == wantedHole)) {
            QString value = fieldValue(f);
            if (f.letters == featureOn) {
                // The switched-on feature takes a quarter of its maximum, rounded to the step and
                // at least one step. E.g. max 40 with step 0.5 gives 40/4 = 10; with no maximum
                // the result is 4/4 = 1.
                const double step = f.step > 0 ? f.step : 1;
                value = Velto::Drawing::formatNumber(
                    std::max(step, std::round(f.max.value_or(4) / 4 / step) * step));
            }
            parts << f.letters + value;
        }
    }
    return parts.join(u'-');
}

// The default code comes first, then one code per hole kind and one per value field whose default
// is 0 but whose maximum is positive. A code equal to one already listed, such as the default hole
// kind's, is dropped.
QStringList catalogueCodes(const Velto::Drawing::ShapeDefinition &shape)
{
    using Velto::Drawing::ShapeField;
    QStringList codes{catalogueCode(shape, {}, {})};
    for (const auto &f : shape.fields) {
        QString code;
        if (f.role == ShapeField::Role::Hole)
            code = catalogueCode(shape, f.letters, {});
        else if (f.role == ShapeField::Role::Value && f.defaultValue == u"0"_s && f.max.value_or(0) > 0)
            code = catalogueCode(shape, {}, f.letters);
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

} // namespace

// Each sample code is checked and printed through the real tools, and its PDF text must hold the
// title block, its dimensions and the code. Afterwards all DXFs are audited in one ezdxf run.
TEST(DrawingTools, DrawEverySampleType)
{
    const struct
    {
        const char *code;
        QStringList dimensions; // texts of the drawing beside the title block
    } cases[] = {
        {"KPLA6-SS400-A100-B50", {u"100"_s, u"50"_s, u"6"_s}},
        {"KPLT12-A5052-A150-B80", {u"150"_s, u"80"_s, u"12"_s, u"1:2"_s}},
        {"KPHL9-SS400-A120-B60-P80-M6", {u"120"_s, u"80"_s, u"20"_s, u"2-φ6 キリ"_s}},
        {"KPHL12-SS400-A120-B60-P80-Z5", {u"2-M5座ぐり"_s}},
        {"KPHL9-SS400-A120-B60-P80-MA5.5-MB10", {u"2-長穴φ5.5×10"_s}},
        {"KPHL6-SS400-A120-B60-P80-F4", {u"2-M4皿"_s}},
        {"KBLK20-A5052-A50-B40", {u"50"_s, u"40"_s, u"20"_s}},
        {"KLBR3.2-SPCC-A60-B40-W50", {u"60"_s, u"40"_s, u"50"_s, u"t3.2"_s, u"R3.2"_s}},
        {"KSFT20-SUS304-L150", {u"150"_s, u"φ20"_s}},
        {"KSPC10-C3604-D20-L15", {u"15"_s, u"φ20"_s, u"φ10"_s}},
        {"KBHD6204-SS400-A80-B60", {u"φ47 H7"_s, u"4-M5座ぐり"_s}},
        {"KGRB20-SCM435-N30-M2", {u"φ64"_s, u"φ15"_s, u"歯数30"_s}},
        {"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]", {u"2-φ4.5"_s, u"60"_s}},
        {"VADI-VMTM-SS400-A80-W60-X10-V60-L30-[2,M2001]", {u"φ20 インロー穴"_s, u"2-M5座ぐり"_s}},
        {"VADI-VCYM-SS400-A80-B60-X12-M6-[3,C1001]", {u"4-M6皿"_s, u"12"_s}},
    };
    const QStringList titleBlock{u"試験部品"_s, u"客先品名"_s, u"UC-77"_s, u"株式会社Holven"_s, u"山田"_s,
                                 u"佐藤"_s,     u"鈴木"_s,     u"B12"_s,   u"SS400"_s,          u"調質"_s,
                                 u"黒染め"_s,   u"Velto Ver1.52"_s, u"備考の文"_s, u"345 g"_s, u"正面図"_s, u"側面図"_s};
    // Jobs are kept until the DXF pass because their temporary folders hold the files. unique_ptr
    // keeps each Job at a fixed address while the vector grows.
    std::vector<std::unique_ptr<Job>> jobs;
    QStringList dxfs;
    for (const auto &c : cases) {
        const QString code = QString::fromUtf8(c.code);
        SCOPED_TRACE(c.code);
        const Job &job = *jobs.emplace_back(std::make_unique<Job>(code));
        // ZezCheck with /C and ZezPrint with /S must both exit with 0, and success leaves no
        // pdf.msg behind.
        const ToolRun checked = run(toolsDir() + u"ZezCheck"_s, {u"/C"_s, job.dat()});
        ASSERT_EQ(checked.exitCode, 0) << qPrintable(job.message()) << qPrintable(checked.output);
        ASSERT_EQ(run(toolsDir() + u"ZezPrint"_s, {u"/S"_s, job.dat()}).exitCode, 0) << qPrintable(job.message());
        EXPECT_FALSE(QFile::exists(job.answer(u"pdf.msg"_s)));

        // The PDF and DXF paths are taken from pdf_name.ini, so the test depends on no naming
        // scheme.
        const QString pdf = job.named(u"PDF"_s);
        EXPECT_TRUE(pdf.endsWith(u".pdf"_s) && QFile::exists(pdf)) << qPrintable(pdf);
        const QString text = pdfText(pdf);
        for (const auto &expected : titleBlock + c.dimensions + QStringList{code})
            EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);
        dxfs << job.named(u"DXF"_s);
    }

    const QMap<QString, QString> reports = dxfReports(dxfs);
    // Reports are matched back by index, which holds because dxfs was filled in the order of
    // cases.
    for (qsizetype i = 0; i < dxfs.size(); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.code);
        const QString report = reports.value(dxfs[i]);
        expectCleanDxf(report);
        for (const auto &layer : {u"CENTER"_s, u"DIMENSIONS"_s, u"HIDDEN"_s, u"OUTLINE"_s, u"TITLE"_s})
            EXPECT_TRUE(report.contains(u"layers=0,"_s) && report.contains(layer)) << qPrintable(report);
        for (const auto &expected : c.dimensions)
            EXPECT_TRUE(report.contains(expected)) << qPrintable(expected);
        EXPECT_TRUE(report.contains(u"text=試験部品\n"_s));
        // The 1:2 plate is drawn at half size on paper, yet the DXF's longest horizontal outline
        // line and its 150 dimension keep the true 150 mm.
        if (QByteArray(c.code).startsWith("KPLT12")) { // drawn at 1:2, written at its true size
            EXPECT_TRUE(report.contains(u"longest_outline=150\n"_s)) << qPrintable(report);
            EXPECT_TRUE(report.contains(u"dim=150|150|VELTO\n"_s)) << qPrintable(report);
        }
    }
}

// Every shape of the delivered catalogue, drawn as a CAD user and a machinist take it: a DXF that
// a third-party reader opens without repairs, in millimetres, with dimension objects; a PDF with
// the code, the material and treatments, the projection method, the unit and the general
// tolerance, titled with the order code.
TEST(DrawingTools, EveryShapeOfTheCatalogue)
{
    struct Drawn
    {
        QString code;
        std::unique_ptr<Job> job;
    };
    std::vector<Drawn> drawn;
    // Definitions are found under the tools folder, so this covers what is installed beside the
    // tools.
    QDirIterator files(toolsDir(), {u"parts_*.xml"_s}, QDir::Files, QDirIterator::Subdirectories);
    int shapes = 0;
    while (files.hasNext()) {
        Velto::Drawing::ShapeDefinition shape;
        QString error;
        ASSERT_TRUE(Velto::Drawing::ShapeDefinition::load(files.next(), shape, error)) << qPrintable(error);
        ++shapes;
        for (const QString &code : catalogueCodes(shape)) {
            SCOPED_TRACE(code.toStdString());
            // The material key is set to the shape's default material so that the material in the
            // PDF matches the code's. The treatments are set to texts the PDF must then show.
            const QString material = fieldValue(*shape.materialField());
            auto job = std::make_unique<Job>(
                code, QMap<QString, QString>{{u"ZAISITU"_s, material},
                                             {u"NETUSHORI"_s, u"焼入れ焼戻し"_s},
                                             {u"MENSHORI"_s, u"無電解ニッケルめっき"_s}});
            const ToolRun checked = run(toolsDir() + u"ZezCheck"_s, {u"/C"_s, job->dat()});
            EXPECT_EQ(checked.exitCode, 0) << qPrintable(job->message());
            // The print tool must end with the same code as the check, so a code the check rejects
            // gets the same result when drawn.
            ASSERT_EQ(run(toolsDir() + u"ZezPrint"_s, {u"/S"_s, job->dat()}).exitCode, checked.exitCode);

            const QString pdf = job->named(u"PDF"_s);
            const QString text = pdfText(pdf);
            for (const QString &expected :
                 {code, u"材質"_s, material, u"焼入れ焼戻し"_s, u"無電解ニッケルめっき"_s, u"第三角法"_s,
                  u"単位：mm"_s, u"普通公差：JIS B 0405-m"_s})
                EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);
            // pdfinfo must show the order code as the document title and the creator set by the
            // tools.
            const QString info = run(u"pdfinfo"_s, {pdf}).output;
            EXPECT_TRUE(
                info.contains(QRegularExpression(u"Title: +"_s + QRegularExpression::escape(code) + u'\n')))
                << qPrintable(info);
            EXPECT_TRUE(info.contains(QRegularExpression(u"Creator: +Velto\n"_s))) << qPrintable(info);
            drawn.push_back({code, std::move(job)});
        }
    }
    EXPECT_GE(shapes, 12);
    EXPECT_GT(drawn.size(), size_t(shapes)); // the hole and slot variants too

    QStringList dxfs;
    for (const auto &d : drawn)
        dxfs << d.job->named(u"DXF"_s);
    const QMap<QString, QString> reports = dxfReports(dxfs);
    for (qsizetype i = 0; i < dxfs.size(); ++i) {
        SCOPED_TRACE(drawn[i].code.toStdString());
        expectCleanDxf(reports.value(dxfs[i]));
        EXPECT_TRUE(reports.value(dxfs[i]).contains(u"text="_s + drawn[i].code + u'\n'));
    }
}

// Each faulty code must give the same exit code from both tools. Where a message is listed, the
// first line of pdf.msg must match it exactly.
TEST(DrawingTools, ReportFaultsOfTheCode)
{
    const struct
    {
        const char *code;
        int exitCode;
        const char *message; // pdf.msg, first line
        bool drawn;
    } cases[] = {
        {"KPHL9-SS400-A700-B60-P80-M6", 4, "長さ(A)=700 は規格範囲外です（範囲：40～600mm）", true},
        {"KPLA6-SS400-A100-B50-Q3", 5, "パラメータ Q3 はこの型式にありません", true},
        {"KSPC10-C3604-D12-L15", 22, "外径Dは内径T＋3以上にしてください", true},
        {"KPLA6-SS400-A100-B50-A60", 1, "", true},
        {"KPLA6-SS400-SPCC-A100-B50", 2, "", true},
        {"KPHL9-SS400-A120-B60-P80-M6-M6", 3, "", true},
        {"KQQQ3-SS400-A1", 6, "形状定義がありません：KQQQ", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        Job job(QString::fromUtf8(c.code));
        EXPECT_EQ(run(toolsDir() + u"ZezCheck"_s, {u"/C"_s, job.dat()}).exitCode, c.exitCode);
        if (*c.message) {
            EXPECT_EQ(job.message(), QString::fromUtf8(c.message));
        }
        // pdf.msg is removed between the runs, so the second comparison sees the print tool's own
        // message.
        QFile::remove(job.answer(u"pdf.msg"_s));
        EXPECT_EQ(run(toolsDir() + u"ZezPrint"_s, {u"/S"_s, job.dat()}).exitCode, c.exitCode);
        if (*c.message) {
            EXPECT_EQ(job.message(), QString::fromUtf8(c.message));
        }
        // A drawing outside the standards is still made (the program may force it) and says so.
        EXPECT_EQ(QFile::exists(job.named(u"PDF"_s)), c.drawn);
        // Only drawn cases that list a message are checked for the out-of-standard mark.
        if (c.drawn && *c.message) {
            EXPECT_TRUE(pdfText(job.named(u"PDF"_s)).contains(u"※規格外"_s));
        }
    }
}

TEST(DrawingTools, ReportFaultsOfTheJob)
{
    Job good(u"KPLA6-SS400-A100-B50"_s);
    const QString check = toolsDir() + u"ZezCheck"_s, print = toolsDir() + u"ZezPrint"_s;
    // Without arguments the check tool exits with 8, and a Print.Dat that does not exist gives 7.
    // The print tool gives 18 for /S with /P and 19 with no switch.
    EXPECT_EQ(run(check, {}).exitCode, 8);
    EXPECT_EQ(run(check, {u"/C"_s, good.dat() + u".none"_s}).exitCode, 7);
    EXPECT_EQ(run(print, {u"/S"_s, u"/P"_s, good.dat()}).exitCode, 18);
    EXPECT_EQ(run(print, {good.dat()}).exitCode, 19);

    const struct
    {
        const char *key;
        int exitCode;
    } emptyKeys[] = {{"SIZE", 12}, {"COPY", 13}, {"SINACD", 14}, {"VER", 15}, {"CATALOGNO", 16}, {"DIMFLG", 17}};
    // Blanking any one of these keys must give its own exit code from both tools.
    for (const auto &k : emptyKeys) {
        Job job(u"KPLA6-SS400-A100-B50"_s, {{QString::fromLatin1(k.key), QString()}});
        EXPECT_EQ(run(check, {u"/C"_s, job.dat()}).exitCode, k.exitCode) << k.key;
        EXPECT_EQ(run(print, {u"/S"_s, job.dat()}).exitCode, k.exitCode) << k.key;
    }
    // An output folder that cannot be made: the drawing cannot be written.
    Job blocked(u"KPLA6-SS400-A100-B50"_s, {{u"TEMP_PATH"_s, good.dat()}});
    // TEMP_PATH names the other job's Print.Dat, an existing file, so no folder can be made there.
    EXPECT_EQ(run(print, {u"/S"_s, blocked.dat()}).exitCode, 21);

    Job notIni(u"KPLA6-SS400-A100-B50"_s);
    // The file is overwritten with text that has no section or key lines, which the check tool
    // reports as 10.
    notIni.writeDat(u"this is not\r\nan ini file\r\n"_s);
    EXPECT_EQ(run(check, {u"/C"_s, notIni.dat()}).exitCode, 10);
}

TEST(DrawingTools, HonourTheJobSwitches)
{
    // No DXF asked: an empty DXF key; no frame, no dimensions; A3; the standards check off.
    Job job(u"KPLA6-SS400-A100-B50-Q3"_s, {{u"DXF"_s, u"OFF"_s},
                                            {u"FORMAT"_s, u"0"_s},
                                            {u"DIMFLG"_s, u"OFF"_s},
                                            {u"KIKAKUFLG"_s, u"OFF"_s},
                                            {u"SIZE"_s, u"A3"_s}});
    // The code carries Q3, which the check reports as a fault, yet with KIKAKUFLG OFF printing
    // succeeds and the PDF carries no out-of-standard mark.
    ASSERT_EQ(run(toolsDir() + u"ZezPrint"_s, {u"/S"_s, job.dat()}).exitCode, 0);
    EXPECT_TRUE(job.named(u"DXF"_s).isEmpty());
    EXPECT_TRUE(job.named(u"STEP"_s).isEmpty());
    const QString pdf = job.named(u"PDF"_s);
    const ToolRun info = run(u"pdfinfo"_s, {pdf});
    // An A3 page is 1191 × 842 points in landscape.
    EXPECT_TRUE(info.output.contains(u"1191 x 842 pts (A3)"_s)) << qPrintable(info.output);
    const QString text = pdfText(pdf);
    // The look-behind and look-ahead stop 100 from matching inside the code's A100 or inside a
    // longer number, so only a standalone dimension text 100 counts.
    EXPECT_FALSE(text.contains(QRegularExpression(u"(?<![\\w.-])100(?![\\w.])"_s))) << qPrintable(text); // no dimensions
    EXPECT_FALSE(text.contains(u"※規格外"_s));
    const ToolRun fonts = run(u"pdffonts"_s, {pdf});
    // pdffonts must list the expected font family and report it as embedded.
    EXPECT_TRUE(fonts.output.contains(u"IPA"_s) && fonts.output.contains(u"yes"_s)) << qPrintable(fonts.output);
}

// With STEP ON the print tool writes a STEP file named after the code beside the PDF and DXF. Read
// back, it holds one solid, the code as product id, SINANAME as description, and the material.
TEST(DrawingTools, WriteTheSolidModelBesideTheDrawingWhenAsked)
{
    const QString code = u"KPHL9-SS400-A120-B60-P80-M6"_s;
    Job job(code, {{u"STEP"_s, u"ON"_s}});
    ASSERT_EQ(run(toolsDir() + u"ZezPrint"_s, {u"/S"_s, job.dat()}).exitCode, 0);
    EXPECT_FALSE(job.named(u"PDF"_s).isEmpty());
    EXPECT_FALSE(job.named(u"DXF"_s).isEmpty());
    const QString step = job.named(u"STEP"_s);
    ASSERT_TRUE(QFileInfo::exists(step)) << qPrintable(step);
    EXPECT_EQ(QFileInfo(step).fileName(), code + u".step"_s);
    Velto::Drawing::StepContents read;
    QString error;
    ASSERT_TRUE(Velto::Drawing::SolidModel::readStep(step, read, error)) << qPrintable(error);
    EXPECT_EQ(read.solids, 1);
    EXPECT_EQ(read.productId, code);
    EXPECT_EQ(read.productDescription, u"試験部品"_s);
    EXPECT_EQ(read.material, u"SS400"_s);
}

// The check command prints one tab-separated line per code with its result and message, and exits
// with 1 because at least one code fails.
TEST(DrawingTools, CommandLine)
{
    const QString cli = QCoreApplication::applicationDirPath() + u"/velto-cli"_s;
    const ToolRun checked =
        run(cli, {u"check"_s, u"KSFT20-SUS304-L150"_s, u"KSFT20-SUS304-L15000"_s, u"KQQQ1-SS400"_s});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.output,
              u"KSFT20-SUS304-L150\t0\t規格内です(Code=0)\n"
              u"KSFT20-SUS304-L15000\t4\t長さ(L)=15000 は規格範囲外です（範囲：20～1000mm）(Code=4)\n"
              u"KQQQ1-SS400\t6\t形状IDが見当たらない(Code=6)\n"_s);

    QTemporaryDir out;
    const QString pdf = out.filePath(u"shaft.pdf"_s), dxf = out.filePath(u"shaft.dxf"_s);
    EXPECT_EQ(run(cli, {u"draw"_s, u"KSFT20-SUS304-L150"_s, u"--pdf"_s, pdf, u"--dxf"_s, dxf}).exitCode, 0);
    EXPECT_TRUE(pdfText(pdf).contains(u"φ20"_s));
    expectCleanDxf(dxfReport(dxf));

    // Outside the standards: refused, unless forced.
    const QString forced = out.filePath(u"forced.pdf"_s);
    // An out-of-standard draw exits with 1 and writes nothing. With --force it still exits with 1
    // but writes the PDF, and a draw without any output path exits with 2.
    EXPECT_EQ(run(cli, {u"draw"_s, u"KSFT20-SUS304-L15000"_s, u"--pdf"_s, forced}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(forced));
    EXPECT_EQ(run(cli, {u"draw"_s, u"KSFT20-SUS304-L15000"_s, u"--pdf"_s, forced, u"--force"_s}).exitCode, 1);
    EXPECT_TRUE(QFile::exists(forced));
    EXPECT_EQ(run(cli, {u"draw"_s, u"KSFT20-SUS304-L150"_s}).exitCode, 2);
}
