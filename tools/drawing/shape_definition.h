#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace Velto::Drawing {

// One field of a catalogue code as the shape definition describes it.
struct ShapeField
{
    enum class Role { Series, Material, Value, Hole };
    Role role = Role::Value;
    QString letters; // "A", "MB"; empty for the material
    QString label;
    QString unit;
    std::optional<double> min;
    std::optional<double> max;
    double step = 0; // 0: any value
    QString defaultValue;
    QStringList choices;
    QString holeKind;    // plain, counterbored, countersunk, slotted (Role::Hole)
    QStringList series;  // the series that take the field; empty: all
    QString with;        // required exactly when this other field is given
    bool required = true; // value fields; hole fields are governed by holesRequired
    QString fixed;       // series of a mount type: the thickness of its standard form
    QString form;        // series of a mount type: the standard form ("VSNM6")

    bool allowedIn(const QString &seriesName) const { return series.isEmpty() || series.contains(seriesName); }
    QString rangeText() const; // "20～600mm", "3, 4, 5, 6"
};

// A relation between fields that a code within the standards satisfies.
struct ShapeCheck
{
    QString test;
    QString message;
};

// A value computed from the fields before the checks and the drawing: an expression or a lookup
// of another value in a table ("6000:26,6200:30").
struct ShapeVar
{
    QString name;
    QString expression;
    QString key;
    QMap<QString, QString> table;
};

struct ShapeBody
{
    enum class Kind { None, Plate, Bracket, Round };
    Kind kind = Kind::None;
    // Expressions, by attribute name: plate width/height/thickness; bracket rise/base/width/
    // thickness/radius; round diameter/length/bore/note.
    QMap<QString, QString> attrs;
};

struct ShapeHole
{
    QString kind; // plain, counterbored, countersunk, slotted
    // Expressions, by attribute name: when, d, d2, depth, length, x, y, count, dx, rows, dy;
    // callout is a text with {expression} placeholders.
    QMap<QString, QString> attrs;
};

// The shape definition of one catalogue type (parts_<TYPE>.xml): its code fields, its standards
// checks and its parametric geometry.
class ShapeDefinition
{
public:
    QString type; // "KPHL", "VADI-VSNM"
    QString name;
    QString toleranceClass = QStringLiteral("m"); // general tolerance class (JIS B 0405: f, m, c, v)
    bool holesRequired = false;
    QList<ShapeField> fields;
    QList<ShapeCheck> checks;
    QList<ShapeVar> vars;
    ShapeBody body;
    QList<ShapeHole> holes;

    bool isMountType() const { return type.startsWith(QStringLiteral("VADI-")); }
    const ShapeField *field(const QString &letters) const;
    const ShapeField *seriesField() const;
    const ShapeField *materialField() const;

    // Reads a definition; false with the reason in `error` when the file cannot be read, is not
    // well-formed or misses a required part.
    static bool load(const QString &path, ShapeDefinition &shape, QString &error);
    static bool parse(const QByteArray &xml, ShapeDefinition &shape, QString &error);

    // <toolsDir>/<first letter>/<TYPE>/parts_<TYPE>.xml, for the type letters of a code's type.
    static QString pathFor(const QString &toolsDir, const QString &typeLetters);
};

// The type letters of a code: the leading letters of its first field, or the second field of a
// mount code ("VADI-VSNM-…" gives "VSNM"). Empty when the code names none.
QString typeLettersOf(const QString &code);

} // namespace Velto::Drawing
