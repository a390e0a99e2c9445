/*
 * Runs the club registration as a stack of pages: login, profile, questions and a fax application
 * page. CheckClick authenticates the ID and password through the work status, fills the profile
 * fields from the user found and then allows the move onward. RegisterClick checks the question
 * answers and hands them, together with any typed customer code, to the member registration
 * object, which is also used to cancel a registration and to enter a member ID received by fax.
 * SetPage takes stack indices, so the order of the addWidget calls decides which page each page
 * constant selects.
 */
#include "windows/kaiin_touroku.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/web_address.h"
#include "app/work_status.h"
#include "windows/login_windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QLabel *textLabel(const QString &text, QWidget *parent)
{
    // The texts break lines with "\r\n". Removing the '\r' from a copy leaves '\n', where the
    // label breaks the line.
    auto *label = new QLabel(QString(text).remove(u'\r'), parent);
    label->setWordWrap(true);
    return label;
}

QLabel *linkLabel(const QString &text, QWidget *parent, std::function<void()> action)
{
    // The text is escaped because the label shows rich text. The href value is never read, so
    // activating the link just runs the action.
    auto *label = new QLabel(u"<a href=\"link\">"_s + text.toHtmlEscaped() + u"</a>"_s, parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The action is moved into the connection, which the label owns, so it lives as long as the
    // label.
    QObject::connect(label, &QLabel::linkActivated, label, [action = std::move(action)] { action(); });
    return label;
}

} // namespace

TfrmKaiinTouroku::TfrmKaiinTouroku(TCommDataM &commData, QWidget *parent)
    : QDialog(parent), m_comm(commData), m_registration(commData)
{
    setWindowTitle(tr("Veltoクラブ会員登録"));
    setModal(true);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildLoginPage());
    m_pages->addWidget(buildProfilePage());
    m_pages->addWidget(buildQuestionPage());
    m_pages->addWidget(buildFaxPage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    EnterMovesFocus(this);
    SetPage(pgLogin);
}

QPushButton *TfrmKaiinTouroku::button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(QString(text).remove(u'\r'), parent);
    // With auto-default off, pressing Enter in a line edit does not click one of these buttons.
    b->setAutoDefault(false);
    return b;
}

QString TfrmKaiinTouroku::browserText(const QString &section, const QString &key, const QString &def) const
{
    // The "URLS" section is answered by WebUrl. Every other section is read from the browser ini,
    // with def as the fallback.
    if (section == "URLS"_L1)
        return WebUrl(m_comm, key, def);
    return m_comm.BrowserIniCtrl.readString(section, key, def);
}

void TfrmKaiinTouroku::openPdf(const QString &key, const QString &defaultName)
{
    // The PDF's file name comes from the "PDF" section under key, or defaultName when the key is
    // absent, and is looked for in the pdf folder beside the program.
    PromptService::instance().openWithSystem(m_comm.ExePath + u"/pdf/"_s
                                             + browserText(u"PDF"_s, key, defaultName));
}

void TfrmKaiinTouroku::showInformation(const QString &text)
{
    PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), text,
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
}

QWidget *TfrmKaiinTouroku::buildLoginPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(tr("Veltoクラブ会員登録には、ＯＲＶＯのログインIDとパスワードによる認証が必要です。"), page));
    m_id = new QLineEdit(page);
    m_id->setMaxLength(50);
    m_password = new QLineEdit(page);
    m_password->setMaxLength(15);
    m_password->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    form->addRow(tr("ログインID："), m_id);
    form->addRow(tr("パスワード："), m_password);
    layout->addLayout(form);

    m_check = button(tr("認　証　チ　ェ　ッ　ク　！"), page);
    m_next = button(tr("次へ"), page);
    // Next stays disabled until CheckClick succeeds.
    m_next->setEnabled(false);
    m_later = button(tr("後で登録、先ずVeltoを使う"), page);
    QPushButton *getId = button(tr("I D 取 得"), page);
    QPushButton *overview = button(tr("Velto機能概要\r\n  (PDF)"), page);
    QPushButton *forgotten = button(tr("ＩＤを忘れた方はこちら"), page);
    connect(m_check, &QPushButton::clicked, this, &TfrmKaiinTouroku::CheckClick);
    connect(m_next, &QPushButton::clicked, this, [this] { SetPage(pgProfile); });
    connect(m_later, &QPushButton::clicked, this, &QDialog::reject);
    connect(getId, &QPushButton::clicked, this, [this] {
        PromptService::instance().openWithSystem(browserText(u"URLS"_s, u"URL_ID_TOUROKU"_s));
    });
    connect(overview, &QPushButton::clicked, this,
            [this] { openPdf(u"TOUROKU_PDF"_s, u"Web接続状況別の利用可否.pdf"_s); });
    connect(forgotten, &QPushButton::clicked, this, &TfrmKaiinTouroku::IdForgottenClick);
    // The URL is read once when the page is built and is also shown as the link's tooltip.
    const QString pwFind = browserText(u"URLS"_s, u"URL_PW_FIND"_s);
    QLabel *pwLink = linkLabel(tr("パスワードを忘れた方はこちら"), page,
                               [pwFind] { PromptService::instance().openWithSystem(pwFind); });
    pwLink->setToolTip(pwFind);

    auto *row = new QHBoxLayout;
    row->addWidget(m_check);
    row->addWidget(m_next);
    layout->addLayout(row);
    auto *help = new QHBoxLayout;
    help->addWidget(getId);
    help->addWidget(overview);
    help->addWidget(forgotten);
    layout->addLayout(help);
    layout->addWidget(pwLink);
    layout->addStretch();
    layout->addWidget(m_later);
    return page;
}

