"""The drawing of a machined part: an A4 landscape sheet with the front view of the plate, its
overall dimensions, every added feature with its centre lines and number, the list of features
with their positions and callouts, and the title block."""
import io
from datetime import datetime

from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

from .trevo_machining import CBORE_SIZES, TAP_SIZES, Feature, fmt
from .trevo_shape import Outline

FONT = "IPAexGothic"
_FONT_FILES = ["/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
               "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"]
_registered = False


def _font() -> str:
    global _registered
    if not _registered:
        for path in _FONT_FILES:
            try:
                pdfmetrics.registerFont(TTFont(FONT, path))
                _registered = True
                break
            except Exception:  # noqa: BLE001 - try the next font
                continue
        else:
            raise RuntimeError("no Japanese TrueType font (fonts-ipaexfont-gothic)")
    return FONT


def chamfer_points(outline: Outline, features: list[Feature]) -> list[tuple[float, float]]:
    w, h = outline.width, outline.height
    c = {f.corner: f.size for f in features if f.kind == "chamfer"}
    pts = []
    for corner, (x, y), (ux, uy), (vx, vy) in (("LB", (0, 0), (0, 1), (1, 0)), ("RB", (w, 0), (-1, 0), (0, 1)),
                                               ("RT", (w, h), (0, -1), (-1, 0)), ("LT", (0, h), (1, 0), (0, -1))):
        s = c.get(corner, 0)
        if s:
            pts += [(x + ux * s, y + uy * s), (x + vx * s, y + vy * s)]
        else:
            pts.append((x, y))
    return pts


