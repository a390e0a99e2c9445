/*
 * Builds the product search pop-up: a parts-list job, code and name fields each with a search
 * button, a hidden page field, and a similar-product job. The three recent-value lists live in one
 * KensakuLists shared by the button lambdas. search takes the field's value, records it in the
 * matching list, and chooses the job through the base pop-up.
 */
#include "windows/pop_kensaku.h"

#include "app/text_functions.h"
#include "app/ui/key_press_filter.h"
#include "windows/mru_list.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// A row for a field and its search button.
QHBoxLayout *fieldRow(QVBoxLayout *body, QLineEdit *edit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    body->addLayout(row);
    return row;
}

} // namespace

struct KensakuLists
{
    TMruList rilo{u"frmPopKensaku.MRUListRilo"_s};
    TMruList name{u"frmPopKensaku.MRUListName"_s};
    TMruList page{u"frmPopKensaku.MRUListPage"_s};
};

TfrmPopKensaku::TfrmPopKensaku(const QString &align, QWidget *parent)
    : TfrmPopWinBase(tr("　商品検索"), align, parent)
{
    setObjectName(u"frmPopKensaku"_s);
    // Each of the three lambdas holds a copy of the shared pointer, which keeps the lists alive
    // after the constructor returns.
    auto lists = std::make_shared<KensakuLists>();

    AddJobButton(tr("部品一覧から探す"), JobPartsList);

    m_code = new QLineEdit(this);
    m_code->setObjectName(u"edtCode"_s);
    m_code->setToolTip(tr("末尾の＊で前方一致、先頭の＊で部分一致の検索をします"));
    // The completer list is fixed at construction, so values added later appear only in a pop-up
    // built afterwards.
    m_code->setCompleter(new QCompleter(lists->rilo.Items(), m_code));
    connect(m_code, &QLineEdit::textEdited, m_code, [this](const QString &text) {
        const int pos = m_code->cursorPosition();
        m_code->setText(text.toUpper());
        m_code->setCursorPosition(pos);
    });
    auto *codeButton = AddJobButton(tr("型式で検索"), JobCode, [this, lists] { search(m_code, lists->rilo, JobCode); }, fieldRow(Body(), m_code));
    // Enter in a field clicks its button, so it goes through the same checks in search.
    connect(m_code, &QLineEdit::returnPressed, codeButton, &QPushButton::click);

    m_name = new QLineEdit(this);
    m_name->setObjectName(u"edtName"_s);
    m_name->setToolTip(tr("常に部分一致検索となります（検索では、ひらがな、カタカナの区別をしません）"));
    m_name->setCompleter(new QCompleter(lists->name.Items(), m_name));
    auto *nameButton = AddJobButton(tr("名称で検索"), JobName, [this, lists] { search(m_name, lists->name, JobName); }, fieldRow(Body(), m_name));
    connect(m_name, &QLineEdit::returnPressed, nameButton, &QPushButton::click);

    // The page search is kept for catalogues with page numbers; hidden in this one.
    m_page = new QLineEdit(this);
    m_page->setObjectName(u"edtPage"_s);
    KeyPressFilter::install(m_page, DigitKeyFilter);
    auto *pageButton = AddJobButton(tr("ページで検索"), JobPage, [this, lists] { search(m_page, lists->page, JobPage); }, fieldRow(Body(), m_page));
    connect(m_page, &QLineEdit::returnPressed, pageButton, &QPushButton::click);
    m_page->hide();
    pageButton->hide();

    AddJobButton(tr("標準部品型式からVelto類似商品を検索"), JobSimilar);
}

TfrmPopKensaku::~TfrmPopKensaku() = default;

QString TfrmPopKensaku::Code() const
{
    // ToHalfWidth runs before upper-casing; this normalised form is what a code search records and
    // what callers read.
    return ToHalfWidth(m_code->text().trimmed()).toUpper();
}

QString TfrmPopKensaku::PartName() const
{
    return m_name->text().trimmed();
}

QString TfrmPopKensaku::Page() const
{
    return m_page->text().trimmed();
}

void TfrmPopKensaku::search(QLineEdit *edit, TMruList &list, int job)
{
    // Only the code field is normalised; name and page values are just trimmed.
    const QString value = edit == m_code ? Code() : edit->text().trimmed();
    // With an empty value or an unavailable job, nothing is recorded and no job is chosen.
    if (value.isEmpty() || !JobAvailable(job))
        return;
    list.Add(value);
    Choose(job);
}

} // namespace Velto
