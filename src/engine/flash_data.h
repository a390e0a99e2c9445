#pragma once

#include "engine/function_list.h"
#include "engine/name_value_list.h"

#include <QList>
#include <QString>

namespace Velto::Engine {

enum class TXMLNodeKind
{
    tRequ,
    tResp,
    tUnknown
};
enum class TEnvMode
{
    tLocal,
    tWeb
};

// One message of the configurator page (or one question of the program), parsed.
class TFlashData
{
public:
    // `exePath` is the program folder with a trailing '/', the root of the tables.
    explicit TFlashData(const QString &exePath);

    // Parses a message: true whenever the text contains "$FLASH:". A malformed message or an
    // unknown root element leaves the record without function and rows, FResMes telling why.
    bool isCommand(const QString &text);

    // A simple parameter; an absent one reads as the empty string.
    QString param(QStringView name) const { return FParamList.value(name); }

    bool FisOK = false;
    TXMLNodeKind FXMLNodeKind = TXMLNodeKind::tUnknown;
    QString FFuncname; // at most 255 characters
    int FTargetNo = 0;
    int FFuncNo = -1;
    TRequestType FRequestType = TRequestType::tErr;
    TNameValueList FParamList;
    QList<TNameValueList> FRowList;
    int FarrayCnt = 0;
    QString FResMes;
    QString FResPonseXML;
    TEnvMode FEnvMode = TEnvMode::tLocal;
    QString FEXE_PATH;
    QString FSelct_Parts_Dir;
};

} // namespace Velto::Engine
