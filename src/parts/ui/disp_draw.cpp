/*
 * A top-level PDF viewer window that shows a drawing, price sheet or estimate with its product
 * code, page navigation, zoom and printing. FindAddress loads a local file into a QPdfDocument,
 * shown by a multi-page QPdfView; the page label follows both the navigator and the page count.
 * The window deletes itself on close. The static s_current points at the newest viewer and is
 * cleared on close or destruction. Geometry is read on the first show and written on destruction;
 * the stay-on-top box acts only after that first read.
 */
#include "parts/ui/disp_draw.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/ui/window_position.h"
#include "app/wait.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace Velto {

using namespace Qt::StringLiterals;

namespace {
// Settings section holding the window geometry keys.
const QString kSection = u"frmDispDraw"_s;
} // namespace

// A QPointer, so it reads as null once the viewer has been deleted.
QPointer<TfrmDispDraw> TfrmDispDraw::s_current;

TfrmDispDraw::TfrmDispDraw(TCommDataM &comm, QWidget *owner, bool stayOnTop)
    : QWidget(nullptr, Qt::Window)
    , m_comm(comm)
{
    Q_UNUSED(owner) // a window of its own, beside the main window rather than over it
    setObjectName(u"frmDispDraw"_s);
    setWindowTitle(tr("確認用設計図面"));
    // Closing destroys the viewer later, and the destructor then saves the geometry.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 600);

    lbSinacd = new QLabel(this);
    lbSinacd->setObjectName(u"lbSinacd"_s);
    lbSinacd->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cbxStayTop = new QCheckBox(tr("常に前面表示する"), this);
    cbxStayTop->setObjectName(u"cbxStayTop"_s);
    btnPrint = new QPushButton(tr("印刷"), this);
    btnPrint->setObjectName(u"btnPrint"_s);
    btnChange = new QPushButton(tr("図面表示方法切替"), this);
    btnChange->setObjectName(u"btnChange"_s);
    auto *btnZoomIn = new QPushButton(tr("拡大"), this);
    auto *btnZoomOut = new QPushButton(tr("縮小"), this);
    auto *btnFit = new QPushButton(tr("幅に合わせる"), this);
    auto *btnPrev = new QPushButton(tr("前のページ"), this);
    auto *btnNext = new QPushButton(tr("次のページ"), this);
    m_pageLabel = new QLabel(this);

    m_document = new QPdfDocument(this);
    m_view = new QPdfView(this);
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    // A new viewer fits whole pages; ZoomBy and FitToWidth switch away from this mode.
    m_view->setZoomMode(QPdfView::ZoomMode::FitInView);

    auto *top = new QHBoxLayout;
    top->addWidget(lbSinacd, 1);
    top->addWidget(cbxStayTop);
    top->addWidget(btnChange);
    top->addWidget(btnPrint);
    auto *tools = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btnZoomOut), static_cast<QWidget *>(btnZoomIn),
                       static_cast<QWidget *>(btnFit), static_cast<QWidget *>(btnPrev),
                       static_cast<QWidget *>(m_pageLabel), static_cast<QWidget *>(btnNext)})
        tools->addWidget(w);
    tools->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(tools);
    layout->addWidget(m_view, 1);

    tmInfo = new QTimer(this);
    tmInfo->setSingleShot(true);
    tmInfo->setInterval(500);

    // Set before the toggled connection, so the start state never runs OnStayTopToggled;
    // SetStayOnTop applies the flag directly while the window is still hidden.
    cbxStayTop->setChecked(stayOnTop);
    SetStayOnTop(stayOnTop);
    connect(cbxStayTop, &QCheckBox::toggled, this, &TfrmDispDraw::OnStayTopToggled);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmDispDraw::OnPrint);
    connect(btnChange, &QPushButton::clicked, this, &TfrmDispDraw::OnChangeViewer);
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { ZoomBy(1.25); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { ZoomBy(0.8); });
    connect(btnFit, &QPushButton::clicked, this, &TfrmDispDraw::FitToWidth);
    connect(btnPrev, &QPushButton::clicked, this, [this] { GoToPage(CurrentPage() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { GoToPage(CurrentPage() + 1); });
    // The label follows both page moves and a newly loaded document's page count.
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &TfrmDispDraw::UpdatePageLabel);
    connect(m_document, &QPdfDocument::pageCountChanged, this, &TfrmDispDraw::UpdatePageLabel);
    connect(tmInfo, &QTimer::timeout, this, [this] {
        const QString text =
            tr("Step4の [特注見積] ボタンを押してください。") + u"\r\n"_s + tr("見積回答は通常翌日となります。（土祝日を除く）");
        PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), text,
                                             unsigned(MsgButton::Ok), MsgButton::Ok);
    });
    UpdatePageLabel();
    // The newest viewer replaces any earlier one as Current().
    s_current = this;
}

