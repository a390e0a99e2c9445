"""The ordering service's login pages and its top page."""
from flask import Blueprint, flash, g, redirect, render_template, request, url_for

from .. import auth, db

bp = Blueprint("orvo", __name__)

ORVO_TOP = "/orvo/user/orvologin.do"
ADMIN_TOP = "/Kanri/Asp/Resonate.asp"


def _login_page(template: str, default_return: str, admin: bool):
    ok_url = auth.safe_return(request.values.get("OK_URL"), default_return)
    if request.method == "POST":
        login_id = request.form.get("login_id", "").strip()
        password = request.form.get("password", "")
        user = auth.login(login_id, password) if login_id and password else None
        if user and (user["is_admin"] or not admin):
            return redirect(ok_url)
        if user:  # a customer on the administrators' login
            auth.logout()
        flash("ログインIDまたはパスワードが違います。", "error")
    return render_template(template, ok_url=ok_url, admin=admin)


@bp.route("/orvo/user/user_login01.jsp", methods=["GET", "POST"], endpoint="login")
def login():
    return _login_page("login.html", ORVO_TOP, admin=False)


@bp.route("/orvo/user/user_login02.jsp", methods=["GET", "POST"], endpoint="relogin")
def relogin():
    if request.method == "GET":  # the re-login page starts from a logged-out session
        auth.logout()
    return _login_page("login.html", ORVO_TOP, admin=False)


@bp.route("/orvokanri/kanri/holven_login01.jsp", methods=["GET", "POST"], endpoint="admin_login")
def admin_login():
    return _login_page("login.html", ADMIN_TOP, admin=True)


@bp.route("/orvokanri/kanri/holven_login02.jsp", methods=["GET", "POST"], endpoint="admin_relogin")
def admin_relogin():
    if request.method == "GET":
        auth.logout()
    return _login_page("login.html", ADMIN_TOP, admin=True)


@bp.post("/logout")
def logout():
    auth.logout()
    return redirect(url_for("site.index"))


@bp.get(ORVO_TOP)
@auth.login_required
def top():
    # the customer's carts handed over by the program, newest first, and whether they were ordered
    carts = db.query("SELECT o.seq, min(o.tourokuday) AS day, count(*) AS parts, sum(o.suryo) AS pieces, "
                     "c.ordered_at FROM velto_order_tbl o LEFT JOIN web_cart_order c ON c.seq = o.seq "
                     "WHERE o.cst_cd = %s GROUP BY o.seq, c.ordered_at ORDER BY o.seq DESC LIMIT 20",
                     (g.user["cst_cd"],))
    return render_template("orvo_top.html", carts=carts)


@bp.get(ADMIN_TOP)
@auth.admin_required
def admin_top():
    return render_template("admin_top.html")
