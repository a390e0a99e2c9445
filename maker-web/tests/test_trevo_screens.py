"""The Trevo pages in a real browser (headless Chromium) against the running site: the live
picture and the server's check follow the edits, saving ends on the "直接TREVO" page, the parts
site lists the part and its drawing. Screenshots of each step are left beside the build."""
import base64
import os
import re
import shutil
import subprocess
from pathlib import Path

import pytest

from conftest import DEMO, ROOT
from trevo_chromium import CHROMIUM, Chromium

PLATE = "KPLT12-A5052-A150-B80"


def shots_dir() -> Path:
    bin_dir = Path(os.environ.get("VELTO_BUILD_BIN") or ROOT / "build" / "ci" / "bin")
    out = bin_dir.parent / "screenshots" / "web"
    out.mkdir(parents=True, exist_ok=True)
    return out


SET_ROW = """
window.setRow = (i, name, value) => {
  const e = document.getElementById('trevo-form').elements['f' + i + '_' + name];
  e.value = String(value);
  e.dispatchEvent(new Event('input', {bubbles: true}));
};
window.checked = () => document.body.dataset.checked;
"""


@pytest.mark.skipif(not os.path.exists(CHROMIUM), reason="chromium is not installed (scripts/setup-deps)")
def test_trevo_pages_in_the_browser(server):
    site = server["VELTO_WEB_URL"]
    out = shots_dir()
    page = f"/trevo/velto-login.php?PAGEID=27&ORDER={PLATE}"
    login_id, password = DEMO["customer"]
    with Chromium() as b:
        b.open(f"{site}/orvo/user/user_login01.jsp?OK_URL={page.replace('&', '%26')}")
        b.evaluate(f"""document.querySelector('[name=login_id]').value = {login_id!r};
                       document.querySelector('[name=password]').value = {password!r};
                       document.querySelector('form.login').submit(); true""")
        assert b.wait_for("document.body.dataset.ready === '1'"), b.evaluate("document.body.innerText")
        assert PLATE in b.evaluate("document.title")
        b.evaluate(SET_ROW)

        # two holes, a tapped hole, a slot, a chamfer; the picture draws each one
        for kind in ("drill", "drill", "tap", "slot", "chamfer"):
            b.evaluate(f"document.getElementById('add-{kind}').click()")
        for i, (x, y) in enumerate([(20, 20), (130, 20), (75, 60)]):
            b.evaluate(f"setRow({i}, 'x', {x}); setRow({i}, 'y', {y})")
        b.evaluate("setRow(3, 'x', 75); setRow(3, 'y', 25); setRow(3, 'len', 30)")
        assert b.wait_for("checked() === 'ok'"), b.evaluate("document.getElementById('trevo-problems').innerText")
        assert b.evaluate("document.querySelectorAll('#trevo-svg [data-feature]').length") == 4
        assert b.evaluate("document.querySelector('#trevo-svg polygon').points.length") == 5  # one corner cut

        # a hole on top of another is marked as the server answers
        b.evaluate("document.getElementById('add-cbore').click()")
        b.evaluate("setRow(5, 'x', 24); setRow(5, 'y', 22)")
        assert b.wait_for("checked() === 'ng'")
        assert "重なっています" in b.evaluate("document.getElementById('trevo-problems').innerText")
        assert b.evaluate("document.querySelectorAll('#trevo-svg .feature.bad').length") > 0
        b.screenshot(out / "trevo_machining_refused.png")

        b.evaluate("document.querySelector('[data-delete=\"5\"]').click()")
        assert b.wait_for("checked() === 'ok'")
        b.evaluate("document.querySelector('[name=user_sinanm]').value = 'センサ取付ベース'")
        b.screenshot(out / "trevo_machining.png")

        b.evaluate("document.getElementById('trevo-save').click(); true")
        assert b.wait_for("document.title.includes('直接TREVO')"), b.evaluate("document.body.innerText")
        code = re.search(r"V1-\d{8}", b.evaluate("document.title")).group(0)
        b.screenshot(out / "trevo_saved.png")

        b.open(f"{site}/trevo/HP.htm")
        assert code in b.evaluate("document.getElementById('trevo-parts').innerText")
        b.screenshot(out / "trevo_parts.png")

        # the drawing as the customer downloads it
        pdf = base64.b64decode(b.evaluate("""
            (async () => {
              const a = [...document.querySelectorAll('#trevo-parts tr')].find(r => r.innerText.includes('%s'))
                          .querySelector('a');
              const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
              let s = ''; bytes.forEach(c => s += String.fromCharCode(c));
              return btoa(s);
            })()""" % code))
    assert pdf.startswith(b"%PDF-")
    (out / "trevo_drawing.pdf").write_bytes(pdf)
    if shutil.which("pdftoppm"):
        subprocess.run(["pdftoppm", "-png", "-r", "70", "-singlefile", str(out / "trevo_drawing.pdf"),
                        str(out / "trevo_drawing")], check=True)
