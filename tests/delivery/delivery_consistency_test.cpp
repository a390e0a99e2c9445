// Consistency of the delivered sample catalogue: every table reads with the engine's reader, and
// every type, series, page, classification, actuator and document named by one table is found
// where the other tables and the program look for it.

#include "app/cp932.h"
#include "app/enc_ini_file.h"
#include "engine/catalogue_tables.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

// Every path in these tests is built by appending a relative name to this, so the trailing slash
// is required.
QString root()
{
    return VeltoTest::deliveryDir() + u'/';
}

IniTable table(const QString &name)
{
    // Resolves the bare table name under the delivery root with tablePath and loads it with the
    // engine's reader.
    return IniTable::load(tablePath(root(), name));
}

bool exists(const QString &relative)
{
    return QFileInfo::exists(root() + relative);
}

// A row with its key as column 0, as the engine builds it.
QStringList keyedRow(const IniTable::Entry &e)
{
    // Quotes the key and puts it in front of the value text, so splitCommaText returns the key at
    // index 0 followed by the value columns; the quotes keep the key as one field.
    return splitCommaText(QString(u'"' + e.first + u"\","_s + e.second));
}

int answerNames(const QString &key)
{
    // Counts the comma-separated element names listed for a function key in FUNCTION_RES_LIST; the
    // tests compare table row widths against this count.
    return int(splitCommaText(table(u"FunctionList.ini"_s).value(u"FUNCTION_RES_LIST", key)).size());
}

struct Series
{
    QString code;
    // Index 0 is the page, 1 the type, 3 the group ID, 5 the matrix ID, 6 and 7 the matrix cell,
    // 13 the event icon, and 14 and 15 the catalogue and price files.
    QStringList cols; // value columns of PARTS_RILOCODE_TBL.ini
};

QList<Series> allSeries()
{
    QList<Series> out;
    // Keys become series codes, in the order the table lists them.
    for (const auto &e : table(u"PARTS_RILOCODE_TBL.ini"_s).entries(u"RILOCODE"))
        out.append({e.first, splitCommaText(e.second)});
    return out;
}

QStringList catalogueTypes()
{
    QStringList types;
    // Column 1 of each series is its type; each type is kept once, in first-seen order.
    for (const Series &s : allSeries())
        if (!types.contains(s.cols.value(1)))
            types.append(s.cols.value(1));
    return types;
}

TEST(DeliveryTables, EveryTableIsCodePage932AndEveryLineParses)
{
    const QDir dir(root() + u"veltodb"_s);
    const QStringList files = dir.entryList({u"*.ini"_s}, QDir::Files);
    // Requiring at least 30 tables makes an empty or misplaced directory fail instead of passing
    // with nothing checked.
    ASSERT_GE(files.size(), 30);
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        const QString text = Velto::Cp932::decode(bytes);
        // Decoding and then encoding must give back the same bytes; bytes that are not valid code
        // page 932 do not survive the round trip.
        EXPECT_EQ(Velto::Cp932::encode(text), bytes) << name.toStdString() << " is not clean code page 932";
        // inSection turns true at the first header; scrambled holds only while the current section
        // is [ENC], whose lines are exempt from the key=value rule.
        bool inSection = false, scrambled = false;
        for (const QString &line : text.split(u'\n')) {
            const QString l = line.trimmed();
            if (l.isEmpty())
                continue;
            if (l.startsWith(u'[') && l.endsWith(u']')) {
                inSection = true;
                scrambled = l == u"[ENC]"; // the scrambled copy for the code check window
                continue;
            }
            // Outside [ENC], every nonblank line must contain '=' and come after some section
            // header; a line before the first header fails even if it has an '='.
            EXPECT_TRUE(scrambled || (inSection && l.contains(u'=')))
                << name.toStdString() << ": stray line " << l.toStdString();
        }
        EXPECT_TRUE(IniTable::load(dir.filePath(name)).exists());
    }
    // These files sit in the delivery root rather than in veltodb, so only their presence is
    // checked.
    for (const QString &name : {u"Browser.ini"_s, u"Control.ini"_s, u"MCALENDAR.INI"_s})
        EXPECT_TRUE(exists(name)) << name.toStdString();
}

