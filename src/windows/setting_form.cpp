/*
 * Builds the four-tab settings dialog and moves values between its widgets and TSettingEditor.
 * Each settings group has an apply button that starts disabled, is enabled by any edit of its
 * controls through trackChanges, and is disabled again when ApplyGroup stores the group.
 * CloseClick offers to apply every group whose button is still enabled. Every programmatic show
 * runs FormShow, which reloads all values and the member status, then disables the buttons that
 * the loading itself enabled. OpenSettingWindow allows one dialog at a time and connects the main
 * window's caption and registration hooks to it.
 */
#include "windows/setting_form.h"

#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/message_functions.h"
#include "app/text_functions.h"
#include "app/ui/key_press_filter.h"
#include "app/work_status.h"
#include "windows/pop_mente.h"
#include "windows/velto_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace Velto {

// When this is set, OpenSettingWindow hands the dialog to it instead of calling exec; the result
// is ignored either way.
std::function<int(TfrmSetting &)> TfrmSetting::RunModal;

namespace {

// Texts of the original controls carry "\r\n" line breaks.
QString lines(const QString &text)
{
    // The text is copied first, because replace works in place and the argument is const.
    return QString(text).replace(u"\r\n"_s, u"\n"_s);
}

// An edit that can be typed in (window colour) or only read (button-face colour).
void setEditable(QLineEdit *edit, bool on)
{
    edit->setReadOnly(!on);
    QPalette pal = edit->palette();
    // The base colour comes from the application palette, so a read-only edit looks like a button
    // face and an editable one looks like a normal edit.
    pal.setColor(QPalette::Base, QApplication::palette().color(on ? QPalette::Base : QPalette::Button));
    edit->setPalette(pal);
}

QLineEdit *lineEdit(const QString &name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Longer text is cut at the limit, whether it is typed or set.
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false); // Enter in an edit must not press a button
    return b;
}

QSpinBox *spin(const QString &name, int min, int max, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    return s;
}

