/*
 * Writes a DrawingSheet as an ASCII DXF file through dxflib's low-level group-code writer,
 * composing every section itself: header, classes, symbol tables, blocks, entities and objects.
 * The Writer class wraps DL_WriterA, turns sheet millimetres into drawing units with the factor f
 * = 1 / scale, and emits the shared group codes of tables, records, entities and dictionaries.
 * Handles come from the Handle enum for the fixed objects, then four per dimension from
 * hFirstFree, then a running counter for entities. The header's handle seed, the block-record
 * table, the blocks and the DIMENSION entities must all agree with that numbering. writeSheetDxf
 * calls the section writers in file order on a temporary file and renames it over the target at
 * the end.
 */
#include "drawing/dxf_output.h"

#include "drawing/shape_expression.h"

#include <dxflib/dl_writer_ascii.h>

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cmath>
#include <string>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

namespace {

// A text as a DXF string value: UTF-8, control characters as blanks, "^" as the literal caret.
QByteArray dxfText(const QString &text)
{
    // Reserving the input size is enough except for carets, each of which adds one character.
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        // Characters below U+0020 and DEL become blanks, since a newline inside a group value
        // would end its line early.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            clean += u' ';
        else if (c == u'^')
            clean += u"^ "_s; // "^" before a character is a control code in a DXF text
        else
            clean += c;
    }
    // Example: "a^b" becomes "a^ b" and "x\ny" becomes "x y" before the UTF-8 encoding.
    return clean.toUtf8();
}

// dxflib's group-code writer names the file in the local 8-bit encoding and reports failures
// only when the file is opened; everything above the group codes is written here, so that
// every object has its own handle and its owner (dxflib's table writers use fixed handles
// without owners, which a reader has to repair).

// Handles of the fixed objects; the drawing's entities and dimension blocks follow them.
enum Handle : unsigned
{
    // Values count up from 1 in declaration order, so hLayerFirst is 16, hStyleStandard 22,
    // hEmptyDicts 42 and hFirstFree 48. Starting at 1 leaves 0 free, which the writer uses as the
    // owner of the tables and the root dictionary.
    hVportTable = 1,
    hLtypeTable,
    hLayerTable,
    hStyleTable,
    hViewTable,
    hUcsTable,
    hAppidTable,
    hDimstyleTable,
    hBlockRecordTable,
    hVportActive,
    hLtByBlock,
    hLtByLayer,
    hLtContinuous,
    hLtHidden,
    hLtCenter,
    hLayerFirst, // one per layer, 6 in all
    // The six layer handles, 16 to 21, are hLayerFirst + i with i indexing kLayers, so this gap
    // must match the size of kLayers.
    hStyleStandard = hLayerFirst + 6,
    hAppidAcad,
    hDimStandard,
    hDimVelto,
    hModelRecord,
    hPaperRecord,
    hModelBlock,
    hModelEnd,
    hPaperBlock,
    hPaperEnd,
    hRootDict,
    hGroupDict,
    hLayoutDict,
    hMlineDict,
    hPlotSettingsDict,
    hPlotStyleDict,
    hPlaceholder,
    hMlineStandard,
    hModelLayout,
    hPaperLayout,
    hEmptyDicts, // the empty dictionaries of the root dictionary (kEmptyDicts)
    // hEmptyDicts reserves six handles, one per kEmptyDicts entry; the static_assert after that
    // list checks the count.
    hFirstFree = hEmptyDicts + 6,
};

// One row of the LAYER table: colour is an ACI colour number, and the line type must name a record
// of the LTYPE table written in writeTables.
struct LayerDef
{
    const char *name;
    int colour;
    int lineweight; // 1/100 mm
    const char *linetype;
};

// Layer "0" and one layer per kind of entity, in the order of `Layer`.
const LayerDef kLayers[] = {{"0", 7, 25, "Continuous"},          {"OUTLINE", 7, 50, "Continuous"},
                            {"HIDDEN", 3, 25, "HIDDEN"},         {"CENTER", 1, 25, "CENTER"},
                            {"DIMENSIONS", 4, 25, "Continuous"}, {"TITLE", 7, 25, "Continuous"}};

const char *layerName(Layer layer)
{
    // Index 0 of kLayers is layer "0", which no Layer value names, so each Layer is shifted by
    // one; this relies on the Layer enumerators starting at 0 and following the table's order.
    return kLayers[1 + int(layer)].name;
}