TEST(DeliveryTypes, EveryTypeHasShapeFolderTypeRowMaterialsAndWeightClass)
{
    const QStringList types = catalogueTypes();
    // At least ten distinct types guards against an empty or truncated series table.
    ASSERT_GE(types.size(), 10);
    const IniTable typeInfo = table(u"TB_TYPE_INFO.ini"_s);
    const IniTable calc = table(u"VELTO_CALC_DATA.ini"_s);
    const IniTable material = table(u"TB_NAME_MATERIAL_M.ini"_s);
    for (const QString &type : types) {
        SCOPED_TRACE(type.toStdString());
        // The shape folder is named by the type under its first letter: for a type KPLA it is
        // select-parts/K/KPLA.
        EXPECT_TRUE(QFileInfo(root() + u"select-parts/"_s + type.left(1) + u'/' + type).isDir());
        EXPECT_EQ(splitCommaText(typeInfo.value(u"DATA", type)).size(), 3);
        EXPECT_FALSE(GetTypeName(type, root()).isEmpty());

        const QStringList cls = splitCommaText(calc.value(u"TYPES", type));
        ASSERT_FALSE(cls.value(0).isEmpty());
        // Column 0 of the TYPES row names the weight class and column 1 marks a bearing type; a
        // bearing is looked up in BEARING, so only that section must be nonempty, while every
        // other class needs a CALC_FORM formula.
        if (cls.value(1) == u"1") {
            EXPECT_FALSE(calc.keys(u"BEARING").isEmpty());
        } else {
            EXPECT_FALSE(calc.value(u"CALC_FORM", cls.value(0)).isEmpty()) << "class " << cls.value(0).toStdString();
        }

        bool hasMaterial = false;
        for (const auto &e : material.entries(u"DATA")) {
            if (!e.first.startsWith(type))
                continue;
            hasMaterial = true;
            // Material keys start with the type, and the material is everything after the first
            // hyphen: a key KPLA-SS400 gives SS400.
            const QString mate = e.first.section(u'-', 1);
            // A specific gravity may come from either MATE or MATE_DUP.
            EXPECT_TRUE(!calc.value(u"MATE", mate).isEmpty() || !calc.value(u"MATE_DUP", mate).isEmpty())
                << "no specific gravity for " << mate.toStdString();
        }
        EXPECT_TRUE(hasMaterial);
    }
}