QCheckBox *check(const QString &name, const QString &text, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QLabel *label(const QString &text, QWidget *parent, const QString &name = {})
{
    // Every label text passes through lines, so captions written with "\r\n" break cleanly.
    auto *l = new QLabel(lines(text), parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// m_editor shares comm, so the dialog and the editor read and write the same data module.
TfrmSetting::TfrmSetting(TCommDataM &comm, QWidget *parent)
    : QDialog(parent), m_comm(comm), m_editor(comm)
{
    setObjectName(u"frmSetting"_s);
    setWindowTitle(tr("環境設定"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    // The order of the tabs gives their indices: profile 0, settings 1, other 2 and version 3, the
    // range that SetPage clamps to.
    m_pages->addTab(buildProfilePage(), tr("プロフィール設定"));
    m_pages->addTab(buildSettingsPage(), tr("初期設定"));
    m_pages->addTab(buildOtherPage(), tr("その他設定"));
    m_pages->addTab(buildVersionPage(), tr("バージョン情報"));
    layout->addWidget(m_pages, 1);
    auto *bar = new QHBoxLayout;
    m_reset = button(u"btnReset"_s, tr("リセット(&R)"), this);
    auto *close = button(u"btnClose"_s, tr("閉じる(&C)"), this);
    bar->addWidget(m_reset);
    bar->addStretch(1);
    bar->addWidget(close);
    layout->addLayout(bar);
    connect(m_reset, &QPushButton::clicked, this, &TfrmSetting::ResetClick);
    connect(close, &QPushButton::clicked, this, &TfrmSetting::CloseClick);
    // The reset button follows the current tab; the call below sets it for the first tab.
    connect(m_pages, &QTabWidget::currentChanged, this, &TfrmSetting::updateResetButton);
    updateResetButton();
}

QPushButton *TfrmSetting::applyButton(Group group, QWidget *parent)
{
    // The names are indexed by the Group value, so this list must keep the enum's order from
    // grpProfile to grpProxy.
    static const char16_t *const names[] = {u"btnApplyProfile", u"btnApplyRiloTan", u"btnApplyDrawing",
                                            u"btnApplyOpenNum", u"btnApplyOther", u"btnApplyProxy"};
    QPushButton *b = button(QString::fromUtf16(names[group]), tr("適用"), parent);
    // The button stays disabled until trackChanges sees an edit; m_apply keeps it for ApplyGroup,
    // CloseClick and the loaders.
    b->setEnabled(false);
    connect(b, &QPushButton::clicked, this, [this, group] { ApplyGroup(group); });
    m_apply[group] = b;
    return b;
}

void TfrmSetting::trackChanges(Group group, const QList<QWidget *> &controls)
{
    // This lambda only enables; disabling is left to ApplyGroup and the loaders.
    auto enable = [this, group] { m_apply[group]->setEnabled(true); };
    for (QWidget *w : controls) {
        // Line edits, spin boxes and check boxes are tracked, and any other widget passed in is
        // ignored. Changes made in code fire these signals too.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            connect(e, &QLineEdit::textChanged, this, enable);
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            connect(s, &QSpinBox::valueChanged, this, enable);
        else if (auto *c = qobject_cast<QCheckBox *>(w))
            connect(c, &QCheckBox::toggled, this, enable);
    }
}

QWidget *TfrmSetting::buildProfilePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *head = new QHBoxLayout;
    head->addWidget(label(tr("Velto会員登録："), page));
    lbStatus = label({}, page, u"lbStatus"_s);
    head->addWidget(lbStatus, 1);
    layout->addLayout(head);
    lbSetumei = label({}, page, u"lbSetumei"_s);
    layout->addWidget(lbSetumei);
    lbLink = label(tr("登録内容の変更は、発注サイトにログインしてから、そちらで行ってください。"), page, u"lbLink"_s);
    layout->addWidget(lbLink);

    // The registration button and the login panel share one row; MemberView decides which of them
    // shows and whether the panel is indented.
    auto *row = new QHBoxLayout;
    btnTouroku = button(u"btnTouroku"_s, lines(tr("  Velto\r\n会員登録")), page);
    row->addWidget(btnTouroku);
    pnlLogin = new QWidget(page);
    pnlLogin->setObjectName(u"pnlLogin"_s);
    auto *login = new QGridLayout(pnlLogin);
    edtLoginID = lineEdit(u"edtLoginID"_s, 50, pnlLogin);
    edtPassword = lineEdit(u"edtPassword"_s, 15, pnlLogin);
    edtPassword->setEchoMode(QLineEdit::Password);
    btnCheck = button(u"btnCheck"_s, lines(tr("　 認証\r\nチェック！")), pnlLogin);
    login->addWidget(label(tr("ログインID："), pnlLogin), 0, 0);
    login->addWidget(edtLoginID, 0, 1);
    login->addWidget(label(tr("パスワード："), pnlLogin), 1, 0);
    login->addWidget(edtPassword, 1, 1);
    login->addWidget(btnCheck, 0, 2, 2, 1);
    row->addWidget(pnlLogin, 1);
    layout->addLayout(row);
    // Enter in the login edits moves on, as Tab does.
    for (QLineEdit *e : {edtLoginID, edtPassword})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(btnCheck, &QPushButton::clicked, this, &TfrmSetting::LoginCheckClick);
    connect(btnTouroku, &QPushButton::clicked, this, &TfrmSetting::RegistrationClick);

    auto *box = new QGroupBox(tr("登録内容（表示されている項目は編集できません）"), page);
    auto *grid = new QGridLayout(box);
    // These fields follow the member order of TProfileValues, which profile() and setProfile rely
    // on through the indices of m_profile.
    const struct
    {
        const char16_t *name;
        QString caption;
        int maxLength;
    } fields[] = {{u"edtTokuCD", tr("お客様コード："), 6}, {u"edtTokuNM", tr("会社名："), 50},
                  {u"edtTel", tr("TEL："), 20},           {u"edtFax", tr("FAX："), 20},
                  {u"edtKoujou", tr("工場："), 50},        {u"edtBusho", tr("部署："), 30},
                  {u"edtTantou", tr("氏名："), 30},        {u"edtEMail", tr("EMail："), 30}};
    for (int i = 0; i < 8; ++i) {
        m_profile[i] = lineEdit(QString::fromUtf16(fields[i].name), fields[i].maxLength, box);
        grid->addWidget(label(fields[i].caption, box), i, 0);
        grid->addWidget(m_profile[i], i, 1);
    }
    // The customer code takes digits only, up to six, to match the six-digit check in
    // ApplyProfile.
    KeyPressFilter::install(m_profile[0], DigitKeyFilter);
    grid->addWidget(label(tr("（数字６桁）"), box), 0, 2);
    // After a login check this label shows the customer number in parentheses.
    lbUserCode = label({}, box, u"lbUserCode"_s);
    grid->addWidget(lbUserCode, 0, 3);
    grid->addWidget(applyButton(TSettingEditor::grpProfile, box), 8, 3);
    trackChanges(TSettingEditor::grpProfile, {m_profile.begin(), m_profile.end()});
    layout->addWidget(box);
    chkMail = check(u"chkMail"_s, tr("「Veltoクラブ」の各種情報（ご案内、更新等）をメールで受信する"), page);
    // Any stored answer other than "0" starts the box checked; CheckLogin stores the box as "1" or
    // "0".
    chkMail->setChecked(m_comm.WorkStatus().ANS_Q12() != u"0"_s);
    layout->addWidget(chkMail);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmSetting::buildSettingsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *rilo = new QGroupBox(tr("部品保存時の設定"), page);
    auto *riloLayout = new QGridLayout(rilo);
    // The spin box allows 1 to 74, while Apply refuses values up to 16 with a message.
    spnRiloTanKeta = spin(u"spnRiloTanKeta"_s, 1, 74, rilo);
    riloLayout->addWidget(label(tr("■自動短縮型式"), rilo), 0, 0, 1, 3);
    riloLayout->addWidget(label(tr("型式が"), rilo), 1, 0);
    riloLayout->addWidget(spnRiloTanKeta, 1, 1);
    riloLayout->addWidget(label(tr("桁 を超えた場合に自動で型式短縮登録を行う"), rilo), 1, 2);
    riloLayout->addWidget(label(tr("（Rilo短コードの発行は、インターネット接続又は依頼書FAXが必要）"), rilo), 2, 0, 1, 3);
    riloLayout->addWidget(applyButton(TSettingEditor::grpRiloTan, rilo), 2, 3);
    trackChanges(TSettingEditor::grpRiloTan, {spnRiloTanKeta});
    layout->addWidget(rilo);

    auto *drawing = new QGroupBox(tr("図面出力時の設定"), page);
    auto *drawingLayout = new QGridLayout(drawing);
    edtCompany = lineEdit(u"edtCompany"_s, 30, drawing);
    edtKenzu = lineEdit(u"edtKenzu"_s, 10, drawing);
    edtSekkei = lineEdit(u"edtSekkei"_s, 10, drawing);
    edtSeizu = lineEdit(u"edtSeizu"_s, 10, drawing);
    drawingLayout->addWidget(label(tr("会社名："), drawing), 0, 0);
    drawingLayout->addWidget(edtCompany, 0, 1, 1, 5);
    drawingLayout->addWidget(label(tr("(半角30文字以内)"), drawing), 0, 6);
    int column = 0;
    // Each caption and edit pair takes the next two columns: 0 and 1, then 2 and 3, then 4 and 5.
    for (auto [caption, edit] : {std::pair{tr("検図："), edtKenzu}, std::pair{tr("設計："), edtSekkei},
                                 std::pair{tr("製図："), edtSeizu}}) {
        drawingLayout->addWidget(label(caption, drawing), 1, column++);
        drawingLayout->addWidget(edit, 1, column++);
    }
    drawingLayout->addWidget(label(tr("(半角10文字以内)"), drawing), 1, 6);
    drawingLayout->addWidget(applyButton(TSettingEditor::grpDrawing, drawing), 2, 6);
    trackChanges(TSettingEditor::grpDrawing, {edtCompany, edtKenzu, edtSekkei, edtSeizu});
    layout->addWidget(drawing);

    auto *limits = new QGroupBox(tr("部品設計、ブラケットRiloの同時オープン制限数"), page);
    auto *limitLayout = new QGridLayout(limits);
    spnZadoOpenNum = spin(u"spnZadoOpenNum"_s, 1, 10, limits);
    spnVadiOpenNum = spin(u"spnVadiOpenNum"_s, 1, 10, limits);
    limitLayout->addWidget(label(tr("部品設計ウインドウ："), limits), 0, 0);
    limitLayout->addWidget(spnZadoOpenNum, 0, 1);
    limitLayout->addWidget(label(tr("ブラケットRilo選択ウインドウ："), limits), 1, 0);
    limitLayout->addWidget(spnVadiOpenNum, 1, 1);
    limitLayout->addWidget(label(tr("（設定：１～１０）"), limits), 0, 2);
    limitLayout->addWidget(label(tr("（＊同時オープン数が多くなるとシステムが重くなる場合があります）"), limits), 2, 0, 1, 3);
    limitLayout->addWidget(applyButton(TSettingEditor::grpOpenLimit, limits), 2, 3);
    trackChanges(TSettingEditor::grpOpenLimit, {spnZadoOpenNum, spnVadiOpenNum});
    layout->addWidget(limits);

    auto *other = new QGroupBox(tr("その他の動作設定"), page);
    auto *otherLayout = new QGridLayout(other);
    chkVerCheck = check(u"chkVerCheck"_s, tr("起動時にﾊﾞｰｼﾞｮﾝﾁｪｯｸする"), other);
    chkOnlineCheck = check(u"chkOnlineCheck"_s, tr("ｲﾝﾀｰﾈｯﾄの接続確認を都度行なう　（常時接続の方はﾁｪｯｸOFF可）"), other);
    chkOnlineCheck->setToolTip(tr("通常はチェックします。常時接続で事前の接続チェックが不要の場合は、チェックを外すことができます。"));
    chkOFFLine = check(u"chkOFFLine"_s, tr("オフライン仕様に設定する（ネット非接続）"), other);
    otherLayout->addWidget(chkVerCheck, 0, 0);
    otherLayout->addWidget(chkOnlineCheck, 1, 0);
    otherLayout->addWidget(chkOFFLine, 2, 0);
    otherLayout->addWidget(applyButton(TSettingEditor::grpBehaviour, other), 2, 1);
    // Offline mode greys out the version and connection checks; their checked state is kept and is
    // still applied.
    connect(chkOFFLine, &QCheckBox::toggled, this, [this](bool offline) {
        chkVerCheck->setEnabled(!offline);
        chkOnlineCheck->setEnabled(!offline);
    });
    trackChanges(TSettingEditor::grpBehaviour, {chkVerCheck, chkOnlineCheck, chkOFFLine});
    layout->addWidget(other);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmSetting::buildOtherPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label(tr("＊「確認用設計図面」ウインドウで図面が表示されない場合は、\r\n　こちらをチェックしてみてください。関連付けされているPDFビュワーで表示されます。"), page));
    chkPDFViewer = check(u"chkPDFViewer"_s, tr("[ 図面表示 ]の際にPDF図面を関連付けされたビュワーで開く"), page);
    // The choice is applied at once through SetOpenPDFViewer. clicked fires only for the user, and
    // this box has no apply button and no change tracking.
    connect(chkPDFViewer, &QCheckBox::clicked, this, [this](bool on) { m_editor.SetOpenPDFViewer(on); });
    layout->addWidget(chkPDFViewer);

    auto *proxy = new QGroupBox(tr("プロキシサーバー"), page);
    auto *grid = new QGridLayout(proxy);
    chkUseProxy = check(u"chkUseProxy"_s, tr("プロキシサーバーを手動設定する　（再起動後に設定は有効になります）"), proxy);
    grid->addWidget(chkUseProxy, 0, 0, 1, 3);
    const struct
    {
        const char16_t *name;
        QString caption;
    } fields[] = {{u"edtProxyAddress", tr("アドレス：")},
                  {u"edtProxyPort", tr("ポート：")},
                  {u"edtProxyUser", tr("ユーザー名：")},
                  {u"edtProxyPassword", tr("パスワード：")}};
    for (int i = 0; i < 4; ++i) {
        // All four edits start at 255 characters; the port edit is then cut to 5 and limited to
        // digits, and the password edit is masked.
        m_proxy[i] = lineEdit(QString::fromUtf16(fields[i].name), 255, proxy);
        grid->addWidget(label(fields[i].caption, proxy), i + 1, 0);
        grid->addWidget(m_proxy[i], i + 1, 1);
    }
    m_proxy[1]->setMaxLength(5);
    KeyPressFilter::install(m_proxy[1], DigitKeyFilter);
    m_proxy[3]->setEchoMode(QLineEdit::Password);
    grid->addWidget(label(tr("ユーザー名、パスワードは必要な場合のみ入力してください"), proxy), 5, 0, 1, 3);
    grid->addWidget(label(tr("＊設定変更した値は、次回Velto起動時に反映されます。"), proxy), 6, 0, 1, 2);
    grid->addWidget(applyButton(TSettingEditor::grpProxy, proxy), 6, 2);
    // The four edits follow the manual-proxy box and are read-only and button-coloured while it is
    // off.
    connect(chkUseProxy, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit *e : m_proxy)
            setEditable(e, on);
    });
    // The check box is tracked along with the edits, so switching it alone enables the proxy apply
    // button.
    trackChanges(TSettingEditor::grpProxy, {chkUseProxy, m_proxy[0], m_proxy[1], m_proxy[2], m_proxy[3]});
    layout->addWidget(proxy);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmSetting::buildVersionPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(page);
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    head->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->addWidget(label(tr("FA用メカニカル加工部品"), page));
    auto *versions = new QHBoxLayout;
    versions->addWidget(label(QCoreApplication::translate("TVeltoApplication", "アプリ版Velto") + u" Ver."_s, page));
    // FormShow fills in the version labels.
    lbVersion = label({}, page, u"lbVersion"_s);
    versions->addWidget(lbVersion);
    lbExeVersion = label({}, page, u"lbExeVersion"_s);
    versions->addWidget(lbExeVersion);
    versions->addStretch(1);
    texts->addLayout(versions);
    texts->addWidget(label(tr("株式会社Holven　Veltoサポート窓口"), page));
    texts->addWidget(label(tr("お問い合わせは、発注サイトのお問い合わせフォームからお願いします。"), page));
    head->addLayout(texts, 1);
    layout->addLayout(head);
    layout->addWidget(label(tr("改変履歴："), page));
    memHistory = new QPlainTextEdit(page);
    memHistory->setObjectName(u"memHistory"_s);
    memHistory->setReadOnly(true);
    layout->addWidget(memHistory, 1);
    return page;
}

void TfrmSetting::SetPage(int index)
{
    // Out-of-range indices are clamped: 7 shows the version tab and -1 shows the profile tab.
    m_pages->setCurrentIndex(qBound(0, index, 3));
    // Setting the same index emits no currentChanged, so the reset button is also updated here.
    updateResetButton();
}

int TfrmSetting::Page() const
{
    return m_pages->currentIndex();
}

void TfrmSetting::updateResetButton()
{
    m_reset->setVisible(m_pages->currentIndex() == pgSettings);
}

void TfrmSetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A programmatic show, such as exec or the show after registration, reloads everything. A
    // spontaneous show, such as a restore, keeps the typed values.
    if (!event->spontaneous())
        FormShow();
}