// One name shared by the DIMSTYLE record, the header's $DIMSTYLE and each DIMENSION's group 3, so
// the three always match.
constexpr const char *kDimStyle = "VELTO";

// Thin layer over DL_WriterA that holds the scale factor m_f: coordinates passed through at() are
// sheet millimetres and leave as drawing units, while angles, ratios and values written with
// real() go out unscaled.
class Writer
{
public:
    Writer(DL_WriterA &w, double f) : m_w(w), m_f(f) {}

    void str(int gc, const char *value) { m_w.dxfString(gc, value); }
    void str(int gc, const QString &value) { m_w.dxfString(gc, dxfText(value).toStdString()); }
    void num(int gc, int value) { m_w.dxfInt(gc, value); }
    // Values within 1e-12 of zero are written as 0, so rounding residue from scaled or computed
    // coordinates does not show up as tiny numbers in the file.
    void real(int gc, double value) { m_w.dxfReal(gc, std::abs(value) < 1e-12 ? 0.0 : value); }
    void handle(int gc, unsigned h) { m_w.dxfHex(gc, int(h)); }
    // A point's group codes follow the DXF rule: x at gc, y at gc + 10, z at gc + 20; z is 0
    // because the drawing is flat.
    void xy(int gc, double x, double y)
    {
        real(gc, x);
        real(gc + 10, y);
        real(gc + 20, 0);
    }
    // A sheet point in drawing units.
    void at(int gc, QPointF p) { xy(gc, p.x() * m_f, p.y() * m_f); }

    // Table header with owner 0; count is the number of records written before the matching
    // ENDTAB.
    void table(const char *name, unsigned h, int count)
    {
        str(0, "TABLE");
        str(2, name);
        handle(5, h);
        handle(330, 0);
        str(100, "AcDbSymbolTable");
        num(70, count);
    }
    // Every table record shares this prefix: its own handle, the owning table's handle, both
    // subclass markers and the name, with flags 0; callers append the type-specific groups right
    // after it.
    void record(const char *type, unsigned h, unsigned table, const char *subclass, const char *name)
    {
        str(0, type);
        handle(5, h);
        handle(330, table);
        str(100, "AcDbSymbolTableRecord");
        str(100, subclass);
        str(2, name);
        num(70, 0);
    }
    // The common part of an entity; inside a block (`byBlock`) it takes its dimension's layer,
    // colour, line type and width.
    void entity(const char *type, unsigned h, unsigned owner, const char *layer, bool byBlock)
    {
        str(0, type);
        handle(5, h);
        handle(330, owner);
        str(100, "AcDbEntity");
        // On layer "0" a block's entities take the layer of the DIMENSION that inserts them;
        // colour 0 and line weight -2 are the ByBlock codes.
        str(8, byBlock ? "0" : layer);
        if (byBlock) {
            str(6, "ByBlock");
            num(62, 0);
            num(370, -2);
        }
    }
    // Each entry pairs a name with the handle of the object it points to; an empty list gives an
    // empty dictionary.
    void dictionary(unsigned h, unsigned owner, const QList<std::pair<const char *, unsigned>> &entries)
    {
        str(0, "DICTIONARY");
        handle(5, h);
        handle(330, owner);
        str(100, "AcDbDictionary");
        num(281, 1);
        for (const auto &[name, target] : entries) {
            str(3, name);
            handle(350, target);
        }
    }

