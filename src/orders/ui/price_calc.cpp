/*
 * Runs a modal price calculation for one code. Execute fills the code, the material list and the
 * unit-price flag, then exec shows the window; showEvent arms Timer1, whose first tick calls Run
 * once the window is visible. Run asks the server one code at a time through AskServer, giving
 * either text reports for the code and each other material or one unit-price line per material,
 * and counts answers in m_ok and m_ng. Between two questions StopRequested pumps events, so the
 * stop button and Timer2's caption dots keep working, and done refuses to close while a run is
 * under way. EndRun re-enables the buttons and puts the counts and elapsed time in the caption.
 */
#include "orders/ui/price_calc.h"

#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/prompt_service.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "orders/ui/price_calc_text.h"
#include "orders/ui/series_materials.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace Velto {

using namespace Qt::StringLiterals;
namespace T = PriceCalcText;

namespace {

// The ini section for the window's placement, read at each run and written on close.
const QString kSection = u"frmPriceCalc"_s;

QFont fixedFont(int pointSize)
{
    QFont font;
    // The families are tried in order, so systems without the first Japanese fixed-width font fall
    // back to the next; the style hint covers the case where none is installed.
    font.setFamilies({QCoreApplication::translate("TfrmPriceCalc", "ＭＳ ゴシック"), u"IPAGothic"_s,
                      u"Noto Sans Mono CJK JP"_s, u"monospace"_s});
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(pointSize);
    return font;
}

// The text area holds LF lines; answers and blocks come with CR LF.
QString displayText(const QString &text)
{
    // Example: "a\r\nb\r\n" becomes "a\nb". Only one trailing newline is chopped because
    // appendPlainText already starts a new block.
    QString out = text;
    out.replace(u"\r\n"_s, u"\n"_s);
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

} // namespace

TfrmPriceCalc::TfrmPriceCalc(TCommDataM &comm, QWidget *owner) : QDialog(owner), m_comm(comm)
{
    setObjectName(u"frmPriceCalc"_s);
    FTitle = tr("価格計算中：");
    setWindowTitle(FTitle);

    memResult = new QPlainTextEdit(this);
    memResult->setObjectName(u"memResult"_s);
    memResult->setReadOnly(true);
    memResult->setLineWrapMode(QPlainTextEdit::NoWrap);
    memResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memResult->setFont(fixedFont(10));
    memResult->setPlainText(tr("計算中！！　しばらく待ち下さい。。。。"));

    btnStop = new QPushButton(tr("価 格 計 算 中 止(&Q)"), this);
    btnStop->setObjectName(u"btnStop"_s);
    btnPrint = new QPushButton(tr("印刷(&P)"), this);
    btnPrint->setObjectName(u"btnPrint"_s);
    btnCopy = new QPushButton(tr("コピー(&C)"), this);
    btnCopy->setObjectName(u"btnCopy"_s);
    btnClose = new QPushButton(tr("閉じる(&Q)"), this);
    btnClose->setObjectName(u"btnClose"_s);
    // Every button stays disabled until Run enables Stop. With auto-default off, Enter does not
    // press any of them.
    for (QPushButton *b : {btnStop, btnPrint, btnCopy, btnClose}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnStop);
    buttons->addStretch(1);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memResult, 1);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    // Run starts from a timer tick rather than from showEvent, so the window is painted before the
    // blocking server calls begin.
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);

    connect(Timer1, &QTimer::timeout, this, [this] {
        // The timer stops itself, and m_started keeps a later showing from starting a second run.
        Timer1->stop();
        if (!m_started && isVisible()) {
            m_started = true;
            Run();
        }
    });
    connect(Timer2, &QTimer::timeout, this, &TfrmPriceCalc::Timer2Timer);
    // This only sets a flag, which StopRequested reads between two server questions.
    connect(btnStop, &QPushButton::clicked, this, [this] { FStop = true; });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmPriceCalc::OnPrint);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmPriceCalc::OnCopy);
    // accept goes through done, so during a run it becomes a stop request.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmPriceCalc::~TfrmPriceCalc() = default;

