/*
 * Builds the maintenance pop-up's four job buttons. Each one, when pressed, ends the window
 * through the base class with its job number.
 */
#include "windows/pop_mente.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmPopMente::TfrmPopMente(const QString &align, QWidget *parent)
    : TfrmPopWinBase(QCoreApplication::translate("TfrmPopMente", "　メンテナンス"), align, parent)
{
    setObjectName(u"frmPopMente"_s);
    AddJobButton(QCoreApplication::translate("TfrmPopMente", "インポート／エクスポート"), JobImpExp);
    AddJobButton(QCoreApplication::translate("TfrmPopMente", "プロフィール設定・初期設定"), JobSettings);
    // Only the carriage returns are removed from the translated text, so the button still breaks
    // onto two lines at the line feed.
    AddJobButton(QCoreApplication::translate("TfrmPopMente", "設計済み型式確認\r\n（C1・V1型式確認）").remove(u'\r'),
                 JobCodeCheck);
    AddJobButton(QCoreApplication::translate("TfrmPopMente", "設計済部品規格チェック・出力"), JobBatchCheck);
}

} // namespace Velto
