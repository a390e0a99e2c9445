// The batch code check tab: a typed code checked (a short code resolved first), a pasted list
// checked by the catalogue and the drawing tools, stopped, saved as CSV, and its row actions.
#include "orders_work_fixture.h"

#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/ini_file.h"
#include "app/work_status.h"
#include "orders/ui/c1v1_check.h"
#include "orders/ui/raku_raku.h"
#include "parts/zez_inter_man.h"
#include "windows/pop_mente.h"
#include "windows/velto_main.h"
#include "windows/velto_tab_set.h"
#include "windows/velto_top.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

const QString kGood = u"KPHL9-SS400-A220-B140-P180-M8"_s;
const QString kOutside = u"KSPC10-C3604-D12-L15"_s; // inside the catalogue, outside the standards

class RakuRakuTest : public VeltoTest::OrdersWorkFixture
{
protected:
    void SetUp() override
    {
        OrdersWorkFixture::SetUp();
        if (HasFatalFailure())
            return;
        form = OpenRakuRaku(comm(), *work);
        ASSERT_NE(form, nullptr);
    }

    QStringList column(int c) const
    {
        QStringList out;
        for (int i = 0; i < form->lvPartsList->topLevelItemCount(); ++i)
            out << form->lvPartsList->topLevelItem(i)->text(c);
        return out;
    }

    QPointer<TfrmRakuRaku> form;
};

TEST_F(RakuRakuTest, TypedCodesAreResolvedAndChecked)
{
    // Pointing at the check button before typing anything brings the hint up.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(form->btnCheck, &enter);
    EXPECT_TRUE(form->FHintShown);

    const QString shortCode = u"C1-KPHL-"_s + QDate::currentDate().toString(u"yy"_s) + u"000101"_s;
    form->edtSinacd->setText(u" "_s + shortCode);
    form->btnCheckClick();
    EXPECT_TRUE(form->lbCheckRes->text().startsWith(u"チェックＯＫ\r\n"_s)) << form->lbCheckRes->text().toStdString();
    EXPECT_TRUE(form->lbSinaname->text().endsWith(u"ページ)"_s));
    EXPECT_TRUE(form->btnKakaku->isEnabled() && form->btnZumen->isEnabled() && form->btnDXF->isEnabled());
    EXPECT_FALSE(form->btnNG->isHidden());
    EXPECT_TRUE(form->lbStep2->isHidden());

    // The drawing of the short code is made from its catalogue code and named after it.
    prompts.expect(PromptAnswer::openWithSystem(true));
    form->btnZumen->click();
    ASSERT_EQ(opened().size(), 1);
    EXPECT_TRUE(opened().last().endsWith(u".pdf"_s)) << opened().last().toStdString();

    form->edtSinacd->setText(kOutside);
    form->btnCheckClick();
    EXPECT_TRUE(form->lbCheckRes->text().startsWith(u"チェックＮＧ\r\n"_s));
    EXPECT_FALSE(form->btnKakaku->isEnabled());

    const struct
    {
        QString code, message;
    } refused[] = {{u"C1-KPHL-000000"_s, u"型式が不正です"_s}, {u"KXYZ6-SS400"_s, u"ご指定の形状 KXYZ6 は、ご利用できません。"_s}};
    for (const auto &r : refused) {
        form->edtSinacd->setText(r.code);
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, r.message));
        form->btnCheckClick();
        EXPECT_EQ(prompts.records().back().messageType, cmtError);
    }

    // Off line the price is refused.
    comm().OFFLine = true;
    form->edtSinacd->setText(kGood);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"この機能をご利用になるには"_s));
    form->PriceClick(false);
}

