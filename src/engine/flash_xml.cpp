/*
 * Builds the XML answers sent back to the page and asks the page its own questions. setRequestData
 * binds the parsed request, which supplies fname(). Each answer builder leaves finished text in
 * FResponse, wrapped by wrapAnswer. List answers turn the comma rows of FDataList into <row>
 * elements named by a FunctionList entry. A question goes through ask: it fills the FQStack slot,
 * calls the page through the bridge and waits while the stack is busy, then readAnswer parses
 * m_link.lastAnswer(). FResMes carries the latest error or answer message between these steps.
 */
#include "engine/flash_xml.h"

#include "engine/comma_text.h"
#include "engine/flash_data.h"
#include "engine/page_bridge.h"
#include "engine/q_stack.h"
#include "engine/zado_link.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TFlashXML", text);
}

// Compared against the lower-cased function name; only for these functions does buildRows leave
// out "無し" values.
const QLatin1StringView kPatternFunctions[] = {"zado_getpattern_moter"_L1, "zado_getpattern_center_cyl"_L1,
                                               "zado_getpattern_tanmen_cyl"_L1, "zado_getpattern_sensor"_L1};

bool isPatternFunction(const QString &lower)
{
    for (const QLatin1StringView name : kPatternFunctions) {
        if (lower == name)
            return true;
    }
    return false;
}

QString wrapAnswer(const QString &body)
{
    // Every answer has the same shape: the declaration, then <response>, the body, </response>.
    // The body must already consist of escaped elements.
    return TFlashXML::declaration() % "<response>"_L1 % body % "</response>"_L1;
}

// The answer to rows whose value count differs from the element names.
QString mismatchAnswer(const QString &header)
{
    // Status -1 and a set of empty elements follow the caller's header, which keeps its fname and
    // count.
    return wrapAnswer(header % TFlashXML::element(u"message"_s, tr("データ数と項目数が一致しません")) %
                      "<status>-1</status><typecd></typecd><page></page><path></path>"
                      "<sinaname></sinaname>"_L1);
}

} // namespace

// The stack, log sink and page are taken from the link once, here. m_link is a reference, so the
// link must outlive this object.
TFlashXML::TFlashXML(TZadoLink &link)
    : FQStack(&link.stack()), FMemo(link.logSink()), FWebBrowser(link.page()), m_link(link)
{
}

TFlashXML::~TFlashXML() = default;

QString TFlashXML::exePath() const
{
    return m_link.exePath();
}

void TFlashXML::setRequestData(TFlashData *data)
{
    FRequestData = data;
    // A null pointer unbinds the request without a log line, and fname() then gives an empty
    // string.
    if (!data)
        return;
    // Only request and response kinds are logged, each with the text in FResPonseXML. Other kinds
    // are bound silently.
    if (data->FXMLNodeKind == TXMLNodeKind::tRequ)
        log(u"←Req:"_s + data->FResPonseXML);
    else if (data->FXMLNodeKind == TXMLNodeKind::tResp)
        log(u"Res→:"_s + data->FResPonseXML);
}

void TFlashXML::log(const QString &line) const
{
    // Without a sink the line is dropped.
    if (FMemo)
        FMemo->addLine(line);
}

QString TFlashXML::declaration()
{
    return u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_s;
}

QString TFlashXML::xmlEscape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += "&amp;"_L1;
            break;
        case u'\'':
            out += "&apos;"_L1;
            break;
        case u'"':
            out += "&quot;"_L1;
            break;
        case u'<':
            out += "&lt;"_L1;
            break;
        case u'>':
            out += "&gt;"_L1;
            break;
        case u'\r':
            out += "&#xD;"_L1;
            break;
        case u'\n':
            out += "&#xA;"_L1;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString TFlashXML::element(const QString &name, QStringView value)
{
    // Only the value is escaped; the name is written as given. Example: element("count", "3")
    // gives "<count>3</count>", and an empty value gives "<count></count>".
    return u'<' % name % u'>' % xmlEscape(value) % "</"_L1 % name % u'>';
}

QString TFlashXML::fname() const
{
    return FRequestData ? FRequestData->FFuncname : QString();
}

void TFlashXML::makeStatusAnswer(const QString &name, const QString &status, const QString &message,
                                 const QList<Element> &extra)
{
    // The fixed elements always come first, in this order, with the caller's extra elements after
    // them.
    QList<Element> elements{{u"fname"_s, name}, {u"status"_s, status}, {u"message"_s, message}};
    elements.append(extra);
    makeRecordAnswer(elements);
}

void TFlashXML::makeRecordAnswer(const QList<Element> &elements, const QString &tail)
{
    QString body;
    for (const Element &e : elements)
        body += element(e.first, e.second);
    // `tail` is appended raw after the escaped elements, so the caller must pass well-formed
    // markup.
    FResponse = wrapAnswer(body + tail);
}