TEST(DeliverySeries, EverySeriesHasItsPageGroupMatrixCellPicturesAndDocuments)
{
    const QList<Series> series = allSeries();
    ASSERT_GE(series.size(), 40);
    const IniTable groups = table(u"PARTS_GROUP_TBL.ini"_s);
    const IniTable matrix = table(u"PARTS_MATRIX_TBL.ini"_s);
    const IniTable pageTable = table(u"PARTS_PAGE_TBL.ini"_s);
    const IniTable typeInfo = table(u"TB_TYPE_INFO.ini"_s);

    QSet<QString> pages;
    // Page codes are column 0 of PAGE_NAME rows 1 to CNT; rows numbered beyond CNT are not read.
    for (int i = 1; i <= pageTable.value(u"PAGE_NAME", u"CNT").toInt(); ++i)
        pages.insert(splitCommaText(pageTable.value(u"PAGE_NAME", QString::number(i))).value(0));
    // The key is the matrix ID; the pair counts that matrix's row labels and column labels.
    QHash<QString, QPair<int, int>> axes; // matrix ID -> (row labels, column labels)
    for (int i = 1; i <= matrix.value(u"MATRIX", u"CNT").toInt(); ++i) {
        const QStringList m = splitCommaText(matrix.value(u"MATRIX", QString::number(i)));
        // A MATRIX row whose column 1 is 1縦軸 counts as a row label, and any other row counts as a
        // column label.
        auto &a = axes[m.value(0)];
        (m.value(1) == u"1縦軸" ? a.first : a.second) += 1;
    }

    QSet<QString> pagesUsed;
    // These become true once any series sets column 2 or column 12 to 1, so the sample catalogue
    // must cover both the shared case and the hidden case.
    bool shared = false, hidden = false;
    for (const Series &s : series) {
        SCOPED_TRACE(s.code.toStdString());
        // Column 15 is indexed below, so sixteen columns are the minimum.
        ASSERT_GE(s.cols.size(), 16);
        // A series code begins with its type, as KPLA6 begins with KPLA.
        EXPECT_TRUE(s.code.startsWith(s.cols[1]));
        EXPECT_TRUE(pages.contains(s.cols[0]));
        pagesUsed.insert(s.cols[0]);
        shared |= s.cols[2] == u"1";
        hidden |= s.cols[12] == u"1";

        const QStringList g = splitCommaText(groups.value(u"GROUP", s.cols[3]));
        // The group row is taken from the series' column 3. Its column 3 must be the series'
        // matrix ID, and its columns 4 and 5 must match the label counts found in the matrix
        // table.
        ASSERT_GE(g.size(), 7) << "group " << s.cols[3].toStdString();
        EXPECT_EQ(g[3], s.cols[5]);
        EXPECT_EQ(s.cols[5], u'M' + s.cols[3]); // a group opens the matrix "M" + its ID
        ASSERT_TRUE(axes.contains(s.cols[5]));
        EXPECT_EQ(axes[s.cols[5]], qMakePair(g[4].toInt(), g[5].toInt()));
        // The matrix cell in columns 6 and 7 is 1-based within those counts: with 3 row labels and
        // 4 column labels, the cell can run from (1,1) to (3,4).
        EXPECT_GE(s.cols[6].toInt(), 1);
        EXPECT_LE(s.cols[6].toInt(), g[4].toInt());
        EXPECT_GE(s.cols[7].toInt(), 1);
        EXPECT_LE(s.cols[7].toInt(), g[5].toInt());

        EXPECT_EQ(splitCommaText(typeInfo.value(u"DATA", s.code)).size(), 3);
        QStringList materials;
        // Every material row the engine reads for the series must have exactly as many columns as
        // zado_getmaterial_m has answer names.
        ReadMaterialRows(s.code, QString(), materials, root());
        EXPECT_FALSE(materials.isEmpty());
        for (const QString &row : materials)
            EXPECT_EQ(splitCommaText(row).size(), answerNames(u"zado_getmaterial_m"_s)) << row.toStdString();

        // The photo and the drawing are named by the series code and the group picture by the
        // group ID; columns 14 and 15 give the catalogue PDF and price file names.
        const QStringList files{QString(u"Doc/photo/"_s + s.code + u".jpg"_s),
                                QString(u"Doc/draw/"_s + s.code + u".jpg"_s),
                                QString(u"Doc/group/"_s + s.cols[3] + u".jpg"_s),
                                QString(u"Doc/catalogpdf/"_s + s.cols[14]), QString(u"Doc/Price/"_s + s.cols[15])};
        for (const QString &f : files)
            EXPECT_TRUE(exists(f)) << f.toStdString();
    }
    // At least five distinct pages must be used, so the tree and page checks cover more than a
    // single page.
    EXPECT_GE(pagesUsed.size(), 5);
    EXPECT_TRUE(shared);
    EXPECT_TRUE(hidden);
}

struct Node
{
    // Depth in the classification tree, from 1 to 4.
    int level;
    // At level 1 the id is the first two characters of the index key; at deeper levels it is the
    // whole key of the row that created the node.
    QString id, caption;
    // The node one level up from the same row, or null at level 1; the nodes vector owns all of
    // them.
    Node *parent;
};

