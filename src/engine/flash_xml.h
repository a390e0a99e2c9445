#pragma once

#include "engine/message_xml.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace Velto::Engine {

class ILogSink;
class IPageBridge;
class TFlashData;
class TQStack;
class TZadoLink;

// The base of the request engine: the answer builders, the page calls, the log lines.
class TFlashXML
{
public:
    using Element = std::pair<QString, QString>;

    explicit TFlashXML(TZadoLink &link);
    virtual ~TFlashXML();
    TFlashXML(const TFlashXML &) = delete;
    TFlashXML &operator=(const TFlashXML &) = delete;

    // Binds a parsed message (not owned) and logs it.
    void setRequestData(TFlashData *data);
    TFlashData *requestData() const { return FRequestData; }

    // The answer builders; each leaves the answer in FResponse.
    // fname, status, message, then the extra elements.
    void makeStatusAnswer(const QString &fname, const QString &status, const QString &message,
                          const QList<Element> &extra = {});
    // An answer of the given elements in order, followed by `tail` (elements already written).
    void makeRecordAnswer(const QList<Element> &elements, const QString &tail = {});
    // A list answer of the rows in FDataList; false (no answer) when the element names of the
    // rows are missing.
    bool makeListAnswer(const QString &status);
    // The type-information answer: a list answer with a fixed header.
    bool makeTypeInfoAnswer(const QList<Element> &header);

    // Asks the page a question and waits (at most the slot's time) for its answer; returns the
    // answer's status, -999 when no fitting answer came, -998 when its status is not a number.
    // The answer's message, when it has one, is left in FResMes.
    int askPage(const QString &fname, const QList<Element> &args);
    // Loads a part into the page ("ZADO_CodeInput"); the page's status, its message in FResMes.
    int codeInput(const QString &sinacd, const QString &catalogcd, const QString &mode,
                  const QString &inputparts, const QString &stackpanel, const QString &position);
    // The page's part information: -1 without asking while a question is pending; else 0 with
    // the answer's elements in `elements` (document order, empty ones included), or -1.
    int askPartsInfo(const QString &typeId, QList<TMessageElement> *elements);

    // Sends an answer to the page; false when the call could not be made.
    bool sendResult(const QString &answer);

    void log(const QString &line) const;

    static QString xmlEscape(QStringView text);
    static QString element(const QString &name, QStringView value);
    static QString declaration();

    QString exePath() const;

    bool FCmdBusy = false;
    QStringList FDataList;
    QString FResponse;
    QString FRequest;
    QStringList FArgList;
    TFlashData *FRequestData = nullptr;
    QString FResMes;
    TQStack *FQStack = nullptr;
    ILogSink *FMemo = nullptr;
    IPageBridge *FWebBrowser = nullptr;

protected:
    TZadoLink &m_link;

private:
    bool callPage(const QString &function, const QStringList &args, bool quoted);
    bool ask(const QString &name, const QList<Element> &args, bool quoted);
    int readAnswer(const QString &fname, QList<TMessageElement> *elements);
    bool buildRows(const QString &names, QString &rows, bool &mismatch);
    QString fname() const;
};

} // namespace Velto::Engine
