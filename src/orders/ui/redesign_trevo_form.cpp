/*
 * Builds the re-design tab: a splitter with the shared saved-parts list window on one side and a
 * scrolling sheet on the other. When a row is selected, the list window reads its file into
 * FMyZadoFILE. rowSelected then fills the sheet from that file's first part record. Every sheet
 * action (re-design, Trevo, preview, title update, name fetch) works on that same in-memory
 * record, and the write-backs go through the list window's WriteFile. m_filling is raised while
 * the sheet is filled or cleared, so the sheet's own text changes do not mark it edited.
 * ShowLocation and SetOpenNvfFile point the tab at a folder and preselect a file in it.
 */
#include "orders/ui/redesign_trevo_form.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/wait.h"
#include "app/work_status.h"
#include "engine/catalogue_tables.h"
#include "orders/redesign_trevo.h"
#include "orders/ui/kikakugai_drawing.h"
#include "orders/ui/saved_parts_kinds.h"
#include "orders/ui/trevo_web.h"
#include "parts/ui/file_mente_comm.h"
#include "parts/zez_inter_man.h"
#include "windows/velto_work.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>

namespace Velto {

using namespace Qt::StringLiterals;
using FixedText::setText;
using FixedText::text;

namespace {

// Name of a dynamic property on the preview button. It holds kQuotedPartTag for a part of kind '4'
// and 0 otherwise, and PreviewClick reads it to choose the stored drawing over a generated one.
const char *const kPreviewTag = "tag";
constexpr int kQuotedPartTag = 100;

// The sheet's scroll area: it scrolls up and down only, so it is never narrower than the sheet.
class TSheetArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // Minimum width is the sheet's minimum width plus the vertical scroll bar and both frame
    // edges. For example, a 400 px sheet, a 17 px bar and a 1 px frame give 420. With horizontal
    // scrolling off, the splitter cannot squeeze the area narrower than its content.
    QSize minimumSizeHint() const override
    {
        QSize size = QScrollArea::minimumSizeHint();
        if (widget())
            size.setWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
                          2 * frameWidth());
        return size;
    }
};

} // namespace

