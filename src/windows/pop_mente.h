#pragma once

#include "windows/pop_win_base.h"

namespace Velto {

// The maintenance pop-up: import and export (1), settings (2), designed-code check (3), and beside
// it the batch standards check of designed codes (4).
class TfrmPopMente : public TfrmPopWinBase
{
    Q_OBJECT
public:
    enum Job
    {
        JobImpExp = 1,
        JobSettings = 2,
        JobCodeCheck = 3,
        JobBatchCheck = 4
    };
    explicit TfrmPopMente(const QString &align, QWidget *parent = nullptr);
};

} // namespace Velto
