/*
 * Handles one message carrying an XML payload after a "$FLASH:" marker. isCommand classifies the
 * root as request or response, resolves the "fname" child through FunctionList, turns each "row"
 * under "data" into a name-value list, and stores any other child as a simple parameter. FisOK is
 * true only when a non-empty function name and at least one row arrive. isCommand clears FRowList
 * and FarrayCnt itself but not FParamList, FFuncname or FResMes, so those keep earlier values
 * unless this message overwrites them.
 */
#include "engine/flash_data.h"

#include "engine/message_xml.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

// The first occurrence is used; any text before it is ignored.
constexpr auto kMarker = "$FLASH:"_L1;
constexpr qsizetype kMaxFuncName = 255;

bool isNamed(const QString &name, QLatin1StringView wanted)
{
    // Element names "fname" and "data" match case-insensitively, while the root names and "row"
    // must match exactly.
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

TFlashData::TFlashData(const QString &exePath)
    : FEXE_PATH(exePath), FSelct_Parts_Dir(exePath + "select-parts/"_L1)
{
}

bool TFlashData::isCommand(const QString &text)
{
    FRowList.clear();
    FarrayCnt = 0;
    const qsizetype at = text.indexOf(kMarker);
    if (at < 0) {
        FFuncNo = -1;
        return false;
    }
    const QString message = text.sliced(at + kMarker.size());
    const TMessageXml xml = TMessageXml::parse(message);
    if (!xml.ok) {
        FXMLNodeKind = TXMLNodeKind::tUnknown;
        FisOK = false;
        FResMes = xml.error;
        return true;
    }
    if (xml.root == "request"_L1) {
        FXMLNodeKind = TXMLNodeKind::tRequ;
    } else if (xml.root == "response"_L1) {
        FXMLNodeKind = TXMLNodeKind::tResp;
    } else {
        FXMLNodeKind = TXMLNodeKind::tUnknown;
        return true;
    }
    // The raw text after the marker is kept only when the root is "request" or "response".
    FResPonseXML = message;

    bool hasName = false;
    for (const TMessageElement &e : xml.children) {
        if (isNamed(e.name, "fname"_L1)) {
            hasName = true;
            // Longer names are truncated to 255 characters before the function look-up.
            FFuncname = e.text.left(kMaxFuncName);
            FFuncNo = FunctionList::number(FEXE_PATH, FFuncname);
            FRequestType = FunctionList::requestType(FFuncNo);
        } else if (isNamed(e.name, "data"_L1)) {
            for (const TMessageElement &row : e.children) {
                if (row.name != "row"_L1)
                    continue;
                TNameValueList values;
                for (const TMessageElement &v : row.children)
                    values.set(v.name, v.text);
                FRowList.append(values);
            }
        } else {
            FParamList.set(e.name, e.text);
        }
    }
    // Example: an fname plus one data element with two row children gives FarrayCnt 2 and FisOK
    // true; with an fname but no rows, FisOK is false with the missing-argument message.
    FarrayCnt = int(FRowList.size());
    if (!hasName || FFuncname.isEmpty()) {
        FisOK = false;
        FResMes = QCoreApplication::translate("TFlashData", "関数名がセットされていません");
    } else if (FarrayCnt > 0) {
        FisOK = true;
    } else {
        FisOK = false;
        FResMes = QCoreApplication::translate("TFlashData", "引数がありません");
    }
    return true;
}

} // namespace Velto::Engine
