/*
 * Builds the main window's link row left to right, in the order the widgets are added. Buttons
 * whose action needs the main window only emit signals. The others open installed PDFs or web
 * addresses through PromptService, or run the maintenance program. The help menu refreshes its
 * entries' enabled state each time it opens, from the callbacks the owner sets after construction.
 * The contact action chooses between the web form and the printable card by the session's online
 * state.
 */
#include "windows/main_link_bar.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/process_functions.h"
#include "app/prompt_service.h"
#include "app/web_address.h"
#include "app/work_status.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QString communicationCard()
{
    // The forms menu and contact's offline fallback both use this helper, so both open the same
    // translated file name.
    return QCoreApplication::translate("TMainLinkBar", "コミュニケーションカード（お問合せ用ＦＡＸフォーム）.pdf");
}

} // namespace

bool TMainLinkBar::OpenInstalledFile(const TCommDataM &commData, const QString &relative, QObject *owner)
{
    // The path is ExePath, a slash and the relative path; owner is passed through to
    // OpenFileOrSay.
    return OpenFileOrSay(commData.ExePath + u'/' + relative, owner);
}

QList<TMainLinkBar::PdfCatalogue> TMainLinkBar::PdfCatalogues(TCommDataM &commData)
{
    // All three catalogue addresses share the host from WebSite, so changing the site moves all
    // three.
    const QString host = WebSite(commData);
    return {
        {tr("総合カタログ"), host + u"/veltow/pdf_catalog/Velto_PDF_Catalog.pdf"_s},
        {tr("高精度カタログ"), host + u"/veltow/pdf_catalog/Velto_PDF_HP_Catalog.pdf"_s},
        {tr("標準品カタログ"), host + u"/veltow/pdf_catalog/Velto_PDF_STD_Catalog.pdf"_s},
    };
}

