/*
 * Builds and drives the standard-code conversion tab. The box's code is cleaned, checked and
 * converted, then recorded in the recent list and handed to a design window through the OpenDesign
 * hook. The hidden batch buttons convert a chosen CSV file and show progress in the counter.
 * Between rows, the progress callback lets pending events run so that a STOP click can set FStop
 * and end the batch. OpenStdChg keeps one such tab per work area through OpenSinglePage.
 */
#include "orders/ui/std_chg.h"
#include "app/text_functions.h"
#include "app/ui/key_press_filter.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "orders/std_code_convert.h"
#include "parts/velto_rw_file.h"
#include "windows/velto_work.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmSTDChg::TfrmSTDChg(TCommDataM &comm, TfrmVeltoWork *work, QWidget *parent)
    : TVeltoCustomForm(parent)
    , m_comm(comm)
    , m_work(work)
{
    setObjectName(u"frmSTDChg"_s);
    setWindowTitle(tr("標準部品型式からVelto類似商品を検索"));

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr("標準部品の発注型式をVeltoの発注型式へ置き換える"), this);
    QFont big = title->font();
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(
        new QLabel(tr("（対象：2009年度版カタログ掲載　板金/プレート加工品（KB□□□/KP□□□ のみ））"), this));

    auto *row = new QHBoxLayout;
    edtTypeCD = new QLineEdit(this);
    edtTypeCD->setObjectName(u"edtTypeCD"_s);
    // Typing takes code characters only; pasted text comes in whole and is told about when
    // it is converted.
    KeyPressFilter::install(edtTypeCD, CodeKeyFilter);
    row->addWidget(edtTypeCD, 1);
    auto addButton = [this](QBoxLayout *box, const QString &name, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        box->addWidget(button);
        return button;
    };
    connect(addButton(row, u"btnChange"_s, tr("型式置換")), &QPushButton::clicked, this,
            [this] { btnChangeClick(false); });
    connect(addButton(row, u"btnClear"_s, tr("クリア")), &QPushButton::clicked, this, &TfrmSTDChg::btnClearClick);
    layout->addLayout(row);
    // Enter on an empty box does nothing, so no cleaning or error runs for it.
    connect(edtTypeCD, &QLineEdit::returnPressed, this, [this] {
        if (!edtTypeCD->text().isEmpty())
            btnChangeClick(false);
    });

    lstRecent = new QListWidget(this);
    lstRecent->setObjectName(u"lstRecent"_s);
    // Each entry shows the code and what it became; choosing one puts the code back in the box.
    connect(lstRecent, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { edtTypeCD->setText(item->data(Qt::UserRole).toString()); });
    layout->addWidget(lstRecent, 1);

    auto *similar = new QHBoxLayout;
    // Both buttons share one handler. Their enabled state is read from OpenSimilarSearch only
    // here, so setting the hook after construction leaves them disabled.
    for (const QString &name : {u"btnSimilar1"_s, u"btnSimilar2"_s}) {
        QPushButton *button = addButton(similar, name, tr("類似商品\r\n検索画面を開く"));
        button->setEnabled(bool(OpenSimilarSearch));
        connect(button, &QPushButton::clicked, this, &TfrmSTDChg::btnSimilarClick);
    }
    layout->addLayout(similar);

    auto *batch = new QHBoxLayout;
    QPushButton *keyed = addButton(batch, u"btnBatch"_s, tr("一括変換"));
    QPushButton *current = addButton(batch, u"btn10Std"_s, tr("10標準変換"));
    QPushButton *currentBatch = addButton(batch, u"btn10StdBatch"_s, tr("10標準一括変換"));
    QPushButton *stop = addButton(batch, u"btnStop"_s, tr("STOP"));
    connect(keyed, &QPushButton::clicked, this, [this] { btnBatchClick(false); });
    connect(current, &QPushButton::clicked, this, [this] { btnChangeClick(true); });
    connect(currentBatch, &QPushButton::clicked, this, [this] { btnBatchClick(true); });
    connect(stop, &QPushButton::clicked, this, &TfrmSTDChg::btnStopClick);
    // Kept as a list so that ToggleBatchTools can flip all four buttons together with the counter.
    m_batchTools = {keyed, current, currentBatch, stop};
    lblCount = new QLabel(tr("0件"), this);
    lblCount->setObjectName(u"lblCount"_s);
    batch->addWidget(lblCount);
    batch->addStretch();
    layout->addLayout(batch);
    for (QPushButton *b : m_batchTools)
        b->setVisible(false);
    lblCount->setVisible(false);

    imgBottom = new QLabel(this);
    imgBottom->setObjectName(u"imgBottom"_s);
    imgBottom->setMinimumHeight(24);
    // The filter watches this picture for the Shift+Ctrl+Alt left click that reveals the batch
    // tools.
    imgBottom->installEventFilter(this);
    layout->addWidget(imgBottom);
}

