// Actuator mounting: the pattern of a mount type (61, 62, 63, 65) and the data of one target
// actuator, its master row joined with its detail row (55).
#include "engine/catalogue_tables.h"
#include "engine/comma_text.h"
#include "engine/flash_data.h"
#include "engine/ini_table.h"
#include "engine/request_table.h"
#include "engine/zado_xml.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

// Messages are translated in the "TZadoXML" context, the same one the other request files use.
QString tr(const char *text)
{
    return QCoreApplication::translate("TZadoXML", text);
}

// Reads the mount_type row of the given table into FDataList with the given column count, passing
// mismatchAnswersEmpty on unchanged. On failure it sets FResMes naming the mount type and returns
// false without an answer.
bool answerPattern(TZadoXML &engine, const QString &table, int columns, bool mismatchAnswersEmpty)
{
    const QString mountType = engine.param(u"mount_type");
    engine.FDataList.clear();
    if (!ReadPatternRow(tablePath(engine.exePath(), table), mountType, engine.FDataList, columns,
                        mismatchAnswersEmpty)) {
        engine.FResMes = tr("取付パターンが見つかりませんでした。MOUNT_TYPE=") + mountType;
        return false;
    }
    return engine.makeListAnswer(u"0"_s);
}

// Each wrapper fixes the table and the column count: sensor 18, motor 14, centre cylinder 11,
// end-face cylinder 15. Only the sensor passes true for the mismatch flag.
bool patternSensor(TZadoXML &e)
{
    return answerPattern(e, u"TB_MTYPE_SENSOR.ini"_s, 18, true);
}
bool patternMotor(TZadoXML &e)
{
    return answerPattern(e, u"TB_MTYPE_MOTER.ini"_s, 14, false);
}
bool patternCentre(TZadoXML &e)
{
    return answerPattern(e, u"TB_MTYPE_CENTER_CYL.ini"_s, 11, false);
}
bool patternEndFace(TZadoXML &e)
{
    return answerPattern(e, u"TB_MTYPE_TANMEN_CYL.ini"_s, 15, false);
}

// The master row of SEQ `seq`: the makers of section "MAKER" in order, each maker's keys
// (prefix, character 1, SEQ) in file order. Cylinder rows carry the prefix as column 1.
QStringList findMasterRow(const QString &path, const QString &seq, bool withPrefix)
{
    // Keys may hold character 1 between a prefix and the SEQ; a key without it is the SEQ itself
    // with an empty prefix. The row is rebuilt as the quoted SEQ, optionally the quoted prefix,
    // then the value, so column 0 is always the SEQ. For example, key "AB" + char 1 + "12" with
    // value "x,y" becomes "12","AB",x,y for cylinders.
    const IniTable master = IniTable::load(path);
    const int makers = master.value(u"MAKER", u"CNT").toInt();
    // Makers are read from 1 to CNT, and empty names are skipped. The first match in maker and
    // file order wins, and an empty list means no match.
    for (int i = 1; i <= makers; ++i) {
        const QString section = master.value(u"MAKER", QString::number(i));
        if (section.isEmpty())
            continue;
        for (const IniTable::Entry &entry : master.entries(section)) {
            const qsizetype sep = entry.first.indexOf(QChar(1));
            const QString prefix = sep < 0 ? QString() : entry.first.first(sep);
            const QString rowSeq = sep < 0 ? entry.first : entry.first.sliced(sep + 1);
            QString row = u'"' % rowSeq % "\","_L1;
            if (withPrefix)
                row += u'"' % prefix % "\","_L1;
            row += entry.second;
            QStringList columns = splitCommaText(row);
            if (columns.value(0) == seq)
                return columns;
        }
    }
    return {};
}