// The rows of FDataList as <row> elements named by `names`; `mismatch` when a row's value
// count differs from the name count. Pattern answers leave out the values "無し"; material
// answers take the columns "title3"/"title4" out of the rows (their first-row values are
// returned through FArgList).
bool TFlashXML::buildRows(const QString &names, QString &rows, bool &mismatch)
{
    const QString lower = fname().toLower();
    const bool pattern = isPatternFunction(lower);
    const bool material = lower == "zado_getmaterial_m"_L1;
    const QStringList nameList = splitCommaText(names);
    // The two default titles are restored on every call. Only the first row's non-empty
    // title3/title4 values replace them, at index 0 and 1 respectively.
    FArgList = {tr("表面処理"), tr("熱処理")};
    mismatch = false;
    // A mismatch returns early, so a true result means every row was written and FDataList was not
    // empty. A row whose values were all left out still yields an empty <row></row>.
    int built = 0;
    for (qsizetype r = 0; r < FDataList.size(); ++r) {
        const QStringList values = splitCommaText(FDataList[r]);
        // The first row with the wrong count stops the build, and rows already written are
        // discarded by the callers. Example: names "a,b,c" against the row "1,2" sets mismatch.
        if (values.size() != nameList.size()) {
            mismatch = true;
            return false;
        }
        QString row;
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Only that element is dropped; the row's other elements stay in place.
            if (pattern && values[i] == u"無し"_s)
                continue;
            if (material && (nameList[i] == "title3"_L1 || nameList[i] == "title4"_L1)) {
                if (r == 0 && !values[i].isEmpty())
                    FArgList[nameList[i] == "title3"_L1 ? 0 : 1] = values[i];
                continue;
            }
            row += element(nameList[i], values[i]);
        }
        rows += "<row>"_L1 % row % "</row>"_L1;
        ++built;
    }
    return built > 0;
}

bool TFlashXML::makeListAnswer(const QString &status)
{
    const QString name = fname();
    const QString lower = name.toLower();
    const bool material = lower == "zado_getmaterial_m"_L1;
    // The header is built before any check. count is the number of raw data rows, not the number
    // of elements written.
    const QString header = element(u"fname"_s, name) % element(u"message"_s, FResMes) %
                           element(u"count"_s, QString::number(FDataList.size()));
    // An empty list is still a full answer: the caller's status, empty title elements for the
    // material function, and one empty row. The caller's status is used only in this case.
    if (FDataList.isEmpty()) {
        QString body = header % element(u"status"_s, status);
        if (material)
            body += "<title3></title3><title4></title4>"_L1;
        FResponse = wrapAnswer(body % "<data><row></row></data>"_L1);
        return true;
    }

    QString key = lower;
    // The target-info function has no single key; FTargetNo 1 to 6 picks one of six keys. Example:
    // FTargetNo 4 picks "zado_gettargetinfo2". With no request bound the number is 0, which gives
    // the error.
    if (lower == "zado_gettargetinfo"_L1) {
        static const char *const kTargetKeys[] = {"zado_gettargetinfo1_1", "zado_gettargetinfo1_2",
                                                  "zado_gettargetinfo1_3", "zado_gettargetinfo2",
                                                  "zado_gettargetinfo3_1", "zado_gettargetinfo3_2"};
        const int target = FRequestData ? FRequestData->FTargetNo : 0;
        if (target < 1 || target > 6) {
            FResMes = tr("対象データが見つかりません。TargetNo=") + QString::number(target);
            // False leaves FResponse as it was; the reason is only in FResMes.
            return false;
        }
        key = QLatin1StringView(kTargetKeys[target - 1]);
    }
    // The element names are read from disk now, under the lower-cased key.
    const QString names = FunctionList::resultNames(exePath(), key);
    if (names.isEmpty()) {
        FResMes = tr("対象INIデータが見つかりません：") + name;
        return false;
    }

    QString rows;
    bool mismatch = false;
    const bool any = buildRows(names, rows, mismatch);
    if (mismatch) {
        FResponse = mismatchAnswer(header);
        // True because an answer was made, even though it reports an error.
        return true;
    }
    QString body = header;
    if (material)
        body += element(u"title3"_s, FArgList[0]) % element(u"title4"_s, FArgList[1]);
    body += element(u"status"_s, any ? u"0"_s : u"-1"_s);
    FResponse = wrapAnswer(body % "<data>"_L1 % (any ? rows : u"<row></row>"_s) % "</data>"_L1);
    return true;
}

bool TFlashXML::makeTypeInfoAnswer(const QList<Element> &headerElements)
{
    const QString name = fname();
    // The caller's header elements go between message and count.
    QString header = element(u"fname"_s, name) % element(u"message"_s, FResMes);
    for (const Element &e : headerElements)
        header += element(e.first, e.second);
    header += element(u"count"_s, QString::number(FDataList.size()));
    if (FDataList.isEmpty()) {
        // Unlike makeListAnswer, an empty list here always has status 0.
        FResponse = wrapAnswer(header % "<status>0</status><data><row></row></data>"_L1);
        return true;
    }
    // The key is always the lower-cased function name; there is no target-number mapping here.
    const QString names = FunctionList::resultNames(exePath(), name.toLower());
    if (names.isEmpty()) {
        FResMes = tr("対象INIデータが見つかりません：") + name;
        return false;
    }
    QString rows;
    bool mismatch = false;
    // The result of buildRows is not used; a built answer always carries status 0.
    buildRows(names, rows, mismatch);
    if (mismatch) {
        FResponse = mismatchAnswer(header);
        return true;
    }
    FResponse = wrapAnswer(header % "<status>0</status><data>"_L1 % rows % "</data>"_L1);
    return true;
}