bool TfrmSTDChg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgBottom && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // All three modifiers must be held; the mask ignores any extra modifier, such as Meta.
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & all) == all)
            ToggleBatchTools();
    }
    // The press is not consumed here; the base filter decides what happens to it.
    return TVeltoCustomForm::eventFilter(watched, event);
}

void TfrmSTDChg::ToggleBatchTools()
{
    // isVisibleTo reads the label's own shown state relative to this form, so the toggle also
    // works while the form is hidden.
    const bool show = !lblCount->isVisibleTo(this);
    for (QPushButton *b : m_batchTools)
        b->setVisible(show);
    lblCount->setVisible(show);
}

void TfrmSTDChg::btnChangeClick(bool current)
{
    // The cleaned code, not the raw text, is what gets checked, converted and stored in the recent
    // list.
    const QString code = StdCodeCleaned(edtTypeCD->text());
    if (code.isEmpty())
        return;
    // A non-empty fault text rejects the code: it is shown as an error and nothing is converted.
    if (const QString fault = StdCodeFault(code); !fault.isEmpty()) {
        ShowErrorMessage(fault, this);
        return;
    }
    QString result;
    // On failure, result holds the text that is shown as the warning.
    if (!ConvertStdCode(m_comm.ExePath, code, current, &result)) {
        ShowWarningMessage(result, this);
        return;
    }
    // Recorded before the work area and hook are checked, so the recent list grows even when no
    // design window can open.
    addRecent(code, result);
    if (!m_work || !OpenDesign)
        return;
    if (m_work->isMinimized())
        m_work->showNormal();
    m_work->show();
    m_work->raise();
    // The work area's query mode is switched to tCatalogcd before the converted code is handed
    // over.
    m_work->SetZADO_QueryMode(tCatalogcd);
    OpenDesign(*m_work, result);
}

void TfrmSTDChg::addRecent(const QString &code, const QString &result)
{
    // Walks backwards so that takeItem does not shift indices still to be visited. An earlier
    // entry for the same code is removed, so converting A, B, A leaves A above B.
    for (int i = lstRecent->count() - 1; i >= 0; --i)
        if (lstRecent->item(i)->data(Qt::UserRole).toString() == code)
            delete lstRecent->takeItem(i);
    // The bare code is kept in UserRole; the click handler and the duplicate check read it there
    // instead of parsing the shown text.
    auto *item = new QListWidgetItem(code + u"  →  "_s + result);
    item->setData(Qt::UserRole, code);
    item->setToolTip(result);
    lstRecent->insertItem(0, item);
    lstRecent->setCurrentItem(item);
}

void TfrmSTDChg::btnClearClick()
{
    edtTypeCD->clear();
    edtTypeCD->setFocus();
}

void TfrmSTDChg::btnSimilarClick()
{
    if (m_work && OpenSimilarSearch)
        OpenSimilarSearch(*m_work);
}

void TfrmSTDChg::btnBatchClick(bool current)
{
    // An empty file name means the dialog was cancelled.
    const QString file = PromptService::instance().openFile(this, QString(), QString(),
                                                            TVeltoRWFile::dialogFilter(tr("csvファイル|*.csv")));
    if (file.isEmpty())
        return;
    // Cleared before each run so that a STOP from an earlier run does not end this one at once.
    FStop = false;
    SetWaiting(true);
    const StdCodeBatch batch(m_comm.ExePath, current ? StdCodeBatch::CurrentCodes : StdCodeBatch::Keyed);
    QString error;
    const bool ok = batch.Run(
        file,
        [this](int done) {
            lblCount->setText(QString::number(done) + tr("件"));
            // processEvents lets the counter repaint and a STOP click run; once FStop is set, the
            // callback returns false.
            QApplication::processEvents();
            return !FStop;
        },
        &error);
    // Waiting is cleared on both outcomes, before any message is shown.
    SetWaiting(false);
    if (!ok) {
        ShowErrorMessage(error, this);
        return;
    }
    PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), tr("おわったよ"),
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
}

void TfrmSTDChg::showEvent(QShowEvent *event)
{
    TVeltoCustomForm::showEvent(event);
    // Each time the tab is shown, the work area is given its caption.
    if (m_work)
        m_work->ZezChgCaption(this, windowTitle());
    edtTypeCD->setFocus();
}

TfrmSTDChg *OpenStdChg(TCommDataM &comm, TfrmVeltoWork &work)
{
    // The static_cast relies on the page under the key "TfrmSTDChg" having been made only by this
    // factory.
    return static_cast<TfrmSTDChg *>(
        work.OpenSinglePage(u"TfrmSTDChg"_s, [&comm, &work] { return new TfrmSTDChg(comm, &work); }));
}

} // namespace Velto
