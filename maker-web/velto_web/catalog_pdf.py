"""The PDF catalogues, made from the price master (types, materials, quantity bands).

Text is set in IPAex Gothic, embedded as a subset, so that it stays searchable and copyable.
"""
import io
import zipfile
from datetime import date

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.platypus import PageBreak, Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle

from . import db

FONT = "IPAexGothic"
FONT_FILES = ("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
              "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf")

# file name → (title, what it holds)
CATALOGS = {
    "Velto_PDF_Catalog.pdf": ("Velto 総合カタログ", "全形式の材質・基本価格・数量別納期"),
    "Velto_PDF_HP_Catalog.pdf": ("Velto 加工部品カタログ（Web版）", "形式の一覧と使える材質"),
    "Velto_PDF_STD_Catalog.pdf": ("Velto 規格品カタログ", "在庫のある材質と在庫品の納期"),
}
SETUP_FILE = "Velto_PDF_Catalog_Setup.zip"


def _font():
    if FONT not in pdfmetrics.getRegisteredFontNames():
        for path in FONT_FILES:
            try:
                pdfmetrics.registerFont(TTFont(FONT, path))
                break
            except Exception:  # noqa: BLE001 - try the next font file
                continue
        else:
            raise RuntimeError("no Japanese TrueType font found (fonts-ipaexfont-gothic)")
    return FONT


def _data():
    types = db.query("SELECT type_code, sinanm, t_use, t_values, t_min, t_max, band_set "
                     "FROM velto_calcprice_pkg.price_type ORDER BY type_code")
    masters = db.query("SELECT type_code, material, base_price, extra_days, stock_class, stock_days "
                       "FROM velto_calcprice_pkg.price_master ORDER BY type_code, material")
    bands = db.query("SELECT band_set, band_no, nummin, nummax, days "
                     "FROM velto_calcprice_pkg.price_band ORDER BY band_set, band_no")
    return types, masters, bands


def _yen(v) -> str:
    return f"{int(round(float(v))):,}"


def _thickness(t) -> str:
    if t["t_use"] == "BEARING":
        return "ベアリング番号"
    if t["t_use"] == "NONE":
        return "—"
    if t["t_values"]:
        return " / ".join(f"{float(v):g}" for v in t["t_values"])
    return f"{float(t['t_min']):g}～{float(t['t_max']):g}"


def _grid(rows, widths):
    table = Table(rows, colWidths=widths, repeatRows=1)
    table.setStyle(TableStyle([
        ("FONT", (0, 0), (-1, -1), FONT, 8.5),
        ("BACKGROUND", (0, 0), (-1, 0), colors.HexColor("#1f4e79")),
        ("TEXTCOLOR", (0, 0), (-1, 0), colors.white),
        ("GRID", (0, 0), (-1, -1), 0.4, colors.HexColor("#9aa5b1")),
        ("ROWBACKGROUNDS", (0, 1), (-1, -1), [colors.white, colors.HexColor("#eef3f8")]),
        ("VALIGN", (0, 0), (-1, -1), "MIDDLE"),
    ]))
    return table


_made: dict[tuple, bytes] = {}


def _fingerprint() -> str:
    return db.one("SELECT md5(concat_ws('|', "
                  "(SELECT string_agg(t::text, ',' ORDER BY t.type_code) FROM velto_calcprice_pkg.price_type t), "
                  "(SELECT string_agg(m::text, ',' ORDER BY m.type_code, m.material) "
                  "   FROM velto_calcprice_pkg.price_master m), "
                  "(SELECT string_agg(b::text, ',' ORDER BY b.band_set, b.band_no) "
                  "   FROM velto_calcprice_pkg.price_band b))) AS f")["f"]


def make(name: str) -> bytes:
    """One catalogue as PDF bytes (KeyError for an unknown name), made again only when the day or
    the price master changed."""
    key = (name, date.today(), _fingerprint())
    pdf = _made.get(key)
    if pdf is None:
        pdf = _build(name)
        if len(_made) > 12:
            _made.clear()
        _made[key] = pdf
    return pdf


