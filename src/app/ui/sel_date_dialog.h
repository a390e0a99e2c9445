#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace Velto {

// "日付の選択": a calendar for picking a date. Kind 0 takes any date; any other kind refuses
// dates before today ("過去の日付は指定できません") and stays open. OK or a double-click on the
// calendar accepts, "キャンセル" cancels.
class TfrmSelDate : public QDialog
{
    Q_OBJECT

public:
    TfrmSelDate(QWidget *owner, int kind);

    QDate GetFDate() const;
    void SetFDate(const QDate &date);
    int kind() const { return FKind; }
    // The field the date is for.
    void SetTarget(QLineEdit *target) { FTarget = target; }
    QLineEdit *target() const { return FTarget; }

    void accept() override;

    QCalendarWidget *mcDate = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    int FKind = 0;
    QLineEdit *FTarget = nullptr;
};

} // namespace Velto
