#include "design/zado_form.h"
#include "design/zado_form_detail.h"

#include "app/comm_data.h"
#include "app/error_report.h"
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/root_path.h"
#include "app/wait.h"
#include "app/web_address.h"
#include "app/work_status.h"
#include "engine/flash_data.h"
#include "engine/ini_table.h"
#include "engine/message_xml.h"
#include "engine/ui/zado_web_page.h"
#include "engine/weight_calc.h"
#include "engine/zado_xml.h"
#include "orders/pdf_maker.h"
#include "orders/ui/este_order.h"
#include "orders/ui/price_calc.h"
#include "orders/ui/raku_raku.h"
#include "parts/part_helpers.h"
#include "parts/ui/disp_draw.h"
#include "parts/velto_dxf.h"
#include "parts/velto_nvf.h"
#include "parts/zez_inter_man.h"
#include "server/orvo_db_man.h"
#include "windows/browser_profile.h"
#include "windows/mru_list.h"
#include "windows/pop_design.h"
#include "windows/small_windows.h"
#include "windows/velto_main.h"

#include <QCursor>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextCursor>
#include <QToolTip>
#include <QWebEnginePage>

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace Velto::FixedText;
using namespace Velto::detail;

namespace Velto {

namespace {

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

// Drops what the maker's server gave for the part's code: the estimate number with the part's
// place in it, the price bands, the price remark and the price flags.
void ForgetPrices(TZadoParts &part)
{
    part.ERNO = {};
    part.IDX = 0;
    std::fill(std::begin(part.PriceRange), std::end(part.PriceRange), TPriceRangeRec{});
    std::fill(std::begin(part.PriceRange2), std::end(part.PriceRange2), TPriceRangeRec{});
    part.PriceBikou = {};
    part.DataPath = {};
    part.NBK_Flg = 0;
}

} // namespace

TfrmZado::TfrmZado(TCommDataM &comm, TfrmVeltoWork *work, const QString &pos, const QString &panel,
                   const QString &parts, const QString &code, QWidget *parent)
    : TVeltoCustomForm(parent), FCode(code), FParts(parts), FPanel(panel), FPos(pos), m_comm(comm),
      m_work(work)
{
    setObjectName(u"frmZado"_s);
    setWindowTitle(tr("部品設計"));
    FZadoFILE.PartsRec.resize(1);
    buildControls();

    m_page = new Engine::TZadoWebPage(VeltoBrowserProfile(m_comm), this, Velto::rootPath(), this);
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
    CalcBrowser->setPage(new QWebEnginePage(VeltoBrowserProfile(m_comm), CalcBrowser));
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
    connect(btnSTEP, &QPushButton::clicked, this, [this] { ExportSTEP(); });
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
    const QString lines = tr("区分=") + calc.FVeltoCode.WKBN + u"\r\n"_s + tr("フル型式=") + code +
                          u"\r\n"_s + tr("計算式元=") + calc.FSikiForm + u"\r\n"_s + tr("計算式実=") +
                          calc.FSiki;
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
    const QString form =
        WebUrl(m_comm, u"URL_TOKUCHU_FORM"_s, WebSite(m_comm) + u"/trevo/tokuchu/form.php"_s);
    auto *notice = new TfrmCatalogSQService(form, m_work ? static_cast<QWidget *>(m_work) : this);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(Qt::WindowModal);
    notice->SetSinacd(text(FZadoParts.SinaCD));
    notice->open();
    return notice;
}

void TfrmZado::ReportError()
{
    QString code = text(FZadoParts.VeltoCD);
    if (code.isEmpty())
        code = text(FZadoParts.CatalogCD);
    if (code.isEmpty())
        code = text(FZadoParts.SinaCD);
    if (code.isEmpty())
        code = FCode;
    OpenErrorReportForm(m_comm, m_comm.WorkStatus().isOnline(), u"3"_s, code, this);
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
    const auto code = PromptService::instance().inputBox(
        this, tr("デバッグ入力"), tr("VADI- 又は RILO- で始まるコードを入力"), QString());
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
    m_filePath = path;
    showFilePath();
}

QString TfrmZado::FilePath() const
{
    return m_filePath;
}

void TfrmZado::showFilePath()
{
    // The label takes the room the bar leaves it; the window never widens for a long path.
    const int room = qMax(0, lbFilePath->width());
    lbFilePath->setText(lbFilePath->fontMetrics().elidedText(m_filePath, Qt::ElideMiddle, room));
    lbFilePath->setToolTip(m_filePath);
}

void TfrmZado::resizeEvent(QResizeEvent *event)
{
    TVeltoCustomForm::resizeEvent(event);
    // After the layout gave the label its new width.
    QTimer::singleShot(0, this, [self = QPointer<TfrmZado>(this)] {
        if (self)
            self->showFilePath();
    });
}

bool TfrmZado::CodesKept(const TZadoParts &part) const
{
    return text(part.SinaCD) == text(FZadoParts_Org.SinaCD) &&
           text(part.CatalogCD) == text(FZadoParts_Org.CatalogCD);
}

bool TfrmZado::IsPageLookUp(const QString &fname)
{
    static const QStringList lookUps = {u"ZADO_GetB64File"_s,  u"ZADO_GetInitParam"_s,  u"ZADO_OwnerReset"_s,
                                        u"ZADO_GetTypeInfo"_s, u"ZADO_GetMaterial_M"_s, u"ZADO_GetHoleInfo"_s,
                                        u"ZADO_GetPreview"_s,  u"ZADO_GetTargetInfo"_s};
    return lookUps.contains(fname, Qt::CaseInsensitive);
}

QList<QWidget *> TfrmZado::CarriedOverFields() const
{
    QList<QWidget *> marked;
    for (QWidget *w : std::initializer_list<QWidget *>{edtUSinanm, edtUSinacd, edtBuban, edtSuryo, edtCompany,
                                                       edtKenzu, edtSekkei, edtSeizu, memBikou})
        if (w->property("carriedOver").toBool())
            marked << w;
    return marked;
}

void TfrmZado::setCarriedOver(QWidget *field, bool on)
{
    if (field->property("carriedOver").toBool() == on)
        return;
    field->setProperty("carriedOver", on);
    field->setStyleSheet(on ? u"background-color: #ffe2b0;"_s : QString());
    field->setToolTip(on ? tr("前の部品から引き継いだ内容です。この部品に合っているか確かめてください")
                         : QString());
    const bool any = !CarriedOverFields().isEmpty();
    lbCarriedOver->setVisible(any);
    btnConfirmCarried->setVisible(any);
}

void TfrmZado::MarkCarriedOverFields()
{
    const TVeltoSetInfo &title = m_comm.WorkStatus().VeltoSetInfo;
    const QList<std::pair<QLineEdit *, QString>> lines = {{edtUSinanm, {}},
                                                          {edtUSinacd, {}},
                                                          {edtBuban, {}},
                                                          {edtSuryo, {}},
                                                          {edtCompany, title.Company},
                                                          {edtKenzu, title.Kenzu},
                                                          {edtSekkei, title.Sekkei},
                                                          {edtSeizu, title.Seizu}};
    for (const auto &[edit, own] : lines)
        setCarriedOver(edit, !edit->text().trimmed().isEmpty() && edit->text() != own);
    setCarriedOver(memBikou, !memBikou->toPlainText().trimmed().isEmpty());
}

void TfrmZado::ConfirmCarriedOverFields()
{
    const QList<QWidget *> marked = CarriedOverFields();
    for (QWidget *w : marked)
        setCarriedOver(w, false);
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
    const QString heldSinacd = text(FZadoParts.SinaCD);
    const QString heldCatalogcd = text(FZadoParts.CatalogCD);
    Engine::TZadoXML engine(m_page->link());
    QList<Engine::TMessageElement> elements;
    if (engine.askPartsInfo(typeId, &elements) != 0)
        return -1;
    // The elements are read in this order; the first one missing ends the reading.
    static const char *const order[] = {"mode", "rilocode",    "sinacd",     "catalogcd",  "partsname",
                                        "page", "checkstatus", "inputparts", "stackpanel", "position"};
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
    // The configurator's own code (a VADI or Rilo code) is the code the part is designed by.
    if (!text(FZadoParts.VeltoCD).isEmpty())
        FCode = text(FZadoParts.VeltoCD);
    FillMaterial(FZadoParts, Velto::rootPath());
    if (text(FZadoParts.SaveDate).isEmpty())
        setText(FZadoParts.SaveDate, stamp());
    setText(FZadoParts.Kousinday, stamp());
    const Engine::TMessageElement *weight = find("weight"_L1);
    bool ok = false;
    const uint value = weight ? weight->text.trimmed().toUInt(&ok) : 0;
    FZadoParts.Weight = ok && value <= 0xFFFF ? quint16(value) : 0;
    FResPonseXML = m_page->link().lastAnswer();
    // Prices and the estimate number belong to the code they were given for: another code
    // (another product, or other dimensions) starts without them.
    if (text(FZadoParts.SinaCD) != heldSinacd || text(FZadoParts.CatalogCD) != heldCatalogcd)
        ForgetPrices(FZadoParts);
    // The part as shown is no longer the one read or saved once its codes changed; neither is
    // its short code, which stays in the record only so that saving can tell a new one is due.
    if (!CodesKept(FZadoParts)) {
        FSaveDone = false;
        plRilotan->setVisible(false);
    }
    return 0;
}

void TfrmZado::beforeAnswer(Engine::TZadoXML &engine)
{
    if (!m_busyCursor++)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (engine.requestData() && !IsPageLookUp(engine.requestData()->FFuncname))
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
        for (QPushButton *b : {btnSaveNew, btnCalcPrice, btnDXF, btnSTEP, btnOpenOrder, btnTrevo})
            b->setEnabled(ok);
        if (!ok)
            btnKikakugai->setEnabled(true);
        // The page's check ends here: the part is checked, within the standards or not (a DXF
        // of the part asks the tools again and changes nothing of its check).
        if (!engine.FDxf_Flg)
            FZadoParts.Kind = ok ? u'1' : u'2';
        if (!engine.FSinacd.isEmpty() && engine.FSinacd != text(FZadoParts.SinaCD)) {
            ForgetPrices(FZadoParts); // the prices were another code's
            setText(FZadoParts.SinaCD, engine.FSinacd);
        }
        // A part checked in its VADI form is that form's part from now on (the service takes
        // some types only so).
        const QString checked = engine.param(u"sinacd").trimmed();
        if (checked.startsWith("VADI-"_L1)) {
            FCode = checked;
            updateTrevoButton();
        }
        // The blinking asks for the next step: saving a checked part, or the special-order
        // service for a refused one. A drawing of the part as saved (DXF) asks for nothing.
        const bool saved = FSaveDone && text(FZadoParts_Org.SinaCD) == text(FZadoParts.SinaCD);
        blink(!ok || !saved);
        if (ok && !m_viewer && !FSaveClick) {
            btnSaveNew->setToolTip(tr("この部品を保存する場合はここをクリックします\r\n保存する前に「名称」「"
                                      "図番」等を入力可能です"));
            QToolTip::showText(btnSaveNew->mapToGlobal(btnSaveNew->rect().center()), btnSaveNew->toolTip(),
                               btnSaveNew);
        }
        if (!engine.FResultPDF.isEmpty() && !engine.FDxf_Flg)
            showPdf(engine.FResultPDF, engine.FSinacd);
    } else {
        // The page follows every change of the part with its weight, telling its check state:
        // a part changed since its check is unchecked again, and its actions wait for a check.
        const QString state = engine.param(u"checkstatus").trimmed();
        if (fname.compare("ZADO_CalcWeight"_L1, Qt::CaseInsensitive) == 0 && !state.isEmpty()) {
            FZadoParts.Kind = state.front().unicode();
            if (FZadoParts.Kind != u'1')
                blink(false);
        }
        setButtonStates(false);
    }
    for (QLineEdit *e :
         {edtUSinanm, edtUSinacd, edtBuban, edtSuryo, edtCompany, edtKenzu, edtSekkei, edtSeizu})
        e->setReadOnly(false);
    memBikou->setReadOnly(false);
    if (m_busyCursor > 0 && !--m_busyCursor)
        QGuiApplication::restoreOverrideCursor();
    SetWaiting(false);
    Q_EMIT requestHandled(fname);
}

