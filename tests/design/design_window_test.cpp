// Design windows in the work window with the delivered configurator page and the engine.
#include "design_test_support.h"

#include "app/comm_data.h"
#include "app/work_status.h"
#include "app/fixed_text.h"
#include "windows/pop_design.h"
#include "windows/small_windows.h"
#include "orders/ui/este_order.h"
#include "orders/ui/raku_raku.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;

namespace {

class DesignWindow : public VeltoTest::DesignFixture
{
};

TEST_F(DesignWindow, PageRequestIsAnsweredByTheEngine)
{
    comm().WorkStatus().VeltoSetInfo.Company = u"ABC工業"_s;
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(work->TabSet().Count(), 1);
    EXPECT_EQ(form->findChild<QLineEdit *>(u"edtCompany"_s)->text(), u"ABC工業"_s);

    js(form, u"window.__w = null; Flash.request('ZADO_CalcWeight', {sinacd: 'KPLA6-SS400-A100-B50'})"
             u".then(r => { window.__w = r ? Flash.text(r, 'weight') : 'none'; })"_s);
    ASSERT_TRUE(waitFor(form, u"window.__w !== null"_s));
    EXPECT_EQ(js(form, u"window.__w"_s).toString(), u"236"_s);
    // The page's start-up request and the weight request went through the window's log.
    const QString log = form->logMemo()->toPlainText();
    EXPECT_TRUE(log.contains(u"ZadoBrowserNavigationStarting: Set_Cancel(1)"_s)) << log.toStdString();

    // The log keeps at most 1000 lines.
    for (int i = 0; i < 1000; ++i)
        form->addLine(u"x"_s);
    EXPECT_LE(form->logMemo()->blockCount(), 1000);
    EXPECT_LT(form->logMemo()->blockCount(), 100); // cleared on the way
}

TEST_F(DesignWindow, PartsInfoFillsTheRecord)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    // A RILO code: the order code is copied to the catalogue code and the mode is "1"; the
    // fixed-width fields cut long texts.
    js(form, uR"(window.ZADO_GetPartsInfo = function (typeid) {
        Flash.respond('ZADO_GetPartsInfo', {status: '0', message: '', mode: '0', rilocode: 'R'.repeat(40),
          sinacd: 'KPLA6-SS400-A100-B50', catalogcd: 'RILO-KPLA6-X', partsname: '板', page: '0123',
          checkstatus: '1', inputparts: 'TYPE=KPLA', stackpanel: '', position: 'p', weight: '236'});
        return 0; })"_s);
    ASSERT_EQ(form->GetPartsInfo(u"4"_s), 0);
    const TZadoParts &p = form->FZadoParts;
    EXPECT_EQ(text(p.VeltoCD), u"RILO-KPLA6-X"_s);
    EXPECT_EQ(text(p.CatalogCD), u"KPLA6-SS400-A100-B50"_s);
    EXPECT_EQ(p.Mode, u'1');
    EXPECT_EQ(p.Kind, u'1');
    EXPECT_EQ(text(p.RiloCode).size(), 16);
    EXPECT_EQ(p.Weight, 236);
    EXPECT_EQ(text(p.SaveDate).size(), 12);

    // An answer lacking an element fails, keeping what was read before it.
    js(form, uR"(window.ZADO_GetPartsInfo = function (typeid) {
        Flash.respond('ZADO_GetPartsInfo', {mode: '0', rilocode: '', sinacd: 'X-1'}); return 0; })"_s);
    EXPECT_EQ(form->GetPartsInfo(u"4"_s), -1);
    EXPECT_EQ(text(form->FZadoParts.SinaCD), u"X-1"_s);
}

