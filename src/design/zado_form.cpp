#include "design/zado_form.h"

#include "app/comm_data.h"
#include "app/ini_file.h"
#include "app/root_path.h"
#include "app/work_status.h"
#include "engine/flash_data.h"
#include "engine/ini_table.h"
#include "engine/weight_calc.h"
#include "engine/message_xml.h"
#include "engine/ui/zado_web_page.h"
#include "engine/zado_xml.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/fixed_text.h"
#include "parts/part_helpers.h"
#include "parts/ui/disp_draw.h"
#include "parts/velto_dxf.h"
#include "parts/velto_nvf.h"
#include "parts/zez_inter_man.h"
#include "server/orvo_db_man.h"
#include "orders/pdf_maker.h"
#include "orders/ui/price_calc.h"
#include "app/wait.h"
#include "windows/small_windows.h"
#include "windows/mru_list.h"
#include "windows/pop_design.h"
#include "windows/velto_main.h"

#include <QTabBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QCursor>
#include <QToolTip>
#include <QWebEnginePage>

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto::FixedText;

namespace Velto {

namespace {

const QColor kBaseColour(202, 231, 255);
const QString kRecentSection = u"frmZado.MRUList1"_s;

void setPanelColour(QWidget *panel, const QColor &colour)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

void ShowInformation(const QString &text, QObject *owner)
{
    PromptService::instance().messageBox(owner, cmtInformation, captionOf(cmtInformation), text, unsigned(MsgButton::Ok),
                                         MsgButton::Ok);
}

// The application's browser profile: pages keep their data in the user's browser data folder.
QWebEngineProfile *browserProfile(TCommDataM &comm)
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(u"Velto"_s, qApp);
        profile->setPersistentStoragePath(comm.EdgeUserDataFolder);
        profile->setCachePath(comm.EdgeUserDataFolder + u"/Cache"_s);
    }
    return profile;
}

QString kShortCodeFailed()
{
    return QObject::tr(
        "Holven発注桁数上限の７４桁、または\r\nプロフィールで設定された自動短縮桁数を超えました。\r\n\r\nRilo短コード（短縮型式）の発行のためサーバーに接続しましたが、\r\n接続またはログインに失敗したか、キャンセル操作が行われました。\r\n接続環境をお確かめの上、再度保存操作をお願いいたします。\r\n\r\n＊ファイルの保存先の指定や発注などの操作は、\r\n　Rilo短コードの発行後に行う事が出来るようになります。");
}

// The server data manager's log in a window's log memo.
class TMemoLog : public IOrvoLogMemo
{
public:
    explicit TMemoLog(QPlainTextEdit *memo) : m_memo(memo) {}
    int LineCount() const override { return m_memo->document()->isEmpty() ? 0 : m_memo->blockCount(); }
    void Clear() override { m_memo->clear(); }
    void AddLine(const QString &line) override { m_memo->appendPlainText(line); }

private:
    QPlainTextEdit *m_memo;
};

QString stamp()
{
    return QDateTime::currentDateTime().toString(u"yyMMddHHmmss"_s);
}

// Copies one element of the page's part information into the record by the element's rule.
void readPartsElement(TZadoParts &part, const QString &name, const QString &text)
{
    if (name == "mode"_L1) {
        part.Mode = text.isEmpty() ? u'\0' : text.front().unicode();
    } else if (name == "rilocode"_L1) {
        setText(part.RiloCode, text);
    } else if (name == "sinacd"_L1) {
        setText(part.SinaCD, text);
    } else if (name == "catalogcd"_L1) {
        if (text.isEmpty()) {
            setText(part.CatalogCD, QString());
        } else if (text.startsWith("RILO-"_L1) || text.startsWith("VADI-"_L1)) {
            setText(part.VeltoCD, text);
            part.CatalogCD = {};
            setText(part.CatalogCD, FixedText::text(part.SinaCD));
            part.Mode = u'1';
        } else {
            setText(part.CatalogCD, text);
            part.Mode = u'0';
        }
    } else if (name == "partsname"_L1) {
        setText(part.SinaNm, text);
    } else if (name == "page"_L1) {
        setText(part.Page, text);
    } else if (name == "checkstatus"_L1) {
        part.Kind = text.isEmpty() ? u'\0' : text.front().unicode();
    } else if (name == "inputparts"_L1) {
        setText(part.InputParts, text);
    } else if (name == "stackpanel"_L1) {
        setText(part.StackPanel, text);
    } else if (name == "position"_L1) {
        setText(part.Position, text);
    }
}

// The drawing tools with the window's title data, for one request of the engine.
class TZezTools : public Engine::IZezTools
{
public:
    explicit TZezTools(const TUserPrintData &data) { m_man.SetPrintData(data); }
    int checkCode(const QString &code) override { return m_man.ZezCheckCode(code); }
    int makePDF(const QString &sinacd, const QString &catalogcd) override
    {
        return m_man.ZezMakePDF(sinacd, catalogcd, tWakuAri);
    }
    int makeDXF(const QString &sinacd, const QString &catalogcd) override
    {
        return m_man.ZezMakeDXF(sinacd, catalogcd, tWakuAri);
    }
    QString message(int result) override
    {
        return m_man.ResMessage().isEmpty() ? m_man.GetCodeToErrMes(result) : m_man.ResMessage();
    }
    QString pdfPath() override { return m_man.GetZezPDFPath(); }
    QString dxfPath() override { return m_man.GetZezDXFPath(); }
    QString sinacd() override { return m_man.Sinacd(); }

private:
    TZezInterMan m_man;
};

} // namespace

