#pragma once

#include "catalogue/page_cells.h"
#include "catalogue/page_tables.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QMenu;
class QRadioButton;
class QToolButton;

namespace Velto {

class TCommDataM;
class TGuideLink;
class THtmlGrid;

// The catalogue page of the guide window's page area: the strip of product groups (`sgdTop`)
// and the grid of the shown group's series (`sgdDetail`) with their pictures, codes and buttons.
class TfrmPartsDisp : public QWidget
{
    Q_OBJECT

public:
    TfrmPartsDisp(TCommDataM &comm, TGuideLink &guide, QWidget *parent = nullptr);
    ~TfrmPartsDisp() override;

    // The catalogue page that exists now (the last one made), nullptr when none.
    static TfrmPartsDisp *Instance();
    // Opens the design window for a series code ("DE:"); set by the program's registration.
    static std::function<void(const QString &seriesCode)> OpenDesign;

    // Shows a page, or with `sPage` empty the page of a series code (highlighted); `ResList`
    // receives the hits of a code with "*".
    bool DispPage(const QString &sPage, const QString &sRiloCD, QStringList *ResList = nullptr);
    // Loads and shows the page's groups and series.
    bool GetPageInfo(const QString &sPage);
    QString GetPageName(const QString &page);
    // The breadcrumb of the page's classification (selects that node in the tree).
    QString GetGuideMes(const QString &page);
    // Re-opens a group of the strip (back to a history entry of kind hkGroup); a group of another
    // page opens that page first.
    void OpenGroup(int column, const QString &groupId);
    // Shows a page chosen in the classification list under the name given there.
    bool OpenPage(const QString &page, const QString &pageName);

    QString NowPage() const { return FNowPage; }
    // The hint shown at the display-mode box after the page is first shown.
    static QString DisplayHint();

    // Controls (tests reach them by these names too).
    QComboBox *cmbDisp = nullptr;
    QToolButton *sbtnChgXY = nullptr;
    QRadioButton *rbtnPhoto = nullptr;
    QRadioButton *rbtnDraw = nullptr;
    THtmlGrid *sgdTop = nullptr;
    THtmlGrid *sgdDetail = nullptr;
    QMenu *pmDetail = nullptr;

    // Registers the selected series as a favourite.
    void N1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool SetGrid(const QString &matrixId);
    bool DispParts(const QString &matrixId);
    void DispGroup();
    bool DispDetail();
    void ShowGroup(int column, const QString &groupId);
    void ShowFailure(const QString &page);

    void sgdTopAnchorClick(int column, const QString &href);
    void sgdDetailAnchorClick(int row, int column, const QString &href);
    void rbtnPhotoClick();
    void cmbDispChange();
    void sbtnChgXYClick();
    void UpdateChgXY();
    void GoBack();
    void OpenPdf(const QString &code, bool price);
    void FillDetailCell(int cellIndex);
    QPoint CellPosition(const PageCells::TDetailCell &cell) const;
    bool ListMode() const;

    TCommDataM &m_comm;
    TGuideLink &m_guide;
    TPageTables m_tables;

    TPageContent m_content; // the page's series, groups and matrices
    QList<PageCells::TDetailCell> m_cells;
    QString m_matrixId;
    int m_listColumns = 1;
    QString m_error; // the last error shown while loading a page

    QString FNowPage;
    QString FRiloCode;
    QString FPageName;
    bool FisHit = false;
    bool FMatrixDir = false;
    bool FDispChged = false;
    bool FWorking = false;
    bool m_hintShown = false;
};

} // namespace Velto
