/*
 * Builds the estimate and order pop-up: two job buttons that end the window with their job, plus a
 * page edit and a supplement list that open price-list PDFs without ending it. Both ways of
 * opening a PDF go through openPdf. It first finds the price folder, matching its name without
 * regard to case, and then asks the system to open the file.
 */
#include "windows/pop_order.h"

#include "app/ini_file.h"
#include "app/prompt_service.h"
#include "app/ui/key_press_filter.h"
#include "app/text_functions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

QString TfrmPopOrder::PricePdfName(int page)
{
    // "%.3d" pads the page to at least three digits: page 7 gives "P007-P.pdf", and page 1234
    // gives "P1234-P.pdf".
    return u"P"_s + QString::asprintf("%.3d", page) + u"-P.pdf"_s;
}

TfrmPopOrder::TfrmPopOrder(const QString &align, const QString &priceFolder, const QString &typeCheckIni,
                           QWidget *parent)
    : TfrmPopWinBase(tr("　見積・発注"), align, parent), m_priceFolder(priceFolder)
{
    setObjectName(u"frmPopOrder"_s);
    AddJobButton(tr("見積・発注"), JobEsteOrder);
    AddJobButton(tr("特注見積一覧"), JobQuotationList);

    auto *row = new QHBoxLayout;
    m_page = new QLineEdit(this);
    m_page->setObjectName(u"edtPricePage"_s);
    m_page->setPlaceholderText(tr("価格表ページ"));
    KeyPressFilter::install(m_page, DigitKeyFilter);
    auto *open = new QPushButton(tr("価格表を開く"), this);
    row->addWidget(m_page, 1);
    row->addWidget(open);
    Body()->addLayout(row);
    auto openPage = [this] {
        bool ok = false;
        // An empty or non-numeric text leaves ok false, so nothing opens.
        const int page = m_page->text().toInt(&ok);
        if (ok)
            openPdf(PricePdfName(page));
    };
    connect(open, &QPushButton::clicked, this, openPage);
    connect(m_page, &QLineEdit::returnPressed, this, openPage);

    m_supplement = new QComboBox(this);
    m_supplement->setObjectName(u"cmbTuikaPrice"_s);
    // Item 0 is a prompt with no data; each key of the TUIKA_PRICE_PDF section follows, carrying
    // its value as the item data.
    m_supplement->addItem(tr("追加価格表を選択"));
    const IniFile table(typeCheckIni);
    for (const QString &key : table.keys(u"TUIKA_PRICE_PDF"_s))
        m_supplement->addItem(key, table.readString(u"TUIKA_PRICE_PDF"_s, key));
    Body()->addWidget(m_supplement);
    connect(m_supplement, &QComboBox::activated, this, [this](int index) {
        const QString value = m_supplement->itemData(index).toString();
        // Choosing the prompt, or a key whose value is empty, opens nothing.
        if (index > 0 && !value.isEmpty())
            openPdf(u"P"_s + value + u"-P.pdf"_s);
    });
}

void TfrmPopOrder::openPdf(const QString &fileName)
{
    // The delivered folder names were made on a system that ignores case ("Price" for "price").
    QString folder = m_priceFolder;
    // The trailing slash is dropped so that QFileInfo names the folder itself and fileName() gives
    // its last component.
    const QFileInfo wanted(folder.endsWith(u'/') ? folder.chopped(1) : folder);
    if (!wanted.exists()) {
        const QDir parent = wanted.dir();
        // The first sibling whose name matches without regard to case is used, so a missing
        // ".../Price/" becomes ".../price/". With no match the folder stays as given.
        for (const QString &name : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0) {
                folder = parent.filePath(name) + u'/';
                break;
            }
        }
    }
    PromptService::instance().openWithSystem(folder + fileName);
}

} // namespace Velto
