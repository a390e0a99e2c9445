#pragma once

#include <QDialog>

class QWebEngineView;

namespace Velto {

class TCommDataM;

// The demo player: a demo file of the installation shown in an embedded browser, from the
// beginning each time it is shown or restarted. Closing stops the playback and frees the window.
class TfrmVeltoInstallDemoPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmVeltoInstallDemoPreview(TCommDataM &comm, QWidget *parent = nullptr);

    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    QString FileName() const { return m_fileName; }
    // "最初からご利用デモ見る": the demo file again from its start.
    void Restart();
    QWebEngineView *Browser() const { return m_browser; }

    // The caption of a demo file as the help menu offers it.
    static QString CaptionFor(const QString &fileName);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_fileName;
    QWebEngineView *m_browser = nullptr;
};

} // namespace Velto