TfrmZado::TfrmZado(TCommDataM &comm, TfrmVeltoWork *work, const QString &pos, const QString &panel,
                   const QString &parts, const QString &code, QWidget *parent)
    : TVeltoCustomForm(parent), FCode(code), FParts(parts), FPanel(panel), FPos(pos), m_comm(comm), m_work(work)
{
    setObjectName(u"frmZado"_s);
    setWindowTitle(tr("部品設計"));
    FZadoFILE.PartsRec.resize(1);
    buildControls();

    m_page = new Engine::TZadoWebPage(browserProfile(m_comm), this, Velto::rootPath(), this);
    ZadoBrowser->setPage(m_page);
    connect(m_page, &Engine::TZadoWebPage::consoleLine, memLog, &QPlainTextEdit::appendPlainText);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_page->setZoomFactor(m_zoom);
        Q_EMIT pageReady(ok);
    });
    m_page->link().beforeAnswer = [this](Engine::TZadoXML &engine) { beforeAnswer(engine); };
    m_page->link().afterAnswer = [this](Engine::TZadoXML &engine) { afterAnswer(engine); };

    // The hidden browser shares the application's profile, so the maker's web session it opens
    // is the one the web services see.
    CalcBrowser = new QWebEngineView(this);
    CalcBrowser->setObjectName(u"CalcBrowser"_s);
    CalcBrowser->setPage(new QWebEnginePage(browserProfile(m_comm), CalcBrowser));
    CalcBrowser->setFixedSize(24, 14);
    CalcBrowser->setVisible(false);
    if (m_comm.WorkStatus().isOnline())
        OpenControlPage(100);

    FSaveClick = m_comm.IniCtrl.readBool(u"frmZADO"_s, u"FSaveClick"_s, false);
    m_zoom = m_comm.IniCtrl.readFloat(u"frmZADO"_s, u"ZoomFactor"_s, 1.0);
    if (!(m_zoom > 0.1 && m_zoom < 5.0))
        m_zoom = 1.0;

    const TVeltoSetInfo &title = m_comm.WorkStatus().VeltoSetInfo;
    edtCompany->setText(title.Company);
    edtKenzu->setText(title.Kenzu);
    edtSekkei->setText(title.Sekkei);
    edtSeizu->setText(title.Seizu);
    setButtonStates(false);
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { SaveParts(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { ShowDrawing(); });
    connect(btnDXF, &QPushButton::clicked, this, [this] { ExportDXF(); });
}

TfrmZado::~TfrmZado()
{
    if (m_busyCursor > 0)
        QGuiApplication::restoreOverrideCursor();
    if (m_viewer)
        delete m_viewer.data();
    m_comm.IniCtrl.writeBool(u"frmZADO"_s, u"FSaveClick"_s, FSaveClick);
    m_comm.IniCtrl.writeFloat(u"frmZADO"_s, u"ZoomFactor"_s, m_zoom);
    m_comm.IniCtrl.save();
    // The page goes before the view and the engine hooks that point into this window.
    m_page->link().beforeAnswer = {};
    m_page->link().afterAnswer = {};
    m_page->link().stack().ResetStack();
    ZadoBrowser->setPage(nullptr);
    delete m_page;
}