QString TfrmPriceCalc::MenuText(TPriceCalcEntry entry)
{
    switch (entry) {
    case TPriceCalcEntry::Total:
        return tr("価格計算（本体＋OPT＋FREE = 合計）");
    case TPriceCalcEntry::AllMaterials:
        return tr("全材質で価格計算（本体＋OPT＋FREE = 合計）");
    case TPriceCalcEntry::UnitPrice:
        return tr("材質別１個単価");
    }
    return {};
}

void TfrmPriceCalc::Execute(TCommDataM &comm, QWidget *owner, TPriceCalcEntry entry, const QString &code,
                            const QString &root)
{
    TfrmPriceCalc window(comm, owner);
    window.FSinacd = code;
    // The same code serves as both codes, and each material's variant is derived from both in the
    // same way.
    window.FCatalogcode = code;
    // Total leaves FMateList empty, so ForEachMaterial returns at once and only the code itself is
    // asked.
    if (entry != TPriceCalcEntry::Total)
        window.FMateList = SeriesMaterials(code, root);
    window.FCalcNum1 = entry == TPriceCalcEntry::UnitPrice;
    window.exec();
}

void TfrmPriceCalc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_started)
        Timer1->start();
}

void TfrmPriceCalc::done(int result)
{
    // This is reached from the close button or Escape via processEvents during a run; the run ends
    // at its next check and EndRun clears m_running.
    if (m_running) {
        FStop = true;
        return;
    }
    Timer1->stop();
    SavePlacement();
    QDialog::done(result);
}

void TfrmPriceCalc::Timer2Timer()
{
    // The dots stop growing at 121, but the caption is still reset on each tick.
    if (FDot.size() <= 120)
        FDot += u"・"_s;
    setWindowTitle(FTitle + FDot);
}