TEST_F(RakuRakuTest, PastedListIsCheckedStoppedAndSaved)
{
    QGuiApplication::clipboard()->setText(u"KXYZ6-SS400\r\nC1-KPHL-260001\r\n"_s + kGood + u"\r\n"_s + kOutside +
                                          u"\r\n"_s + kGood + u"\r\n"_s);
    form->btnClipClick();
    ASSERT_EQ(form->lvPartsList->topLevelItemCount(), 5);
    EXPECT_TRUE(form->btnStartCheck->isEnabled());
    EXPECT_EQ(form->lbTotal->text(), u"5"_s);

    // Stopped by the stop key pressed while the fourth row is checked: the window takes it
    // after that row.
    QObject::connect(form, &TfrmRakuRaku::RowChecked, form, [this](int n) {
        if (n == 3)
            QTimer::singleShot(0, form, [this] { QTest::keyClick(form->lvPartsList, Qt::Key_Escape); });
    });
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"処理を中止しました"_s));
    form->btnStartCheckClick();
    EXPECT_EQ(column(1), QStringList({u"×"_s, u"×"_s, u"○"_s, u"×"_s, QString()}));
    EXPECT_EQ(column(5)[0], u"ご指定の形状 KXYZ6 は、ご利用できません。"_s);
    EXPECT_EQ(column(5)[1], u"ご指定の形状 C1 は、ご利用できません。"_s); // checked as it stands
    EXPECT_FALSE(column(3)[2].isEmpty());
    // The check in process answers as the check tool does.
    for (const int row : {2, 3}) {
        TZezInterMan tool;
        tool.ZezCheckCode(column(2)[row]);
        EXPECT_EQ(column(5)[row], tool.ResMessage());
    }
    EXPECT_TRUE(column(5)[3].endsWith(u"(Code=22)"_s)) << column(5)[3].toStdString();
    QList<bool> checked;
    for (const auto &row : form->Rows())
        checked << row.checked;
    // Rows refused by the catalogue keep their mark; rows the tools checked lose it.
    EXPECT_EQ(checked, QList<bool>({true, true, false, false, true}));
    EXPECT_FALSE(form->FisChecking || form->Waiting() || form->btnStop->isEnabled());
    EXPECT_TRUE(form->btnSaveRes->isEnabled());

    // Selecting a passed row offers its actions.
    form->lvPartsList->setCurrentItem(form->lvPartsList->topLevelItem(2));
    EXPECT_TRUE(form->btnKaKaku2->isEnabled() && form->btnDXF2->isEnabled());
    form->lvPartsList->setCurrentItem(form->lvPartsList->topLevelItem(3));
    EXPECT_FALSE(form->btnKaKaku2->isEnabled());

    // The results of the rows still marked, in code page 932.
    const QString csv = root.file(u"result.CSV"_s);
    prompts.expect(PromptAnswer::saveFile(csv));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"3件を出力しました。"_s));
    form->btnSaveResClick();
    const QStringList lines = Cp932::readFile(csv).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"\"No\",\"結果\",\"型式\",\"商品名\",\"ページ\",\"ﾁｪｯｸ結果内容\""_s);
    EXPECT_TRUE(lines[1].startsWith(u"\"1\",\"×\",\"KXYZ6-SS400\""_s));

    // Sorting by the result, then the other way round.
    Q_EMIT form->lvPartsList->header()->sectionClicked(1);
    EXPECT_EQ(column(1).first(), QString());
    Q_EMIT form->lvPartsList->header()->sectionClicked(1);
    EXPECT_EQ(column(1).first(), u"○"_s);

    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"リスト内容は、すべてクリアされます。よろしいですか？"_s));
    form->btnListClearClick();
    EXPECT_EQ(form->lvPartsList->topLevelItemCount(), 5);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes));
    form->btnListClearClick();
    EXPECT_EQ(form->lvPartsList->topLevelItemCount(), 0);
    EXPECT_FALSE(form->btnStartCheck->isEnabled() || form->btnSaveRes->isEnabled());
}

TEST_F(RakuRakuTest, FileListsFollowTheTitleAndFieldSettings)
{
    root.write(u"docs/codes.csv"_s, u"番号,名称,型式\r\n1,a,"_s + kGood + u"\r\n2,b\r\n3,c,"_s + kOutside + u"\r\n"_s);
    form->cbxTitle->setChecked(true);
    form->sedtNo->setValue(3);
    prompts.expect(PromptAnswer::openFile(root.file(u"docs/codes.csv"_s)));
    form->btnFileReadClick();
    EXPECT_EQ(column(0), QStringList({u"1"_s, u"2"_s}));
    EXPECT_EQ(column(2), QStringList({kGood, kOutside}));

    // Nothing to paste changes nothing.
    QGuiApplication::clipboard()->clear();
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"クリップボードにはデータがありません"_s));
    form->btnClipClick();
    EXPECT_EQ(form->lvPartsList->topLevelItemCount(), 2);

    // The two settings are kept for the next window.
    form->close();
    EXPECT_TRUE(comm().IniCtrl.readBool(u"frmRakuRaku"_s, u"cbxTitle"_s, false));
    EXPECT_EQ(comm().IniCtrl.readInteger(u"frmRakuRaku"_s, u"sedtNo"_s, 1), 3);
}

} // namespace

namespace {

// The batch check stands beside the code check; on line its hidden browser opens the service
// control address when it is created and after a single check.
TEST_F(RakuRakuTest, ReachedBesideTheCodeCheckAndOpensTheControlPage)
{
    RegisterCodeCheckJobs(*main, comm());
    const auto reset = qScopeGuard([] {
        TfrmVeltoTop::OpenC1V1Check = nullptr;
        TfrmVeltoTop::OpenRakuRaku = nullptr;
    });
    EXPECT_TRUE(main->HasJob(TfrmVeltowMain::tbtnMente, TfrmPopMente::JobBatchCheck));
    ASSERT_TRUE(TfrmVeltoTop::OpenRakuRaku);
    TfrmVeltoTop::OpenRakuRaku(*work);
    EXPECT_EQ(work->TabSet().Count(), 1); // the same tab

    const QString control = u"http://127.0.0.1:1/VeltoControl.htm"_s;
    comm().WorkStatus().VeltowIni.URLVeltoControl = control;
    comm().OFFLine = true;
    TfrmRakuRaku offline(comm(), work);
    EXPECT_TRUE(offline.WebBrowser->page()->requestedUrl().isEmpty());
    comm().OFFLine = false;
    TfrmRakuRaku online(comm(), work);
    ASSERT_NE(online.WebBrowser, nullptr);
    EXPECT_TRUE(online.WebBrowser->isHidden());
    EXPECT_EQ(online.WebBrowser->page()->requestedUrl(), QUrl(control));
    online.WebBrowser->load(QUrl(u"about:blank"_s));
    online.edtSinacd->setText(u"KSFT20-SUS304-L150"_s);
    online.btnCheckClick();
    EXPECT_EQ(online.WebBrowser->page()->requestedUrl(), QUrl(control));
}

} // namespace
