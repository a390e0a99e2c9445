"""The program's version file with its update download, and the PDF catalogue page."""
import io
import zipfile

from flask import Blueprint, Response, abort, render_template, request, url_for

from .. import catalog_pdf, settings

bp = Blueprint("veltow", __name__)

VERSION_FILE = "/VELTOW/VELTOWVerInfoV3.dat"


def update_file_name(version: str) -> str:
    return f"Velto_Update_{settings.version_number(version)}.zip"


def version_text() -> str:
    """The version file: newest system version, newest program version, the notice, the login and
    https flags, then (when the next version is announced) the update table "installed,source"
    lines: the current version's own line and "9999" for any other older installation."""
    current = settings.current_version()
    announce = settings.get(settings.ANNOUNCE_UPDATE) == "1"
    newest = settings.next_version(current) if announce else current
    number = str(settings.version_number(newest))
    notice = " ".join(settings.get(settings.VERSION_NOTICE).split())  # one line, whatever was saved
    lines = [number, number, notice, "NewLogin=ON", "HTTPS=ON" if request.is_secure else "HTTPS=OFF"]
    if announce:
        source = url_for("veltow.update_file", name=update_file_name(newest), _external=True)
        lines += [f"{settings.version_number(current)},{source}", f"9999,{source}"]
    return "\r\n".join(lines) + "\r\n"


@bp.get(VERSION_FILE)
def version_file():
    resp = Response(version_text().encode("utf-8"), mimetype="text/plain")
    resp.headers["Content-Type"] = "text/plain; charset=utf-8"
    resp.headers["Cache-Control"] = "no-store"
    return resp


def update_archive(version: str) -> bytes:
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        info = zipfile.ZipInfo("README.txt", date_time=(2026, 1, 1, 0, 0, 0))
        z.writestr(info, (f"Velto {version} update\r\n\r\n"
                          "このファイルはメーカーサイト（ローカル）から配布された更新ファイルの見本です。\r\n"
                          f"Velto {version} への更新内容は新着情報をご覧ください。\r\n").encode("utf-8"))
    return out.getvalue()


@bp.get("/VELTOW/update/<name>")
def update_file(name: str):
    if settings.get(settings.ANNOUNCE_UPDATE) != "1":
        abort(404)
    newest = settings.next_version(settings.current_version())
    if name != update_file_name(newest):
        abort(404)
    return Response(update_archive(newest), mimetype="application/zip",
                    headers={"Content-Disposition": f"attachment; filename={name}", "Cache-Control": "no-store"})


@bp.get("/veltow/pdf_catalog/")
def pdf_catalog():
    return render_template("pdf_catalog.html", catalogs=catalog_pdf.CATALOGS, setup=catalog_pdf.SETUP_FILE)


@bp.get("/veltow/pdf_catalog/<name>")
def pdf_catalog_file(name: str):
    if name == catalog_pdf.SETUP_FILE:
        return Response(catalog_pdf.setup_archive(), mimetype="application/zip",
                        headers={"Content-Disposition": f"attachment; filename={name}"})
    if name not in catalog_pdf.CATALOGS:
        abort(404)
    return Response(catalog_pdf.make(name), mimetype="application/pdf",
                    headers={"Content-Disposition": f"inline; filename={name}"})
