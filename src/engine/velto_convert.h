#pragma once

#include "engine/catalog_code.h"
#include "engine/ini_table.h"
#include "engine/name_value_list.h"

#include <QList>
#include <QString>

namespace Velto::Engine {

// Converts a standard catalogue code into a Rilo code by a template of "STD_TO_VELTO_DATA.ini".
class TVeltoConvert
{
public:
    // `root`: the installation folder whose veltodb/ holds the tables; empty for the program's.
    explicit TVeltoConvert(const QString &root = {});
    virtual ~TVeltoConvert() = default;

    void setStdSinaCD(const QString &code) { FStdCodeRec.CatalogCode = code; }
    QString StdSinaCD() const { return FStdCodeRec.CatalogCode; }

    // Converts StdSinaCD; on success FVeltoCode holds the new code, otherwise FResultMes says why.
    bool Execute();

    TCataLogCodeRec FStdCodeRec;
    TCataLogCodeRec FVeltoCodeRec;
    QString FResultMes;
    QString FVeltoCode;
    TNameValueList ID;
    QString FEXE_PATH;

protected:
    // The first template of section "DATA" whose key matches the parsed code; the key in `key`.
    // Empty (with FResultMes set) when none matches. Marks thickness types as tkTType.
    QString selectTemplate(const IniTable &table, TCataLogCodeRec &rec, QString *key = nullptr);
    // True when a rule key ("TYPE" or "TYPE_FIELD_…") applies to the code.
    static bool keyMatches(const QString &key, const TCataLogCodeRec &rec);

    // Resolves the brace and angle parts. False with FResultMes set on a fault.
    bool applyBraces(QString &tmpl, QString &braceText, bool &hasBraces);
    // Checks the pairing of round and square brackets. False with FResultMes set on a fault.
    bool checkBrackets(const QString &tmpl, bool &hasSquare);
    // The replacement text's start: "-T" + T value, with the table's special cases.
    QString thicknessText(const TCataLogCodeRec &rec, const QString &tValue);

    QString m_tableFile;
};

// One entry of a batch conversion.
struct TConvList
{
    QString status; // "-1" failed, "0" converted
    QString seq;
    QString StdCode; // the old code
    QString Sinacd;  // the new code
    QString ParamList;
    QString Msg;
};

// Converts a list of old standard codes into current standard codes by "CNV_TO_10STD_DATA.ini".
class TVeltoConvertEx : public TVeltoConvert
{
public:
    explicit TVeltoConvertEx(const QString &root = {});

    void Add(const TConvList &entry) { FConvListArray.append(entry); }
    void ListClear() { FConvListArray.clear(); }
    // Converts every entry; true when the last message is empty.
    bool ExecuteEx();

    QList<TConvList> FConvListArray;
    QString FConvFile;
    int FSeq = 0;
    QString FSinacd;
    QString FCsvfile;
    QString FRes;
    QString FSecData;
    bool FDispMesFlg = true;

private:
    void convertOne(TConvList &entry);
    // The converted code, or empty with FResultMes set.
    QString convertByTemplate(const IniTable &table, TCataLogCodeRec &rec);
};

} // namespace Velto::Engine
