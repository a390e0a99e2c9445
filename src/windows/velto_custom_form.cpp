/*
 * ClassName strips any namespace from the meta-object's class name, for example "Velto::TfrmX"
 * gives "TfrmX".
 */
#include "windows/velto_custom_form.h"

namespace Velto {

TVeltoCustomForm::TVeltoCustomForm(QWidget *parent) : QWidget(parent) {}

QString TVeltoCustomForm::ClassName() const
{
    QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

} // namespace Velto
