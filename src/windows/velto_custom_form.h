#pragma once

#include <QWidget>

namespace Velto {

// The base of every page window that lives in a tab of the work window. A page says whether it
// holds input that closing would lose (edited) and whether it is in the middle of server or file
// work and must not close (waiting); the work window asks before closing it.
class TVeltoCustomForm : public QWidget
{
    Q_OBJECT
public:
    explicit TVeltoCustomForm(QWidget *parent = nullptr);

    bool CanClose() const { return FCanClose; }
    void SetCanClose(bool on) { FCanClose = on; }
    bool Edited() const { return FEdited; }
    void SetEdited(bool on) { FEdited = on; }
    bool Waiting() const { return FWaiting; }
    void SetWaiting(bool on) { FWaiting = on; }

    // The page's class name as the tab list keeps it (one page of a class at most, except the
    // design window).
    QString ClassName() const;

    // Called once the page is placed in the page area (a design window shows itself then).
    virtual void PagePlaced() {}

protected:
    bool FCanClose = true;
    bool FEdited = false;
    bool FWaiting = false;
};

} // namespace Velto
