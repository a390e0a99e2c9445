"""Member pages: the application for a login ID of the ordering service, and the password
reminder.

An application is kept in web_member_entry until the maker's staff issue the login; only
administrators list applications. The reminder queues a message for the maker's mail batch
through the server's velto_auth.web_password_reminder, which does the same work for an unknown
address as for a registered one; the page answers both alike, so it never tells whether an address
is registered.
"""
import re
import unicodedata

from flask import Blueprint, flash, redirect, render_template, request, url_for

from .. import auth, db

bp = Blueprint("member", __name__)

ENTRY = "/velto/member/entry.php"
PW_FIND = "/velto/member/password.php"

EMAIL_RE = re.compile(r"^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$")
TEL_RE = re.compile(r"^[0-9][0-9\-]{5,15}$")

# field -> (caption, maximum length, required)
FIELDS = {
    "company": ("会社名", 80, True),
    "busho": ("部署名", 80, False),
    "username": ("ご担当者名", 80, True),
    "user_kana": ("フリガナ", 80, False),
    "email": ("メールアドレス", 75, True),
    "tel": ("電話番号", 16, True),
    "fax": ("FAX番号", 16, False),
    "zip": ("郵便番号", 8, False),
    "address": ("住所", 200, False),
    "tokucd": ("お客様コード", 6, False),
}


def _half_width(text: str) -> str:
    return unicodedata.normalize("NFKC", text or "").strip()


def check_entry(form) -> tuple[dict, list[str]]:
    values = {}
    errors = []
    for name, (caption, limit, required) in FIELDS.items():
        value = (form.get(name, "") or "").strip()
        if name in ("email", "tel", "fax", "zip", "tokucd"):
            value = _half_width(value)
        if required and not value:
            errors.append(f"{caption}を入力してください。")
        elif len(value) > limit:
            errors.append(f"{caption}は{limit}文字以内で入力してください。")
        values[name] = value
    if values["email"] and not EMAIL_RE.match(values["email"]):
        errors.append("メールアドレスが正しくありません。")
    for name in ("tel", "fax"):
        if values[name] and not TEL_RE.match(values[name]):
            errors.append(f"{FIELDS[name][0]}は半角数字とハイフンで入力してください。")
    if values["zip"] and not re.fullmatch(r"[0-9]{3}-?[0-9]{4}", values["zip"]):
        errors.append("郵便番号は7桁の数字で入力してください。")
    if values["tokucd"] and not re.fullmatch(r"[0-9]{6}", values["tokucd"]):
        errors.append("お客様コードは数字6桁で入力してください（不明の場合は空欄）。")
    values["want_news"] = "1" if form.get("want_news") else "0"
    if not form.get("agree"):
        errors.append("ご利用規約への同意が必要です。")
    return values, errors


@bp.route(ENTRY, methods=["GET", "POST"])
def entry():
    form = request.form if request.method == "POST" else {"want_news": "1"}
    if request.method == "POST":
        values, errors = check_entry(request.form)
        if not errors:
            db.execute(
                "INSERT INTO web_member_entry (company, busho, username, user_kana, email, tel, fax, zip,"
                " address, tokucd, want_news) VALUES (%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
                tuple(values[k] for k in (*FIELDS, "want_news")))
            return redirect(url_for("member.entry_done"))
        for e in errors:
            flash(e, "error")
    return render_template("member_entry.html", form=form, fields=FIELDS)


@bp.get("/velto/member/entry_done.php")
def entry_done():
    return render_template("member_done.html", title="ID取得のお申込み",
                           message="お申込みを受け付けました。ログインIDとパスワードは、審査のうえメールでお知らせします。")


@bp.route(PW_FIND, methods=["GET", "POST"])
def password():
    if request.method == "POST":
        address = _half_width(request.form.get("address", ""))
        if not address or len(address) > 75 or any(ord(c) < 0x21 for c in address):
            flash("ご登録のメールアドレスまたはログインIDを入力してください。", "error")
        else:
            db.one("SELECT velto_auth.web_password_reminder(%s)", (address,))
            return redirect(url_for("member.password_sent"))
    return render_template("member_password.html")


@bp.get("/velto/member/password_sent.php")
def password_sent():
    return render_template("member_done.html", title="パスワードをお忘れの方",
                           message="ご入力のアドレスがご登録のものであれば、パスワード再設定のご案内をメールでお送りしました。"
                                   "しばらくしてもメールが届かない場合は、お手数ですがお問合せ窓口までご連絡ください。")


@bp.get("/velto/member/entries.php")
@auth.admin_required
def entries():
    rows = db.query("SELECT entry_no, company, busho, username, email, tel, tokucd, want_news, status,"
                    " to_char(entry_time, 'YYYY/MM/DD HH24:MI') AS entry_time FROM web_member_entry"
                    " ORDER BY entry_no DESC LIMIT 500")
    return render_template("member_entries.html", rows=rows)
