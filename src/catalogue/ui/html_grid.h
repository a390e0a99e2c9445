#pragma once

#include <QHash>
#include <QTableWidget>

#include <memory>

class QTextDocument;

namespace Velto {

// A grid whose cells hold mini-HTML: paragraphs with alignment, bold, line breaks, anchors with
// href and title, images with source and size, and "<FOMT size color>" runs. A cell may start
// with hidden data "<Z>…</Z>", which is never drawn. Anchor clicks are reported with the href
// text; an anchor's title is its tool tip. Cells are never editable.
class THtmlGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit THtmlGrid(QWidget *parent = nullptr);
    ~THtmlGrid() override;

    void setCellHtml(int row, int column, const QString &html);
    QString cellHtml(int row, int column) const;
    // Removes every cell (the size stays).
    void clearCells();

    // The markup as it is drawn: hidden data removed, "<FOMT>" runs as fonts.
    static QString displayHtml(const QString &html);

    // The href of the anchor at a point of the viewport; empty when there is none.
    QString anchorAt(const QPoint &pos) const;
    // Where the anchor with this href is drawn in a cell (viewport coordinates); a null point
    // when the cell has no such anchor.
    QPoint anchorPosition(int row, int column, const QString &href) const;

    // The tool tip shown over the grid's area outside the cells.
    void setEmptyAreaHint(const QString &hint) { m_emptyHint = hint; }
    // Grows each row to the height its cells' markup needs (rows are never made lower).
    void fitRowHeights();
    // Widens each column to the width its cells' markup needs without breaking lines.
    void fitColumnWidths();
    // Row labels of the vertical header drawn as upright characters top to bottom.
    void setVerticalRowLabels(bool on);
    // Enter moves to the next row, Shift+Enter to the previous one, wrapping at the ends.
    void setEnterMovesRows(bool on) { m_enterMovesRows = on; }

    // The laid-out document of a cell at its column's width (cached while the markup and width
    // stay the same).
    QTextDocument *document(int row, int column) const;

Q_SIGNALS:
    void anchorClicked(int row, int column, const QString &href);
    void emptyAreaRightClicked();
    void cellRightClicked(int row, int column, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void prepare(QTextDocument &doc, const QString &html) const;

    struct Cached
    {
        QString html;
        int width = 0;
        std::shared_ptr<QTextDocument> document;
    };

    mutable QHash<quint64, Cached> m_documents;
    QString m_emptyHint;
    bool m_enterMovesRows = false;
};

} // namespace Velto
