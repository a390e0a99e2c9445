#include "design/zado_form.h"

#include "app/comm_data.h"
#include "app/root_path.h"
#include "app/work_status.h"
#include "engine/flash_data.h"
#include "engine/message_xml.h"
#include "engine/ui/zado_web_page.h"
#include "engine/zado_xml.h"
#include "parts/fixed_text.h"

#include <QTabBar>

#include <QDateTime>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto::FixedText;

namespace Velto {

namespace {

const QColor kBaseColour(202, 231, 255);

void setPanelColour(QWidget *panel, const QColor &colour)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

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

} // namespace

TfrmZado::TfrmZado(TCommDataM &comm, TfrmVeltoWork *work, const QString &pos, const QString &panel,
                   const QString &parts, const QString &code, QWidget *parent)
    : TVeltoCustomForm(parent), FCode(code), FParts(parts), FPanel(panel), FPos(pos), m_comm(comm), m_work(work)
{
    setObjectName(u"frmZado"_s);
    setWindowTitle(tr("部品設計"));
    FZadoFILE.PartsRec.resize(1);
    buildControls();

    m_page = new Engine::TZadoWebPage(this, Velto::rootPath(), this);
    ZadoBrowser->setPage(m_page);
    connect(m_page, &Engine::TZadoWebPage::consoleLine, memLog, &QPlainTextEdit::appendPlainText);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_page->setZoomFactor(m_zoom);
        Q_EMIT pageReady(ok);
    });
    m_page->link().beforeAnswer = [this](Engine::TZadoXML &engine) { beforeAnswer(engine); };
    m_page->link().afterAnswer = [this](Engine::TZadoXML &engine) { afterAnswer(engine); };

    const TVeltoSetInfo &title = m_comm.WorkStatus().VeltoSetInfo;
    edtCompany->setText(title.Company);
    edtKenzu->setText(title.Kenzu);
    edtSekkei->setText(title.Sekkei);
    edtSeizu->setText(title.Seizu);
    setButtonStates(false);
}

TfrmZado::~TfrmZado()
{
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
    auto *errZado = new QPushButton(tr("エラーを報告"), this);
    errZado->setObjectName(u"sbtnErrZado"_s);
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
    grid->addWidget(memBikou, 2, 2, 1, 2);
    lbSinaName = new QLabel(plInput);
    lbSinaName->setObjectName(u"lbSinaName"_s);
    grid->addWidget(lbSinaName, 3, 0, 1, 6);

    auto button = [this](const char *name, const QString &text, QWidget *owner) {
        auto *b = new QPushButton(text, owner);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto *buttons = new QVBoxLayout;
    btnPrint = button("btnPrint", tr("図面表示"), plInput);
    btnDXF = button("btnDXF", tr("DXF出力"), plInput);
    plSave = new QWidget(plInput);
    plSave->setObjectName(u"plSave"_s);
    auto *saveLayout = new QHBoxLayout(plSave);
    saveLayout->setContentsMargins(2, 2, 2, 2);
    btnSaveNew = button("btnSaveNew", tr("部品保存"), plSave);
    saveLayout->addWidget(btnSaveNew);
    btnCalcPrice = button("btnCalcPrice", tr("価格を確認"), plInput);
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
    connect(close2, &QPushButton::clicked, this, &TfrmZado::closeWindow);
    for (QWidget *w : {static_cast<QWidget *>(btnPrint), static_cast<QWidget *>(btnDXF), plSave,
                       static_cast<QWidget *>(btnCalcPrice), static_cast<QWidget *>(btnOpenOrder),
                       static_cast<QWidget *>(btnTrevo), plToku, static_cast<QWidget *>(close2)})
        buttons->addWidget(w);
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

void TfrmZado::doShow()
{
    FUrl = Velto::rootPath() + u"zado/ZADO.html"_s;
    ZadoBrowser->load(QUrl::fromLocalFile(FUrl));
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
    return 0;
}

void TfrmZado::beforeAnswer(Engine::TZadoXML &engine)
{
    SetEdited(true);
    SetWaiting(true);
    setButtonStates(true);
    if (engine.requestData() && engine.requestData()->FFuncNo == 53)
        engine.FNocheck = FNoCheck;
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
    } else {
        setButtonStates(false);
    }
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
    if (!nvfPath.isEmpty())
        form->SetFilePath(nvfPath);
    return static_cast<TfrmZado *>(work.OpenDesignWindow(form, code));
}

} // namespace Velto