TEST(DeliveryClassification, EveryPageLinkAndSimilarCodeClassificationIsANodeOfTheTree)
{
    // Built as the guide window builds its tree: a node per new (prefix, caption) at each level.
    std::vector<std::unique_ptr<Node>> nodes;
    auto find = [&](int level, const QString &prefix, const QString &caption) -> Node * {
        // Nodes match on level and caption and on a level-dependent prefix of the id: 2 characters
        // at level 1, 3 at level 2, 5 at level 3 and 7 at level 4. Entry 0 is padding so that the
        // level can be used directly as the index.
        static const int len[] = {0, 2, 3, 5, 7};
        for (auto &n : nodes)
            if (n->level == level && n->id.left(len[level]) == prefix.left(len[level]) && n->caption == caption)
                return n.get();
        return nullptr;
    };
    QSet<QString> shown;
    for (const auto &e : table(u"PARTS_INDEX_TBL.ini"_s).entries(u"BUNRUI_INDEX")) {
        const QStringList c = splitCommaText(e.second);
        ASSERT_GE(c.size(), 8) << e.first.toStdString();
        Node *parent = nullptr;
        // Columns 0 to 3 hold the captions for levels 1 to 4, and descent stops at the first empty
        // caption.
        for (int level = 1; level <= 4 && !c[level - 1].isEmpty(); ++level) {
            Node *n = find(level, e.first, c[level - 1]);
            if (!n) {
                nodes.push_back(std::make_unique<Node>(
                    Node{level, level == 1 ? e.first.left(2) : e.first, c[level - 1], parent}));
                n = nodes.back().get();
                // Column 6 equal to 1 hides the node. Only newly created nodes are added to shown,
                // so a node first created by a hidden row stays hidden even if a later row reuses
                // it.
                if (c[6] != u"1")
                    shown.insert(n->id);
            }
            parent = n;
        }
    }
    for (const QString &id : shown)
        EXPECT_TRUE(exists(u"Doc/bunrui/"_s + id + u".jpg"_s)) << id.toStdString();

    const IniTable pageTable = table(u"PARTS_PAGE_TBL.ini"_s);
    QSet<QString> pageNumbers;
    for (int i = 1; i <= pageTable.value(u"PAGE_NAME", u"CNT").toInt(); ++i) {
        const QStringList p = splitCommaText(pageTable.value(u"PAGE_NAME", QString::number(i)));
        // Each page row needs at least nine columns; its column 1 is the classification node the
        // page hangs under, and that node must be shown.
        ASSERT_GE(p.size(), 9);
        EXPECT_TRUE(shown.contains(p[1])) << "page " << p[0].toStdString() << " class " << p[1].toStdString();
        pageNumbers.insert(p[0]);
        EXPECT_TRUE(exists(u"Doc/page/"_s + p[0] + u".jpg"_s));
    }

    // Links of the local product search: "#VELTO:" four values naming a node (an ID with "00"
    // in characters 4-5 selects that node's parent), ".html?itemId=" a page.
    QDirIterator it(root() + u"Doc/products"_s, {u"*.html"_s}, QDir::Files, QDirIterator::Subdirectories);
    int links = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // The VELTO capture runs up to the next double quote; the itemId capture takes at most
        // eight characters.
        static const QRegularExpression velto(u"#VELTO:([^\"]*)"_s), item(u"\\.html\\?itemId=([^\"]{1,8})"_s);
        for (const auto &m : velto.globalMatch(html)) {
            QStringList v;
            // Each &-separated pair contributes only the text after its '='.
            for (const QString &pair : m.captured(1).split(u"&"_s))
                v.append(pair.section(u'=', 1));
            ASSERT_EQ(v.size(), 4) << m.captured(0).toStdString();
            // The four values rebuild a node id as first+second+third, a hyphen, then the fourth:
            // values 01, 2, 03 and 4 give 01203-4.
            const QString id = v[0] + v[1] + v[2] + u'-' + v[3];
            EXPECT_TRUE(shown.contains(id)) << it.fileName().toStdString() << ": " << id.toStdString();
            ++links;
        }
        for (const auto &m : item.globalMatch(html))
            EXPECT_TRUE(pageNumbers.contains(m.captured(1))) << m.captured(0).toStdString();
    }
    // At least one VELTO link must be found, so an empty products folder cannot pass.
    EXPECT_GT(links, 0);

    QSet<QString> seriesCodes;
    for (const Series &s : allSeries())
        seriesCodes.insert(s.code);
    const auto similar = table(u"VELTO_NEARLY_CODE.ini"_s).entries(u"DATA");
    // Each similar-code row must have nine fields, with its key counted as column 0.
    EXPECT_GE(similar.size(), 50);
    for (const auto &e : similar) {
        const QStringList r = keyedRow(e);
        ASSERT_EQ(r.size(), 9) << e.first.toStdString();
        // Column 5 must be a series code. When column 6 names a classification node, that node
        // must be shown and the product page in column 7 must exist.
        EXPECT_TRUE(seriesCodes.contains(r[5])) << r[5].toStdString();
        if (!r[6].isEmpty()) {
            EXPECT_TRUE(shown.contains(r[6])) << r[6].toStdString();
            EXPECT_TRUE(exists(u"Doc/products/"_s + r[7])) << r[7].toStdString();
        }
    }
}

