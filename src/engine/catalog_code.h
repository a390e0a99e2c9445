#pragma once

#include <QList>
#include <QString>

// Catalogue codes: hyphen-separated fields, each a name part (the leading letters) and a value
// part (the rest). The first field carries the type code; in a standard code its value is the
// plate thickness T.
namespace Velto::Engine {

enum TCodeKind { tkStd, tkVelto, tkTType };

// One code field.
struct TParam
{
    int Index = 0;    // 1-based position
    QString ParamStr; // the field's letters, upper case
    QString ParamVal; // the rest of the field; " " for a field of letters only
};

// A parsed code (value record).
struct TCataLogCodeRec
{
    TCodeKind Kind = tkStd;
    QString MateGroup; // "AL" or "RE", set by the weight calculation
    bool isBearing = false;
    QString CatalogCode; // the whole code, upper case
    QString TypeCode;    // name part of the first field
    QString T_Val;       // value part of the first field, standard codes only
    QString WKBN;        // weight class
    QString WK;          // specific gravity
    int Weight = 0;
    int ParamCount = 0;
    QList<TParam> Params;

    // The field with this name (upper case), or nullptr.
    const TParam *param(QStringView name) const;
};

// Name and value parts may each hold at most this many characters; a longer part fails the split.
constexpr int kCodePartCapacity = 15;

// Splits one field into its name part (leading letters A-Z/a-z, upper-cased) and value part.
// A value that is not a decimal number leaves "数値が不正です" in `message` without failing;
// a part longer than the capacity fails the split.
bool SplitCodeField(const QString &field, QString &name, QString &value, QString &message);

// Parses a code into `rec`. False (with the reason in `message`) when the code has no fields or
// a field cannot be split or is empty; warnings ("数値が不正です", "板厚の指定がありません")
// are left in `message` with the result true.
bool ParseCatalogCode(const QString &code, TCataLogCodeRec &rec, TCodeKind kind, QString &message);

// True when the text reads as a decimal number ("." as decimal point).
bool isDecimalNumber(const QString &text);

} // namespace Velto::Engine
