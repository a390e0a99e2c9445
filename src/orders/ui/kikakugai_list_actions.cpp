// The quotation list's actions on the selected or checked requests, and opening the list.
#include "orders/ui/kikakugai_list.h"

#include "app/comm_data.h"
#include "app/error_report.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "orders/kikakugai_store.h"
#include "orders/ui/kikakugai_drawing.h"
#include "orders/ui/save_parts_name.h"
#include "parts/velto_nvf.h"
#include "server/sql_client.h"
#include "windows/orvo_login.h"
#include "windows/velto_work.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Returns the work status's live SQL session. When there is none it throws SqlError, so callers
// inside guarded get an error message instead of a null session.
SqlSession &sessionOf(TCommDataM &comm)
{
    SqlSession *sql = comm.WorkStatus().Sql();
    if (!sql)
        throw SqlError(
            QCoreApplication::translate("Velto::TfrmKikakugaiList", "サーバーに接続されていません"));
    return *sql;
}

// Shows an information box with a single OK button. It is used for the success messages after
// saving a part and after replacing a drawing.
void information(const QString &text, QWidget *owner)
{
    PromptService::instance().messageBox(owner, cmtInformation, captionOf(cmtInformation), text,
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
}

} // namespace

// Loads the record the request form will show and opens the form in `mode`. emNew builds a fresh
// TVeltoMitumori from the code and name given by SetNewRequest and uses the signed-in UserInfo.
// Other modes read the selected row's request from the server into VeltoMitumori and WebUserInfo.
// The list is searched again only when the form reports OK.
bool TfrmKikakugaiList::OpenRequest(TERMode mode)
{
    // This is set inside the guarded work and read after it, so the refreshing search starts once
    // guarded has finished.
    bool refresh = false;
    guarded([this, mode, &refresh] {
        TUserInfo *user = &UserInfo;
        if (mode == TERMode::emNew) {
            // Without a catalogue code there is nothing to request, so an emNew call does nothing
            // and refresh stays false.
            if (FCatalogCode.isEmpty())
                return;
            // Resetting the whole record first keeps no field of a previously viewed request in
            // the new one.
            VeltoMitumori = TVeltoMitumori{};
            FixedText::setText(VeltoMitumori.CatalogCode, FCatalogCode);
            FixedText::setText(VeltoMitumori.SinaNM, FSinaNM);
        } else {
            const Kikakugai::ListRow *row = SelectedRow();
            // A row without UKE_NO cannot be looked up on the server, so viewing and answering
            // stop here with an error.
            if (!row || row->UKE_NO.isEmpty()) {
                ShowErrorMessage(tr("見積確認・条件変更:選択した部品情報が欠落しているため、処理できません"),
                                 this);
                return;
            }
            if (!Kikakugai::ReadRequest(sessionOf(m_comm), row->UKE_NO, VeltoMitumori, WebUserInfo)) {
                ShowErrorMessage(tr("データが見つかりません＝") + row->UKE_NO, this);
                return;
            }
            // From here the form gets the customer read with the request, not the signed-in one.
            user = &WebUserInfo;
        }
        FERMode = mode;
        // A customer record with an empty CST_CD stops the form in every mode.
        if (fixedText(user->CST_CD).isEmpty()) {
            ShowErrorMessage(tr("お客様登録情報が不完全です。処理を中止します"), this);
            return;
        }
        QString newUkeNo;
        // With no OpenForm set, refresh is false and nothing opens.
        refresh = OpenForm && OpenForm(mode, *user, VeltoMitumori, &FZadoParts, &newUkeNo);
        // An empty answer leaves an earlier FNewUke_No in place.
        if (!newUkeNo.isEmpty())
            FNewUke_No = newUkeNo;
    });
    if (refresh)
        btnSearchClick();
    return refresh;
}

void TfrmKikakugaiList::btnViewClick()
{
    // A call made while the button is disabled does nothing.
    if (btnView->isEnabled())
        OpenRequest(TERMode::emRoy);
}

void TfrmKikakugaiList::btnAnswerClick()
{
    if (btnAnswer->isEnabled())
        OpenRequest(TERMode::emAns);
}