QWidget *TfrmKaiinTouroku::buildProfilePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(tr("認証チェックが完了しました"), page));
    m_tokuCd = new QLineEdit(page);
    m_tokuCd->setMaxLength(6);
    m_name = new QLineEdit(page);
    m_busho = new QLineEdit(page);
    auto *code = new QHBoxLayout;
    code->addWidget(m_tokuCd);
    code->addWidget(new QLabel(tr("（数字6桁）"), page));
    auto *form = new QFormLayout;
    form->addRow(tr("お客様コード："), code);
    form->addRow(tr("お名前："), m_name);
    form->addRow(tr("部署名："), m_busho);
    layout->addLayout(form);
    layout->addWidget(textLabel(tr("お客様コードが表示されない場合は入力ください。\r\n＊取引口座未開設、コードが分からない場合は空白のままお進みください。"), page));
    // The account-opening URL is taken from the work status when the page is built and captured by
    // value.
    const QString account = m_comm.WorkStatus().VeltowIni.URLOrvo_Top;
    layout->addWidget(linkLabel(tr("取引口座の開設はこちら"), page,
                                [account] { PromptService::instance().openWithSystem(account); }));
    layout->addWidget(linkLabel(tr("お客様コードはここで調べられます"), page,
                                [this] { openPdf(u"FINDTOKUCD_PDF"_s, u"お客様コードの調べ方.pdf"_s); }));
    layout->addStretch();
    QPushButton *next = button(tr("次へ"), page);
    connect(next, &QPushButton::clicked, this, [this] { SetPage(pgQuestions); });
    layout->addWidget(next, 0, Qt::AlignRight);
    return page;
}

QButtonGroup *TfrmKaiinTouroku::addQuestion(QWidget *page, const QString &question, const QStringList &choices)
{
    auto *box = new QGroupBox(question, page);
    auto *layout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(box);
    // Buttons are numbered from 1, so checkedId's -1 for no choice never collides with a real
    // answer.
    int number = 0;
    for (const QString &choice : choices) {
        auto *radio = new QRadioButton(choice, box);
        group->addButton(radio, ++number);
        layout->addWidget(radio);
    }
    // The page must already have a layout. buildQuestionPage creates one before the first call.
    page->layout()->addWidget(box);
    return group;
}

