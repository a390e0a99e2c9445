// The design window's controls: the top bar, the log and page tabs, the input panel with the
// title fields and the action buttons.
#include "app/ui/key_press_filter.h"
#include "design/zado_form.h"
#include "design/zado_form_detail.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/prompt_service.h"
#include "app/root_path.h"
#include "engine/ui/zado_web_page.h"
#include "orders/ui/price_calc.h"
#include "windows/mru_list.h"

#include <algorithm>
#include <cmath>

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto::FixedText;
using namespace Velto::detail;

namespace Velto {

// Builds every widget of the window in one pass and stores the pointers that later methods read,
// such as FillPrintData and CopyTitleFields reading the title fields, so it has to run before any
// of them. Each widget is owned by this window through Qt parenting: it either gets a parent here
// or is reparented when a layout or the tab widget takes it. The result is a vertical stack of the
// top bar, the page tabs (stretch 1) and the fixed-height input panel.
void TfrmZado::buildControls()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);

    auto *bar = new QHBoxLayout;
    lbFilePath = new QLabel(this);
    lbFilePath->setObjectName(u"lbFilePath"_s);
    // A long path is elided, never widening the window.
    lbFilePath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbFilePath->setMinimumWidth(80);
    bar->addWidget(lbFilePath, 1);
    // The carried-over notice and its confirm button both start hidden, and nothing in this method
    // shows them.
    lbCarriedOver = new QLabel(tr("色の付いた図面情報は前の部品のものです"), this);
    lbCarriedOver->setObjectName(u"lbCarriedOver"_s);
    lbCarriedOver->setStyleSheet(u"background-color: #ffe2b0; padding: 1px 4px;"_s);
    lbCarriedOver->setVisible(false);
    bar->addWidget(lbCarriedOver);
    btnConfirmCarried = new QPushButton(tr("確認"), this);
    btnConfirmCarried->setObjectName(u"btnConfirmCarried"_s);
    btnConfirmCarried->setToolTip(tr("引き継いだ図面情報をこの部品に使います"));
    btnConfirmCarried->setVisible(false);
    // Confirm runs the same ConfirmCarriedOverFields that loading a file and a successful save
    // also call.
    connect(btnConfirmCarried, &QPushButton::clicked, this, &TfrmZado::ConfirmCarriedOverFields);
    bar->addWidget(btnConfirmCarried);
    auto *catalogPdf = new QPushButton(tr("▼ カタログＰＤＦ"), this);
    catalogPdf->setObjectName(u"lbCatalogPDF"_s);
    popCatalogPDF = new QMenu(catalogPdf);
    popCatalogPDF->setObjectName(u"popCatalogPDF"_s);
    // Ten fixed menu slots are created empty and hidden. Slot i opens entry i-1 of FPDFList, read
    // when the slot is triggered. A slot past the list's end does nothing: with three entries,
    // slot 4 is ignored.
    for (int i = 1; i <= 10; ++i) {
        QAction *item = popCatalogPDF->addAction(QString());
        item->setObjectName(u"PdfList"_s + QString::number(i));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] {
            if (i <= FPDFList.size()) {
                QString path = FPDFList.at(i - 1);
                // Strips one pair of enclosing double quotes, so a quoted C:/docs/a.pdf opens as
                // C:/docs/a.pdf. A lone quote character passes both end tests but fails the size
                // test, so it is left as it is.
                if (path.startsWith(u'"') && path.endsWith(u'"') && path.size() >= 2)
                    path = path.sliced(1, path.size() - 2);
                // fromLocalFile treats the text as a file path, so spaces or a # in it are not
                // read as URL syntax.
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            }
        });
    }
    catalogPdf->setMenu(popCatalogPDF);
    bar->addWidget(catalogPdf);
    // The short-code strip stays hidden until loadFileIntoWindow finds a short code in a file or
    // IssueShortCode gets one from the server. The field is read-only because the code only comes
    // from those two places.
    plRilotan = new QWidget(this);
    plRilotan->setObjectName(u"plRilotan"_s);
    auto *rilo = new QHBoxLayout(plRilotan);
    rilo->setContentsMargins(0, 0, 0, 0);
    rilo->addWidget(new QLabel(tr("Rilo短コード："), plRilotan));
    edtRiloTanCode = new QLineEdit(plRilotan);
    edtRiloTanCode->setObjectName(u"edtRiloTanCode"_s);
    edtRiloTanCode->setReadOnly(true);
    rilo->addWidget(edtRiloTanCode);
    plRilotan->setVisible(false);
    bar->addWidget(plRilotan);
    auto *readParts = new QPushButton(tr("部品読込"), this);
    readParts->setObjectName(u"sbtnReadParts"_s);
    connect(readParts, &QPushButton::clicked, this, &TfrmZado::ReadPartsClick);
    // The recent part files, beside the button.
    auto *recent = new QPushButton(u"▼"_s, this);
    recent->setObjectName(u"MRUList1"_s);
    auto *recentMenu = new QMenu(recent);
    // The menu is rebuilt each time it opens, from the stored list. A path that ReadParts added
    // since the last opening therefore appears without any other refresh.
    connect(recentMenu, &QMenu::aboutToShow, this, [this, recentMenu] {
        recentMenu->clear();
        const QStringList items = TMruList(kRecentSection).Items();
        for (const QString &path : items)
            recentMenu->addAction(path, this, [this, path] { ReadRecent(path); });
    });
    recent->setMenu(recentMenu);
    bar->addWidget(readParts);
    bar->addWidget(recent);
    // One table drives all three zoom buttons. A step of 0 resets to 1.0, and any other step is
    // added to m_zoom at click time: Zoom DN from 1.0 asks SetZoom for 0.975. The object names
    // drop the space, giving ZoomUP, ZoomDN and Zoom1.
    for (const auto &[name, step] :
         {std::pair{"Zoom UP", 0.025}, std::pair{"Zoom DN", -0.025}, std::pair{"Zoom1", 0.0}}) {
        auto *zoom = new QPushButton(QString::fromLatin1(name), this);
        zoom->setObjectName(QString::fromLatin1(name).remove(u' '));
        connect(zoom, &QPushButton::clicked, this,
                [this, step] { SetZoom(step == 0.0 ? 1.0 : m_zoom + step); });
        bar->addWidget(zoom);
    }
    auto *errZado = new QPushButton(tr("エラーを報告"), this);
    errZado->setObjectName(u"sbtnErrZado"_s);
    connect(errZado, &QPushButton::clicked, this, &TfrmZado::ReportError);
    bar->addWidget(errZado);
    sbtnClose = new QPushButton(tr("閉じる"), this);
    sbtnClose->setObjectName(u"sbtnClose"_s);
    connect(sbtnClose, &QPushButton::clicked, this, &TfrmZado::closeWindow);
    bar->addWidget(sbtnClose);
    top->addLayout(bar);

    // There are three pages: the log memo with its clear button, memLog and the browser.
    // CheckPrice and IssueShortCode write the server log into memLog through TMemoLog. The browser
    // is made current and the tab bar is hidden, so the user sees only the browser, and the two
    // log pages are reachable only from code.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    auto *logPage = new QWidget;
    auto *logLayout = new QVBoxLayout(logPage);
    Memo1 = new QPlainTextEdit(logPage);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    logLayout->addWidget(Memo1);
    auto *clearMemo = new QPushButton(tr("クリア"), logPage);
    clearMemo->setObjectName(u"btnClearMemo"_s);
    connect(clearMemo, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
    logLayout->addWidget(clearMemo);
    PageControl->addTab(logPage, tr("ログ"));
    memLog = new QPlainTextEdit;
    memLog->setObjectName(u"memLog"_s);
    memLog->setReadOnly(true);
    PageControl->addTab(memLog, tr("Web連携ログ"));
    ZadoBrowser = new QWebEngineView;
    ZadoBrowser->setObjectName(u"ZadoBrowser"_s);
    PageControl->addTab(ZadoBrowser, u"Zado"_s);
    PageControl->setCurrentWidget(ZadoBrowser);
    PageControl->tabBar()->setVisible(false);
    top->addWidget(PageControl, 1);

    plInput = new QWidget(this);
    plInput->setObjectName(u"plInput"_s);
    // A first fixed height, replaced once the grid is filled and the real row heights are known.
    plInput->setFixedHeight(105);
    // The panel and the drawing-information label are both filtered by this window's eventFilter.
    plInput->installEventFilter(this);
    auto *grid = new QGridLayout(plInput);
    grid->setContentsMargins(2, 2, 2, 2);
    // Each title field is at least as wide as what it usually holds: `sample` characters like
    // `typical` (full-width for names, digits for codes and numbers).
    auto edit = [this, grid](const char *name, const QString &label, int row, int col, int maxLength,
                             int sample, QChar typical) {
        // A maxLength of 0 or less keeps QLineEdit's default limit. The minimum width is the
        // advance of the sample text plus the text margins plus 12 pixels; edtBuban, for example,
        // measures five '0' characters.
        auto *e = new QLineEdit(plInput);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        const QMargins margins = e->textMargins();
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(sample, typical)) + margins.left() +
                           margins.right() + 12);
        grid->addWidget(new QLabel(label, plInput), row, col);
        grid->addWidget(e, row, col + 1);
        // Enter moves focus to the next field, as Tab would.
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        // An edit of a carried-over field makes it the user's.
        connect(e, &QLineEdit::textEdited, this, [this, e] { setCarriedOver(e, false); });
        return e;
    };
    const QChar wide(0x6F22); // a full-width character
    const QChar digit(u'0');
    // Labels sit in columns 0, 2 and 4, with their fields in 1, 3 and 5. Each maximum length caps
    // what CopyTitleFields later stores in the part.
    edtUSinanm = edit("edtUSinanm", tr("名称"), 0, 0, 60, 12, wide);
    edtUSinacd = edit("edtUSinacd", tr("図番"), 1, 0, 74, 24, digit);
    edtBuban = edit("edtBuban", tr("部番"), 2, 0, 4, 5, digit);
    edtSuryo = edit("edtSuryo", tr("数量"), 0, 2, 5, 6, digit);
    // At most five digits, so toUInt in CopyTitleFields sees either 0 to 99999 or an empty field,
    // which it stores as 0.
    edtSuryo->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), edtSuryo));
    edtCompany = edit("edtCompany", tr("会社"), 1, 2, 30, 10, wide);
    edtKenzu = edit("edtKenzu", tr("検図"), 0, 4, 10, 5, wide);
    edtSekkei = edit("edtSekkei", tr("設計"), 1, 4, 10, 5, wide);
    edtSeizu = edit("edtSeizu", tr("製図"), 2, 4, 10, 5, wide);
    // Room the window gives beyond that goes to the name and drawing number most.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    memBikou = new QPlainTextEdit(plInput);
    memBikou->setObjectName(u"memBikou"_s);
    // One line of text high, in the font of this screen.
    memBikou->setFixedHeight(
        int(std::ceil(memBikou->fontMetrics().lineSpacing() + 2 * memBikou->document()->documentMargin())) +
        2 * memBikou->frameWidth());
    // One line like the other fields: Tab moves on instead of typing a tab.
    memBikou->setTabChangesFocus(true);
    // No vertical scroll bar: the fixed height leaves room for one line only.
    memBikou->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Remarks: one line of at most 200 characters (the drawing's remarks field).
    connect(memBikou, &QPlainTextEdit::textChanged, this, [this] {
        // Unlike the line edits' textEdited, textChanged also fires for setPlainText and clear.
        // Any change to the remarks, including a file being loaded, therefore clears their
        // carried-over mark.
        KeepSingleLine(memBikou, 200);
        setCarriedOver(memBikou, false);
    });
    grid->addWidget(new QLabel(tr("備考"), plInput), 2, 2);
    grid->addWidget(memBikou, 2, 3);
    auto *drawingInfo = new QLabel(tr("図面情報："), plInput);
    drawingInfo->setObjectName(u"lbDrawingInfo"_s);
    drawingInfo->installEventFilter(this);
    m_drawingInfo = drawingInfo;
    grid->addWidget(drawingInfo, 3, 0);
    auto *switchPdf = new QPushButton(tr("切替"), plInput);
    switchPdf->setObjectName(u"sbtnChgPdf"_s);
    // Toggles between the system PDF viewer and the window's own viewer; showPdf chooses between
    // them by this flag. The choice is written to the settings file at once, so it outlasts the
    // session.
    connect(switchPdf, &QPushButton::clicked, this, [this] {
        m_comm.OpenPDFViewer = !m_comm.OpenPDFViewer;
        m_comm.IniCtrl.writeBool(u"SETTING"_s, u"OpenPDFViewer"_s, m_comm.OpenPDFViewer);
        m_comm.IniCtrl.save();
    });
    grid->addWidget(switchPdf, 3, 5);
    lbSinaName = new QLabel(plInput);
    lbSinaName->setObjectName(u"lbSinaName"_s);
    // lbSinaName spans columns 1 to 4, and FillPrintData prints its text as the drawing's product
    // name.
    grid->addWidget(lbSinaName, 3, 1, 1, 4);

    // Only creates and names a button; each caller makes its own connections.
    auto button = [this](const char *name, const QString &text, QWidget *owner) {
        auto *b = new QPushButton(text, owner);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto *buttons = new QGridLayout;
    buttons->setSpacing(2);
    btnPrint = button("btnPrint", tr("図面表示"), plInput);
    btnDXF = button("btnDXF", tr("DXF出力"), plInput);
    btnSTEP = button("btnSTEP", tr("3D出力"), plInput);
    // The save and made-to-order buttons sit on panels of their own, which blink.
    auto panelled = [this, button](const char *panelName, const char *name, const QString &text,
                                   QWidget *&panel) {
        // The panel is returned through the reference argument, so the caller's member (plSave or
        // plToku) points at it. The timer makes the panel blink by recolouring the panel, not the
        // button.
        panel = new QWidget(plInput);
        panel->setObjectName(QString::fromLatin1(panelName));
        auto *layout = new QHBoxLayout(panel);
        layout->setContentsMargins(2, 2, 2, 2);
        QPushButton *b = button(name, text, panel);
        layout->addWidget(b);
        return b;
    };
    btnSaveNew = panelled("plSave", "btnSaveNew", tr("部品保存"), plSave);
    btnCalcPrice = button("btnCalcPrice", tr("価格を確認"), plInput);
    connect(btnCalcPrice, &QPushButton::clicked, this, [this] { CheckPrice(); });
    // "価格計算": the price calculation window for the part's code, in its material or in all of its series'.
    auto *calcPrice = button("sbtnCalcPrice", tr("価格計算"), plInput);
    auto *popCalcPrice = new QMenu(calcPrice);
    popCalcPrice->setObjectName(u"popCalcPrice"_s);
    // Each of the three entries reads FZadoParts.SinaCD when it is triggered, so it uses the
    // current code rather than the code at build time.
    for (const TPriceCalcEntry entry :
         {TPriceCalcEntry::Total, TPriceCalcEntry::AllMaterials, TPriceCalcEntry::UnitPrice})
        popCalcPrice->addAction(TfrmPriceCalc::MenuText(entry), this, [this, entry] {
            TfrmPriceCalc::Execute(m_comm, this, entry, text(FZadoParts.SinaCD), Velto::rootPath());
        });
    calcPrice->setMenu(popCalcPrice);
    btnOpenOrder = button("btnOpenOrder", tr("見積・発注画面を開く"), plInput);
    connect(btnOpenOrder, &QPushButton::clicked, this, [this] { OpenOrder(); });
    btnTrevo = button("btnTrevo", tr("穴や切り欠きを追加する"), plInput);
    connect(btnTrevo, &QPushButton::clicked, this, [this] { OpenTrevo(); });
    btnTrevo->setVisible(false);
    btnKikakugai = panelled("plToku", "btnKikakugai", tr("カタログ規格外品サービス"), plToku);
    // Starts disabled. The blink timer treats "save disabled, this enabled" as the cue to blink
    // the made-to-order panel instead of the save panel.
    btnKikakugai->setEnabled(false);
    auto *close2 = button("LMDButton1", tr("閉じる"), plInput);
    // "クリア": one title field, or all nine.
    auto *clear = button("btnClear", tr("クリア"), plInput);
    auto *pmClear = new QMenu(clear);
    pmClear->setObjectName(u"pmClear"_s);
    // The order here is the menu's order. The list is copied into the "all" action, which clears
    // the fields in this order.
    const QList<std::pair<QString, QWidget *>> fields = {
        {tr("名称"), edtUSinanm}, {tr("図番"), edtUSinacd}, {tr("部番"), edtBuban},
        {tr("数量"), edtSuryo},   {tr("会社"), edtCompany}, {tr("検図"), edtKenzu},
        {tr("設計"), edtSekkei},  {tr("製図"), edtSeizu},   {tr("備考"), memBikou}};
    auto clearField = [this](QWidget *w) {
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->clear();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->clear();
        // Needed because QLineEdit::clear does not emit textEdited, so the line edits' own handler
        // would not clear the mark.
        setCarriedOver(w, false);
    };
    for (const auto &[label, field] : fields)
        pmClear->addAction(label, this, [clearField, w = field] { clearField(w); });
    pmClear->addSeparator();
    QAction *all = pmClear->addAction(tr("全て"), this, [clearField, fields] {
        for (const auto &f : fields)
            clearField(f.second);
    });
    all->setObjectName(u"pmClearAll"_s);
    clear->setMenu(pmClear);
    auto *settei = button("sbtnSettei", tr("初期設定"), plInput);
    connect(settei, &QPushButton::clicked, this, [this] {
        // The work window or its callback may be absent, and then the button does nothing.
        if (m_work && m_work->OpenSettingsWindow)
            m_work->OpenSettingsWindow(2);
    });
    connect(close2, &QPushButton::clicked, this, &TfrmZado::closeWindow);
    btnDebugInput = button("btnDebugInput", tr("デバッグ(直接入力）"), plInput);
    connect(btnDebugInput, &QPushButton::clicked, this, &TfrmZado::DebugInput);
    auto *tester = button("btnXmlTest", u"XML"_s, plInput);
    connect(tester, &QPushButton::clicked, this, [this] {
        // A cancelled prompt returns no value, and nothing is sent.
        if (const auto text = PromptService::instance().inputBox(this, u"XML"_s, u"XML"_s, QString()))
            TestMessage(*text);
    });
    auto *weight = button("sbtnWeightCalc", tr("重量計算"), plInput);
    connect(weight, &QPushButton::clicked, this, [this] {
        if (const auto code =
                PromptService::instance().inputBox(this, tr("重量計算"), tr("フル型式を入力"), QString()))
            ShowInformation(WeightDiagnosis(*code), this);
    });
    auto *partsInfo = button("btnPartsInfoTest", u"ZADO_GetPartsInfo(4);"_s, plInput);
    connect(partsInfo, &QPushButton::clicked, this,
            [this] { m_page->runJavaScript(u"ZADO_GetPartsInfo(4);"_s); });
    sbtnLog = button("sbtnLog", u"Debug Log"_s, plInput);
    // DebugMode is read once here; nothing in this method changes the button's visibility later.
    sbtnLog->setVisible(m_comm.DebugMode);
    connect(sbtnLog, &QPushButton::clicked, this, &TfrmZado::ShowDebugLog);
    connect(btnKikakugai, &QPushButton::clicked, this, &TfrmZado::ShowSpecialOrderService);
    m_debugButtons = {btnDebugInput, weight, tester, partsInfo};
    // Buttons fill three rows column by column, at row i % 3 and column i / 3. btnPrint, btnDXF
    // and btnSTEP take column 0, plSave starts column 1, and the 17 entries end with two in column
    // 5. Hidden buttons keep their cells.
    const QList<QWidget *> order = {btnPrint,      btnDXF, btnSTEP, plSave,    btnCalcPrice, btnOpenOrder,
                                    btnTrevo,      plToku, close2,  clear,     settei,       calcPrice,
                                    btnDebugInput, weight, tester,  partsInfo, sbtnLog};
    for (int i = 0; i < order.size(); ++i)
        buttons->addWidget(order.at(i), i % 3, i / 3);
    // The four buttons listed in m_debugButtons all start hidden.
    for (QWidget *w : std::as_const(m_debugButtons))
        w->setVisible(false);
    grid->addLayout(buttons, 0, 6, 4, 1);
    // Both panels start in the base colour, which the timer also restores.
    setPanelColour(plSave, kBaseColour);
    setPanelColour(plToku, kBaseColour);
    // The panel's documented height, or what its rows need in the font of this screen.
    plInput->setFixedHeight(std::max(105, grid->minimumSize().height()));
    // Measured only now that every row is in the grid, and the larger of 105 and that minimum
    // wins: a font needing 120 pixels gives 120.
    top->addWidget(plInput);

    // Created but not started here. At 500 ms per tick, a blinking panel spends half a second
    // yellow and half a second in the base colour.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        m_blinkPhase = !m_blinkPhase;
        // The panel of the action the user is offered blinks; the other keeps the base colour.
        const bool tokuchu = !btnSaveNew->isEnabled() && btnKikakugai->isEnabled();
        // While the save button is enabled, the save panel blinks whatever the other button's
        // state. Only "save disabled, made-to-order enabled" moves the blink to plToku.
        setPanelColour(tokuchu ? plToku : plSave, m_blinkPhase ? QColor(Qt::yellow) : kBaseColour);
        setPanelColour(tokuchu ? plSave : plToku, kBaseColour);
    });
}

} // namespace Velto
