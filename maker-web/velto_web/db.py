"""Database access for the site.

One connection per request, opened on first use and closed when the request ends. The site
connects as its own role; a logged-in visitor's connection is bound to that visitor's login
(velto_auth.web_bind), so the server's row policies keep customers apart exactly as they do for
the program. Every outside value is a bound parameter: never format values into SQL text.
"""
import psycopg
from flask import current_app, g
from psycopg.rows import dict_row


def init_app(app):
    app.teardown_appcontext(_close)


def _close(_exc):
    conn = g.pop("db", None)
    if conn is not None:
        conn.close()


def conn() -> psycopg.Connection:
    """The request's connection (autocommit; use `with transaction():` for several writes)."""
    c = g.get("db")
    if c is None:
        c = psycopg.connect(current_app.config["VELTO"].dsn, autocommit=True, row_factory=dict_row,
                            connect_timeout=5)
        login = g.get("bound_login")
        if login:
            ok = c.execute("SELECT velto_auth.web_bind(%s) AS ok", (login,)).fetchone()["ok"]
            if not ok:
                c.close()
                raise PermissionError("login no longer active")
        g.db = c
    return c


def query(sql: str, params=()) -> list[dict]:
    return conn().execute(sql, params).fetchall()


def one(sql: str, params=()) -> dict | None:
    return conn().execute(sql, params).fetchone()


def execute(sql: str, params=()) -> int:
    return conn().execute(sql, params).rowcount


def transaction():
    return conn().transaction()