void TfrmZado::buildControls()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);

    auto *bar = new QHBoxLayout;
    lbFilePath = new QLabel(this);
    lbFilePath->setObjectName(u"lbFilePath"_s);
    bar->addWidget(lbFilePath, 1);
    auto *catalogPdf = new QPushButton(tr("▼ カタログＰＤＦ"), this);
    catalogPdf->setObjectName(u"lbCatalogPDF"_s);
    popCatalogPDF = new QMenu(catalogPdf);
    popCatalogPDF->setObjectName(u"popCatalogPDF"_s);
    for (int i = 1; i <= 10; ++i) {
        QAction *item = popCatalogPDF->addAction(QString());
        item->setObjectName(u"PdfList"_s + QString::number(i));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] {
            if (i <= FPDFList.size()) {
                QString path = FPDFList.at(i - 1);
                if (path.startsWith(u'"') && path.endsWith(u'"') && path.size() >= 2)
                    path = path.sliced(1, path.size() - 2);
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            }
        });
    }
    catalogPdf->setMenu(popCatalogPDF);
    bar->addWidget(catalogPdf);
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
    connect(recentMenu, &QMenu::aboutToShow, this, [this, recentMenu] {
        recentMenu->clear();
        const QStringList items = TMruList(kRecentSection).Items();
        for (const QString &path : items)
            recentMenu->addAction(path, this, [this, path] { ReadRecent(path); });
    });
    recent->setMenu(recentMenu);
    bar->addWidget(readParts);
    bar->addWidget(recent);
    for (const auto &[name, step] : {std::pair{"Zoom UP", 0.025}, std::pair{"Zoom DN", -0.025}, std::pair{"Zoom1", 0.0}}) {
        auto *zoom = new QPushButton(QString::fromLatin1(name), this);
        zoom->setObjectName(QString::fromLatin1(name).remove(u' '));
        connect(zoom, &QPushButton::clicked, this, [this, step] { SetZoom(step == 0.0 ? 1.0 : m_zoom + step); });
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
    plInput->setFixedHeight(105);
    plInput->installEventFilter(this);
    auto *grid = new QGridLayout(plInput);
    grid->setContentsMargins(2, 2, 2, 2);
    auto edit = [this, grid](const char *name, const QString &label, int row, int col, int maxLength) {
        auto *e = new QLineEdit(plInput);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        grid->addWidget(new QLabel(label, plInput), row, col);
        grid->addWidget(e, row, col + 1);
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        return e;
    };
    edtUSinanm = edit("edtUSinanm", tr("名称"), 0, 0, 60);
    edtUSinacd = edit("edtUSinacd", tr("図番"), 1, 0, 74);
    edtBuban = edit("edtBuban", tr("部番"), 2, 0, 4);
    edtSuryo = edit("edtSuryo", tr("数量"), 0, 2, 5);
    edtSuryo->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), edtSuryo));
    edtCompany = edit("edtCompany", tr("会社"), 1, 2, 30);
    edtKenzu = edit("edtKenzu", tr("検図"), 0, 4, 10);
    edtSekkei = edit("edtSekkei", tr("設計"), 1, 4, 10);
    edtSeizu = edit("edtSeizu", tr("製図"), 2, 4, 10);
    memBikou = new QPlainTextEdit(plInput);
    memBikou->setObjectName(u"memBikou"_s);
    memBikou->setFixedHeight(26);
    // Remarks: one line of at most 200 characters (the drawing's remarks field).
    connect(memBikou, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = memBikou->toPlainText();
        QString kept = typed;
        kept.remove(u'\r').replace(u'\n', QString()).truncate(200);
        if (kept == typed)
            return;
        const int position = qMin(memBikou->textCursor().position(), int(kept.size()));
        const QSignalBlocker block(memBikou);
        memBikou->setPlainText(kept);
        QTextCursor cursor = memBikou->textCursor();
        cursor.setPosition(position);
        memBikou->setTextCursor(cursor);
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
    connect(switchPdf, &QPushButton::clicked, this, [this] {
        m_comm.OpenPDFViewer = !m_comm.OpenPDFViewer;
        m_comm.IniCtrl.writeBool(u"SETTING"_s, u"OpenPDFViewer"_s, m_comm.OpenPDFViewer);
        m_comm.IniCtrl.save();
    });
    grid->addWidget(switchPdf, 3, 5);
    lbSinaName = new QLabel(plInput);
    lbSinaName->setObjectName(u"lbSinaName"_s);
    grid->addWidget(lbSinaName, 3, 1, 1, 4);

    auto button = [this](const char *name, const QString &text, QWidget *owner) {
        auto *b = new QPushButton(text, owner);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto *buttons = new QGridLayout;
    buttons->setSpacing(2);
    btnPrint = button("btnPrint", tr("図面表示"), plInput);
    btnDXF = button("btnDXF", tr("DXF出力"), plInput);
    plSave = new QWidget(plInput);
    plSave->setObjectName(u"plSave"_s);
    auto *saveLayout = new QHBoxLayout(plSave);
    saveLayout->setContentsMargins(2, 2, 2, 2);
    btnSaveNew = button("btnSaveNew", tr("部品保存"), plSave);
    saveLayout->addWidget(btnSaveNew);
    btnCalcPrice = button("btnCalcPrice", tr("価格を確認"), plInput);
    connect(btnCalcPrice, &QPushButton::clicked, this, [this] { CheckPrice(); });
    // "価格計算": the price calculation window for the part's code, in its material or in all of its series'.
    auto *calcPrice = button("sbtnCalcPrice", tr("価格計算"), plInput);
    auto *popCalcPrice = new QMenu(calcPrice);
    popCalcPrice->setObjectName(u"popCalcPrice"_s);
    for (const TPriceCalcEntry entry : {TPriceCalcEntry::Total, TPriceCalcEntry::AllMaterials, TPriceCalcEntry::UnitPrice})
        popCalcPrice->addAction(TfrmPriceCalc::MenuText(entry), this, [this, entry] {
            TfrmPriceCalc::Execute(m_comm, this, entry, text(FZadoParts.SinaCD), Velto::rootPath());
        });
    calcPrice->setMenu(popCalcPrice);
    btnOpenOrder = button("btnOpenOrder", tr("見積・発注画面を開く"), plInput);
    btnTrevo = button("btnTrevo", tr("穴や切り欠きを追加する"), plInput);
    btnTrevo->setVisible(false);
    plToku = new QWidget(plInput);
    plToku->setObjectName(u"plToku"_s);
    auto *tokuLayout = new QHBoxLayout(plToku);
    tokuLayout->setContentsMargins(2, 2, 2, 2);
    btnKikakugai = button("btnKikakugai", tr("カタログ規格外品サービス"), plToku);
    btnKikakugai->setEnabled(false);
    tokuLayout->addWidget(btnKikakugai);
    auto *close2 = button("LMDButton1", tr("閉じる"), plInput);
    // "クリア": one title field, or all nine.
    auto *clear = button("btnClear", tr("クリア"), plInput);
    auto *pmClear = new QMenu(clear);
    pmClear->setObjectName(u"pmClear"_s);
    const QList<std::pair<QString, QWidget *>> fields = {
        {tr("名称"), edtUSinanm}, {tr("図番"), edtUSinacd}, {tr("部番"), edtBuban},
        {tr("数量"), edtSuryo},   {tr("会社"), edtCompany}, {tr("検図"), edtKenzu},
        {tr("設計"), edtSekkei},  {tr("製図"), edtSeizu},   {tr("備考"), memBikou}};
    auto clearField = [](QWidget *w) {
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->clear();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->clear();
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
        if (m_work && m_work->OpenSettingsWindow)
            m_work->OpenSettingsWindow(2);
    });
    connect(close2, &QPushButton::clicked, this, &TfrmZado::closeWindow);
    btnDebugInput = button("btnDebugInput", tr("デバッグ(直接入力）"), plInput);
    connect(btnDebugInput, &QPushButton::clicked, this, &TfrmZado::DebugInput);
    auto *tester = button("btnXmlTest", u"XML"_s, plInput);
    connect(tester, &QPushButton::clicked, this, [this] {
        if (const auto text = PromptService::instance().inputBox(this, u"XML"_s, u"XML"_s, QString()))
            TestMessage(*text);
    });
    auto *weight = button("sbtnWeightCalc", tr("重量計算"), plInput);
    connect(weight, &QPushButton::clicked, this, [this] {
        if (const auto code = PromptService::instance().inputBox(this, tr("重量計算"), tr("フル型式を入力"), QString()))
            ShowInformation(WeightDiagnosis(*code), this);
    });
    auto *partsInfo = button("btnPartsInfoTest", u"ZADO_GetPartsInfo(4);"_s, plInput);
    connect(partsInfo, &QPushButton::clicked, this, [this] { m_page->runJavaScript(u"ZADO_GetPartsInfo(4);"_s); });
    sbtnLog = button("sbtnLog", u"Debug Log"_s, plInput);
    sbtnLog->setVisible(m_comm.DebugMode);
    connect(sbtnLog, &QPushButton::clicked, this, &TfrmZado::ShowDebugLog);
    connect(btnKikakugai, &QPushButton::clicked, this, &TfrmZado::ShowSpecialOrderService);
    m_debugButtons = {btnDebugInput, weight, tester, partsInfo};
    const QList<QWidget *> order = {btnPrint, btnDXF, plSave, btnCalcPrice, btnOpenOrder, btnTrevo, plToku, close2,
                                    clear, settei, calcPrice, btnDebugInput, weight, tester, partsInfo, sbtnLog};
    for (int i = 0; i < order.size(); ++i)
        buttons->addWidget(order.at(i), i % 3, i / 3);
    for (QWidget *w : std::as_const(m_debugButtons))
        w->setVisible(false);
    grid->addLayout(buttons, 0, 6, 4, 1);
    setPanelColour(plSave, kBaseColour);
    setPanelColour(plToku, kBaseColour);
    top->addWidget(plInput);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        m_blinkPhase = !m_blinkPhase;
        // The panel of the action the user is offered blinks; the other keeps the base colour.
        const bool tokuchu = !btnSaveNew->isEnabled() && btnKikakugai->isEnabled();
        setPanelColour(tokuchu ? plToku : plSave, m_blinkPhase ? QColor(Qt::yellow) : kBaseColour);
        setPanelColour(tokuchu ? plSave : plToku, kBaseColour);
    });
}

void TfrmZado::SetZoom(double factor)
{
    m_zoom = qBound(0.25, factor, 5.0);
    m_page->setZoomFactor(m_zoom);
}

void TfrmZado::SetDebugMode(bool on)
{
    PageControl->tabBar()->setVisible(on);
    for (QWidget *w : std::as_const(m_debugButtons))
        w->setVisible(on);
    btnKikakugai->setEnabled(on || btnKikakugai->isEnabled());
    if (!on) {
        Memo1->clear();
        PageControl->setCurrentWidget(ZadoBrowser);
    }
}

