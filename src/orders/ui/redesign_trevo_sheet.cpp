// The controls of the re-design sheet beside the saved-parts list.
#include "orders/ui/redesign_trevo_form.h"

#include "app/comm_data.h"
#include "app/ui/key_press_filter.h"
#include "parts/ui/file_mente_comm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace Velto {

using namespace Qt::StringLiterals;

// Lays out a three-column grid of caption, field and optional extra widget. The local lambdas
// create widgets owned by the sheet with object names, and `line` moves on to the next row. The
// widgets are stored in the members that clearSheet and fillSheet fill.
QWidget *TfrmReDesignTrevo::buildSheet()
{
    auto *sheet = new QWidget(this);
    sheet->setObjectName(u"plSheet"_s);
    auto *grid = new QGridLayout(sheet);
    int row = 0;
    const auto label = [sheet](const QString &caption, const char *name = nullptr) {
        auto *l = new QLabel(caption, sheet);
        if (name)
            l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // A maxLength of 0 keeps the line edit's default limit.
    const auto edit = [sheet](const char *name, int maxLength, const QString &hint = {}) {
        auto *e = new QLineEdit(sheet);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setToolTip(hint);
        return e;
    };
    const auto readOnly = [&edit](const char *name) {
        QLineEdit *e = edit(name, 0);
        e->setReadOnly(true);
        return e;
    };
    // A caption and its field, with an optional third widget beside the field.
    const auto line = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        grid->addWidget(label(caption), row, 0);
        // Without an extra widget, the field spans both remaining columns.
        grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    // Puts a field and a digit-count label side by side and returns that label, so fillSheet can
    // write the code's length into it.
    const auto keta = [&](const char *name, QLineEdit *field, const QString &caption) {
        auto *box = new QWidget(sheet);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field, 1);
        h->addWidget(label(tr("桁数：")));
        QLabel *count = label(QString(), name);
        h->addWidget(count);
        line(caption, box);
        return count;
    };

    edtSinaname = readOnly("edtSinaname");
    sbtnGetName = new QPushButton(u"..."_s, sheet);
    sbtnGetName->setObjectName(u"sbtnGetName"_s);
    sbtnGetName->setToolTip(tr("Holven商品名を取得"));
    line(tr("Holven商品名："), edtSinaname, sbtnGetName);
    edtSinacd = readOnly("edtSinacd");
    lbSinaKeta = keta("lbSinaKeta", edtSinacd, tr("Holven発注型式："));
    edtRilotancd = readOnly("edtRilotancd");
    lbRiloKeta = keta("lbRiloKeta", edtRilotancd, tr("Rilo短コード："));
    edtRilocd = readOnly("edtRilocd");
    line(tr("RiloCode："), edtRilocd);
    lbSaveday = label(QString(), "lbSaveday");
    line(tr("作成日時："), lbSaveday);
    lbKousinday = label(QString(), "lbKousinday");
    line(tr("更新日時："), lbKousinday);
    lbTrevo = label(QString(), "lbTrevo");
    line(tr("追加工Trevo："), lbTrevo);
    lbFileName = label(QString(), "lbFileName");
    line(tr("ﾌｧｲﾙ名："), lbFileName);
    edtMate = readOnly("edtMate");
    line(tr("材質："), edtMate);
    lbFace = label(tr("表面処理："), "lbFace");
    edtFace = readOnly("edtFace");
    // Surface and heat are placed by hand rather than through `line`, because their caption labels
    // are members whose text fillSheet replaces.
    grid->addWidget(lbFace, row, 0);
    grid->addWidget(edtFace, row++, 1, 1, 2);
    lbNetu = label(tr("熱処理："), "lbNetu");
    edtNetu = readOnly("edtNetu");
    grid->addWidget(lbNetu, row, 0);
    grid->addWidget(edtNetu, row++, 1, 1, 2);

    lbDrawInfo = label(tr("選択部品の図面情報（編集可）："), "lbDrawInfo");
    grid->addWidget(lbDrawInfo, row++, 0, 1, 3);
    // The limits are those of the part record's fields, so nothing typed is cut when written.
    edtUserSinaname = edit("edtUserSinaname", 60, tr("半角60文字以内"));
    line(tr("名称："), edtUserSinaname);
    edtUserSinacd = edit("edtUserSinacd", 74, tr("半角英数74文字以内"));
    line(tr("図番："), edtUserSinacd);
    edtBuban = edit("edtBuban", 4);
    line(tr("部番："), edtBuban);
    edtSuryo = edit("edtSuryo", 5);
    line(tr("数量："), edtSuryo);
    edtKenzu = edit("edtKenzu", 10);
    line(tr("検図："), edtKenzu);
    edtSekkei = edit("edtSekkei", 10);
    line(tr("設計："), edtSekkei);
    edtSeizu = edit("edtSeizu", 10);
    line(tr("製図："), edtSeizu);
    edtShamei = edit("edtShamei", 30);
    line(tr("社名："), edtShamei);
    edtWeight = edit("edtWeight", 20);
    line(tr("重量(ｸﾞﾗﾑ)："), edtWeight);
    memZuBikou = new QPlainTextEdit(sheet);
    memZuBikou->setObjectName(u"memZuBikou"_s);
    memZuBikou->setFixedHeight(60);
    // Codes and names at least as wide as they usually are.
    const auto wideAs = [](QLineEdit *e, int count, QChar typical) {
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(count, typical)) + 12);
    };
    for (QLineEdit *code : {edtSinacd, edtRilotancd, edtRilocd, edtUserSinacd})
        wideAs(code, 24, u'0');
    for (QLineEdit *name : {edtSinaname, edtUserSinaname, edtShamei})
        wideAs(name, 10, QChar(0x6F22));
    line(tr("備考："), memZuBikou);
    // The hint sits under the remark in the field columns.
    grid->addWidget(label(tr("(半角200文字以内。改行はできません)")), row++, 1, 1, 2);

    const auto button = [sheet](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, sheet);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    sbtnReDesign = button("sbtnReDesign", tr(" 設計変更"));
    sbtnTrevo = button("sbtnTrevo", tr("追加工Trevo"));
    sbtnPreview = button("sbtnPreview", tr("図面表示"));
    // The CR is dropped so the caption breaks on the LF alone.
    sbtnZuKousin = button("sbtnZuKousin", tr("図面情報\r\n　更新！").remove(u'\r'));
    lbChgPdf = button("lbChgPdf", tr("図面表示方法切替"));
    lbChgPdf->setFlat(true);
    QPushButton *refresh = button("sbtnUpdateDisp", tr("表示更新"));
    auto *buttons = new QGridLayout;
    buttons->addWidget(sbtnReDesign, 0, 0);
    buttons->addWidget(sbtnTrevo, 0, 1);
    buttons->addWidget(sbtnPreview, 1, 0);
    buttons->addWidget(sbtnZuKousin, 1, 1);
    buttons->addWidget(refresh, 2, 0);
    buttons->addWidget(lbChgPdf, 2, 1);
    grid->addLayout(buttons, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);

    connect(sbtnGetName, &QPushButton::clicked, this, [this] { GetNameClick(); });
    connect(sbtnReDesign, &QPushButton::clicked, this, [this] { ReDesignClick(); });
    connect(sbtnTrevo, &QPushButton::clicked, this, [this] { TrevoClick(); });
    connect(sbtnPreview, &QPushButton::clicked, this, [this] { PreviewClick(); });
    connect(sbtnZuKousin, &QPushButton::clicked, this, [this] { ZuKousinClick(); });
    connect(refresh, &QPushButton::clicked, this, [this] { UpdateDisp(); });
    connect(lbChgPdf, &QPushButton::clicked, this, [this] {
        // Each click flips the PDF viewer choice and saves it at once under SETTING, so the next
        // drawing uses the new mode.
        m_comm.OpenPDFViewer = !m_comm.OpenPDFViewer;
        m_comm.IniCtrl.writeBool(u"SETTING"_s, u"OpenPDFViewer"_s, m_comm.OpenPDFViewer);
        m_comm.IniCtrl.save();
    });
    for (QLineEdit *e : titleEdits())
        connect(e, &QLineEdit::textEdited, this, [this] { setEditedState(true); });
    // textChanged also fires when the remark is set in code, which is why this handler checks
    // m_filling.
    connect(memZuBikou, &QPlainTextEdit::textChanged, this, [this] {
        KeepSingleLine(memZuBikou, 200); // the drawing remark: one line
        if (!m_filling)
            setEditedState(true);
    });
    return sheet;
}