// The answer row of a target request is master columns + direction (+ rod) + detail columns; its
// length must equal the element names of the target number.
TEST(DeliveryActuators, EveryMasterRowHasItsPatternAndDetailRowsAndFitsTheAnswerNames)
{
    struct Family
    {
        QString master;
        // Index of the mount type in the rebuilt row; that mount type is used to look up the
        // pattern row.
        int mountColumn;
    };
    QSet<QString> sensorClasses;
    for (const Family &f : {Family{u"TB_SENSOR_MST.ini"_s, 6}, Family{u"TB_MOTER_MST.ini"_s, 7},
                            Family{u"TB_CYLINDER_MST.ini"_s, 6}}) {
        SCOPED_TRACE(f.master.toStdString());
        const IniTable mst = table(f.master);
        const bool cylinder = f.master.contains(u"CYLINDER");
        const int makers = mst.value(u"MAKER", u"CNT").toInt();
        EXPECT_GE(makers, 2);
        for (int m = 1; m <= makers; ++m) {
            // Each MAKER entry from 1 to CNT names the section that holds that maker's rows.
            const auto rows = mst.entries(mst.value(u"MAKER", QString::number(m)));
            ASSERT_FALSE(rows.isEmpty());
            for (const auto &e : rows) {
                // Keys are a prefix and a sequence joined by character 1. Non-cylinder rows become
                // seq followed by the value columns; cylinder rows become seq, then the prefix,
                // then the value columns.
                const QString prefix = e.first.section(QChar(1), 0, 0), seq = e.first.section(QChar(1), 1);
                QStringList row = splitCommaText(e.second);
                row.prepend(cylinder ? prefix : QString());
                if (!cylinder)
                    row.removeFirst();
                row.prepend(seq);
                SCOPED_TRACE(seq.toStdString());
                const QString mount = row.value(f.mountColumn);
                QStringList pattern;
                if (f.master.contains(u"SENSOR")) {
                    ASSERT_GE(row.size(), 10);
                    // Column 9 holds the sensor class. It chooses the detail table and the minimum
                    // detail width: S0 uses NEJI with 1, S1 uses MARU with 2 and S2 uses HAKO with
                    // 20.
                    const QString cls = row[9];
                    sensorClasses.insert(cls);
                    const QHash<QString, QPair<QString, int>> detail{
                        {u"S0"_s, {u"TB_NEJI_SENSOR_DTL.ini"_s, 1}},
                        {u"S1"_s, {u"TB_MARU_SENSOR_DTL.ini"_s, 2}},
                        {u"S2"_s, {u"TB_HAKO_SENSOR_DTL.ini"_s, 20}}};
                    ASSERT_TRUE(detail.contains(cls));
                    const auto [file, n] = detail[cls];
                    EXPECT_GE(splitCommaText(table(file).value(u"DATA", seq)).size(), n);
                    const int target = cls == u"S0" ? 1 : cls == u"S1" ? 2 : 3;
                    // The target answer is ten master columns plus the detail width, and class S0,
                    // S1 or S2 maps to target 1, 2 or 3.
                    EXPECT_EQ(10 + n, answerNames(u"zado_gettargetinfo1_"_s + QString::number(target)));
                    EXPECT_TRUE(ReadPatternRow(tablePath(root(), u"TB_MTYPE_SENSOR.ini"_s), mount, pattern, 18));
                } else if (!cylinder) {
                    const IniTable dtl = table(u"TB_MOTER_DTL.ini"_s);
                    // The detail width is 23 when the CONFIG VER string compares at or above
                    // "2.50", else 15; the comparison is between strings, not numbers. The next
                    // check requires the delivered table to take the 23 branch.
                    const int n = dtl.value(u"CONFIG", u"VER").compare(u"2.50"_s) >= 0 ? 23 : 15;
                    EXPECT_EQ(n, 23);
                    EXPECT_GE(splitCommaText(dtl.value(u"DATA", seq)).size(), n);
                    EXPECT_EQ(10 + n, answerNames(u"zado_gettargetinfo2"_s));
                    EXPECT_TRUE(ReadPatternRow(tablePath(root(), u"TB_MTYPE_MOTER.ini"_s), mount, pattern, 14));
                } else {
                    ASSERT_GE(row.size(), 16);
                    for (int kind = 0; kind < 3; ++kind) {
                        const QString dir = QString::number(kind);
                        // Columns 13 to 15 each hold a flag for directions 0 to 2. A flag of "0"
                        // takes the detail from the centre table, keyed seq, char 1, direction,
                        // with at least 16 columns; any other value takes it from the end-face
                        // table, keyed seq, char 1, direction, char 1, '#', with at least 23.
                        if (row[13 + kind] == u"0") {
                            EXPECT_GE(splitCommaText(table(u"TB_CENTER_CYL_DTL.ini"_s)
                                                         .value(u"DATA", QString(seq + QChar(1) + dir))).size(), 16);
                        } else {
                            EXPECT_GE(splitCommaText(table(u"TB_TANMEN_CYL_DTL.ini"_s)
                                                         .value(u"DATA", QString(seq + QChar(1) + dir + QChar(1) + u'#')))
                                          .size(), 23);
                        }
                    }
                    // 16 master columns, plus 1 direction column, plus 16 centre detail columns.
                    EXPECT_EQ(16 + 1 + 16, answerNames(u"zado_gettargetinfo3_1"_s));
                    // 16 master columns, plus the direction and rod columns, plus 23 end-face
                    // detail columns.
                    EXPECT_EQ(16 + 2 + 23, answerNames(u"zado_gettargetinfo3_2"_s));
                    // The mount may appear in either pattern table; the end-face table is read
                    // only when the centre lookup fails.
                    EXPECT_TRUE(
                        ReadPatternRow(tablePath(root(), u"TB_MTYPE_CENTER_CYL.ini"_s), mount, pattern, 11) ||
                        ReadPatternRow(tablePath(root(), u"TB_MTYPE_TANMEN_CYL.ini"_s), mount, pattern, 15));
                }
                // Each mount type must resolve to exactly one pattern entry.
                EXPECT_EQ(pattern.size(), 1) << "mount type " << mount.toStdString();
            }
        }
    }
    // All three sensor classes must occur in the sample, so that each branch above runs at least
    // once.
    EXPECT_EQ(sensorClasses, (QSet<QString>{u"S0"_s, u"S1"_s, u"S2"_s}));

    // Every pattern row fits its answer names.
    for (const auto &[file, fn, n] : {std::tuple{u"TB_MTYPE_SENSOR.ini"_s, u"zado_getpattern_sensor"_s, 18},
                                      std::tuple{u"TB_MTYPE_MOTER.ini"_s, u"zado_getpattern_moter"_s, 14},
                                      std::tuple{u"TB_MTYPE_CENTER_CYL.ini"_s, u"zado_getpattern_center_cyl"_s, 11},
                                      std::tuple{u"TB_MTYPE_TANMEN_CYL.ini"_s, u"zado_getpattern_tanmen_cyl"_s, 15}}) {
        // Each pattern table's function lists exactly n answer names, and every row, with its key
        // counted, has that same width.
        EXPECT_EQ(answerNames(fn), n);
        for (const auto &e : table(file).entries(u"DATA"))
            EXPECT_EQ(keyedRow(e).size(), n) << file.toStdString() << " " << e.first.toStdString();
    }
}

