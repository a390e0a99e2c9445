#include "parts/ui/show_pdf.h"

#include "app/comm_data.h"
#include "app/prompt_service.h"
#include "parts/ui/disp_draw.h"

namespace Velto {

using namespace Qt::StringLiterals;

bool ShowPdfFile(TCommDataM &comm, const QString &pdfPath, const QString &caption)
{
    if (comm.OpenPDFViewer)
        return PromptService::instance().openWithSystem(pdfPath);
    TfrmDispDraw *viewer = TfrmDispDraw::Current();
    if (!viewer)
        viewer = new TfrmDispDraw(comm, nullptr, comm.IniCtrl.readBool(u"frmDispDraw"_s, u"StayOnTop"_s, false));
    if (viewer->isMinimized())
        viewer->showNormal();
    viewer->show();
    viewer->SetSinacd(caption);
    viewer->FindAddress(pdfPath);
    return true;
}

} // namespace Velto
