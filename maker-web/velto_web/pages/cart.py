"""The shop cart (PAGEID 32): the parts the program put into velto_order_tbl under one order
number SEQ, priced from the customer's price requests, and their confirmation into orders.

A cart is shown only to the customer it belongs to (the row policies and an explicit filter by
the login's customer number; anyone else gets 404). Confirming writes, in one transaction, the
cart's row in web_cart_order (its key is the SEQ, so a cart is ordered once however often or
however concurrently it is confirmed), one order-history row per part in chumon21 and the
part's line in web_cart_line. Cancelling writes nothing.
"""
import re
from datetime import date, datetime, time, timedelta

from flask import abort, g, render_template, request

from .. import db
from .velto_login import page

NOT_FOUND = "指定されたカートは見つかりません。"
ALREADY = "このカートはすでに注文済みです。"
EC_MEMBER = "ECサービスメンバーの方は、ご利用頂けません。"
UNPRICED = "価格・納期が確定していない部品があるため、注文を確定できません。"
CHUNO_WIDE = "お客様注文番号に全角文字が含まれています。（半角英数・ｶﾅのみ）"

# orders received after this time count for the next working day
DAY_CUTOFF = time(20, 35, 0)
CHUNO_MAX = 30
_HALF_WIDTH = re.compile(r"[\x20-\x7e\uff61-\uff9f]*")

_BANDS = ", ".join(f"(p.nummin{i}, p.nummax{i}, p.uri{i}, p.nouki{i})" for i in range(1, 8))
CART_SQL = f"""
SELECT o.idx, o.sinacd, o.suryo, coalesce(o.chuno, '') AS chuno, o.tokuname,
       p.erno, p.sinanm, coalesce(p.scatalog, '') AS scatalog, b.uri AS tanka, b.nouki
  FROM velto_order_tbl o
  LEFT JOIN LATERAL (
    SELECT c.* FROM velto_calc_price_tbl c
     WHERE c.cst_cd = o.cst_cd AND c.sinacd = o.sinacd AND c.status = '2' AND c.delflg = '0'
     ORDER BY c.kousintime DESC, c.erno DESC, c.idx
     LIMIT 1) p ON true
  LEFT JOIN LATERAL (
    SELECT v.uri, v.nouki FROM (VALUES {_BANDS}) AS v (nmin, nmax, uri, nouki)
     WHERE o.suryo BETWEEN v.nmin AND v.nmax
     LIMIT 1) b ON true
 WHERE o.seq = %s AND o.cst_cd = %s
 ORDER BY o.idx
"""


class AlreadyOrdered(Exception):
    pass


def order_day(now: datetime) -> date:
    """The day an order counts for: after the cut-off the next day; weekends move to Monday."""
    day = now.date() + timedelta(days=1) if now.time() > DAY_CUTOFF else now.date()
    while day.weekday() >= 5:
        day += timedelta(days=1)
    return day


def add_working_days(day: date, days: int) -> date:
    while days > 0:
        day += timedelta(days=1)
        if day.weekday() < 5:
            days -= 1
    return day


def _server_price(row: dict) -> None:
    """A part never priced by the customer: the server's own pricing gives its band."""
    answer = db.one("SELECT velto_calcprice_pkg.veltopcalc(%s, %s, %s, 'INI') AS r",
                    (row["sinacd"], row["scatalog"], row["suryo"]))["r"] or ""
    values = dict(line.split("=", 1) for line in answer.splitlines() if "=" in line)
    if values.get("STATUS") != "2":
        return
    row["sinanm"] = values.get("SINANM", "")
    for i in range(1, 8):
        try:
            lo, hi = int(values[f"R{i}_MIN"]), int(values[f"R{i}_MAX"])
        except (KeyError, ValueError):
            break
        if lo <= row["suryo"] <= hi:
            row["tanka"], row["nouki"] = int(values[f"R{i}_URI"]), int(values[f"R{i}_NOUKI"])
            return


def load_cart(seq: int, cst_cd: str, now: datetime) -> list[dict]:
    rows = db.query(CART_SQL, (seq, cst_cd))
    day = order_day(now)
    for row in rows:
        if row["erno"] is None:
            _server_price(row)
        row["priced"] = row["tanka"] is not None and row["nouki"] is not None
        if row["priced"]:
            row["kingaku"] = row["tanka"] * row["suryo"]
            row["shipday"] = add_working_days(day, row["nouki"])
    return rows


