"""Administrators' pages: the version announcement and the error reports received."""
from flask import Blueprint, abort, flash, g, redirect, render_template, request, url_for

from .. import auth, db, settings
from .info import REPORT_PAGES
from .veltow import update_file_name

bp = Blueprint("kanri", __name__)


@bp.route("/Kanri/Asp/VersionSetting.asp", methods=["GET", "POST"])
@auth.admin_required
def version_setting():
    if request.method == "POST":
        announce = request.form.get("announce_update")
        if announce not in ("0", "1"):
            abort(400)
        notice = " ".join(request.form.get("version_notice", "").split())[:400]
        with db.transaction():
            ok = settings.put(settings.ANNOUNCE_UPDATE, announce, g.user["login"]) and \
                settings.put(settings.VERSION_NOTICE, notice, g.user["login"])
        if not ok:
            abort(403)
        flash("設定を保存しました。", "info")
        return redirect(url_for("kanri.version_setting"))
    current = settings.current_version()
    newest = settings.next_version(current)
    return render_template("version_setting.html", current=current, newest=newest,
                           announce=settings.get(settings.ANNOUNCE_UPDATE) == "1",
                           notice=settings.get(settings.VERSION_NOTICE),
                           update_name=update_file_name(newest))


@bp.get("/Kanri/Asp/ErrorReports.asp")
@auth.admin_required
def error_reports():
    rows = db.query("SELECT id, page, catalogcode, name, company, email, body, login_id, received_at "
                    "FROM web_error_report ORDER BY received_at DESC, id DESC LIMIT 200")
    return render_template("error_reports.html", reports=rows, pages=REPORT_PAGES)
