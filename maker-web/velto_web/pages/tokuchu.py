"""The special-order quotation service.

Customers file a request for a part outside the catalogue standards (its special-order code,
quantity ranges, notes and an optional drawing) into the same tables the program's quotation list
reads, and follow their requests here. The maker's administrators list every request and answer
it: prices per quantity range with working days to shipment, or "cannot be made". The answer is
written by the server's velto_web_answer_request, which gives the request its management key and
order code and keeps the drawing, so that the program's request form shows the answer and can
keep it as a part file.
"""
import re
import secrets
from dataclasses import dataclass

import psycopg
from flask import Blueprint, Response, abort, flash, g, redirect, render_template, request, url_for

from .. import auth, db
from . import search

bp = Blueprint("tokuchu", __name__)

FORM = "/trevo/tokuchu/form.php"
ADMIN_TOP = "/trevo/trevo-mente/index.php"

# Status code -> (customer's text, administrator's text), as the program shows them.
STATUS = {
    "0": ("依頼中", "未完成"), "1": ("依頼中", "受付中"), "2": ("依頼中", "見積中"),
    "3": ("依頼中", "再見積"), "4": ("回答済", "回答済"), "5": ("回答済", "登録中"),
    "6": ("回答済", "登録済"), "7": ("不可", "不可"), "8": ("破棄", "破棄"), "9": ("取消", "取消"),
    "A": ("回答済", "保存済"),
}
WAITING = ("1", "2", "3")
RANGES = 5
MAX_DRAWING = 10 * 1024 * 1024
CODE_RE = re.compile(r"^[A-Z0-9][A-Z0-9.\-(),\[\]]{2,254}$")
ORDER_CODE_RE = re.compile(r"^[0-9]{1,4}$")

LIST_COLUMNS = """l.uke_no, l.queno, l.status, l.erkanri_key, l.loginid, l.tokunm, l.tantounm,
    to_char(l.irai_day, 'YYYY/MM/DD HH24:MI') AS irai_day, to_char(l.ans_day, 'YYYY/MM/DD HH24:MI') AS ans_day,
    d.seq, d.catalogcode, d.sinanm, d.sinacd, d.mukou"""


def status_text(code: str, admin: bool = False) -> str:
    texts = STATUS.get(code or "")
    return texts[1 if admin else 0] if texts else ""


def answer_day(text: str) -> str:
    """As the program shows it: no date for 2000/01/01, AM / PM for the half days."""
    if not text or text.startswith("2000/01/01"):
        return ""
    if text.endswith(" 00:00"):
        return text[:-6] + " AM"
    if text.endswith(" 12:00"):
        return text[:-6] + " PM"
    return text


def notes_to_stored(text: str) -> str:
    """Line breaks are kept as the character 1, as the program stores them."""
    return "\x01".join(line.rstrip("\r") for line in (text or "").split("\n"))


def stored_to_notes(text: str | None) -> str:
    return (text or "").replace("\x01", "\n")


# ---- Checks ----------------------------------------------------------------------------------

def _number(text: str, what: str, errors: list[str], limit: int = 99999) -> int:
    text = (text or "").strip()
    if not text:
        return 0
    if not text.isdigit() or int(text) > limit:
        errors.append(f"{what}は{limit}以下の数字で入力してください。")
        return 0
    return int(text)