void TfrmSetting::LoadSettings()
{
    const TSettingValues v = m_editor.Load();
    spnRiloTanKeta->setValue(v.RiloTanKeta);
    edtCompany->setText(v.Company);
    edtKenzu->setText(v.Kenzu);
    edtSekkei->setText(v.Sekkei);
    edtSeizu->setText(v.Seizu);
    spnZadoOpenNum->setValue(v.ZadoOpenNum);
    spnVadiOpenNum->setValue(v.VadiOpenNum);
    chkVerCheck->setChecked(v.isVerCheck);
    chkOnlineCheck->setChecked(v.OnlineCheck);
    chkOFFLine->setChecked(v.OFFLine);
    // These are set directly as well, because setChecked emits no toggled when the state does not
    // change.
    chkVerCheck->setEnabled(!v.OFFLine);
    chkOnlineCheck->setEnabled(!v.OFFLine);
    chkPDFViewer->setChecked(v.OpenPDFViewer);
    chkUseProxy->setChecked(v.UseProxy);
    const QString proxy[] = {v.ProxyAddress, v.ProxyPort, v.ProxyUsername, v.ProxyPassword};
    for (int i = 0; i < 4; ++i) {
        m_proxy[i]->setText(proxy[i]);
        // Editability is likewise set directly, rather than left to the toggled signal of
        // chkUseProxy.
        setEditable(m_proxy[i], v.UseProxy);
    }
    // Filling the widgets enabled these buttons through trackChanges. Every button except the
    // profile one is reset here; FormShow resets the profile one.
    for (int g = TSettingEditor::grpRiloTan; g < TSettingEditor::GroupCount; ++g)
        m_apply[g]->setEnabled(false);
}

