/*
 * Connects the program to the configurator page. handleNavigation picks "$FLASH" messages out of
 * page navigations, taking them either whole after "$FLASH:" or reassembled from numbered packets
 * in FFlashRecvBuff, and passes the full text to handleMessage. handleMessage parses it with
 * TFlashData. Zado requests run through a fresh TZadoXML between the beforeAnswer and afterAnswer
 * hooks, while answers to the program's own question are stored and reset the question stack.
 * FWaiting is raised for the duration of each message.
 */
#include "engine/zado_link.h"

#include "app/message_functions.h"
#include "app/root_path.h"
#include "engine/flash_data.h"
#include "engine/page_bridge.h"
#include "engine/zado_xml.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

TZadoLink::TZadoLink(IPageBridge *page, ILogSink *log, const QString &exePath, QObject *parent)
    : QObject(parent), m_page(page), m_log(log), m_exePath(exePath.isEmpty() ? Velto::rootPath() : exePath)
{
    // Guarantees the trailing slash that the header promises for the program folder.
    if (!m_exePath.endsWith(u'/'))
        m_exePath += u'/';
}

TZadoLink::~TZadoLink() = default;

void TZadoLink::log(const QString &line) const
{
    if (m_log)
        m_log->addLine(line);
}

bool TZadoLink::handleNavigation(const QString &uri)
{
    constexpr auto whole = "$FLASH:"_L1;
    constexpr auto packet = "$FLASH,"_L1;
    QString message;
    // When both markers appear, the whole-message form is checked first and wins.
    if (const qsizetype at = uri.indexOf(whole); at >= 0) {
        message = uri.sliced(at + whole.size());
    } else if (const qsizetype at = uri.indexOf(packet); at >= 0) {
        // number "," count ":" chunk
        const QString rest = uri.sliced(at + packet.size());
        const qsizetype comma = rest.indexOf(u',');
        const qsizetype colon = rest.indexOf(u':');
        bool okNo = false;
        bool okCount = false;
        int no = 0;
        int count = 0;
        // "$FLASH,2,3:cd" gives number 2, count 3 and chunk "cd". A header without both numbers is
        // still cancelled, but its chunk is dropped.
        if (comma > 0 && colon > comma) {
            no = rest.first(comma).toInt(&okNo);
            count = rest.sliced(comma + 1, colon - comma - 1).toInt(&okCount);
        }
        if (!okNo || !okCount || count < 1) {
            log(u"ZadoBrowserNavigationStarting:iPacketNo <> iPacketNum"_s);
            return true;
        }
        // Chunks are appended in arrival order. Only the packet whose number equals the count
        // releases the buffer, so "1,3" and "2,3" just accumulate.
        FFlashRecvBuff += rest.sliced(colon + 1);
        if (no != count) {
            log(u"ZadoBrowserNavigationStarting:iPacketNo <> iPacketNum"_s);
            return true;
        }
        log(u"ZadoBrowserNavigationStarting:iPacketNo = iPacketNum"_s);
        message = FFlashRecvBuff;
    } else {
        log(u"ZadoBrowserNavigationStarting: bFlag=  False"_s);
        return false;
    }
    // Cleared before dispatch, and also for a whole message, so leftovers of an unfinished packet
    // series never prefix the next message.
    FFlashRecvBuff.clear();
    handleMessage(u"$FLASH:"_s + message);
    log(u"ZadoBrowserNavigationStarting: Set_Cancel(1)"_s);
    return true;
}

void TZadoLink::handleMessage(const QString &text)
{
    TFlashData data(m_exePath);
    if (!data.isCommand(text))
        return;
    // Saved and restored rather than reset, so a message handled during another one leaves the
    // outer one still waiting.
    const bool wasWaiting = FWaiting;
    FWaiting = true;
    switch (data.FXMLNodeKind) {
    case TXMLNodeKind::tRequ: {
        // Waits for any pending question of the program before answering the page.
        FQStack.waitWhileBusy();
        if (data.FRequestType != TRequestType::tZado)
            break;
        TZadoXML engine(*this);
        engine.setRequestData(&data);
        // A failure anywhere in the request ends it with its text in a box; the window still
        // gets its after-answer step, so it never stays busy.
        try {
            if (beforeAnswer)
                beforeAnswer(engine);
            if (!engine.SendResponse() && !engine.FResMes.isEmpty())
                log(engine.FResMes);
        } catch (const std::exception &e) {
            const QString text = QString::fromLocal8Bit(e.what());
            log(text);
            ShowErrorMessage(text, parent());
        }
        // Runs even after an exception, so the window can always leave its busy state.
        if (afterAnswer)
            afterAnswer(engine);
        break;
    }
    case TXMLNodeKind::tResp:
        FResPonseXML = data.FResPonseXML;
        log(u"Res←"_s + data.FResPonseXML);
        // The page's answer releases the question stack.
        FQStack.ResetStack();
        break;
    case TXMLNodeKind::tUnknown:
        if (!data.FResMes.isEmpty())
            log(data.FResMes);
        break;
    }
    FWaiting = wasWaiting;
}

} // namespace Velto::Engine
