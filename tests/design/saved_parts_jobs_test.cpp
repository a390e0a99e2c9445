// Part files named on the command line and the design pop-up's re-design job open the re-design
// tab of the saved parts.
#include "windows_fixture.h"

#include "app/fixed_text.h"
#include "design/saved_parts_jobs.h"
#include "orders/ui/redesign_trevo_form.h"
#include "parts/velto_nvf.h"
#include "windows/pop_design.h"
#include "windows/velto_tab_set.h"
#include "windows/velto_work.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

using SavedPartsJobs = VeltoTest::WorkFixture;

TEST_F(SavedPartsJobs, PartFileOpensTheReDesignTabWithTheFileSelected)
{
    RegisterSavedPartsJobs(*main, comm());
    // The guard clears both static hooks on every exit from the test, including an early return
    // from a failed ASSERT, so later tests in the same process find them null again.
    const auto reset = qScopeGuard([] {
        TfrmReDesignTrevo::OpenDesign = nullptr;
        TfrmReDesignTrevo::OpenMemberRegistration = nullptr;
    });
    EXPECT_TRUE(main->HasJob(TfrmVeltowMain::tbtnDesign, TfrmPopDesign::JobReDesign));
    EXPECT_TRUE(TfrmReDesignTrevo::OpenDesign);
    const QString folder = root.file(u"parts"_s);
    QDir().mkpath(folder);
    // Each file holds one part whose SinaCD is "KPLT12-" plus the file name, for example
    // "KPLT12-b.nvf", with Kind '1' and a PrtCount of 1 to match the single record.
    for (const QString &name : {u"a.nvf"_s, u"b.nvf"_s}) {
        TZadoFILE file;
        TZadoParts part{};
        FixedText::setText(part.SinaCD, u"KPLT12-"_s + name);
        part.Kind = u'1';
        file.PartsRec.push_back(part);
        file.Prop.PrtCount = 1;
        TVeltoNVF().WriteFileNVF(folder + u'/' + name, file);
    }
    // The tab count is taken before opening, so the new sheet must sit at index `before`.
    const int before = work->TabSet().Count();
    ASSERT_TRUE(main->OpenPartFile);
    main->OpenPartFile(folder + u"/b.nvf"_s);
    ASSERT_EQ(work->TabSet().Count(), before + 1);
    auto *sheet = qobject_cast<TfrmReDesignTrevo *>(work->TabSet().Form(before));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->lbFileName->text(), u"b.nvf"_s);
    // A second file: the same tab, the other file.
    main->OpenPartFile(folder + u"/a.nvf"_s);
    EXPECT_EQ(work->TabSet().Count(), before + 1);
    EXPECT_EQ(sheet->lbFileName->text(), u"a.nvf"_s);
}

} // namespace