def drawing_pdf(outline: Outline, features: list[Feature], *, sinacd: str, title: str, user_code: str,
                company: str, designer: str, amount: int, memo: str, when: datetime | None = None) -> bytes:
    font = _font()
    when = when or datetime.now()
    buf = io.BytesIO()
    page_w, page_h = landscape(A4)
    c = canvas.Canvas(buf, pagesize=(page_w, page_h))
    c.setTitle(f"{sinacd} {title}".strip())
    c.setAuthor("HOLVEN 追加工Trevo")
    c.setSubject(outline.code)

    # frame and title block
    c.setLineWidth(0.8)
    c.rect(10 * mm, 10 * mm, page_w - 20 * mm, page_h - 20 * mm)
    tb_x, tb_y, tb_w, tb_h = page_w - 10 * mm - 130 * mm, 10 * mm, 130 * mm, 42 * mm
    c.rect(tb_x, tb_y, tb_w, tb_h)
    rows = [("型式", sinacd), ("元の型式", outline.code), ("名称", title or outline.name),
            ("図番", user_code), ("社名", company), ("設計", designer),
            ("数量", str(amount)), ("作成日", when.strftime("%Y/%m/%d"))]
    row_h = tb_h / len(rows)
    for n, (label, value) in enumerate(rows):
        y = tb_y + tb_h - (n + 1) * row_h
        if n:
            c.setLineWidth(0.3)
            c.line(tb_x, y + row_h, tb_x + tb_w, y + row_h)
        c.setFont(font, 7)
        c.drawString(tb_x + 2 * mm, y + 1.6 * mm, label)
        c.setFont(font, 9 if n else 11)
        c.drawString(tb_x + 22 * mm, y + 1.4 * mm, value[:60])
    c.setLineWidth(0.3)
    c.line(tb_x + 20 * mm, tb_y, tb_x + 20 * mm, tb_y + tb_h)
    c.setFont(font, 8)
    c.drawString(15 * mm, 14 * mm, f"材質：{outline.material}　板厚：{fmt(outline.thickness)}mm　"
                                   f"寸法単位：mm　原点：左下　{memo[:80]}")

    # the front view, scaled into the area above the title block
    area_x, area_y = 28 * mm, 30 * mm
    area_w, area_h = page_w - area_x - 150 * mm, page_h - area_y - 28 * mm
    fit = min(area_w / (outline.width * mm), area_h / (outline.height * mm))
    # the largest usual scale that fits: 2:1, 1:1, 1:1.5, 1:2, 1:2.5, 1:3, 1:4, 1:5, 1:10
    scale = next((1 / d for d in (0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 10) if 1 / d <= fit), 0.05)
    s = scale * mm
    ox, oy = area_x + (area_w - outline.width * s) / 2, area_y + (area_h - outline.height * s) / 2

    def at(x, y):
        return ox + x * s, oy + y * s

    c.setFont(font, 9)
    label = f"{fmt(scale)}:1" if scale >= 1 else f"1:{fmt(1 / scale)}"
    c.drawString(15 * mm, page_h - 17 * mm, f"正面図　尺度 {label}")
    c.setLineWidth(0.7)
    path = c.beginPath()
    pts = chamfer_points(outline, features)
    path.moveTo(*at(*pts[0]))
    for p in pts[1:]:
        path.lineTo(*at(*p))
    path.close()
    c.drawPath(path, stroke=1, fill=0)

    # overall dimensions
    c.setLineWidth(0.25)
    c.setFont(font, 8)
    y_dim = oy - 13 * mm
    c.line(ox, y_dim, ox + outline.width * s, y_dim)
    for x in (ox, ox + outline.width * s):
        c.line(x, oy - 1 * mm, x, y_dim - 1.5 * mm)
    c.drawCentredString(ox + outline.width * s / 2, y_dim + 1 * mm, fmt(outline.width))
    x_dim = ox - 13 * mm
    c.line(x_dim, oy, x_dim, oy + outline.height * s)
    for y in (oy, oy + outline.height * s):
        c.line(ox - 1 * mm, y, x_dim - 1.5 * mm, y)
    c.saveState()
    c.translate(x_dim - 1 * mm, oy + outline.height * s / 2)
    c.rotate(90)
    c.drawCentredString(0, 0, fmt(outline.height))
    c.restoreState()

    def circle(x, y, r, width=0.5, dash=None):
        c.setLineWidth(width)
        c.setDash(*(dash or ()))
        c.circle(*at(x, y), r * s, stroke=1, fill=0)
        c.setDash()

    def centre(x, y, r):
        c.setLineWidth(0.2)
        c.setDash(4, 1.5)
        ext = r * s + 1.5 * mm
        cx, cy = at(x, y)
        c.line(cx - ext, cy, cx + ext, cy)
        c.line(cx, cy - ext, cx, cy + ext)
        c.setDash()

    # holes of the base part, thin
    for hole in outline.holes:
        if hole.kind == "slotted":
            _slot(c, at, s, hole.x, hole.y, hole.d / 2, hole.length, "x", 0.35)
        else:
            circle(hole.x, hole.y, hole.d / 2, 0.35)
            if hole.d2:
                circle(hole.x, hole.y, hole.d2 / 2, 0.35)

    # the added features, numbered
    for n, f in enumerate(features, start=1):
        if f.kind == "chamfer":
            continue
        if f.kind == "drill":
            circle(f.x, f.y, f.size / 2, 0.6)
        elif f.kind == "tap":
            circle(f.x, f.y, TAP_SIZES[int(f.size)] / 2, 0.6)
            c.setLineWidth(0.3)
            cx, cy = at(f.x, f.y)
            c.arc(cx - f.size / 2 * s, cy - f.size / 2 * s, cx + f.size / 2 * s, cy + f.size / 2 * s, 0, 270)
        elif f.kind == "cbore":
            d, d2, _depth = CBORE_SIZES[int(f.size)]
            circle(f.x, f.y, d / 2, 0.6)
            circle(f.x, f.y, d2 / 2, 0.6)
        elif f.kind == "slot":
            _slot(c, at, s, f.x, f.y, f.size / 2, f.length, f.direction, 0.6)
        centre(f.x, f.y, f.reach + (f.length / 2 if f.kind == "slot" else 0))
        cx, cy = at(f.x, f.y)
        c.setFont(font, 7)
        c.drawString(cx + f.reach * s + 1 * mm, cy + f.reach * s + 0.5 * mm, f"({n})")

    # ordinate dimensions of the added features from the lower left corner: X under the view, Y beside it
    c.setLineWidth(0.15)
    c.setFont(font, 6)
    xs = sorted({f.x for f in features if f.kind != "chamfer"})
    ys = sorted({f.y for f in features if f.kind != "chamfer"})
    for x in xs:
        px, _ = at(x, 0)
        c.setDash(1, 1)
        c.line(px, oy, px, oy - 4.5 * mm)
        c.setDash()
        c.saveState()
        c.translate(px + 0.8 * mm, oy - 5 * mm)
        c.rotate(90)
        c.drawRightString(0, 0, fmt(x))
        c.restoreState()
    for y in ys:
        _, py = at(0, y)
        c.setDash(1, 1)
        c.line(ox, py, ox - 4.5 * mm, py)
        c.setDash()
        c.drawRightString(ox - 5 * mm, py - 0.8 * mm, fmt(y))

    # the feature list
    lx, ly = page_w - 10 * mm - 130 * mm, page_h - 18 * mm
    c.setFont(font, 9)
    c.drawString(lx, ly, "追加工一覧（位置は左下からの中心）")
    c.setFont(font, 7.5)
    ly -= 5 * mm
    c.drawString(lx, ly, "No.")
    c.drawString(lx + 9 * mm, ly, "X")
    c.drawString(lx + 24 * mm, ly, "Y")
    c.drawString(lx + 39 * mm, ly, "加工")
    for n, f in enumerate(features, start=1):
        ly -= 4.2 * mm
        if ly < tb_y + tb_h + 4 * mm:
            c.drawString(lx, ly, "…")
            break
        c.drawString(lx, ly, f"({n})")
        if f.kind != "chamfer":
            c.drawString(lx + 9 * mm, ly, fmt(f.x))
            c.drawString(lx + 24 * mm, ly, fmt(f.y))
        c.drawString(lx + 39 * mm, ly, f"{f.label()} {f.callout()}")
    c.showPage()
    c.save()
    return buf.getvalue()


def _slot(c, at, s, x, y, r, length, direction, width):
    c.setLineWidth(width)
    h = length / 2
    if direction == "y":
        x0, y0 = at(x - r, y - h - r)
        c.roundRect(x0, y0, 2 * r * s, (length + 2 * r) * s, r * s, stroke=1, fill=0)
    else:
        x0, y0 = at(x - h - r, y - r)
        c.roundRect(x0, y0, (length + 2 * r) * s, 2 * r * s, r * s, stroke=1, fill=0)
