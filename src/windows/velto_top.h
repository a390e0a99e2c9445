#pragma once

#include "windows/top_menu_data.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTimer;
class QWebEngineView;

namespace Velto {

class TCommDataM;
class TMruList;
class TfrmVeltoWork;
class TfrmVeltowMain;

// The top page in the main window's page area: the local catalogue overview on the left, the
// recommended shortcuts in the middle ("お勧め便利機能") and the maker's news on the right
// ("新着情報").
class TfrmVeltoTop : public QWidget
{
    Q_OBJECT
public:
    // The work-window pages the shortcuts open, set by the unit that owns each page (unset: the
    // shortcut is disabled). The work window is created, restored and shown before.
    static inline std::function<void(TfrmVeltoWork &work, int category)> OpenShohinKensaku;
    static inline std::function<void(TfrmVeltoWork &work)> OpenC1V1Check;
    static inline std::function<void(TfrmVeltoWork &work)> OpenRakuRaku;
    static inline std::function<void(TfrmVeltoWork &work)> OpenStdChg;
    // The administrator's estimate lookup by estimate number (unset: disabled).
    static inline std::function<void(const QString &number)> OpenEstimate;

    TfrmVeltoTop(TCommDataM &comm, TfrmVeltowMain &main, QWidget *parent = nullptr);
    ~TfrmVeltoTop() override;

    // Opens the catalogue search on a category (through the category timer).
    void OpenCategory(int category);
    // "価格表表示": the price list of the typed code.
    void ShowPriceList();
    // A supplement price list chosen from the list.
    void ShowSupplement(const QString &entry);
    // "全画面表示" / "元に戻す".
    void ToggleFullScreen();
    bool NewsAlone() const { return m_newsAlone; }
    // "ホーム": the news page again.
    void NewsHome();

    QWebEngineView *Overview() const { return OverviewBrowser; }
    QWebEngineView *News() const { return NewsBrowser; }
    QLineEdit *PriceCodeEdit() const { return edtRiloCode; }
    QListWidget *RecentCodes() const { return lstRecent; }
    QComboBox *SupplementList() const { return cmbTuika; }
    QWidget *EstimatePanel() const { return plMitumori; }
    QWidget *NewsButtonPanel() const { return plNewsButtons; }
    QAbstractButton *NewsButton(const QString &name) const;
    QLabel *LinkLabel(const QString &name) const;
    QTimer *CategoryTimer() const { return m_categoryTimer; }
    QTimer *BlinkTimer() const { return m_blinkTimer; }
    int BlinkCount() const { return FBlinkCount; }

    // Whether both pages have loaded once (the news, if out of reach, as delivered instead).
    bool ArePagesShown() const { return m_overviewShown && m_newsShown; }
    // Waits, with messages, until both pages have loaded or the time is up; true when they have.
    bool WaitForPages(int milliseconds);

    // The widths of the three columns in `total` pixels: the overview its saved width, the
    // shortcuts what they ask for, the news the rest; none below its minimum.
    static QList<int> ColumnWidths(int total, int savedLeft, int minLeft, int center, int minCenter,
                                   int minNews);

Q_SIGNALS:
    void PagesShown();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildOverview();
    QWidget *buildShortcuts();
    QWidget *buildNews();
    QLabel *addLink(QWidget *parent, const QString &name, const QString &text, std::function<void()> action);
    void firstShow();
    void placeColumns();
    void pageShown(bool &shown);
    void openCategoryNow();
    void openPage(const std::function<void(TfrmVeltoWork &)> &open);
    void updateNewsButtons();
    void blinkTick();
    void setBlinkStyle(bool lit);
    void refreshRecent();

    TCommDataM &m_comm;
    TfrmVeltowMain &m_main;
    TTopMenuData m_data;
    std::unique_ptr<TMruList> m_recent;

    bool FShowFirst = true;
    bool FResizeFirst = true;
    int Fidx = 0;
    int FBlinkCount = 0;
    bool m_newsAlone = false;
    bool m_newsLoading = false;
    bool m_newsLoaded = false;
    bool m_newsHome = false;
    bool m_overviewShown = false;
    bool m_newsShown = false;
    bool m_pagesShownTold = false;

    QSplitter *m_splitter = nullptr;
    QWidget *plLeft = nullptr;
    QWidget *plCenter = nullptr;
    QWidget *plNewsButtons = nullptr;
    QWidget *plMitumori = nullptr;
    QWebEngineView *OverviewBrowser = nullptr;
    QWebEngineView *NewsBrowser = nullptr;
    QLineEdit *edtRiloCode = nullptr;
    QListWidget *lstRecent = nullptr;
    QComboBox *cmbTuika = nullptr;
    QLineEdit *edtMitumoriNo = nullptr;
    QAbstractButton *btnFull = nullptr;
    QTimer *m_categoryTimer = nullptr;
    QTimer *m_blinkTimer = nullptr;
};

// Puts the top page into the main window's page area and gives the main window the PDF-catalogue
// notice and the demo player it offers.
void RegisterTopPage(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
