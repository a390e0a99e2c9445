"""The maker's web site on loopback: login pages, the shop cart, services and news.

The application is built by create_app(); every page module is a blueprint registered there.
Configuration comes from the environment (see config.py), never from built-in secrets.
"""
from flask import Flask, g

from . import auth, csrf, db
from .config import Config


def create_app(config: Config | None = None) -> Flask:
    cfg = config or Config.from_env()
    app = Flask(__name__)
    app.config.update(
        SECRET_KEY=cfg.secret_key,
        SESSION_COOKIE_HTTPONLY=True,
        SESSION_COOKIE_SAMESITE="Lax",
        SESSION_COOKIE_SECURE=cfg.secure_cookies,
        SESSION_COOKIE_NAME="velto_site",
        PERMANENT_SESSION_LIFETIME=8 * 3600,
        MAX_CONTENT_LENGTH=16 * 1024 * 1024,
        VELTO=cfg,
    )
    app.json.ensure_ascii = False

    db.init_app(app)
    csrf.init_app(app)
    auth.init_app(app)

    from .pages import register_all

    register_all(app)

    @app.after_request
    def security_headers(resp):
        resp.headers.setdefault("X-Content-Type-Options", "nosniff")
        resp.headers.setdefault("Referrer-Policy", "same-origin")
        resp.headers.setdefault("X-Frame-Options", "SAMEORIGIN")
        if resp.mimetype == "text/html" and "charset" not in resp.headers.get("Content-Type", ""):
            resp.headers["Content-Type"] = "text/html; charset=utf-8"
        return resp

    @app.context_processor
    def inject_user():
        return {"user": g.get("user"), "csrf_token": csrf.token}

    return app
