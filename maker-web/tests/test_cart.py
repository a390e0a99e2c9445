"""The shop cart (PAGEID 32): shown only to its own customer, priced from the price requests,
confirmed once into order history rows that the program's order history reads."""
import re
import threading
from datetime import date

import pytest
from psycopg.rows import dict_row

from conftest import csrf_of, login

CUSTOMERS = {  # login → (customer number, customer code, company)
    "customer": ("10001234", "201563", "株式会社ミナセ精機"),
    "customer2": ("10005678", "304418", "トキワ自動機工業株式会社"),
    "ec": ("20009876", "", ""),
}


def price_request(conn, who, code, qty):
    """A price request as the program's estimate writes it; returns the row the server priced."""
    cst = CUSTOMERS[who][0]
    seq = conn.execute("SELECT nextval('velto_calc_price_seq')").fetchone()[0]
    erno = f"CPM{date.today():%y}-{seq:06d}"
    conn.execute("INSERT INTO velto_calc_price_tbl (erno, idx, cst_cd, kind, sinacd, scatalog, suryo, hakkouday, "
                 "torokuday, baitai_kbn) VALUES (%s, 0, %s, '1', %s, %s, %s, %s, %s, 'C')",
                 (erno, cst, code, code, qty, f"{date.today():%Y%m%d}", f"{date.today():%Y%m%d}0900"))
    cur = conn.cursor(row_factory=dict_row)
    return cur.execute("SELECT * FROM velto_calc_price_tbl WHERE erno = %s", (erno,)).fetchone()


def put_in_cart(conn, who, parts):
    """Parts (code, quantity, customer order number) stored as the program's cart button does."""
    cst, tokucd, company = CUSTOMERS[who]
    seq = conn.execute("SELECT nextval('velto_order_seq')").fetchone()[0]
    for i, (code, qty, chuno) in enumerate(parts):
        conn.execute("INSERT INTO velto_order_tbl (seq, idx, cst_cd, mc, tokucd, tokuname, chubuka, chuname, tel, fax, "
                     "chuno, sinacd, suryo, tourokuday, kousintime, stok_cd) "
                     "VALUES (%s, %s, %s, '', %s, %s, '', '', '', '', %s, %s, %s, %s, now(), '')",
                     (seq, i, cst, tokucd, company, chuno, code, qty, f"{date.today():%Y%m%d}"))
    return seq


def cart_url(seq):
    return f"/trevo/velto-login.php?PAGEID=32&SEQ={seq}&ORDER_MODE=2"


def history(conn, misno_prefix="W"):
    """The order history as the program's window reads it (its statement, for the logged-in code)."""
    return conn.execute(
        "SELECT kbn, updflg, gyoumkbn, misno, ltrim(chuno), sinacd, scatalog, suryo, misday, kakuteinouki "
        "FROM chumon21 WHERE kbn IN ('022', '032') AND substr(sinacd, 1, 1) <> '%%' AND denku = '110' "
        "AND tokucd = velto_tokucd() AND misno LIKE %s ORDER BY misno", (misno_prefix + "%",)).fetchall()


def post(client, seq, action="confirm", **fields):
    page = client.get(cart_url(seq)).get_data(as_text=True)
    data = {"csrf_token": csrf_of(page), "action": action, **fields}
    return client.post(cart_url(seq), data=data)


@pytest.fixture
def cart(program):
    """A cart of orvo.demo: a part with a price request and one priced only by the server."""
    conn = program("customer")
    priced = price_request(conn, "customer", "KPLA6-SS400-A100-B50", 1)
    seq = put_in_cart(conn, "customer", [("KPLA6-SS400-A100-B50", 5, "PO-1"), ("KSFT20-SUS304-L150", 2, "")])
    return {"seq": seq, "conn": conn, "priced": priced}


def test_cart_shows_prices_from_the_price_request_and_confirms_into_order_history(client, cart):
    login(client)
    page = client.get(cart_url(cart["seq"])).get_data(as_text=True)
    p = cart["priced"]
    assert "<title>ショッピングカート</title>" in page and "注文を確定" in page
    assert f"見積No {p['erno']}" in page
    # 5 pieces fall in the third band of the price request
    assert p["nummin3"] <= 5 <= p["nummax3"]
    assert f"{p['uri3']:,}" in page and f"{p['uri3'] * 5:,}" in page and f"{p['nouki3']}日" in page
    assert "KSFT20-SUS304-L150" in page and "別途お見積り" not in page

    conn = cart["conn"]
    before = len(history(conn))
    resp = post(client, cart["seq"], chuno_0="PO-77", chuno_1="ﾃｽﾄ-2")
    done = resp.get_data(as_text=True)
    assert resp.status_code == 200
    assert "<title>ご注文完了</title>" in done and "ご注文を承りました。" in done
    misnos = re.findall(r'class="misno">(W\d{9})<', done)
    assert len(misnos) == 2

    rows = {r[3]: r for r in history(conn)}
    assert len(rows) == before + 2
    first = rows[misnos[0]]
    assert first[:3] == ("022", "0", "6")  # an order, "受注", a standard part
    assert first[4:8] == ("PO-77", "KPLA6-SS400-A100-B50", "KPLA6-SS400-A100-B50", 5)
    assert first[9] > first[8]  # shipping after the order day
    assert rows[misnos[1]][4] == "ﾃｽﾄ-2"


