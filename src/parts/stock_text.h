#pragma once

#include <QString>
#include <QStringList>

namespace Velto {

// The items of the stock price drop-down of the parts-list pricing window, and the selected one
// (-1: none). The window copies them into its combo box.
struct StockPriceList
{
    QStringList items;
    int current = -1;
};

// Clears the list and fills it with "%3d本 → %4d円" lines: 1 and 2 pieces at `price`, and for each
// count c from 3 to m the unit price Trunc(price × 0.9 × 3 ÷ c); selects the third item.
void FillStockPriceList(StockPriceList &box, int price, int m);

// The stock text of a stock list "k1,…,k10" (k1 to k8 integers; k9 and k10 default to 0): the stock
// class with its shipping day and list price, or "ストーク無し", and the quotation tail line. A given
// list is filled with the matching prices. A value that is not an integer is shown in the error
// box and gives an empty text.
QString BuildStockText(const QString &stockList, StockPriceList *box = nullptr);

} // namespace Velto
