"""Screenshots of every page of the running site (gunicorn, as the program reaches it), taken
with headless Chromium and left beside the build for review: $VELTO_BUILD_BIN/../screenshots/web/
(a temporary folder when run outside the build). Each page must also come with its own title,
so a page that fails to render is caught here too."""
import os
import re
from pathlib import Path

import pytest

from chromium import Chromium, find_chromium
from conftest import DEMO
from test_cart import cart_url, price_request, put_in_cart


@pytest.fixture(scope="module")
def shots_dir(tmp_path_factory):
    bin_dir = os.environ.get("VELTO_BUILD_BIN")
    folder = Path(bin_dir).parent / "screenshots" / "web" if bin_dir else tmp_path_factory.mktemp("web-shots")
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.png"):
        old.unlink()
    return folder


def test_screenshots_of_every_page(server, program, shots_dir, tmp_path):
    assert find_chromium(), "chromium is missing (scripts/setup-deps installs it)"
    site = server["VELTO_WEB_URL"]
    conn = program("customer")
    price_request(conn, "customer", "KPLA6-SS400-A100-B50", 1)
    price_request(conn, "customer", "KLBR3.2-SPCC-A60-B40-W50", 10)
    seq = put_in_cart(conn, "customer", [("KPLA6-SS400-A100-B50", 5, "PO-2612-01"),
                                         ("KLBR3.2-SPCC-A60-B40-W50", 12, ""),
                                         ("KSFT20-SUS304-L150", 2, "")])

    browser = Chromium(str(tmp_path / "profile"))
    taken = []

    def shot(name, path, title, width=1100, height=800, full_page=True):
        if path is not None:
            browser.goto(site + path)
        got = browser.eval("document.title")
        assert got == title, f"{name}: title {got!r}, expected {title!r}"
        browser.screenshot(str(shots_dir / f"{name}.png"), width, height, full_page)
        taken.append(name)

    def log_in(who, page="/orvo/user/user_login01.jsp"):
        login_id, password = DEMO[who]
        browser.goto(site + page)
        browser.run_and_wait(f"document.querySelector('[name=login_id]').value = {login_id!r};"
                             f"document.querySelector('[name=password]').value = {password!r};"
                             "document.querySelector('form.login').submit();")

    try:
        shot("01-index", "/", "ホルベン 加工部品")
        shot("02-login", "/orvo/user/user_login01.jsp?OK_URL=/orvo/user/orvologin.do", "ORVO ログイン")
        shot("03-news-pane", "/velto/news/", "新着情報", width=340, height=640)
        shot("04-news", "/velto/news/", "新着情報")
        shot("05-quiz-popup", "/velto/quiz/", "設計クイズ", width=364, height=121, full_page=False)
        answer = browser.eval("document.querySelector('a[target=_blank]').getAttribute('href')")
        shot("06-quiz-answer", answer, "設計クイズの回答", width=700, height=400)
        shot("07-pdf-catalog", "/veltow/pdf_catalog/", "Velto PDFカタログのダウンロード")
        shot("08-error-form", "/trevo/mailform/errform.php?page=3&CATALOGCODE=KPLA6-SS400-A100-B50", "エラーのご報告")
        browser.run_and_wait("document.querySelector('#body').value = '図面の寸法線が重なって読めません。';"
                             "document.querySelector('form.form').submit();")
        shot("09-error-form-sent", None, "エラーのご報告")
        shot("10-control", "/VELTOW/VetloControl.htm", "Velto コントロール")
        shot("11-version-file", "/VELTOW/VELTOWVerInfoV3.dat", "", width=700, height=300)

        # the cart: to the login page first, then back to the cart
        browser.goto(site + cart_url(seq))
        assert "/orvo/user/user_login01.jsp" in browser.eval("location.pathname")
        shot("12-cart-login", None, "ORVO ログイン")
        login_id, password = DEMO["customer"]
        browser.run_and_wait(f"document.querySelector('[name=login_id]').value = {login_id!r};"
                             f"document.querySelector('[name=password]').value = {password!r};"
                             "document.querySelector('form.login').submit();")
        shot("13-cart", None, "ショッピングカート")
        browser.run_and_wait("document.querySelector('[name=chuno_1]').value = 'PO-2612-02';"
                             "document.querySelector('button[value=confirm]').click();")
        shot("14-cart-ordered", None, "ご注文完了")
        assert len(re.findall(r"W\d{9}", browser.eval("document.body.innerText"))) == 3
        shot("15-cart-again", cart_url(seq), "ショッピングカート")
        shot("16-orvo-top", "/orvo/user/orvologin.do", "ORVO トップ")

        log_in("admin", "/orvokanri/kanri/holven_login01.jsp?OK_URL=/Kanri/Asp/Resonate.asp")
        shot("17-admin-top", None, "管理者メニュー")
        shot("18-admin-version", "/Kanri/Asp/VersionSetting.asp", "バージョン情報の設定")
        shot("19-admin-error-reports", "/Kanri/Asp/ErrorReports.asp", "エラー報告一覧")
        shot("20-not-found", "/trevo/velto-login.php?PAGEID=32&SEQ=1&ORDER_MODE=2", "エラー 404")
    finally:
        browser.close()
    for name in taken:
        assert (shots_dir / f"{name}.png").stat().st_size > 2000, name