TEST_F(DesignWindow, PageThatNeverAnswersFailsAfterTheSlotTime)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    form->setQuestionTimeout(300);
    js(form, uR"(window.ZADO_GetPartsInfo = function (typeid) {
        Flash.respond('ZADO_GetPartsInfo', {mode: '0', rilocode: '', sinacd: 'KPLA6-SS400-A100-B50', catalogcd: 'KPLA6-SS400-A100-B50',
          partsname: '', page: '', checkstatus: '1', inputparts: '', stackpanel: '', position: ''}); return 0; })"_s);
    ASSERT_EQ(form->GetPartsInfo(u"4"_s), 0);
    // Now the page is silent: the earlier answer does not pass for this question's.
    js(form, u"window.ZADO_GetPartsInfo = function (typeid) { return 0; }"_s);
    EXPECT_EQ(form->GetPartsInfo(u"4"_s), -1);
    EXPECT_FALSE(form->page().link().stack().isBusy());
    // Saving tells the user after the slot's time.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"設計情報の取得に失敗しました"_s));
    EXPECT_FALSE(form->SaveParts());
}

TEST_F(DesignWindow, TypeInformationFillsProductNameDocumentMenuAndTrevoButton)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    form->page().link().handleMessage(
        u"$FLASH:<request><fname>ZADO_GetTypeInfo</fname><rilocd>KPLA6-SS400-A100-B50</rilocd></request>"_s);
    EXPECT_EQ(form->findChild<QLabel *>(u"lbSinaName"_s)->text(), u"プレート（標準板厚）"_s);
    EXPECT_FALSE(form->findChild<QPushButton *>(u"btnTrevo"_s)->isHidden());
    // Product page first, then the further documents by sort key as text ("2" before "A").
    ASSERT_GE(form->FPDFList.size(), 3);
    EXPECT_EQ(form->FPDFList.at(0), u'"' + root.path() + u"Doc/catalogpdf/P0101.pdf"_s + u'"');
    QStringList labels;
    for (int i = 1; i <= 10; ++i) {
        const QAction *item = form->findChild<QAction *>(u"PdfList"_s + QString::number(i));
        ASSERT_NE(item, nullptr);
        if (item->isVisible())
            labels << item->text();
    }
    EXPECT_EQ(labels.size(), form->FPDFList.size());
    EXPECT_EQ(labels.first(), u"商品ページ"_s);
    EXPECT_LT(labels.indexOf(u"表面処理のご案内"_s), labels.indexOf(u"材質・比重一覧"_s));

    // A type without the service hides the button again.
    form->page().link().handleMessage(
        u"$FLASH:<request><fname>ZADO_GetTypeInfo</fname><rilocd>KLBR2.3-A5052</rilocd></request>"_s);
    EXPECT_TRUE(form->findChild<QPushButton *>(u"btnTrevo"_s)->isHidden());
}

TEST_F(DesignWindow, DebugModeOnlyForTheMakersCustomersAndTypedMessagesAreHandled)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    auto *panel = form->findChild<QWidget *>(u"plInput"_s);
    const auto keys = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    auto setCustomer = [this](const QString &code) {
        auto &field = comm().WorkStatus().NowUserInfo.UserInfo.TokuCD;
        std::fill(std::begin(field), std::end(field), u'\0');
        std::copy_n(code.utf16(), std::min<qsizetype>(code.size(), 6), field);
    };
    setCustomer(u"123456"_s);
    QTest::mouseClick(panel, Qt::LeftButton, keys, QPoint(5, 5));
    EXPECT_FALSE(form->DebugMode());
    setCustomer(TfrmZado::DebugCustomerCodes().first());
    QTest::mouseClick(panel, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_FALSE(form->DebugMode());
    QTest::mouseClick(panel, Qt::LeftButton, keys, QPoint(5, 5));
    EXPECT_TRUE(form->DebugMode());
    EXPECT_FALSE(form->findChild<QPushButton *>(u"btnDebugInput"_s)->isHidden());

    // A typed message with \" for its quotes is handled as if the page had sent it.
    form->TestMessage(u"<request><fname>ZADO_CalcWeight</fname><sinacd>KPLA6-SS400-A100-B50</sinacd></request>"_s);
    EXPECT_TRUE(form->logMemo()->toPlainText().contains(u"236"_s));

    QTest::mouseClick(panel, Qt::LeftButton, keys, QPoint(5, 5));
    EXPECT_FALSE(form->DebugMode());
    EXPECT_TRUE(form->logMemo()->toPlainText().isEmpty());

    // The same click on the drawing information shows the log pages' tabs alone.
    auto *drawingInfo = form->findChild<QLabel *>(u"lbDrawingInfo"_s);
    QTest::mouseClick(drawingInfo, Qt::LeftButton, keys, QPoint(2, 2));
    EXPECT_FALSE(form->findChild<QTabWidget *>(u"PageControl"_s)->tabBar()->isHidden());
    EXPECT_TRUE(form->findChild<QPushButton *>(u"btnDebugInput"_s)->isHidden());
    QTest::mouseClick(drawingInfo, Qt::LeftButton, keys, QPoint(2, 2));
    EXPECT_TRUE(form->findChild<QTabWidget *>(u"PageControl"_s)->tabBar()->isHidden());
}

