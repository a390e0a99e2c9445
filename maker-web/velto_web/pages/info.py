"""Pages every visitor reaches from the program: news, the design quiz and the error-report form."""
from datetime import date

from flask import Blueprint, abort, g, render_template, request

from .. import db

bp = Blueprint("info", __name__)

# what the program's "page" key says the report is about
REPORT_PAGES = {"2": "価格表・コード一覧", "3": "部品（設計・価格）", "4": "画面・機能"}


@bp.get("/velto/news/")
def news():
    rows = db.query("SELECT id, posted_on, category, title, body, link FROM web_news "
                    "WHERE posted_on <= current_date ORDER BY posted_on DESC, id DESC LIMIT 30")
    return render_template("news.html", news=rows, bare=True)


@bp.get("/velto/quiz/")
def quiz():
    """Today's question (the questions take turns, one a day) with a link to its answer."""
    count = db.one("SELECT count(*) AS n FROM web_quiz")["n"]
    if not count:
        abort(404, description="現在出題中のクイズはありません。")
    row = db.one("SELECT id, question FROM web_quiz ORDER BY id OFFSET %s LIMIT 1",
                 (date.today().toordinal() % count,))
    return render_template("quiz.html", quiz=row, bare=True)


@bp.get("/velto/quiz/<int:quiz_id>/answer")
def quiz_answer(quiz_id: int):
    row = db.one("SELECT id, question, answer, explanation FROM web_quiz WHERE id = %s", (quiz_id,))
    if not row:
        abort(404)
    return render_template("quiz_answer.html", quiz=row)


def _clean(value: str | None, limit: int) -> str:
    return (value or "").strip()[:limit]


@bp.route("/trevo/mailform/errform.php", methods=["GET", "POST"])
def error_form():
    page = _clean(request.values.get("page"), 4)
    code = _clean(request.values.get("CATALOGCODE"), 256)
    user = g.get("user") or {}
    form = {
        "name": _clean(request.form.get("name"), 80) if request.method == "POST" else user.get("name", ""),
        "company": _clean(request.form.get("company"), 80) if request.method == "POST" else user.get("company", ""),
        "email": _clean(request.form.get("email"), 254),
        "body": _clean(request.form.get("body"), 4000),
    }
    error = ""
    if request.method == "POST":
        if not form["body"]:
            error = "エラーの内容をご記入ください。"
        elif form["email"] and ("@" not in form["email"] or any(c.isspace() for c in form["email"])):
            error = "メールアドレスの形式が正しくありません。"
        else:
            db.execute("INSERT INTO web_error_report (page, catalogcode, name, company, email, body, login_id) "
                       "VALUES (%s, %s, %s, %s, %s, %s, %s)",
                       (page, code, form["name"], form["company"], form["email"], form["body"],
                        user.get("login")))
            return render_template("errform_done.html", code=code)
    return render_template("errform.html", page=page, page_label=REPORT_PAGES.get(page, ""), code=code,
                           form=form, error=error), (400 if error else 200)