QString TfrmZado::WeightDiagnosis(const QString &text)
{
    const QString code = text.trimmed().toUpper();
    Engine::TVeltoWtCalc calc(Velto::rootPath());
    const int weight = calc.Execute(code);
    const QString lines = tr("区分=") + calc.FVeltoCode.WKBN + u"\r\n"_s + tr("フル型式=") + code + u"\r\n"_s +
                          tr("計算式元=") + calc.FSikiForm + u"\r\n"_s + tr("計算式実=") + calc.FSiki;
    if (weight > 0)
        return tr("重量＝") + QString::number(weight) + tr(" グラム") + u"\r\n"_s + lines;
    return tr("エラー：") + calc.FResultMes + u"\r\n"_s + lines;
}

TfrmLogView *TfrmZado::ShowDebugLog()
{
    auto *view = new TfrmLogView(this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->SetMemLog(memLog);
    view->open();
    return view;
}

TfrmCatalogSQService *TfrmZado::ShowSpecialOrderService()
{
    const QString form = m_comm.BrowserIniCtrl.readString(u"URLS"_s, u"URL_TOKUCHU_FORM"_s,
                                                          u"https://"_s + TCommDataM::ProductionWebHost +
                                                              u"/trevo/tokuchu/form.php"_s);
    auto *notice = new TfrmCatalogSQService(form, m_work ? static_cast<QWidget *>(m_work) : this);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(Qt::WindowModal);
    notice->SetSinacd(text(FZadoParts.SinaCD));
    notice->open();
    return notice;
}

void TfrmZado::ReportError()
{
    if (!m_comm.WorkStatus().isOnline()) {
        ShowInformation(
            tr("インターネットに接続できませんでした\r\nお手数ですが、次に表示する「コミュニケーションカード」を印刷して\r\n内容記入のうえ、加工部品事業チームへFAXしてください。\r\n\r\n（その際、エラー内容の分かる画面コピーなどを添付して頂けますと\r\n　エラー内容把握の上で大変助かります。）"),
            this);
        PromptService::instance().openWithSystem(Velto::rootPath() + u"pdf/"_s +
                                                  tr("コミュニケーションカード（お問合せ用ＦＡＸフォーム）.pdf"));
        return;
    }
    QString code = text(FZadoParts.VeltoCD);
    if (code.isEmpty())
        code = text(FZadoParts.CatalogCD);
    if (code.isEmpty())
        code = text(FZadoParts.SinaCD);
    if (code.isEmpty())
        code = FCode;
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(TCommDataM::ProductionWebHost);
    url.setPath(u"/trevo/mailform/errform.php"_s);
    QUrlQuery query;
    query.addQueryItem(u"page"_s, u"3"_s);
    query.addQueryItem(u"CATALOGCODE"_s, code);
    url.setQuery(query);
    PromptService::instance().openWithSystem(url.toString(QUrl::FullyEncoded));
}

bool TfrmZado::DebugMode() const
{
    return !PageControl->tabBar()->isHidden();
}

void TfrmZado::DebugInput()
{
    if (PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation),
                                             tr("設計途中のデータは破棄されます。よろしいですか？"),
                                             MsgButton::Yes | MsgButton::No, MsgButton::No) != MsgButton::Yes)
        return;
    const auto code = PromptService::instance().inputBox(this, tr("デバッグ入力"),
                                                         tr("VADI- 又は RILO- で始まるコードを入力"), QString());
    if (!code || code->trimmed().isEmpty())
        return;
    afterOwnerReset();
    FCode = code->trimmed();
    Engine::TZadoXML engine(m_page->link());
    if (engine.codeInput(QString(), FCode, u"1"_s, QString(), QString(), QString()) != 0)
        ShowErrorMessage(tr("入力に失敗しました:ZADO_CodeInput"), this);
}

void TfrmZado::TestMessage(const QString &text)
{
    QString xml = text;
    xml.replace(u"\\\""_s, u"\""_s);
    m_page->link().handleMessage(u"$FLASH:<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"_s + xml);
}

void TfrmZado::doShow()
{
    // The browsers are ready as soon as they exist; the page gets a moment before it is loaded.
    QPointer<TfrmZado> self(this);
    WaitWithMessages(50);
    if (!self)
        return;
    // A part file given by the work window: the page loads its part when it asks what to load.
    const QString path = FilePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
        TZadoFILE file;
        if (nvf.SetFilePath(path) && (nvf.GetFileData(file), !file.PartsRec.empty())) {
            const TZadoParts &part = file.PartsRec.front();
            loadFileIntoWindow(part, path);
            // A part saved without a company shows the form's own company, the maker's.
            if (edtCompany->text().isEmpty())
                edtCompany->setText(tr("株式会社Holven"));
            const QString velto = text(part.VeltoCD);
            FCIAS_QueryMode = velto.isEmpty() ? tSinacd : tCatalogcd;
            FCode = velto.isEmpty() ? text(part.CatalogCD) : velto;
            FParts = text(part.InputParts);
            FPanel = text(part.StackPanel);
            FPos = text(part.Position);
        } else {
            ShowErrorMessage(tr("部品ファイル情報の取得に失敗しました\r\n") + path, this);
        }
    }
    FUrl = Velto::rootPath() + u"zado/ZADO.html"_s;
    ZadoBrowser->load(QUrl::fromLocalFile(FUrl));
}

bool TfrmZado::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Alt+Shift with a left click, for the maker's own customer codes only: on the input
    // panel it switches debug mode, on the drawing information only the log pages' tabs.
    if ((watched == plInput || watched == m_drawingInfo) && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto keys = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & keys) == keys) {
            const auto &code = m_comm.WorkStatus().NowUserInfo.UserInfo.TokuCD;
            QString customer = QString::fromUtf16(code, std::size(code));
            customer.truncate(customer.indexOf(QChar(0)) < 0 ? customer.size() : customer.indexOf(QChar(0)));
            if (DebugCustomerCodes().contains(customer)) {
                if (watched == plInput) {
                    SetDebugMode(!DebugMode());
                } else {
                    const bool show = PageControl->tabBar()->isHidden();
                    PageControl->tabBar()->setVisible(show);
                    if (!show)
                        PageControl->setCurrentWidget(ZadoBrowser);
                }
                return true;
            }
        }
    }
    // A double click on "図面情報：" offers the special-order service.
    if (watched == m_drawingInfo && event->type() == QEvent::MouseButtonDblClick) {
        btnKikakugai->setEnabled(true);
        return true;
    }
    return TVeltoCustomForm::eventFilter(watched, event);
}

QStringList TfrmZado::DebugCustomerCodes()
{
    // The maker's own customer accounts (sales and support).
    return {u"900001"_s, u"900002"_s};
}

void TfrmZado::SetFilePath(const QString &path)
{
    lbFilePath->setText(path);
}

QString TfrmZado::FilePath() const
{
    return lbFilePath->text();
}