def check_ranges(form, min_count: int = 1) -> tuple[list[tuple[int, int]], list[str]]:
    """The quantity ranges of a form (min1/max1 ... min5/max5), checked as the program checks
    them: range 1 required, one bound gives the other, no gap, no reversed or overlapping range."""
    errors: list[str] = []
    bounds = []
    for i in range(1, RANGES + 1):
        lo = _number(form.get(f"min{i}", ""), f"レンジ{i}の最小数量", errors)
        hi = _number(form.get(f"max{i}", ""), f"レンジ{i}の最大数量", errors)
        if lo and not hi:
            hi = lo
        if hi and not lo:
            lo = hi
        bounds.append((lo, hi))
    if errors:
        return [], errors
    if not bounds[0][0]:
        return [], ["レンジ１は必ず指定してください。"]
    last = max(i for i, (lo, _) in enumerate(bounds) if lo)
    for i in range(1, last):
        if not bounds[i][0]:
            return [], [f"途中のレンジ{i + 1}を空にすることはできません。上のレンジに詰めてください。"]
    used = bounds[: last + 1]
    for i, (lo, hi) in enumerate(used):
        if lo > hi:
            return [], [f"レンジ{i + 1}の範囲値が逆になっています。"]
        if i and lo <= used[i - 1][1]:
            return [], [f"レンジ{i + 1}の範囲値がレンジ{i}と重なっています。"]
    if len(used) < min_count:
        return [], [f"必ず{min_count}レンジ以上指定してください。"]
    return used, []


def read_pdf_upload(field: str, errors: list[str]) -> tuple[bytes | None, str]:
    upload = request.files.get(field)
    if not upload or not upload.filename:
        return None, ""
    data = upload.read(MAX_DRAWING + 1)
    if len(data) > MAX_DRAWING:
        errors.append("図面ファイルが大きすぎます（10MBまで）。")
    elif not data.startswith(b"%PDF-"):
        errors.append("図面はPDFファイルを指定してください。")
    name = re.sub(r"[^\w.\-]", "_", upload.filename.rsplit("/", 1)[-1].rsplit("\\", 1)[-1])[:120]
    return (data if not errors else None), name


# ---- Customers: the request form and the customer's own requests ----------------------------

@dataclass
class Request:
    code: str
    name: str
    ranges: list[tuple[int, int]]
    notes: str
    part_name: str
    part_code: str
    email2: str


def _request_from_form(form) -> tuple[Request | None, list[str]]:
    errors: list[str] = []
    code = search.normalise(form.get("catalogcode", "")).replace(" ", "")
    name = (form.get("sinanm", "") or "").strip()
    notes = (form.get("bikou", "") or "").replace("\r\n", "\n")
    part_name = (form.get("user_sinanm", "") or "").strip()
    part_code = (form.get("user_sinacd", "") or "").strip()
    email2 = (form.get("email2", "") or "").strip()
    if not CODE_RE.match(code):
        errors.append("特注の商品コードを半角英数字で入力してください。")
    if not name or len(name) > 80:
        errors.append("商品名を80文字以内で入力してください。")
    if len(notes) > 320:
        errors.append("特記事項は320文字以内で入力してください。")
    if len(part_name) > 80 or len(part_code) > 74:
        errors.append("お客様の品名・品番が長すぎます。")
    if email2 and (len(email2) > 75 or not re.fullmatch(r"[\x21-\x7e]+@[\x21-\x7e]+\.[\x21-\x7e]+", email2)):
        errors.append("追加の連絡先メールアドレスが正しくありません。")
    ranges, range_errors = check_ranges(form)
    errors += range_errors
    if errors:
        return None, errors
    return Request(code, name, ranges, notes, part_name, part_code, email2), []


