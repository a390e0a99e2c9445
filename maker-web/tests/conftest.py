"""Fixtures: the real local database cluster (started through scripts/maker-server, as every
server test of the project does) and the site built on it, driven through Flask's test client."""
import os
import re
import subprocess
from pathlib import Path

import psycopg
import pytest

from velto_web import create_app
from velto_web.config import Config

ROOT = Path(__file__).resolve().parents[2]

DEMO = {
    "customer": ("orvo.demo", "orvo-demo-1"),
    "customer2": ("orvo.demo2", "orvo-demo-2"),
    "ec": ("ec.demo", "ec-demo-1"),
    "admin": ("admin.demo", "admin-demo-1"),
}


@pytest.fixture(scope="session")
def server():
    out = subprocess.run([str(ROOT / "scripts" / "maker-server"), "start"], check=True,
                         capture_output=True, text=True).stdout
    settings = dict(re.findall(r"^(VELTO_\w+)=(.*)$", out, re.M))
    port = settings["VELTO_PG_PORT"]
    web_password = os.environ.get("VELTO_WEB_DB_PASSWORD", "velto-demo-web")
    settings["web_dsn"] = f"host=127.0.0.1 port={port} dbname=assy user=velto_web password={web_password}"
    settings["app_dsn"] = (f"host=127.0.0.1 port={port} dbname=assy user={settings['VELTO_PG_USER']} "
                           f"password={settings['VELTO_PG_PASSWORD']}")
    return settings


@pytest.fixture
def program(server):
    """Connections as the program makes them: its own role, logged in with assy_auth."""
    opened = []

    def connect(who="customer"):
        conn = psycopg.connect(server["app_dsn"], autocommit=True)
        row = conn.execute("SELECT status FROM assy_auth(%s, %s)", DEMO[who]).fetchone()
        assert row[0] == "0", f"demo login {who} refused"
        opened.append(conn)
        return conn

    yield connect
    for conn in opened:
        conn.close()


@pytest.fixture(scope="session")
def app(server):
    app = create_app(Config(dsn=server["web_dsn"], secret_key=b"test-key-" * 4))
    app.config["TESTING"] = True
    return app


@pytest.fixture
def client(app):
    return app.test_client()


def admin_sql(sql: str, params=()):
    """Runs a statement as the cluster's administrator (test set-up and checks only)."""
    env = dict(os.environ)
    out = subprocess.run([str(ROOT / "scripts" / "maker-server"), "psql", "-At", "-c", sql],
                         check=True, capture_output=True, text=True, env=env)
    return out.stdout.strip()


def csrf_of(html: str) -> str:
    m = re.search(r'name="csrf_token" value="([^"]+)"', html)
    assert m, "page has no CSRF token"
    return m.group(1)


def login(client, who="customer", ok_url=None):
    login_id, password = DEMO[who]
    page = client.get("/orvo/user/user_login01.jsp").get_data(as_text=True)
    data = {"login_id": login_id, "password": password, "csrf_token": csrf_of(page)}
    if ok_url:
        data["OK_URL"] = ok_url
    return client.post("/orvo/user/user_login01.jsp", data=data)