    // owner is the model-space record for loose lines or a dimension's block record; the line's
    // own layer is used only when byBlock is false.
    void line(const SheetLine &l, unsigned h, unsigned owner, bool byBlock)
    {
        entity("LINE", h, owner, layerName(l.layer), byBlock);
        str(100, "AcDbLine");
        at(10, l.a);
        at(11, l.b);
    }
    // Circles and arcs never go inside a block; the radius is scaled like the coordinates.
    void circle(const SheetCircle &c, unsigned h, unsigned owner)
    {
        entity("CIRCLE", h, owner, layerName(c.layer), false);
        str(100, "AcDbCircle");
        at(10, c.centre);
        real(40, c.radius * m_f);
    }
    void arc(const SheetArc &a, unsigned h, unsigned owner)
    {
        // DXF arcs always run counterclockwise from group 50 to 51, so a negative span is turned
        // round: start 90 with span -30 gives the arc from 60 to 90.
        const double start = a.spanDeg >= 0 ? a.startDeg : a.startDeg + a.spanDeg;
        entity("ARC", h, owner, layerName(a.layer), false);
        str(100, "AcDbCircle");
        at(10, a.centre);
        real(40, a.radius * m_f);
        str(100, "AcDbArc");
        real(50, start);
        real(51, start + std::abs(a.spanDeg));
    }
    void solid(const SheetSolid &s, unsigned h, unsigned owner, bool byBlock)
    {
        entity("SOLID", h, owner, layerName(s.layer), byBlock);
        str(100, "AcDbTrace");
        at(10, s.a);
        at(11, s.b);
        at(12, s.c);
        at(13, s.c); // a triangle: the fourth corner is the third
    }
    void text(const SheetText &t, unsigned h, unsigned owner, bool byBlock)
    {
        entity("TEXT", h, owner, layerName(t.layer), byBlock);
        str(100, "AcDbText");
        at(10, t.pos);
        // Height scales with the drawing, but the rotation angle and the width factor are ratios
        // and stay unscaled.
        real(40, t.height * m_f);
        str(1, t.text);
        if (t.angleDeg != 0)
            real(50, t.angleDeg);
        if (t.maxWidth > 0) {
            // Squeezed like the PDF: the font's full-width characters are as wide as the text
            // is high, the others half of it.
            double width = 0;
            // The estimate is in sheet units: "AB" at height 3 is 3 wide, so with maxWidth 2 the
            // width factor becomes 2 / 3.
            for (const QChar c : t.text)
                width += t.height *
                         (c.unicode() < 0x80 || (c.unicode() >= 0xff61 && c.unicode() <= 0xff9f) ? 0.5 : 1);
            // Only texts that would overflow are narrowed; a text that fits keeps the default
            // width factor.
            if (width > t.maxWidth)
                real(41, t.maxWidth / width);
        }
        str(7, "Standard");
        // Justification 1 centres and 2 right-aligns; any non-left text needs the alignment point
        // 11, here the same position as the insertion point.
        if (t.align != SheetText::Left) {
            num(72, t.align == SheetText::Centre ? 1 : 2);
            at(11, t.pos);
        }
        // The second AcDbText marker opens the part of the record where the vertical alignment
        // belongs; 73 = 0 keeps the baseline.
        str(100, "AcDbText");
        num(73, 0);
    }

    double f() const { return m_f; }

private:
    DL_WriterA &m_w;
    double m_f;
};

// The text of a dimension as the CAD program keeps it: "<>" stands for the measured value, so
// that the text follows the dimension when it is edited; other texts are kept as they are.
QString dimensionText(const QString &text, double measured)
{
    const QString value = formatNumber(measured);
    if (text == value)
        return u"<>"_s;
    // The suffix counts as the value only when the character before it is neither a digit nor '.',
    // so if formatNumber gives "25", the text "R25" becomes "R<>" while "125" and "2.25" stay as
    // they are.
    if (text.endsWith(value) && !text.at(text.size() - value.size() - 1).isDigit() &&
        text.at(text.size() - value.size() - 1) != u'.')
        return text.left(text.size() - value.size()) + u"<>"_s;
    return text;
}

// Measures along the dimension's direction in drawing units: from.x 10 and to.x 40 at scale 0.5 (f
// = 2) give 60.
double measuredLength(const SheetDimension &d, double f)
{
    return std::abs(d.vertical ? d.to.y() - d.from.y() : d.to.x() - d.from.x()) * f;
}

