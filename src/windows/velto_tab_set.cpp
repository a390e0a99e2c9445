/*
 * Keeps a tab bar, the list TabList and a stacked page area in step, so that index i means the
 * same page window in all three. AddTab and ChgTab put a page into all three and select it. Every
 * selection ends in onCurrentChanged, which shows the stacked page with the same index. A moved
 * tab is copied into the list and the stack. A close button goes through tabSetTabClose, which
 * first checks whether the page is busy or has unsaved input. Only then does removePage take the
 * page out of all three, and Emptied is sent once none are left.
 */
#include "windows/velto_tab_set.h"

#include "app/message_functions.h"
#include "windows/velto_custom_form.h"

#include <QCoreApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Velto {

TVeltoTabSet::TVeltoTabSet(QTabBar *ATabSet, QStackedWidget *AfrmDisplay, QObject *parent)
    : QObject(parent), FTabSet(ATabSet), FFormDisplay(AfrmDisplay)
{
    FTabSet->setMovable(true);
    FTabSet->setTabsClosable(false); // close buttons of our own, on the left
    connect(FTabSet, &QTabBar::currentChanged, this, &TVeltoTabSet::onCurrentChanged);
    connect(FTabSet, &QTabBar::tabMoved, this, &TVeltoTabSet::onTabMoved);
    // The list button is made a child of the tab bar's parent widget; this class does not place it
    // in any layout.
    m_listButton = new QToolButton(FTabSet->parentWidget());
    m_listButton->setObjectName(u"btnTabList"_s);
    m_listButton->setText(u"▼"_s);
    m_listButton->setToolTip(QCoreApplication::translate("TVeltoTabSet", "タブ一覧"));
    m_listButton->setPopupMode(QToolButton::InstantPopup);
    m_listButton->setMenu(new QMenu(m_listButton));
    // The menu is rebuilt just before it opens, so it always lists the tabs as they are now and
    // checks the current one.
    connect(m_listButton->menu(), &QMenu::aboutToShow, this, &TVeltoTabSet::fillTabMenu);
    // tabBarClicked also fires for the tab that is already active; it gives -1 for a click on the
    // empty part of the bar.
    connect(FTabSet, &QTabBar::tabBarClicked, this, [this](int idx) {
        if (idx >= 0)
            Q_EMIT TabChosen(FTabSet->tabText(idx));
    });
}

void TVeltoTabSet::fillTabMenu()
{
    QMenu *menu = m_listButton->menu();
    menu->clear();
    for (int i = 0; i < FTabSet->count(); ++i) {
        // The captured index stays valid because the menu is rebuilt each time it opens.
        QAction *action = menu->addAction(FTabSet->tabText(i), this, [this, i] { SetActiveTab(i); });
        action->setCheckable(true);
        action->setChecked(i == FTabSet->currentIndex());
    }
}

TVeltoTabSet::~TVeltoTabSet()
{
    // Set first, so that any currentChanged sent while pages go makes onCurrentChanged return
    // without touching the stack.
    FClosing = true;
    for (int i = Count() - 1; i >= 0; --i) {
        if (TVeltoCustomForm *form = TabList.at(i).form) {
            form->close();
            FFormDisplay->removeWidget(form);
            delete form;
        }
    }
    TabList.clear();
}

TVeltoCustomForm *TVeltoTabSet::Form(int idx) const
{
    // The QPointer yields nullptr once the page window has been destroyed elsewhere.
    return idx >= 0 && idx < Count() ? TabList.at(idx).form.data() : nullptr;
}

int TVeltoTabSet::GetTabIndex(const TVeltoCustomForm *ChildForm) const
{
    for (int i = 0; i < Count(); ++i) {
        if (TabList.at(i).form == ChildForm)
            return i;
    }
    return -1;
}

int TVeltoTabSet::SameClassCount(const QString &className) const
{
    int n = 0;
    for (const Entry &e : TabList) {
        if (e.className == className)
            ++n;
    }
    return n;
}

void TVeltoTabSet::addCloseButton(int idx)
{
    auto *button = new QToolButton(FTabSet);
    button->setText(u"×"_s);
    button->setAutoRaise(true);
    button->setToolTip(QCoreApplication::translate("TVeltoTabSet", "閉じる"));
    // The button searches for its tab when clicked rather than keeping an index, because tabs can
    // be moved and earlier tabs closed.
    connect(button, &QToolButton::clicked, this, [this, button] {
        for (int i = 0; i < FTabSet->count(); ++i) {
            if (FTabSet->tabButton(i, QTabBar::LeftSide) == button) {
                tabSetTabClose(i);
                return;
            }
        }
    });
    FTabSet->setTabButton(idx, QTabBar::LeftSide, button);
}

