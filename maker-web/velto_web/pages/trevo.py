"""The additional-machining service (Trevo) and the registered-parts site.

The program opens /trevo/velto-login.php?PAGEID=27&ORDER=<catalogue code> in its Trevo window.
After login the customer sees the plate's outline and adds holes, slots and chamfers; the server
checks them (on every edit, for the live picture, and again on saving). "保存" registers the part
under a new "V1-" code with its drawing, and answers with a page whose title holds "直接TREVO":
that is the program's signal to fetch the part (GetTrevoParts) and keep it as a part file.

/trevo/HP.htm lists the logged-in customer's registered parts with their drawings.
"""
import re

import psycopg
from flask import Blueprint, Response, abort, g, jsonify, redirect, render_template, request, url_for
from psycopg.types.json import Jsonb

from .. import auth, db
from . import velto_login
from ..trevo_machining import MAX_FEATURES, FormError, check, parse_features, tables
from ..trevo_dxf import drawing_dxf
from ..trevo_pdf import drawing_pdf
from ..trevo_shape import ShapeError, outline_of

bp = Blueprint("trevo", __name__)

PARTS_TOP = "/trevo/HP.htm"
DONE_TITLE = "直接TREVO"
_PARTSID = re.compile(r"^P\d{9}$")


def _title_fields(form) -> dict:
    fields = {
        "user_sinacd": form.get("user_sinacd", "").strip(),
        "user_sinanm": form.get("user_sinanm", "").strip(),
        "memo": " ".join(form.get("memo", "").split()),
        "amount": form.get("amount", "1").strip() or "0",
    }
    return fields


def _title_problems(fields: dict) -> list[str]:
    problems = []
    if len(fields["user_sinacd"]) > 74:
        problems.append("図番は74文字以内で入力してください")
    if len(fields["user_sinanm"]) > 60:
        problems.append("名称は60文字以内で入力してください")
    if len(fields["memo"]) > 200:
        problems.append("備考は200文字以内で入力してください")
    if not fields["amount"].isdigit() or not 0 <= int(fields["amount"]) <= 65535:
        problems.append("数量は0～65535の数字で入力してください")
    return problems


# /trevo/velto-login.php?PAGEID=27&ORDER=<catalogue code>
@velto_login.page("27")
@auth.login_required
def machining():
    order = request.args.get("ORDER", "").strip()
    try:
        outline = outline_of(order)
    except ShapeError as e:
        return render_template("trevo_refused.html", code=order, message=str(e)), 404
    features, problems, fields = [], [], _title_fields(request.form)
    status = 200
    if request.method == "POST":
        try:
            features = parse_features(request.form)
        except FormError as e:
            abort(400, description=str(e))
        problems = [p.message for p in check(outline, features)] + _title_problems(fields)
        if not features:
            problems.append("追加工を1か所以上指定してください")
        if not problems and request.form.get("action") == "save":
            try:
                partsid = _register(outline, features, fields)
            except psycopg.errors.RaiseException as e:
                problems.append(e.diag.message_primary or "登録できませんでした")
            else:
                return redirect(url_for("trevo.saved", partsid=partsid), 303)
        status = 422 if problems else 200
    model = {"outline": outline.as_json(), "tables": tables(), "features": [f.as_json() for f in features]}
    return render_template("trevo_machining.html", outline=outline, model=model, problems=problems,
                           fields=fields, max_features=MAX_FEATURES), status


def _register(outline, features, fields) -> str:
    user = g.user
    designer = (user.get("name") or "")[:20]
    with db.transaction():
        row = db.one("SELECT * FROM didozu.trevo_register(%s, %s, %s, %s, %s, %s)",
                     (outline.code, fields["user_sinacd"], fields["user_sinanm"], fields["memo"],
                      int(fields["amount"]), designer))
        pdf = drawing_pdf(outline, features, sinacd=row["sinacd"], title=fields["user_sinanm"] or row["sinanm"],
                          user_code=fields["user_sinacd"], company=user.get("company", ""), designer=designer,
                          amount=int(fields["amount"]), memo=fields["memo"])
        dxf = drawing_dxf(outline, features, sinacd=row["sinacd"], title=fields["user_sinanm"] or row["sinanm"])
        db.execute("INSERT INTO didozu.tb_cabinet_drawing (sessionid, outline, machining, pdf, dxf) "
                   "VALUES (%s, %s, %s, %s, %s)",
                   (row["sessionid"], Jsonb(outline.as_json()), Jsonb([f.as_json() for f in features]), pdf,
                    dxf))
    return row["partsid"]


