/*
 * Builds a white dialog telling the user that the PDF catalogue is installed apart from the
 * program, with its download address as a link and a button, and a check box that stops the
 * notice. The address comes from SetURL and is put into the link only in showEvent, so SetURL has
 * to be called before the dialog is shown. Only the close button saves the check box: when it is
 * ticked, PDF_CATALOG_MES_DISP_VER is written as false and the settings are saved.
 */
#include "windows/news_bord.h"

#include "app/comm_data.h"
#include "app/prompt_service.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmNewsBord::TfrmNewsBord(TCommDataM &comm, QWidget *parent) : QDialog(parent), m_comm(comm)
{
    setObjectName(u"frmNewsBord"_s);
    setWindowTitle(tr("Velto PDFカタログのインストールのご案内"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    auto *about = new QLabel(
        tr("Veltoの商品を紙面と同じ体裁でご覧いただける「Velto PDFカタログ」をご用意しています。\n"
           "PDFカタログはデータ量が大きいため、Veltoの自動アップデートではインストールされません。\n"
           "下記のアドレスからダウンロードし、別途インストールしてください。"),
        this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto *space = new QLabel(tr("注）インストールに必要なハードディスクの空き容量：260MB以上"), this);
    space->setStyleSheet(u"color: red;"_s);
    layout->addWidget(space);
    layout->addWidget(new QLabel(tr("サイズ： 63.9 MB"), this));

    auto *row = new QHBoxLayout;
    m_link = new QLabel(this);
    m_link->setObjectName(u"lblURL"_s);
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's href is the fixed text "url". Download takes no argument and opens m_url, so the
    // link and the button do the same thing.
    connect(m_link, &QLabel::linkActivated, this, &TfrmNewsBord::Download);
    row->addWidget(m_link, 1);
    auto *download = new QPushButton(tr("ダウンロード"), this);
    download->setObjectName(u"btnDownload"_s);
    connect(download, &QPushButton::clicked, this, &TfrmNewsBord::Download);
    row->addWidget(download);
    layout->addLayout(row);

    auto *bottom = new QHBoxLayout;
    m_noMore = new QCheckBox(tr("次回から表示しない"), this);
    m_noMore->setObjectName(u"chkNoDisp"_s);
    // clicked fires only on user action. Ticking the box shows where to download later; unticking
    // it shows nothing.
    connect(m_noMore, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            PromptService::instance().messageBox(
                this, cmtInformation, captionOf(cmtInformation),
                tr("後でダウンロードする場合は、「ヘルプ」メニューの\r\n「Velto カタログPDFセットアップダウンロード」からダウンロードできます。"),
                unsigned(MsgButton::Ok), MsgButton::Ok);
    });
    bottom->addWidget(m_noMore);
    bottom->addStretch(1);
    auto *close = new QPushButton(tr("閉じる(&C)"), this);
    close->setObjectName(u"btnClose"_s);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &TfrmNewsBord::CloseClick);
    bottom->addWidget(close);
    layout->addLayout(bottom);
}

void TfrmNewsBord::Download()
{
    PromptService::instance().openWithSystem(m_url);
}

void TfrmNewsBord::CloseClick()
{
    // Esc and the title bar close through QDialog::reject, which skips this, so they leave the
    // setting unchanged.
    if (m_noMore->isChecked()) {
        m_comm.IniCtrl.writeBool(u"SETTING"_s, u"PDF_CATALOG_MES_DISP_VER"_s, false);
        m_comm.IniCtrl.save();
    }
    accept();
}

void TfrmNewsBord::showEvent(QShowEvent *event)
{
    // The address is HTML-escaped so that characters such as & or < show as text.
    m_link->setText(u"<a href=\"url\">"_s + m_url.toHtmlEscaped() + u"</a>"_s);
    // Centred on the window that opened it.
    if (QWidget *owner = parentWidget())
        move(owner->window()->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace Velto