void TfrmZado::addLine(const QString &line)
{
    Memo1->appendPlainText(line);
    if (Memo1->blockCount() > 1000)
        Memo1->clear();
}

void TfrmZado::setQuestionTimeout(int milliseconds)
{
    m_page->link().stack().setTimeout(milliseconds);
}

int TfrmZado::GetPartsInfo(const QString &typeId)
{
    Engine::TZadoXML engine(m_page->link());
    QList<Engine::TMessageElement> elements;
    if (engine.askPartsInfo(typeId, &elements) != 0)
        return -1;
    // The elements are read in this order; the first one missing ends the reading.
    static const char *const order[] = {"mode",        "rilocode",   "sinacd",     "catalogcd",  "partsname",
                                        "page",        "checkstatus", "inputparts", "stackpanel", "position"};
    auto find = [&elements](QLatin1StringView name) -> const Engine::TMessageElement * {
        for (const Engine::TMessageElement &e : elements)
            if (e.name == name)
                return &e;
        return nullptr;
    };
    for (const char *name : order) {
        const Engine::TMessageElement *e = find(QLatin1StringView(name));
        if (!e)
            return -1;
        readPartsElement(FZadoParts, e->name, e->text);
    }
    if (text(FZadoParts.SaveDate).isEmpty())
        setText(FZadoParts.SaveDate, stamp());
    setText(FZadoParts.Kousinday, stamp());
    const Engine::TMessageElement *weight = find("weight"_L1);
    bool ok = false;
    const uint value = weight ? weight->text.trimmed().toUInt(&ok) : 0;
    FZadoParts.Weight = ok && value <= 0xFFFF ? quint16(value) : 0;
    FResPonseXML = m_page->link().lastAnswer();
    // The part as shown is no longer the one read or saved once its codes changed.
    if (text(FZadoParts.SinaCD) != text(FZadoParts_Org.SinaCD) ||
        text(FZadoParts.CatalogCD) != text(FZadoParts_Org.CatalogCD))
        FSaveDone = false;
    return 0;
}

void TfrmZado::beforeAnswer(Engine::TZadoXML &engine)
{
    if (!m_busyCursor++)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetEdited(true);
    SetWaiting(true);
    setButtonStates(true);
    if (engine.requestData() && engine.requestData()->FFuncNo == 53)
        engine.FNocheck = FNoCheck;
    engine.FCode = FCode;
    engine.FParts = FParts;
    engine.FPanel = FPanel;
    engine.FPos = FPos;
    engine.FCIAS_QueryMode = FCIAS_QueryMode == tSinacd ? 1 : 0;
    engine.FOwner = m_work;
    engine.FMovePointer = [work = m_work] {
        // Where the drawing question's buttons will be: near the work window's lower left.
        if (work) {
            const QRect area = work->window()->frameGeometry();
            QCursor::setPos(area.left() + 350, area.top() + area.height() - 90);
        }
    };
    TUserPrintData data = EmptyPrintData();
    FillPrintData(data);
    engine.FMakeZezTools = [data] { return std::make_unique<TZezTools>(data); };
}

void TfrmZado::afterAnswer(Engine::TZadoXML &engine)
{
    const QString fname = engine.requestData() ? engine.requestData()->FFuncname : QString();
    if (fname.compare("ZADO_GetTypeInfo"_L1, Qt::CaseInsensitive) == 0)
        afterTypeInfo(engine);
    else if (fname.compare("ZADO_OwnerReset"_L1, Qt::CaseInsensitive) == 0)
        afterOwnerReset();
    if (fname.compare("ZADO_MakeDrawing"_L1, Qt::CaseInsensitive) == 0) {
        FNoCheck = false;
        setButtonStates(false);
        const bool ok = engine.FCheckeRes == 0;
        for (QPushButton *b : {btnSaveNew, btnCalcPrice, btnDXF, btnOpenOrder, btnTrevo})
            b->setEnabled(ok);
        if (!ok)
            btnKikakugai->setEnabled(true);
        if (!engine.FSinacd.isEmpty())
            setText(FZadoParts.SinaCD, engine.FSinacd);
        blink(true);
        if (ok && !m_viewer && !FSaveClick) {
            btnSaveNew->setToolTip(
                tr("この部品を保存する場合はここをクリックします\r\n保存する前に「名称」「図番」等を入力可能です"));
            QToolTip::showText(btnSaveNew->mapToGlobal(btnSaveNew->rect().center()), btnSaveNew->toolTip(), btnSaveNew);
        }
        if (!engine.FResultPDF.isEmpty() && !engine.FDxf_Flg)
            showPdf(engine.FResultPDF, engine.FSinacd);
    } else {
        setButtonStates(false);
    }
    for (QLineEdit *e : {edtUSinanm, edtUSinacd, edtBuban, edtSuryo, edtCompany, edtKenzu, edtSekkei, edtSeizu})
        e->setReadOnly(false);
    memBikou->setReadOnly(false);
    if (m_busyCursor > 0 && !--m_busyCursor)
        QGuiApplication::restoreOverrideCursor();
    SetWaiting(false);
    Q_EMIT requestHandled(fname);
}

void TfrmZado::afterTypeInfo(Engine::TZadoXML &engine)
{
    btnTrevo->setVisible(engine.FisTrevo);
    const QStringList columns = engine.FType_Info.split(u',');
    lbSinaName->setText(columns.size() > 2 ? columns.at(2) : QString());
    const QList<QAction *> items = popCatalogPDF->actions();
    for (QAction *item : items)
        item->setVisible(false);
    FPDFList.clear();
    int n = 0;
    for (QString row : std::as_const(engine.FDataList)) {
        row.remove(u'"');
        row.replace(u'/', u'\\');
        const qsizetype comma = row.indexOf(u',');
        const QString label = comma < 0 ? row : row.first(comma);
        QString path = comma < 0 ? QString() : row.sliced(comma + 1);
        // The rows name the files the way the catalogue writes them; here they are paths of
        // the program folder.
        path.replace(u'\\', u'/');
        if (n >= items.size())
            break;
        QAction *item = items.at(n++);
        item->setText(label);
        item->setVisible(true);
        FPDFList.append(u'"' + Velto::rootPath() + path + u'"');
    }
}

void TfrmZado::afterOwnerReset()
{
    blink(false);
    lbFilePath->clear();
    FZadoParts = {};
    FZadoParts_Org = {};
    FCode.clear();
    btnTrevo->setVisible(false);
    plRilotan->setVisible(false);
    edtRiloTanCode->clear();
}

void TfrmZado::setButtonStates(bool busy)
{
    const bool checked = FZadoParts.Kind == u'1';
    btnPrint->setEnabled(!busy);
    btnDXF->setEnabled(!busy);
    btnSaveNew->setEnabled(!busy && checked);
    btnCalcPrice->setEnabled(!busy && checked);
    btnOpenOrder->setEnabled(!busy && checked);
    btnTrevo->setEnabled(!busy && checked);
}

