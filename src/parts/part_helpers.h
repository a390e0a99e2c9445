#pragma once

#include "parts/part_records.h"
#include "parts/zez_inter_man.h"

#include <QString>

// Free functions over a part record and the drawing tools' print data.
namespace Velto {

class TVeltoNVF;

// The part's title block as one text: UserSinaNm, UserSinacd, Shamei, Seizu, Sekkei, Kenzu,
// Suryo (decimal), Buban and ZuBikou, joined by the character code 1.
QString TitleBlockToText(const TZadoPartsFixed &part);

// Splits such a text back into the nine fields (missing ones empty; Suryo 0 when not a number).
void TextToTitleBlock(const QString &text, TZadoPartsFixed &part);

// Fills the print data of a drawing job from a part: the short code (else the order code, with
// the order-code notice for parts of kind "1"), names, title block, the system version
// (`sysVer` / 1000, "0.00#"), the drawing remark, the catalogue code and the weight (the part's,
// else computed from the catalogue code). `root` is the installation folder for the weight
// tables (empty: the program's).
void PartToPrintData(const TZadoPartsFixed &part, TUserPrintData &data, quint16 sysVer, const QString &root = {});

// The material, heat treatment and surface treatment of a part from the catalogue's material
// table, by the series and material fields of its order code (a VADI code: its type and
// material); fields the table has no row for are left as they are.
void FillMaterial(TZadoPartsFixed &part, const QString &root = {});

// The weight of a catalogue code in grams; at 0 or below `message` gets the calculator's reason.
int CalcWeightOfCode(const QString &code, QString &message, const QString &root = {});

// A code made fit to name a file: control characters and the characters no file name may hold
// (/ \ : * ? " < > |) become "_", as does a leading "." (no hidden files) and an empty code.
QString FileStemOfCode(const QString &code);

// The 1-based position of the first "-" followed by a key of [V1_OPT] in veltodb/TB_TYPE_INFO.ini
// (the additional-machining options); 0 when the code has none.
int FindTrevoOptionPos(const QString &code, const QString &root = {});

// Saves one part as a part file of its own through the save dialog ("部品を名前を付けて保存"),
// proposing its short code (else its order code) + ".nvf"; `path` gets the file written. False
// when nothing was saved: `nvf.MyMessage()` says why, empty when the user cancelled.
bool SavePartAs(TVeltoNVF &nvf, const TZadoParts &part, QString &path);

} // namespace Velto
