"""Visitors' logins.

The password is checked only by the server's own login function assy_auth; the site never keeps
or compares passwords. What the session cookie (signed, HttpOnly, SameSite) holds afterwards is
the login name and what the login function answered about it.
"""
from functools import wraps
from urllib.parse import urlsplit

from flask import abort, g, redirect, request, session, url_for

from . import db


def init_app(app):
    @app.before_request
    def load_user():
        u = session.get("user")
        g.user = u
        g.bound_login = u["login"] if u else None


def login(login_id: str, password: str) -> dict | None:
    """Checks a login; on success the session is renewed and holds the visitor. None if refused."""
    row = db.one("SELECT * FROM assy_auth(%s, %s)", (login_id, password))
    if not row or row["status"] != "0":
        return None
    csrf = session.get("_csrf")
    session.clear()  # a new session for a new login (no fixation)
    if csrf:
        session["_csrf"] = csrf
    user = {
        "login": login_id.strip(),
        "cst_cd": row["usercode"] or "",
        "tokucd": row["customercode"] or "",
        "name": row["ntvusername"] or "",
        "company": row["ntvcustomername1"] or "",
        "is_admin": row["is_admin"] == "1",
    }
    session["user"] = user
    session.permanent = True
    g.user = user
    g.bound_login = user["login"]
    return user


def logout():
    session.clear()
    g.user = None
    g.bound_login = None


def safe_return(target: str | None, default: str) -> str:
    """A return address only within this site: a path, or an absolute address of this host."""
    if not target:
        return default
    target = target.strip()
    if "\\" in target or any(ord(ch) < 0x20 for ch in target):
        return default
    parts = urlsplit(target)
    if parts.scheme or parts.netloc:
        here = urlsplit(request.host_url)
        if parts.scheme not in ("http", "https") or parts.netloc != here.netloc:
            return default
        target = parts.path + ("?" + parts.query if parts.query else "")
    if not target.startswith("/") or target.startswith("//"):
        return default
    return target


def login_required(view):
    @wraps(view)
    def wrapped(*args, **kwargs):
        if not g.get("user"):
            return redirect(url_for("orvo.login", OK_URL=request.full_path.rstrip("?")))
        return view(*args, **kwargs)

    return wrapped


def admin_required(view):
    @wraps(view)
    def wrapped(*args, **kwargs):
        if not g.get("user"):
            return redirect(url_for("orvo.admin_login", OK_URL=request.full_path.rstrip("?")))
        if not g.user.get("is_admin"):
            abort(403, description="管理者としてログインしてください。")
        return view(*args, **kwargs)

    return wrapped
