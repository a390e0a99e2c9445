#pragma once

#include "catalogue/guide_history.h"
#include "catalogue/kensaku_link.h"
#include "catalogue/ui/guide_link.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QStringListModel;
class QTimer;
class QToolButton;
class QWebEngineProfile;

namespace Velto {

class TCommDataM;
class TFavoriteTree;
class TfrmOnlineKensaku;
class TfrmPartsDisp;
class TfrmPartsFind;

// "商品検索": the catalogue browser of the work window. On the left the product classification
// tree and the user's favourites, at the top the series-code, page and name searches, on the right
// the page area with the search browser page, the classification list and the catalogue page, and
// above it the breadcrumb and the back button with its history.
class TfrmVeltoGuide : public QWidget, public TGuideLink
{
    Q_OBJECT
public:
    // The application's browser profile for the search browser page (unset: the default one).
    static inline std::function<QWebEngineProfile *()> BrowserProfile;
    // Opens the similar-code search window and gives it (unset: "類似商品検索" is off).
    static inline std::function<QWidget *()> OpenSimilarSearch;

    explicit TfrmVeltoGuide(TCommDataM &comm, QWidget *parent = nullptr);
    ~TfrmVeltoGuide() override;

    // The guide window open now (one at a time), or nullptr.
    static TfrmVeltoGuide *Instance();

    // Makes the pages, builds the classification tree, loads the favourites and clears the
    // history; done once, on the first show or when called before.
    void FormOpen();
    // Saves the panel sizes and the favourites (also done when the window goes).
    void SaveState();

    // A catalogue page by number.
    void SetPage(const QString &page);
    void ClearHistory();
    void SetHistoryButton();
    // The ID of the selected classification node (empty when none or the root).
    QString GetBunruiCode() const;
    // Selects and shows the first node with the ID (its parent for an ID with "00" in characters
    // 4 and 5); false when no node has it.
    bool SetBunruiCode(const QString &bunruiId);
    // The selected node's position among its siblings (-1 when none).
    int GetBunruiIndex() const;
    // The tree node of an absolute index (root 0), or nullptr.
    QTreeWidgetItem *BunruiNodeAt(int absoluteIndex) const;
    // The breadcrumb of a node (mini-HTML with the absolute indexes as anchors).
    QString Breadcrumb(const QTreeWidgetItem *node) const;

    // The three searches as their boxes run them.
    void SearchRiloCode(const QString &code);
    bool SearchPage(const QString &page);
    void SearchName(const QString &name);
    // "類似商品検索" and the end of the similar-code search (button on again, its panel blinks).
    // A category of the overview pages: 0 the whole tree, n the n-th group of the first level.
    void ShowCategory(int category);
    // A row of the similar-code search: the node of the classification ID, and the local search
    // page of the page reference when one is given; without an ID the reference is a page number.
    // False when neither leads anywhere.
    bool ShowSimilarCategory(const QString &bunruiId, const QString &pageRef);
    void btnRuijiClick();
    void SimilarSearchDone();

    // TGuideLink
    void ShowPage(QWidget *page) override;
    QWidget *ActivePage() const override;
    void SetGuideText(const QString &html) override;
    void SetPageName(const QString &name) override;
    void SetHistory(const QString &cmd, THistoryKind kind) override;
    bool CanGoBack() const override;
    void GoBack() override;
    QTreeWidget *BunruiTree() const override { return tvBunrui; }
    const TVeltoBunrui *Bunrui(const QTreeWidgetItem *node) const override;
    int AbsoluteIndex(const QTreeWidgetItem *node) const override;
    QTreeWidgetItem *CurrentBunruiNode() const override;
    QString SelectBunruiById(const QString &bunruiId) override;
    void SetBunruiIndex(int absoluteIndex) override;
    bool AddFavourite(const QString &code, const QString &caption) override;
    void ShowProgress(int maximum) override;
    void StepProgress() override;
    void HideProgress() override;

    TFavoriteTree *Favorites() const { return tvFavorite; }
    TfrmOnlineKensaku *SearchPageWindow() const { return m_search; }
    TfrmPartsFind *FindPage() const { return m_find; }
    TfrmPartsDisp *CataloguePage() const { return m_disp; }
    QLabel *GuideLabel() const { return sgdGuide; }
    QLabel *PageNameLabel() const { return lblPageName; }
    QPushButton *BackButton() const { return btnBack; }
    QLineEdit *RiloCodeEdit() const { return edtRiloCode; }
    QComboBox *RiloCodeHits() const { return cmbRiloCode; }
    QPushButton *RiloCodeButton() const { return btnRiloCode; }
    QLineEdit *PageEdit() const { return edtPage; }
    QLineEdit *PartsNameEdit() const { return edtPartsName; }
    QPushButton *RuijiButton() const { return btnRuiji; }
    QProgressBar *ProgressBar() const { return m_progress; }
    QTimer *SelectionTimer() const { return m_selTimer; }
    QToolButton *FavoriteButton(const QString &name) const;
    QStringList RecentCodes() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSearchBar();
    QWidget *buildTrees();
    QWidget *buildPageArea();
    void buildBunruiTree();
    void bunruiChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void showBunruiNode(QTreeWidgetItem *node);
    // The search top's mode: the maker's web search when the session is on line and the local
    // search is not chosen, else the local pages.
    TBrowserMode searchTopMode();
    void selectAndShow(QTreeWidgetItem *node);
    void guideLinkClicked(const QString &href);
    void favoriteClicked(QTreeWidgetItem *node);
    void updateFavoriteButtons();
    void btnRiloCodeClick();
    void addRecent(const QString &code);
    void blinkTick();

    TCommDataM &m_comm;
    TGuideHistory m_history;
    QHash<const QTreeWidgetItem *, TVeltoBunrui> m_bunrui;
    bool m_opened = false;
    int FBunruiIndex = -1;
    int m_blinkCount = 0;
    QPointer<QWidget> m_similar;

    QSplitter *m_split = nullptr;
    QSplitter *m_treeSplit = nullptr;
    QTreeWidget *tvBunrui = nullptr;
    TFavoriteTree *tvFavorite = nullptr;
    QHash<QString, QToolButton *> m_favButtons;
    QLineEdit *edtRiloCode = nullptr;
    QComboBox *cmbRiloCode = nullptr;
    QStackedWidget *m_riloStack = nullptr;
    QPushButton *btnRiloCode = nullptr;
    QStringListModel *m_recent = nullptr;
    QLineEdit *edtPage = nullptr;
    QLineEdit *edtPartsName = nullptr;
    QWidget *plRuiji = nullptr;
    QPushButton *btnRuiji = nullptr;
    QPushButton *btnBack = nullptr;
    QLabel *sgdGuide = nullptr;
    QLabel *lblPageName = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *FormDisplay = nullptr;
    TfrmOnlineKensaku *m_search = nullptr;
    TfrmPartsFind *m_find = nullptr;
    TfrmPartsDisp *m_disp = nullptr;
    QTimer *m_selTimer = nullptr;
    QTimer *m_blink = nullptr;
};

} // namespace Velto