def _build(name: str) -> bytes:
    title, subtitle = CATALOGS[name]
    font = _font()
    types, masters, bands = _data()
    h1 = ParagraphStyle("h1", fontName=font, fontSize=20, leading=26, textColor=colors.HexColor("#1f4e79"))
    h2 = ParagraphStyle("h2", fontName=font, fontSize=13, leading=18, spaceBefore=8, spaceAfter=4)
    body = ParagraphStyle("body", fontName=font, fontSize=9.5, leading=14)

    story = [Paragraph(title, h1), Paragraph(f"{subtitle}　{date.today():%Y年%m月%d日} 現在", body),
             Spacer(1, 6 * mm),
             Paragraph("価格は税抜、1 個あたりの基本価格です。寸法・数量・追加工による正確な価格と納期は、"
                       "Velto の「価格を確認」でご確認ください。", body), Spacer(1, 4 * mm)]
    by_type = {}
    for m in masters:
        by_type.setdefault(m["type_code"], []).append(m)

    if name == "Velto_PDF_HP_Catalog.pdf":
        rows = [["形式", "品名", "板厚・径", "材質"]]
        for t in types:
            rows.append([t["type_code"], t["sinanm"], _thickness(t),
                         ", ".join(m["material"] for m in by_type.get(t["type_code"], []))])
        story.append(_grid(rows, [22 * mm, 55 * mm, 38 * mm, 65 * mm]))
    elif name == "Velto_PDF_STD_Catalog.pdf":
        rows = [["形式", "品名", "材質", "在庫区分", "在庫品の出荷（日）"]]
        for t in types:
            for m in by_type.get(t["type_code"], []):
                if m["stock_class"] != "N":
                    rows.append([t["type_code"], t["sinanm"], m["material"], m["stock_class"], str(m["stock_days"])])
        story.append(_grid(rows, [22 * mm, 60 * mm, 30 * mm, 25 * mm, 40 * mm]))
    else:
        band_days = {}
        for b in bands:
            band_days.setdefault(b["band_set"], []).append(b)
        for i, t in enumerate(types):
            if i:
                story.append(Spacer(1, 5 * mm))
            story.append(Paragraph(f"{t['type_code']}　{t['sinanm']}", h2))
            story.append(Paragraph(f"板厚・径：{_thickness(t)}", body))
            rows = [["材質", "基本価格（円）", "追加日数", "在庫区分"]]
            for m in by_type.get(t["type_code"], []):
                rows.append([m["material"], _yen(m["base_price"]), str(m["extra_days"]),
                             "—" if m["stock_class"] == "N" else m["stock_class"]])
            story.append(_grid(rows, [40 * mm, 40 * mm, 30 * mm, 30 * mm]))
            days = band_days.get(t["band_set"], [])
            if days:
                story.append(Spacer(1, 2 * mm))
                story.append(Paragraph("数量別の納期（営業日）：" + "　".join(
                    f"{b['nummin']}～{b['nummax']}個 {b['days']}日" for b in days), body))
            if i % 3 == 2 and i + 1 < len(types):
                story.append(PageBreak())

    out = io.BytesIO()

    def footer(canvas, doc):
        canvas.setFont(font, 8)
        canvas.drawString(15 * mm, 10 * mm, f"株式会社ホルベン 加工部品事業チーム　{title}")
        canvas.drawRightString(A4[0] - 15 * mm, 10 * mm, str(doc.page))

    doc = SimpleDocTemplate(out, pagesize=A4, title=title, author="株式会社ホルベン",
                            leftMargin=15 * mm, rightMargin=15 * mm, topMargin=15 * mm, bottomMargin=18 * mm)
    doc.build(story, onFirstPage=footer, onLaterPages=footer)
    return out.getvalue()


def setup_archive() -> bytes:
    """The catalogue set as one download: the three PDFs and a note on where to put them."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name in CATALOGS:
            z.writestr(zipfile.ZipInfo(f"pdf_catalog/{name}", date_time=(2026, 1, 1, 0, 0, 0)), make(name))
        z.writestr(zipfile.ZipInfo("はじめにお読みください.txt", date_time=(2026, 1, 1, 0, 0, 0)),
                   "Velto PDFカタログ\r\n\r\npdf_catalog フォルダを Velto のインストールフォルダの pdf フォルダへ"
                   "コピーしてください。\r\n".encode("utf-8"))
    return out.getvalue()
