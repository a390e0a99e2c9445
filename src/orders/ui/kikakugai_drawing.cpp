/*
 * Shows the drawings behind quotation requests. ShowRequestDrawing either hands an administrator's
 * estimate to showCatalogueDrawing, which builds a PDF from the registered order code, or
 * downloads the stored drawing and opens it by kind. ShowStoredDrawing writes out the drawing kept
 * inside a part and opens it the same way. Every server access goes through sessionOf, which
 * throws SqlError when no session is connected, so callers must be ready to catch it. The slow PDF
 * making and file writing run under a wait cursor.
 */
#include "orders/ui/kikakugai_drawing.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "orders/kikakugai_search.h"
#include "orders/kikakugai_store.h"
#include "orders/redesign_trevo.h"
#include "parts/part_helpers.h"
#include "parts/ui/show_pdf.h"
#include "parts/zez_inter_man.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// These free functions have no QObject tr, so texts are translated under the fixed context
// "Velto::KikakugaiDrawing".
QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::KikakugaiDrawing", text);
}

// Throws instead of returning null, so every caller may dereference the session directly.
SqlSession &sessionOf(TCommDataM &comm)
{
    SqlSession *sql = comm.WorkStatus().Sql();
    if (!sql)
        throw SqlError(tr("サーバーに接続されていません"));
    return *sql;
}

// The catalogue drawing of the order code registered for the request's management key, with
// the request's title block and the key in the note.
bool showCatalogueDrawing(TCommDataM &comm, const RequestDrawingJob &job, QWidget *owner)
{
    SqlSession &sql = sessionOf(comm);
    const Kikakugai::Statement codes = Kikakugai::ErbuhinCodesSql(job.kanriKey);
    // Only the current row is read; an empty result means no order code is registered for the
    // management key.
    sql.Run(codes.sql, codes.values);
    if (sql.IsEof()) {
        ShowErrorMessage(tr("管理者モードでの印刷で発注型式の取得が出来ませんでした"), owner);
        return false;
    }
    const QString code = sql.GetValueAsString(u"SINACD"_s);
    const QString catalogue = sql.GetValueAsString(u"CATALOGCODE"_s);
    const Kikakugai::Statement title = Kikakugai::TitleBlockSql(job.ukeNo);
    sql.Run(title.sql, title.values);
    // A missing title-block row is not an error: the part then starts from an empty attribute
    // text.
    const QString attribute = sql.IsEof() ? QString() : sql.GetValueAsString(u"DRAW_ATTRIBUTE"_s);

    TZadoParts part{};
    TextToTitleBlock(attribute, part);
    // The order and catalogue codes are written after the title block, so they override whatever
    // the attribute text set.
    FixedText::setText(part.SinaCD, code);
    FixedText::setText(part.CatalogCD, catalogue);
    TWorkStatus &ws = comm.WorkStatus();
    TUserPrintData data = EmptyPrintData();
    PartToPrintData(part, data, ws.REG_SysVer(), ws.RootPath());
    setShort(data.Comment, code + tr("　　　　　　見積管理キー：") + job.kanriKey);

    TZezInterMan man;
    man.SetisERDraw(true);
    man.SetPrintData(data);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A result of 0 means the code lies within the catalogue standards and no drawing is needed;
    // the path is read before the cursor is restored, and an empty path with a non-zero result is
    // a failure explained by ResMessage.
    const int res = man.ZezMakePDF(code, catalogue, tWakuAri);
    const QString pdf = res == 0 ? QString() : man.GetZezPDFPath();
    QGuiApplication::restoreOverrideCursor();
    if (res == 0) {
        ShowWarningMessage(code + u"\r\n"_s + tr("規格内ですので見積依頼は不要です"), owner);
        return false;
    }
    if (pdf.isEmpty()) {
        ShowErrorMessage(man.ResMessage(), owner);
        return false;
    }
    return ShowPdfFile(comm, pdf, code);
}

} // namespace

bool ShowRequestDrawing(TCommDataM &comm, const RequestDrawingJob &job, QWidget *owner,
                        const std::function<void(const QString &)> &log)
{
    // The catalogue drawing is shown only for an administrator, a request in status '2' and no
    // request for the customer's upload; every other case downloads the stored drawing.
    if (job.admin && job.status == u'2' && !job.userUploaded)
        return showCatalogueDrawing(comm, job, owner);
    Kikakugai::DrawingFile file;
    QString error;
    if (!Kikakugai::DownloadDrawing(sessionOf(comm), job.seq, job.drawKind, comm.IniFolder + u"pdfs"_s,
                                    QDateTime::currentDateTime(), file, &error)) {
        const QString text = tr("図面データがダウンロードできません") + u"\r\n"_s + error;
        if (log)
            log(text);
        ShowErrorMessage(text, owner);
        return false;
    }
    // Kind "2" opens through the system handler; any other kind, such as "4", goes to the TIFF
    // viewer under the session root.
    if (job.drawKind == u"2"_s)
        return PromptService::instance().openWithSystem(file.path);
    return ShowTiffFile(comm.WorkStatus().RootPath(), file.path, owner);
}

bool ShowStoredDrawing(TCommDataM &comm, const TZadoParts &part, QWidget *owner)
{
    const QString root = comm.WorkStatus().RootPath();
    QString error;
    bool shown = false;
    {
        // The wait cursor stays up until the error box or the viewer call has returned.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QString file = Trevo::writeEmbeddedDrawing(part, root, QDateTime::currentDateTime(), &error);
        if (file.isEmpty())
            ShowErrorMessage(error, owner);
        else if (part.DrawKind == u'3')
            shown = PromptService::instance().openWithSystem(file);
        else
            shown = ShowTiffFile(root, file, owner);
        QGuiApplication::restoreOverrideCursor();
    }
    // Every failure, including a write error already reported above, ends with this warning.
    if (!shown)
        ShowWarningMessage(QCoreApplication::translate("ShowStoredDrawing", "図面の表示に失敗しました。"), owner);
    return shown;
}

} // namespace Velto
