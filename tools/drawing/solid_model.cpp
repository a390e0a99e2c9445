/*
 * Builds a solid of a bound shape with the OpenCASCADE kernel, and exchanges it as STEP, binary
 * STL and an indexed triangle mesh. buildSolid evaluates the geometry, makes the body for its kind
 * and cuts every hole and bore tool from it in one boolean, keeping the drill faces of tapped
 * holes with their thread names. SolidModel holds the result in a Data block, which a default or
 * failed model lacks. One process-wide mutex serialises each use of the kernel. writeStep names
 * the part, its thread faces and its material, then undoes the writer's doubling of the escapes
 * that stepString uses; readStep reads those back.
 */
#include "drawing/solid_model.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <StepBasic_Product.hxx>
#include <StepData_StepModel.hxx>
#include <StlAPI_Writer.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_MaterialTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_WorkSession.hxx>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

// grossVolume is the body before any cut, so grossVolume minus the shape's volume is the material
// the holes and the bore removed.
struct SolidModel::Data
{
    TopoDS_Shape shape;
    double grossVolume = 0;
    // The cylindrical faces of tapped holes with their threads.
    QList<QPair<TopoDS_Shape, QString>> threadFaces;
    // One entry per tapped hole in hole order, repeats included, listed even when no face of that
    // drill is found.
    QStringList threads;
};

SolidModel::SolidModel() = default;
SolidModel::~SolidModel() = default;
SolidModel::SolidModel(SolidModel &&) noexcept = default;
SolidModel &SolidModel::operator=(SolidModel &&) noexcept = default;

namespace {

// Reaching past the faces keeps a tool's end faces from coinciding with the body's faces in the
// boolean.
constexpr double kBeyond = 1.0; // cutting tools reach this far past the faces they open

// The kernel and its exchange settings are process-wide: one user at a time.
std::mutex &kernelMutex()
{
    static std::mutex m;
    return m;
}

// Volume properties at unit density, so Mass() is the volume in the model's units cubed.
double shapeVolume(const TopoDS_Shape &shape)
{
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

// The outline of a slot in the plane z: two straight sides joined by half circles of radius d/2
// through the points beyond each centre. d 6 and length 10 at (0, 0) span x from −8 to 8 and y
// from −3 to 3.
TopoDS_Face stadiumFace(double cx, double cy, double z, double d, double length)
{
    const double r = d / 2, half = length / 2;
    const gp_Pnt a(cx - half, cy - r, z), b(cx + half, cy - r, z), c(cx + half, cy + r, z),
        e(cx - half, cy + r, z);
    const Handle(Geom_TrimmedCurve) right = GC_MakeArcOfCircle(b, gp_Pnt(cx + half + r, cy, z), c).Value();
    const Handle(Geom_TrimmedCurve) left = GC_MakeArcOfCircle(e, gp_Pnt(cx - half - r, cy, z), a).Value();
    BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(a, b), BRepBuilderAPI_MakeEdge(right),
                                 BRepBuilderAPI_MakeEdge(c, e), BRepBuilderAPI_MakeEdge(left));
    return BRepBuilderAPI_MakeFace(wire.Wire());
}

// The tools that cut one hole from a plate of thickness t (front face at z = t).
using ThreadTools = QList<QPair<TopoDS_Shape, QString>>;

// Appends the solids to subtract for one hole; a tapped drill also goes into threadTools with its
// thread name. A slot without a positive length is cut as a through drill of diameter d.
void holeTools(const HoleInstance &h, double t, TopTools_ListOfShape &tools, ThreadTools &threadTools)
{
    const double r = h.d / 2, r2 = h.d2 / 2;
    const gp_Dir up(0, 0, 1);
    if (h.kind == u"slotted"_s && h.length > 0) {
        tools.Append(BRepPrimAPI_MakePrism(stadiumFace(h.x, h.y, -kBeyond, h.d, h.length),
                                           gp_Vec(0, 0, t + 2 * kBeyond))
                         .Shape());
        return;
    }
    // A tapped hole with a depth is blind; every other drill goes through.
    const bool blind = h.kind == u"tapped"_s && h.depth > 0 && h.depth < t;
    // A blind tapped hole starts at t − depth. With t 10 and depth 6 the drill runs from z 4 to
    // 11; a through drill runs from −1 to 11.
    const double bottom = blind ? t - h.depth : -kBeyond;
    const TopoDS_Shape drill =
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(h.x, h.y, bottom), up), r, t + kBeyond - bottom).Shape();
    tools.Append(drill);
    if (h.kind == u"tapped"_s)
        threadTools.append({drill, h.thread.isEmpty() ? u"M"_s + formatNumber(h.d) : h.thread});
    // A counterbore needs d2 wider than the drill and a depth, and the depth is held to the
    // thickness.
    if (h.kind == u"counterbored"_s && r2 > r && h.depth > 0) {
        const double depth = std::min(h.depth, t);
        tools.Append(
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(h.x, h.y, t - depth), up), r2, depth + kBeyond).Shape());
    } else if (h.kind == u"countersunk"_s && r2 > r) {
        // 90°: the cone widens by its height; it starts where it meets the drill.
        const double sink = std::min(r2 - r, t);
        // With r 3, r2 6 and t 10, sink is 3, and the cone runs from radius 3 at z 7 out to radius
        // 7 at z 11.
        tools.Append(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(h.x, h.y, t - sink), up), r2 - sink, r2 + kBeyond,
                                          sink + kBeyond)
                         .Shape());
    }
}