TEST(DeliveryDocuments, EveryDocumentAndFormARowNamesExists)
{
    const IniTable pdf = table(u"TB_TYPE_INFO_PDF.ini"_s);
    // DIR is a prefix for the PDF names. Rows 1 to CNT of the PDF section name a file in column 2,
    // and every DATA row has one column per PDF.
    const QString dir = pdf.value(u"PATH", u"DIR");
    const int count = pdf.value(u"PDF", u"CNT").toInt();
    EXPECT_GE(count, 3);
    for (int i = 1; i <= count; ++i)
        EXPECT_TRUE(exists(dir + splitCommaText(pdf.value(u"PDF", QString::number(i))).value(2))) << i;
    for (const auto &e : pdf.entries(u"DATA"))
        EXPECT_EQ(splitCommaText(e.second).size(), count) << e.first.toStdString();

    const IniTable typeInfo = table(u"TB_TYPE_INFO.ini"_s);
    const QString pdfDir = pdf.value(u"PATH", u"PDF_DIR");
    for (const auto &e : typeInfo.entries(u"DATA")) {
        const QString code = splitCommaText(e.second).value(0);
        // Only types listed in TB_TYPE_INFO that are not series, and whose column 0 is not
        // 0000000, need the fallback product page.
        if (code != u"0000000" && table(u"PARTS_RILOCODE_TBL.ini"_s).value(u"RILOCODE", e.first).isEmpty()) {
            // the product page falls back to "P" + the page code
            const QString page = code.startsWith(u'M') ? QString::asprintf("%.4d", code.mid(1, 4).toInt()) : code;
            EXPECT_TRUE(exists(pdfDir + u'P' + page + u".pdf"_s)) << e.first.toStdString();
        }
    }

    for (const auto &e : table(u"ZEZ_TYPE_CHECK.ini"_s).entries(u"TUIKA_PRICE_PDF")) {
        // An empty value means the type has no extra price PDF.
        if (!e.second.isEmpty()) {
            EXPECT_TRUE(exists(u"Doc/Price/P"_s + e.second + u"-P.pdf"_s)) << e.second.toStdString();
        }
    }

    // Browser.ini sits in the delivery root rather than veltodb, so it is loaded by its direct
    // path.
    const IniTable browser = IniTable::load(root() + u"Browser.ini"_s);
    for (const QString &key : {u"VELTO_MANUAL"_s, u"TOUROKU_FAX"_s, u"TOUROKU_PDF"_s, u"FINDTOKUCD_PDF"_s})
        EXPECT_TRUE(exists(u"pdf/"_s + browser.value(u"PDF", key))) << key.toStdString();
    for (const QString &key : {u"URL_VELTO_KENSAKU_TOP"_s, u"URL_VELTO_PARTS_LIST"_s, u"URL_VELTO_LOCAL"_s})
        EXPECT_TRUE(exists(browser.value(u"URLS", key).replace(u'\\', u'/'))) << key.toStdString();
    for (const QString &form : {u"エントリカード（カタログ送付先の登録・変更）.pdf"_s, u"カタログ送付請求カード.pdf"_s,
                                u"コミュニケーションカード（お問合せ用ＦＡＸフォーム）.pdf"_s, u"Velto特注依頼書.pdf"_s})
        EXPECT_TRUE(exists(u"pdf/"_s + form)) << form.toStdString();
    for (const QString &f : {u"Doc/holvencp/VeltoMenu.pdf"_s, u"Doc/no_data.jpg"_s, u"Doc/no_data120.jpg"_s,
                             u"Doc/img/spacer.bmp"_s, u"Doc/img/btn_catalog.jpg"_s, u"Doc/img/btn_price.jpg"_s,
                             u"Doc/img/btn_sekkei.jpg"_s, u"Doc/img/btn_favorite.jpg"_s})
        EXPECT_TRUE(exists(f)) << f.toStdString();
    for (const Series &s : allSeries()) {
        // A column 13 value other than "0" names the event icon image of the series.
        if (s.cols[13] != u"0") {
            EXPECT_TRUE(exists(u"Doc/img/evt_icon"_s + s.cols[13] + u".jpg"_s));
        }
    }
}

