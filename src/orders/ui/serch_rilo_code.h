#pragma once

#include "engine/similar_search.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Velto {

class IniFile;
class TCommDataM;
class TfrmVeltowMain;

// "メカニカル標準部品型式のTYPEからVeltoの類似商品を探す": lists the Velto series similar to a
// standard mechanical part's type code and hands the chosen one on.
class TfrmSerchRiloCode : public QWidget
{
    Q_OBJECT
public:
    // "①": searches a series code in the catalogue. "②": shows the classification (ID and page
    // reference); false when no node has that ID. Unset hooks leave their buttons off.
    static inline std::function<void(const QString &seriesCode)> SearchSeries;
    static inline std::function<bool(const QString &classId, const QString &pageRef)> ShowCategory;

    // `settings`, when given, keeps the window's place (section "frmSerchRiloCode").
    explicit TfrmSerchRiloCode(const QString &root, IniFile *settings = nullptr, QWidget *parent = nullptr);

    // Runs the search on the box's code; returns the hits.
    int Search();
    void btnSeriesClick();   // "①類似のVelto商品を検索"
    void btnCategoryClick(); // "②類似のVeltoカテゴリーを検索"

    QLineEdit *CodeEdit() const { return m_code; }
    QComboBox *Joken() const { return cbxJoken; }
    QCheckBox *AutoSearch() const { return m_auto; }
    QTreeWidget *List() const { return lvList; }
    QLabel *CounterLabel() const { return m_count; }
    QPushButton *SeriesButton() const { return m_series; }
    QPushButton *CategoryButton() const { return m_category; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void selectionChanged();
    void codeEdited();
    void done();
    QString rowValue(int column) const;

    Engine::TVeltoSerch m_search;
    IniFile *m_settings = nullptr;
    QLineEdit *m_code = nullptr;
    QComboBox *m_recent = nullptr;
    QComboBox *cbxJoken = nullptr;
    QCheckBox *m_auto = nullptr;
    QLabel *m_count = nullptr;
    QTreeWidget *lvList = nullptr;
    QPushButton *m_series = nullptr;
    QPushButton *m_category = nullptr;
};

// Lets the standard-code conversion window open the search.
void RegisterSimilarCodeSearch(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
