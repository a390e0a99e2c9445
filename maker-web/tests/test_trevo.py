"""The Trevo service: a customer machines a catalogue plate, the server checks every feature, and
saving registers the part where the program's GetTrevoParts finds it, with its drawing. The
registered-parts site shows each customer only its own parts."""
import io
import re
from datetime import datetime
import subprocess
import tempfile
from pathlib import Path

import ezdxf
import pytest

from conftest import admin_sql, csrf_of, login

PLATE = "KPLA6-SS400-A100-B50"          # 100 × 50, 6 thick
PAGE = f"/trevo/velto-login.php?PAGEID=27&ORDER={PLATE}"


def feature_form(*features, **extra) -> dict:
    data = {}
    for i, f in enumerate(features):
        for key, value in f.items():
            data[f"f{i}_{key}"] = str(value)
    data.update({"user_sinanm": "取付板", "user_sinacd": "MS-77", "amount": "3", "memo": "テスト"})
    data.update(extra)
    return data


def hole(x, y, size=6.6, kind="drill"):
    return {"kind": kind, "size": size, "x": x, "y": y}


def post(client, data, action="save", page=PAGE):
    html = client.get(page).get_data(as_text=True)
    return client.post(page, data={**data, "action": action, "csrf_token": csrf_of(html)})


def pdf_text(pdf: bytes) -> str:
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        return subprocess.run(["pdftotext", "-layout", f.name, "-"], check=True, capture_output=True,
                              text=True).stdout


def test_service_needs_a_login_and_comes_back_to_the_part(client):
    resp = client.get(PAGE)
    assert resp.status_code == 302
    assert resp.headers["Location"].startswith("/orvo/user/user_login01.jsp?OK_URL=")
    back = login(client, ok_url=f"{PAGE}")
    assert back.headers["Location"] == PAGE
    html = client.get(PAGE).get_data(as_text=True)
    assert PLATE in html and "100 × 50 mm" in html
    # the program only opens PAGEID 27 here; anything else is not a page
    assert client.get("/trevo/velto-login.php?PAGEID=99&ORDER=X").status_code == 404


def test_save_registers_the_part_where_the_program_finds_it(client, server):
    login(client)
    resp = post(client, feature_form(hole(20, 25), hole(80, 25, size=5, kind="tap"),
                                     {"kind": "slot", "size": 5.5, "x": 50, "y": 25, "len": 12, "dir": "x"},
                                     {"kind": "cbore", "size": 3, "x": 50, "y": 40},
                                     {"kind": "chamfer", "size": 2, "corner": "RT"}))
    assert resp.status_code == 303, resp.get_data(as_text=True)
    done = client.get(resp.headers["Location"]).get_data(as_text=True)
    title = re.search(r"<title>(.*?)</title>", done).group(1)
    assert "直接TREVO" in title
    code = re.search(r"V1-\d{8}", title).group(0)
    assert code[3:5] == datetime.now().strftime("%y")

    # what GetTrevoParts joins: cabinet row of this customer, its attributes, the Trevo code
    row = admin_sql(
        "SELECT c.cst_cd, c.catalogcode, a.user_sinanm, a.user_sinacd, a.amount, d.scatalog, d.baitai_kbn,"
        "       d.cst_cd, d.uri1 > 0, c.registrationdate >= now() - interval '12 days'"
        "  FROM didozu.tb_cabinet c JOIN didozu.tb_cabinet_drawattribute a USING (sessionid)"
        "  JOIN roduviro.trevodraw d ON d.sinacd = c.sinacd"
        f" WHERE c.sinacd = '{code}'")
    assert row.split("|") == ["10001234", PLATE, "取付板", "MS-77", "3", PLATE, "1", "10001234", "t", "t"]

    # the drawing shows the machining
    parts = client.get("/trevo/HP.htm").get_data(as_text=True)
    assert code in parts
    partsid = re.search(rf"/trevo/parts/(P\d{{9}})/drawing\.pdf", parts).group(1)
    pdf = client.get(f"/trevo/parts/{partsid}/drawing.pdf")
    assert pdf.status_code == 200 and pdf.mimetype == "application/pdf"
    text = pdf_text(pdf.data)
    for expected in (code, PLATE, "φ6.6 キリ 通し", "M5 タップ", "長穴 幅5.5×12", "M3座ぐり", "C2（右上）"):
        assert expected in text, expected

    # and so does its DXF, at full size from the lower left corner, for CAD programs
    dxf = client.get(f"/trevo/parts/{partsid}/drawing.dxf")
    assert dxf.status_code == 200 and dxf.mimetype == "application/dxf"
    doc = ezdxf.read(io.StringIO(dxf.data.decode("cp932")))
    msp = doc.modelspace()
    outline = [e for e in msp.query("LWPOLYLINE[layer=='OUTLINE']")]
    assert len(outline) == 1 and outline[0].closed
    assert sorted((round(x, 3), round(y, 3)) for x, y in outline[0].get_points("xy")) == \
        [(0, 0), (0, 50), (98, 50), (100, 0), (100, 48)]  # 100 × 50, C2 at the upper right
    holes = {(round(c.dxf.center.x, 3), round(c.dxf.center.y, 3), round(c.dxf.radius, 3))
             for c in msp.query("CIRCLE[layer=='HOLES']")}
    assert {(20, 25, 3.3), (80, 25, 2.1)} <= holes  # the hole, the M5 tap drill
    assert len([c for c in holes if c[:2] == (50, 40)]) == 2  # counterbore: hole and seat
    assert [(a.dxf.center.x, a.dxf.radius) for a in msp.query("ARC[layer=='THREAD']")] == [(80, 2.5)]
    assert len(msp.query("ARC[layer=='HOLES']")) == 2 and len(msp.query("LINE[layer=='HOLES']")) == 2  # the slot
    texts = " ".join(t.dxf.text for t in msp.query("TEXT"))
    for expected in (code, PLATE, "φ6.6 キリ 通し", "M5 タップ"):
        assert expected in texts, expected


