#pragma once

#include "parts/ansi_mirror.h"
#include "parts/part_records.h"

#include <QString>

#include <functional>
#include <vector>

// The PDF maker: the price sheet of one priced part ("価格計算書") and the estimate of an order
// list ("御見積書"), laid out on A4 with QPdfWriter, stored in the user's cache folder and shown
// through the show hook the program sets.
//
// The Make… functions only write the document and answer its path (empty with `error` set when
// there is nothing to print). The Ansi… functions keep the calling convention of the windows:
// single-byte mirror records and a code page 932 text in, the document made and shown, and any
// failure raised as AppError with the message the caller shows.
namespace Velto {

// Shows a finished PDF; `caption` is the code the drawing viewer shows above it. True when shown.
using PdfShowHook = std::function<bool(const QString &pdfPath, const QString &caption)>;

// The program sets the hook once (the drawing viewer or the system's viewer, as the user chose);
// without one, documents are handed to the system's viewer through the prompt service.
void SetPdfShowHook(PdfShowHook hook);
// Order lines per estimate page (the estimate window's products-per-page setting, 4 to 6;
// other values are brought into 1 to 10). Default 6.
void SetMitumoriPartsPerPage(int count);
int MitumoriPartsPerPage();

// The folder the documents are written to: the user's cache folder + "Velto/pdfs". Documents of
// this maker older than a week are removed from it whenever a new one is written.
QString PdfMakerFolder();

// The price sheet of a priced part: its codes and name, the quantity bands (the discounted table
// when the server flagged one), the stock offer, the price remarks, the estimate message and the
// system version (four digits, 1520 = 1.52; 0 leaves it out).
QString MakeKakakuPDF(const TZadoParts &part, const QString &remarks, const QString &estimateMessage,
                      int sysVer, QString &error);

// The estimate of an order list: every order part of every entry with quantity, unit price,
// amount and shipping day, the total of the priced lines, the customer of the first entry.
QString MakeMitumoriPDF(const std::vector<TOrderFILE> &orders, QString &error);

// Hands a document to the show hook.
bool ShowPDF(const QString &pdfPath, const QString &caption);

// The price sheet from a part mirror and the text remarks + "[|]" + estimate message + "[|]" +
// system version (code page 932). Raises AppError when nothing can be made or shown.
void AnsiKakakuPDF(const TZadoPartsA *part, const char *text);
// The estimate from the order list in single-byte form (the count travels with the list).
// Raises AppError when nothing can be made or shown.
void AnsiMitumoriPDF(const std::vector<TOrderFILEAnsi> &orders);

// The three parts of the price sheet text; a missing separator leaves the later parts empty and a
// version that is not a number gives 0.
struct KakakuText
{
    QString remarks;
    QString estimateMessage;
    int sysVer = 0;
};
KakakuText SplitKakakuText(const QString &text);

} // namespace Velto
