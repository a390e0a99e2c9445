/*
 * Converts between a part record and its other forms: the title block as one joined text and back,
 * and a drawing job's print data. It also fills material fields from the catalogue material table,
 * computes weights, makes file stems from codes, finds option positions and saves one part as its
 * own file. The catalogue-table readers take `root`, falling back to rootPath() when it is empty.
 * The functions share no state; only SavePartAs changes the TVeltoNVF it is given.
 */
#include "parts/part_helpers.h"
#include "parts/velto_nvf.h"

#include "app/ini_file.h"
#include "app/root_path.h"
#include "engine/catalogue_tables.h"
#include "engine/comma_text.h"
#include "engine/weight_calc.h"

#include <QStringList>

namespace Velto {

using namespace Qt::StringLiterals;

QString TitleBlockToText(const TZadoPartsFixed &part)
{
    using FixedText::text;
    const QStringList fields{text(part.UserSinaNm), text(part.UserSinacd), text(part.Shamei),
                             text(part.Seizu),      text(part.Sekkei),     text(part.Kenzu),
                             QString::number(part.Suryo), text(part.Buban), text(part.ZuBikou)};
    return fields.join(QChar(1));
}

void TextToTitleBlock(const QString &text, TZadoPartsFixed &part)
{
    using FixedText::setText;
    const QStringList f = text.split(QChar(1));
    setText(part.UserSinaNm, f.value(0));
    setText(part.UserSinacd, f.value(1));
    setText(part.Shamei, f.value(2));
    setText(part.Seizu, f.value(3));
    setText(part.Sekkei, f.value(4));
    setText(part.Kenzu, f.value(5));
    bool ok = false;
    const uint suryo = f.value(6).trimmed().toUInt(&ok);
    // Unlike the CSV import, a quantity that is not a number or is above 65535 reads as 0 here.
    part.Suryo = ok && suryo <= 0xFFFF ? quint16(suryo) : 0;
    setText(part.Buban, f.value(7));
    setText(part.ZuBikou, f.value(8));
}

void FillMaterial(TZadoPartsFixed &part, const QString &root)
{
    using FixedText::setText;
    using FixedText::text;
    // The order code is used, else the catalogue code. Upper-cased and split on '-',
    // "VADI-AB-CD-10" drops "VADI" and uses "AB" as series and "CD" as material. Fewer than two
    // non-empty fields leave the part unchanged.
    QString code = text(part.SinaCD).trimmed();
    if (code.isEmpty())
        code = text(part.CatalogCD).trimmed();
    QStringList fields = code.toUpper().split(u'-');
    if (fields.value(0) == "VADI"_L1)
        fields.removeFirst();
    if (fields.size() < 2 || fields.at(0).isEmpty() || fields.at(1).isEmpty())
        return;
    QStringList rows;
    Engine::ReadMaterialRows(fields.at(0), fields.at(1), rows, root.isEmpty() ? rootPath() : root);
    if (rows.isEmpty())
        return;
    // "series","material",name,surface treatments,heat treatment,...
    const QStringList columns = Engine::splitCommaText(rows.first());
    // Mate is the material field of the code itself; only the surface and heat treatments come
    // from the table's first row.
    setText(part.Mate, fields.at(1));
    setText(part.Face, columns.value(3));
    setText(part.Netu, columns.value(4));
}

int CalcWeightOfCode(const QString &code, QString &message, const QString &root)
{
    QString reason;
    const int weight = Engine::VeltoCalcWeight(code, reason, root);
    if (weight <= 0)
        message = reason;
    return weight;
}

void PartToPrintData(const TZadoPartsFixed &part, TUserPrintData &data, quint16 sysVer, const QString &root)
{
    using FixedText::text;
    const QString shortCode = text(part.RiloTanCode);
    // With a short code, KetaOver is empty. Otherwise it holds the code, or KetaOverNotice() when
    // the code has 75 characters or more, but only for Kind '1'.
    if (!shortCode.isEmpty()) {
        setShort(data.Sinacd, shortCode);
        setShort(data.KetaOver, QString());
    } else {
        const QString code = text(part.SinaCD).left(128);
        setShort(data.Sinacd, code);
        setShort(data.KetaOver, part.Kind != u'1' ? QString() : code.size() < 75 ? code : KetaOverNotice());
    }
    setShort(data.Sinaname, text(part.SinaNm).left(160));
    setShort(data.User_sinanm, text(part.UserSinaNm).left(80));
    setShort(data.User_sinacd, text(part.UserSinacd).left(74));
    setShort(data.Tokuname, text(part.Shamei).left(30));
    setShort(data.Draft, text(part.Seizu).left(10));
    setShort(data.Design, text(part.Sekkei).left(10));
    setShort(data.Check, text(part.Kenzu).left(10));
    setShort(data.Suryo, QString::number(part.Suryo).left(5));
    setShort(data.Buban, text(part.Buban).left(4));
    // 1234 gives "1.234", 1230 gives "1.23", and 1200 gives "1.20", since only one trailing zero
    // is chopped.
    QString version = QString::number(sysVer / 1000.0, 'f', 3); // "0.00#"
    if (version.endsWith(u'0'))
        version.chop(1);
    setShort(data.Ver, version.left(15));
    setShort(data.Zaisitu, text(part.Mate).left(80));
    setShort(data.Netushori, text(part.Netu).left(60));
    setShort(data.Menshori, text(part.Face).left(70));
    setShort(data.Comment, text(part.ZuBikou).left(200));
    const QString catalogue = text(part.CatalogCD);
    setShort(data.Catalogcd, catalogue);
    QString message;
    // A stored non-zero weight wins; a computed weight's reason is discarded here.
    const int weight = part.Weight != 0 ? part.Weight : CalcWeightOfCode(catalogue, message, root);
    setShort(data.Weight, QString::number(weight).left(8));
}

QString FileStemOfCode(const QString &code)
{
    QString name = code;
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    // An empty code becomes "_" (inserted at 0), and ".abc" becomes "_abc".
    if (name.isEmpty() || name.startsWith(u'.'))
        name.replace(0, name.isEmpty() ? 0 : 1, u'_');
    return name;
}

int FindTrevoOptionPos(const QString &code, const QString &root)
{
    const QString folder = root.isEmpty() ? rootPath() : (root.endsWith(u'/') ? root : root + u'/');
    const IniFile table(folder + u"veltodb/TB_TYPE_INFO.ini"_s);
    qsizetype best = -1;
    for (const QString &key : table.keys(u"V1_OPT"_s)) {
        if (key.isEmpty())
            continue;
        const qsizetype at = code.indexOf(u'-' + key);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    // Adding 1 turns the 0-based index into a position and "not found" (-1) into 0. In "AB-10-XY"
    // with key "XY", "-XY" is at index 5, so the result is 6. The earliest match among all keys
    // wins.
    return int(best + 1);
}

bool SavePartAs(TVeltoNVF &nvf, const TZadoParts &part, QString &path)
{
    TZadoFILE file;
    // The header currently held by `nvf` is kept and its part list replaced by this one part.
    // SetFileData leaves `nvf` holding that one-part file after the call.
    nvf.GetFileData(file);
    file.Prop.PrtCount = 1;
    file.PartsRec = {part};
    nvf.SetFileData(file);
    const QString shortCode = FixedText::text(part.RiloTanCode);
    return nvf.SaveFile((shortCode.isEmpty() ? FixedText::text(part.SinaCD) : shortCode) + u".nvf"_s, path, true);
}

} // namespace Velto
