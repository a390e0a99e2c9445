"""The version file and its announcement switch, news, the quiz, the PDF catalogues and the
error-report form with its administrators' list."""
import io
import os
import re
import subprocess
import urllib.request
import zipfile
from pathlib import Path

import pytest

from conftest import admin_sql, csrf_of, login

ROOT = Path(__file__).resolve().parents[2]
VERSION_FILE = "/VELTOW/VELTOWVerInfoV3.dat"


def project_version_number():
    major, minor = re.search(r"project\(\s*\w+\s+VERSION\s+(\d+)\.(\d+)",
                             (ROOT / "CMakeLists.txt").read_text()).groups()
    digits = major + minor
    return int(digits + "0" if len(digits) == 3 else digits)  # "1.52" → 1520, as the program reads it


def set_announcement(client, value, notice="お知らせ"):
    page = client.get("/Kanri/Asp/VersionSetting.asp").get_data(as_text=True)
    return client.post("/Kanri/Asp/VersionSetting.asp",
                       data={"csrf_token": csrf_of(page), "announce_update": value, "version_notice": notice})


@pytest.fixture
def announcement_restored(server):
    """The settings are the shared site's: put back as they were."""
    saved = admin_sql("SELECT string_agg(name || '=' || value, E'\\n') FROM web_setting "
                      "WHERE name IN ('announce_update', 'version_notice')")
    yield
    for line in saved.splitlines():
        name, value = line.split("=", 1)
        admin_sql(f"UPDATE web_setting SET value = '{value.replace(chr(39), chr(39) * 2)}' WHERE name = '{name}'")


def test_version_file_names_the_installed_version_by_default(client):
    resp = client.get(VERSION_FILE)
    text = resp.get_data(as_text=True)
    assert resp.status_code == 200 and resp.headers["Content-Type"] == "text/plain; charset=utf-8"
    assert text.endswith("\r\n") and "\n" not in text.replace("\r\n", "")
    lines = text.split("\r\n")[:-1]
    current = str(project_version_number())
    assert lines[:2] == [current, current] and lines[3:] == ["NewLogin=ON", "HTTPS=OFF"]
    assert lines[2]  # the notice


def test_announcing_a_new_version_offers_its_download(client, announcement_restored):
    current = project_version_number()
    login(client, "admin")
    resp = set_announcement(client, "1", "新しい\r\nバージョン")
    assert resp.status_code == 302
    lines = client.get(VERSION_FILE).get_data(as_text=True).split("\r\n")
    newest = str(current + 10)
    source = f"http://localhost/VELTOW/update/Velto_Update_{newest}.zip"
    assert lines[:6] == [newest, newest, "新しい バージョン", "NewLogin=ON", "HTTPS=OFF", f"{current},{source}"]
    assert lines[6] == f"9999,{source}"
    download = client.get(source)
    assert download.status_code == 200
    assert "README.txt" in zipfile.ZipFile(io.BytesIO(download.data)).namelist()

    assert set_announcement(client, "0").status_code == 302
    assert client.get(VERSION_FILE).get_data(as_text=True).split("\r\n")[0] == str(current)
    assert client.get(source).status_code == 404


def test_only_administrators_change_the_announcement(client, announcement_restored):
    assert client.get("/Kanri/Asp/VersionSetting.asp").status_code == 302  # to the login
    login(client, "customer")
    assert client.get("/Kanri/Asp/VersionSetting.asp").status_code == 403
    token = csrf_of(client.get("/trevo/mailform/errform.php").get_data(as_text=True))
    assert client.post("/Kanri/Asp/VersionSetting.asp",
                       data={"csrf_token": token, "announce_update": "1"}).status_code == 403
    login(client, "admin")
    assert client.post("/Kanri/Asp/VersionSetting.asp", data={"announce_update": "1"}).status_code == 400
    assert client.get(VERSION_FILE).get_data(as_text=True).split("\r\n")[0] == str(project_version_number())


def test_news_lists_dated_entries_newest_first(client):
    page = client.get("/velto/news/").get_data(as_text=True)
    assert "新着情報" in page and "PDFカタログ 2026年版を公開しました" in page
    days = re.findall(r'<time datetime="([0-9-]+)"', page)
    assert len(days) >= 5 and days == sorted(days, reverse=True)


def test_quiz_question_opens_its_answer_in_a_new_window(client):
    page = client.get("/velto/quiz/").get_data(as_text=True)
    m = re.search(r'href="(/velto/quiz/(\d+)/answer)" target="_blank"', page)
    assert m, page
    answer = client.get(m.group(1)).get_data(as_text=True)
    assert "設計クイズの回答" in answer and "A." in answer
    assert client.get("/velto/quiz/999999/answer").status_code == 404


