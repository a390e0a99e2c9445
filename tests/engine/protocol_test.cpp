/*
 * Tests the message path between the page and the engine. The covered parts are: TFlashData
 * parsing and classifying a "$FLASH:" message, TFlashXML escaping, the TZadoLink dispatcher
 * answering through the recording page and its log, packeted navigation, and the single question
 * slot TQStack. A question the engine asks the page (codeInput, askPage, askPartsInfo) takes the
 * slot, calls the page and waits. The wait ends when a response message arrives, the timeout fires
 * or the call fails, and each of these ends frees the slot. answerQuestions stands in for the page
 * by posting a response on the event loop after each call.
 */
#include "engine/flash_data.h"
#include "engine/flash_xml.h"
#include "engine/q_stack.h"
#include "engine/zado_xml.h"
#include "engine_test_support.h"
#include "app/scripted_prompt_service.h"

#include <stdexcept>

#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

// The engine fixture catalogue, with a trailing slash.
QString fixtureRoot()
{
    return VeltoTest::fixturePath(u"engine/"_s);
}

// A single message covers the naming rules. FNAME is read in any case, and this name has number
// 65. A later same-named element replaces an earlier one regardless of case, keeping the first
// spelling, and an empty element removes it. Elements with children, such as nested and DATA, are
// not parameters, so only mount_type=B is left.
TEST(FlashData, ParsesMessagesKeepingOrderAndTheNameRules)
{
    TFlashData d(fixtureRoot());
    // The marker is found after a URL prefix, so the whole navigation text can be passed in.
    ASSERT_TRUE(d.isCommand(u"http://x/$FLASH:<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            u"<request><FNAME>Zado_GetPattern_Sensor</FNAME>"
                            u"<mount_type>A</mount_type><Mount_Type>B</Mount_Type>"
                            u"<gone>x</gone><gone/><nested><x>1</x></nested>"
                            u"<DATA><row><a>1</a><b>&lt;2&gt;</b><A>3</A></row><ROW><a>9</a></ROW>"
                            u"<row><c>&#xA;</c></row></DATA></request>"_s));
    EXPECT_EQ(d.FXMLNodeKind, TXMLNodeKind::tRequ);
    EXPECT_EQ(d.FFuncname, u"Zado_GetPattern_Sensor"_s);
    EXPECT_EQ(d.FFuncNo, 65);
    EXPECT_EQ(d.FRequestType, TRequestType::tZado);
    EXPECT_TRUE(d.FisOK);
    // Later elements replace earlier ones (names without regard to case), empty ones remove.
    ASSERT_EQ(d.FParamList.size(), 1) << "an element with children has no value";
    EXPECT_EQ(d.FParamList.at(0), (TNameValueList::Pair{u"mount_type"_s, u"B"_s}));
    // Only lower-case "row" elements are rows.
    ASSERT_EQ(d.FarrayCnt, 2);
    // Within a row, A replaces a regardless of case, so a reads 3. Entities are decoded:
    // "&lt;2&gt;" reads "<2>" and "&#xA;" reads a newline.
    EXPECT_EQ(d.FRowList[0].value(u"a"), u"3"_s);
    EXPECT_EQ(d.FRowList[0].value(u"b"), u"<2>"_s);
    EXPECT_EQ(d.FRowList[1].value(u"c"), u"\n"_s);
    // The response text is already started with the XML declaration.
    EXPECT_TRUE(d.FResPonseXML.startsWith(u"<?xml"_s));
}

struct ParseCase
{
    const char *name;
    QString text;
    bool isCommand;
    TXMLNodeKind kind;
    int funcNo;
    bool ok;
    QString message;
};

class FlashDataCases : public testing::TestWithParam<ParseCase>
{
};

// FResMes is compared only when the case gives a message.
TEST_P(FlashDataCases, ClassifiesTheMessage)
{
    const ParseCase &c = GetParam();
    TFlashData d(fixtureRoot());
    EXPECT_EQ(d.isCommand(c.text), c.isCommand);
    EXPECT_EQ(d.FXMLNodeKind, c.kind);
    EXPECT_EQ(d.FFuncNo, c.funcNo);
    EXPECT_EQ(d.FisOK, c.ok);
    if (!c.message.isEmpty()) {
        EXPECT_EQ(d.FResMes, c.message);
    }
}