TEST(DeliveryTables, ScrambledOptionKeysMatchThePlainOnes)
{
    const QString path = tablePath(root(), u"TB_TYPE_INFO.ini"_s);
    const Velto::TEncMemIniFile scrambled(path);
    const QStringList plain = IniTable::load(path).keys(u"V1_OPT");
    EXPECT_FALSE(plain.isEmpty());
    // The scrambled reader must return the same V1_OPT keys, in the same order, as the plain
    // reader.
    EXPECT_EQ(scrambled.ReadSection(u"V1_OPT"_s), plain);
}

// The thickness rule lists exactly the series whose thickness is a decimal (the L-brackets'
// 1.6 … 4.5): the configurator accepts a decimal thickness for those and a whole one for every
// other series, and the old-code conversion writes their thickness with a decimal.
TEST(DeliveryTables, ThicknessRuleListsTheDecimalSeries)
{
    const IniTable zez = table(u"ZEZ_TYPE_CHECK.ini"_s);
    // The capture is the trailing number after the leading capitals: KLBR3.2 gives 3.2, a decimal,
    // and KPLA6 gives 6. Codes with anything after the number do not match and are skipped.
    static const QRegularExpression seriesValue(u"^[A-Z]+([0-9.]+)$"_s);
    int decimals = 0;
    for (const Series &s : allSeries()) {
        const auto m = seriesValue.match(s.code);
        if (!m.hasMatch())
            continue;
        const bool decimal = m.captured(1).contains(u'.');
        decimals += decimal;
        // A series must have the rule value 1 exactly when its thickness is a decimal; a missing
        // rule counts as a whole thickness.
        EXPECT_EQ(zez.value(u"T_VALUE_CHECK", s.code) == u"1"_s, decimal) << s.code.toStdString();
    }
    EXPECT_GE(decimals, 4);
}

