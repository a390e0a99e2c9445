"""The special-order, member and search pages in a real browser (headless Chromium) against the
running site: a customer files a request on the form, the administrator answers it, the customer
sees the answer. Screenshots of each page are left beside the build."""
import os
import re
from pathlib import Path

import pytest

from conftest import DEMO, ROOT, admin_sql
from trevo_chromium import CHROMIUM, Chromium

CODE = "KPLT10-SS400-A9000-B200"


def shots_dir() -> Path:
    bin_dir = Path(os.environ.get("VELTO_BUILD_BIN") or ROOT / "build" / "ci" / "bin")
    out = bin_dir.parent / "screenshots" / "web"
    out.mkdir(parents=True, exist_ok=True)
    return out


def log_in(b, site, who, ok_url, admin=False):
    login_id, password = DEMO[who]
    page = "/orvokanri/kanri/holven_login01.jsp" if admin else "/orvo/user/user_login01.jsp"
    b.open(f"{site}{page}?OK_URL={ok_url.replace('&', '%26')}")
    b.evaluate(f"""document.querySelector('[name=login_id]').value = {login_id!r};
                   document.querySelector('[name=password]').value = {password!r};
                   document.querySelector('form.login').submit(); true""")
    assert b.wait_for(f"location.pathname === {ok_url.split('?')[0]!r} && document.readyState === 'complete'"), \
        b.evaluate("document.body.innerText")


def fill(b, form_id, values: dict):
    for name, value in values.items():
        b.evaluate(f"document.getElementById({form_id!r}).elements[{name!r}].value = {value!r}; true")


@pytest.mark.skipif(not os.path.exists(CHROMIUM), reason="chromium is not installed (scripts/setup-deps)")
def test_service_pages_in_the_browser(server):
    site = server["VELTO_WEB_URL"]
    out = shots_dir()
    uke_no = None
    try:
        with Chromium() as b:
            log_in(b, site, "customer", f"/trevo/tokuchu/form.php?CATALOGCODE={CODE}")
            assert b.evaluate("document.querySelector('[name=max3]').value") == "49"  # default ranges
            fill(b, "tokuchu-form", {"sinanm": "プレート（板厚指定）", "bikou": "材質証明書が必要です\n端面は面取りC0.5",
                                     "user_sinanm": "ベース板"})
            b.screenshot(out / "tokuchu_form.png")
            b.evaluate("document.getElementById('tokuchu-form').submit(); true")
            assert b.wait_for("location.pathname === '/trevo/tokuchu/view.php' && document.readyState === 'complete'")
            uke_no = re.search(r"UKE_NO=([0-9-]+)", b.evaluate("location.search")).group(1)
            assert "依頼中" in b.evaluate("document.body.innerText")
            b.screenshot(out / "tokuchu_view_waiting.png")

        with Chromium() as b:
            log_in(b, site, "admin", "/Kanri/Asp/Resonate.asp", admin=True)
            b.screenshot(out / "admin_top.png")
            b.open(f"{site}/trevo/trevo-mente/index.php")
            assert uke_no in b.evaluate("document.body.innerText")
            b.screenshot(out / "tokuchu_admin_list.png")
            b.open(f"{site}/trevo/trevo-mente/answer.php?UKE_NO={uke_no}")
            # the request has no drawing: the maker's answer brings one
            assert "回答時に添付してください" in b.evaluate("document.body.innerText")
            fill(b, "answer-form", {"uri1": "24800", "sire1": "15000", "noki1": "12", "uri2": "19800",
                                    "noki2": "12", "uri3": "14500", "noki3": "15", "memo3": "大口割引",
                                    "siirecd": "1201", "msm_memo": "図面の通り製作いたします"})
            b.screenshot(out / "tokuchu_admin_answer.png")
            b.evaluate("""(() => {
                const t = new DataTransfer();
                t.items.add(new File(['%PDF-1.4\\n%%EOF\\n'], 'answer.pdf', {type: 'application/pdf'}));
                document.querySelector('[name=drawing]').files = t.files;
                document.getElementById('answer-form').submit(); return true; })()""")
            assert b.wait_for("document.readyState === 'complete' && document.body.innerText.includes('に回答しました')"), \
                b.evaluate("document.body.innerText")
            b.screenshot(out / "tokuchu_admin_answered.png")

        with Chromium() as b:
            log_in(b, site, "customer", "/trevo/tokuchu/list.php")
            assert "回答済" in b.evaluate("document.body.innerText")
            b.screenshot(out / "tokuchu_list.png")
            b.open(f"{site}/trevo/tokuchu/view.php?UKE_NO={uke_no}")
            assert "24,800" in b.evaluate("document.body.innerText")
            b.screenshot(out / "tokuchu_view_answered.png")

            b.open(f"{site}/velto/search/?q=KPH")
            assert b.evaluate("document.querySelectorAll('a.page-link').length") == 1
            b.screenshot(out / "search_results.png")
            b.open(f"{site}/velto/search/")
            b.screenshot(out / "search_top.png")
            b.open(f"{site}/velto/member/entry.php")
            b.screenshot(out / "member_entry.png")
            b.open(f"{site}/velto/member/password.php")
            b.screenshot(out / "member_password.png")
    finally:
        if uke_no:
            admin_sql(f"DELETE FROM velto_drawh WHERE sinacd IN (SELECT sinacd FROM velto_er_detail WHERE uke_no = '{uke_no}');"
                      f"DELETE FROM erbuhin WHERE sinacd IN (SELECT sinacd FROM velto_er_detail WHERE uke_no = '{uke_no}');"
                      f"DELETE FROM velto_er_rev WHERE uke_no = '{uke_no}';"
                      f"DELETE FROM velto_er_detail WHERE uke_no = '{uke_no}';"
                      f"DELETE FROM velto_er_list WHERE uke_no = '{uke_no}'")
    for name in ("tokuchu_form", "tokuchu_admin_answer", "tokuchu_list", "search_results", "member_entry"):
        assert (out / f"{name}.png").stat().st_size > 10000