void TfrmZado::blink(bool on)
{
    if (on) {
        Timer1->start();
        return;
    }
    Timer1->stop();
    setPanelColour(plSave, kBaseColour);
    setPanelColour(plToku, kBaseColour);
}

void TfrmZado::closeWindow()
{
    if (m_work)
        m_work->ZadoCloseMyForm(this);
}

} // namespace Velto

namespace Velto {

TfrmZado *OpenZADO(TCommDataM &comm, TfrmVeltoWork &work, const QString &code, const QString &nvfPath)
{
    auto *form = new TfrmZado(comm, &work, {}, {}, {}, code);
    form->FCIAS_QueryMode = work.ZADO_QueryMode();
    form->FNoCheck = work.Nocheck();
    work.SetNocheck(false);
    if (!nvfPath.isEmpty()) {
        form->SetFilePath(nvfPath);
        TMruList(kRecentSection).Add(nvfPath);
    }
    return static_cast<TfrmZado *>(work.OpenDesignWindow(form, code));
}

} // namespace Velto

namespace Velto {

void TfrmZado::FillPrintData(TUserPrintData &data) const
{
    PartToPrintData(FZadoParts, data, m_comm.WorkStatus().REG_SysVer(), Velto::rootPath());
    setShort(data.Sinaname, lbSinaName->text());
    setShort(data.User_sinanm, edtUSinanm->text());
    setShort(data.User_sinacd, edtUSinacd->text());
    setShort(data.Tokuname, edtCompany->text());
    setShort(data.Draft, edtSeizu->text());
    setShort(data.Design, edtSekkei->text());
    setShort(data.Check, edtKenzu->text());
    setShort(data.Suryo, edtSuryo->text());
    setShort(data.Buban, edtBuban->text());
    setShort(data.Comment, memBikou->toPlainText());
}

bool TfrmZado::confirm(const QString &text)
{
    return PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation), text,
                                                MsgButton::Yes | MsgButton::Cancel,
                                                MsgButton::Cancel) == MsgButton::Yes;
}

bool TfrmZado::askPartsInfo(const QString &typeId)
{
    if (GetPartsInfo(typeId) == 0)
        return true;
    ShowErrorMessage(tr("設計情報の取得に失敗しました"), this);
    return false;
}

void TfrmZado::loadFileIntoWindow(const TZadoParts &part, const QString &path)
{
    FZadoParts = part;
    FZadoParts_Org = part;
    SetFilePath(path);
    const QString company = text(part.Shamei);
    edtCompany->setText(company);
    edtUSinanm->setText(text(part.UserSinaNm));
    edtUSinacd->setText(text(part.UserSinacd));
    edtBuban->setText(text(part.Buban));
    edtSuryo->setText(part.Suryo == 0 ? QString() : QString::number(part.Suryo));
    edtKenzu->setText(text(part.Kenzu));
    edtSekkei->setText(text(part.Sekkei));
    edtSeizu->setText(text(part.Seizu));
    memBikou->setPlainText(text(part.ZuBikou));
    const QString shortCode = text(part.RiloTanCode);
    edtRiloTanCode->setText(shortCode);
    plRilotan->setVisible(!shortCode.isEmpty());
    FSaveDone = true;
}

bool TfrmZado::ReadParts(const QString &path)
{
    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    TZadoFILE file;
    if (!nvf.SetFilePath(path) || (nvf.GetFileData(file), file.PartsRec.empty())) {
        ShowErrorMessage(tr("部品ファイル情報の取得に失敗しました\r\n") + path, this);
        return false;
    }
    const TZadoParts part = file.PartsRec.front();
    FSaveClick = true;
    // A part with a Velto code is loaded by that code, any other by its catalogue code.
    const QString velto = text(part.VeltoCD);
    FCode = velto;
    QPointer<TfrmZado> self(this);
    WaitWithMessages(50);
    if (!self)
        return false;
    Engine::TZadoXML engine(m_page->link());
    const int status = engine.codeInput(velto.isEmpty() ? text(part.CatalogCD) : QString(), velto,
                                        charText(part.Mode), text(part.InputParts), text(part.StackPanel),
                                        text(part.Position));
    if (status != 0) {
        ShowErrorMessage(tr("入力に失敗しました:ZADO_CodeInput"), this);
        lbFilePath->clear();
        return false;
    }
    loadFileIntoWindow(part, path);
    TMruList(kRecentSection).Add(path);
    return true;
}

void TfrmZado::ReadRecent(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        ShowErrorMessage(tr("部品ファイル情報の取得に失敗しました\r\n") + path, this);
        return;
    }
    if (confirm(tr("設計途中のデータは破棄されます。部品を読込みますか？")))
        ReadParts(path);
}

void TfrmZado::ReadPartsClick()
{
    if (!confirm(tr("設計途中のデータは破棄されます。部品を読込みますか？")))
        return;
    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    if (!nvf.OpenFile())
        return;
    ReadParts(nvf.FileName());
}