TEST_F(DesignWindow, WeightDiagnosisShowsClassAndFormulas)
{
    const QString good = TfrmZado::WeightDiagnosis(u" kpla6-ss400-a100-b50"_s);
    EXPECT_TRUE(good.startsWith(u"重量＝236 グラム\r\n区分="_s)) << good.toStdString();
    EXPECT_TRUE(good.contains(u"\r\nフル型式=KPLA6-SS400-A100-B50\r\n計算式元="_s));
    const QString bad = TfrmZado::WeightDiagnosis(u"QQQ-1"_s);
    EXPECT_TRUE(bad.startsWith(u"エラー："_s)) << bad.toStdString();
    EXPECT_TRUE(bad.contains(u"\r\nフル型式=QQQ-1\r\n"_s));
}

TEST_F(DesignWindow, ErrorReportOpensTheMakersFormOrTheFaxForm)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    form->FCode = u"VADI-KPLA-X&Y"_s;
    prompts.expect(PromptAnswer::openWithSystem());
    form->ReportError();
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records().back().text,
              u"https://www.holven.example/trevo/mailform/errform.php?page=3&CATALOGCODE=VADI-KPLA-X%26Y"_s);

    comm().OFFLine = true;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"インターネットに接続できませんでした"_s));
    prompts.expect(PromptAnswer::openWithSystem());
    form->ReportError();
    EXPECT_TRUE(prompts.records().back().text.endsWith(u"pdf/コミュニケーションカード（お問合せ用ＦＡＸフォーム）.pdf"_s));
}

