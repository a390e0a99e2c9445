/*
 * Builds the registered-parts pop-up with its title and two job buttons, short codes and prices
 * (1) and order history (2), all texts translated under the context "TfrmPopKanri".
 */
#include "windows/pop_kanri.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmPopKanri::TfrmPopKanri(const QString &align, QWidget *parent)
    : TfrmPopWinBase(QCoreApplication::translate("TfrmPopKanri", "　登録部品管理"), align, parent)
{
    setObjectName(u"frmPopKanri"_s);
    AddJobButton(QCoreApplication::translate("TfrmPopKanri", "Rilo短コード発行・データ出力・価格確認"), JobRiloCalc);
    AddJobButton(QCoreApplication::translate("TfrmPopKanri", "注文実績確認・部品データ生成"), JobOrderHistory);
}

} // namespace Velto
