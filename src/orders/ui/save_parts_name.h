#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace Velto {

// "部品名称登録保存": the order code of a part to keep (read only) and the name to keep it under.
class TfrmSavePartsName : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSavePartsName(QWidget *parent = nullptr);

    void SetCode(const QString &code);
    QString PartName() const;

    // Shows the dialog for `code`; the entered name, or nullopt when it was closed otherwise.
    static std::optional<QString> Ask(const QString &code, QWidget *parent);

    QLineEdit *edtCode = nullptr;
    QLineEdit *edtName = nullptr;
    QPushButton *btnSave = nullptr;
};

} // namespace Velto
