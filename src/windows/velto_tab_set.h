#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QStackedWidget;
class QTabBar;
class QToolButton;

namespace Velto {

class TVeltoCustomForm;

// The tabs of the work window and the page windows under them. Tab i, entry i of TabList and
// page i of the page area always belong to the same page window; moving a tab moves its page and
// entry with it. The tab bar never removes a tab itself: its close buttons come here, and the
// page is asked first.
class TVeltoTabSet : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        QString className;
        QPointer<TVeltoCustomForm> form;
    };

    TVeltoTabSet(QTabBar *ATabSet, QStackedWidget *AfrmDisplay, QObject *parent = nullptr);
    // Closes and removes every page, from the last tab to the first.
    ~TVeltoTabSet() override;

    // Adds a tab captioned with the page's title, makes it active and places the page.
    void AddTab(TVeltoCustomForm *ChildForm, const QString &sUrl = {});
    // Replaces the page of tab `idx` (the old page is closed without asking).
    void ChgTab(TVeltoCustomForm *ChildForm, const QString &sUrl, int idx);
    int GetTabIndex(const TVeltoCustomForm *ChildForm) const;
    void SetActiveTab(int idx);
    // The close button of tab `idx` (0 to 100; others are ignored). Returns whether it closed.
    bool tabSetTabClose(int idx);

    int Count() const { return int(TabList.size()); }
    // The tab-list button: a menu of the tabs, choosing one selects it.
    QToolButton *TabListButton() const { return m_listButton; }
    TVeltoCustomForm *Form(int idx) const;
    // The number of tabs whose page is of the class `className`.
    int SameClassCount(const QString &className) const;

    bool CanClose() const { return FCanClose; }
    bool Closing() const { return FClosing; }
    void SetClosing(bool on) { FClosing = on; }
    // Close the next tab without asking about unsaved input.
    bool ForceClose = false;

    QList<Entry> TabList;

Q_SIGNALS:
    // The last tab was closed.
    void Emptied();
    // A tab was chosen; its caption.
    void TabChosen(const QString &caption);

private:
    void onCurrentChanged(int idx);
    void onTabMoved(int from, int to);
    void addCloseButton(int idx);
    void removePage(int idx);

    void fillTabMenu();

    QTabBar *FTabSet;
    QToolButton *m_listButton = nullptr;
    QStackedWidget *FFormDisplay;
    bool FCanClose = true;
    bool FClosing = false;
};

} // namespace Velto