TEST_F(DesignWindow, ClearMenuSettingsViewerSwitchAndSpecialOrderOffer)
{
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    const QStringList names = {u"edtUSinanm"_s, u"edtUSinacd"_s, u"edtBuban"_s, u"edtSuryo"_s,
                               u"edtCompany"_s, u"edtKenzu"_s,   u"edtSekkei"_s, u"edtSeizu"_s};
    for (const QString &n : names)
        form->findChild<QLineEdit *>(n)->setText(u"1"_s);
    // Remarks stay one line of at most 200 characters.
    auto *remarks = form->findChild<QPlainTextEdit *>(u"memBikou"_s);
    remarks->setPlainText(u"一行目\n"_s + QString(250, u'x'));
    EXPECT_EQ(remarks->toPlainText(), u"一行目"_s + QString(197, u'x'));
    remarks->setPlainText(u"備考"_s);
    auto *menu = form->findChild<QMenu *>(u"pmClear"_s);
    ASSERT_NE(menu, nullptr);
    menu->actions().at(1)->trigger(); // the drawing number alone
    EXPECT_TRUE(form->findChild<QLineEdit *>(u"edtUSinacd"_s)->text().isEmpty());
    EXPECT_EQ(form->findChild<QLineEdit *>(u"edtUSinanm"_s)->text(), u"1"_s);
    form->findChild<QAction *>(u"pmClearAll"_s)->trigger();
    for (const QString &n : names)
        EXPECT_TRUE(form->findChild<QLineEdit *>(n)->text().isEmpty()) << n.toStdString();
    EXPECT_TRUE(form->findChild<QPlainTextEdit *>(u"memBikou"_s)->toPlainText().isEmpty());

    // "価格計算" offers the price calculation window three ways.
    QStringList priceEntries;
    for (QAction *a : form->findChild<QMenu *>(u"popCalcPrice"_s)->actions())
        priceEntries << a->text();
    EXPECT_EQ(priceEntries, (QStringList{u"価格計算（本体＋OPT＋FREE = 合計）"_s, u"全材質で価格計算（本体＋OPT＋FREE = 合計）"_s,
                                         u"材質別１個単価"_s}));

    int page = 0;
    work->OpenSettingsWindow = [&page](int p) { page = p; };
    form->findChild<QPushButton *>(u"sbtnSettei"_s)->click();
    EXPECT_EQ(page, 2);

    // "切替" switches drawings to the system's PDF viewer; a double click on "図面情報：" offers
    // the special-order service.
    const bool external = comm().OpenPDFViewer;
    form->findChild<QPushButton *>(u"sbtnChgPdf"_s)->click();
    EXPECT_NE(comm().OpenPDFViewer, external);
    EXPECT_FALSE(form->findChild<QPushButton *>(u"btnKikakugai"_s)->isEnabled());
    QTest::mouseDClick(form->findChild<QLabel *>(u"lbDrawingInfo"_s), Qt::LeftButton);
    EXPECT_TRUE(form->findChild<QPushButton *>(u"btnKikakugai"_s)->isEnabled());
}

TEST_F(DesignWindow, HiddenBrowserDebugLogAndSpecialOrderNotice)
{
    // Online, the hidden browser opens the maker's control page in the page's own profile.
    const QString control = u"http://127.0.0.1:1/VeltoControl.htm"_s;
    comm().WorkStatus().VeltowIni.URLVeltoControl = control;
    comm().DebugMode = true;
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    QWebEngineView *hidden = form->calcBrowser();
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(hidden->size(), QSize(24, 14));
    EXPECT_EQ(hidden->page()->profile(), form->page().profile());
    EXPECT_EQ(hidden->page()->requestedUrl(), QUrl(control));

    // "Debug Log" is there in the application's debug mode and shows a copy of the page log.
    auto *logButton = form->findChild<QPushButton *>(u"sbtnLog"_s);
    ASSERT_NE(logButton, nullptr);
    EXPECT_FALSE(logButton->isHidden());
    auto *memLog = form->findChild<QPlainTextEdit *>(u"memLog"_s);
    memLog->clear();
    QPointer<TfrmLogView> empty = form->ShowDebugLog();
    EXPECT_TRUE(empty->Text().isEmpty());
    QGuiApplication::clipboard()->setText(u"old"_s);
    empty->findChild<QPushButton *>(u"btnCopy"_s)->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    empty->findChild<QPushButton *>(u"btnClose"_s)->click();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(empty.isNull());

    Q_EMIT form->page().consoleLine(u"ZADO.js:10: first"_s);
    QPointer<TfrmLogView> view = form->ShowDebugLog();
    Q_EMIT form->page().consoleLine(u"ZADO.js:11: later"_s);
    EXPECT_EQ(view->Text(), u"ZADO.js:10: first"_s);
    view->CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ZADO.js:10: first"_s);
    view->close();

    // The special-order notice carries the code being designed to copy into the web form.
    setText(form->FZadoParts.SinaCD, u"KPLA6-SS400-A100-B50"_s);
    QPointer<TfrmCatalogSQService> notice = form->ShowSpecialOrderService();
    ASSERT_FALSE(notice.isNull());
    EXPECT_TRUE(notice->isModal());
    EXPECT_EQ(notice->findChild<QLineEdit *>(u"edtSinacd"_s)->text(), u"KPLA6-SS400-A100-B50"_s);
    notice->findChild<QPushButton *>(u"btnCopy"_s)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"KPLA6-SS400-A100-B50"_s);
    prompts.expect(PromptAnswer::openWithSystem());
    Q_EMIT notice->findChild<QLabel *>(u"lblLink"_s)->linkActivated(u"form"_s);
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records().back().text, u"https://www.holven.example/trevo/tokuchu/form.php"_s);
    notice->findChild<QPushButton *>(u"btnOK"_s)->click();
    EXPECT_EQ(notice->result(), QDialog::Accepted);

    // Offline the hidden browser goes nowhere, and outside debug mode there is no log button.
    comm().OFFLine = true;
    comm().DebugMode = false;
    TfrmZado *second = openDesign();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->calcBrowser()->page()->requestedUrl().isEmpty());
    EXPECT_TRUE(second->findChild<QPushButton *>(u"sbtnLog"_s)->isHidden());
}

