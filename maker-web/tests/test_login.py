"""Login pages: the server's login function decides, return addresses stay on the site, forms
need their token, administrators' pages refuse customers."""
import pytest

from conftest import DEMO, csrf_of, login


def test_login_then_top_page_shows_the_customer(client):
    resp = login(client)
    assert resp.status_code == 302 and resp.headers["Location"].endswith("/orvo/user/orvologin.do")
    top = client.get("/orvo/user/orvologin.do").get_data(as_text=True)
    assert "ミナセ精機" in top


def test_wrong_password_is_refused_without_saying_which_part(client):
    page = client.get("/orvo/user/user_login01.jsp").get_data(as_text=True)
    for login_id in ("orvo.demo", "no.such.login"):
        resp = client.post("/orvo/user/user_login01.jsp",
                           data={"login_id": login_id, "password": "wrong", "csrf_token": csrf_of(page)})
        assert resp.status_code == 200
        assert "ログインIDまたはパスワードが違います。" in resp.get_data(as_text=True)
    assert client.get("/orvo/user/orvologin.do").status_code == 302  # still not logged in


@pytest.mark.parametrize("ok_url, expected", [
    ("/VELTOW/VetloControl.htm", "/VELTOW/VetloControl.htm"),
    ("http://localhost/VELTOW/VetloControl.htm", "/VELTOW/VetloControl.htm"),  # this host, absolute
    ("https://evil.example/steal", "/orvo/user/orvologin.do"),
    ("//evil.example/steal", "/orvo/user/orvologin.do"),
    ("/\\evil.example", "/orvo/user/orvologin.do"),
    ("javascript:alert(1)", "/orvo/user/orvologin.do"),
])
def test_ok_url_only_within_the_site(client, ok_url, expected):
    resp = login(client, ok_url=ok_url)
    assert resp.status_code == 302
    assert resp.headers["Location"] == expected


def test_form_without_its_token_is_refused(client):
    login_id, password = DEMO["customer"]
    resp = client.post("/orvo/user/user_login01.jsp", data={"login_id": login_id, "password": password})
    assert resp.status_code == 400
    assert client.get("/orvo/user/orvologin.do").status_code == 302


def test_pages_behind_login_send_to_the_login_page_and_back(client):
    resp = client.get("/orvo/user/orvologin.do")
    assert resp.status_code == 302
    assert resp.headers["Location"] == "/orvo/user/user_login01.jsp?OK_URL=%2Forvo%2Fuser%2Forvologin.do"


def test_administrator_pages(client):
    assert client.get("/Kanri/Asp/Resonate.asp").status_code == 302
    login(client, "customer")
    assert client.get("/Kanri/Asp/Resonate.asp").status_code == 403
    login(client, "admin")
    assert client.get("/Kanri/Asp/Resonate.asp").status_code == 200


def test_session_cookie_is_httponly_and_samesite(client):
    resp = login(client)
    cookie = resp.headers.get("Set-Cookie", "")
    assert "HttpOnly" in cookie and "SameSite=Lax" in cookie