bool TfrmZado::SaveParts()
{
    FSaveClick = true;
    SetWaiting(true);
    setButtonStates(true);
    const auto done = qScopeGuard([this] {
        SetWaiting(false);
        setButtonStates(false);
    });
    // A type offered with the additional-machining service reports its own check state first.
    const QString code = text(FZadoParts.SinaCD);
    const QString type = code.section(u'-', 0, 0).trimmed().toUpper();
    const QString trevo = Engine::readTableValue(Engine::tablePath(Velto::rootPath(), u"ZEZ_TYPE_CHECK.ini"_s),
                                                 u"TREVO", type);
    char16_t kind = 0;
    if (!type.isEmpty() && (trevo == u"1"_s || (trevo == u"2"_s && FCode.startsWith("VADI-"_L1)))) {
        if (GetPartsInfo(u"1"_s) == 0)
            kind = FZadoParts.Kind;
    }
    if (!askPartsInfo(u"4"_s))
        return false;
    if (kind == 0)
        kind = FZadoParts.Kind;
    if (kind == u'0') {
        ShowWarningMessage(tr("保存する前に、[チェック実行]ボタンをクリックしてください"), this);
        return false;
    }
    if (kind == u'2' && !confirm(tr("設計中の商品は、現在「規格外」となっています。このまま保存しますか？")))
        return false;

    TZadoParts &part = FZadoParts;
    setText(part.UserSinaNm, edtUSinanm->text());
    setText(part.UserSinacd, edtUSinacd->text());
    setText(part.Buban, edtBuban->text());
    bool ok = false;
    const uint quantity = edtSuryo->text().toUInt(&ok);
    part.Suryo = ok && quantity <= 0xFFFF ? quint16(quantity) : 0;
    setText(part.Kenzu, edtKenzu->text());
    setText(part.Sekkei, edtSekkei->text());
    setText(part.Seizu, edtSeizu->text());
    setText(part.Shamei, edtCompany->text());
    setText(part.ZuBikou, memBikou->toPlainText().remove(u'\r').remove(u'\n'));
    part.Sysver = m_comm.WorkStatus().REG_SysVer();

    // Short code: needed for an order code the maker cannot take as it is.
    const QString orderCode = text(part.SinaCD);
    const bool needsShortCode =
        orderCode.size() >= 75 || orderCode.size() > m_comm.WorkStatus().VeltoSetInfo.RiloTanKeta;
    const bool codesKept = orderCode == text(FZadoParts_Org.SinaCD) && text(part.CatalogCD) == text(FZadoParts_Org.CatalogCD);
    if (!needsShortCode) {
        part.RiloTanCode = {};
    } else if (!text(part.RiloTanCode).isEmpty() && !codesKept) {
        // A short code of another code: the maker's server issues a new one.
        ShowInformation(tr("Rilo短コード発行済みの部品ですが、違う商品コードに変更されました。\r\n新しいRilo短コードを発行します"), this);
        if (!IssueShortCode(part)) {
            ShowWarningMessage(kShortCodeFailed(), this);
            part.Kind = u'0';
            return false;
        }
    } else if (text(part.RiloTanCode).isEmpty()) {
        if (!m_comm.WorkStatus().isOnline()) {
            // Off-line the part waits in the user's list of short-code requests.
            if (!AddShortCodeRequest(part))
                return false;
            ShowWarningMessage(
                tr("Holven発注桁数上限の７４桁、または\r\nプロフィールで設定された自動短縮桁数を超えましたが、\r\nＷｅｂ非接続のためRilo短コード（短縮型式）の発行が出来ませんでしたので\r\nこの部品はシステム内に仮保存されました。\r\n\r\nメインメニューの「Rilo短コードＦＡＸ依頼」より依頼用紙を出力し\r\nＦＡＸにてHolven加工部品チームへご依頼ください。\r\n\r\n＊ファイルの保存先の指定や発注などの操作は、\r\n　Rilo短コードの発行後に行う事が出来るようになります。"),
                this);
            return false;
        }
        if (!IssueShortCode(part)) {
            ShowWarningMessage(kShortCodeFailed(), this);
            return false;
        }
    }

    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    TZadoFILE file;
    nvf.GetFileData(file);
    file.Prop.PrtCount = 1;
    file.PartsRec = {part};
    nvf.SetFileData(file);
    const QString shortCode = text(part.RiloTanCode);
    QString path;
    if (!nvf.SaveFile((shortCode.isEmpty() ? orderCode : shortCode) + u".nvf"_s, path, true)) {
        if (!nvf.MyMessage().isEmpty())
            ShowErrorMessage(nvf.MyMessage(), this);
        return false;
    }
    if (m_work)
        m_work->raise();
    SetFilePath(path);
    lbFilePath->setToolTip(tr("部品をこの場所に保存しました"));
    QToolTip::showText(lbFilePath->mapToGlobal(lbFilePath->rect().bottomLeft()), lbFilePath->toolTip(), lbFilePath);
    SetEdited(false);
    FSaveDone = true;
    FZadoParts_Org = part;
    return true;
}

bool TfrmZado::CheckPrice()
{
    memLog->clear();
    TWorkStatus &session = m_comm.WorkStatus();
    TOrvoDBMan man(session);
    TMemoLog log(memLog);
    man.Memo = &log;
    man.AddLog(u"btnCalcPriceClick:"_s + tr("価格確認を開始しました"));
    const bool online = session.isOnline();
    if (online)
        OpenControlPage(1000);
    if (!askPartsInfo(u"0"_s))
        return false;
    if (FZadoParts.Kind == u'0') {
        ShowWarningMessage(tr("先に「チェック実行」ボタンをクリックしてください"), this);
        return false;
    }
    if (FZadoParts.Kind == u'2') {
        ShowWarningMessage(tr("設計中の商品は、現在「規格外」となっていますので価格計算はできません。"), this);
        return false;
    }
    if (!online) {
        ShowWarningMessage(
            tr("インターネットに接続できませんでした。\r\nこの機能をご利用になるには、インターネットに接続する必要があります。"),
            this);
        return false;
    }
    // The maker's server keeps each customer's price requests apart, so it needs the login.
    if (!session.ORVOLoginCheck())
        return false;
    SetWaiting(true);
    setButtonStates(true);
    if (!m_busyCursor++)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto done = qScopeGuard([this] {
        if (m_busyCursor > 0 && !--m_busyCursor)
            QGuiApplication::restoreOverrideCursor();
        SetWaiting(false);
        setButtonStates(false);
    });
    std::vector<TZadoFILE> files(1);
    TZadoParts priced = FZadoParts;
    setText(priced.SaveDate, stamp());
    files.front().PartsRec = {priced};
    const QString code = text(priced.RiloTanCode).isEmpty() ? text(priced.SinaCD) : text(priced.RiloTanCode);
    man.AddLog(u"btnCalcPriceClick:"_s + tr("価格計算：") + code);
    QString message;
    if (man.CalcPriceAtWeb(1, files, message) != 0) {
        man.AddLog(u"btnCalcPriceClick:"_s + message);
        ShowErrorMessage(message, this);
        return false;
    }
    FZadoParts = files.front().PartsRec.front();
    man.AddLog(u"KakakuSho:"_s + tr("価格計算書を作成します"));
    QString error;
    const QString pdf = MakeKakakuPDF(FZadoParts, man.PriceBikou(), man.Mitumori_Mes(), session.REG_SysVer(), error);
    if (pdf.isEmpty()) {
        man.AddLog(u"KakakuSho:"_s + error);
        ShowErrorMessage(error, this);
        return false;
    }
    man.AddLog(u"KakakuSho:"_s + tr("価格計算書を表示します：") + pdf);
    showPdf(pdf, code);
    return true;
}

void TfrmZado::OpenControlPage(int waitMs)
{
    const QUrl control(m_comm.WorkStatus().VeltowIni.URLVeltoControl);
    if (control.isEmpty() || !control.isValid())
        return;
    CalcBrowser->load(control);
    WaitWithMessages(waitMs);
}

