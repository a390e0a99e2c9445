"""What the site's own database role may do when bound to a customer's login: only what the
pages need, and only for that customer (the database refuses the rest, whatever the site does)."""
import psycopg
import pytest


@pytest.fixture
def web(server):
    conn = psycopg.connect(server["web_dsn"], autocommit=True)
    assert conn.execute("SELECT velto_auth.web_bind('orvo.demo')").fetchone()[0]
    yield conn
    conn.close()


@pytest.mark.parametrize("sql", [
    "UPDATE velto_order_tbl SET suryo = 1",
    "DELETE FROM chumon21",
    "UPDATE chumon21 SET updflg = '2'",
    "UPDATE velto_calc_price_tbl SET uri1 = 1",
    "INSERT INTO web_news (posted_on, category, title) VALUES (current_date, 'x', 'x')",
    "DELETE FROM web_cart_order",
    "INSERT INTO web_error_report (page, body, received_at) VALUES ('1', 'x', now() - interval '1 year')",
    "INSERT INTO chumon21 (kbn, gyoumkbn, tokucd, misno, sinacd, suryo, misday, updflg, daytime_idx) "
    "VALUES ('022', '6', '304418', 'X1', 'KPLA6', 1, '20260101', '0', '20260101000000')",
    "INSERT INTO web_cart_order (seq, cst_cd, tokucd, login_id) VALUES (-1, '10005678', '304418', 'orvo.demo')",
    "SELECT * FROM velto_auth.users",
])
def test_the_site_role_is_refused(web, sql):
    with pytest.raises(psycopg.errors.InsufficientPrivilege):
        web.execute(sql)


def test_the_site_role_sees_and_changes_only_what_policies_allow(web):
    assert web.execute("UPDATE web_setting SET value = '1' WHERE name = 'announce_update'").rowcount == 0
    assert web.execute("SELECT count(*) FROM web_error_report").fetchone()[0] == 0
    assert web.execute("SELECT count(DISTINCT tokucd) FROM chumon21").fetchone()[0] == 1
    assert web.execute("SELECT count(*) FROM velto_order_tbl WHERE cst_cd <> '10001234'").fetchone()[0] == 0
