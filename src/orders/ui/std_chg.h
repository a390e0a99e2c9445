#pragma once

#include "windows/velto_custom_form.h"

#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Velto {

class TCommDataM;
class TfrmVeltoWork;

// "標準部品型式からVelto類似商品を検索": an order code of a standard sheet-metal or plate part
// converted into the configurator's code and opened in a design window. A work-area tab.
// Hidden batch buttons (shown by Shift+Ctrl+Alt and a left click on the picture at the bottom)
// convert whole files of codes.
class TfrmSTDChg : public TVeltoCustomForm
{
    Q_OBJECT
public:
    // Opens a design window with a code (set with the design window).
    static inline std::function<void(TfrmVeltoWork &work, const QString &code)> OpenDesign;
    // Opens the catalogue browser tab with the similar-code search (unset: its buttons are off).
    static inline std::function<void(TfrmVeltoWork &work)> OpenSimilarSearch;

    explicit TfrmSTDChg(TCommDataM &comm, TfrmVeltoWork *work = nullptr, QWidget *parent = nullptr);

    // "型式置換" (`current` false) and "10標準変換" (true) on the edit box's code.
    void btnChangeClick(bool current);
    void btnClearClick();
    void btnSimilarClick();
    // "一括変換" (`current` false) and "10標準一括変換" (true): a file chosen by the user.
    void btnBatchClick(bool current);
    void btnStopClick() { FStop = true; }
    // Shows or hides the batch buttons, their counter and "STOP".
    void ToggleBatchTools();

    QLineEdit *edtTypeCD = nullptr;
    QListWidget *lstRecent = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *imgBottom = nullptr;
    bool FStop = false;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The code at the top of the recent list, shown with its converted code.
    void addRecent(const QString &code, const QString &result);

    TCommDataM &m_comm;
    QPointer<TfrmVeltoWork> m_work;
    QList<QPushButton *> m_batchTools;
};

// Opens the standard-code conversion tab of the work area (selects it when open).
TfrmSTDChg *OpenStdChg(TCommDataM &comm, TfrmVeltoWork &work);

} // namespace Velto
