/*
 * Plays a demo file in an embedded web view that uses the application's shared browser profile.
 * The caller sets the file name before showing the dialog. Each show made by the program centres
 * the dialog on its owner's window and loads the file from its start, and Restart loads it again
 * on demand. done first loads a blank page and then finishes, deleting the dialog.
 */
#include "windows/demo_preview.h"

#include "windows/browser_profile.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmVeltoInstallDemoPreview::TfrmVeltoInstallDemoPreview(TCommDataM &comm, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmVeltoInstallDemoPreview"_s);
    // Because of this flag, closing through done deletes the dialog, so a caller must not use its
    // pointer after the dialog has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(u"WebBrowser1"_s);
    // The page is a child of the view and uses the shared profile, so the demo shares cookies and
    // storage with the other embedded pages.
    m_browser->setPage(new QWebEnginePage(VeltoBrowserProfile(comm), m_browser));
    m_browser->setFixedSize(800, 600);
    layout->addWidget(m_browser);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    auto *restart = new QPushButton(tr("最初からご利用デモ見る"), this);
    restart->setObjectName(u"btnRestart"_s);
    connect(restart, &QPushButton::clicked, this, &TfrmVeltoInstallDemoPreview::Restart);
    bar->addWidget(restart);
    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(u"btnClose"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);
    layout->addLayout(bar);
}

QString TfrmVeltoInstallDemoPreview::CaptionFor(const QString &fileName)
{
    // Only the name part is compared, ignoring case, so "demos/BRILO.SWF" gets the first caption
    // and any other name gets the second.
    return QFileInfo(fileName).fileName().compare(u"brilo.swf"_s, Qt::CaseInsensitive) == 0
               ? tr("ＢRiloご利用デモ")
               : tr("Veltoご利用デモ");
}

void TfrmVeltoInstallDemoPreview::Restart()
{
    // A relative file name is resolved against the current working folder when this runs.
    m_browser->setUrl(QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath()));
}

void TfrmVeltoInstallDemoPreview::done(int result)
{
    // A blank page first, so that the demo stops playing.
    m_browser->setUrl(QUrl(u"about:blank"_s));
    QDialog::done(result);
}

void TfrmVeltoInstallDemoPreview::showEvent(QShowEvent *event)
{
    // Shows from the window system, such as restoring a minimised window, are skipped here, so the
    // demo does not start over.
    if (!event->spontaneous()) {
        if (QWidget *owner = parentWidget())
            move(owner->window()->frameGeometry().center() - rect().center());
        Restart();
    }
    QDialog::showEvent(event);
}

} // namespace Velto