@pytest.mark.parametrize("features, message", [
    ([hole(2, 25)], "部品の外形からはみ出しています"),
    ([hole(120, 25)], "部品の外形からはみ出しています"),
    ([hole(4.5, 25)], "縁に近すぎます"),
    ([hole(30, 25), hole(34, 25)], "と重なっています"),
    ([hole(30, 25), hole(38, 25)], "との間隔が足りません"),
    ([hole(30, 25), {"kind": "slot", "size": 5.5, "x": 30, "y": 25, "len": 20, "dir": "y"}], "と重なっています"),
    ([{"kind": "cbore", "size": 8, "x": 50, "y": 25}], "深すぎる座ぐり"),
    ([hole(6, 6), {"kind": "chamfer", "size": 10, "corner": "LB"}], "に近すぎます"),
    ([{"kind": "chamfer", "size": 2, "corner": "LB"}, {"kind": "chamfer", "size": 3, "corner": "LB"}], "すでに"),
    ([], "追加工を1か所以上指定してください"),
])
def test_machining_that_cannot_be_made_is_refused(client, features, message):
    login(client)
    before = admin_sql("SELECT count(*) FROM didozu.tb_cabinet")
    resp = post(client, feature_form(*features))
    assert resp.status_code == 422
    assert message in resp.get_data(as_text=True)
    assert admin_sql("SELECT count(*) FROM didozu.tb_cabinet") == before


def test_holes_of_the_base_part_count_too(client):
    login(client)
    page = "/trevo/velto-login.php?PAGEID=27&ORDER=KPHL9-SS400-A220-B140-P180-M8"  # holes φ8 at (20,70), (200,70)
    html = client.get(page).get_data(as_text=True)
    resp = client.post("/trevo/check", data={"ORDER": "KPHL9-SS400-A220-B140-P180-M8", "csrf_token": csrf_of(html),
                                             **feature_form(hole(24, 70), hole(110, 70))})
    answer = resp.get_json()
    assert not answer["ok"]
    assert [p["index"] for p in answer["problems"]] == [0]
    assert "元の部品の穴と重なっています" in answer["problems"][0]["message"]


@pytest.mark.parametrize("change", [
    {"f0_kind": "laser"},            # a kind the page does not offer
    {"f0_size": "7.3"},              # a size outside the table
    {"f0_x": "nan"},
    {"f0_x": "1e999"},
    {"f0_x": "abc"},
])
def test_forged_forms_are_refused(client, change):
    login(client)
    resp = post(client, {**feature_form(hole(30, 25)), **change})
    assert resp.status_code == 400


def test_form_without_its_token_is_refused(client):
    login(client)
    before = admin_sql("SELECT count(*) FROM didozu.tb_cabinet")
    resp = client.post(PAGE, data={**feature_form(hole(30, 25)), "action": "save"})
    assert resp.status_code == 400
    assert admin_sql("SELECT count(*) FROM didozu.tb_cabinet") == before


@pytest.mark.parametrize("code", ["KLBR3.2-SPCC-A60-B40-W50", "V1-26000201", "KPLA6-SS400-A100-B50-X9",
                                  "KPLA6-SS400-A100-A20", "KPLA6-SS400-A90000-B50",
                                  "../../etc/passwd", "NOPE1-SS400"])
def test_codes_the_service_cannot_machine(client, code):
    login(client)
    assert client.get(f"/trevo/velto-login.php?PAGEID=27&ORDER={code}").status_code == 404


def test_no_customer_sees_another_customers_parts(client):
    login(client, "customer2")
    resp = post(client, feature_form(hole(30, 25)))
    assert resp.status_code == 303
    done = client.get(resp.headers["Location"])
    other_code = re.search(r"V1-\d{8}", done.get_data(as_text=True)).group(0)
    other_part = resp.headers["Location"].rsplit("/", 1)[1]

    login(client, "customer")
    listing = client.get("/trevo/HP.htm").get_data(as_text=True)
    assert other_code not in listing
    assert "V1-" in listing  # the customer's own demo registrations
    assert client.get(resp.headers["Location"]).status_code == 404
    assert client.get(f"/trevo/parts/{other_part}/drawing.pdf").status_code == 404
    assert client.get(f"/trevo/parts/{other_part}/drawing.dxf").status_code == 404


def test_registered_parts_site_needs_a_login(client):
    assert client.get("/trevo/HP.htm").status_code == 302
    assert client.get("/trevo/").headers["Location"].endswith("/trevo/HP.htm")