TfrmDispDraw::~TfrmDispDraw()
{
    SaveSettings();
    // Only cleared if still this viewer, so a newer viewer stays current.
    if (s_current == this)
        s_current = nullptr;
}

TfrmDispDraw *TfrmDispDraw::Current()
{
    return s_current.data();
}

void TfrmDispDraw::SetSinacd(const QString &code)
{
    FSinacd = code;
    lbSinacd->setText(code);
}

void TfrmDispDraw::FindAddress(const QString &url)
{
    FUrl = url;
    // A blank or empty address closes the document but is still remembered in FUrl.
    if (url.trimmed().compare(u"about:blank"_s, Qt::CaseInsensitive) == 0 || url.trimmed().isEmpty()) {
        m_document->close();
        return;
    }
    const QUrl asUrl(url);
    // A file: URL becomes its local path; any other text is taken as a path as it stands.
    const QString path = asUrl.isLocalFile() ? asUrl.toLocalFile() : url;
    // The title says which document is shown: the PDF maker's price sheets and estimates by
    // their names, anything else is a drawing.
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(u"kakaku-"_s, Qt::CaseInsensitive))
        setWindowTitle(tr("価格計算書"));
    else if (name.startsWith(u"mitumori-"_s, Qt::CaseInsensitive))
        setWindowTitle(tr("見積書"));
    else
        setWindowTitle(tr("確認用設計図面"));
    // The title is set before loading, so it changes even when loading fails.
    const QPdfDocument::Error error = m_document->load(path);
    if (error != QPdfDocument::Error::None) {
        ShowErrorMessage(tr("図面を表示できません：") + path, this);
        return;
    }
    GoToPage(0);
}

void TfrmDispDraw::SetPrintBtnVisible(bool visible)
{
    FPrintBtnVisible = visible;
    btnPrint->setVisible(visible);
}

int TfrmDispDraw::PageCount() const
{
    return m_document->pageCount();
}

int TfrmDispDraw::CurrentPage() const
{
    return m_view->pageNavigator()->currentPage();
}

void TfrmDispDraw::GoToPage(int page)
{
    // Out-of-range pages, including any page of an empty document, are ignored; the jump keeps the
    // present zoom.
    if (page < 0 || page >= PageCount())
        return;
    m_view->pageNavigator()->jump(page, {}, m_view->pageNavigator()->currentZoom());
    UpdatePageLabel();
}

void TfrmDispDraw::ZoomBy(double factor)
{
    // Custom mode is needed for the factor to take effect; the factor is clamped, so 8.0 × 1.25
    // reaches 10.0 and stays there.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(std::clamp(m_view->zoomFactor() * factor, 0.1, 10.0));
}

