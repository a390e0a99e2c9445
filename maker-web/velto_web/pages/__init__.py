"""Page modules. Each defines `bp`, a blueprint, and is listed here."""
from flask import render_template


def register_all(app):
    from . import member, orvo, search, site, tokuchu, trevo

    for module in (site, orvo, trevo, tokuchu, member, search):
        app.register_blueprint(module.bp)

    for code in (400, 403, 404, 405, 413, 500):
        app.register_error_handler(code, _error_page)


def _error_page(err):
    code = getattr(err, "code", 500) or 500
    description = getattr(err, "description", "") if code != 500 else ""
    return render_template("error.html", code=code, description=description), code
