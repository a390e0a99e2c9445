// The whole buying path of a new customer, through the program and the maker's web site on
// loopback: configure a plate, check it, save it (the long code gets a short code from the server
// after the login window), price it, estimate it as a PDF, put it in the cart, confirm the cart on
// the site's page in the program's own browser, and find the order in the order history.
#include "online_fixture.h"

#include "app/fixed_text.h"
#include "orders/pdf_maker.h"
#include "orders/ui/este_order.h"
#include "orders/ui/ordered_get.h"
#include "parts/ui/file_mente_comm.h"
#include "windows/login_windows.h"
#include "windows/orvo_login.h"

#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;
using Velto::FixedText::text;

namespace {

const QString kCode = u"KPLA6-SS400-A100-B50"_s;

class BuyingPath : public VeltoTest::OnlineFixture
{
protected:
    // The login window as the user fills it in: the demo customer of the README.
    static void typeLogin(TfrmORVOLogin &w)
    {
        w.SetTimings(20, 5000, 10);
        w.show();
        w.IdEdit()->setText(u"orvo.demo"_s);
        w.PasswordEdit()->setText(u"orvo-demo-1"_s);
        w.LoginClick();
        QTRY_VERIFY_WITH_TIMEOUT(w.isHidden(), 15000);
    }
};

TEST_F(BuyingPath, FromTheDesignWindowThroughTheSitesCartToTheOrderHistory)
{
    TWorkStatus &session = comm().WorkStatus();
    ASSERT_TRUE(session.isOnline());       // the site answers the on-line probe
    session.VeltoSetInfo.RiloTanKeta = 10; // the code is longer: the server gives it a short code
    int loginWindows = 0;
    TLoginWindows *logins = RegisterLoginWindows(*main, comm());
    const auto unregister = qScopeGuard([logins] { delete logins; });
    logins->RunModal = [&loginWindows](QDialog &dialog) {
        ++loginWindows;
        typeLogin(static_cast<TfrmORVOLogin &>(dialog));
    };
    QStringList documents;
    SetPdfShowHook([&documents](const QString &path, const QString &) {
        documents << path;
        return true;
    });
    const auto unhook = qScopeGuard([] { SetPdfShowHook({}); });

    // Configure, check and save: the login window comes first, then the short code.
    TfrmZado *form = openDesign();
    ASSERT_NE(form, nullptr);
    configureAndCheck(form, cmrNo, kCode);
    if (HasFatalFailure())
        return;
    form->findChild<QLineEdit *>(u"edtUSinanm"_s)->setText(u"取付板"_s);
    form->findChild<QLineEdit *>(u"edtSuryo"_s)->setText(u"3"_s);
    const QString nvfPath = root.file(u"docs/plate.nvf"_s);
    prompts.expect(PromptAnswer::saveFile(nvfPath));
    ASSERT_TRUE(form->SaveParts());
    EXPECT_EQ(loginWindows, 1);
    EXPECT_EQ(session.NowUserInfo.MemberType, tORVOUser);
    const QString shortCode = text(form->FZadoParts.RiloTanCode);
    EXPECT_TRUE(shortCode.startsWith(u"C1-KPLA6-"_s)) << shortCode.toStdString();

    // "価格を確認": priced on the server, its price sheet in the viewer.
    ASSERT_TRUE(form->CheckPrice());
    EXPECT_GT(form->FZadoParts.PriceRange[0].Uri, 0);
    ASSERT_NE(form->Viewer(), nullptr);
    EXPECT_TRUE(form->Viewer()->Url().endsWith(u".pdf"_s));

    // The estimate and order window: the estimate PDF, then the cart.
    ASSERT_TRUE(form->OpenOrder());
    QPointer<TfrmEsteOrder> order = work->findChild<TfrmEsteOrder *>();
    ASSERT_FALSE(order.isNull());
    QTRY_COMPARE(order->PartsWindow()->Rows().size(), 1u);
    order->btnAddListClick();
    ASSERT_EQ(order->sgOrderList->rowCount(), 1);
    order->sgOrderList->item(0, TfrmEsteOrder::colSuryo)->setText(u"3"_s);
    order->sgOrderList->item(0, TfrmEsteOrder::colChuNo)->setText(u"PO-E2E-1"_s);
    ASSERT_TRUE(order->btnEstimateClick());
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_TRUE(documents.last().endsWith(u".pdf"_s));
    EXPECT_TRUE(QFileInfo(documents.last()).size() > 0);
    EXPECT_FALSE(text(order->LastOrders().front().PartsRec.front().ERNO).isEmpty());

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「お客様注文番号」は、"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ショッピングカートへ投入します。"_s));
    prompts.expect(PromptAnswer::openWithSystem());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ORVOの注文カートへ投入処理が終了しました"_s));
    ASSERT_TRUE(order->btnCartClick());
    const qint32 seq = order->LastOrders().front().PartsRec.front().SEQ;
    QString cart;
    for (const PromptRecord &r : prompts.records())
        if (r.kind == PromptRecord::OpenWithSystem)
            cart = r.text;
    // The cart page of the configured site, its port included.
    EXPECT_EQ(cart, site + u"/trevo/velto-login.php?PAGEID=32&SEQ=%1&ORDER_MODE=2"_s.arg(seq));

    // The cart page asks the site's login, shows the part and takes "注文を確定".
    VeltoTest::SitePage page(comm());
    page.load(cart);
    ASSERT_TRUE(page.waitFor(u"!!document.querySelector('input[name=login_id]')"_s))
        << page.view.url().toString().toStdString();
    page.js(u"document.querySelector('input[name=login_id]').value = 'orvo.demo';"
            u"document.querySelector('input[name=password]').value = 'orvo-demo-1';"
            u"document.querySelector('input[name=password]').form.submit();"_s);
    ASSERT_TRUE(
        page.waitFor(u"document.title.includes('ショッピングカート') && !!document.querySelector('#cart')"_s))
        << page.js(u"document.body && document.body.innerText"_s).toString().toStdString();
    EXPECT_EQ(page.js(u"document.querySelectorAll('#cart [data-idx]').length"_s).toInt(), 1);
    const QString cartText = page.js(u"document.querySelector('#cart').innerText"_s).toString();
    EXPECT_TRUE(cartText.contains(kCode) || cartText.contains(shortCode)) << cartText.toStdString();
    page.view.grab().save(screenshot(u"site_cart_in_program.png"_s));
    page.js(u"document.querySelector('input[name^=chuno_]').value = 'PO-E2E-1';"
            u"document.querySelector('button[name=action][value=confirm]').click();"_s);
    ASSERT_TRUE(page.waitFor(u"document.title.includes('ご注文完了')"_s))
        << page.js(u"document.body && document.body.innerText"_s).toString().toStdString();
    const QString misno =
        page.js(u"document.querySelector('#ordered .misno').textContent.trim()"_s).toString();
    EXPECT_TRUE(misno.startsWith(u'W') && misno.size() == 10) << misno.toStdString();
    page.view.grab().save(screenshot(u"site_order_done_in_program.png"_s));

    // The order history lists the order after its own login (an order placed late in the day
    // belongs to the next working day, so the range ends tomorrow).
    TfrmOrderedGet *history = OpenOrderedGet(comm(), *work);
    ASSERT_NE(history, nullptr);
    history->LoginCheck = [this](QWidget *owner, const QString &title, TUserInfo &info) {
        TfrmORVOLogin login(comm(), owner);
        login.SetTitle(title);
        login.SetDoLoginCheck(true);
        login.SetCheckMode(1);
        typeLogin(login);
        if (!login.LoginOK())
            return 0;
        info = login.UserInfo;
        return 1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(history->edtTokucd->text(), u"201563"_s, 15000);
    history->edtOrderTo->setText(QDate::currentDate().addDays(1).toString(u"yyyy/MM/dd"_s));
    history->btnSearchClick();
    bool found = false;
    for (const TOrderedRow &row : history->ListedRows(false))
        if (row.MISNO == misno) {
            found = true;
            EXPECT_TRUE(row.SINACD == kCode || row.SINACD == shortCode) << row.SINACD.toStdString();
            EXPECT_EQ(row.SURYO.toInt(), 3);
            EXPECT_EQ(row.CHUNO, u"PO-E2E-1"_s);
        }
    EXPECT_TRUE(found) << misno.toStdString();
    history->resize(1280, 800);
    history->grab().save(screenshot(u"order_history_after_cart.png"_s));
    EXPECT_TRUE(prompts.failures().isEmpty()) << prompts.failures().join(u'\n').toStdString();
}

} // namespace
