/*
 * Shows finished drawings: a PDF either through the system's handler or in the program's drawing
 * viewer, and a TIFF through a separate viewer program started beside this one. ShowPdfFile and
 * the handler that InstallOwnPdfViewer registers with PromptService take the same path: reuse the
 * viewer window already open or make one, restore it from minimized, then point it at the file.
 */
#include "parts/ui/show_pdf.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "parts/ui/disp_draw.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace Velto {

using namespace Qt::StringLiterals;

bool ShowPdfFile(TCommDataM &comm, const QString &pdfPath, const QString &caption)
{
    // The external-viewer setting wins; the drawing viewer is then not touched at all.
    if (comm.OpenPDFViewer)
        return PromptService::instance().openWithSystem(pdfPath);
    TfrmDispDraw *viewer = TfrmDispDraw::Current();
    if (!viewer)
        viewer = new TfrmDispDraw(comm, nullptr, comm.IniCtrl.readBool(u"frmDispDraw"_s, u"StayOnTop"_s, false));
    // show() alone leaves a minimized window minimized, so the window is restored first.
    if (viewer->isMinimized())
        viewer->showNormal();
    viewer->show();
    viewer->SetSinacd(caption);
    viewer->FindAddress(pdfPath);
    return true;
}

void InstallOwnPdfViewer(TCommDataM *comm)
{
    if (!comm) {
        PromptService::PdfViewer = nullptr;
        return;
    }
    // The handler keeps the pointer, so comm must stay alive while the handler is installed, or be
    // removed by passing nullptr.
    PromptService::PdfViewer = [comm](const QString &pdfPath) {
        TfrmDispDraw *viewer = TfrmDispDraw::Current();
        if (!viewer)
            viewer = new TfrmDispDraw(*comm, nullptr,
                                      comm->IniCtrl.readBool(u"frmDispDraw"_s, u"StayOnTop"_s, false));
        if (viewer->isMinimized())
            viewer->showNormal();
        viewer->show();
        // The code caption is cleared here; the window title below names the file instead.
        viewer->SetSinacd(QString());
        viewer->FindAddress(pdfPath);
        // A document, not a drawing: the title names the file.
        viewer->setWindowTitle(QFileInfo(pdfPath).completeBaseName());
        // Reports whether the viewer opened any page, so a PDF it cannot read counts as not shown.
        return viewer->PageCount() > 0;
    };
}

bool ShowTiffFile(const QString &root, const QString &file, QWidget *owner)
{
#ifdef Q_OS_WIN
    const QString viewer = QDir(root).filePath(u"TiffViewer.exe"_s);
#else
    const QString viewer = QDir(root).filePath(u"TiffViewer"_s);
#endif
    // Started detached, so the viewer runs on its own; only a failure to start is reported.
    if (QProcess::startDetached(viewer, {file, u"/YOKO"_s}))
        return true;
    ShowErrorMessage(QCoreApplication::translate("ShowTiffFile", "TiffViewerの起動に失敗しました"), owner);
    return false;
}

} // namespace Velto
