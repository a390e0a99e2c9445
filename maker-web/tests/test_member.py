"""Member pages: the ID application is kept for the maker's staff only, and the password reminder
answers alike whether or not an address is registered."""
import pytest

from conftest import admin_sql, csrf_of, login

ENTRY = "/velto/member/entry.php"
PW_FIND = "/velto/member/password.php"


@pytest.fixture
def clean_member_rows(server):
    yield
    admin_sql("DELETE FROM web_member_entry WHERE email LIKE '%@entry-test.example';"
              "DELETE FROM velto_auth.pw_reminder_outbox WHERE address LIKE '%@reminder-test.example'"
              " OR address = 'orvo.demo2' OR lower(address) = 'hayakawa@tokiwa-jidouki.example'")


def entry_form(**overrides):
    data = {"company": "株式会社テスト工機", "busho": "設計部", "username": "試験 太郎", "email": "taro@entry-test.example",
            "tel": "０３－５５５５－０１２３", "tokucd": "", "want_news": "1", "agree": "1"}
    data.update(overrides)
    return {k: v for k, v in data.items() if v is not None}


def post(client, path, data):
    token = csrf_of(client.get(path).get_data(as_text=True))
    return client.post(path, data=dict(data, csrf_token=token))


def test_application_is_kept_and_listed_for_administrators_only(client, app, clean_member_rows):
    resp = post(client, ENTRY, entry_form())
    assert resp.status_code == 302 and resp.headers["Location"].endswith("/velto/member/entry_done.php")
    # full-width digits are kept as ASCII; the row is readable by the cluster's administrator
    assert admin_sql("SELECT company || '|' || tel || '|' || want_news || '|' || status FROM web_member_entry"
                     " WHERE email = 'taro@entry-test.example'") == "株式会社テスト工機|03-5555-0123|1|0"
    assert client.get("/velto/member/entries.php").status_code == 302  # to the administrators' login
    login(client, "customer")
    assert client.get("/velto/member/entries.php").status_code == 403
    admin = app.test_client()
    login(admin, "admin")
    assert "株式会社テスト工機" in admin.get("/velto/member/entries.php").get_data(as_text=True)


@pytest.mark.parametrize("fields, message", [
    ({"company": ""}, "会社名を入力してください。"),
    ({"email": "taro@"}, "メールアドレスが正しくありません。"),
    ({"tel": "03-5555-abcd"}, "電話番号は半角数字とハイフンで入力してください。"),
    ({"tokucd": "12345"}, "お客様コードは数字6桁で入力してください"),
    ({"agree": None}, "ご利用規約への同意が必要です。"),
])
def test_faulty_applications_are_refused(client, clean_member_rows, fields, message):
    resp = post(client, ENTRY, entry_form(**fields))
    assert resp.status_code == 200 and message in resp.get_data(as_text=True)
    assert admin_sql("SELECT count(*) FROM web_member_entry WHERE email LIKE '%@entry-test.example'") == "0"


def test_forged_application_is_refused(client, clean_member_rows):
    assert client.post(ENTRY, data=entry_form()).status_code == 400
    assert admin_sql("SELECT count(*) FROM web_member_entry WHERE email LIKE '%@entry-test.example'") == "0"


def test_reminder_never_tells_whether_an_address_is_registered(client, clean_member_rows):
    answers = []
    for address in ("hayakawa@tokiwa-jidouki.example", "nobody@reminder-test.example", "orvo.demo2"):
        resp = post(client, PW_FIND, {"address": address})
        answers.append((resp.status_code, resp.headers.get("Location"),
                        client.get(resp.headers["Location"]).get_data(as_text=True)))
    assert answers[0] == answers[1] == answers[2]
    # the mail batch gets the login only for a registered address
    assert admin_sql("SELECT address || '=' || coalesce(login_id, '-') FROM velto_auth.pw_reminder_outbox"
                     " WHERE address IN ('hayakawa@tokiwa-jidouki.example', 'nobody@reminder-test.example',"
                     " 'orvo.demo2') ORDER BY seq").split("\n") == [
        "hayakawa@tokiwa-jidouki.example=orvo.demo2", "nobody@reminder-test.example=-", "orvo.demo2=orvo.demo2"]


def test_reminders_per_address_are_limited_without_saying_so(client, clean_member_rows):
    first = post(client, PW_FIND, {"address": "flood@reminder-test.example"})
    for _ in range(4):
        again = post(client, PW_FIND, {"address": "flood@reminder-test.example"})
        assert (again.status_code, again.headers["Location"]) == (first.status_code, first.headers["Location"])
    assert admin_sql("SELECT count(*) FROM velto_auth.pw_reminder_outbox"
                     " WHERE address = 'flood@reminder-test.example'") == "3"


def test_reminder_form_refusals(client):
    assert client.post(PW_FIND, data={"address": "x@reminder-test.example"}).status_code == 400
    resp = post(client, PW_FIND, {"address": "  "})
    assert resp.status_code == 200 and "ご登録のメールアドレスまたはログインIDを入力してください。" in resp.get_data(as_text=True)
