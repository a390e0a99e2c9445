/*
 * Draws a QTableWidget's cells as rich text. Each cell's markup is kept in the item's Qt::UserRole
 * data, turned into display HTML by displayHtml, laid out into a QTextDocument at the cell's width
 * and cached per cell in m_documents. The item delegate paints the cached document. The mouse,
 * tool-tip and fit methods use the same documents to find anchors under the pointer, report
 * clicks, show titles and size rows and columns. A cached document is rebuilt whenever the cell's
 * markup or width changes, and clearCells drops the whole cache together with the contents and
 * spans.
 */
#include "catalogue/ui/html_grid.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// A document whose pictures are read once per process.
class MiniHtmlDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // Only local image files go through the cache; other resource types and non-file URLs use the
    // base loader. The static hash is shared by every document in the process and is never
    // emptied, so each file is read from disk once. A file that cannot be read is cached as a null
    // image.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource || !name.isLocalFile())
            return QTextDocument::loadResource(type, name);
        static QHash<QString, QImage> images;
        const QString path = name.toLocalFile();
        auto it = images.constFind(path);
        if (it == images.constEnd())
            it = images.insert(path, QImage(path));
        return *it;
    }
};

// Paints a cell from the grid's cached document instead of the item's display text, which stays
// empty because the markup lives in Qt::UserRole.
class HtmlDelegate : public QStyledItemDelegate
{
public:
    explicit HtmlDelegate(THtmlGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // An item's own background brush, such as the one set on list-label cells, takes the place
        // of the palette base.
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect, background.canConvert<QBrush>() ? background.value<QBrush>()
                                                                       : option.palette.base());
        // Selection is shown as the highlight colour at alpha 50 of 255, laid over the background
        // rather than replacing it.
        if (option.state & QStyle::State_Selected) {
            QColor tint = option.palette.highlight().color();
            tint.setAlpha(50);
            painter->fillRect(option.rect, tint);
        }
        // A cell without markup gets only its background. The document is drawn with the cell's
        // top-left as origin, which is why anchorAt and the tool-tip code subtract visualRect's
        // top-left.
        if (QTextDocument *doc = m_grid->document(index.row(), index.column())) {
            painter->save();
            painter->translate(option.rect.topLeft());
            doc->drawContents(painter, QRectF(0, 0, option.rect.width(), option.rect.height()));
            painter->restore();
        }
    }

private:
    THtmlGrid *m_grid;
};

// The vertical header with its labels as upright characters, top to bottom.
class VerticalLabelHeader : public QHeaderView
{
public:
    explicit VerticalLabelHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    // Draws the section frame itself, then one character per line, vertically centred. The start y
    // is the top plus half the space left over, but at least 2 pixels: a 255-pixel row with 3
    // characters of height 16 starts (255 - 48) / 2 = 103 pixels down.
    void paintSection(QPainter *painter, const QRect &rect, int section) const override
    {
        painter->save();
        painter->fillRect(rect, palette().button());
        painter->setPen(palette().mid().color());
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        QFont font(u"@ＭＳ ゴシック"_s);
        font.setBold(true);
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(Qt::black);
        const QString text = model()->headerData(section, Qt::Vertical).toString();
        // toUcs4 splits the label into code points, so a surrogate pair is drawn as one character.
        const QList<uint> chars = text.toUcs4();
        const int step = QFontMetrics(font).height();
        int y = rect.top() + std::max(2, (rect.height() - step * int(chars.size())) / 2);
        for (const uint c : chars) {
            painter->drawText(QRect(rect.left() + 2, y, rect.width() - 2, step),
                              Qt::AlignHCenter | Qt::AlignTop,
                              QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
            y += step;
        }
        painter->restore();
    }
};

// Packs the row into the high 32 bits and the column into the low 32, so each (row, column) pair
// gives its own cache key; row 2, column 5 is 0x0000000200000005.
quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

} // namespace