bool TfrmZado::IssueShortCode(TZadoParts &part)
{
    TWorkStatus &session = m_comm.WorkStatus();
    if (!session.isOnline()) {
        ShowWarningMessage(tr("「Rilo短コード発行」でインターネットに接続できませんでした。"), this);
        return false;
    }
    OpenControlPage(200);
    if (!session.ORVOLoginCheck())
        return false;
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    setText(part.SaveDate, stamp());
    std::vector<TZadoFILE> files(1);
    files.front().PartsRec = {part};
    TOrvoDBMan man(session);
    TMemoLog log(memLog);
    man.Memo = &log;
    man.AddLog(tr("スタート：-----------------------------"));
    QString message;
    const int result = man.RiloTanAtWeb(files, message);
    man.AddLog(tr("エンド：-----------------------------"));
    if (result != 0) {
        if (!message.isEmpty())
            ShowErrorMessage(message, this);
        return false;
    }
    const TZadoParts &issued = files.front().PartsRec.front();
    if (text(issued.RiloTanCode).isEmpty())
        return false;
    part = issued;
    edtRiloTanCode->setText(text(part.RiloTanCode));
    plRilotan->setVisible(true);
    return true;
}

bool TfrmZado::AddShortCodeRequest(const TZadoParts &part)
{
    IniFile &ini = m_comm.RiloTanIniCtrl;
    ini.load();
    const int seq = ini.readInteger(u"SETTING"_s, u"SEQ"_s, -1);
    if (seq < 0) {
        ShowErrorMessage(tr("シーケンスデータSEQが不正です"), this);
        return false;
    }
    const int count = ini.readInteger(u"DATA"_s, u"CNT"_s, -1);
    if (count < 0) {
        ShowErrorMessage(tr("カウントデータCNTが不正です"), this);
        return false;
    }
    const QStringList fields = {u"1"_s,
                                QString(),
                                text(part.SinaCD),
                                text(part.CatalogCD),
                                text(part.VeltoCD),
                                text(part.UserSinaNm),
                                text(part.UserSinacd),
                                text(part.Buban),
                                QString::number(part.Suryo),
                                text(part.Kenzu),
                                text(part.Sekkei),
                                text(part.Seizu),
                                text(part.ZuBikou),
                                text(part.Shamei),
                                text(part.SaveDate),
                                text(part.Kousinday)};
    QStringList quoted;
    for (const QString &f : fields)
        quoted << u'"' + f + u'"';
    ini.writeInteger(u"SETTING"_s, u"SEQ"_s, seq + 1);
    ini.writeInteger(u"DATA"_s, u"CNT"_s, count + 1);
    ini.writeString(u"DATA"_s, QString::number(count + 1), quoted.join(u','));
    ini.writeInteger(u"DATA"_s, u"MISHORI"_s, ini.readInteger(u"DATA"_s, u"MISHORI"_s, 0) + 1);
    QString error;
    if (!ini.save(&error)) {
        ShowErrorMessage(error, this);
        return false;
    }
    return true;
}

void TfrmZado::showPdf(const QString &path, const QString &code)
{
    if (m_comm.OpenPDFViewer) {
        PromptService::instance().openWithSystem(path);
        return;
    }
    if (!m_viewer)
        m_viewer = new TfrmDispDraw(m_comm, this, m_comm.IniCtrl.readBool(u"frmDispDraw"_s, u"StayOnTop"_s, true));
    m_viewer->show();
    m_viewer->SetSinacd(code);
    m_viewer->FindAddress(path);
}

bool TfrmZado::ShowDrawing()
{
    if (!askPartsInfo(u"2"_s))
        return false;
    if (FZadoParts.Kind == u'0') {
        ShowWarningMessage(tr("現在「未チェック」状態となっています。先に[チェック実行]ボタンをクリックしてください。"), this);
        return false;
    }
    TZezTools tools([this] {
        TUserPrintData data = EmptyPrintData();
        FillPrintData(data);
        // The short code is printed only while the order code is the one read.
        if (text(FZadoParts.SinaCD) != text(FZadoParts_Org.SinaCD))
            setShort(data.KetaOver, QString());
        return data;
    }());
    const QString code = text(FZadoParts.SinaCD);
    const int result = tools.makePDF(code, code);
    if (result != 0 &&
        !confirm(tr("パラメーターの値に問題があります。\r\n内容：") + tools.message(result) + u"\r\n\r\n"_s +
                 tr("強制的に図面を作成しますか？") + u"\r\n"_s + tr("（図面が表示されない場合があります）")))
        return false;
    const QString pdf = tools.pdfPath();
    if (pdf.isEmpty())
        return false;
    showPdf(pdf, tools.sinacd().isEmpty() ? code : tools.sinacd());
    return true;
}

bool TfrmZado::ExportDXF()
{
    if (m_viewer)
        m_viewer->close();
    if (!askPartsInfo(u"3"_s))
        return false;
    if (FZadoParts.Kind == u'0') {
        ShowWarningMessage(tr("DXF出力の前に、「チェック実行」ボタンをクリックしてください"), this);
        return false;
    }
    if (FZadoParts.Kind == u'2' &&
        !confirm(tr("設計中の商品は、現在「規格外」となっています。\r\n形状によってはDXFが作成できない場合があります。DXF出力しますか？")))
        return false;
    const QString code = text(FZadoParts.SinaCD);
    // The window's own drawing request, served by the engine as a DXF request: the page hears
    // nothing of it, and page requests arriving meanwhile keep their own engine objects.
    Engine::TFlashData data(m_page->link().exePath());
    if (!data.isCommand(u"$FLASH:<request><fname>ZADO_MakeDrawing</fname><sinacd>"_s +
                        Engine::TFlashXML::xmlEscape(code) + u"</sinacd></request>"_s))
        return false;
    Engine::TZadoXML engine(m_page->link());
    engine.setRequestData(&data);
    beforeAnswer(engine);
    engine.FDxf_Flg = true;
    engine.SendResponse();
    const QString dxf = engine.FResultDXF;
    afterAnswer(engine);
    if (dxf.isEmpty() || !QFileInfo::exists(dxf))
        return false;
    TVeltoDXF saver(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    if (!saver.SaveDxfFile(dxf, code + u".dxf"_s)) {
        if (!saver.MyMessage().isEmpty())
            ShowErrorMessage(saver.MyMessage(), this);
        return false;
    }
    return true;
}

} // namespace Velto

namespace Velto {

void RegisterDesignJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnDesign, TfrmPopDesign::JobCodeInput, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &popup) {
                          if (work)
                              OpenZADO(comm, *work, static_cast<TfrmPopDesign &>(popup).Code());
                      });
    main.OpenPartFile = [&main, &comm](const QString &nvfFile) {
        if (TfrmVeltoWork *work = main.WorkWindow())
            OpenZADO(comm, *work, {}, nvfFile);
    };
}

} // namespace Velto