TopoDS_Shape bracketBody(const ShapeGeometry &g)
{
    // The bent profile in the front view's plane: outer corner at the origin, the base along x,
    // the rise along y; extruded by the width along z.
    const double t = g.thickness, ri = std::max(0.0, g.radius), ro = ri + t;
    // Both arcs share the centre (ro, ro). s = 1/√2 puts each arc's middle point on the 45° line,
    // giving GC_MakeArcOfCircle its three points.
    const double s = 1 / std::sqrt(2.0);
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, g.rise, 0), gp_Pnt(0, ro, 0)));
    wire.Add(BRepBuilderAPI_MakeEdge(
        GC_MakeArcOfCircle(gp_Pnt(0, ro, 0), gp_Pnt(ro - ro * s, ro - ro * s, 0), gp_Pnt(ro, 0, 0)).Value()));
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(ro, 0, 0), gp_Pnt(g.base, 0, 0)));
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(g.base, 0, 0), gp_Pnt(g.base, t, 0)));
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(g.base, t, 0), gp_Pnt(ro, t, 0)));
    // With no inside radius the inner corner is sharp, because (ro, t) and (t, ro) are both (t,
    // t).
    if (ri > 0)
        wire.Add(BRepBuilderAPI_MakeEdge(
            GC_MakeArcOfCircle(gp_Pnt(ro, t, 0), gp_Pnt(ro - ri * s, ro - ri * s, 0), gp_Pnt(t, ro, 0))
                .Value()));
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(t, ro, 0), gp_Pnt(t, g.rise, 0)));
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(t, g.rise, 0), gp_Pnt(0, g.rise, 0)));
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(wire.Wire());
    return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, g.width)).Shape();
}