void TfrmSetting::FormShow()
{
    LoadSettings();
    // The change history is read from the executable's folder with the Cp932 reader; if the file
    // is missing, the box stays as it was.
    const QString history = m_comm.ExePath + u"/改変履歴.txt"_s;
    if (QFile::exists(history))
        memHistory->setPlainText(Cp932::readFile(history));
    lbVersion->setText(m_editor.InstalledVersion());
    // The full-width spaces in the translated text are replaced by the build's version macro.
    lbExeVersion->setText(tr("（ EXE Ver.　　　　　）").replace(u"　　　　　"_s, QStringLiteral(VELTO_PROGRAM_VERSION)));
    // The profile edits are cleared and made read-only first; showMemberStatus then sets their
    // editability and fills them for the current member kind.
    setProfile({});
    for (QLineEdit *e : m_profile)
        setEditable(e, false);
    lbStatus->setStyleSheet(u"color: navy;"_s);
    lbStatus->clear();
    showMemberStatus();
    // Loading the profile enabled its apply button, so that button is disabled last.
    m_apply[TSettingEditor::grpProfile]->setEnabled(false);
}

void TfrmSetting::showMemberStatus()
{
    const TNowUserInfo &user = m_comm.WorkStatus().NowUserInfo;
    const TMemberView view = TSettingEditor::MemberView(user.MemberType);
    for (QLineEdit *e : m_profile)
        setEditable(e, view.profileEditable);
    // The code edit is set after the others, so it can be editable while the rest are read-only.
    setEditable(m_profile[0], view.codeEditable);
    lbStatus->setText(view.status);
    lbStatus->setStyleSheet(view.statusRed ? u"color: red;"_s : u"color: navy;"_s);
    lbSetumei->setText(view.explanation);
    btnTouroku->setVisible(view.registrationVisible);
    btnTouroku->setEnabled(view.registrationEnabled);
    lbLink->setVisible(view.loginVisible);
    pnlLogin->setVisible(view.loginVisible);
    chkMail->setVisible(view.loginVisible);
    // For this view the login panel is indented and the stored login ID is filled in.
    if (view.loginAtLeft) {
        pnlLogin->layout()->setContentsMargins(24, 0, 0, 0);
        edtLoginID->setText(user.LOGINID);
    }
    // Focus moves only when the profile tab is the current one.
    if (Page() == pgProfile && view.focusLogin)
        edtLoginID->setFocus();
    else if (Page() == pgProfile && view.focusRegistration)
        btnTouroku->setFocus();
    // The stored profile fills the edits last, after their editability has been decided.
    setProfile(m_editor.Profile());
}