void TfrmDispDraw::FitToWidth()
{
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

void TfrmDispDraw::UpdatePageLabel()
{
    // One-based: the third of five pages reads "3 / 5"; with no pages the label is empty.
    m_pageLabel->setText(PageCount() > 0 ? QString::number(CurrentPage() + 1) + u" / "_s + QString::number(PageCount())
                                         : QString());
}

bool TfrmDispDraw::IsPdfAddress(const QString &url)
{
    return url.trimmed().endsWith(u".pdf"_s, Qt::CaseInsensitive);
}

bool TfrmDispDraw::isStayOnTop() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TfrmDispDraw::SetStayOnTop(bool on)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show(); // changing the flags hides the window
}

void TfrmDispDraw::OnStayTopToggled(bool on)
{
    // Ignored until the first show has read the settings; afterwards it reloads the remembered
    // address once the window has been shown again.
    if (!FReadDone)
        return;
    SetStayOnTop(on);
    WaitWithMessages(500);
    FindAddress(FUrl);
}

bool TfrmDispDraw::PrintTo(QPrinter &printer)
{
    if (PageCount() <= 0)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        // Each page is scaled to the viewport, keeping its shape, then centred across and placed
        // at the top. For example, 595×842 pt onto 4000×3000 gives 2120×3000, drawn at x = 940.
        const QRect target = painter.viewport();
        QSizeF size = m_document->pagePointSize(page);
        size.scale(target.size(), Qt::KeepAspectRatio);
        const QImage image = m_document->render(page, size.toSize());
        painter.drawImage(QPoint(target.x() + (target.width() - image.width()) / 2, target.y()), image);
    }
    // The result of ending the print job is the result of the whole print.
    return painter.end();
}

void TfrmDispDraw::OnPrint()
{
    if (isStayOnTop()) {
        // Unchecking runs OnStayTopToggled, which drops the stay-on-top flag; the wait and show()
        // bring the viewer back before the print dialog opens.
        cbxStayTop->setChecked(false);
        WaitWithMessages(1000);
        show();
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!IsPdfAddress(FUrl))
        return; // only the orientation: there is nothing of ours to print
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void TfrmDispDraw::OnChangeViewer()
{
    // Only flips and stores the shared setting under SETTING/OpenPDFViewer; this viewer itself is
    // not changed.
    m_comm.OpenPDFViewer = !m_comm.OpenPDFViewer;
    m_comm.IniCtrl.writeBool(u"SETTING"_s, u"OpenPDFViewer"_s, m_comm.OpenPDFViewer);
    m_comm.IniCtrl.save();
}

void TfrmDispDraw::EnableInfoTimer()
{
    tmInfo->start();
}

void TfrmDispDraw::ReadSettings()
{
    // Where the user left it, kept on the screen.
    WindowPosition::Restore(*this, m_comm.IniCtrl, kSection, {0, 0, 800, 600, false});
}

void TfrmDispDraw::SaveSettings()
{
    IniFile &ini = m_comm.IniCtrl;
    ini.writeBool(kSection, u"StayOnTop"_s, true);
    // When maximized, only the flag is written and the last normal geometry stays in the file.
    if (isMaximized()) {
        ini.writeBool(kSection, u"MaxMized"_s, true);
    } else {
        ini.writeInteger(kSection, u"TOP"_s, y());
        ini.writeInteger(kSection, u"Left"_s, x());
        ini.writeInteger(kSection, u"Width"_s, width());
        ini.writeInteger(kSection, u"Height"_s, height());
        ini.writeBool(kSection, u"MaxMized"_s, false);
    }
    ini.save();
}

void TfrmDispDraw::showEvent(QShowEvent *event)
{
    // Settings are read before the base class shows the window, and only once; FReadDone also
    // unlocks the stay-on-top box.
    if (!FReadDone) {
        ReadSettings();
        FReadDone = true;
    }
    QWidget::showEvent(event);
}

void TfrmDispDraw::closeEvent(QCloseEvent *event)
{
    // Empties the viewer and lets pending events run, then stops being Current() at once, before
    // the deferred deletion.
    FindAddress(u"about:blank"_s);
    QCoreApplication::processEvents();
    if (s_current == this)
        s_current = nullptr;
    QWidget::closeEvent(event);
}

} // namespace Velto