// Answers request 55. Kind 1 is a sensor, 2 a motor and 3 to 5 a cylinder. The answer is one row:
// master columns, then the extra cylinder columns, then a fixed number of detail columns.
// FTargetNo becomes 1 to 6 by the detail table used.
bool getTargetInfo(TZadoXML &engine)
{
    const QString kind = engine.param(u"kind");
    const QString seq = engine.param(u"seq");
    const QString rodDir = engine.param(u"rod_def_dir");
    const QString root = engine.exePath();
    engine.FDataList.clear();

    QString masterFile;
    if (kind == u'1')
        masterFile = u"TB_SENSOR_MST.ini"_s;
    else if (kind == u'2')
        masterFile = u"TB_MOTER_MST.ini"_s;
    else if (kind == u'3' || kind == u'4' || kind == u'5')
        masterFile = u"TB_CYLINDER_MST.ini"_s;
    else {
        engine.FResMes = tr("設計対象種別の指定が間違っています。KIND=") + kind;
        return false;
    }
    // kind has matched one of the single-character strings above, so front() has a character to
    // read.
    const bool cylinder = kind.front() >= u'3';
    QStringList master = findMasterRow(tablePath(root, masterFile), seq, cylinder);
    if (master.isEmpty()) {
        engine.FResMes = tr("マスターデータが見つかりませんでした。SEQ=") + seq;
        return false;
    }
    // Short master rows read as empty columns.
    while (master.size() < 16)
        master.append(QString());

    // The detail table of the target, its target number and how many detail columns the
    // answer row takes.
    struct Detail
    {
        QString file;
        int target = 0;
        int columns = 0;
    };
    Detail detail;
    QString detailKey = seq;
    QStringList row = master.mid(0, cylinder ? 16 : 10);
    if (kind == u'1') {
        // Master column 9 picks the sensor table. S0, S1 and S2 give targets 1, 2 and 3 with 1, 2
        // and 20 detail columns; any other value fails.
        const QString mtype = master[9];
        if (mtype == "S0"_L1) {
            detail = {u"TB_NEJI_SENSOR_DTL.ini"_s, 1, 1};
        } else if (mtype == "S1"_L1) {
            detail = {u"TB_MARU_SENSOR_DTL.ini"_s, 2, 2};
        } else if (mtype == "S2"_L1) {
            detail = {u"TB_HAKO_SENSOR_DTL.ini"_s, 3, 20};
        } else {
            engine.FResMes = tr("取付タイプ種別の指定が間違っています。MTYPE=") + master[6];
            return false;
        }
    } else if (kind == u'2') {
        const QString file = u"TB_MOTER_DTL.ini"_s;
        // Tables before version 2.50 have the short detail row ("VER" compared as text).
        const QString version = readTableValue(tablePath(root, file), u"CONFIG", u"VER");
        detail = {file, 4, version < "2.50"_L1 ? 15 : 23};
        // HashToEmpty is applied to motor columns 2 to 4; cylinders get the same on columns 3 and
        // 4 only.
        for (int c : {2, 3, 4})
            row[c] = HashToEmpty(row[c]);
    } else {
        // kind 3, 4 and 5 give directions "0", "1" and "2". Master column 13, 14 or 15 then says
        // "0" for a centre mount, and anything else for an end-face mount.
        const QString direction = QString::number(kind.toInt() - 3);
        const bool centre = master[13 + direction.toInt()] == u'0';
        for (int c : {3, 4})
            row[c] = HashToEmpty(row[c]);
        row.append(direction);
        // Detail keys join their parts with character 1: SEQ and direction, and for end-face
        // mounts also rod_def_dir, or "#" when that is empty. The answer row also gains the
        // direction and, for end-face mounts, the rod direction.
        detailKey = seq % QChar(1) % direction;
        if (centre) {
            detail = {u"TB_CENTER_CYL_DTL.ini"_s, 5, 16};
        } else {
            detail = {u"TB_TANMEN_CYL_DTL.ini"_s, 6, 23};
            detailKey += QChar(1) % (rodDir.isEmpty() ? u"#"_s : rodDir);
            row.append(HashToEmpty(rodDir));
        }
    }

    // An empty value, whether absent or blank, fails with the SEQ in the message.
    const QString detailValue = readTableValue(tablePath(root, detail.file), u"DATA", detailKey);
    if (detailValue.isEmpty()) {
        engine.FResMes = tr("詳細データが見つかりませんでした。SEQ=") + seq;
        return false;
    }
    // Short detail rows read as empty columns.
    QStringList columns = splitCommaText(detailValue);
    while (columns.size() < detail.columns)
        columns.append(QString());
    // Padding and then cutting gives a fixed width; for example, a motor with an old table answers
    // 10 + 15 = 25 columns.
    row += columns.mid(0, detail.columns);

    engine.FDataList.append(joinQuoted(row));
    // The target number is stored only once the row is complete.
    engine.requestData()->FTargetNo = detail.target;
    return engine.makeListAnswer(u"0"_s);
}

} // namespace

// Binds request 55 to the target data and 61 to 65 to the mount pattern tables.
void registerPatternRequests(TRequestTable &table)
{
    table.add(55, getTargetInfo);
    table.add(61, patternMotor);
    table.add(62, patternCentre);
    table.add(63, patternEndFace);
    table.add(65, patternSensor);
}

} // namespace Velto::Engine
