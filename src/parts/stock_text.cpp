/*
 * Builds the stock text of a parts-list price window from a comma-separated list of integers, and
 * can fill a price drop-down to match. BuildStockText parses the list and picks the stock class:
 * k9, k5 or k6 must be the only one that is positive. It then hands that class's list price to
 * FillStockPriceList, which formats each count and unit price through priceLine.
 */
#include "parts/stock_text.h"

#include "app/message_functions.h"

#include <QCoreApplication>

#include <array>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TVeltoNVF", text);
}

// Fills the translated template's "%3d" and "%4d" markers by plain replacement, left-padded to 3
// and 4 characters: count 5 and price 900 give "  5本 →  900円". Longer numbers are not cut.
QString priceLine(int count, int price)
{
    QString line = tr("%3d本 → %4d円");
    line.replace("%3d"_L1, QString::number(count).rightJustified(3));
    line.replace("%4d"_L1, QString::number(price).rightJustified(4));
    return line;
}

} // namespace

void FillStockPriceList(StockPriceList &box, int price, int m)
{
    box.items.clear();
    box.items << priceLine(1, price) << priceLine(2, price);
    // Worked example for price 1000: c = 3 gives 1000 × 0.9 × 3 ÷ 3 = 900, c = 4 gives 675, and c
    // = 7 gives 385.71…, shown as 385.
    for (int c = 3; c <= m; ++c) {
        const long double unit = static_cast<long double>(price) * 0.9L * 3.0L / static_cast<long double>(c);
        box.items << priceLine(c, static_cast<int>(unit)); // truncates toward zero
    }
    box.current = box.items.size() > 2 ? 2 : -1;
}

QString BuildStockText(const QString &stockList, StockPriceList *box)
{
    const QStringList fields = stockList.split(u',');
    std::array<int, 10> k{};
    for (int i = 0; i < 10; ++i) {
        const QString field = i < fields.size() ? fields[i] : QString();
        bool ok = false;
        const int v = field.trimmed().toInt(&ok);
        if (ok) {
            k[i] = v;
        } else if (i < 8) {
            ShowErrorMessage(tr("'%1' は有効な整数値ではありません").arg(field));
            return {};
        }
    }
    const auto [k1, k2, k3, k4, k5, k6, k7, k8, k9, k10] = k;
    Q_UNUSED(k1);

    const QString tail = u"　"_s + QString::number(k4 == 99 ? k2 : k3 + 1) + tr("本以上は出荷日価格共にお見積");
    QString out = tr("■ストーク");
    QString classLine;
    int price = 0;
    if (k9 > 0 && k5 == 0 && k6 == 0) {
        classLine = tr("　Aストーク（実働 ") + QString::number(k9) + tr("日目出荷）");
        price = k10;
    } else if (k9 == 0 && k5 > 0 && k6 == 0) {
        classLine = tr("　Bストーク（実働 ") + QString::number(k5) + tr("日目出荷）");
        price = k7;
    } else if (k9 == 0 && k5 == 0 && k6 > 0) {
        classLine = tr("　Cストーク（実働 ") + QString::number(k6) + tr("日目出荷）");
        price = k8;
    } else if (k9 == 0 && k5 == 0 && k6 == 0) {
        out += u"\r\n"_s + tr("　ストーク無し") + u"\r\n"_s + tail;
        if (box) {
            box->items = QStringList{tr("ストーク無し")};
            box->current = 0;
        }
        return out;
    } else {
        return out;
    }
    out += u"\r\n"_s + classLine + u"\r\n"_s + tr("　ストーク定価：") + QString::number(price) + tr("円/1本") +
           tr("（同一サイズ3本以上のストーク単価 = ストーク定価ｘ0.9ｘ3÷本数）") + u"\r\n"_s + tail;
    if (box)
        FillStockPriceList(*box, price, k2 == k3 ? k3 - 1 : k3);
    return out;
}

} // namespace Velto