// Makes the body, collects its cutting tools and subtracts them in a single cut. Hole groups are
// cut only into a plate. A body whose sizes fail its kind's test stays null and gives "the part
// has no size".
bool build(const ShapeGeometry &g, SolidModel::Data &data, QString &error)
{
    TopoDS_Shape body;
    TopTools_ListOfShape tools;
    ThreadTools threadTools;
    switch (g.kind) {
    case ShapeBody::Kind::Plate:
        if (g.width <= 0 || g.height <= 0 || g.thickness <= 0)
            break;
        body = BRepPrimAPI_MakeBox(g.width, g.height, g.thickness).Shape();
        for (const auto &group : g.holes)
            for (const auto &h : group.instances)
                holeTools(h, g.thickness, tools, threadTools);
        break;
    case ShapeBody::Kind::Bracket:
        // Each straight leg must reach past the bend: rise and base must both exceed radius +
        // thickness, the outer bend radius.
        if (g.width <= 0 || g.thickness <= 0 || g.rise <= g.radius + g.thickness ||
            g.base <= g.radius + g.thickness)
            break;
        body = bracketBody(g);
        break;
    case ShapeBody::Kind::Round: {
        // A bore at least as wide as the diameter would leave nothing; bore 0 means a solid
        // cylinder along x from 0 to length.
        if (g.diameter <= 0 || g.length <= 0 || g.bore >= g.diameter)
            break;
        const gp_Ax2 axis(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0));
        body = BRepPrimAPI_MakeCylinder(axis, g.diameter / 2, g.length).Shape();
        if (g.bore > 0)
            tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-kBeyond, 0, 0), gp_Dir(1, 0, 0)), g.bore / 2,
                                                  g.length + 2 * kBeyond)
                             .Shape());
        break;
    }
    case ShapeBody::Kind::None:
        break;
    }
    if (body.IsNull()) {
        error = u"the part has no size"_s;
        return false;
    }
    // Measured before the cut, for grossVolume().
    data.grossVolume = shapeVolume(body);
    if (tools.IsEmpty()) {
        data.shape = body;
        return true;
    }
    TopTools_ListOfShape arguments;
    arguments.Append(body);
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    cut.SetRunParallel(false);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) {
        error = u"the holes cannot be cut from the body"_s;
        return false;
    }
    data.shape = cut.Shape();
    // The faces a tapped hole's drill left: they carry the thread.
    for (const auto &[tool, thread] : std::as_const(threadTools)) {
        data.threads << thread;
        for (TopExp_Explorer ex(tool, TopAbs_FACE); ex.More(); ex.Next()) {
            if (BRepAdaptor_Surface(TopoDS::Face(ex.Current())).GetType() != GeomAbs_Cylinder)
                continue;
            const TopTools_ListOfShape &made = cut.Modified(ex.Current());
            if (made.IsEmpty() && !cut.IsDeleted(ex.Current()))
                data.threadFaces.append({ex.Current(), thread});
            for (const auto &piece : made)
                data.threadFaces.append({piece, thread});
        }
    }
    return true;
}

// call_once runs this once per process; afterwards every default printer prints only messages of
// Fail level and above.
void quietKernel()
{
    // The exchange code prints its progress to standard output; a library keeps quiet.
    static std::once_flag once;
    std::call_once(once, [] {
        const Handle(Message_Messenger) &messenger = Message::DefaultMessenger();
        for (Message_SequenceOfPrinters::Iterator it(messenger->Printers()); it.More(); it.Next())
            it.Value()->SetTraceLevel(Message_Fail);
    });
}

// The kernel string is built from constData() as a C string, so it ends at the first NUL byte.
Handle(TCollection_HAsciiString) ascii(const QByteArray &bytes)
{
    return new TCollection_HAsciiString(bytes.constData());
}

} // namespace

// model is reset first, so after a failure it is null. Geometry faults are reported before the
// lock is taken, and model gets its Data only after a successful build. Kernel exceptions become
// the error text.
bool buildSolid(const ShapeDefinition &shape, const ValueMap &values, SolidModel &model, QString &error)
{
    model = SolidModel{};
    ShapeGeometry geometry;
    if (!evaluateGeometry(shape, values, geometry, error))
        return false;
    auto data = std::make_unique<SolidModel::Data>();
    // Held until return, over the build and any exception it throws.
    std::lock_guard lock(kernelMutex());
    try {
        if (!build(geometry, *data, error))
            return false;
    } catch (const Standard_Failure &failure) {
        error = u"the solid cannot be made: "_s + QString::fromUtf8(failure.GetMessageString());
        return false;
    }
    model.d = std::move(data);
    return true;
}

bool SolidModel::isNull() const
{
    return !d || d->shape.IsNull();
}

// Runs the kernel's shape analyser on the cut result, under the same mutex as every other kernel
// use.
bool SolidModel::isValid() const
{
    if (isNull())
        return false;
    std::lock_guard lock(kernelMutex());
    return BRepCheck_Analyzer(d->shape).IsValid();
}

// 0 for a null model. A cut that splits the body gives more than one solid.
int SolidModel::solidCount() const
{
    int n = 0;
    if (!isNull())
        for (TopExp_Explorer ex(d->shape, TopAbs_SOLID); ex.More(); ex.Next())
            ++n;
    return n;
}

double SolidModel::volume() const
{
    return isNull() ? 0 : shapeVolume(d->shape);
}

// Needs only the Data block, not a non-null shape.
double SolidModel::grossVolume() const
{
    return d ? d->grossVolume : 0;
}

QStringList SolidModel::threads() const
{
    return d ? d->threads : QStringList();
}