void TVeltoTabSet::AddTab(TVeltoCustomForm *ChildForm, const QString &sUrl)
{
    Q_UNUSED(sUrl);
    // The page goes in first so that selecting the new tab finds it.
    TabList.append({ChildForm->ClassName(), ChildForm});
    FFormDisplay->addWidget(ChildForm);
    const int idx = FTabSet->addTab(ChildForm->windowTitle());
    addCloseButton(idx);
    SetActiveTab(idx);
    // Told only after the page is in the stack and shown.
    ChildForm->PagePlaced();
}

void TVeltoTabSet::ChgTab(TVeltoCustomForm *ChildForm, const QString &sUrl, int idx)
{
    Q_UNUSED(sUrl);
    if (idx < 0 || idx >= Count())
        return;
    QWidget *window = FTabSet->window();
    // The whole window takes no input while the old page goes and the new one takes its place.
    window->setEnabled(false);
    if (TVeltoCustomForm *old = TabList.at(idx).form) {
        old->close();
        FFormDisplay->removeWidget(old);
        old->deleteLater();
    }
    // Removing the old page shifted the later pages down by one, so inserting at idx puts them all
    // back where they were.
    FFormDisplay->insertWidget(idx, ChildForm);
    TabList[idx] = {ChildForm->ClassName(), ChildForm};
    FTabSet->setTabText(idx, ChildForm->windowTitle());
    window->setEnabled(true);
    SetActiveTab(idx);
    ChildForm->PagePlaced();
}

void TVeltoTabSet::SetActiveTab(int idx)
{
    if (idx < 0 || idx >= Count())
        return;
    // Setting the index the bar already has sends no signal, so the page is shown directly; ChgTab
    // needs this because it swaps the page under an unchanged tab.
    if (FTabSet->currentIndex() == idx)
        onCurrentChanged(idx);
    else
        FTabSet->setCurrentIndex(idx);
}

void TVeltoTabSet::onCurrentChanged(int idx)
{
    // Nothing is done while closing, while the stack has fewer pages than the bar has tabs (the
    // two are out of step mid-change), or when the list has no entry for idx.
    if (idx < 0 || FClosing || FFormDisplay->count() < FTabSet->count() || idx >= Count())
        return;
    FFormDisplay->setCurrentWidget(TabList.at(idx).form);
}

void TVeltoTabSet::onTabMoved(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        return;
    // The same reorder is made in the list and the stack. Example: with A B C, moving 0 to 2 gives
    // B C A in the list; in the stack, A is taken out (leaving B C) and put in at 2 (giving B C
    // A).
    TabList.move(from, to);
    QWidget *page = FFormDisplay->widget(from);
    FFormDisplay->removeWidget(page);
    FFormDisplay->insertWidget(to, page);
    // Taking a page out of the stack can change its current page, so the bar's current tab is
    // shown again.
    onCurrentChanged(FTabSet->currentIndex());
}

void TVeltoTabSet::removePage(int idx)
{
    // The pointer is kept because the entry holding it is removed next.
    QPointer<TVeltoCustomForm> form = TabList.at(idx).form;
    // The entry and the stacked page go before the tab, so that the currentChanged sent by
    // removeTab finds both already matching. Example: when B is closed in A B C, the list and
    // stack become A C, the bar's current index becomes 1, and C is shown.
    TabList.removeAt(idx);
    if (form) {
        form->close();
        FFormDisplay->removeWidget(form);
    }
    FTabSet->removeTab(idx);
    if (form)
        form->deleteLater();
}

bool TVeltoTabSet::tabSetTabClose(int idx)
{
    if (idx < 0 || idx > 100 || idx >= Count())
        return false;
    TVeltoCustomForm *form = TabList.at(idx).form;
    // A busy page refuses outright, even with ForceClose set; FCanClose tells the caller the tab
    // stayed.
    if (form && form->Waiting()) {
        ShowWarningMessage(QCoreApplication::translate("TVeltoTabSet", "処理中のため閉じることはできません。"));
        FCanClose = false;
        return false;
    }
    // ForceClose skips only this question. It is cleared only when the close goes ahead, so after
    // a refusal because the page is busy it is still set for the next try.
    if (form && form->Edited() && !ForceClose) {
        const MsgButton answer = PromptService::instance().messageBox(
            FTabSet, cmtConfirmation, captionOf(cmtConfirmation),
            QCoreApplication::translate("TVeltoTabSet", "現在の操作内容を破棄してよろしいですか？"),
            MsgButton::Yes | MsgButton::No, MsgButton::No);
        if (answer != MsgButton::Yes) {
            FCanClose = false;
            return false;
        }
    }
    ForceClose = false;
    FCanClose = true;
    removePage(idx);
    if (Count() == 0)
        Q_EMIT Emptied();
    return true;
}

} // namespace Velto