QWidget *TfrmKaiinTouroku::buildQuestionPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    // The groups carry the question numbers 1, 2, 6 and 7, and the mail checkbox is number 12,
    // which is the same numbering that Answers and ChooseAnswer use.
    m_q1 = addQuestion(page, tr("主なご担当業務は次のうちどれですか？"),
                       {tr("組立・製造などの現場"), tr("保全などの現場"), tr("メカ設計"), tr("エレ設計"),
                        tr("開発・技術"), tr("購買"), tr("その他")});
    m_q2 = addQuestion(page, tr("Veltoをご利用になるＰＣ環境は次のうちどれですか？"),
                       {tr("一台のＰＣ（ＩＤ１つ）をお一人で利用"), tr("一台のＰＣ（ＩＤ１つ）を複数の方で共用")});
    m_q6 = addQuestion(page, tr("御社の主な業種は次のうちどれですか？"),
                       {tr("社内用設備・装置の設計"), tr("外販用設備・装置の設計"), tr("その他")});
    m_q7 = addQuestion(page, tr("Veltoとブラケット選定サービスのセミナー開催をご希望されますか？"),
                       {tr("希望しない"), tr("既に開催済みのため不要"), tr("開催を希望する"), tr("詳しい話を聞きたい")});
    m_q12 = new QCheckBox(tr("「Veltoクラブ」の各種情報（ご案内、更新等）をメールで受信する"), page);
    m_q12->setChecked(true);
    layout->addWidget(m_q12);

    m_register = button(tr("「Veltoクラブ会員」登録する\r\n（このボタンをクリックして登録完了です）"), page);
    QPushButton *back = button(tr("戻る"), page);
    QPushButton *cancel = button(tr("登録キャンセル"), page);
    connect(m_register, &QPushButton::clicked, this, &TfrmKaiinTouroku::RegisterClick);
    connect(back, &QPushButton::clicked, this, [this] { SetPage(pgProfile); });
    connect(cancel, &QPushButton::clicked, this, &TfrmKaiinTouroku::CancelRegistrationClick);
    auto *row = new QHBoxLayout;
    row->addWidget(back);
    row->addWidget(cancel);
    row->addStretch();
    row->addWidget(m_register);
    layout->addLayout(row);
    return page;
}

QWidget *TfrmKaiinTouroku::buildFaxPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(tr("「Veltoクラブ会員」の登録には、インターネットへの接続が必要です。"), page));
    layout->addWidget(textLabel(tr("インターネットに接続できない場合は、ＦＡＸ申込用紙を印刷してご記入のうえＦＡＸでお送りください。折り返しお送りする会員IDを入力すると登録が完了します。"), page));
    QPushButton *print = button(tr("ＦＡＸ申込用紙を印刷する"), page);
    QPushButton *enter = button(tr("「Veltoクラブ会員」ＩＤを入力する"), page);
    QPushButton *close = button(tr("閉じる(&Q)"), page);
    connect(print, &QPushButton::clicked, this, [this] { openPdf(u"TOUROKU_FAX"_s, u"Veltoクラブ会員登録用紙.pdf"_s); });
    connect(enter, &QPushButton::clicked, this, &TfrmKaiinTouroku::EnterMemberIdClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(print);
    layout->addWidget(enter);
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignRight);
    return page;
}

void TfrmKaiinTouroku::SetPage(int page)
{
    m_pages->setCurrentIndex(page);
}

int TfrmKaiinTouroku::Page() const
{
    return m_pages->currentIndex();
}

void TfrmKaiinTouroku::IdForgottenClick()
{
    showInformation(
        browserText(u"URLS"_s, u"ID_MES1"_s,
                    tr("ログインIDがおわかりにならない場合は、恐れ入りますがこちらまでお電話にてお問合せ下さい。"))
        + u"\r\n"_s + browserText(u"URLS"_s, u"ID_MES2"_s, tr("Holven Veltoサポートデスク　TEL 0120-555-014"))
        + u"\r\n"_s
        + browserText(u"URLS"_s, u"ID_MES3"_s, tr("（お問合せ受付時間 9:00～12:00　13:00～18:00　日曜・年末年始を除く）")));
}

void TfrmKaiinTouroku::CheckClick()
{
    m_check->setEnabled(false);
    // On every return, error or success, the guard enables the check and later buttons again.
    // Later is only disabled after the input and online checks have passed.
    const auto restore = qScopeGuard([this] {
        m_check->setEnabled(true);
        m_later->setEnabled(true);
    });
    TWorkStatus &ws = m_comm.WorkStatus();
    const QString id = m_id->text().trimmed();
    if (id.isEmpty()) {
        ShowErrorMessage(tr("IDを入力してください"), this);
        m_id->setFocus();
        return;
    }
    if (m_password->text().trimmed().isEmpty()) {
        ShowErrorMessage(tr("パスワードを入力してください"), this);
        m_password->setFocus();
        return;
    }
    // This is tested before authenticating, so an offline machine gets this message instead of a
    // failed login.
    if (!ws.isOnline()) {
        ShowErrorMessage(tr("認証チェックで、インターネットに接続できませんでした"), this);
        return;
    }
    m_later->setEnabled(false);
    bool ok = false;
    {
        // The wait cursor ends with this block, before any message box is shown.
        LoginWaitCursor wait;
        // Emptiness was tested on the trimmed password, but the password is passed exactly as
        // typed.
        ok = ws.GetTokuInfo(id, m_password->text());
    }
    if (!ok) {
        ShowErrorMessage(tr("認証に失敗しました。ＩＤ、パスワードを再度ご確認ください。"), this);
        return;
    }
    // Automatic login is set both in the work status and in the current user's record.
    ws.SetAutoLogin(true);
    ws.NowUserInfo.AutoLogin = true;
    // A customer code found by authentication is shown read-only. RegisterClick then sends an
    // empty code instead of the field's text.
    const QString tokuCd = fixedText(ws.NowUserInfo.UserInfo.TokuCD).trimmed();
    m_tokuCd->setText(tokuCd);
    m_tokuCd->setReadOnly(!tokuCd.isEmpty());
    m_name->setText(ws.NowUserInfo.TantouNM);
    m_busho->setText(ws.NowUserInfo.BushoNM);
    m_next->setEnabled(true);
    SetPage(pgProfile);
}