// Both headers start hidden; callers show them, and setVerticalRowLabels replaces the vertical
// one. Mouse tracking is on so that mouseMoveEvent runs without a pressed button and can change
// the pointer over anchors.
THtmlGrid::THtmlGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new HtmlDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(true);
    setMouseTracking(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

THtmlGrid::~THtmlGrid() = default;

// Creates the item on first use, enabled and selectable but not editable. The markup goes into
// Qt::UserRole, not the display text, so only the delegate draws it. The cache is not touched
// here: document() sees the changed markup on its next call.
void THtmlGrid::setCellHtml(int row, int column, const QString &html)
{
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, it);
    }
    it->setData(Qt::UserRole, html);
}

QString THtmlGrid::cellHtml(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

// clearContents deletes the items but keeps the row and column counts. The cache is dropped here
// too, so no document outlives its cell.
void THtmlGrid::clearCells()
{
    clearContents();
    clearSpans();
    m_documents.clear();
}

// Removes hidden <Z>…</Z> blocks using the shortest match, across line breaks and in any case.
// FOMT runs are rewritten only when an opening tag is present: the tags become <font>, size="N"
// becomes a point-size style and color="clX" loses its cl prefix. For example, <FOMT size="9"
// color="clRed"> becomes <font style="font-size:9pt" color="Red">. The size and colour rewrites
// apply to the whole text, not only inside the former FOMT tags.
QString THtmlGrid::displayHtml(const QString &html)
{
    static const QRegularExpression hidden(u"<Z>.*?</Z>"_s,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fontOpen(u"<FOMT\\b"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fontClose(u"</FOMT>"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression size(u"size=\"(\\d+)\""_s);
    static const QRegularExpression colour(u"color=\"cl(\\w+)\""_s);
    QString text = html;
    text.remove(hidden);
    if (text.contains(fontOpen)) {
        text.replace(fontOpen, u"<font"_s).replace(fontClose, u"</font>"_s);
        text.replace(size, u"style=\"font-size:\\1pt\""_s).replace(colour, u"color=\"\\1\""_s);
    }
    return text;
}

// The font, the 2-pixel margin and the paragraph style are set before setHtml, because a default
// style sheet only affects HTML set after it.
void THtmlGrid::prepare(QTextDocument &doc, const QString &html) const
{
    doc.setDefaultFont(font());
    doc.setDocumentMargin(2);
    // The grid's markup has no space around paragraphs.
    doc.setDefaultStyleSheet(u"p { margin-top: 0px; margin-bottom: 0px; }"_s);
    doc.setHtml(displayHtml(html));
}

// Returns nullptr for a cell without markup. Although the method is const, it fills the mutable
// cache. operator[] inserts an empty entry for a new key, and that entry fails the document check,
// so the document gets built. The returned pointer stays valid until the cell's markup or width
// changes or clearCells runs.
QTextDocument *THtmlGrid::document(int row, int column) const
{
    const QString html = cellHtml(row, column);
    if (html.isEmpty())
        return nullptr;
    const int width = visualRect(model()->index(row, column)).width();
    Cached &cached = m_documents[cellKey(row, column)];
    if (!cached.document || cached.html != html || cached.width != width) {
        auto doc = std::make_shared<MiniHtmlDocument>();
        prepare(*doc, html);
        doc->setTextWidth(width);
        cached = {html, width, doc};
    }
    return cached.document.get();
}

// Maps the viewport point into the cell's document coordinates by subtracting the cell's top-left,
// the same offset the delegate paints with.
QString THtmlGrid::anchorAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {};
    QTextDocument *doc = document(index.row(), index.column());
    if (!doc)
        return {};
    return doc->documentLayout()->anchorAt(pos - visualRect(index).topLeft());
}

// Walks every fragment of every block for the first anchor whose href matches exactly. It returns
// the middle of that anchor's first line run: x is halfway between the fragment's start and
// whichever comes first of its end or the end of that line, and y is the line's middle. Both are
// offset by the block position and the cell's top-left.
QPoint THtmlGrid::anchorPosition(int row, int column, const QString &href) const
{
    QTextDocument *doc = document(row, column);
    if (!doc)
        return {};
    // size() forces the layout, so the block layouts and lines exist for the lookups below.
    doc->size(); // lays the document out
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextLayout *layout = block.layout();
            const int start = fragment.position() - block.position();
            const QTextLine line = layout->lineForTextPosition(start);
            // A fragment without a laid-out line is skipped, and the search goes on.
            if (!line.isValid())
                continue;
            const qreal x1 = line.cursorToX(start);
            const qreal x2 = line.cursorToX(
                start + std::min(fragment.length(), line.textStart() + line.textLength() - start));
            const QPointF inDoc = layout->position() + QPointF((x1 + x2) / 2, line.y() + line.height() / 2);
            return visualRect(model()->index(row, column)).topLeft() + inDoc.toPoint();
        }
    }
    return {};
}

// Starts from each row's current height, so rows only grow. Cells spanning several rows are left
// out because they share their height. Heights are rounded up: a document 37.2 pixels high makes
// the row at least 38.
void THtmlGrid::fitRowHeights()
{
    for (int r = 0; r < rowCount(); ++r) {
        int height = rowHeight(r);
        for (int c = 0; c < columnCount(); ++c)
            if (rowSpan(r, c) == 1)
                if (QTextDocument *doc = document(r, c))
                    height = std::max(height, int(std::ceil(doc->size().height())));
        setRowHeight(r, height);
    }
}

// Builds a throwaway document with no text width, so idealWidth is its widest unbroken line; one
// pixel is added after rounding up. Column-spanning cells and empty cells are skipped, and columns
// never shrink.
void THtmlGrid::fitColumnWidths()
{
    for (int c = 0; c < columnCount(); ++c) {
        int width = columnWidth(c);
        for (int r = 0; r < rowCount(); ++r) {
            if (columnSpan(r, c) != 1 || cellHtml(r, c).isEmpty())
                continue;
            MiniHtmlDocument doc;
            prepare(doc, cellHtml(r, c));
            width = std::max(width, int(std::ceil(doc.idealWidth())) + 1);
        }
        setColumnWidth(c, width);
    }
}

// Each call installs a new header with the grid as its parent, replacing the current one.
void THtmlGrid::setVerticalRowLabels(bool on)
{
    if (on) {
        auto *header = new VerticalLabelHeader(this);
        setVerticalHeader(header);
    } else {
        setVerticalHeader(new QHeaderView(Qt::Vertical, this));
    }
}

// A right click never reaches the base class, so it starts neither a selection nor a drag. On a
// cell it first makes that cell current, then reports the global point for a context menu.
void THtmlGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (!index.isValid()) {
            Q_EMIT emptyAreaRightClicked();
        } else {
            setCurrentCell(index.row(), index.column());
            Q_EMIT cellRightClicked(index.row(), index.column(), event->globalPosition().toPoint());
        }
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

// The click is reported after the base class has handled the release, and only when the release
// point is on both a valid cell and an anchor.
void THtmlGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const QString href = anchorAt(pos);
    const QModelIndex index = indexAt(pos);
    if (!href.isEmpty() && index.isValid())
        Q_EMIT anchorClicked(index.row(), index.column(), href);
}

