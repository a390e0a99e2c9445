#pragma once

#include <QApplication>
#include <QPointer>

namespace Velto {

class TfrmVeltowMain;

// The application object: fixes the process-wide formats and catches what no handler caught.
// An error while the main window's first-show steps run (the version check) stops the program,
// and the next start skips the check once; any other is reported and the program carries on.
class TVeltoApplication : public QApplication
{
    Q_OBJECT
public:
    TVeltoApplication(int &argc, char **argv);

    void SetMainWindow(TfrmVeltowMain *mainWindow);
    bool notify(QObject *receiver, QEvent *event) override;
    // What the handler does with an error's message.
    void HandleException(const QString &message);

private:
    QPointer<TfrmVeltowMain> m_main;
};

} // namespace Velto