TMainLinkBar::TMainLinkBar(TCommDataM &commData, QWidget *parent) : QWidget(parent), m_comm(commData)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_member = new QPushButton(this);
    m_member->setObjectName(u"btnTouroku"_s);
    connect(m_member, &QPushButton::clicked, this, [this] {
        // The modifiers are read when the click arrives, and true is emitted only when Ctrl and
        // Alt are both held.
        const auto mods = QApplication::keyboardModifiers();
        Q_EMIT MemberClicked(mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::AltModifier));
    });
    row->addWidget(m_member);

    // Each call creates a button with a menu owned by that button and appends it to the row, so
    // the order of the calls sets the layout order.
    auto menuButton = [&](const QString &text, const QString &name) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        auto *menu = new QMenu(button);
        button->setMenu(menu);
        row->addWidget(button);
        return menu;
    };
    auto openPdf = [this](const QString &file) { OpenInstalledFile(m_comm, u"pdf/"_s + file); };

    QMenu *forms = menuButton(tr("各種帳票印刷"), u"btnPrintForms"_s);
    for (const QString &file : {tr("エントリカード（カタログ送付先の登録・変更）.pdf"), tr("カタログ送付請求カード.pdf"),
                                communicationCard(), tr("Velto特注依頼書.pdf")}) {
        // chopped(4) drops ".pdf" for the menu text, and each action captures its own file name by
        // value.
        forms->addAction(QString(file).chopped(4), this, [openPdf, file] { openPdf(file); });
    }

    QMenu *help = menuButton(tr("ヘルプ"), u"btnHelp"_s);
    help->addAction(tr("操作マニュアル"), this, [this, openPdf] {
        // The manual's file name comes from [PDF] VELTO_MANUAL of the browser settings, with
        // cd_manu.pdf as the default.
        openPdf(m_comm.BrowserIniCtrl.readString(u"PDF"_s, u"VELTO_MANUAL"_s, u"cd_manu.pdf"_s));
    });
    help->addAction(tr("PDFカタログのセットアップ"), this, [this] {
        PromptService::instance().openWithSystem(WebUrl(m_comm, u"URL_PDF_CATALOG"_s));
    });
    help->addAction(tr("Veltoクラブ会員登録用紙"), this, [this, openPdf] {
        openPdf(m_comm.BrowserIniCtrl.readString(u"PDF"_s, u"TOUROKU_FAX"_s, tr("Veltoクラブ会員登録用紙.pdf")));
    });
    // docs is computed once, at construction. The .swf names are appended to it with no separator,
    // so DocPath must end with one.
    const QString docs = m_comm.ExePath + u'/' + m_comm.WorkStatus().VeltowIni.DocPath;
    QAction *demo = help->addAction(tr("製品デモ"), this, [this, docs] { OpenDemo(docs + u"velto.swf"_s); });
    QAction *bracketDemo =
        help->addAction(tr("ブラケット選定サービスデモ"), this, [this, docs] { OpenDemo(docs + u"brilo.swf"_s); });
    help->addSeparator();
    help->addAction(tr("ファイル関連付けの設定"), this, [this] { runMente(u"/SET_EXT"_s); });
    help->addAction(tr("ファイル関連付けの解除"), this, [this] { runMente(u"/DEL_EXT"_s); });
    help->addSeparator();
    help->addAction(tr("アップデートの確認"), this, &TMainLinkBar::UpdateCheckWanted);
    m_version = help->addAction(tr("バージョン情報"), this, &TMainLinkBar::VersionInfoWanted);
    m_version->setObjectName(u"mnuVersion"_s);
    // These states are recomputed on every opening because VersionAvailable and OpenDemo are set
    // after construction. An unset VersionAvailable disables the version entry.
    connect(help, &QMenu::aboutToShow, this, [this, demo, bracketDemo] {
        m_version->setEnabled(VersionAvailable && VersionAvailable());
        demo->setEnabled(bool(OpenDemo));
        bracketDemo->setEnabled(bool(OpenDemo));
    });

    auto *contactButton = new QPushButton(tr("お問い合わせ"), this);
    contactButton->setObjectName(u"btnContact"_s);
    connect(contactButton, &QPushButton::clicked, this, &TMainLinkBar::contact);
    row->addWidget(contactButton);

    QMenu *catalogue = menuButton(tr("PDFカタログ"), u"btnPdfCatalog"_s);
    for (const PdfCatalogue &c : PdfCatalogues(m_comm)) {
        const QString url = c.url;
        // The address is copied into each lambda, so the actions do not depend on the temporary
        // catalogue list.
        catalogue->addAction(c.text, this, [url] { PromptService::instance().openWithSystem(url); });
    }

    m_partsSite = new QLabel(u"<a href=\"site\">"_s + tr("部品サイトへ") + u"</a>"_s, this);
    m_partsSite->setObjectName(u"lblPartsSite"_s);
    // The parts-site address is read at click time, so later changes to URLZezWeb_Top take effect
    // without rebuilding the row.
    connect(m_partsSite, &QLabel::linkActivated, this, [this] {
        PromptService::instance().openWithSystem(m_comm.WorkStatus().VeltowIni.URLZezWeb_Top);
    });
    row->addWidget(m_partsSite);
    row->addStretch(1);

    auto *quit = new QPushButton(tr("終 了"), this);
    quit->setObjectName(u"btnClose"_s);
    connect(quit, &QPushButton::clicked, this, &TMainLinkBar::CloseWanted);
    row->addWidget(quit);
}

void TMainLinkBar::runMente(const QString &argument)
{
    const QString program = m_comm.ExePath + u"/VeltoMente"_s;
    // The wait cursor covers only the launch, for /SET_EXT or /DEL_EXT; a failed launch is
    // reported with the program's path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool started = ShellExecuteAsAdmin(program, argument);
    QApplication::restoreOverrideCursor();
    if (!started)
        ShowErrorMessage(tr("起動に失敗しました") + u": "_s + program, this);
}

void TMainLinkBar::contact()
{
    // When online, the URL_CONTACT address is opened, falling back to the site's /contact/ page.
    // When offline, the user is told first and then the communication card is opened for printing.
    if (m_comm.WorkStatus().isOnline()) {
        PromptService::instance().openWithSystem(
            WebUrl(m_comm, u"URL_CONTACT"_s, WebSite(m_comm) + u"/contact/"_s));
        return;
    }
    PromptService::instance().messageBox(
        this, cmtInformation, captionOf(cmtInformation),
        tr("インターネットに接続できませんでした\r\n次に表示する「コミュニケーションカード」を印刷して加工部品事業チームへＦＡＸしてください。"),
        unsigned(MsgButton::Ok), MsgButton::Ok);
    OpenInstalledFile(m_comm, u"pdf/"_s + communicationCard());
}

} // namespace Velto
