"""Pages every visitor reaches: the on-line probes, the version file and the control page."""
from flask import Blueprint, Response, render_template

bp = Blueprint("site", __name__)


@bp.get("/")
def index():
    return render_template("index.html")


@bp.get("/probe/1")
@bp.get("/probe/2")
def probe():
    # the program's on-line check only needs an answer
    return Response("OK\n", mimetype="text/plain")


@bp.get("/VELTOW/VetloControl.htm")
def control():
    return render_template("control.html")