TSettingValues TfrmSetting::values() const
{
    TSettingValues v;
    v.RiloTanKeta = spnRiloTanKeta->value();
    v.Company = edtCompany->text();
    v.Kenzu = edtKenzu->text();
    v.Sekkei = edtSekkei->text();
    v.Seizu = edtSeizu->text();
    v.ZadoOpenNum = spnZadoOpenNum->value();
    v.VadiOpenNum = spnVadiOpenNum->value();
    v.isVerCheck = chkVerCheck->isChecked();
    v.OnlineCheck = chkOnlineCheck->isChecked();
    v.OFFLine = chkOFFLine->isChecked();
    v.OpenPDFViewer = chkPDFViewer->isChecked();
    v.UseProxy = chkUseProxy->isChecked();
    v.ProxyAddress = m_proxy[0]->text();
    v.ProxyPort = m_proxy[1]->text();
    v.ProxyUsername = m_proxy[2]->text();
    v.ProxyPassword = m_proxy[3]->text();
    return v;
}

TProfileValues TfrmSetting::profile() const
{
    // The index order equals the struct's member order, as in setProfile.
    return {m_profile[0]->text(), m_profile[1]->text(), m_profile[2]->text(), m_profile[3]->text(),
            m_profile[4]->text(), m_profile[5]->text(), m_profile[6]->text(), m_profile[7]->text()};
}

