// The drawing viewer on a drawing made by the real print tool, offscreen.
#include "app/comm_data.h"
#include "app/ini_file.h"
#include "parts/ui/disp_draw.h"
#include "parts/ui/show_pdf.h"
#include "parts/zez_inter_man.h"

#include "../parts/scripted_prompts.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

class DispDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCommDataMOptions options;
        options.settingsFolder = m_settings.path() + u'/';
        options.documentsFolder = m_settings.path();
        options.systemProxy = [] { return false; };
        options.secrets = nullptr;
        m_comm = std::make_unique<TCommDataM>(options);
    }

    // A drawing of a plate with holes, made by the print tool.
    QString drawing()
    {
        TZezInterMan man;
        EXPECT_EQ(man.ZezMakePDF(u"KPHL9-SS400-A120-B60-P80-M6"_s, u"KPHL9-SS400-A120-B60-P80-M6"_s, tWakuAri), 0)
            << qPrintable(man.ResMessage());
        return man.GetZezPDFPath();
    }

    QTemporaryDir m_settings;
    std::unique_ptr<TCommDataM> m_comm;
};

} // namespace

TEST_F(DispDrawTest, ShowsADrawingAndRendersIt)
{
    const QString pdf = drawing();
    auto *viewer = new TfrmDispDraw(*m_comm);
    EXPECT_EQ(TfrmDispDraw::Current(), viewer);
    viewer->show();
    viewer->SetSinacd(u"KPHL9-SS400-A120-B60-P80-M6"_s);
    viewer->FindAddress(pdf);
    EXPECT_EQ(viewer->lbSinacd->text(), u"KPHL9-SS400-A120-B60-P80-M6"_s);
    EXPECT_EQ(viewer->Document()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(viewer->PageCount(), 1);

    // What the window shows, as a picture in the build folder; the pages are rendered in the
    // background, so the picture is taken once the drawing's lines are on it.
    auto darkPixels = [](const QImage &image) {
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    int dark = 0;
    for (int i = 0; i < 100 && dark < 500; ++i) {
        QTest::qWait(30);
        dark = darkPixels(viewer->View()->viewport()->grab().toImage());
    }
    EXPECT_GE(dark, 500) << "the drawing's lines are on the view";
    const QString png = QCoreApplication::applicationDirPath() + u"/disp_draw_offscreen.png"_s;
    EXPECT_TRUE(viewer->grab().toImage().save(png));

    viewer->ZoomBy(2);
    EXPECT_EQ(viewer->View()->zoomMode(), QPdfView::ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(viewer->View()->zoomFactor(), 2.0);

    // Printing goes through a printer: here one that writes a PDF.
    QTemporaryDir out;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(u"printed.pdf"_s));
    ASSERT_TRUE(viewer->PrintTo(printer));
    QPdfDocument printed;
    EXPECT_EQ(printed.load(out.filePath(u"printed.pdf"_s)), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 1);

    // The title says what is shown: the drawing, the PDF maker's price sheet and estimate, and
    // any other document opened in the viewer for want of a system program.
    EXPECT_EQ(viewer->windowTitle(), u"確認用設計図面"_s);
    for (const auto &[name, title] : {std::pair{u"kakaku-Ab12Cd.pdf"_s, u"価格計算書"_s},
                                      std::pair{u"mitumori-Ab12Cd.pdf"_s, u"見積書"_s}}) {
        QFile::copy(pdf, out.filePath(name));
        viewer->FindAddress(out.filePath(name));
        EXPECT_EQ(viewer->windowTitle(), title);
    }
    InstallOwnPdfViewer(m_comm.get());
    const QString document = out.filePath(u"VeltoMenu.pdf"_s);
    QFile::copy(pdf, document);
    ASSERT_TRUE(PromptService::PdfViewer && PromptService::PdfViewer(document));
    EXPECT_EQ(TfrmDispDraw::Current(), viewer);
    EXPECT_EQ(viewer->windowTitle(), u"VeltoMenu"_s);
    InstallOwnPdfViewer(nullptr);

    viewer->FindAddress(u"about:blank"_s);
    EXPECT_EQ(viewer->PageCount(), 0);
    EXPECT_FALSE(viewer->PrintTo(printer));
    viewer->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(TfrmDispDraw::Current(), nullptr);
}

TEST_F(DispDrawTest, KeepsItsPlaceAndStyle)
{
    IniFile &ini = m_comm->IniCtrl;
    ini.writeInteger(u"frmDispDraw"_s, u"Left"_s, 40);
    ini.writeInteger(u"frmDispDraw"_s, u"TOP"_s, 30);
    ini.writeInteger(u"frmDispDraw"_s, u"Width"_s, 640);
    ini.writeInteger(u"frmDispDraw"_s, u"Height"_s, 480);
    {
        TfrmDispDraw viewer(*m_comm, nullptr, true);
        EXPECT_TRUE(viewer.cbxStayTop->isChecked());
        EXPECT_TRUE(viewer.isStayOnTop());
        viewer.show();
        EXPECT_EQ(viewer.size(), QSize(640, 480));
        viewer.cbxStayTop->setChecked(false); // after the first show: the style follows
        EXPECT_FALSE(viewer.isStayOnTop());
        viewer.showMaximized();
    }
    // Maximised: the earlier place stays in the settings.
    EXPECT_TRUE(ini.readBool(u"frmDispDraw"_s, u"MaxMized"_s, false));
    EXPECT_TRUE(ini.readBool(u"frmDispDraw"_s, u"StayOnTop"_s, false));
    EXPECT_EQ(ini.readInteger(u"frmDispDraw"_s, u"Width"_s, 0), 640);

    for (const auto &[url, pdf] : {std::pair(u"/tmp/a.pdf"_s, true), std::pair(u"/tmp/A.PDF"_s, true),
                                   std::pair(u"file:///tmp/a.Pdf"_s, true), std::pair(u"/tmp/a.pdf.txt"_s, false),
                                   std::pair(u"about:blank"_s, false)})
        EXPECT_EQ(TfrmDispDraw::IsPdfAddress(url), pdf) << qPrintable(url);

    TfrmDispDraw viewer(*m_comm);
    viewer.btnChange->click();
    EXPECT_TRUE(m_comm->OpenPDFViewer);
    viewer.SetPrintBtnVisible(false);
    EXPECT_FALSE(viewer.PrintBtnVisible());
}

TEST_F(DispDrawTest, TellsAboutTheQuotationOnceWhenAsked)
{
    TfrmDispDraw viewer(*m_comm);
    ScriptedPrompts prompts;
    prompts.expect(PromptAnswer::messageBox(
        MsgButton::Ok, u"Step4の [特注見積] ボタンを押してください。\r\n見積回答は通常翌日となります。（土祝日を除く）"_s));
    QTest::qWait(700);
    EXPECT_EQ(prompts.records().size(), 0u); // disabled until a caller enables it
    viewer.EnableInfoTimer();
    for (int i = 0; i < 100 && prompts.records().empty(); ++i)
        QTest::qWait(50);
    EXPECT_EQ(prompts.records().size(), 1u);
    QTest::qWait(700);
    EXPECT_EQ(prompts.records().size(), 1u); // once
}
