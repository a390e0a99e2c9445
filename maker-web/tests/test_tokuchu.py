"""The special-order quotation service: a customer files a request into the tables the program's
quotation list reads, an administrator answers it (prices or "cannot be made"), and nobody reaches
what is not theirs."""
import io
import re

import psycopg
import pytest
from flask import g

from conftest import admin_sql, csrf_of, login
from velto_web import db

FORM = "/trevo/tokuchu/form.php"
ANSWER = "/trevo/trevo-mente/answer.php"
PDF = b"%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n"


@pytest.fixture
def filed(server):
    """Request numbers filed by a test; removed again afterwards so the shared demo data stays as
    the program's tests expect it."""
    numbers: list[str] = []
    yield numbers
    if numbers:
        keys = ", ".join("'" + n.replace("'", "") + "'" for n in numbers)
        admin_sql(
            f"DELETE FROM velto_drawh WHERE sinacd IN (SELECT sinacd FROM velto_er_detail WHERE uke_no IN ({keys}));"
            f"DELETE FROM erbuhin WHERE sinacd IN (SELECT sinacd FROM velto_er_detail WHERE uke_no IN ({keys}));"
            f"DELETE FROM velto_er_rev WHERE uke_no IN ({keys});"
            f"DELETE FROM velto_er_detail WHERE uke_no IN ({keys});"
            f"DELETE FROM velto_er_list WHERE uke_no IN ({keys});")


def request_form(**overrides) -> dict:
    data = {"catalogcode": "KPLT55-SS400-A300-B200", "sinanm": "プレート（板厚指定）",
            "min1": "1", "max1": "1", "min2": "2", "max2": "9", "min3": "10", "max3": "49",
            "bikou": "材質証明書\n面取りC1", "user_sinanm": "ベース板", "user_sinacd": "BP-01"}
    data.update(overrides)
    return data


def file_request(client, filed, who="customer", **overrides) -> str:
    login(client, who)
    page = client.get(FORM).get_data(as_text=True)
    data = request_form(**overrides)
    data["csrf_token"] = csrf_of(page)
    resp = client.post(FORM, data=data, content_type="multipart/form-data")
    assert resp.status_code == 302, resp.get_data(as_text=True)
    uke_no = re.search(r"UKE_NO=([0-9]{4}-[0-9]{4})", resp.headers["Location"]).group(1)
    filed.append(uke_no)
    return uke_no


def row(uke_no: str, columns: str) -> list[str]:
    return admin_sql(f"SELECT {columns} FROM velto_er_list l JOIN velto_er_detail d USING (uke_no) "
                     f"WHERE uke_no = '{uke_no}' AND d.delflg = '0'").split("|")


def answer(client, uke_no, **fields):
    page = client.get(ANSWER, query_string={"UKE_NO": uke_no}).get_data(as_text=True)
    data = {"UKE_NO": uke_no, "csrf_token": csrf_of(page)}
    data.update(fields)
    return client.post(ANSWER, data=data, content_type="multipart/form-data")


PRICES = {"result": "ok", "min1": "1", "max1": "1", "min2": "2", "max2": "9", "min3": "10", "max3": "49",
          "uri1": "24800", "sire1": "15000", "noki1": "12", "uri2": "19800", "noki2": "12",
          "uri3": "14500", "noki3": "15", "memo3": "大口割引", "siirecd": "1201", "msm_memo": "図面の通り製作します"}


def test_form_needs_a_login(client):
    resp = client.get(FORM)
    assert resp.status_code == 302 and "/orvo/user/user_login01.jsp" in resp.headers["Location"]


