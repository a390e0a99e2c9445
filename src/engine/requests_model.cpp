// The page's 3D view (74): the triangle mesh of the current code's solid, built from the same
// shape definition as the preview and the drawing. Vertices are float32 x, y, z in millimetres
// and triangles uint32 vertex indices, both little-endian in Base64.
#include "engine/part_model.h"
#include "engine/request_table.h"
#include "engine/zado_xml.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TZadoXML", text);
}

bool getModel(TZadoXML &engine)
{
    const QString name = u"ZADO_GetModel"_s;
    const QString code = engine.param(u"sinacd").trimmed().toUpper();
    if (code.isEmpty()) {
        engine.makeStatusAnswer(name, u"-1"_s, tr("商品コードがありません"));
        return true;
    }
    PartModel model;
    if (!buildPartModel(engine.exePath(), code, model)) {
        engine.makeStatusAnswer(name, u"1"_s, model.message);
        return true;
    }
    const Drawing::SolidMesh mesh = model.solid.mesh();
    if (mesh.triangles.empty()) {
        engine.makeStatusAnswer(name, u"1"_s, tr("図を作成できませんでした"));
        return true;
    }
    QStringList box;
    for (double v : mesh.box)
        box << QString::number(v, 'f', 3);
    engine.makeStatusAnswer(name, model.check == 0 ? u"0"_s : u"2"_s, model.message,
                            {{u"vertices"_s, QString::fromLatin1(mesh.positionBytes().toBase64())},
                             {u"triangles"_s, QString::fromLatin1(mesh.triangleBytes().toBase64())},
                             {u"box"_s, box.join(u',')}});
    return true;
}

} // namespace

void registerModelRequests(TRequestTable &table)
{
    table.add(74, getModel);
}

} // namespace Velto::Engine
