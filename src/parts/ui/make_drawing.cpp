/*
 * Builds the print data for one order and catalogue code and asks TZezInterMan for a DXF or a PDF.
 * A nonzero result from the tools leads to a Yes/Cancel question, and only Yes goes on. A DXF path
 * is then saved through TVeltoDXF as <order code>.dxf, and a PDF path is passed to ShowPdfFile. An
 * empty path from the tools ends with false and no message.
 */
#include "parts/ui/make_drawing.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/work_status.h"
#include "parts/part_helpers.h"
#include "parts/ui/show_pdf.h"
#include "parts/velto_dxf.h"
#include "parts/zez_inter_man.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace Velto {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::MakeDrawing", text);
}

// Sets the wait cursor for its lifetime, and the destructor restores it however the scope is left.
struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

bool MakeDrawing(TCommDataM &comm, const QString &orderCode, const QString &catalogueCode, bool makeDxf,
                 const QString &message)
{
    TZezInterMan man;
    int res = 0;
    {
        // The wait cursor is scoped to the tool call, so it is gone again before the question box
        // below can appear.
        WaitCursor wait;
        TUserPrintData data = EmptyPrintData();
        setShort(data.Sinacd, orderCode);
        setShort(data.Catalogcd, catalogueCode);
        QString why;
        // The weight comes from the catalogue code alone; the reason text written into `why` is
        // not used here.
        setShort(data.Weight, QString::number(CalcWeightOfCode(catalogueCode, why)));
        man.SetPrintData(data);
        // Any nonzero result counts as a fault, while 0 goes straight on to fetch the file path.
        res = makeDxf ? man.ZezMakeDXF(orderCode, catalogueCode, tWakuAri)
                      : man.ZezMakePDF(orderCode, catalogueCode, tWakuAri);
    }
    if (res != 0) {
        // Without a caller's message, the question quotes the tool's ResMessage and speaks of DXF
        // or drawing according to makeDxf.
        const QString text = !message.isEmpty() ? message
            : tr("パラメーターの値に問題があります。") + u"\r\n"_s + tr("内容：") + man.ResMessage() + u"\r\n\r\n"_s
                + (makeDxf ? tr("強制的にDXFを作成しますか？") + u"\r\n"_s + tr("（DXFが生成されない場合があります）")
                           : tr("強制的に図面を作成しますか？") + u"\r\n"_s + tr("（図面が表示されない場合があります）"));
        const MsgButton answer = PromptService::instance().messageBox(nullptr, cmtWarning, captionOf(cmtWarning), text,
                                                                      MsgButton::Yes | MsgButton::Cancel, MsgButton::Yes);
        if (answer != MsgButton::Yes)
            return false;
    }
    if (makeDxf) {
        const QString dxf = man.GetZezDXFPath();
        // Even after the user chose to force it, the tools may have produced no file, and then the
        // result is false without a message.
        if (dxf.isEmpty())
            return false;
        TVeltoDXF saver(RWFileFolders::from(comm.WorkStatus().VeltowIni));
        const bool saved = saver.SaveDxfFile(dxf, orderCode + u".dxf"_s);
        // Only a failure that carries its own message is shown; a failure without one just returns
        // false.
        if (!saved && !saver.MyMessage().isEmpty())
            ShowErrorMessage(saver.MyMessage()); // a failed copy is said, not passed over
        return saved;
    }
    const QString pdf = man.GetZezPDFPath();
    if (pdf.isEmpty())
        return false;
    return ShowPdfFile(comm, pdf, orderCode);
}

} // namespace Velto