void TfrmSetting::setProfile(const TProfileValues &p)
{
    const QString texts[] = {p.TokuCD, p.TokuNM, p.Tel, p.Fax, p.Koujou, p.BushoNM, p.TantouNM, p.EMail};
    for (int i = 0; i < 8; ++i)
        m_profile[i]->setText(texts[i]);
}

void TfrmSetting::tell(TVeltoMsgDlgType type, const QString &text)
{
    // This shows a message box with only an OK button.
    PromptService::instance().messageBox(this, type, captionOf(type), text, unsigned(MsgButton::Ok),
                                         MsgButton::Ok);
}

bool TfrmSetting::ApplyGroup(Group group)
{
    // The profile goes to ApplyProfile with the profile edits. Every other group gets the whole
    // values() struct, from which Apply reads only that group's fields.
    const QString refusal = group == TSettingEditor::grpProfile ? m_editor.ApplyProfile(profile())
                                                                : m_editor.Apply(group, values());
    // On a refusal the apply button stays enabled, so the change is still pending when CloseClick
    // runs.
    if (!refusal.isEmpty()) {
        ShowErrorMessage(refusal, this);
        if (group == TSettingEditor::grpProfile)
            m_profile[0]->setFocus();
        return false;
    }
    // A change to the behaviour switches can alter the main window's caption, so the caption is
    // updated when a caption hook is set.
    if (group == TSettingEditor::grpBehaviour && SetMainCaption)
        SetMainCaption(m_editor.MainCaption());
    if (group == TSettingEditor::grpProxy)
        tell(cmtInformation, tr("＊設定変更した値は、次回Velto起動時に反映されます。"));
    m_apply[group]->setEnabled(false);
    return true;
}