TEST(DeliveryTables, RuleTablesHaveEveryRuleAndWellFormedTemplates)
{
    const IniTable zez = table(u"ZEZ_TYPE_CHECK.ini"_s);
    // Every rule section the conversions consult must have at least one key.
    for (const auto section : {u"MITAIOU", u"HAISHI_TYPE", u"HAISHI_MATE", u"HAISHI_OPT", u"CHG_TYPE",
                               u"T_VALUE_CHECK", u"RILOCODE", u"TUIKA_PRICE_PDF"})
        EXPECT_FALSE(zez.keys(section).isEmpty()) << QStringView(section).toString().toStdString();
    QSet<QString> trevo;
    for (const auto &e : zez.entries(u"TREVO"))
        trevo.insert(e.second);
    // TREVO values must be only 1 and 2, and both must appear.
    EXPECT_EQ(trevo, (QSet<QString>{u"1"_s, u"2"_s}));

    for (const QString &file : {u"STD_TO_VELTO_DATA.ini"_s, u"CNV_TO_10STD_DATA.ini"_s}) {
        for (const auto &e : table(file).entries(u"DATA")) {
            const QString &t = e.second;
            SCOPED_TRACE(file.toStdString() + " " + e.first.toStdString());
            // Brace pairs and angle pairs must balance, and each template holds exactly one
            // square-bracket pair.
            EXPECT_EQ(t.count(u'{'), t.count(u'}'));
            EXPECT_EQ(t.count(u'<'), t.count(u'>'));
            EXPECT_EQ(t.count(u'['), 1);
            EXPECT_EQ(t.count(u']'), 1);
            // The text inside the first brace pair, such as STD in {STD}, must be a RILOCODE rule
            // key.
            const QString braced = t.section(u'{', 1).section(u'}', 0, 0);
            if (!braced.isEmpty()) {
                EXPECT_FALSE(zez.value(u"RILOCODE", braced).isEmpty()) << braced.toStdString();
            }
        }
    }

    // VADI rules: nine fields, then two replacement lists in enclosing brackets.
    const IniTable vadi = table(u"XCONV_VADI_STD_DATA.ini"_s);
    QHash<QString, QSet<QString>> digits;
    for (const auto section : {u"SENSOR", u"MOTOR", u"CYLINDER"}) {
        for (const auto &e : vadi.entries(section)) {
            const QStringList parts = e.second.split(u'$');
            // A rule splits on '$' into the nine comma fields and the two bracketed replacement
            // lists.
            ASSERT_EQ(parts.size(), 3) << e.first.toStdString();
            EXPECT_EQ(parts[0].split(u',').size(), 9) << e.first.toStdString();
            EXPECT_TRUE(parts[1].startsWith(u'[') && parts[1].endsWith(u']'));
            EXPECT_TRUE(parts[2].startsWith(u'[') && parts[2].endsWith(u']'));
            // The first field is a digit collected per section, and the second field is a standard
            // type that needs its own TB_TYPE_INFO row.
            digits[QStringView(section).toString()].insert(parts[0].section(u',', 0, 0));
            const QString std = parts[0].section(u',', 1, 1);
            EXPECT_FALSE(table(u"TB_TYPE_INFO.ini"_s).value(u"DATA", std).isEmpty()) << std.toStdString();
        }
    }
    // Sensors must use the digits 0 to 3, while motors and cylinders must use every digit from 0
    // to 6.
    EXPECT_EQ(digits[u"SENSOR"_s], (QSet<QString>{u"0"_s, u"1"_s, u"2"_s, u"3"_s}));
    const QSet<QString> all{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    EXPECT_EQ(digits[u"MOTOR"_s], all);
    EXPECT_EQ(digits[u"CYLINDER"_s], all);
}

} // namespace