def ordered_lines(seq: int) -> list[dict]:
    return db.query("SELECT l.idx, l.misno, l.tanka, l.nouki, l.kakuteinouki, o.sinacd, o.suryo, l.tanka * o.suryo AS kingaku "
                    "FROM web_cart_line l JOIN velto_order_tbl o ON o.seq = l.seq AND o.idx = l.idx "
                    "WHERE l.seq = %s ORDER BY l.idx", (seq,))


def _confirm(seq: int, user: dict, chunos: dict[int, str]) -> list[dict]:
    now = datetime.now()
    with db.transaction():
        taken = db.one("INSERT INTO web_cart_order (seq, cst_cd, tokucd, login_id) VALUES (%s, %s, %s, %s) "
                       "ON CONFLICT (seq) DO NOTHING RETURNING seq",
                       (seq, user["cst_cd"], user["tokucd"], user["login"]))
        if not taken:
            raise AlreadyOrdered()
        rows = load_cart(seq, user["cst_cd"], now)
        if not rows or not all(r["priced"] for r in rows):
            raise ValueError(UNPRICED)
        misday = order_day(now)
        stamp = now.strftime("%Y%m%d%H%M%S")
        for r in rows:
            misno = db.one("SELECT 'W' || lpad(nextval('web_misno_seq')::text, 9, '0') AS n")["n"]
            ship = r["shipday"].strftime("%Y%m%d")
            db.execute("INSERT INTO chumon21 (kbn, gyoumkbn, tokucd, misno, chuno, sinacd, scatalog, suryo, misday, "
                       "kakuteinouki, updflg, daytime_idx, denku) "
                       "VALUES ('022', '6', %s, %s, %s, %s, %s, %s, %s, %s, '0', %s, '110')",
                       (user["tokucd"], misno, chunos.get(r["idx"], r["chuno"]), r["sinacd"],
                        r["scatalog"] or r["sinacd"], r["suryo"], misday.strftime("%Y%m%d"), ship, stamp))
            db.execute("INSERT INTO web_cart_line (seq, idx, misno, tanka, nouki, kakuteinouki) "
                       "VALUES (%s, %s, %s, %s, %s, %s)", (seq, r["idx"], misno, r["tanka"], r["nouki"], ship))
    return ordered_lines(seq)


def _chunos(rows: list[dict]) -> tuple[dict[int, str], str]:
    """The customer order numbers typed on the form, and the first problem with them."""
    out = {}
    for r in rows:
        value = request.form.get(f"chuno_{r['idx']}", r["chuno"]).strip()
        r["chuno"] = value
        if not _HALF_WIDTH.fullmatch(value):
            return out, CHUNO_WIDE
        if len(value) > CHUNO_MAX:
            return out, f"お客様注文番号は{CHUNO_MAX}文字以内で入力してください。"
        out[r["idx"]] = value
    return out, ""


@page("32")
def cart():
    user = g.user
    seq_text = request.args.get("SEQ", "")
    if not seq_text.isdigit() or len(seq_text) > 18 or request.args.get("ORDER_MODE") != "2":
        abort(404, description=NOT_FOUND)
    seq = int(seq_text)
    rows = load_cart(seq, user["cst_cd"], datetime.now())
    if not rows:
        abort(404, description=NOT_FOUND)
    ec_member = not user.get("tokucd")
    view = {"seq": seq, "rows": rows, "ec_member": ec_member, "customer": rows[0]["tokuname"] or user["company"]}
    already = db.one("SELECT ordered_at FROM web_cart_order WHERE seq = %s", (seq,))

    if request.method == "GET":
        if already:
            return render_template("cart.html", state="ordered", lines=ordered_lines(seq), message=ALREADY, **view)
        return render_template("cart.html", state="open", message="", **view)

    action = request.form.get("action")
    if action == "cancel":
        return render_template("cart.html", state="cancelled", message="", **view)
    if action != "confirm":
        abort(400)
    if ec_member:
        abort(403, description=EC_MEMBER)
    if already:
        return render_template("cart.html", state="ordered", lines=ordered_lines(seq), message=ALREADY, **view), 409
    chunos, problem = _chunos(rows)
    if problem:
        return render_template("cart.html", state="open", message=problem, **view), 400
    try:
        lines = _confirm(seq, user, chunos)
    except AlreadyOrdered:
        return render_template("cart.html", state="ordered", lines=ordered_lines(seq), message=ALREADY, **view), 409
    except ValueError as e:
        return render_template("cart.html", state="open", message=str(e), **view), 409
    return render_template("cart.html", state="done", lines=lines, message="", **view)
