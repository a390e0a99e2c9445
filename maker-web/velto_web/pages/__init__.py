"""Page modules. Each defines `bp`, a blueprint, and is listed here."""
from flask import render_template


def register_all(app):
    from . import info, kanri, member, orvo, search, site, tokuchu, trevo, velto_login, veltow
    from . import cart  # noqa: F401  (its page registers with velto_login's PAGEID table)

    for module in (site, orvo, veltow, info, velto_login, kanri, trevo, tokuchu, member, search):
        app.register_blueprint(module.bp)

    for code in (400, 403, 404, 405, 413, 500):
        app.register_error_handler(code, _error_page)


def _error_page(err):
    code = getattr(err, "code", 500) or 500
    description = getattr(err, "description", "") if code != 500 else ""
    if description == getattr(type(err), "description", None):
        description = ""  # the framework's own English text: the page's heading says it
    return render_template("error.html", code=code, description=description), code