bool TfrmZado::TrevoOffered(const QString &orderCode) const
{
    QString type = orderCode.section(u'-', 0, 0).trimmed().toUpper();
    // A VADI code names no series: the type is the one the page asked about.
    if (type == "VADI"_L1)
        type = m_typeInfoType;
    if (type.isEmpty())
        return false;
    const QString trevo =
        Engine::readTableValue(Engine::tablePath(Velto::rootPath(), u"ZEZ_TYPE_CHECK.ini"_s), u"TREVO", type);
    const QString velto = FCode.isEmpty() ? text(FZadoParts.VeltoCD) : FCode;
    return trevo == u"1"_s || (trevo == u"2"_s && velto.startsWith("VADI-"_L1));
}

void TfrmZado::updateTrevoButton()
{
    btnTrevo->setVisible(TrevoOffered(m_typeInfoType));
}

void TfrmZado::afterTypeInfo(Engine::TZadoXML &engine)
{
    m_typeInfoType = engine.FSinacd;
    btnTrevo->setVisible(engine.FisTrevo || TrevoOffered(m_typeInfoType));
    const QStringList columns = engine.FType_Info.split(u',');
    lbSinaName->setText(columns.size() > 2 ? columns.at(2) : QString());
    // Another product: the title fields stay, marked until the user confirms or edits them.
    const QString product = columns.value(0).trimmed();
    if (!product.isEmpty()) {
        if (!m_product.isEmpty() && product != m_product)
            MarkCarriedOverFields();
        m_product = product;
    }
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
    SetFilePath(QString());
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
    btnSTEP->setEnabled(!busy);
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

void RegisterDesignJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnDesign, TfrmPopDesign::JobCodeInput, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &popup) {
                          if (work)
                              OpenZADO(comm, *work, static_cast<TfrmPopDesign &>(popup).Code());
                      });
    // The batch code check's "再設計" opens a checked code in a design window.
    TfrmRakuRaku::OpenDesign = [&comm](TfrmVeltoWork &work, const QString &code) {
        OpenZADO(comm, work, code);
    };
    TfrmZado::OpenMemberRegistration = [&main] { main.MemberButtonClick(true); };
    // A saved part of the estimate and order window's list.
    TfrmEsteOrder::OpenPartInDesign = [&main, &comm](const QString &nvfPath) {
        if (TfrmVeltoWork *work = main.WorkWindow())
            OpenZADO(comm, *work, {}, nvfPath);
    };
}

} // namespace Velto