def test_pdf_catalogues_are_searchable_pdfs(client, tmp_path):
    page = client.get("/veltow/pdf_catalog/").get_data(as_text=True)
    names = ["Velto_PDF_Catalog.pdf", "Velto_PDF_HP_Catalog.pdf", "Velto_PDF_STD_Catalog.pdf"]
    for name in names:
        assert f"/veltow/pdf_catalog/{name}" in page
    resp = client.get("/veltow/pdf_catalog/Velto_PDF_Catalog.pdf")
    assert resp.status_code == 200 and resp.data.startswith(b"%PDF")
    pdf = tmp_path / "c.pdf"
    pdf.write_bytes(resp.data)
    text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
    assert "Velto 総合カタログ" in text and "KPLA" in text and "SS400" in text
    setup = client.get("/veltow/pdf_catalog/Velto_PDF_Catalog_Setup.zip")
    members = zipfile.ZipFile(io.BytesIO(setup.data)).namelist()
    assert all(f"pdf_catalog/{n}" in members for n in names)
    assert client.get("/veltow/pdf_catalog/other.pdf").status_code == 404


def test_error_report_is_stored_and_listed_for_administrators(client):
    url = "/trevo/mailform/errform.php?page=3&CATALOGCODE=KPLA6-SS400-A100-B50"
    page = client.get(url).get_data(as_text=True)
    assert "KPLA6-SS400-A100-B50" in page and "部品（設計・価格）" in page
    token = csrf_of(page)
    # without its token, or without a text, nothing is stored
    assert client.post(url, data={"body": "x"}).status_code == 400
    assert client.post(url, data={"csrf_token": token, "body": "  "}).status_code == 400
    body = "寸法線が重なります <b>test</b>"
    resp = client.post(url, data={"csrf_token": token, "name": "試験 太郎", "email": "t@example.com", "body": body})
    assert resp.status_code == 200 and "受け付けました" in resp.get_data(as_text=True)

    assert client.get("/Kanri/Asp/ErrorReports.asp").status_code == 302
    login(client, "customer")
    assert client.get("/Kanri/Asp/ErrorReports.asp").status_code == 403
    login(client, "admin")
    listing = client.get("/Kanri/Asp/ErrorReports.asp").get_data(as_text=True)
    assert "寸法線が重なります &lt;b&gt;test&lt;/b&gt;" in listing and "試験 太郎" in listing


def test_logged_in_visitor_reports_under_the_login(client):
    login(client, "customer2")
    page = client.get("/trevo/mailform/errform.php?page=4&CATALOGCODE=ORDERD_GET").get_data(as_text=True)
    assert 'value="トキワ自動機工業株式会社"' in page
    client.post("/trevo/mailform/errform.php",
                data={"csrf_token": csrf_of(page), "page": "4", "CATALOGCODE": "ORDERD_GET", "body": "一覧が空です"})
    stored = admin_sql("SELECT login_id || '|' || page || '|' || catalogcode FROM web_error_report "
                       "WHERE body = '一覧が空です' ORDER BY id DESC LIMIT 1")
    assert stored == "orvo.demo2|4|ORDERD_GET"


def test_webupdate_downloads_the_announced_update(server, announcement_restored, tmp_path):
    """The update path end to end: the running site announces, the program's updater fetches the
    address the version file gives for the installed version."""
    updater = Path(os.environ.get("VELTO_BUILD_BIN", ROOT / "build" / "ci" / "bin")) / "WebUpdate"
    if not updater.exists():
        pytest.skip(f"{updater} not built")
    admin_sql("UPDATE web_setting SET value = '1' WHERE name = 'announce_update'")
    current = project_version_number()
    with urllib.request.urlopen(server["VELTO_WEB_URL"] + VERSION_FILE, timeout=10) as resp:
        lines = resp.read().decode("utf-8").split("\r\n")
    assert int(lines[0]) > current
    table = dict(line.split(",", 1) for line in lines[5:] if line)
    source = table[str(current)]
    env = dict(os.environ, HOME=str(tmp_path), XDG_DATA_HOME=str(tmp_path / "data"),
               XDG_CONFIG_HOME=str(tmp_path / "config"), XDG_RUNTIME_DIR=str(tmp_path), TMPDIR=str(tmp_path),
               QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([str(updater), source, "TfrmVeltowMain"], env=env, capture_output=True, text=True,
                         timeout=120)
    assert run.returncode == 0, run.stderr
    saved = Path(run.stdout.strip())
    assert saved.name == f"Velto_Update_{lines[0]}.zip" and saved.is_file()
    assert "README.txt" in zipfile.ZipFile(saved).namelist()
