#pragma once

#include "windows/pop_win_base.h"

namespace Velto {

// The registered-parts pop-up: short codes and prices (1), order history (2).
class TfrmPopKanri : public TfrmPopWinBase
{
    Q_OBJECT
public:
    enum Job { JobRiloCalc = 1, JobOrderHistory = 2 };
    explicit TfrmPopKanri(const QString &align, QWidget *parent = nullptr);
};

} // namespace Velto