void TfrmSetting::CloseClick()
{
    // Groups are asked in enum order, and only those whose apply button is still enabled.
    // Answering No leaves that group's edits unapplied and moves on to the next group.
    for (int g = 0; g < TSettingEditor::GroupCount; ++g) {
        const auto group = Group(g);
        if (!m_apply[group]->isEnabled())
            continue;
        const MsgButton answer = PromptService::instance().messageBox(
            this, cmtConfirmation, captionOf(cmtConfirmation), TSettingEditor::SaveQuestion(group),
            MsgButton::Yes | MsgButton::No, MsgButton::Yes);
        // A refused value keeps the window open with what was typed.
        if (answer == MsgButton::Yes && !ApplyGroup(group))
            return;
    }
    accept();
}

void TfrmSetting::ResetClick()
{
    const MsgButton answer = PromptService::instance().messageBox(
        this, cmtConfirmation, captionOf(cmtConfirmation), tr("初期値にリセットします。よろしいですか？"),
        MsgButton::No | MsgButton::Ok, MsgButton::No);
    // Only No cancels; any other answer resets the stored settings and reloads the widgets.
    if (answer == MsgButton::No)
        return;
    m_editor.Reset();
    // LoadSettings also turns the apply buttons off, so the reset values are not left pending.
    LoadSettings();
}