def _file_request(req: Request, drawing: bytes | None, drawing_name: str) -> str:
    """Files the request for the logged-in customer; returns its request number."""
    with db.transaction():
        me = db.one("SELECT * FROM velto_auth.web_profile()")
        if not me or not me["usercode"]:
            abort(403, description="お客様番号が登録されていないため、見積依頼はできません。")
        keys = db.one("SELECT to_char(localtimestamp, 'YYMM') || '-' "
                      "|| lpad(nextval('velto_er_list_seq')::text, 4, '0') AS uke_no, "
                      "nextval('velto_er_detail_seq') AS seq")
        uke_no, seq = keys["uke_no"], keys["seq"]
        db.execute(
            "INSERT INTO velto_er_list (uke_no, queno, velto_ver, status, irai_day, cst_cd, mc, tokucd, tokunm,"
            " busho, tantoucd, tantounm, loginid, tel, fax, email, baitai_kbn, serviceid, faxflg, email2)"
            " VALUES (%s, %s, 0, '1', localtimestamp, %s, '', %s, %s, %s, %s, %s, %s, %s, %s, %s, '2', '0', '0', %s)",
            (uke_no, secrets.token_hex(4).upper(), me["usercode"], me["tokucd"], me["company"][:80],
             me["dept_name"][:80], me["usercode"][:9], me["user_name"][:80], me["login_id"],
             me["tel"][:16], me["fax"][:16], me["email"][:75], req.email2))
        values = [seq, uke_no, req.code, req.name]
        for i in range(RANGES):
            lo, hi = req.ranges[i] if i < len(req.ranges) else (0, 0)
            values += [lo, hi]
        # the drawing's title block: part name, part code, company, then six empty fields
        attribute = "\x01".join([req.part_name, req.part_code, me["company"], "", "", "", "1", "", ""])
        values += [notes_to_stored(req.notes), drawing_name, "1" if drawing else "0", "2", drawing, attribute]
        db.execute(
            "INSERT INTO velto_er_detail (seq, uke_no, irai_mtd, catalogcode, sinanm, r1_min, r1_max, r2_min,"
            " r2_max, r3_min, r3_max, r4_min, r4_max, r5_min, r5_max, bikou, drawnm, user_pdf, draw_kind,"
            " drawdata, draw_attribute, def_range_cnt)"
            " VALUES (%s, %s, '2', %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, 1)",
            values)
        db.execute("INSERT INTO velto_er_rev (uke_no, loginid, ver, revision, kousinday)"
                   " VALUES (%s, %s, 0, '新規見積依頼（Web）', to_char(localtimestamp, 'YYYYMMDD'))",
                   (uke_no, me["login_id"]))
    return uke_no


@bp.route(FORM, methods=["GET", "POST"])
@auth.login_required
def form():
    values = request.form if request.method == "POST" else request.args
    code = values.get("catalogcode") or values.get("CATALOGCODE") or values.get("Sinacd") or ""
    if request.method == "POST":
        req, errors = _request_from_form(request.form)
        drawing, drawing_name = read_pdf_upload("drawing", errors)
        if not errors:
            uke_no = _file_request(req, drawing, drawing_name)
            flash(f"見積依頼を受け付けました（受付番号 {uke_no}）。回答は特注見積一覧でご確認いただけます。", "info")
            return redirect(url_for("tokuchu.view", UKE_NO=uke_no))
        for e in errors:
            flash(e, "error")
        defaults = []
    else:
        defaults = search.default_ranges(code) if code else []
    return render_template("tokuchu_form.html", values=values, code=search.normalise(code),
                           defaults=defaults, ranges=RANGES)


@bp.get("/trevo/tokuchu/list.php")
@auth.login_required
def own_list():
    rows = db.query(
        f"SELECT {LIST_COLUMNS} FROM velto_er_list l JOIN velto_er_detail d ON d.uke_no = l.uke_no"
        " AND d.delflg = '0' WHERE l.cst_cd = %s AND l.delflg = '0' AND l.status <> '0'"
        " ORDER BY l.irai_day DESC LIMIT 200", (g.user["cst_cd"],))
    return render_template("tokuchu_list.html", rows=rows, status_text=status_text, answer_day=answer_day)