void THtmlGrid::mouseMoveEvent(QMouseEvent *event)
{
    QTableWidget::mouseMoveEvent(event);
    const bool onAnchor = !anchorAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(onAnchor ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Takes over only Return/Enter, only with the option on and only when there is at least one row.
// With 5 rows, Enter on row 4 goes to row 0 and Shift+Enter on row 0 goes to row 4. From no
// current row (-1), Enter goes to row 0. The column stays the same, or becomes 0 when there is no
// current column.
void THtmlGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !m_enterMovesRows || rowCount() == 0) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    int row = currentRow() + ((event->modifiers() & Qt::ShiftModifier) ? -1 : 1);
    if (row >= rowCount())
        row = 0;
    else if (row < 0)
        row = rowCount() - 1;
    setCurrentCell(row, std::max(currentColumn(), 0));
    event->accept();
}

// Answers every tool-tip event of the viewport. Outside any cell it shows the empty-area hint;
// over a cell it shows the tool tip of the character format under the point, which is where an
// anchor's title ends up. An empty tip hides any tip being shown, and the event is always
// consumed.
bool THtmlGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableWidget::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    QString tip;
    if (!index.isValid()) {
        tip = m_emptyHint;
    } else if (QTextDocument *doc = document(index.row(), index.column())) {
        tip = doc->documentLayout()
                  ->formatAt(help->pos() - visualRect(index).topLeft())
                  .toCharFormat()
                  .toolTip();
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
}

} // namespace Velto