// Cancels every checked row, not the selected one, after asking for a reason. Each row gets its
// own server batch built with the session login and today's date. Then its STATUS becomes "9" and
// its status column is redrawn, so the list shows the change without a new search.
void TfrmKikakugaiList::btnCancelClick()
{
    guarded([this] {
        std::vector<QTreeWidgetItem *> checked;
        for (int i = 0; i < lvERList->topLevelItemCount(); ++i)
            if (lvERList->topLevelItem(i)->checkState(0) == Qt::Checked)
                checked.push_back(lvERList->topLevelItem(i));
        if (checked.empty()) {
            ShowErrorMessage(tr("取消対象となる見積依頼が選択されていません"), this);
            return;
        }
        // No value means the prompt was cancelled, which returns silently. An empty string means
        // OK with nothing typed, which warns, because a cancellation must carry a comment.
        const auto entered = PromptService::instance().inputBox(
            this, tr("見積依頼取消のコメント入力"),
            tr("取消の理由、コメントを簡単にご記入ください\r\n(半角100文字以内）"), QString());
        if (!entered)
            return;
        if (entered->isEmpty()) {
            ShowWarningMessage(tr("見積依頼取消のコメントは必ず入力してください"), this);
            return;
        }
        const QString comment = Kikakugai::CancelComment(*entered);
        SqlSession &sql = sessionOf(m_comm);
        const QString login = m_comm.WorkStatus().NowUserInfo.LOGINID;
        for (QTreeWidgetItem *item : checked) {
            // Each item's UserRole data is its row's index in m_rows, so the row is found whatever
            // the display order; at() throws when the index is out of range.
            auto &row = m_rows.at(item->data(0, Qt::UserRole).toULongLong());
            // Rows are cancelled one at a time. If a batch throws, the earlier rows are already
            // cancelled and marked and the later ones are untouched.
            Kikakugai::RunBatch(sql, Kikakugai::CancelBatch(row, login, comment, QDate::currentDate()));
            row.STATUS = u"9"_s;
            item->setText(1, Kikakugai::StatusText(u'9', FAdmin));
            AddLog(tr("お問合せ番号：") + row.QUENO + tr(" を取消処理しました"));
        }
    });
}

// The part name is asked before guarded starts, so the dialog is not shown under the busy mark;
// cancelling it ends the action.
void TfrmKikakugaiList::btnSavePartClick()
{
    const Kikakugai::ListRow *row = SelectedRow();
    if (!row || FisWorking)
        return;
    const QString code = row->SINACD.trimmed();
    const std::optional<QString> name = AskPartName ? AskPartName(code) : std::nullopt;
    if (!name)
        return;
    guarded([this, row, code, &name] {
        const QTreeWidgetItem *item = lvERList->currentItem();
        // The current item must be checked and the row's status must be one of 5, 6 or A;
        // otherwise the save is refused and the status is shown.
        if (item->checkState(0) != Qt::Checked || !QStringView(u"56A").contains(row->status())) {
            ShowErrorMessage(tr("現在、部品を保存できる状態にありません。ERR=") + row->STATUS, this);
            return;
        }
        // The job carries the request number, the order code, the chosen name, the registered
        // system version and the "pdfs" folder under IniFolder. Its progress text goes to the
        // list's log.
        Kikakugai::SavePartJob job;
        job.ukeNo = row->UKE_NO;
        job.orderCode = code;
        job.partName = *name;
        job.sysVer = m_comm.WorkStatus().REG_SysVer();
        job.drawingFolder = m_comm.IniFolder + u"pdfs"_s;
        job.log = [this](const QString &text) { AddLog(text); };
        TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
        if (Kikakugai::SaveAsPartFile(sessionOf(m_comm), nvf, job))
            information(code + tr(" を部品を保存しました"), this);
    });
}

void TfrmKikakugaiList::btnDrawClick()
{
    guarded([this] {
        const Kikakugai::ListRow *row = SelectedRow();
        if (!row)
            return;
        // Besides the row's number, sequence, drawing kind, management key and status, the job
        // carries the administrator flag and whether the user-drawing box is ticked.
        RequestDrawingJob job{row->UKE_NO,   row->SEQ, row->DRAW_KIND,          row->ERKANRI_KEY,
                              row->status(), FAdmin,   chkUserDraw->isChecked()};
        ShowRequestDrawing(m_comm, job, this, [this](const QString &text) { AddLog(text); });
    });
}

// Runs outside guarded and only skips while other work runs. It does nothing without a work area
// or an OpenDesign handler.
void TfrmKikakugaiList::btnRedesignClick()
{
    if (FisWorking)
        return;
    if (PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation),
                                             tr("設計画面に戻り、依頼のし直しとなります。よろしいですか？"),
                                             MsgButton::Yes | MsgButton::Cancel,
                                             MsgButton::Yes) != MsgButton::Yes)
        return;
    const Kikakugai::ListRow *row = SelectedRow();
    if (!row) {
        ShowWarningMessage(tr("対象の見積が選択されていません"), this);
        return;
    }
    if (m_work && OpenDesign)
        OpenDesign(*m_work, row->CATALOGCODE);
}

