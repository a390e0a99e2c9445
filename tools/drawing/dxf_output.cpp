#include "drawing/dxf_output.h"

#include <dxflib/dl_dxf.h>

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cmath>
#include <memory>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

QByteArray dxfText(const QString &text)
{
    QByteArray out;
    for (const char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c < 0x7f)
            out += char(c);
        else if (c > 0xffff)
            out += '?';
        else
            out += QStringLiteral("\\U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    }
    return out;
}

namespace {

const char *layerName(Layer layer)
{
    switch (layer) {
    case Layer::Outline: return "OUTLINE";
    case Layer::Hidden: return "HIDDEN";
    case Layer::Centre: return "CENTER";
    case Layer::Dimension: return "DIMENSIONS";
    case Layer::Title: return "TITLE";
    }
    return "0";
}

} // namespace

bool writeSheetDxf(const DrawingSheet &sheet, const QString &path, QString &error)
{
    // dxflib writes through a file name in the local 8-bit encoding; it writes a temporary file
    // beside the target, which is then moved into place so a failed job leaves no half file.
    QTemporaryFile tmp(QDir(QFileInfo(path).absolutePath()).filePath(u"dxfXXXXXX.tmp"_s));
    if (!tmp.open()) {
        error = u"cannot write in the folder of "_s + path;
        return false;
    }
    tmp.close();
    const double f = 1 / sheet.scale; // sheet millimetres to drawing units
    const std::string file = QFile::encodeName(tmp.fileName()).toStdString();

    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(file.c_str(), DL_Codes::AC1015));
    if (!dw) {
        error = u"cannot write "_s + path;
        return false;
    }
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);

    double hiddenPattern[] = {2.5, -1.25};
    double centrePattern[] = {12.5, -2.5, 2.5, -2.5};
    dw->tableLinetypes(5);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("HIDDEN", "Hidden __ __ __", 0, 2, 3.75, hiddenPattern));
    dxf.writeLinetype(*dw, DL_LinetypeData("CENTER", "Center ____ _ ____", 0, 4, 20.0, centrePattern));
    dw->tableEnd();

    struct LayerDef
    {
        Layer layer;
        int colour;
        int width;
        const char *linetype;
    };
    const LayerDef layers[] = {{Layer::Outline, 7, 50, "CONTINUOUS"},
                               {Layer::Hidden, 3, 25, "HIDDEN"},
                               {Layer::Centre, 1, 25, "CENTER"},
                               {Layer::Dimension, 4, 25, "CONTINUOUS"},
                               {Layer::Title, 7, 25, "CONTINUOUS"}};
    dw->tableLayers(6);
    dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
    for (const auto &l : layers)
        dxf.writeLayer(*dw, DL_LayerData(layerName(l.layer), 0),
                       DL_Attributes("", l.colour, l.width, l.linetype, f));
    dw->tableEnd();
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 2.5 * f, 1.25 * f, 0.625 * f, 0.625 * f, 2.5 * f);
    dxf.writeBlockRecord(*dw);
    dw->tableEnd();
    dw->sectionEnd();

    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space0");
    dw->sectionEnd();

    dw->sectionEntities();
    auto attr = [&](Layer layer) { return DL_Attributes(layerName(layer), 256, -1, "BYLAYER", 1.0); };
    for (const auto &l : sheet.lines)
        dxf.writeLine(*dw, DL_LineData(l.a.x() * f, l.a.y() * f, 0, l.b.x() * f, l.b.y() * f, 0), attr(l.layer));
    for (const auto &c : sheet.circles)
        dxf.writeCircle(*dw, DL_CircleData(c.centre.x() * f, c.centre.y() * f, 0, c.radius * f), attr(c.layer));
    for (const auto &a : sheet.arcs)
        dxf.writeArc(*dw, DL_ArcData(a.centre.x() * f, a.centre.y() * f, 0, a.radius * f, a.startDeg,
                                     a.startDeg + a.spanDeg),
                     attr(a.layer));
    for (const auto &t : sheet.texts) {
        if (t.text.isEmpty())
            continue;
        const int h = t.align == SheetText::Left ? 0 : t.align == SheetText::Centre ? 1 : 2;
        const double x = t.pos.x() * f, y = t.pos.y() * f;
        dxf.writeText(*dw,
                      DL_TextData(x, y, 0, x, y, 0, t.height * f, 1.0, 0, h, 0, dxfText(t.text).toStdString(),
                                  "Standard", t.angleDeg * M_PI / 180.0),
                      attr(t.layer));
    }
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    dw.reset();

    QFile::remove(path);
    if (!QFile::rename(tmp.fileName(), path)) {
        error = u"cannot write "_s + path;
        return false;
    }
    tmp.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace Velto::Drawing