def test_customer_files_a_request_the_program_lists(client, filed):
    login(client)
    page = client.get(FORM, query_string={"CATALOGCODE": "KPLT10-SS400-A9000-B200"}).get_data(as_text=True)
    # the default quantity ranges of the catalogue table, as the program's form loads them
    assert re.search(r'name="max2"[^>]*value="9"', page) and re.search(r'name="min3"[^>]*value="10"', page)
    uke_no = file_request(client, filed, drawing=(io.BytesIO(PDF), "base.pdf"))
    status, cst, tokucd, login_id, code, r2, notes, user_pdf, attr, rev = row(
        uke_no, "l.status, l.cst_cd, l.tokucd, l.loginid, d.catalogcode, d.r2_min || '-' || d.r2_max, "
                "replace(d.bikou, chr(1), '/'), d.user_pdf || d.draw_kind || length(d.drawdata), "
                "split_part(d.draw_attribute, chr(1), 2), "
                "(SELECT revision FROM velto_er_rev r WHERE r.uke_no = l.uke_no)")
    assert (status, cst, tokucd, login_id, code) == ("1", "10001234", "201563", "orvo.demo", "KPLT55-SS400-A300-B200")
    assert (r2, notes, user_pdf, attr) == ("2-9", "材質証明書/面取りC1", f"12{len(PDF)}", "BP-01")
    assert rev.startswith("新規見積依頼")
    # the customer's own list and page show it waiting
    listing = client.get("/trevo/tokuchu/list.php").get_data(as_text=True)
    assert uke_no in listing and "依頼中" in listing
    assert client.get("/trevo/tokuchu/drawing.php", query_string={"UKE_NO": uke_no}).data == PDF


@pytest.mark.parametrize("fields, message", [
    ({"min1": "", "max1": ""}, "レンジ１は必ず指定してください。"),
    ({"min2": "", "max2": ""}, "途中のレンジ2を空にすることはできません。"),
    ({"min2": "9", "max2": "2"}, "レンジ2の範囲値が逆になっています。"),
    ({"min3": "9"}, "レンジ3の範囲値がレンジ2と重なっています。"),
    ({"min1": "x"}, "レンジ1の最小数量は99999以下の数字で入力してください。"),
    ({"catalogcode": "KPLT55'; DROP TABLE x"}, "特注の商品コードを半角英数字で入力してください。"),
    ({"bikou": "あ" * 321}, "特記事項は320文字以内で入力してください。"),
])
def test_faulty_requests_are_refused(client, fields, message):
    login(client)
    before = admin_sql("SELECT count(*) FROM velto_er_list")
    page = client.get(FORM).get_data(as_text=True)
    data = request_form(**fields)
    data["csrf_token"] = csrf_of(page)
    resp = client.post(FORM, data=data)
    assert resp.status_code == 200
    assert message in resp.get_data(as_text=True)
    assert admin_sql("SELECT count(*) FROM velto_er_list") == before


def test_forged_form_is_refused(client):
    login(client)
    before = admin_sql("SELECT count(*) FROM velto_er_list")
    assert client.post(FORM, data=request_form()).status_code == 400
    assert client.post(FORM, data=dict(request_form(), csrf_token="forged")).status_code == 400
    assert admin_sql("SELECT count(*) FROM velto_er_list") == before


def test_another_customers_request_is_not_found(client, app, filed):
    uke_no = file_request(client, filed)
    other = app.test_client()
    login(other, "customer2")
    for path in ("/trevo/tokuchu/view.php", "/trevo/tokuchu/drawing.php"):
        assert other.get(path, query_string={"UKE_NO": uke_no}).status_code == 404
    assert uke_no not in other.get("/trevo/tokuchu/list.php").get_data(as_text=True)


def test_administrator_pages_refuse_others(client, filed):
    uke_no = file_request(client, filed)
    assert client.get("/trevo/trevo-mente/index.php").status_code == 403
    assert client.get(ANSWER, query_string={"UKE_NO": uke_no}).status_code == 403
    token = csrf_of(client.get(FORM).get_data(as_text=True))
    resp = client.post(ANSWER, data=dict(PRICES, UKE_NO=uke_no, csrf_token=token))
    assert resp.status_code == 403
    assert row(uke_no, "l.status") == ["1"]
    client.post("/logout", data={"csrf_token": token})
    resp = client.get("/trevo/trevo-mente/index.php")
    assert resp.status_code == 302 and "/orvokanri/kanri/holven_login01.jsp" in resp.headers["Location"]


def test_the_server_refuses_answers_from_a_customer_connection(app, client, filed):
    uke_no = file_request(client, filed)
    with app.test_request_context():
        g.bound_login = "orvo.demo"
        with pytest.raises(psycopg.errors.InsufficientPrivilege):
            db.one("SELECT velto_web_answer_request(%s, true, 'x', '', NULL, NULL, NULL, NULL, NULL, NULL,"
                   " NULL, NULL)", (uke_no,))
        # nor may a customer write the answer columns itself
        with pytest.raises(psycopg.errors.InsufficientPrivilege):
            db.execute("UPDATE velto_er_list SET status = '6' WHERE uke_no = %s", (uke_no,))
    assert row(uke_no, "l.status") == ["1"]