TEST_F(DesignWindow, DesignPopupOpensWindowsWithinTheLimitAndCloseButtonClosesOne)
{
    RegisterDesignJobs(*main, comm());
    comm().WorkStatus().VeltoSetInfo.ZadoOpenNum = 1;
    main->RunPopup = [](TfrmPopWinBase &popup) {
        auto &design = static_cast<TfrmPopDesign &>(popup);
        design.CodeEdit()->setText(u"kpla6-ss400-a100-b50"_s);
        design.GoButton()->click();
        return design.JobNo();
    };
    main->ToolButtonClick(TfrmVeltowMain::tbtnDesign);
    ASSERT_EQ(work->TabSet().Count(), 1);
    auto *first = static_cast<TfrmZado *>(work->TabSet().Form(0));
    EXPECT_EQ(first->FCode, u"KPLA6-SS400-A100-B50"_s);
    // The page loads the typed code when it asks what to load.
    EXPECT_TRUE(waitFor(first, u"currentCode() === 'KPLA6-SS400-A100-B50'"_s));

    // At the user's limit the user is asked; the window opens either way.
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"制限値を超えています"_s));
    main->ToolButtonClick(TfrmVeltowMain::tbtnDesign);
    ASSERT_EQ(work->TabSet().Count(), 2);

    QPointer<TVeltoCustomForm> second = work->TabSet().Form(1);
    ASSERT_TRUE(waitFor(static_cast<TfrmZado *>(second.data()), u"document.body.dataset.ready === '1'"_s));
    // A window nobody has touched goes without a question.
    second->findChild<QPushButton *>(u"sbtnClose"_s)->click();
    QDeadlineTimer deadline(5000);
    while (second && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(work->TabSet().Count(), 1);

    // The batch code check's "再設計" opens its code in a design window too.
    ASSERT_TRUE(TfrmRakuRaku::OpenDesign);
    comm().WorkStatus().VeltoSetInfo.ZadoOpenNum = 5;
    TfrmRakuRaku::OpenDesign(*work, u"KPLT12-A5052-A150-B80"_s);
    TfrmRakuRaku::OpenDesign = nullptr;
    ASSERT_EQ(work->TabSet().Count(), 2);
    EXPECT_EQ(static_cast<TfrmZado *>(work->TabSet().Form(1))->FCode, u"KPLT12-A5052-A150-B80"_s);

    // So does a saved part chosen in the estimate and order window's list.
    ASSERT_TRUE(TfrmEsteOrder::OpenPartInDesign);
    const QString part = root.file(u"docs/part.nvf"_s);
    TfrmEsteOrder::OpenPartInDesign(part);
    TfrmEsteOrder::OpenPartInDesign = nullptr;
    TfrmZado::OpenMemberRegistration = nullptr; // the hooks point at this test's main window
    ASSERT_EQ(work->TabSet().Count(), 3);
    EXPECT_EQ(static_cast<TfrmZado *>(work->TabSet().Form(2))->FilePath(), part);
}

} // namespace