void TfrmSetting::LoginCheckClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnCheck->setEnabled(false);
    // The guard restores the button and the cursor on every return, including after an exception
    // has been caught.
    const auto restore = qScopeGuard([this] {
        btnCheck->setEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    try {
        const auto result = m_editor.CheckLogin(edtLoginID->text(), edtPassword->text(), chkMail->isChecked());
        const QString message = TSettingEditor::LoginMessage(result);
        switch (result) {
        case TSettingEditor::lcEmptyId:
        case TSettingEditor::lcEmptyPassword:
            ShowErrorMessage(message, this);
            (result == TSettingEditor::lcEmptyId ? edtLoginID : edtPassword)->setFocus();
            return;
        case TSettingEditor::lcOffline:
        case TSettingEditor::lcRefused:
            ShowErrorMessage(message, this);
            return;
        case TSettingEditor::lcRegistered:
        case TSettingEditor::lcNotRegistered:
            break;
        }
        // This point is reached only after the server has accepted the login, so the profile shown
        // is the session's new user.
        const TNowUserInfo &user = m_comm.WorkStatus().NowUserInfo;
        TProfileValues p = m_editor.Profile();
        // The code is shown trimmed and the factory is cleared; the code edit is editable only
        // when no code came back.
        p.TokuCD = p.TokuCD.trimmed();
        p.Koujou.clear();
        setProfile(p);
        setEditable(m_profile[0], p.TokuCD.isEmpty());
        lbUserCode->setText(u'(' + user.CUST_NO + u')');
        if (user.MemberType == tORVOUser || user.MemberType == tECUser)
            lbStatus->setText(TSettingEditor::MemberView(user.MemberType).status);
        // Showing the new profile fired textChanged, so the profile apply button is turned off
        // again.
        m_apply[TSettingEditor::grpProfile]->setEnabled(false);
        // Full success shows an information box; a failed registration after a valid login shows a
        // warning.
        if (result == TSettingEditor::lcRegistered)
            tell(cmtInformation, message);
        else
            ShowWarningMessage(message, this);
    } catch (const std::exception &e) {
        // The exception text is decoded with the local 8-bit codec.
        ShowErrorMessage(QString::fromLocal8Bit(e.what()), this);
    }
}

void TfrmSetting::RegistrationClick()
{
    // The dialog is hidden while the registration hook runs, then shown again and ended with
    // reject.
    hide();
    if (OpenRegistration)
        OpenRegistration();
    show();
    reject();
}

void OpenSettingWindow(TCommDataM &comm, TfrmVeltowMain *main, int page)
{
    // This points at the one open dialog, and the QPointer turns null when the stack-allocated
    // dialog is destroyed on return.
    static QPointer<TfrmSetting> open;
    if (open) {
        // A second request raises the open dialog instead of making another one.
        open->raise();
        open->activateWindow();
        return;
    }
    TfrmSetting window(comm, main);
    open = &window;
    // page is one-based, so 1 selects the profile tab.
    window.SetPage(page - 1);
    // Without a main window the caption and registration hooks stay empty, and ApplyGroup and
    // RegistrationClick skip them.
    if (main) {
        window.SetMainCaption = [main](const QString &caption) { main->setWindowTitle(caption); };
        window.OpenRegistration = [main] { main->MemberButtonClick(true); };
    }
    // The call blocks until the dialog ends, through RunModal when it is set and through exec
    // otherwise.
    if (TfrmSetting::RunModal)
        TfrmSetting::RunModal(window);
    else
        window.exec();
}

void RegisterSettingsWindow(TfrmVeltowMain &main, TCommDataM &comm)
{
    // The maintenance pop-up's settings job opens the settings dialog on its first tab.
    main.SetJobAction(TfrmVeltowMain::tbtnMente, TfrmPopMente::JobSettings, false,
                      [&main, &comm](TfrmVeltoWork *, TfrmPopWinBase &) { OpenSettingWindow(comm, &main, 1); });
    // The work area forwards its requests (the design window's settings, the limit question) here.
    main.OpenSettingsWindow = [&main, &comm](int page) { OpenSettingWindow(comm, &main, page); };
}

} // namespace Velto