def _request_row(uke_no: str, own_only: bool) -> dict:
    sql = ("SELECT l.*, to_char(l.irai_day, 'YYYY/MM/DD HH24:MI') AS irai_text,"
           " to_char(l.ans_day, 'YYYY/MM/DD HH24:MI') AS ans_text, d.seq, d.catalogcode, d.sinanm, d.sinacd,"
           " d.siirecd, d.bikou, d.msm_memo, d.mukou, d.drawnm, d.draw_kind, d.draw_attribute,"
           " length(d.drawdata) AS draw_size,"
           + ", ".join(f"d.r{i}_min, d.r{i}_max, d.r{i}_uri, d.r{i}_sire, d.r{i}_noki, d.r{i}_memo"
                       for i in range(1, RANGES + 1)) +
           " FROM velto_er_list l JOIN velto_er_detail d ON d.uke_no = l.uke_no AND d.delflg = '0'"
           " WHERE l.uke_no = %s AND l.delflg = '0'")
    params: tuple = (uke_no,)
    if own_only:
        sql += " AND l.cst_cd = %s"
        params += (g.user["cst_cd"],)
    row = db.one(sql, params) if uke_no else None
    if not row:
        abort(404)
    row["ranges"] = [
        {"min": row[f"r{i}_min"] or 0, "max": row[f"r{i}_max"] or 0, "uri": row[f"r{i}_uri"] or 0,
         "sire": row[f"r{i}_sire"] or 0, "noki": row[f"r{i}_noki"] or 0, "memo": row[f"r{i}_memo"] or ""}
        for i in range(1, RANGES + 1)]
    return row


@bp.get("/trevo/tokuchu/view.php")
@auth.login_required
def view():
    row = _request_row(request.args.get("UKE_NO", ""), own_only=not g.user.get("is_admin"))
    return render_template("tokuchu_view.html", r=row, status_text=status_text, answer_day=answer_day,
                           notes=stored_to_notes)


@bp.get("/trevo/tokuchu/drawing.php")
@auth.login_required
def drawing():
    uke_no = request.args.get("UKE_NO", "")
    sql = ("SELECT d.drawdata, d.draw_kind FROM velto_er_list l JOIN velto_er_detail d"
           " ON d.uke_no = l.uke_no AND d.delflg = '0' WHERE l.uke_no = %s AND l.delflg = '0'")
    params: tuple = (uke_no,)
    if not g.user.get("is_admin"):
        sql += " AND l.cst_cd = %s"
        params += (g.user["cst_cd"],)
    row = db.one(sql, params)
    if not row or not row["drawdata"]:
        abort(404)
    kind_pdf = (row["draw_kind"] or "2") == "2"
    safe_name = re.sub(r"[^0-9A-Za-z\-]", "_", uke_no)
    return Response(bytes(row["drawdata"]), mimetype="application/pdf" if kind_pdf else "image/tiff",
                    headers={"Content-Disposition":
                             f'attachment; filename="ER_{safe_name}.{"pdf" if kind_pdf else "tif"}"'})


# ---- The maker's administrators --------------------------------------------------------------

@bp.get(ADMIN_TOP)
@auth.admin_required
def admin_list():
    which = request.args.get("status", "waiting")
    where = "l.delflg = '0' AND l.status <> '0'"
    if which == "waiting":
        where += " AND l.status IN ('1', '2', '3')"
    elif which == "answered":
        where += " AND l.status IN ('4', '5', '6', '7', 'A')"
    rows = db.query(
        f"SELECT {LIST_COLUMNS} FROM velto_er_list l JOIN velto_er_detail d ON d.uke_no = l.uke_no"
        f" AND d.delflg = '0' WHERE {where} ORDER BY l.irai_day DESC LIMIT 500")
    return render_template("tokuchu_admin_list.html", rows=rows, which=which, status_text=status_text,
                           answer_day=answer_day)