// handseed must lie above every handle in the file, as a reader hands out new handles from it.
void writeHeader(Writer &w, const DrawingSheet &sheet, unsigned handseed)
{
    const double f = w.f();
    w.str(0, "SECTION");
    w.str(2, "HEADER");
    auto var = [&](const char *name) { w.str(9, name); };
    var("$ACADVER");
    w.str(1, "AC1021");
    var("$DWGCODEPAGE");
    w.str(3, "ANSI_932");
    var("$INSBASE");
    w.xy(10, 0, 0);
    var("$EXTMIN");
    w.xy(10, 0, 0);
    var("$EXTMAX");
    // Extents and limits cover the whole enlarged sheet: a 420 × 297 sheet at scale 0.5 spans 840
    // × 594.
    w.xy(10, sheet.size.width() * f, sheet.size.height() * f);
    var("$LIMMIN");
    w.real(10, 0);
    w.real(20, 0);
    var("$LIMMAX");
    w.real(10, sheet.size.width() * f);
    w.real(20, sheet.size.height() * f);
    // $LTSCALE and $DIMSCALE are both f, so line-type patterns and dimension sizes defined on
    // paper come out at paper size when the drawing is printed at the sheet's scale.
    var("$LTSCALE");
    w.real(40, f);
    var("$TEXTSTYLE");
    w.str(7, "Standard");
    var("$CLAYER");
    w.str(8, "0");
    var("$DIMSTYLE");
    w.str(2, kDimStyle);
    var("$DIMSCALE");
    w.real(40, f);
    var("$LUNITS");
    w.num(70, 2);
    var("$LUPREC");
    w.num(70, 2);
    var("$MEASUREMENT");
    w.num(70, 1);
    var("$INSUNITS");
    w.num(70, 4);
    var("$HANDSEED");
    w.handle(5, handseed);
    w.str(0, "ENDSEC");
}

