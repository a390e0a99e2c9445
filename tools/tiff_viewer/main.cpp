// The viewer of TIFF drawings, run as "TiffViewer <file> [/YOKO]": shows the drawing's pages with
// zoom, fit, rotation and printing; "/YOKO" shows upright pages on their side. The window's place
// is kept in "TiffViewer.ini" in the user's settings folder. Exit code 0, or 1 when the file cannot
// be read (after saying so), 2 for a missing file argument.
#include "tiff_pages.h"

#include "app/comm_data.h"
#include "app/ini_file.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QTransform>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Shows one page at a time in a label inside a scroll area. Every action changes the page,
// rotation, scale or fit flag and then calls render, which rebuilds the pixmap from the kept
// pages.
class TiffWindow : public QMainWindow
{
public:
    // The pages must not be empty, because showPage(0) and current() index them directly; main
    // builds the window only after read reported no error, and read reports one when no page was
    // read.
    TiffWindow(const QString &path, QList<QImage> pages) : m_pages(std::move(pages))
    {
        setWindowTitle(QFileInfo(path).fileName() + u" - TiffViewer"_s);
        m_label = new QLabel;
        m_label->setAlignment(Qt::AlignCenter);
        m_area = new QScrollArea;
        m_area->setWidget(m_label);
        // Not resizable, so the label keeps the size render gives it and the area scrolls instead
        // of squeezing the page.
        m_area->setWidgetResizable(false);
        m_area->setAlignment(Qt::AlignCenter);
        setCentralWidget(m_area);

        QToolBar *bar = addToolBar(tr("表示"));
        const auto add = [&](const QString &text, const QKeySequence &key, auto slot) {
            QAction *a = bar->addAction(text, this, slot);
            a->setShortcut(key);
            return a;
        };
        m_prev = add(tr("前ページ"), QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); });
        m_next = add(tr("次ページ"), QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); });
        bar->addSeparator();
        // 1.25 and 0.8 undo each other, so zooming in and then out returns to the same scale (1.0
        // → 1.25 → 1.0) unless the clamp cut in.
        add(tr("拡大"), QKeySequence::ZoomIn, [this] { zoom(m_scale * 1.25); });
        add(tr("縮小"), QKeySequence::ZoomOut, [this] { zoom(m_scale * 0.8); });
        add(tr("全体表示"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { m_fit = true; render(); });
        // Rotation cycles 0, 90, 180, 270 and is kept across page changes.
        add(tr("回転"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { m_rotation = (m_rotation + 90) % 360; render(); });
        bar->addSeparator();
        add(tr("印刷"), QKeySequence::Print, [this] { print(); });
        showPage(0);
    }

protected:
    // Only fit mode follows the window size; a manual zoom keeps its scale when the window is
    // resized.
    void resizeEvent(QResizeEvent *event) override
    {
        QMainWindow::resizeEvent(event);
        if (m_fit)
            render();
    }

private:
    // Builds a rotated copy on each render, so the stored page and printing stay unrotated.
    QImage current() const
    {
        const QImage &page = m_pages.at(m_page);
        return m_rotation ? page.transformed(QTransform().rotate(m_rotation)) : page;
    }

    // Requests past either end, such as PageUp on the first page, are ignored; the buttons are
    // enabled only where a neighbour page exists.
    void showPage(int page)
    {
        if (page < 0 || page >= m_pages.size())
            return;
        m_page = page;
        m_prev->setEnabled(page > 0);
        m_next->setEnabled(page + 1 < m_pages.size());
        render();
    }

    void zoom(double scale)
    {
        m_fit = false;
        // The scale is held between 5% and 800%.
        m_scale = std::clamp(scale, 0.05, 8.0);
        render();
    }

    void render()
    {
        const QImage image = current();
        // In fit mode the scale is recomputed from the current viewport, minus a 4-pixel margin,
        // on every render, so turning or resizing refits the page.
        if (m_fit)
            m_scale = TiffViewer::fitScale(image.size(), m_area->viewport()->size() - QSize(4, 4));
        // For example, a 2000×1000 page at scale 0.3 becomes 600×300; expandedTo keeps at least
        // 1×1 at very small scales.
        const QSize size = (QSizeF(image.size()) * m_scale).toSize().expandedTo(QSize(1, 1));
        m_label->setPixmap(QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_label->resize(size);
        statusBar()->showMessage(tr("%1 / %2 ページ　%3%").arg(m_page + 1).arg(m_pages.size()).arg(qRound(m_scale * 100)));
    }

    // Prints every page, unrotated and regardless of zoom, each scaled into the printable area
    // with its aspect kept and placed at the top left; a new sheet is started before every page
    // but the first.
    void print()
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QPainter painter(&printer);
        for (int i = 0; i < m_pages.size(); ++i) {
            if (i > 0)
                printer.newPage();
            const QImage image = m_pages.at(i);
            const QRect target = painter.viewport();
            const QSize fitted = image.size().scaled(target.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRect(target.topLeft(), fitted), image);
        }
    }

    QList<QImage> m_pages;
    QLabel *m_label = nullptr;
    QScrollArea *m_area = nullptr;
    QAction *m_prev = nullptr;
    QAction *m_next = nullptr;
    int m_page = 0;
    int m_rotation = 0;
    double m_scale = 1.0;
    // True until a zoom; the fit action sets it again.
    bool m_fit = true;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString path;
    bool landscape = false;
    // "/YOKO" may appear anywhere in any case; the first other argument is the file, and any later
    // ones are ignored.
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg.compare(u"/YOKO"_s, Qt::CaseInsensitive) == 0)
            landscape = true;
        else if (path.isEmpty())
            path = arg;
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "usage: TiffViewer <file> [/YOKO]\n");
        return 2;
    }
    // Landscape turning happens while reading, so both the window and printing see the turned
    // pages.
    const TiffViewer::TTiffPages doc = TiffViewer::TTiffPages::read(path, landscape);
    if (!doc.error.isEmpty()) {
        QMessageBox::critical(nullptr, u"TiffViewer"_s, doc.error);
        return 1;
    }

    IniFile settings(TCommDataM::DefaultSettingsFolder() + u"TiffViewer.ini"_s);
    const QString section = u"TiffViewer"_s;
    TiffWindow window(path, doc.pages);
    window.resize(settings.readInteger(section, u"Width"_s, 900), settings.readInteger(section, u"Height"_s, 700));
    if (settings.readBool(section, u"Maximized"_s, false))
        window.showMaximized();
    else
        window.show();
    const int code = app.exec();
    settings.writeBool(section, u"Maximized"_s, window.isMaximized());
    // The size is saved only for a normal window, so a maximized session keeps the earlier normal
    // size for the next start.
    if (!window.isMaximized()) {
        settings.writeInteger(section, u"Width"_s, window.width());
        settings.writeInteger(section, u"Height"_s, window.height());
    }
    settings.save();
    return code;
}
