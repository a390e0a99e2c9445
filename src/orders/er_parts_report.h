#pragma once

#include "app/session_types.h"
#include "orders/velto_mitumori.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <array>

class QPainter;

namespace Velto {

// The estimate of a registered quoted part ("お見積書"): its texts made from the customer, the
// quotation and the validity, and the one A4 portrait page drawn with them on any paint device
// (a printer of the preview, or a PDF file).
struct TERPartsReport
{
    Q_DECLARE_TR_FUNCTIONS(TERPartsReport)

public:
    static constexpr int kRanges = 5;

    QString Date;    // "印刷日：yyyy/mm/dd hh:nn"
    QString Version; // "Ver" + the system version
    QString TokuCD, TokuName, Busho, TantouName, TelFax;
    QString Yukokigen;
    QString Sinacd;
    QString AnsMemo;
    std::array<QString, kRanges> Suryo, Tanka, Nouki, Bikou;

    // The texts as printed at `now`. Rows 2 to 5 are filled only while every maximum up to them
    // is set; the cells of the other rows keep "－".
    static TERPartsReport Make(const TUserInfo &user, const TVeltoMitumori &quotation,
                               const QString &validity, int sysVer, const QDateTime &now);
    // A quantity range as printed: empty without a maximum, one number when both ends agree.
    static QString QuantityText(qint32 min, qint32 max);

    // Draws the page on the painter's device (A4, from the top left corner of the paper). Ruled
    // lines keep their thickness on any device.
    void Paint(QPainter &painter) const;
    // Writes the page as a PDF file; false with `error` when the file cannot be written.
    bool WritePdf(const QString &path, QString &error) const;
};

} // namespace Velto
