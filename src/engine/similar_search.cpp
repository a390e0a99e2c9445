/*
 * Searches the "DATA" section of VELTO_NEARLY_CODE.ini for entries whose key matches the set type
 * code by the chosen method, and puts each nine-column hit into the caller's list, with column 4
 * as the caption and the other columns after the key as sub-items. Execute needs the type code,
 * list and counter label set beforehand, clears the list, shows the count at the start and the
 * end, and sets ErrorMes when nothing is found. FRunning and FStop are the state shared with
 * SerchStop: FStop is checked before each entry and cleared when Execute ends.
 */
#include "engine/similar_search.h"

#include "engine/comma_text.h"
#include "engine/ini_table.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace Velto::Engine {

namespace {

QString countText(int count)
{
    return QCoreApplication::translate("TVeltoSerch", "%1 件").arg(count);
}

// The row's column 4 is the caption; columns 1, 2, 3, 5, 6, 7 and 8 are the sub-items.
constexpr int kColumns = 9;
constexpr int kCaptionColumn = 4;
constexpr int kSubItemColumns[] = {1, 2, 3, 5, 6, 7, 8};

} // namespace

TVeltoSerch::TVeltoSerch(QString root) : FEXE_PATH(std::move(root)) {}

// All three methods compare with letter case; a method value outside the enum gives false.
bool TVeltoSerch::matches(const QString &key, const QString &text, TSerchMethod method)
{
    switch (method) {
    case tsmZenpou:
        return key.startsWith(text, Qt::CaseSensitive);
    case tsmBubun:
        return key.contains(text, Qt::CaseSensitive);
    case tsmKanzen:
        return key == text;
    }
    return false;
}

int TVeltoSerch::Execute()
{
    // A search already running, or a stop still pending, returns 0 and leaves ErrorMes as it was.
    if (FStop || FRunning)
        return 0;
    FErrorMes.clear();
    if (FTypeCode.isEmpty()) {
        FErrorMes = QCoreApplication::translate("TVeltoSerch", "型式指定がありません");
        return 0;
    }
    if (!FListView) {
        FErrorMes = QCoreApplication::translate("TVeltoSerch", "標示リストが指定されていません");
        return 0;
    }
    if (!FCounterLabel) {
        FErrorMes = QCoreApplication::translate("TVeltoSerch", "標示ラベルが指定されていません");
        return 0;
    }

    FRunning = true;
    FCounter = 0;
    FListView->beginUpdate();
    FListView->clear();
    FCounterLabel->setText(countText(0));

    const IniTable table = IniTable::load(tablePath(FEXE_PATH, QStringLiteral("VELTO_NEARLY_CODE.ini")));
    const QList<IniTable::Entry> entries = table.entries(u"DATA");
    for (const IniTable::Entry &entry : entries) {
        if (FStop)
            break;
        if (!matches(entry.first, FTypeCode, FSerchMethod))
            continue;
        // The key is put back as quoted column 0 before splitting, so a key plus eight value
        // columns gives the nine columns expected.
        const QString text = QLatin1Char('"') + entry.first + QStringLiteral("\",") + entry.second;
        const QStringList row = splitCommaText(text);
        // Rows of any other width are skipped without being counted.
        if (row.size() != kColumns)
            continue;
        QStringList subItems;
        for (int column : kSubItemColumns)
            subItems.append(row.at(column));
        FListView->addItem(row.at(kCaptionColumn), subItems);
        ++FCounter;
    }

    FCounterLabel->setText(countText(FCounter));
    FListView->endUpdate();
    // FStop is cleared here, so a stop during this search does not cut short the next one.
    FStop = false;
    FRunning = false;
    if (FCounter == 0)
        FErrorMes = QCoreApplication::translate(
            "TVeltoSerch", "ＴＹＰＥがないか、Veltoの類似商品がありません。\r\n"
                           "※ＴＹＰＥの先頭２～３文字で検索するとヒットしやすくなります。");
    return FCounter;
}

void TVeltoSerch::SerchStop()
{
    // A stop asked for while nothing runs would only make the next search return nothing.
    if (!FRunning)
        return;
    FStop = true;
    // Waits at most 51 times 100 ms, handling events, and ends early once Execute has cleared
    // FStop.
    for (int step = 0; step < 51 && FStop; ++step) {
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
}

} // namespace Velto::Engine