void TfrmPriceCalc::Run()
{
    m_running = true;
    m_start.start();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Timer2->start();
    btnPrint->setEnabled(false);
    btnCopy->setEnabled(false);
    btnClose->setEnabled(false);
    btnStop->setEnabled(true);
    // The saved placement is applied here, after the window is already shown.
    ReadPlacement();
    memResult->clear();

    // m_total counts only the listed materials, so it is 0 when there is no list.
    m_total = FMateList ? int(FMateList->size()) : 0;
    QString error;
    try {
        const bool completed = FCalcNum1 ? RunUnitPrices() : RunReports();
        // Only a run that went through every material scrolls back to the top; a stopped run stays
        // at its last answer.
        if (completed)
            memResult->moveCursor(QTextCursor::Start);
    } catch (const AppError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    EndRun();
    if (!error.isEmpty())
        PromptService::instance().messageBox(this, cmtError, captionOf(cmtError), error,
                                             unsigned(MsgButton::Ok), MsgButton::Ok);
}

bool TfrmPriceCalc::RunUnitPrices()
{
    for (const QString &line : T::UnitPriceHeading())
        memResult->appendPlainText(line);
    return ForEachMaterial(
        false, [this](const QString &material, const QString &sinacd, const QString &catalogcode) {
            bool priced = false;
            // Unit prices are asked in the Ini answer form, and UnitPriceLine reports through
            // `priced` whether a price was found.
            const QString line = T::UnitPriceLine(material, AskServer(sinacd, catalogcode, true), &priced);
            // Each answer counts once as ok or ng, and their sum is the count sent by EntryShown.
            ++(priced ? m_ok : m_ng);
            ShowAnswer(line, true);
        });
}

bool TfrmPriceCalc::RunReports()
{
    const auto show = [this](const QString &sinacd, const QString &catalogcode, bool append) {
        const QString answer = AskServer(sinacd, catalogcode, false);
        const bool report = T::IsReport(answer);
        ++(report ? m_ok : m_ng);
        ShowAnswer(report ? answer : T::ErrorBlock(sinacd, catalogcode, answer), append);
    };
    // append is false here, so the first report replaces the waiting text.
    show(FSinacd, FCatalogcode, false);
    // the code's own material was priced by the first question
    return ForEachMaterial(true, [&show](const QString &, const QString &sinacd, const QString &catalogcode) {
        show(sinacd, catalogcode, true);
    });
}

bool TfrmPriceCalc::ForEachMaterial(bool skipOwn, const MaterialStep &step)
{
    if (!FMateList)
        return true;
    const QString token = T::MaterialToken(FCatalogcode);
    for (const QString &material : *FMateList) {
        if (StopRequested())
            return false;
        // Reports skip the own material because the first question already priced it.
        if (skipOwn && material == token)
            continue;
        step(material, T::WithMaterial(FSinacd, token, material),
             T::WithMaterial(FCatalogcode, token, material));
    }
    return true;
}

// The window's events (the stop button, the caption's timer) are served between two questions.
bool TfrmPriceCalc::StopRequested()
{
    // Without this pump a stop click would never be delivered, because Run holds the event loop
    // until it ends.
    QCoreApplication::processEvents();
    return FStop;
}

QString TfrmPriceCalc::AskServer(const QString &sinacd, const QString &catalogcode, bool unitPrice)
{
    SqlSession *sql = m_comm.WorkStatus().Sql();
    // This is caught in Run and shown after EndRun.
    if (!sql)
        throw SqlError(tr("サーバーへの接続がありません"));
    return T::Ask(*sql, sinacd, catalogcode, unitPrice ? T::AnswerForm::Ini : T::AnswerForm::Txt);
}

void TfrmPriceCalc::ShowAnswer(const QString &text, bool append)
{
    if (!append)
        memResult->setPlainText(displayText(text));
    else if (FCalcNum1)
        memResult->appendPlainText(displayText(text));
    else
        memResult->appendPlainText(u"\n"_s + displayText(text));
    Q_EMIT EntryShown(m_ok + m_ng);
}

void TfrmPriceCalc::EndRun()
{
    Timer2->stop();
    setWindowTitle(T::ResultCaption(m_total, m_ok, m_ng, m_start.elapsed()));
    QGuiApplication::restoreOverrideCursor();
    btnPrint->setEnabled(true);
    btnCopy->setEnabled(true);
    btnClose->setEnabled(true);
    btnStop->setEnabled(false);
    // m_running is cleared before RunFinished, so a handler of that signal can close the window.
    m_running = false;
    m_finished = true;
    Q_EMIT RunFinished();
}

void TfrmPriceCalc::ReadPlacement()
{
    const IniFile &ini = m_comm.IniCtrl;
    // The defaults apply until the first close saves a placement.
    move(ini.readInteger(kSection, u"Left"_s, 10), ini.readInteger(kSection, u"TOP"_s, 10));
    resize(ini.readInteger(kSection, u"Width"_s, 850), ini.readInteger(kSection, u"Height"_s, 364));
}

void TfrmPriceCalc::SavePlacement()
{
    IniFile &ini = m_comm.IniCtrl;
    ini.writeInteger(kSection, u"TOP"_s, y());
    ini.writeInteger(kSection, u"Left"_s, x());
    ini.writeInteger(kSection, u"Width"_s, width());
    ini.writeInteger(kSection, u"Height"_s, height());
    ini.save();
}

void TfrmPriceCalc::PrintTo(QPrinter &printer) const
{
    // Unit-price lines are narrow, while the text reports need the width of landscape.
    printer.setPageOrientation(FCalcNum1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 15, 10, 15), QPageLayout::Millimeter);
    QTextDocument document;
    document.setDefaultFont(fixedFont(12));
    document.setPlainText(T::PrintText(memResult->toPlainText()));
    document.print(&printer);
}

void TfrmPriceCalc::OnPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // The orientation is set before the dialog so that the dialog opens with it.
    printer.setPageOrientation(FCalcNum1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void TfrmPriceCalc::OnCopy()
{
    QGuiApplication::clipboard()->setText(memResult->toPlainText());
}

} // namespace Velto