// Declares the class of each non-entity object type that writeObjects emits under these DXF names.
void writeClasses(Writer &w)
{
    w.str(0, "SECTION");
    w.str(2, "CLASSES");
    const std::pair<const char *, const char *> classes[] = {
        {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
        {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
        {"LAYOUT", "AcDbLayout"}};
    for (const auto &[dxfName, cppName] : classes) {
        w.str(0, "CLASS");
        w.str(1, dxfName);
        w.str(2, cppName);
        w.str(3, "ObjectDBX Classes");
        w.num(90, 0);
        w.num(91, 0);
        w.num(280, 0);
        w.num(281, 0);
    }
    w.str(0, "ENDSEC");
}

// DIMSTYLE records carry their handle in group 105 rather than 5. The Standard style (ours false)
// is only named and keeps a reader's defaults; the drawing's own style gets the settings below,
// with scale written as DIMSCALE.
void writeDimStyle(Writer &w, unsigned h, const char *name, double scale, bool ours)
{
    w.str(0, "DIMSTYLE");
    w.handle(105, h);
    w.handle(330, hDimstyleTable);
    w.str(100, "AcDbSymbolTableRecord");
    w.str(100, "AcDbDimStyleTableRecord");
    w.str(2, name);
    w.num(70, 0);
    if (!ours)
        return;
    // The sizes on paper, enlarged with the drawing by DIMSCALE: arrows 2.5, text 3, the text
    // above the dimension line and along it, at most two decimals without trailing zeros.
    w.real(40, scale);             // DIMSCALE
    w.real(41, 2.5);               // DIMASZ
    w.real(42, 1.0);               // DIMEXO
    w.real(43, 7.0);               // DIMDLI
    w.real(44, 1.5);               // DIMEXE
    w.real(140, 3.0);              // DIMTXT
    w.real(141, 0.0);              // DIMCEN: the drawing has its own centre lines
    w.real(147, 0.8);              // DIMGAP
    w.num(73, 0);                  // DIMTIH
    w.num(74, 0);                  // DIMTOH
    w.num(77, 1);                  // DIMTAD
    w.num(78, 8);                  // DIMZIN
    w.num(172, 1);                 // DIMTOFL
    w.num(271, 2);                 // DIMDEC
    w.num(278, '.');               // DIMDSEP
    w.handle(340, hStyleStandard); // DIMTXSTY
}

// dimensionCount must equal the number of dimension blocks written later, since each gets a block
// record at hFirstFree + 4 i, the same handle that dimHandle(i, 0) gives in writeSheetDxf.
void writeTables(Writer &w, const DrawingSheet &sheet, int dimensionCount)
{
    const double f = w.f();
    w.str(0, "SECTION");
    w.str(2, "TABLES");

    // The view a reader opens with: the whole sheet.
    w.table("VPORT", hVportTable, 1);
    w.record("VPORT", hVportActive, hVportTable, "AcDbViewportTableRecord", "*Active");
    w.real(10, 0);
    w.real(20, 0);
    w.real(11, 1);
    w.real(21, 1);
    // The view is centred on the middle of the enlarged sheet.
    w.real(12, sheet.size.width() * f / 2);
    w.real(22, sheet.size.height() * f / 2);
    w.real(13, 0);
    w.real(23, 0);
    w.real(14, 10 * f);
    w.real(24, 10 * f);
    w.real(15, 10 * f);
    w.real(25, 10 * f);
    w.xy(16, 0, 0);
    w.real(36, 1);
    w.xy(17, 0, 0);
    // View height is the sheet height with a 5 % margin, e.g. 297 × 2 × 1.05 = 623.7 at scale 0.5;
    // the aspect ratio in group 41 needs no scaling.
    w.real(40, sheet.size.height() * f * 1.05);
    w.real(41, sheet.size.width() / sheet.size.height());
    w.real(42, 50);
    w.real(43, 0);
    w.real(44, 0);
    w.real(50, 0);
    w.real(51, 0);
    w.num(71, 0);
    w.num(72, 1000);
    w.num(73, 1);
    w.num(74, 3);
    w.num(75, 0);
    w.num(76, 0);
    w.num(77, 0);
    w.num(78, 0);
    w.str(0, "ENDTAB");

    struct Linetype
    {
        unsigned h;
        const char *name, *description;
        QList<double> pattern; // on paper; the drawing's LTSCALE enlarges it
    };
    const Linetype linetypes[] = {{hLtByBlock, "ByBlock", "", {}},
                                  {hLtByLayer, "ByLayer", "", {}},
                                  {hLtContinuous, "Continuous", "Solid line", {}},
                                  {hLtHidden, "HIDDEN", "Hidden __ __ __", {2.5, -1.25}},
                                  {hLtCenter, "CENTER", "Center ____ _ ____", {12.5, -2.5, 2.5, -2.5}}};
    w.table("LTYPE", hLtypeTable, int(std::size(linetypes)));
    for (const auto &lt : linetypes) {
        w.record("LTYPE", lt.h, hLtypeTable, "AcDbLinetypeTableRecord", lt.name);
        w.str(3, lt.description);
        w.num(72, 65);
        w.num(73, int(lt.pattern.size()));
        // Group 40 is the total pattern length, the sum of dash and gap lengths with gaps given
        // negative: 3.75 for HIDDEN and 20 for CENTER.
        double total = 0;
        for (double d : lt.pattern)
            total += std::abs(d);
        w.real(40, total);
        for (double d : lt.pattern) {
            w.real(49, d);
            w.num(74, 0);
        }
    }
    w.str(0, "ENDTAB");

    w.table("LAYER", hLayerTable, int(std::size(kLayers)));
    for (unsigned i = 0; i < std::size(kLayers); ++i) {
        const LayerDef &l = kLayers[i];
        // Layer handles follow kLayers' order from hLayerFirst; group 390 points each layer's plot
        // style at the placeholder in the plot-style dictionary.
        w.record("LAYER", hLayerFirst + i, hLayerTable, "AcDbLayerTableRecord", l.name);
        w.num(62, l.colour);
        w.str(6, l.linetype);
        w.num(370, l.lineweight);
        w.handle(390, hPlaceholder);
    }
    w.str(0, "ENDTAB");

    // Japanese texts need a font that has them: the one the PDF drawings use.
    w.table("STYLE", hStyleTable, 1);
    w.record("STYLE", hStyleStandard, hStyleTable, "AcDbTextStyleTableRecord", "Standard");
    w.real(40, 0);
    w.real(41, 1);
    w.real(50, 0);
    w.num(71, 0);
    w.real(42, 3);
    w.str(3, "ipag.ttf");
    w.str(4, "");
    w.str(0, "ENDTAB");

    w.table("VIEW", hViewTable, 0);
    w.str(0, "ENDTAB");
    w.table("UCS", hUcsTable, 0);
    w.str(0, "ENDTAB");

    w.table("APPID", hAppidTable, 1);
    w.record("APPID", hAppidAcad, hAppidTable, "AcDbRegAppTableRecord", "ACAD");
    w.str(0, "ENDTAB");

    w.table("DIMSTYLE", hDimstyleTable, 2);
    w.str(100, "AcDbDimStyleTable");
    writeDimStyle(w, hDimStandard, "Standard", 1, false);
    writeDimStyle(w, hDimVelto, kDimStyle, f, true);
    w.str(0, "ENDTAB");

    // Two fixed records plus one per dimension; the anonymous *D blocks have no layout, hence
    // handle 0 in group 340.
    w.table("BLOCK_RECORD", hBlockRecordTable, 2 + dimensionCount);
    auto blockRecord = [&](unsigned h, const QByteArray &name, unsigned layout) {
        w.record("BLOCK_RECORD", h, hBlockRecordTable, "AcDbBlockTableRecord", name.constData());
        w.handle(340, layout);
        w.num(280, 1);
        w.num(281, 0);
    };
    blockRecord(hModelRecord, "*Model_Space", hModelLayout);
    blockRecord(hPaperRecord, "*Paper_Space", hPaperLayout);
    for (int i = 0; i < dimensionCount; ++i)
        blockRecord(hFirstFree + 4 * i, "*D" + QByteArray::number(i + 1), 0);
    w.str(0, "ENDTAB");
    w.str(0, "ENDSEC");
}

// Opens a BLOCK owned by its block record at the origin; anonymous blocks set flag 1, and the name
// is repeated in group 3.
void blockBegin(Writer &w, unsigned h, unsigned record, const QByteArray &name, bool anonymous)
{
    w.str(0, "BLOCK");
    w.handle(5, h);
    w.handle(330, record);
    w.str(100, "AcDbEntity");
    w.str(8, "0");
    w.str(100, "AcDbBlockBegin");
    w.str(2, name.constData());
    w.num(70, anonymous ? 1 : 0);
    w.xy(10, 0, 0);
    w.str(3, name.constData());
    w.str(1, "");
}

void blockEnd(Writer &w, unsigned h, unsigned record)
{
    w.str(0, "ENDBLK");
    w.handle(5, h);
    w.handle(330, record);
    w.str(100, "AcDbEntity");
    w.str(8, "0");
    w.str(100, "AcDbBlockEnd");
}

// paper is the sheet size in millimetres, unscaled, because the layout describes the printed page;
// tab 0 is the model layout, and the final 330 links the layout to its block record.
void writeLayout(Writer &w, unsigned h, const char *name, int tab, unsigned record, QSizeF paper)
{
    w.str(0, "LAYOUT");
    w.handle(5, h);
    w.handle(330, hLayoutDict);
    w.str(100, "AcDbPlotSettings");
    w.str(1, "");
    w.str(2, "none_device");
    w.str(4, "");
    w.str(6, "");
    for (int gc : {40, 41, 42, 43})
        w.real(gc, 0);
    w.real(44, paper.width());
    w.real(45, paper.height());
    for (int gc : {46, 47, 48, 49, 140, 141})
        w.real(gc, 0);
    w.real(142, 1);
    w.real(143, 1);
    w.num(70, tab == 0 ? 1024 : 0);
    w.num(72, 1); // millimetres
    w.num(73, 0);
    w.num(74, 5);
    w.str(7, "");
    w.num(75, 16);
    w.num(76, 0);
    w.num(77, 2);
    w.num(78, 300);
    w.real(147, 1);
    w.real(148, 0);
    w.real(149, 0);
    w.str(100, "AcDbLayout");
    w.str(1, name);
    w.num(70, 1);
    w.num(71, tab);
    w.real(10, 0);
    w.real(20, 0);
    w.real(11, paper.width());
    w.real(21, paper.height());
    w.xy(12, 0, 0);
    w.xy(14, 0, 0);
    w.xy(15, paper.width(), paper.height());
    w.real(146, 0);
    w.xy(13, 0, 0);
    w.xy(16, 1, 0);
    w.xy(17, 0, 1);
    w.num(76, 0);
    w.handle(330, record);
}

// Dictionaries a CAD program keeps in every drawing; this one leaves them empty.
const char *const kEmptyDicts[] = {"ACAD_COLOR",     "ACAD_MATERIAL",   "ACAD_MLEADERSTYLE",
                                   "ACAD_SCALELIST", "ACAD_TABLESTYLE", "ACAD_VISUALSTYLE"};
// Keeps the reserved handle gap and the list of names the same length.
static_assert(std::size(kEmptyDicts) == hFirstFree - hEmptyDicts);

// Writes the root dictionary first, then the dictionaries and objects it reaches; every handle
// here is fixed, so only the paper size depends on the sheet.
void writeObjects(Writer &w, QSizeF paper)
{
    w.str(0, "SECTION");
    w.str(2, "OBJECTS");
    QList<std::pair<const char *, unsigned>> root = {{"ACAD_GROUP", hGroupDict},
                                                     {"ACAD_LAYOUT", hLayoutDict},
                                                     {"ACAD_MLINESTYLE", hMlineDict},
                                                     {"ACAD_PLOTSETTINGS", hPlotSettingsDict},
                                                     {"ACAD_PLOTSTYLENAME", hPlotStyleDict}};
    for (unsigned i = 0; i < std::size(kEmptyDicts); ++i)
        root.append({kEmptyDicts[i], hEmptyDicts + i});
    w.dictionary(hRootDict, 0, root);
    for (unsigned i = 0; i < std::size(kEmptyDicts); ++i)
        w.dictionary(hEmptyDicts + i, hRootDict, {});
    w.dictionary(hGroupDict, hRootDict, {});
    w.dictionary(hLayoutDict, hRootDict, {{"Layout1", hPaperLayout}, {"Model", hModelLayout}});
    w.dictionary(hMlineDict, hRootDict, {{"Standard", hMlineStandard}});
    w.dictionary(hPlotSettingsDict, hRootDict, {});

    // The plot-style dictionary has a default: its single entry "Normal" and its default both
    // point at the placeholder, which every layer also references.
    w.str(0, "ACDBDICTIONARYWDFLT");
    w.handle(5, hPlotStyleDict);
    w.handle(330, hRootDict);
    w.str(100, "AcDbDictionary");
    w.num(281, 1);
    w.str(3, "Normal");
    w.handle(350, hPlaceholder);
    w.str(100, "AcDbDictionaryWithDefault");
    w.handle(340, hPlaceholder);

    w.str(0, "ACDBPLACEHOLDER");
    w.handle(5, hPlaceholder);
    w.handle(330, hPlotStyleDict);

    w.str(0, "MLINESTYLE");
    w.handle(5, hMlineStandard);
    w.handle(330, hMlineDict);
    w.str(100, "AcDbMlineStyle");
    w.str(2, "Standard");
    w.num(70, 0);
    w.str(3, "");
    w.num(62, 256);
    w.real(51, 90);
    w.real(52, 90);
    w.num(71, 2);
    for (double offset : {0.5, -0.5}) {
        w.real(49, offset);
        w.num(62, 256);
        w.str(6, "BYLAYER");
    }

    // Both layouts get the same paper; Model is tied to the model-space record and Layout1 to the
    // paper-space one.
    writeLayout(w, hModelLayout, "Model", 0, hModelRecord, paper);
    writeLayout(w, hPaperLayout, "Layout1", 1, hPaperRecord, paper);
    w.str(0, "ENDSEC");
}

} // namespace

bool writeSheetDxf(const DrawingSheet &sheet, const QString &path, QString &error)
{
    // Written beside the target and moved into place, so that a failed job leaves no half file.
    QTemporaryFile tmp(QDir(QFileInfo(path).absolutePath()).filePath(u"dxfXXXXXX.tmp"_s));
    // The temporary file sits in the target's folder, so the final rename stays on one file
    // system; opening it just creates it under a unique name.
    if (!tmp.open()) {
        error = u"cannot write in the folder of "_s + path;
        return false;
    }
    // Closed again so dxflib can open the same name itself; the QTemporaryFile keeps the name and
    // deletes the file on every early return.
    tmp.close();
    const double f = 1 / sheet.scale; // sheet millimetres to drawing units

    // Handles: the fixed objects, then per dimension its block record, block begin and end and
    // the DIMENSION itself, then the parts of the dimensions' blocks and the loose entities.
    const int dimensions = int(sheet.dimensions.size());
    // With two dimensions, handles 48 to 55 belong to them and the entities start at 56.
    unsigned next = hFirstFree + 4 * dimensions;
    // k is 0 for the block record, 1 for BLOCK, 2 for ENDBLK and 3 for the DIMENSION entity.
    const auto dimHandle = [](int i, int k) { return unsigned(hFirstFree + 4 * i + k); };
    const qsizetype items = sheet.lines.size() + sheet.circles.size() + sheet.arcs.size() +
                            sheet.solids.size() + sheet.texts.size();
    // items counts every line, solid and text, including the empty texts that are skipped, so the
    // seed lies above any handle next can reach.
    const unsigned handseed = next + unsigned(items) + 1;

    {
        // dw lives in this block so the file is closed before the rename below.
        DL_WriterA dw(QFile::encodeName(tmp.fileName()).constData(), DL_Codes::AC1015);
        if (dw.openFailed()) {
            error = u"cannot write "_s + path;
            return false;
        }
        Writer w(dw, f);
        // The sections must follow in this order; writeHeader already needs the handle seed, hence
        // the handle plan above.
        writeHeader(w, sheet, handseed);
        writeClasses(w);
        writeTables(w, sheet, dimensions);

        w.str(0, "SECTION");
        w.str(2, "BLOCKS");
        blockBegin(w, hModelBlock, hModelRecord, "*Model_Space", false);
        blockEnd(w, hModelEnd, hModelRecord);
        blockBegin(w, hPaperBlock, hPaperRecord, "*Paper_Space", false);
        blockEnd(w, hPaperEnd, hPaperRecord);
        // Each dimension's block: its extension lines, dimension line, arrowheads and text.
        for (int i = 0; i < dimensions; ++i) {
            const unsigned record = dimHandle(i, 0);
            // Each block takes the items whose dim is i, in the order lines, solids, texts; empty
            // texts are left out.
            blockBegin(w, dimHandle(i, 1), record, "*D" + QByteArray::number(i + 1), true);
            for (const auto &l : sheet.lines)
                if (l.dim == i)
                    w.line(l, next++, record, true);
            for (const auto &s : sheet.solids)
                if (s.dim == i)
                    w.solid(s, next++, record, true);
            for (const auto &t : sheet.texts)
                if (t.dim == i && !t.text.isEmpty())
                    w.text(t, next++, record, true);
            blockEnd(w, dimHandle(i, 2), record);
        }
        w.str(0, "ENDSEC");

        w.str(0, "SECTION");
        w.str(2, "ENTITIES");
        // Loose items have dim < 0; their handles continue from where the blocks stopped, so every
        // entity has its own.
        for (const auto &l : sheet.lines)
            if (l.dim < 0)
                w.line(l, next++, hModelRecord, false);
        for (const auto &c : sheet.circles)
            w.circle(c, next++, hModelRecord);
        for (const auto &a : sheet.arcs)
            w.arc(a, next++, hModelRecord);
        for (const auto &s : sheet.solids)
            if (s.dim < 0)
                w.solid(s, next++, hModelRecord, false);
        for (const auto &t : sheet.texts)
            if (t.dim < 0 && !t.text.isEmpty())
                w.text(t, next++, hModelRecord, false);
        for (int i = 0; i < dimensions; ++i) {
            const SheetDimension &d = sheet.dimensions[i];
            const double measured = measuredLength(d, f);
            // The DIMENSION uses the handle reserved for it rather than next, and names the block
            // *D(i+1) written in BLOCKS.
            w.entity("DIMENSION", dimHandle(i, 3), hModelRecord, layerName(Layer::Dimension), false);
            w.str(100, "AcDbDimension");
            w.str(2, QByteArray("*D" + QByteArray::number(i + 1)).constData());
            w.at(10, d.at);
            w.at(11, d.textMid);
            w.num(70, 32); // rotated (horizontal or vertical), its block its own
            w.num(71, 5);  // the text's middle at 11
            w.str(1, dimensionText(d.text, measured));
            // Group 42 holds the measured true size, and the text keeps "<>" where it shows that
            // value, so a reader can recompute both after an edit.
            w.real(42, measured);
            w.str(3, kDimStyle);
            w.str(100, "AcDbAlignedDimension");
            w.at(13, d.from);
            w.at(14, d.to);
            // Rotation 90 makes a vertical dimension measure along y, and 0 makes a horizontal one
            // measure along x, as measuredLength does.
            w.real(50, d.vertical ? 90 : 0);
            w.str(100, "AcDbRotatedDimension");
        }
        w.str(0, "ENDSEC");

        writeObjects(w, sheet.size);
        w.str(0, "EOF");
        dw.close();
    }

    // The old target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(path);
    if (!QFile::rename(tmp.fileName(), path)) {
        error = u"cannot write "_s + path;
        return false;
    }
    // The temporary name no longer exists after the rename, so automatic removal is turned off.
    tmp.setAutoRemove(false);
    // QTemporaryFile creates its file readable by the owner only; the result is opened up for
    // reading by group and others.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace Velto::Drawing