TfrmReDesignTrevo::TfrmReDesignTrevo(TCommDataM &comm, TfrmVeltoWork &work, QWidget *parent)
    : TVeltoCustomForm(parent), m_comm(comm), m_work(work)
{
    setObjectName(u"frmReDesignTrevo"_s);
    setWindowTitle(tr("設計変更・追加工Trevo"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(this);
    layout->addWidget(splitter);
    // The list window owns the part list, its context menu, file reading and writing; this form
    // only adds the sheet and the callbacks below.
    m_parts = new TfrmFileMenteComm(comm, 1, 1, splitter);
    m_parts->setWindowTitle(windowTitle());
    m_sheet = buildSheet();
    // On a low screen the sheet scrolls rather than making the window taller than the screen.
    auto *sheetArea = new TSheetArea(splitter);
    sheetArea->setObjectName(u"scSheet"_s);
    sheetArea->setFrameShape(QFrame::NoFrame);
    sheetArea->setWidgetResizable(true);
    sheetArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheetArea->setWidget(m_sheet);
    splitter->addWidget(sheetArea);
    // Extra width is shared three to one between the list and the sheet.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    // The list of this window has no check boxes.
    m_parts->lvPartsList->setStyleSheet(u"QTreeWidget::indicator { width: 0px; height: 0px; }"_s);
    // The list window's requests for caption, close and busy state are passed on to the work
    // window and this form.
    m_parts->SetTabCaption = [this](const QString &caption) { m_work.ZezChgCaption(this, caption); };
    m_parts->CloseRequested = [this] { m_work.ZadoCloseMyForm(this); };
    m_parts->SetBusy = [this](bool on) { SetWaiting(on); };
    // A double-click in the list ignores the path it is given; listDoubleClicked acts on the part
    // already read for the sheet.
    m_parts->OpenInDesign = [this](const QString &) { listDoubleClicked(); };
    m_parts->FOtherKinds = {1, 2, 3};
    // Kind 1 is shown in this tab; any other kind is opened in its own window through
    // OpenSavedPartsKind.
    m_parts->OpenOtherWindow = [this](int kind, const QString &folder, const QString &file) {
        if (kind == 1)
            ShowLocation(folder, file);
        else
            OpenSavedPartsKind(m_comm, m_work, kind, folder, file);
    };
    buildMenu();
    // After the list's own handling of the selection, which reads the part into FMyZadoFILE.
    connect(m_parts->lvPartsList, &QTreeWidget::currentItemChanged, this, [this] { rowSelected(); });
    // The selection can change without the current item changing, so both signals lead to
    // rowSelected, which checks isSelected itself.
    connect(m_parts->lvPartsList, &QTreeWidget::itemSelectionChanged, this, [this] { rowSelected(); });
    // The tab starts with an empty sheet and every sheet action disabled.
    clearSheet();
}

TfrmReDesignTrevo::~TfrmReDesignTrevo() = default;

void TfrmReDesignTrevo::ShowLocation(const QString &folder, const QString &file)
{
    m_parts->ShowLocation(folder, file);
    // A file is preselected only when one is named; an empty file leaves the folder shown with no
    // selection.
    if (!file.isEmpty())
        SetOpenNvfFile(file);
}

void TfrmReDesignTrevo::SetOpenNvfFile(const QString &path)
{
    m_openNvfFile = path;
    // The path is kept even when the file does not exist, but matching is attempted only for an
    // existing file. The short wait lets queued events run before the list rows are searched.
    if (!QFileInfo::exists(path))
        return;
    WaitWithMessages(100);
    selectOpenNvfFile();
}

void TfrmReDesignTrevo::selectOpenNvfFile()
{
    // Matching is by file name only, ignoring case and folder. The first row that matches wins,
    // and nothing changes when no row matches.
    const QString name = QFileInfo(m_openNvfFile).fileName();
    const auto &rows = m_parts->Rows();
    for (int i = 0; i < int(rows.size()); ++i) {
        if (QFileInfo(rows.at(i).Path()).fileName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The index into Rows() is used as the top-level item index, so the list must hold its
        // rows in the same order as Rows().
        QTreeWidgetItem *item = m_parts->lvPartsList->topLevelItem(i);
        m_parts->lvPartsList->setCurrentItem(item);
        item->setSelected(true);
        m_parts->lvPartsList->scrollToItem(item);
        return;
    }
}

void TfrmReDesignTrevo::UpdateDisp()
{
    m_parts->UpdateDisp();
}

void TfrmReDesignTrevo::rowSelected()
{
    // Selection signals raised while the sheet is being filled are ignored.
    if (m_filling)
        return;
    QTreeWidget *list = m_parts->lvPartsList;
    QTreeWidgetItem *item = list->currentItem();
    const int row = list->indexOfTopLevelItem(item);
    // No current item, a current item that is not selected, or an item that is not top-level all
    // empty the sheet.
    if (!item || !item->isSelected() || row < 0) {
        clearSheet();
        return;
    }
    const QString path = m_parts->Rows().at(row).Path();
    // A file that does not read leaves the sheet as it was.
    if (!m_parts->ReadFile(path))
        return;
    // The row is refreshed from the file just read, and its caption then decides which sheet
    // buttons fillSheet enables.
    m_parts->RefreshRow(row, path);
    fillSheet(path, m_parts->Rows().at(row).Caption);
}

void TfrmReDesignTrevo::clearSheet()
{
    // Clearing raises m_filling so the remark's textChanged handler does not mark the sheet
    // edited.
    m_filling = true;
    for (QLineEdit *e : m_sheet->findChildren<QLineEdit *>())
        e->clear();
    memZuBikou->clear();
    for (QLabel *l : {lbSinaKeta, lbRiloKeta, lbSaveday, lbKousinday, lbTrevo, lbFileName})
        l->clear();
    // Captions are reset because fillSheet replaces them with the captions that come with the
    // part's material.
    lbNetu->setText(tr("熱処理："));
    lbFace->setText(tr("表面処理："));
    sbtnZuKousin->setEnabled(false);
    sbtnGetName->setEnabled(false);
    for (QPushButton *b : {sbtnReDesign, sbtnTrevo, sbtnPreview})
        b->setEnabled(false);
    for (QAction *a : {pmReDesign, pmTrevo})
        a->setEnabled(false);
    SetEdited(false);
    m_filling = false;
}

void TfrmReDesignTrevo::fillSheet(const QString &path, const QString &rowCaption)
{
    // Called only after ReadFile succeeded, so PartsRec holds at least the record shown here.
    const TZadoParts &part = m_parts->FMyZadoFILE.PartsRec.front();
    m_filling = true;
    edtSinaname->setText(text(part.SinaNm));
    edtSinacd->setText(text(part.SinaCD));
    // The digit-count label shows the length of the code as displayed; for example, a 12-character
    // code shows 12.
    lbSinaKeta->setText(QString::number(edtSinacd->text().size()));
    edtRilotancd->setText(text(part.RiloTanCode));
    lbRiloKeta->setText(QString::number(edtRilotancd->text().size()));
    edtRilocd->setText(text(part.RiloCode));
    lbSaveday->setText(Trevo::stampText(text(part.SaveDate)));
    lbKousinday->setText(Trevo::stampText(text(part.Kousinday)));
    lbTrevo->setText(part.isTrevo ? tr("対象") : tr("対象外"));
    lbFileName->setText(QFileInfo(path).fileName());

    // Material, surface and heat texts and their captions are derived from the catalogue code
    // under the program root path.
    const Trevo::MaterialTexts material = Trevo::materialTexts(text(part.CatalogCD), m_comm.WorkStatus().RootPath());
    edtMate->setText(material.material);
    lbFace->setText(material.surfaceCaption + tr("："));
    edtFace->setText(material.surface);
    lbNetu->setText(material.heatCaption + tr("："));
    edtNetu->setText(material.heat);

    const Trevo::TitleTexts title = Trevo::titleTexts(part);
    const QList<QLineEdit *> edits = titleEdits();
    // These nine values must stay in the same order as titleEdits(), since they are paired by
    // index.
    const QStringList values = {title.userSinaNm, title.userSinacd, title.buban, title.suryo, title.kenzu,
                                title.sekkei,     title.seizu,      title.shamei, title.weight};
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(values.at(i));
    memZuBikou->setPlainText(title.zuBikou);

    // A kind '4' part has a read-only title, a red notice, and a preview tag that selects the
    // stored drawing.
    const bool quoted = part.Kind == u'4';
    lbDrawInfo->setText(quoted ? tr("図面情報（編集不可）：特注部品は編集できません") : tr("選択部品の図面情報（編集可）："));
    lbDrawInfo->setStyleSheet(quoted ? u"color: red;"_s : u"color: black;"_s);
    setTitleEditable(!quoted);
    sbtnPreview->setProperty(kPreviewTag, quoted ? kQuotedPartTag : 0);

    // Enabled states come from sheetButtons, given the part and the row's caption.
    const Trevo::SheetButtons b = Trevo::sheetButtons(part, rowCaption);
    sbtnReDesign->setEnabled(b.reDesign);
    sbtnTrevo->setEnabled(b.trevo);
    pmReDesign->setEnabled(b.popReDesign);
    pmTrevo->setEnabled(b.popTrevo);
    sbtnPreview->setEnabled(b.drawing);
    // pmPreview stays null when buildMenu found no drawing entry in the list's menu.
    if (pmPreview)
        pmPreview->setEnabled(b.drawing);
    sbtnGetName->setEnabled(true);
    // A freshly filled sheet has nothing to write, so the update button stays off until a title
    // field is edited.
    sbtnZuKousin->setEnabled(false);
    SetEdited(false);
    m_filling = false;
}

void TfrmReDesignTrevo::setTitleEditable(bool on)
{
    // Read-only title fields take the button colour of the palette so they look disabled.
    const QString colour = on ? u"background-color: white;"_s : u"background-color: palette(button);"_s;
    for (QLineEdit *e : titleEdits()) {
        e->setReadOnly(!on);
        e->setStyleSheet(colour);
    }
    memZuBikou->setReadOnly(!on);
    memZuBikou->setStyleSheet(colour);
}

void TfrmReDesignTrevo::setEditedState(bool on)
{
    SetEdited(on);
    sbtnZuKousin->setEnabled(on);
}

void TfrmReDesignTrevo::listDoubleClicked()
{
    // A double-click prefers re-design over Trevo and does nothing when neither button is enabled.
    if (sbtnReDesign->isEnabled())
        ReDesignClick();
    else if (sbtnTrevo->isEnabled())
        TrevoClick();
}

void TfrmReDesignTrevo::ReDesignClick()
{
    // Needs a part that was read, a file name on the sheet and an OpenDesign handler; otherwise it
    // does nothing.
    if (m_parts->FMyZadoFILE.PartsRec.empty() || lbFileName->text().isEmpty() || !OpenDesign)
        return;
    const Trevo::ReDesignTarget target = Trevo::reDesignTarget(m_parts->FMyZadoFILE.PartsRec.front());
    const QString path = QDir(m_parts->CurrentFolder()).filePath(lbFileName->text());
    // The work window is told whether to look the part up by catalogue code or by order code,
    // which file to open and whether to skip the check.
    m_work.SetZADO_QueryMode(target.catalogCode ? tCatalogcd : tSinacd);
    m_work.SetOpenFilePath(path);
    m_work.SetNocheck(target.noCheck);
    sbtnReDesign->setEnabled(false);
    // OpenDesign may close this tab, so the button is re-enabled only if the form still exists.
    const QPointer<TfrmReDesignTrevo> self(this);
    OpenDesign(m_work, target.code, path);
    if (self)
        sbtnReDesign->setEnabled(true);
}

bool TfrmReDesignTrevo::trevoRefused()
{
    // Returns true after telling the user why the Trevo service cannot be used; returns false when
    // every check passes.
    TWorkStatus &session = m_comm.WorkStatus();
    if (!session.isOnline()) {
        ShowErrorMessage(tr("インターネットに接続できませんでした。"), this);
        return true;
    }
    const TMemberType member = session.NowUserInfo.MemberType;
    if (member == tNohaveID || member == tNotOnLine) {
        ShowErrorMessage(tr("追加工Trevoは、「ＥＣサービスメンバー」又は、「ＯＲＶＯ利用登録メンバー」のみご利用可能です。"), this);
        return true;
    }
    // With an empty customer number the request is always refused. The user may only choose to
    // open the member registration, when a handler for it is set.
    if (session.NowUserInfo.CUST_NO.trimmed().isEmpty()) {
        if (PromptService::instance().messageBox(
                this, cmtError, captionOf(cmtError),
                tr("お客様の登録情報が不完全です。再度、「Velto会員登録」を行ってください。\r\n登録画面を起動します。よろしいですか？"),
                MsgButton::Ok | MsgButton::Cancel, MsgButton::Ok) == MsgButton::Ok &&
            OpenMemberRegistration)
            OpenMemberRegistration();
        return true;
    }
    return false;
}

void TfrmReDesignTrevo::TrevoClick()
{
    if (m_parts->FMyZadoFILE.PartsRec.empty())
        return;
    sbtnTrevo->setEnabled(false);
    const QPointer<TfrmReDesignTrevo> self(this);
    // On every return path the guard re-enables the button, provided the form still exists.
    const auto done = qScopeGuard([this, self] {
        if (self)
            sbtnTrevo->setEnabled(true);
    });
    if (trevoRefused())
        return;
    TZadoParts &part = m_parts->FMyZadoFILE.PartsRec.front();
    // serviceRequest receives a callback that checks a code with a fresh TZezInterMan.
    const Trevo::ServiceRequest request =
        Trevo::serviceRequest(part, m_comm.WorkStatus().RootPath(), [](const QString &code) {
            TZezInterMan check;
            return check.ZezCheckCode(code);
        });
    // A refused request shows its message as a warning or as an error, depending on the request.
    if (!request.ok) {
        if (request.warning)
            ShowWarningMessage(request.message, this);
        else
            ShowErrorMessage(request.message, this);
        return;
    }
    TfrmTrevoWeb::ShowFor(m_comm, request.sinacd, request.sinacdOrg, this);
}

void TfrmReDesignTrevo::PreviewClick()
{
    if (m_parts->FMyZadoFILE.PartsRec.empty())
        return;
    // The tag set by fillSheet decides between the drawing stored in the file and one generated by
    // the list window.
    if (sbtnPreview->property(kPreviewTag).toInt() == kQuotedPartTag)
        showEmbeddedDrawing();
    else
        m_parts->OutputDrawing(false);
}

void TfrmReDesignTrevo::showEmbeddedDrawing()
{
    ShowStoredDrawing(m_comm, m_parts->FMyZadoFILE.PartsRec.front(), this);
}

bool TfrmReDesignTrevo::ZuKousinClick()
{
    if (m_parts->FMyZadoFILE.PartsRec.empty() || lbFileName->text().isEmpty())
        return false;
    // Field order must match TitleTexts; the remark comes last.
    const Trevo::TitleTexts texts{edtUserSinaname->text(), edtUserSinacd->text(), edtBuban->text(),
                                  edtSuryo->text(),        edtKenzu->text(),      edtSekkei->text(),
                                  edtSeizu->text(),        edtShamei->text(),     edtWeight->text(),
                                  memZuBikou->toPlainText()};
    QString badField;
    // applyTitleTexts validates the numeric fields and stamps the current time. When it refuses,
    // badField names the field whose value is outside 0 to 65535.
    if (!Trevo::applyTitleTexts(m_parts->FMyZadoFILE.PartsRec.front(), texts, QDateTime::currentDateTime(),
                                &badField)) {
        ShowErrorMessage(tr("%1は0～65535の範囲で入力してください").arg(badField), this);
        return false;
    }
    const bool written = m_parts->WriteFile(QDir(m_parts->CurrentFolder()).filePath(lbFileName->text()));
    // When writing fails, the sheet stays edited and the update button stays enabled for another
    // try.
    setEditedState(!written);
    QCoreApplication::processEvents();
    // Pending events run before the list re-reads the folder, so the list shows the written file.
    m_parts->UpdateDisp();
    return written;
}

bool TfrmReDesignTrevo::GetNameClick()
{
    if (m_parts->FMyZadoFILE.PartsRec.empty() || lbFileName->text().isEmpty())
        return false;
    TZadoParts &part = m_parts->FMyZadoFILE.PartsRec.front();
    const QString name = Engine::GetTypeName(text(part.CatalogCD), m_comm.WorkStatus().RootPath());
    // Nothing is written when the catalogue gives no name or the same name as shown.
    if (name.isEmpty() || name == edtSinaname->text())
        return false;
    edtSinaname->setText(name);
    setText(part.SinaNm, name);
    if (!m_parts->WriteFile(QDir(m_parts->CurrentFolder()).filePath(lbFileName->text()))) {
        ShowErrorMessage(tr("Holven商品名の更新に失敗しました"), this);
        return false;
    }
    // Re-reading the row refills the sheet from the written file.
    rowSelected();
    return true;
}

TfrmReDesignTrevo *OpenReDesignTrevo(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder,
                                     const QString &file)
{
    // The work window gives the open page of this name or builds one with the lambda. The cast
    // relies on that page always being a TfrmReDesignTrevo.
    auto *form = static_cast<TfrmReDesignTrevo *>(
        work.OpenSinglePage(u"TfrmReDesignTrevo"_s, [&comm, &work] { return new TfrmReDesignTrevo(comm, work); }));
    // A file given without a folder is shown in its own folder.
    form->ShowLocation(folder.isEmpty() && !file.isEmpty() ? QFileInfo(file).absolutePath() : folder, file);
    return form;
}

} // namespace Velto
