"""/trevo/velto-login.php: the one address through which the program opens the web services'
pages, chosen by PAGEID (32 the shop cart, 27 Trevo, ...).

A service registers its page with `@page("NN")` in its own module (imported by
pages/__init__.py); the view gets no arguments and reads its query keys itself. Every page here
needs a login: a visitor without one goes to the login page and comes back to the same address.
"""
from collections.abc import Callable

from flask import Blueprint, abort, request

from .. import auth

bp = Blueprint("velto_login", __name__)

PAGES: dict[str, Callable] = {}


def page(pageid: str):
    def register(view):
        if pageid in PAGES:
            raise RuntimeError(f"PAGEID {pageid} registered twice")
        PAGES[pageid] = view
        return view

    return register


@bp.route("/trevo/velto-login.php", methods=["GET", "POST"])
@auth.login_required
def dispatch():
    view = PAGES.get(request.args.get("PAGEID", ""))
    if view is None:
        abort(404)
    return view()