def test_administrator_answers_with_prices(client, app, filed):
    uke_no = file_request(client, filed, drawing=(io.BytesIO(PDF), "base.pdf"))
    admin = app.test_client()
    login(admin, "admin")
    assert uke_no in admin.get("/trevo/trevo-mente/index.php").get_data(as_text=True)
    resp = answer(admin, uke_no, **PRICES)
    assert resp.status_code == 302
    status, key, sinacd, mukou, prices, days, siire, memo, drawh, erbuhin = row(
        uke_no, "l.status, l.erkanri_key, d.sinacd, d.mukou, d.r1_uri || ',' || d.r3_uri, "
                "d.r1_noki || ',' || d.r3_noki || ',' || d.r1_sday, d.siirecd, d.r3_memo, "
                "(SELECT count(*) FROM velto_drawh h WHERE h.sinacd = d.sinacd AND h.drawdata = d.drawdata), "
                "(SELECT catalogno FROM erbuhin e WHERE e.sinacd = d.sinacd)")
    assert status == "6" and mukou == "0" and re.fullmatch(r"ER\d{6}", key) and sinacd == "T1-" + key
    assert (prices, days, siire, memo) == ("24800,14500", "12,15,20000101", "1201", "大口割引")
    assert (drawh, erbuhin) == ("1", "KPLT55-SS400-A300-B200")
    assert row(uke_no, "to_char(l.ans_day, 'HH24:MI')")[0] in ("00:00", "12:00")  # half days
    # the customer sees the answer; a second answer is refused
    page = client.get("/trevo/tokuchu/view.php", query_string={"UKE_NO": uke_no}).get_data(as_text=True)
    assert "回答済" in page and "24,800" in page and sinacd in page
    resp = answer(admin, uke_no, **PRICES)
    assert "回答待ちではありません" in admin.get(resp.headers["Location"]).get_data(as_text=True)


def test_administrator_answers_cannot_be_made(client, app, filed):
    uke_no = file_request(client, filed)
    admin = app.test_client()
    login(admin, "admin")
    resp = answer(admin, uke_no, result="fuka", msm_memo="")
    assert "製作不可の場合は、理由を備考に入力してください。" in resp.get_data(as_text=True)
    resp = answer(admin, uke_no, result="fuka", msm_memo="板厚が加工範囲外です\n再設計をご検討ください")
    assert resp.status_code == 302
    assert row(uke_no, "l.status, d.mukou, d.sinacd, replace(d.msm_memo, chr(1), '/')") == [
        "7", "1", "", "板厚が加工範囲外です/再設計をご検討ください"]


@pytest.mark.parametrize("fields, message", [
    ({"uri2": ""}, "レンジ2の単価を入力してください。"),
    ({"noki1": "0"}, "レンジ1の出荷日数（実働日数）を入力してください。"),
    ({"siirecd": "12345"}, "工場番号は4桁以内の数字で入力してください。"),
    ({"result": ""}, "回答の種類（見積回答／製作不可）を選んでください。"),
    ({}, "この依頼には図面がありません。"),  # a web request without a drawing, answered without one
])
def test_faulty_answers_are_refused(client, app, filed, fields, message):
    uke_no = file_request(client, filed)
    admin = app.test_client()
    login(admin, "admin")
    resp = answer(admin, uke_no, **dict(PRICES, **fields))
    assert resp.status_code == 200
    assert message in resp.get_data(as_text=True)
    assert row(uke_no, "l.status") == ["1"]


def test_answer_with_the_makers_drawing(client, app, filed):
    uke_no = file_request(client, filed)
    admin = app.test_client()
    login(admin, "admin")
    resp = answer(admin, uke_no, drawing=(io.BytesIO(b"not a pdf"), "x.pdf"), **PRICES)
    assert "図面はPDFファイルを指定してください。" in resp.get_data(as_text=True)
    resp = answer(admin, uke_no, drawing=(io.BytesIO(PDF), "answer.pdf"), **PRICES)
    assert resp.status_code == 302
    assert row(uke_no, "l.status, d.draw_kind, d.drawnm, length(d.drawdata)") == ["6", "2", "answer.pdf", str(len(PDF))]
