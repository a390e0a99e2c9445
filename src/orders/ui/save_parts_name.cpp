/*
 * Builds the part-name dialog, with a read-only code field, a name field and a save button that
 * accepts it; Ask runs it modally and gives back the typed name only when the dialog was accepted.
 */
#include "orders/ui/save_parts_name.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmSavePartsName::TfrmSavePartsName(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmSavePartsName"_s);
    setWindowTitle(tr("部品名称登録保存"));
    auto *form = new QFormLayout(this);
    edtCode = new QLineEdit(this);
    edtCode->setReadOnly(true);
    edtName = new QLineEdit(this);
    btnSave = new QPushButton(tr("部品保存"), this);
    form->addRow(tr("図番："), edtCode);
    form->addRow(tr("部品名称："), edtName);
    form->addRow(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmSavePartsName::SetCode(const QString &code)
{
    edtCode->setText(code);
}

QString TfrmSavePartsName::PartName() const
{
    return edtName->text();
}

std::optional<QString> TfrmSavePartsName::Ask(const QString &code, QWidget *parent)
{
    TfrmSavePartsName dialog(parent);
    dialog.SetCode(code);
    // Closing with Escape or the close box rejects the dialog, so the caller gets nullopt rather
    // than an empty name.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.PartName();
}

} // namespace Velto
