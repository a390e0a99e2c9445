#pragma once

// What the design window's source files share: message helpers, the time stamp of part records,
// the server log in a memo and the drawing tools with the window's title data.

#include "app/prompt_service.h"
#include "engine/zado_xml.h"
#include "parts/zez_inter_man.h"
#include "server/orvo_db_man.h"

#include <QColor>
#include <QDateTime>
#include <QPalette>
#include <QWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>

namespace Velto::detail {

using namespace Qt::StringLiterals;

// The design window's list of recent part files.
inline const QString kRecentSection = u"frmZado.MRUList1"_s;
// The colour of the save and made-to-order panels when they do not blink.
inline const QColor kBaseColour(202, 231, 255);

inline void setPanelColour(QWidget *panel, const QColor &colour)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

inline void ShowInformation(const QString &text, QObject *owner)
{
    PromptService::instance().messageBox(owner, cmtInformation, captionOf(cmtInformation), text, unsigned(MsgButton::Ok),
                                         MsgButton::Ok);
}

inline QString kShortCodeFailed()
{
    return QObject::tr(
        "Holven発注桁数上限の７４桁、または\r\nプロフィールで設定された自動短縮桁数を超えました。\r\n\r\nRilo短コード（短縮型式）の発行のためサーバーに接続しましたが、\r\n接続またはログインに失敗したか、キャンセル操作が行われました。\r\n接続環境をお確かめの上、再度保存操作をお願いいたします。\r\n\r\n＊ファイルの保存先の指定や発注などの操作は、\r\n　Rilo短コードの発行後に行う事が出来るようになります。");
}

// The server data manager's log in a window's log memo.
class TMemoLog : public IOrvoLogMemo
{
public:
    explicit TMemoLog(QPlainTextEdit *memo) : m_memo(memo) {}
    int LineCount() const override { return m_memo->document()->isEmpty() ? 0 : m_memo->blockCount(); }
    void Clear() override { m_memo->clear(); }
    void AddLine(const QString &line) override { m_memo->appendPlainText(line); }

private:
    QPlainTextEdit *m_memo;
};

inline QString stamp()
{
    return QDateTime::currentDateTime().toString(u"yyMMddHHmmss"_s);
}

// The drawing tools with the window's title data, for one request of the engine.
class TZezTools : public Engine::IZezTools
{
public:
    explicit TZezTools(const TUserPrintData &data) { m_man.SetPrintData(data); }
    int checkCode(const QString &code) override { return m_man.ZezCheckCode(code); }
    int makePDF(const QString &sinacd, const QString &catalogcd) override
    {
        return m_man.ZezMakePDF(sinacd, catalogcd, tWakuAri);
    }
    int makeDXF(const QString &sinacd, const QString &catalogcd) override
    {
        return m_man.ZezMakeDXF(sinacd, catalogcd, tWakuAri);
    }
    QString message(int result) override
    {
        return m_man.ResMessage().isEmpty() ? m_man.GetCodeToErrMes(result) : m_man.ResMessage();
    }
    QString pdfPath() override { return m_man.GetZezPDFPath(); }
    QString dxfPath() override { return m_man.GetZezDXFPath(); }
    QString sinacd() override { return m_man.Sinacd(); }

private:
    TZezInterMan m_man;
};

} // namespace Velto::detail
