/*
 * Two small dialogs. The first is a read-only log viewer: it gets a copy of another text box's
 * content through SetMemLog and can put that text on the clipboard. The second is a tool window:
 * SetSinacd shows the current design code in a read-only field, a button copies that code, and a
 * link opens m_formUrl with the system handler. It centres itself on its opener each time it is
 * shown.
 */
#include "windows/small_windows.h"

#include "app/prompt_service.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmLogView::TfrmLogView(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmLogView"_s);
    setWindowTitle(u"frmLogView"_s);
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(u"Memo1"_s);
    m_memo->setReadOnly(true);
    // Without wrapping and with scroll bars always on, long log lines keep their layout and are
    // reached by scrolling sideways.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_memo, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    auto *copy = new QPushButton(tr("クリップボードにコピー"), this);
    copy->setObjectName(u"btnCopy"_s);
    connect(copy, &QPushButton::clicked, this, &TfrmLogView::CopyToClipboard);
    bar->addWidget(copy);
    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(u"btnClose"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);
    layout->addLayout(bar);
}

void TfrmLogView::SetMemLog(const QPlainTextEdit *memo)
{
    // A null memo clears the view, so old text never stays behind.
    m_memo->setPlainText(memo ? memo->toPlainText() : QString());
}

QString TfrmLogView::Text() const
{
    return m_memo->toPlainText();
}

void TfrmLogView::CopyToClipboard()
{
    // Selecting all shows the user what was copied; the clipboard gets the whole text whatever the
    // selection.
    m_memo->selectAll();
    QGuiApplication::clipboard()->setText(m_memo->toPlainText());
}

TfrmCatalogSQService::TfrmCatalogSQService(const QString &formUrl, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_formUrl(formUrl)
{
    setObjectName(u"frmCatalogSQService"_s);
    setWindowTitle(tr("カタログ規格外サービス"));
    auto *layout = new QVBoxLayout(this);
    auto *about = new QLabel(
        tr("カタログの規格から外れる寸法や形状の部品も、Webの「カタログ規格外品サービス」で製作できるかを確認し、お見積りいたします。\n"
           "ご依頼は、現在設計中の型式と図面をもとに行います。\n"
           "下の型式をコピーして、依頼フォームに貼り付けてください。"),
        this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("現在の設計型式"), this));
    m_code = new QLineEdit(this);
    m_code->setObjectName(u"edtSinacd"_s);
    m_code->setReadOnly(true);
    // Tooltip colours mark the read-only code field apart from editable fields.
    QPalette tip = m_code->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    m_code->setPalette(tip);
    row->addWidget(m_code, 1);
    auto *copy = new QPushButton(tr("設計型式をコピー"), this);
    copy->setObjectName(u"btnCopy"_s);
    connect(copy, &QPushButton::clicked, this, &TfrmCatalogSQService::CopyCode);
    row->addWidget(copy);
    layout->addLayout(row);
    auto *link = new QLabel(this);
    link->setObjectName(u"lblLink"_s);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The href is never read: the click handler always opens m_formUrl. The translated text is
    // escaped so that characters such as & or < cannot break the rich text.
    link->setText(u"<a href=\"form\">"_s + tr("カタログ規格外品サービス 依頼フォームを開く").toHtmlEscaped() + u"</a>"_s);
    connect(link, &QLabel::linkActivated, this,
            [this] { PromptService::instance().openWithSystem(m_formUrl); });
    layout->addWidget(link);
    auto *ok = new QPushButton(tr("Ｏ　Ｋ"), this);
    ok->setObjectName(u"btnOK"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    ok->setFocus();
}

void TfrmCatalogSQService::SetSinacd(const QString &code)
{
    m_sinacd = code;
    m_code->setText(code);
}

void TfrmCatalogSQService::CopyCode()
{
    // Copies the field's text, which is the code last given to SetSinacd.
    QGuiApplication::clipboard()->setText(m_code->text());
}

void TfrmCatalogSQService::showEvent(QShowEvent *event)
{
    // Centred on the window that opened it.
    if (QWidget *owner = parentWidget()) {
        // Example: an opener frame at (100,100) sized 800x600 has centre (499,399); a 300x200
        // dialog has centre (149,99), so the dialog moves to (350,300).
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - rect().center());
    }
    QDialog::showEvent(event);
}

} // namespace Velto