// Three floats per vertex, written little-endian whatever the host's byte order.
QByteArray SolidMesh::positionBytes() const
{
    QByteArray bytes(qsizetype(positions.size() * sizeof(float)), Qt::Uninitialized);
    qToLittleEndian<float>(positions.data(), qsizetype(positions.size()), bytes.data());
    return bytes;
}

// Three indices per triangle into the vertices of positionBytes(), little-endian.
QByteArray SolidMesh::triangleBytes() const
{
    QByteArray bytes(qsizetype(triangles.size() * sizeof(uint32_t)), Qt::Uninitialized);
    qToLittleEndian<uint32_t>(triangles.data(), qsizetype(triangles.size()), bytes.data());
    return bytes;
}

namespace {

// A positive tolerance is used as given. Otherwise it is 0.15 % of the bounding box diagonal, held
// between 0.01 and 1. A 100 × 50 × 10 plate has a diagonal of about 112.2 and so gets about 0.168.
double meshTolerance(const TopoDS_Shape &shape, double tolerance)
{
    if (tolerance > 0)
        return tolerance;
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    const double size = box.IsVoid() ? 1 : std::sqrt(box.SquareExtent());
    return std::clamp(size * 0.0015, 0.01, 1.0);
}

void ensureMesh(const TopoDS_Shape &shape, double tolerance)
{
    // Absolute linear deflection, 0.3 rad angular deflection, no parallel meshing. The
    // triangulation is stored on the shape's faces, where mesh() and the STL writer read it.
    BRepMesh_IncrementalMesh(shape, meshTolerance(shape, tolerance), Standard_False, 0.3, Standard_False);
}

} // namespace

// Collects each face's triangulation into one indexed list. first offsets the face's node numbers,
// which the kernel counts from 1, by the vertices already written. A face without a triangulation
// is skipped.
SolidMesh SolidModel::mesh(double tolerance) const
{
    SolidMesh out;
    if (isNull())
        return out;
    std::lock_guard lock(kernelMutex());
    ensureMesh(d->shape, tolerance);
    Bnd_Box box;
    for (TopExp_Explorer ex(d->shape, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face &face = TopoDS::Face(ex.Current());
        TopLoc_Location location;
        const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, location);
        if (tri.IsNull())
            continue;
        // The face location's transformation brings its nodes into the shape's coordinates.
        const gp_Trsf trsf = location.Transformation();
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        const auto first = uint32_t(out.positions.size() / 3);
        for (int i = 1; i <= tri->NbNodes(); ++i) {
            const gp_Pnt p = tri->Node(i).Transformed(trsf);
            box.Add(p);
            out.positions.insert(out.positions.end(), {float(p.X()), float(p.Y()), float(p.Z())});
        }
        for (int i = 1; i <= tri->NbTriangles(); ++i) {
            int a = 0, b = 0, c = 0;
            tri->Triangle(i).Get(a, b, c);
            // Swapping two corners of a reversed face's triangles keeps them turned the same way
            // as the face.
            if (reversed)
                std::swap(b, c);
            out.triangles.insert(out.triangles.end(),
                                 {first + uint32_t(a - 1), first + uint32_t(b - 1), first + uint32_t(c - 1)});
        }
    }
    // box holds min x, y, z then max x, y, z, and is left as it was when no node was found.
    if (!box.IsVoid())
        box.Get(out.box[0], out.box[1], out.box[2], out.box[3], out.box[4], out.box[5]);
    return out;
}

// Meshes with the automatic tolerance first, then writes binary STL, taking the kernel's mutex
// like the other writers.
bool SolidModel::writeStl(const QString &path, QString &error) const
{
    if (isNull()) {
        error = u"no solid"_s;
        return false;
    }
    std::lock_guard lock(kernelMutex());
    try {
        ensureMesh(d->shape, 0);
        StlAPI_Writer writer;
        writer.ASCIIMode() = Standard_False;
        if (!writer.Write(d->shape, QFile::encodeName(path).constData())) {
            error = u"cannot write "_s + path;
            return false;
        }
    } catch (const Standard_Failure &failure) {
        error = QString::fromUtf8(failure.GetMessageString());
        return false;
    }
    return true;
}