// Without the marker, nothing is classified. A request with no argument still gets number 66 but
// is not OK. Without fname the number is -1. A response root is tResp, and another root or broken
// XML is tUnknown. zado_vadimode gets number 10 but is not OK. The last argument names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Messages, FlashDataCases,
    testing::Values(ParseCase{"NoMarker",
                              u"<request><fname>ZADO_CallVADI</fname></request>"_s,
                              false,
                              TXMLNodeKind::tUnknown,
                              -1,
                              false,
                              {}},
                    ParseCase{"NoRows", u"$FLASH:<request><fname>ZADO_CallVADI</fname></request>"_s, true,
                              TXMLNodeKind::tRequ, 66, false, u"引数がありません"_s},
                    ParseCase{"NoName", u"$FLASH:<request><data><row><a>1</a></row></data></request>"_s, true,
                              TXMLNodeKind::tRequ, -1, false, u"関数名がセットされていません"_s},
                    ParseCase{"Answer",
                              u"$FLASH:<response><fname>x</fname><status>0</status></response>"_s,
                              true,
                              TXMLNodeKind::tResp,
                              -1,
                              false,
                              {}},
                    ParseCase{"OtherRoot",
                              u"$FLASH:<query><fname>ZADO_CallVADI</fname></query>"_s,
                              true,
                              TXMLNodeKind::tUnknown,
                              -1,
                              false,
                              {}},
                    ParseCase{"Malformed",
                              u"$FLASH:<request><fname>ZADO_CallVADI</request>"_s,
                              true,
                              TXMLNodeKind::tUnknown,
                              -1,
                              false,
                              {}},
                    ParseCase{"VadiRange",
                              u"$FLASH:<request><fname>zado_vadimode</fname></request>"_s,
                              true,
                              TXMLNodeKind::tRequ,
                              10,
                              false,
                              {}}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// Each of & ' " < > CR and LF becomes an entity, while spaces and non-ASCII text stay as they are.
TEST(FlashXml, EscapesElementText)
{
    EXPECT_EQ(TFlashXML::element(u"v"_s, u"a&b'c\"d<e>f\rg\nh 日本"),
              u"<v>a&amp;b&apos;c&quot;d&lt;e&gt;f&#xD;g&#xA;h 日本</v>"_s);
}

// A lower-case name is answered under its canonical spelling, ZADO_CallVADI. The answer reaches
// the page through a single ZADO_SetResult call whose first argument is "0". The log starts with
// the incoming request after "←Req:" and records the call with the answer.
TEST(Dispatcher, AnswersByNumberWhateverTheCaseOfTheName)
{
    EngineRig rig;
    const QString a = rig.ask(request(u"zado_callvadi"_s, u"<inputparts>P1</inputparts>"_s));
    EXPECT_EQ(a, answer(u"<fname>ZADO_CallVADI</fname><status>0</status><message></message>"_s));
    ASSERT_EQ(rig.page.calls.size(), 1);
    EXPECT_EQ(rig.page.calls[0].function, u"ZADO_SetResult"_s);
    EXPECT_EQ(rig.page.calls[0].args[0], u"0"_s);
    EXPECT_EQ(rig.logLines.first(),
              u"←Req:"_s + request(u"zado_callvadi"_s, u"<inputparts>P1</inputparts>"_s));
    EXPECT_TRUE(rig.logLines.contains(u"Res→ZADO_SetResult('0', '"_s + a + u"');"_s));

    // Without inputparts there is no answer.
    EXPECT_EQ(rig.ask(request(u"ZADO_CallVADI"_s)), QString()) << "empty inputparts: no answer";
}

// zado_vadimode is numbered by the parser yet gets no answer here, and neither do unknown names.
// The page receives no calls for any of them.
TEST(Dispatcher, GivesNoAnswerOutsideTheConfiguratorFunctions)
{
    EngineRig rig;
    for (const QString &name :
         {u"zado_vadimode"_s, u"zado_clientfunc"_s, u"not_listed"_s, u"zado_unregistered"_s}) {
        EXPECT_EQ(rig.ask(request(name)), QString()) << qPrintable(name);
        EXPECT_TRUE(rig.page.calls.isEmpty());
    }
    EXPECT_EQ(rig.ask(u"<request><fname>ZADO_CallVADI</fname>"_s), QString()); // malformed
}

// failWith makes every page call fail: the request gets no answer, and the failure text is the
// last log line. askPage then returns -999 with that text in FResMes.
TEST(Dispatcher, LogsAPageCallThatFails)
{
    EngineRig rig;
    rig.page.failWith = u"script error"_s;
    EXPECT_EQ(rig.ask(request(u"ZADO_CallVADI"_s, u"<inputparts>P</inputparts>"_s)), QString());
    EXPECT_EQ(rig.logLines.last(), u"script error"_s);
    TZadoXML engine(rig.link);
    EXPECT_EQ(engine.askPage(u"ZADO_CodeInput"_s, {}), -999);
    EXPECT_EQ(engine.FResMes, u"script error"_s);
    EXPECT_FALSE(rig.link.stack().isBusy()) << "a question that could not be asked leaves the slot";
}

// With no page and no log sink, SendResponse returns false.
TEST(Dispatcher, SendsNothingWithoutAPage)
{
    TZadoLink link(nullptr, nullptr, fixtureRoot());
    TFlashData d(fixtureRoot());
    d.isCommand(u"$FLASH:"_s + request(u"ZADO_CallVADI"_s, u"<inputparts>P</inputparts>"_s));
    TZadoXML engine(link);
    engine.setRequestData(&d);
    EXPECT_FALSE(engine.SendResponse());
}

// Each packet is "$FLASH,n,total:" followed by a chunk. Only the last chunk takes the remainder,
// so a message of 100 characters splits into 33, 33 and 34. Every zado navigation returns true,
// but nothing is answered until packet total arrives.
TEST(ZadoLink, RunsAPacketedMessageOnceWhenTheLastPacketArrives)
{
    EngineRig rig;
    const QString msg = request(u"ZADO_CallVADI"_s, u"<inputparts>P1</inputparts>"_s);
    const qsizetype third = msg.size() / 3;
    EXPECT_TRUE(rig.link.handleNavigation(u"zado://x/$FLASH,1,3:"_s + msg.left(third)));
    EXPECT_TRUE(rig.link.handleNavigation(u"zado://x/$FLASH,2,3:"_s + msg.mid(third, third)));
    EXPECT_TRUE(rig.page.calls.isEmpty());
    EXPECT_TRUE(rig.link.handleNavigation(u"zado://x/$FLASH,3,3:"_s + msg.mid(2 * third)));
    EXPECT_EQ(rig.page.results().size(), 1);
    // The buffer starts afresh for the next message.
    EXPECT_TRUE(rig.link.handleNavigation(u"zado://x/$FLASH,1,1:"_s + msg));
    EXPECT_EQ(rig.page.results().size(), 2);
    // A navigation that is not a message is not handled and returns false.
    EXPECT_FALSE(rig.link.handleNavigation(u"file:///zado/ZADO.html"_s));
}

// beforeAnswer throws, so no answer is sent. The scripted prompts expect exactly one Ok box with
// the exception text, and afterAnswer still runs once. At the end no prompt has failed, none is
// left over, and the link is no longer waiting.
TEST(ZadoLink, AFailingRequestEndsInAnErrorBoxAndStillFinishes)
{
    Velto::ScriptedPromptService prompts;
    Velto::ScopedPromptService scoped(&prompts);
    prompts.expect(Velto::PromptAnswer::messageBox(Velto::MsgButton::Ok, u"形状ファイルが壊れています"_s));
    EngineRig rig;
    int finished = 0;
    rig.link.beforeAnswer = [](TZadoXML &) { throw std::runtime_error("形状ファイルが壊れています"); };
    rig.link.afterAnswer = [&finished](TZadoXML &) { ++finished; };
    EXPECT_TRUE(rig.ask(request(u"ZADO_CallVADI"_s, u"<inputparts>P1</inputparts>"_s)).isEmpty());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(prompts.failures().isEmpty()) << prompts.failures().join(u'\n').toStdString();
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_FALSE(rig.link.isWaiting());
}

// The slot holds one question: a second StackSet is refused while it is busy, and ResetStack frees
// it. With a 20 ms timeout, waitWhileBusy returns once the timer has freed the slot, and the held
// request data is cleared too.
TEST(QStack, HoldsOneQuestionUntilResetOrTimeOut)
{
    TQStack stack;
    TFlashData first(fixtureRoot());
    first.FFuncname = u"ZADO_CodeInput"_s;
    TFlashData second(fixtureRoot());
    EXPECT_TRUE(stack.StackSet(&first));
    EXPECT_FALSE(stack.StackSet(&second));
    EXPECT_EQ(stack.requestData(), &first);
    EXPECT_EQ(stack.funcName(), u"ZADO_CodeInput"_s);
    stack.ResetStack();
    EXPECT_FALSE(stack.isBusy());

    stack.setTimeout(20);
    EXPECT_TRUE(stack.StackSet(&second));
    stack.waitWhileBusy(); // ends by the timer
    EXPECT_FALSE(stack.isBusy());
    EXPECT_EQ(stack.requestData(), nullptr);
}

// A page that answers each question by sending a response message back to the link.
void answerQuestions(EngineRig &rig, const QString &body)
{
    // ZADO_SetResult carries answers, not questions, so it is skipped. For any other call, the
    // response is posted with a zero delay, so it arrives after the call returns while the engine
    // waits. rig is captured by reference and must outlive the posted timer.
    rig.page.onCall = [&rig, body](const TRecordingPage::Call &call) {
        if (call.function == "ZADO_SetResult"_L1)
            return;
        QTimer::singleShot(0, &rig.link,
                           [&rig, body] { rig.link.handleMessage(u"$FLASH:"_s + answer(body)); });
    };
}

// A response with the asked name or an empty fname is accepted: its status becomes the result and
// its message is kept. A non-numeric status gives -998. A different fname, or none, gives -999
// with the general error message. The page gets the arguments unchanged, while the log escapes the
// quote with a backslash.
TEST(Questions, ReadThePagesAnswer)
{
    struct Case
    {
        QString body;
        int result;
        QString message;
    };
    const Case cases[] = {
        {u"<fname>ZADO_CodeInput</fname><status>0</status><message>ok</message>"_s, 0, u"ok"_s},
        {u"<fname></fname><status>3</status><message>bad code</message>"_s, 3, u"bad code"_s},
        {u"<fname>ZADO_CodeInput</fname><status>x</status>"_s, -998, u"処理中にエラーが発生しました"_s},
        {u"<fname>ZADO_Other</fname><status>0</status><message>m</message>"_s, -999,
         u"処理中にエラーが発生しました"_s},
        {u"<status>0</status>"_s, -999, u"処理中にエラーが発生しました"_s},
    };
    for (const Case &c : cases) {
        EngineRig rig;
        answerQuestions(rig, c.body);
        TZadoXML engine(rig.link);
        const int result = engine.codeInput(u"A'B"_s, QString(), u"1"_s, u"p"_s, u"s"_s, u"0,0"_s);
        EXPECT_EQ(result, c.result) << qPrintable(c.body);
        EXPECT_EQ(engine.FResMes, c.message) << qPrintable(c.body);
        EXPECT_FALSE(rig.link.stack().isBusy());
        ASSERT_EQ(rig.page.calls.size(), 1);
        EXPECT_EQ(rig.page.calls[0].args,
                  (QStringList{u"A'B"_s, QString(), u"1"_s, u"p"_s, u"s"_s, u"0,0"_s}));
        EXPECT_TRUE(rig.logLines.contains(u"Req→ZADO_CodeInput('A\\'B', '', '1', 'p', 's', '0,0')"_s));
    }
}

// Nothing answers at first, so askPage waits 30 ms and returns -999. With the slot taken,
// askPartsInfo returns -1 without calling the page. After reset and an answerer, it returns 0, and
// elements holds the response children fname, mode and sinacd.
TEST(Questions, TimeOutAndRefuseASecondPartsQuestion)
{
    EngineRig rig;
    rig.link.stack().setTimeout(30);
    TZadoXML engine(rig.link);
    EXPECT_EQ(engine.askPage(u"ZADO_CodeInput"_s, {{u"sinacd"_s, u"A"_s}}), -999);

    TFlashData pending(fixtureRoot());
    rig.link.stack().StackSet(&pending);
    QList<TMessageElement> elements;
    EXPECT_EQ(engine.askPartsInfo(u"4"_s, &elements), -1);
    EXPECT_EQ(rig.page.calls.size(), 1) << "the second question was not asked";
    rig.link.stack().ResetStack();

    answerQuestions(rig, u"<fname>ZADO_GetPartsInfo</fname><mode>0</mode><sinacd></sinacd>"_s);
    EXPECT_EQ(engine.askPartsInfo(u"4"_s, &elements), 0);
    EXPECT_EQ(rig.page.calls.last().args, QStringList{u"4"_s});
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[2].name, u"sinacd"_s);
}

// A request from the page that arrives while a question is pending waits. The response posted
// after 20 ms frees the slot (it is logged with "Res←"), and only then is the request answered, so
// the page call sees the slot free.
TEST(Questions, APageRequestWaitsForThePendingQuestion)
{
    EngineRig rig;
    TFlashData pending(fixtureRoot());
    rig.link.stack().StackSet(&pending);
    bool answeredWhileBusy = false;
    rig.page.onCall = [&](const TRecordingPage::Call &) { answeredWhileBusy = rig.link.stack().isBusy(); };
    QTimer::singleShot(20, &rig.link,
                       [&] { rig.link.handleMessage(u"$FLASH:"_s + answer(u"<fname>x</fname>"_s)); });
    EXPECT_FALSE(rig.ask(request(u"ZADO_CallVADI"_s, u"<inputparts>P</inputparts>"_s)).isEmpty());
    EXPECT_FALSE(answeredWhileBusy);
    EXPECT_TRUE(rig.logLines.contains(u"Res←"_s + answer(u"<fname>x</fname>"_s)));
}

} // namespace