def test_a_cart_is_ordered_once(client, cart):
    login(client)
    assert post(client, cart["seq"]).status_code == 200
    count = len(history(cart["conn"]))
    again = post(client, cart["seq"])
    assert again.status_code == 409 and "このカートはすでに注文済みです。" in again.get_data(as_text=True)
    shown = client.get(cart_url(cart["seq"])).get_data(as_text=True)
    assert "このカートはすでに注文済みです。" in shown and "注文を確定" not in shown
    assert len(history(cart["conn"])) == count
    # the ORVO top lists the customer's carts with their state; another customer's top does not
    top = client.get("/orvo/user/orvologin.do").get_data(as_text=True)
    assert re.search(rf"SEQ={cart['seq']}&amp;ORDER_MODE=2\">{cart['seq']}</a>((?!</tr>).)*注文済み", top, re.S)
    login(client, "customer2")
    assert f"SEQ={cart['seq']}&" not in client.get("/orvo/user/orvologin.do").get_data(as_text=True)


def test_two_confirmations_racing_order_once(app, cart):
    clients = [app.test_client() for _ in range(4)]
    tokens = []
    for c in clients:
        login(c)
        tokens.append(csrf_of(c.get(cart_url(cart["seq"])).get_data(as_text=True)))
    before = len(history(cart["conn"]))
    start = threading.Barrier(len(clients))
    codes = []

    def confirm(c, token):
        start.wait()
        codes.append(c.post(cart_url(cart["seq"]), data={"csrf_token": token, "action": "confirm"}).status_code)

    threads = [threading.Thread(target=confirm, args=pair) for pair in zip(clients, tokens)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert sorted(codes) == [200, 409, 409, 409]
    assert len(history(cart["conn"])) == before + 2


def test_cancel_writes_nothing_and_the_cart_stays_open(client, cart):
    login(client)
    before = len(history(cart["conn"]))
    resp = post(client, cart["seq"], action="cancel")
    assert resp.status_code == 200 and "ご注文はキャンセルされました。注文は行われていません。" in resp.get_data(as_text=True)
    assert len(history(cart["conn"])) == before
    assert "注文を確定" in client.get(cart_url(cart["seq"])).get_data(as_text=True)


def test_refusals_write_nothing(client, cart, program):
    before = len(history(cart["conn"]))
    # not logged in: to the login page and back to the same address
    resp = client.get(cart_url(cart["seq"]))
    assert resp.status_code == 302 and "/orvo/user/user_login01.jsp?OK_URL=" in resp.headers["Location"]
    back = login(client, ok_url=cart_url(cart["seq"]))
    assert back.headers["Location"] == cart_url(cart["seq"])
    # a forged form without its token
    assert client.post(cart_url(cart["seq"]), data={"action": "confirm"}).status_code == 400
    # a customer order number in full-width characters
    resp = post(client, cart["seq"], chuno_0="ＰＯ１")
    assert resp.status_code == 400 and "お客様注文番号に全角文字が含まれています。" in resp.get_data(as_text=True)
    # a quantity beyond the price bands cannot be confirmed
    big = put_in_cart(cart["conn"], "customer", [("KPLA6-SS400-A100-B50", 500, "")])
    assert "別途お見積り" in client.get(cart_url(big)).get_data(as_text=True)
    resp = post(client, big)
    assert resp.status_code == 409 and "価格・納期が確定していない部品" in resp.get_data(as_text=True)
    assert len(history(cart["conn"])) == before
    # the refused cart was not marked ordered
    assert "注文を確定" in client.get(cart_url(big)).get_data(as_text=True)


@pytest.mark.parametrize("query", [
    "PAGEID=32&SEQ={seq}&ORDER_MODE=1",
    "PAGEID=32&SEQ=999999999&ORDER_MODE=2",
    "PAGEID=32&SEQ=abc&ORDER_MODE=2",
    "PAGEID=99&SEQ={seq}&ORDER_MODE=2",
])
def test_unknown_carts_are_not_found(client, cart, query):
    login(client)
    resp = client.get("/trevo/velto-login.php?" + query.format(seq=cart["seq"]))
    assert resp.status_code == 404


def test_another_customers_cart_is_not_found_and_cannot_be_ordered(client, cart):
    login(client, "customer2")
    resp = client.get(cart_url(cart["seq"]))
    body = resp.get_data(as_text=True)
    assert resp.status_code == 404 and "指定されたカートは見つかりません。" in body
    assert "KPLA6" not in body
    token = csrf_of(client.get("/trevo/mailform/errform.php").get_data(as_text=True))
    assert client.post(cart_url(cart["seq"]), data={"csrf_token": token, "action": "confirm"}).status_code == 404
    login(client, "customer")
    assert "注文を確定" in client.get(cart_url(cart["seq"])).get_data(as_text=True)


def test_ec_member_sees_the_cart_but_cannot_order(client, program):
    conn = program("ec")
    seq = put_in_cart(conn, "ec", [("KPLA6-SS400-A100-B50", 1, "")])
    login(client, "ec")
    page = client.get(cart_url(seq)).get_data(as_text=True)
    assert "ECサービスメンバーの方は、ご利用頂けません。" in page and "注文を確定" not in page
    assert post(client, seq).status_code == 403