bool TFlashXML::callPage(const QString &function, const QStringList &args, bool quoted)
{
    // Without a page, false with a fixed message in FResMes; a failed call leaves the bridge's
    // error text there instead.
    if (!FWebBrowser) {
        FResMes = tr("ページがありません");
        return false;
    }
    QString error;
    if (!FWebBrowser->callFunction(function, args, quoted, &error)) {
        FResMes = error;
        return false;
    }
    return true;
}

bool TFlashXML::sendResult(const QString &answer)
{
    // The page receives "0" and the answer text as quoted arguments. The log line is written
    // before the call, so it appears even when the call fails.
    const QStringList args{u"0"_s, answer};
    log(u"Res→"_s + pageScript(u"ZADO_SetResult"_s, args));
    return callPage(u"ZADO_SetResult"_s, args, true);
}

// Steps shared by the questions: the question enters the slot, the page is called, and the
// wait lasts until the page answered or the slot's time ran out. False when the call failed.
bool TFlashXML::ask(const QString &name, const QList<Element> &args, bool quoted)
{
    // FResMes is preset to a general error. It stays that way unless readAnswer later finds a
    // message in the answer.
    FResMes = tr("処理中にエラーが発生しました");
    // This XML goes only into the stack slot. The page itself receives just the argument values,
    // in the same order.
    QString xml = declaration() % "<request>"_L1 % element(u"fname"_s, name);
    QStringList values;
    for (const Element &a : args) {
        xml += element(a.first, a.second);
        values.append(a.second);
    }
    xml += "</request>"_L1;
    TFlashData question(exePath());
    question.isCommand(u"$FLASH:"_s + xml);
    const bool stacked = FQStack->StackSet(&question);
    // The link's earlier answer is cleared only when this question took the slot.
    if (stacked)
        m_link.clearAnswer();

    QString script = pageScript(name, values, quoted);
    script.chop(1);
    log(u"Req→"_s + script);
    if (!callPage(name, values, quoted)) {
        // The slot is reset only when this call filled it, so a question already waiting there is
        // left alone.
        if (stacked)
            FQStack->ResetStack();
        return false;
    }
    FQStack->waitWhileBusy();
    return true;
}

int TFlashXML::askPage(const QString &name, const QList<Element> &args)
{
    // A failed call gives -999, the same code as an answer that did not fit.
    if (!ask(name, args, true))
        return -999;
    return readAnswer(name, nullptr);
}

int TFlashXML::codeInput(const QString &sinacd, const QString &catalogcd, const QString &mode,
                         const QString &inputparts, const QString &stackpanel, const QString &position)
{
    return askPage(u"ZADO_CodeInput"_s, {{u"sinacd"_s, sinacd},
                                         {u"catalogcd"_s, catalogcd},
                                         {u"mode"_s, mode},
                                         {u"inputparts"_s, inputparts},
                                         {u"stackpanel"_s, stackpanel},
                                         {u"position"_s, position}});
}

int TFlashXML::askPartsInfo(const QString &typeId, QList<TMessageElement> *elements)
{
    // While the stack is busy the page is not asked at all.
    if (FQStack->isBusy())
        return -1;
    if (!ask(u"ZADO_GetPartsInfo"_s, {{u"typeid"_s, typeId}}, false))
        return -1;
    // In element mode readAnswer returns 0 or -999; any nonzero result becomes -1.
    return readAnswer(u"ZADO_GetPartsInfo"_s, elements) == 0 ? 0 : -1;
}

// Reads the page's last answer for the question `name`. With `elements`, the answer's elements
// are handed out and the result is 0 for a fitting answer; otherwise the result is the
// answer's status.
int TFlashXML::readAnswer(const QString &name, QList<TMessageElement> *elements)
{
    const TMessageXml xml = TMessageXml::parse(m_link.lastAnswer());
    // Any answer that does not parse, or whose root is not <response>, gives -999.
    if (!xml.ok || xml.root != "response"_L1)
        return -999;
    const TMessageElement *fnameElement = xml.child(u"fname");
    // A missing fname gives -999, and so does one naming another question. An empty fname is
    // accepted.
    if (!fnameElement || (!fnameElement->text.isEmpty() && fnameElement->text != name))
        return -999;
    if (elements) {
        *elements = xml.children;
        return 0;
    }
    int result = -999;
    // Without a status element the result stays -999. A status that is not a number gives -998; "
    // 2 " gives 2 after trimming. The message is taken only when a status is present.
    if (const TMessageElement *status = xml.child(u"status")) {
        bool ok = false;
        result = status->text.trimmed().toInt(&ok);
        if (!ok)
            result = -998;
        if (const TMessageElement *message = xml.child(u"message")) {
            FResMes = message->text;
            log(u"ZADO_SendRequest OK"_s);
        }
    }
    return result;
}

} // namespace Velto::Engine
