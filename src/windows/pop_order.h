#pragma once

#include "windows/pop_win_base.h"

class QComboBox;
class QLineEdit;

namespace Velto {

// The estimate and order pop-up: estimate and order (1), quotation list (2). It opens the
// price-list PDFs itself: by page number, or by an entry of the supplement list.
class TfrmPopOrder : public TfrmPopWinBase
{
    Q_OBJECT
public:
    enum Job { JobEsteOrder = 1, JobQuotationList = 2 };

    // `priceFolder`: the installation's documents folder + "price/".
    TfrmPopOrder(const QString &align, const QString &priceFolder, const QString &typeCheckIni,
                 QWidget *parent = nullptr);

    // "P" + the page in three digits + "-P.pdf".
    static QString PricePdfName(int page);

    QLineEdit *PageEdit() const { return m_page; }
    QComboBox *SupplementList() const { return m_supplement; }

private:
    void openPdf(const QString &fileName);

    QString m_priceFolder;
    QLineEdit *m_page = nullptr;
    QComboBox *m_supplement = nullptr;
};

} // namespace Velto