QByteArray stepString(const QString &text)
{
    QByteArray out;
    QString wide;
    const auto flush = [&] {
        if (wide.isEmpty())
            return;
        out += "\\X2\\";
        for (const QChar c : std::as_const(wide))
            out += QByteArray::number(uint(c.unicode()), 16).toUpper().rightJustified(4, '0');
        out += "\\X0\\";
        wide.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\') {
            flush();
            out += char(c.unicode());
        } else {
            wide += c;
        }
    }
    flush();
    return out;
}

QString fromStepString(const QByteArray &text)
{
    // Plain runs are taken as UTF-8, which is also what the kernel's reader makes of the escapes.
    QString out;
    QByteArray plain;
    const auto flush = [&] {
        out += QString::fromUtf8(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        if (text.mid(i, 4) == "\\X2\\") {
            flush();
            i += 4;
            while (i + 4 <= text.size() && text.mid(i, 4) != "\\X0\\") {
                out += QChar(char16_t(text.mid(i, 4).toUShort(nullptr, 16)));
                i += 4;
            }
            i += 4;
        } else if (text.mid(i, 3) == "\\X\\" && i + 5 <= text.size()) {
            flush();
            out += QChar(char16_t(text.mid(i + 3, 2).toUShort(nullptr, 16)));
            i += 5;
        } else if (text.mid(i, 2) == "\\\\" || text.mid(i, 2) == "''") {
            plain += text[i];
            i += 2;
        } else {
            plain += text[i];
            ++i;
        }
    }
    flush();
    return out;
}

namespace {

// The writer doubles every backslash of a string, as the exchange form asks for a backslash that
// stands for itself; the \X2\ and \X0\ of stepString() are control directives and must stay single.
// stepString() writes no other backslash, so every doubled directive in the file is one of them.
bool undoubleEscapes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    file.close();
    // A file without a doubled directive is not rewritten.
    if (!text.contains("\\\\X"))
        return true;
    text.replace("\\\\X2\\\\", "\\X2\\").replace("\\\\X0\\\\", "\\X0\\");
    // QSaveFile replaces the file only on commit, so a failed write leaves the writer's file as it
    // was.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

} // namespace

// Builds a temporary XCAF document for one part. The part is named after the product code, and
// each thread face becomes a sub-shape named after its thread. The material and its density are
// attached only when a material is given.
bool SolidModel::writeStep(const QString &path, const SolidProduct &product, QString &error) const
{
    if (isNull()) {
        error = u"no solid"_s;
        return false;
    }
    std::lock_guard lock(kernelMutex());
    quietKernel();
    try {
        const Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
        Handle(TDocStd_Document) doc;
        app->NewDocument("MDTV-XCAF", doc);
        const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        const TDF_Label part = shapes->AddShape(d->shape, Standard_False);
        TDataStd_Name::Set(part, TCollection_ExtendedString(stepString(product.code).constData()));
        for (const auto &[face, thread] : std::as_const(d->threadFaces)) {
            const TDF_Label sub = shapes->AddSubShape(part, face);
            if (!sub.IsNull())
                TDataStd_Name::Set(sub, TCollection_ExtendedString(stepString(thread).constData()));
        }
        if (!product.material.isEmpty()) {
            // XCAF keeps the density in g/cm³ and writes it as such.
            const Handle(XCAFDoc_MaterialTool) materials = XCAFDoc_DocumentTool::MaterialTool(doc->Main());
            materials->SetMaterial(part, ascii(stepString(product.material)),
                                   ascii(stepString(product.material)), product.density, ascii("density"),
                                   ascii("POSITIVE_RATIO_MEASURE"));
        }

        STEPCAFControl_Writer writer;
        writer.SetNameMode(Standard_True);
        writer.SetMaterialMode(Standard_True);
        writer.SetColorMode(Standard_False);
        // These exchange settings are process-wide, one more reason the mutex is held through the
        // write.
        Interface_Static::SetCVal("write.step.schema", "AP214IS");
        Interface_Static::SetCVal("write.step.unit", "MM");
        Interface_Static::SetCVal("write.step.product.name", stepString(product.code).constData());
        Interface_Static::SetIVal("write.stepcaf.subshapes.name", 1); // the threads' names
        const bool transferred = writer.Transfer(doc, STEPControl_AsIs);
        // The document is closed once transferred; the entities edited below belong to the
        // writer's own model.
        app->Close(doc);
        if (!transferred) {
            error = u"the solid cannot be put into STEP"_s;
            return false;
        }
        // Every product entity of the transfer gets the code as id and name, and the product name
        // as description.
        const Handle(StepData_StepModel) model = writer.ChangeWriter().Model();
        for (int i = 1; i <= model->NbEntities(); ++i) {
            const Handle(StepBasic_Product) p = Handle(StepBasic_Product)::DownCast(model->Value(i));
            if (!p.IsNull()) {
                p->SetId(ascii(stepString(product.code)));
                p->SetName(ascii(stepString(product.code)));
                p->SetDescription(ascii(stepString(product.name)));
            }
        }
        APIHeaderSection_MakeHeader header(model);
        // The header names the file, describes the part by code and name, and leaves author,
        // organisation and authorisation blank.
        header.SetName(ascii(stepString(QFileInfo(path).fileName())));
        header.SetDescriptionValue(1, ascii(stepString(product.code + u' ' + product.name)));
        header.SetAuthorValue(1, ascii(""));
        header.SetOrganizationValue(1, ascii(""));
        header.SetOriginatingSystem(ascii("Velto"));
        header.SetAuthorisation(ascii(""));
        // The escapes are corrected after the kernel writes the file, and a failure of either step
        // reports the path.
        if (writer.Write(QFile::encodeName(path).constData()) != IFSelect_RetDone || !undoubleEscapes(path)) {
            error = u"cannot write "_s + path;
            return false;
        }
    } catch (const Standard_Failure &failure) {
        error = QString::fromUtf8(failure.GetMessageString());
        return false;
    }
    return true;
}

// Reads the product fields straight from the STEP entities before the transfer; when the file has
// several products, the last one's fields remain.
bool SolidModel::readStep(const QString &path, StepContents &contents, QString &error)
{
    contents = StepContents{};
    std::lock_guard lock(kernelMutex());
    quietKernel();
    try {
        STEPCAFControl_Reader reader;
        reader.SetNameMode(Standard_True);
        reader.SetMatMode(Standard_True);
        if (reader.ReadFile(QFile::encodeName(path).constData()) != IFSelect_RetDone) {
            error = u"cannot read "_s + path;
            return false;
        }
        const Handle(StepData_StepModel) model = reader.ChangeReader().StepModel();
        for (int i = 1; i <= model->NbEntities(); ++i) {
            const Handle(StepBasic_Product) p = Handle(StepBasic_Product)::DownCast(model->Value(i));
            if (!p.IsNull()) {
                const auto text = [](const Handle(TCollection_HAsciiString) & s) {
                    return s.IsNull() ? QString() : fromStepString(QByteArray(s->ToCString()));
                };
                contents.productId = text(p->Id());
                contents.productName = text(p->Name());
                contents.productDescription = text(p->Description());
            }
        }
        const Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
        Handle(TDocStd_Document) doc;
        app->NewDocument("MDTV-XCAF", doc);
        if (!reader.Transfer(doc)) {
            app->Close(doc);
            error = u"nothing to read in "_s + path;
            return false;
        }
        const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        TDF_LabelSequence free;
        shapes->GetFreeShapes(free);
        // valid starts true, so a file without solids reads as valid with 0 solids; a single
        // invalid solid makes it false.
        contents.valid = true;
        for (int i = 1; i <= free.Length(); ++i) {
            const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(free.Value(i));
            for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) {
                ++contents.solids;
                contents.volume += shapeVolume(ex.Current());
                contents.valid = contents.valid && BRepCheck_Analyzer(ex.Current()).IsValid();
            }
        }
        const Handle(XCAFDoc_MaterialTool) materials = XCAFDoc_DocumentTool::MaterialTool(doc->Main());
        TDF_LabelSequence materialLabels;
        materials->GetMaterialLabels(materialLabels);
        // Only the first material label is read, and only its name is kept.
        if (materialLabels.Length() > 0) {
            Handle(TCollection_HAsciiString) name, description, densityName, densityType;
            double density = 0;
            if (materials->GetMaterial(materialLabels.Value(1), name, description, density, densityName,
                                       densityType) &&
                !name.IsNull())
                contents.material = fromStepString(QByteArray(name->ToCString()));
        }
        app->Close(doc);
    } catch (const Standard_Failure &failure) {
        error = QString::fromUtf8(failure.GetMessageString());
        return false;
    }
    return true;
}

} // namespace Velto::Drawing
