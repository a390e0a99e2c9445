"""CSRF tokens: one per session, required on every state-changing request."""
import hmac
import secrets

from flask import abort, request, session

SAFE = {"GET", "HEAD", "OPTIONS"}


def token() -> str:
    t = session.get("_csrf")
    if not t:
        t = secrets.token_urlsafe(32)
        session["_csrf"] = t
    return t


def init_app(app):
    @app.before_request
    def check():
        if request.method in SAFE:
            return None
        if request.endpoint in app.config.get("CSRF_EXEMPT", ()):  # machine endpoints only
            return None
        sent = request.form.get("csrf_token") or request.headers.get("X-CSRF-Token", "")
        expected = session.get("_csrf", "")
        if not expected or not sent or not hmac.compare_digest(sent, expected):
            abort(400, description="フォームの有効期限が切れました。画面を開き直してください。")
        return None