def _answer_from_form(form, row) -> tuple[dict | None, list[str]]:
    errors: list[str] = []
    fuka = form.get("result") == "fuka"
    memo = (form.get("msm_memo", "") or "").replace("\r\n", "\n").strip()
    if len(memo) > 250:
        errors.append("回答の備考は250文字以内で入力してください。")
    if fuka:
        if not memo:
            errors.append("製作不可の場合は、理由を備考に入力してください。")
        return ({"fuka": True, "memo": notes_to_stored(memo)} if not errors else None), errors
    if form.get("result") != "ok":
        return None, ["回答の種類（見積回答／製作不可）を選んでください。"]
    siirecd = (form.get("siirecd", "") or "").strip()
    if siirecd and not ORDER_CODE_RE.match(siirecd):
        errors.append("工場番号は4桁以内の数字で入力してください。")
    ranges, range_errors = check_ranges(form)
    errors += range_errors
    uri, sire, noki, range_memo = [], [], [], []
    for i in range(1, len(ranges) + 1):
        u = _number(form.get(f"uri{i}", ""), f"レンジ{i}の単価", errors, 99999999)
        s = _number(form.get(f"sire{i}", ""), f"レンジ{i}の仕入単価", errors, 99999999)
        n = _number(form.get(f"noki{i}", ""), f"レンジ{i}の出荷日数", errors, 365)
        m = (form.get(f"memo{i}", "") or "").strip()
        if not u:
            errors.append(f"レンジ{i}の単価を入力してください。")
        if not n:
            errors.append(f"レンジ{i}の出荷日数（実働日数）を入力してください。")
        if len(m) > 80 or "\n" in m:
            errors.append(f"レンジ{i}の備考は1行80文字以内で入力してください。")
        uri.append(u)
        sire.append(s)
        noki.append(n)
        range_memo.append(m)
    if errors:
        return None, errors
    return {"fuka": False, "memo": notes_to_stored(memo), "siirecd": siirecd,
            "min": [lo for lo, _ in ranges], "max": [hi for _, hi in ranges],
            "uri": uri, "sire": sire, "noki": noki, "range_memo": range_memo}, []


@bp.route("/trevo/trevo-mente/answer.php", methods=["GET", "POST"])
@auth.admin_required
def answer():
    uke_no = request.values.get("UKE_NO", "")
    row = _request_row(uke_no, own_only=False)
    if request.method == "POST":
        if row["status"] not in WAITING:
            flash("この依頼は回答待ちではありません。", "error")
            return redirect(url_for("tokuchu.answer", UKE_NO=uke_no))
        ans, errors = _answer_from_form(request.form, row)
        drawing_bytes, drawing_name = read_pdf_upload("drawing", errors)
        if ans and not ans["fuka"] and not drawing_bytes and not row["draw_size"]:
            errors.append("この依頼には図面がありません。回答の図面（PDF）を添付してください。")
        if not errors:
            try:
                code = db.one(
                    "SELECT velto_web_answer_request(%s, %s, %s, %s, %s::int[], %s::int[], %s::int[], %s::int[], %s::int[],"
                    " %s::text[], %s::bytea, %s) AS code",
                    (uke_no, ans["fuka"], ans["memo"], ans.get("siirecd", ""), ans.get("min"), ans.get("max"),
                     ans.get("uri"), ans.get("sire"), ans.get("noki"), ans.get("range_memo"),
                     drawing_bytes, drawing_name))["code"]
            except psycopg.Error as exc:
                diag = getattr(exc, "diag", None)
                flash("回答を登録できませんでした：" + (diag.message_primary if diag else str(exc)), "error")
            else:
                flash(f"受付番号 {uke_no} に回答しました" + (f"（発注型式 {code}）。" if code else "（製作不可）。"),
                      "info")
                return redirect(url_for("tokuchu.answer", UKE_NO=uke_no))
        for e in errors:
            flash(e, "error")
    revisions = db.query(
        "SELECT to_char(kousintime, 'YY/MM/DD HH24:MI') AS t, loginid, ver, revision FROM velto_er_rev"
        " WHERE uke_no = %s ORDER BY seq DESC", (uke_no,))
    return render_template("tokuchu_admin_answer.html", r=row, form=request.form, revisions=revisions,
                           status_text=status_text, answer_day=answer_day, notes=stored_to_notes,
                           waiting=row["status"] in WAITING, ranges=RANGES)
