#pragma once

#include "engine/catalog_code.h"
#include "engine/name_value_list.h"

#include <QString>

namespace Velto::Engine {

// The weight of a part in grams, computed from its code: the type gives a weight class and a
// formula, the material a specific gravity (tables of "VELTO_CALC_DATA.ini"); bearings are looked
// up instead of computed.
class TVeltoWtCalc
{
public:
    // `root`: the installation folder whose veltodb/ holds the tables; empty for the program's.
    explicit TVeltoWtCalc(const QString &root = {});

    // The weight in grams; 0 on failure with FResultMes telling why.
    int Execute(const QString &code);

    QString CalcExpre() const { return FCalcExpre; }
    const TCataLogCodeRec &VeltoCode() const { return FVeltoCode; }

    QString FCalcExpre;
    TCataLogCodeRec FVeltoCode;
    TNameValueList ID;
    QString FResultMes;
    QString FSikiForm; // the formula as read from the table
    QString FSiki;     // the formula after substitution
    QString FEXE_PATH;

private:
    int compute(const QString &code);
};

// The weight of a code in grams; an empty code gives 0. On failure 0 with the reason in `message`.
int VeltoCalcWeight(const QString &code, QString &message, const QString &root = {});

// Rounds half to even, the way the weight is rounded.
double roundHalfEven(double value);

} // namespace Velto::Engine