@bp.post("/trevo/check")
@auth.login_required
def check_json():
    """The checks of the machining page, for the live picture (same rules as saving)."""
    try:
        outline = outline_of(request.form.get("ORDER", ""))
        features = parse_features(request.form)
    except (ShapeError, FormError) as e:
        return jsonify({"ok": False, "problems": [{"index": None, "message": str(e)}]}), 400
    problems = check(outline, features)
    return jsonify({"ok": not problems, "problems": [p.__dict__ for p in problems]})


def _own_part(partsid: str) -> dict:
    """A registered part of the logged-in customer; 404 for anything else."""
    if not _PARTSID.match(partsid or ""):
        abort(404)
    row = db.one(
        "SELECT c.partsid, c.sinacd, c.catalogcode, c.registrationdate, c.sessionid, a.user_sinacd,"
        "       a.user_sinanm, a.amount, a.memo,"
        "       EXISTS (SELECT FROM didozu.tb_cabinet_drawing d WHERE d.sessionid = c.sessionid) AS has_drawing,"
        "       EXISTS (SELECT FROM didozu.tb_cabinet_drawing d"
        "                WHERE d.sessionid = c.sessionid AND d.dxf IS NOT NULL) AS has_dxf"
        "  FROM didozu.tb_cabinet c JOIN didozu.tb_cabinet_drawattribute a ON a.sessionid = c.sessionid"
        " WHERE c.partsid = %s AND c.cst_cd = %s",
        (partsid, g.user["cst_cd"]))
    if row is None:
        abort(404)
    return row


@bp.get("/trevo/saved/<partsid>")
@auth.login_required
def saved(partsid):
    return render_template("trevo_saved.html", part=_own_part(partsid), done_title=DONE_TITLE)


# ---------------------------------------------------------------------------------------------
# The registered-parts site
# ---------------------------------------------------------------------------------------------
@bp.get("/trevo/")
def parts_root():
    return redirect(PARTS_TOP)


@bp.get(PARTS_TOP)
@auth.login_required
def parts():
    rows = db.query(
        "SELECT c.partsid, c.sinacd, coalesce(t.scatalog, c.catalogcode) AS catalogcode, c.registrationdate,"
        "       a.user_sinacd, a.user_sinanm, a.amount, t.sinanm,"
        "       (SELECT jsonb_array_length(d.machining) FROM didozu.tb_cabinet_drawing d"
        "         WHERE d.sessionid = c.sessionid) AS features,"
        "       EXISTS (SELECT FROM didozu.tb_cabinet_drawing d"
        "                WHERE d.sessionid = c.sessionid AND d.dxf IS NOT NULL) AS has_dxf"
        "  FROM didozu.tb_cabinet c JOIN didozu.tb_cabinet_drawattribute a ON a.sessionid = c.sessionid"
        "  LEFT JOIN LATERAL (SELECT x.sinanm, x.scatalog FROM roduviro.trevodraw x"
        "                      WHERE x.sinacd = c.sinacd AND x.cst_cd = c.cst_cd AND x.baitai_kbn = '1'"
        "                        AND x.delflg = '0' AND x.mukou = '0' LIMIT 1) t ON true"
        " WHERE c.cst_cd = %s"
        " ORDER BY c.registrationdate DESC, c.partsid DESC",
        (g.user["cst_cd"],))
    return render_template("trevo_parts.html", rows=rows)


@bp.get("/trevo/parts/<partsid>/drawing.<any(pdf, dxf):kind>")
@auth.login_required
def drawing(partsid, kind="pdf"):
    part = _own_part(partsid)
    row = db.one("SELECT pdf, dxf FROM didozu.tb_cabinet_drawing WHERE sessionid = %s", (part["sessionid"],))
    if row is None or row[kind] is None:
        abort(404)
    resp = Response(bytes(row[kind]), mimetype="application/pdf" if kind == "pdf" else "application/dxf")
    resp.headers["Content-Disposition"] = f'attachment; filename="{part["sinacd"]}.{kind}"'
    resp.headers["Cache-Control"] = "private, no-store"
    return resp


@bp.app_template_filter("trevo_date")
def _trevo_date(value):
    return value.strftime("%Y/%m/%d %H:%M") if value else ""