void TfrmReDesignTrevo::buildMenu()
{
    // The menu belongs to the list window; this form changes its drawing entry and adds its own
    // entries.
    QMenu *menu = m_parts->pmList;
    // The list's own drawing item shows a quoted part's drawing as the sheet's button does.
    for (QAction *action : menu->actions()) {
        // The entry is found by its translated caption in the list window's translation context. A
        // renamed caption would leave pmPreview null.
        if (action->text() == TfrmFileMenteComm::tr("図面表示")) {
            pmPreview = action;
            // Every existing handler is disconnected, so the entry runs only PreviewClick, which
            // handles quoted parts.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { PreviewClick(); });
        }
    }
    // When the menu is empty, first is null, and the insertions then append to the end of the
    // menu.
    QAction *first = menu->actions().value(0);
    pmReDesign = new QAction(tr("設計変更"), menu);
    pmTrevo = new QAction(tr("Trevo"), menu);
    // Re-design and Trevo go above the list's own entries, followed by a separator.
    menu->insertActions(first, {pmReDesign, pmTrevo});
    menu->insertSeparator(first);
    connect(pmReDesign, &QAction::triggered, this, [this] { ReDesignClick(); });
    connect(pmTrevo, &QAction::triggered, this, [this] { TrevoClick(); });
}

QList<QLineEdit *> TfrmReDesignTrevo::titleEdits() const
{
    // This order is shared by fillSheet's values, setTitleEditable and the edited-state
    // connections.
    return {edtUserSinaname, edtUserSinacd, edtBuban,  edtSuryo,  edtKenzu,
            edtSekkei,       edtSeizu,      edtShamei, edtWeight};
}

} // namespace Velto