TKaiinAnswers TfrmKaiinTouroku::Answers() const
{
    // An unanswered group, where checkedId is -1, counts as 0.
    const auto number = [](const QButtonGroup *g) { return qMax(0, g->checkedId()); };
    TKaiinAnswers a;
    a.Q1 = number(m_q1);
    a.Q2 = number(m_q2);
    a.Q6 = number(m_q6);
    a.Q7 = number(m_q7);
    a.Q12 = m_q12->isChecked();
    return a;
}

void TfrmKaiinTouroku::ChooseAnswer(int question, int number)
{
    // Only 1, 2 and 6 are matched, and any other question number selects Q7's group. A number with
    // no button, such as 9, changes nothing.
    QButtonGroup *group = question == 1 ? m_q1 : question == 2 ? m_q2 : question == 6 ? m_q6 : m_q7;
    if (QAbstractButton *b = group->button(number))
        b->setChecked(true);
}

void TfrmKaiinTouroku::RegisterClick()
{
    m_register->setEnabled(false);
    // This guard enables the register button again on every return path, including after accept.
    const auto restore = qScopeGuard([this] { m_register->setEnabled(true); });
    const TKaiinAnswers answers = Answers();
    // Non-empty text means an answer is missing, and that text is shown as the warning.
    const QString missing = TMemberRegistration::MissingAnswer(answers);
    if (!missing.isEmpty()) {
        ShowWarningMessage(missing, this);
        return;
    }
    try {
        LoginWaitCursor wait;
        // The typed code is sent only when the field was editable. A code filled in by
        // authentication is sent as an empty string.
        m_registration.Register(answers, m_tokuCd->isReadOnly() ? QString() : m_tokuCd->text());
    } catch (const SqlError &e) {
        ShowErrorMessage(e.message(), this);
        return;
    }
    showInformation(tr("登録完了しました\r\nご登録ありがとうございました"));
    accept();
}

void TfrmKaiinTouroku::CancelRegistrationClick()
{
    // No is the default button, so pressing Enter keeps the registration.
    const MsgButton answer = PromptService::instance().messageBox(
        this, cmtWarning, captionOf(cmtWarning),
        tr("本当に登録をキャンセルしますか？\r\n既に登録完了してお使いの場合でも登録情報がクリアされます。よろしいですか？"),
        MsgButton::Yes | MsgButton::No, MsgButton::No);
    if (answer != MsgButton::Yes)
        return;
    // The registration is cleared first, then the dialog closes as rejected.
    m_registration.CancelRegistration();
    reject();
}

void TfrmKaiinTouroku::EnterMemberIdClick()
{
    // The box is prefilled with the stored fax member ID. An empty optional means the user
    // cancelled, and nothing changes.
    const std::optional<QString> typed = PromptService::instance().inputBox(
        this, tr("ＩＤ入力"), tr("「Veltoクラブ会員」ＩＤの入力を入力してください"),
        m_registration.StoredFaxMemberId());
    if (!typed)
        return;
    // An unchanged ID returns silently and an invalid one shows an error, and in both cases the
    // dialog stays open. Only an accepted ID closes it as accepted.
    switch (m_registration.EnterFaxMemberId(*typed)) {
    case TMemberRegistration::FaxIdUnchanged:
        return;
    case TMemberRegistration::FaxIdInvalid:
        ShowErrorMessage(tr("会員IDが正しくありません"), this);
        return;
    case TMemberRegistration::FaxIdAccepted:
        showInformation(tr("「Veltoクラブ会員」登録完了しました\r\nご登録ありがとうございました"));
        accept();
        return;
    }
}

} // namespace Velto
