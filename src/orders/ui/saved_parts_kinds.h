#pragma once

#include <QString>

namespace Velto {

class TCommDataM;
class TfrmVeltoWork;

// Opens the saved-parts tab of a kind on a folder or file: 1 the re-design and Trevo tab, 2 the
// short-code and price tab, 3 the estimate and order tab. The three tabs switch to each other
// through it ("設計変更・Trevo系画面へ", "データ出力系画面へ", "見積・発注系画面へ").
void OpenSavedPartsKind(TCommDataM &comm, TfrmVeltoWork &work, int kind, const QString &folder, const QString &file);

} // namespace Velto