// Writes the chosen TIFF or PDF file in two places: first to the request detail row found by the
// row's SEQ, then to the drawing header row found by the order code. A revision entry is written
// between the two.
void TfrmKikakugaiList::btnReplaceClick()
{
    guarded([this] {
        const Kikakugai::ListRow *row = SelectedRow();
        if (!row)
            return;
        const QString file = PromptService::instance().openFile(
            this, QString(), QString(),
            TVeltoRWFile::dialogFilter(tr("TIFFファイル|*.tif|PDFファイル|*.pdf")));
        if (file.isEmpty())
            return;
        const QString kind = Kikakugai::DrawKindOfFile(file);
        const QString code = row->SINACD.trimmed();
        if (PromptService::instance().messageBox(
                this, cmtConfirmation, captionOf(cmtConfirmation),
                tr("発注型式：") + code + u"\r\n"_s + tr("上記の登録図面を差し替えします。よろしいですか？"),
                MsgButton::Yes | MsgButton::Cancel, MsgButton::Yes) != MsgButton::Yes)
            return;
        // The drawing updates need the SqlClient interface, so a session of any other type is
        // treated like no connection.
        auto *client = dynamic_cast<SqlClient *>(&sessionOf(m_comm));
        if (!client)
            throw SqlError(tr("サーバーに接続されていません"));
        bool numeric = false;
        // SEQ is held as text. A value that does not parse as a number cannot address the detail
        // row and is reported like a missing record.
        const qint64 seq = row->SEQ.toLongLong(&numeric);
        if (!numeric)
            throw SqlError(tr("データが見つかりません＝") + row->UKE_NO);
        client->UpdDrawDataNonCmpress(u"VELTO_ER_DETAIL"_s, u"SEQ"_s, seq, {u"DRAW_KIND"_s}, {kind},
                                      u"DRAWDATA"_s, file);
        TWorkStatus &ws = m_comm.WorkStatus();
        Kikakugai::RunBatch(*client,
                            {Kikakugai::RevisionSql(row->UKE_NO, ws.NowUserInfo.LOGINID, row->VER.toInt(),
                                                    tr("図面差し替え実行：") + ws.NowUserInfo.TantouNM,
                                                    QDate::currentDate())});
        const Kikakugai::Statement drawh = Kikakugai::DrawhSql(code);
        client->Run(drawh.sql, drawh.values);
        // Zero or several header rows stop the work before the header drawing changes. The detail
        // drawing and the revision entry written above stay in place.
        if (client->GetRecordCount() != 1) {
            ShowErrorMessage(tr("VELTO_DRAWH.SIANCD = ") + code + tr(" 該当データがありません"), this);
            return;
        }
        const qint64 seqh = client->GetValueAsString(u"SEQH"_s).toLongLong();
        client->UpdateDrawData(u"VELTO_DRAWH"_s, u"SEQH"_s, seqh, {u"DRAW_KIND"_s}, {kind}, u"CHANGEDATA"_s,
                               file);
        information(tr("図面差し替えを完了しました"), this);
    });
}

// The code sent with the report is the handed-over part's Velto code, or its catalogue code when
// the Velto code is empty.
void TfrmKikakugaiList::btnErrReportClick()
{
    QString code = FixedText::text(FZadoParts.VeltoCD);
    if (code.isEmpty())
        code = FixedText::text(FZadoParts.CatalogCD);
    OpenErrorReportForm(m_comm, m_comm.WorkStatus().isOnline(), u"3"_s, code, this);
}

// Opens or selects the tab through OpenSinglePage; the lambda builds and wires a new form when one
// is needed. A non-empty catalogue code is passed to SetNewRequest on every call, with an empty
// part record when `parts` is null.
TfrmKikakugaiList *OpenKikakugaiList(TCommDataM &comm, TfrmVeltoWork &work, const QString &catalogCode,
                                     const TZadoParts *parts, const QString &sinaNM)
{
    auto *list = static_cast<TfrmKikakugaiList *>(work.OpenSinglePage(u"TfrmKikakugaiList"_s, [&comm, &work] {
        auto *form = new TfrmKikakugaiList(comm, &work);
        // Returns 1 with the window's user info, taking LOGINID from the typed ID when the record
        // leaves it empty. Otherwise it returns -1 when MResult is -1 and 0 for any other outcome.
        form->LoginCheck = [&comm](QWidget *owner, TUserInfo &info) {
            TfrmORVOLogin login(comm, owner);
            login.SetAutoLogin(true);
            login.SetTitle(TfrmKikakugaiList::tr("自動ログインします。"));
            login.SetDoLoginCheck(true);
            login.SetCheckMode(2);
            login.exec();
            if (login.LoginOK()) {
                info = login.UserInfo;
                if (fixedText(info.LOGINID).isEmpty())
                    setFixedText(info.LOGINID, login.LoginID().trimmed());
                return 1;
            }
            return login.MResult() == -1 ? -1 : 0;
        };
        form->AskPartName = [form](const QString &code) { return TfrmSavePartsName::Ask(code, form); };
        form->OpenForm = KikakugaiRequestForm(comm, form);
        return form;
    }));
    if (list && !catalogCode.isEmpty())
        list->SetNewRequest(catalogCode, sinaNM, parts ? *parts : TZadoParts{});
    return list;
}

} // namespace Velto
