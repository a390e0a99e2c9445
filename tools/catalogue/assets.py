"""Pictures, PDFs, local pages and settings files of the sample delivery (see generate.py)."""

import datetime
import html
import os

from PIL import Image, ImageDraw, ImageFont
from reportlab import rl_config
from reportlab.lib.pagesizes import A4
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.cidfonts import UnicodeCIDFont
from reportlab.pdfgen import canvas

import catalogue as C
import generate as G

rl_config.invariant = 1  # reproducible PDFs (fixed date and document id)
PDF_FONT = "HeiseiKakuGo-W5"
pdfmetrics.registerFont(UnicodeCIDFont(PDF_FONT))

FONT_PATHS = ["/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
              "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
              "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"]

# Holidays of the working-day calendar: the current and the next catalogue year.
CALENDAR_YEARS = (2026, 2027)


def font(size):
    for p in FONT_PATHS:
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def save_jpeg(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "JPEG", quality=55, optimize=True)


# --- Pictures ----------------------------------------------------------------------------------

COLOURS = {"KPLA": (70, 110, 160), "KPLT": (60, 90, 140), "KPHL": (80, 130, 170), "KBLK": (120, 120, 130),
           "KLBR": (150, 110, 60), "KSFT": (110, 110, 110), "KSPC": (170, 140, 60), "KBHD": (90, 120, 90),
           "KGRB": (140, 80, 60), "VSNM": (60, 140, 120), "VMTM": (90, 80, 150), "VCYM": (150, 70, 110)}


def draw_shape(d, type_code, box, colour, outline_only):
    """A simple picture of the product: photo-like (filled) or a line drawing."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    fill = None if outline_only else colour
    line = (0, 0, 0) if outline_only else (30, 30, 30)
    if type_code in ("KPLA", "KPLT", "KBLK", "KPHL", "VSNM", "VMTM", "VCYM"):
        depth = 0.12 if type_code != "KBLK" else 0.3
        d.polygon([(x0, y0 + h * 0.3), (x0 + w * 0.3, y0), (x1, y0), (x1 - w * 0.3, y0 + h * 0.3)],
                  fill=None if outline_only else tuple(min(255, c + 50) for c in colour), outline=line)
        d.rectangle([x0, y0 + h * 0.3, x1 - w * 0.3, y0 + h * (0.3 + depth) + 4], fill=fill, outline=line)
        if type_code in ("KPHL", "VSNM", "VMTM", "VCYM"):
            for cx in (0.3, 0.55):
                cy = 0.15
                d.ellipse([x0 + w * cx, y0 + h * cy - 4, x0 + w * cx + 9, y0 + h * cy + 4],
                          fill=(255, 255, 255), outline=line)
        if type_code == "VMTM":
            d.ellipse([x0 + w * 0.42, y0 + h * 0.08, x0 + w * 0.6, y0 + h * 0.22], fill=(255, 255, 255), outline=line)
    elif type_code == "KLBR":
        d.polygon([(x0, y0), (x0 + w * 0.15, y0), (x0 + w * 0.15, y1 - h * 0.15), (x1, y1 - h * 0.15),
                   (x1, y1), (x0, y1)], fill=fill, outline=line)
    elif type_code in ("KSFT", "KSPC"):
        r = h * (0.12 if type_code == "KSFT" else 0.3)
        cy = (y0 + y1) / 2
        d.rectangle([x0, cy - r, x1 - r, cy + r], fill=fill, outline=line)
        d.ellipse([x1 - 2 * r, cy - r, x1, cy + r], fill=fill, outline=line)
        if type_code == "KSPC":
            d.ellipse([x1 - 1.4 * r, cy - r * 0.4, x1 - 0.6 * r, cy + r * 0.4], fill=(255, 255, 255), outline=line)
    elif type_code in ("KBHD", "KGRB"):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        r = min(w, h) / 2
        if type_code == "KBHD":
            d.rectangle([x0, y0, x1, y1], fill=fill, outline=line)
        else:
            d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill, outline=line)
        d.ellipse([cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4], fill=(255, 255, 255), outline=line)


def product_picture(path, type_code, caption, size=100, drawing=False):
    img = Image.new("RGB", (size, size), (255, 255, 255) if drawing else (236, 240, 245))
    d = ImageDraw.Draw(img)
    draw_shape(d, type_code, (12, 14, size - 12, size - 30), COLOURS[type_code], drawing)
    f = font(12)
    tw = d.textlength(caption, font=f)
    d.text(((size - tw) / 2, size - 20), caption, fill=(20, 20, 20), font=f)
    save_jpeg(img, path)


def label_picture(path, text, size=120, colour=(70, 110, 160), type_code=None):
    img = Image.new("RGB", (size, size), (248, 248, 248))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, size - 1, size - 1], outline=colour, width=3)
    if type_code:
        draw_shape(d, type_code, (20, 14, size - 20, size - 46), COLOURS[type_code], False)
    f = font(12 if size < 120 else 13)
    lines = [""]
    for ch in text:  # wrap by width, at most two lines
        if d.textlength(lines[-1] + ch, font=f) > size - 8:
            lines.append("")
        lines[-1] += ch
    lines = lines[:2]
    y = size - 40 if type_code else size / 2 - 10 * len(lines)
    for ln in lines:
        tw = d.textlength(ln, font=f)
        d.text(((size - tw) / 2, y), ln, fill=(20, 20, 20), font=f)
        y += 17
    save_jpeg(img, path)


def button_picture(path, text, colour):
    img = Image.new("RGB", (72, 20), colour)
    d = ImageDraw.Draw(img)
    f = font(11)
    tw = d.textlength(text, font=f)
    d.text(((72 - tw) / 2, 3), text, fill=(255, 255, 255), font=f)
    save_jpeg(img, path)


def types_of_node(key):
    """The product types whose pages sit under a classification ID."""
    prefix = key[:3] if key[3:5] == "00" else key
    found = []
    for page in C.PAGES:
        if page[2].startswith(prefix[:2] if len(prefix) < 3 else prefix):
            for g in page[6]:
                for _, _, series in g[4]:
                    found.append(G.type_of_series(series[0]))
    return found


def pictures(out):
    doc = os.path.join(out, "Doc")
    for code in C.TYPES:
        for s in C.series_of(code):
            product_picture(os.path.join(doc, "photo", s + ".jpg"), code, s)
            product_picture(os.path.join(doc, "draw", s + ".jpg"), code, s, drawing=True)
    for page in C.PAGES:
        first_type = G.type_of_series(page[6][0][4][0][2][0])
        label_picture(os.path.join(doc, "page", page[0] + ".jpg"), page[1], type_code=first_type)
        for g in page[6]:
            label_picture(os.path.join(doc, "group", g[0] + ".jpg"), g[1], size=100,
                          type_code=G.type_of_series(g[4][0][2][0]))
    node_ids = {}
    for key, caps, *_ in C.CLASSIFICATION:
        node_ids.setdefault(key[:2], caps[0])
        node_ids[key] = caps[-1]
    for key, caption in node_ids.items():
        types = types_of_node(key)
        label_picture(os.path.join(doc, "bunrui", key + ".jpg"), caption, colour=(90, 130, 90),
                      type_code=types[0] if types else None)
    label_picture(os.path.join(doc, "no_data.jpg"), "画像準備中", size=100, colour=(160, 160, 160))
    label_picture(os.path.join(doc, "no_data120.jpg"), "画像準備中", size=120, colour=(160, 160, 160))
    img = os.path.join(doc, "img")
    button_picture(os.path.join(img, "btn_catalog.jpg"), "カタログ", (40, 90, 160))
    button_picture(os.path.join(img, "btn_price.jpg"), "価格表", (160, 100, 30))
    button_picture(os.path.join(img, "btn_sekkei.jpg"), "設計", (30, 130, 70))
    button_picture(os.path.join(img, "btn_favorite.jpg"), "お気に入り", (170, 60, 90))
    button_picture(os.path.join(img, "evt_icon1.jpg"), "NEW", (200, 40, 40))
    button_picture(os.path.join(img, "evt_icon2.jpg"), "短納期", (40, 120, 200))
    os.makedirs(img, exist_ok=True)
    Image.new("RGB", (1, 1), (255, 255, 255)).save(os.path.join(img, "spacer.bmp"), "BMP")


# --- PDFs --------------------------------------------------------------------------------------

def sketch(c, type_code, x, y, w, h):
    """A dimensioned outline of the product for its catalogue page (letters of the code fields)."""
    c.setLineWidth(1)
    c.setFont(PDF_FONT, 9)
    mid_x, mid_y = x + w / 2, y + h / 2
    if type_code in ("KSFT", "KSPC", "KGRB", "KBHD"):
        r = h * 0.35
        if type_code == "KSFT":
            c.rect(x, mid_y - r / 3, w, 2 * r / 3)
            c.drawString(mid_x - 3, y + 4, "L")
            c.drawString(x - 12, mid_y - 3, "φT")
        elif type_code == "KBHD":
            c.rect(mid_x - r, mid_y - r, 2 * r, 2 * r)
            c.circle(mid_x, mid_y, r * 0.55)
            c.drawString(mid_x - 3, mid_y - r - 12, "A")
            c.drawString(mid_x - 12, mid_y - 3, "T(軸受)")
        else:
            c.circle(mid_x, mid_y, r)
            c.circle(mid_x, mid_y, r * (0.5 if type_code == "KSPC" else 0.3))
            c.drawString(mid_x + r + 4, mid_y - 3, "D" if type_code == "KSPC" else "M×(N+2)")
    elif type_code == "KLBR":
        c.lines([(x, y + h, x, y), (x, y, x + w, y), (x + w, y, x + w, y + 8), (x + w, y + 8, x + 8, y + 8),
                 (x + 8, y + 8, x + 8, y + h), (x + 8, y + h, x, y + h)])
        c.drawString(x - 12, mid_y, "A")
        c.drawString(mid_x, y - 12, "B")
    else:
        c.rect(x, y, w, h)
        c.drawString(mid_x - 3, y - 12, "A")
        c.drawString(x - 12, mid_y - 3, "B")
        if type_code in ("KPHL", "VSNM", "VMTM", "VCYM"):
            for cx in (x + w * 0.2, x + w * 0.8):
                c.circle(cx, mid_y, 5)
            c.drawString(mid_x - 3, mid_y + 8, "P")


def pdf(path, title, lines, subtitle="株式会社ホルベン　加工部品事業チーム", type_code=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    c = canvas.Canvas(path, pagesize=A4, pageCompression=1)
    c.setTitle(title)
    c.setAuthor("HOLVEN CORP")
    w, h = A4
    c.setFont(PDF_FONT, 18)
    c.drawString(50, h - 70, title)
    c.setFont(PDF_FONT, 9)
    c.drawString(50, h - 88, subtitle)
    c.line(50, h - 95, w - 50, h - 95)
    if type_code:
        sketch(c, type_code, w / 2 - 100, h - 600, 200, 140)  # below the text of one page
    y = h - 125
    for ln in lines:
        if ln.startswith("■"):
            c.setFont(PDF_FONT, 12)
            y -= 6
        else:
            c.setFont(PDF_FONT, 10)
        c.drawString(60, y, ln)
        y -= 18
        if y < 60:
            c.showPage()
            y = h - 60
    c.save()


def series_lines(s):
    t = G.type_of_series(s)
    ty = C.TYPES[t]
    return ty, [f"■シリーズ {s}", f"品名：{ty['name']}", f"型式例：{ty['example']}",
                f"パラメータ：{ty['params']}", "材質：" + "、".join(ty["materials"])]


def pdfs(out):
    doc = os.path.join(out, "Doc")
    for code in C.TYPES:
        for s in C.series_of(code):
            ty, lines = series_lines(s)
            treatments = [f"{m}　{C.MATERIALS[m][0]}　比重{C.MATERIALS[m][2]:.2f}　表面処理：{C.TREATMENTS[m][0]}"
                          for m in ty["materials"]]
            pdf(os.path.join(doc, "catalogpdf", s + ".pdf"), f"商品ページ　{ty['name']}", lines + [
                "■寸法の指定", "寸法は1mm単位で指定できます。範囲は設計画面でご確認ください。",
                "■材質と表面処理"] + treatments, type_code=code)
            rows = []
            for m in ty["materials"]:
                rows.append(f"{s}-{m}　　数量1～：価格計算でご確認ください　　数量10～：スライド値引き")
            pdf(os.path.join(doc, "Price", s + "-P.pdf"), f"価格表　{ty['name']}", lines[:2] + ["■材質別"] + rows + [
                "価格はサーバーの価格マスタで計算されます（税抜き）。"])
    # Product pages for types asked by their page code only
    for code, ty in C.TYPES.items():
        if ty["pagecode"] == "0000000":
            continue  # no product page
        # the product page of a type without its own row: "P" + its page code (an "M" code as its page)
        code = ty["pagecode"]
        name = "P" + (f"{int(code[1:5]):04d}" if code.startswith("M") else code) + ".pdf"
        pdf(os.path.join(doc, "catalogpdf", name), f"商品ページ　{ty['name']}",
            [f"■{ty['name']}", f"型式例：{ty['example']}", f"パラメータ：{ty['params']}"], type_code=code)
    for number, caption in (("0101", "追加工（タップ・座ぐり）"), ("0102", "表面処理（めっき・アルマイト）"),
                            ("0103", "特急納期")):
        pdf(os.path.join(doc, "Price", f"P{number}-P.pdf"), f"追加価格表　{caption}",
            [f"■{caption}", "追加価格は本体価格に加算されます。", "詳しくは価格計算の結果をご確認ください。"])
    for page in C.OPTION_SHEETS:
        pname = next(p[1] for p in C.PAGES if p[0] == page)
        pdf(os.path.join(doc, "kikaku", f"{page}-O.pdf"), f"Velto専用オプション　{pname}",
            ["■追加工オプション"] + [f"{k}：{v}" for k, v in C.V1_OPTIONS.items()])
    for sort, label, name in C.DOCUMENTS:
        pdf(os.path.join(doc, "kikaku", name), label, [f"■{label}", "技術資料（サンプル）"] + (
            [f"{m}：{n}　比重 {sg}" for m, (n, _, sg) in C.MATERIALS.items()] if name == "tech_material.pdf" else []))
    pdf(os.path.join(doc, "holvencp", "VeltoMenu.pdf"), "Velto 機能説明",
        ["■設計", "カタログから部品を選び、寸法を入力して規格チェックと図面作成を行います。",
         "■価格・発注", "価格計算、見積、発注はメーカーのサーバーで行います。",
         "■商品検索", "分類ツリー、シリーズコード、ページ、名称で商品を探せます。"])
    forms = os.path.join(out, "pdf")
    form_texts = {
        "エントリカード（カタログ送付先の登録・変更）.pdf": ["■カタログ送付先の登録・変更", "会社名：", "部署名：", "ご担当者：", "住所：", "TEL：　　　　FAX："],
        "カタログ送付請求カード.pdf": ["■カタログ送付請求", "ご希望のカタログ：", "部数：", "送付先："],
        "コミュニケーションカード（お問合せ用ＦＡＸフォーム）.pdf": ["■お問合せ（FAX）", "お客様コード：", "内容：", "エラー画面のコピーを添付してください。"],
        "Velto特注依頼書.pdf": ["■特注見積のご依頼", "型式：", "数量：", "希望納期：", "図面：別紙"],
        "cd_manu.pdf": ["■はじめに", "Veltoは加工部品の設計・価格計算・発注を行うソフトウェアです。",
                        "■部品の設計", "商品検索から部品を選び、設計画面で寸法を入力します。",
                        "■規格チェックと図面", "チェック実行で規格を確認し、PDF/DXF図面を作成します。",
                        "■価格計算と発注", "ログイン後、価格計算・見積・発注が行えます。"],
        "Veltoクラブ会員登録用紙.pdf": ["■Veltoクラブ会員登録（FAX）", "会社名：", "お名前：", "メールアドレス：", "TEL："],
        "Web接続状況別の利用可否.pdf": ["■Web接続状況別の利用可否", "オンライン：全機能", "オフライン：設計・図面作成・商品検索"],
        "お客様コードの調べ方.pdf": ["■お客様コードの調べ方", "請求書の右上に記載の6桁の数字がお客様コードです。"],
    }
    for name, lines in form_texts.items():
        pdf(os.path.join(forms, name), name[:-4], lines)


# --- Local pages -------------------------------------------------------------------------------

PAGE_STYLE = """<style>
body{font-family:sans-serif;margin:16px;color:#222}
h1{font-size:20px;border-bottom:2px solid #468}
ul{line-height:1.8}
a{color:#246}
.grid{display:flex;flex-wrap:wrap;gap:12px}
.cell{width:130px;text-align:center;font-size:13px}
</style>"""


def write_html(path, title, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = (f"<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>{html.escape(title)}</title>"
            f"{PAGE_STYLE}</head><body><h1>{html.escape(title)}</h1>\n{body}\n</body></html>\n")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def velto_link(cls_id):
    """The classification link the search browser catches: four values making the ID."""
    head, tail = cls_id.split("-")
    return f"#VELTO:a={head[:2]}&b={head[2]}&c={head[3:5]}&d={tail}"


def pages(out):
    doc = os.path.join(out, "Doc")
    # A link names a node by four values; an ID with "00" in characters 4-5 selects the parent of
    # that node, which is how a level-1 group is reached (through its first level-2 node).
    items = []
    for key, caps, _, _, hidden in C.CLASSIFICATION:
        if hidden:
            continue
        if len(caps) == 1:
            first = next(k for k, c, *_ in C.CLASSIFICATION if len(c) == 2 and k[:2] == key[:2])
            items.append(f"<li><b><a href=\"{velto_link(first)}\">{html.escape(caps[0])}</a></b></li>")
        elif len(caps) in (2, 3):
            items.append(f"<li style=\"margin-left:{len(caps) - 1}em\">{html.escape(caps[-1])}</li>")
        else:
            page = next((p for p in C.PAGES if p[2] == key), None)
            link = f"<a href=\"{velto_link(key)}\">{html.escape(caps[-1])}</a>"
            if page:
                link += f"　<a href=\"page.html?itemId={page[0]}\">P{page[0]}</a>"
            items.append(f"<li style=\"margin-left:3em\">{link}</li>")
    write_html(os.path.join(doc, "products", "index.html"), "商品検索（ローカル）",
               "<p>分類を選ぶと商品ツリーが開きます。ページ番号を選ぶとカタログページを表示します。</p>"
               "<ul style=\"list-style:none\">" + "".join(items) + "</ul>")
    for key, caps, _, htmlfile, hidden in C.CLASSIFICATION:
        if not htmlfile:
            continue
        prefix = key[:3]
        cells = []
        for p in C.PAGES:
            if p[2].startswith(prefix):
                cells.append(f"<div class=\"cell\"><a href=\"../page.html?itemId={p[0]}\">"
                             f"<img src=\"../../page/{p[0]}.jpg\" width=\"120\" height=\"120\" alt=\"\"><br>"
                             f"P{p[0]} {html.escape(p[1])}</a><br><a href=\"{velto_link(p[2])}\">分類を表示</a></div>")
        write_html(os.path.join(doc, "products", "matrix", htmlfile), " ＞ ".join(caps),
                   "<div class=\"grid\">" + "".join(cells) + "</div>")
    cats = []
    level1 = [r for r in C.CLASSIFICATION if len(r[1]) == 1]
    cats.append("<li><a href=\"#VELTO:000\">商品一覧</a></li>")
    for i, (key, caps, *_) in enumerate(level1, 1):
        cats.append(f"<li><a href=\"#VELTO:{i:03d}\">{html.escape(caps[0])}</a></li>")
    write_html(os.path.join(doc, "partslist", "index.html"), "Velto 取扱商品",
               "<p>カテゴリを選ぶと商品検索が開きます。</p><ul>" + "".join(cats) + "</ul>")
    write_html(os.path.join(doc, "news", "index.html"), "新着情報（オフライン）",
               "<ul><li>サンプルカタログを収録しました。</li><li>モータ取付プレートのパターンを追加しました。</li></ul>")
    write_html(os.path.join(doc, "holvencp", "veltoset", "index.html"), "ローカル商品検索",
               "<p>このフォルダがあると、商品検索はローカルのページで行います。</p>")
    write_html(os.path.join(doc, "index.html"), "Velto ホーム",
               "<ul><li><a href=\"products/index.html\">商品検索</a></li>"
               "<li><a href=\"partslist/index.html\">取扱商品</a></li></ul>")


# --- Settings files ----------------------------------------------------------------------------

BROWSER_INI = [
    "[UPDATE]",
    "FULLVERSION=Update\\VeltoSetup.exe",
    "",
    "[URLS]",
    "URLVerInfoDat=https://www.holven.example/VELTOW/VELTOWVerInfoV3.dat",
    "URLDIDOZU=https://www.holven.example/orvo/user/user_login01.jsp?OK_URL=/VELTOW/VetloControl.htm",
    "URLORVO=https://shop.holven.example/orvo/user/user_login01.jsp?OK_URL=/orvo/user/orvologin.do",
    "URLCSS_ADMIN=https://www.holven.example/trevo/trevo-mente/index.php",
    "URLORVO_ADMIN=https://www.holven.example/orvokanri/kanri/holven_login01.jsp?OK_URL=/Kanri/Asp/Resonate.asp",
    "URLRELOGIN=https://shop.holven.example/orvo/user/user_login02.jsp",
    "URLORVO_RELOGIN=https://www.holven.example/orvokanri/kanri/holven_login02.jsp",
    "URLDIDOZU_TOP=https://www.holven.example/trevo/HP.htm",
    "URLORVO_TOP=https://shop.holven.example/orvo/user/orvologin.do",
    "RILOHOMEPATH=Doc\\index.html",
    "PDF_CATALOG_VER=2026",
    "URL_PDF_CATALOG=https://www.holven.example/veltow/pdf_catalog/",
    "URL_VELTO_KENSAKU=https://www.holven.example/velto/search/",
    "URL_VELTO_KENSAKU_TOP=Doc\\products\\index.html",
    "URL_VELTO_LOCAL=Doc\\news\\index.html",
    "URL_VELTO_NEWS=https://www.holven.example/velto/news/",
    "URL_VELTO_PARTS_LIST=Doc\\partslist\\index.html",
    "URL_VELTO_QUIZ=https://www.holven.example/velto/quiz/",
    "URL_TOKUCHU_FORM=https://www.holven.example/trevo/tokuchu/form.php",
    "URL_ID_TOUROKU=https://www.holven.example/velto/member/entry.php",
    "URL_PW_FIND=https://www.holven.example/velto/member/password.php",
    "ID_MES1=VeltoクラブのIDとパスワードを入力してください。",
    "ID_MES2=IDをお持ちでない方は会員登録してください。",
    "ID_MES3=パスワードを忘れた方はこちら",
    "",
    "[PDF]",
    "VELTO_MANUAL=cd_manu.pdf",
    "TOUROKU_FAX=Veltoクラブ会員登録用紙.pdf",
    "TOUROKU_PDF=Web接続状況別の利用可否.pdf",
    "FINDTOKUCD_PDF=お客様コードの調べ方.pdf",
]

# Keys of Control.ini [SETTING] this script owns; the server keys (IP, UseSSL, DEBUGMODE) belong
# to the maker-server set-up and are kept as they are.
CONTROL_KEYS = [("Read_ListViewColInfo", "1"), ("Read_ERListViewColInfo", "1"), ("KensakuSetUp", "0")]


def merge_control_ini(path):
    lines = []
    if os.path.exists(path):
        with open(path, "rb") as f:
            lines = f.read().decode("cp932").splitlines()
    if not any(ln.strip().lower() == "[setting]" for ln in lines):
        lines = ["[SETTING]"] + lines
    start = next(i for i, ln in enumerate(lines) if ln.strip().lower() == "[setting]")
    end = next((i for i in range(start + 1, len(lines)) if lines[i].strip().startswith("[")), len(lines))
    section = lines[start + 1:end]
    for key, value in CONTROL_KEYS:
        idx = next((i for i, ln in enumerate(section) if ln.split("=", 1)[0].strip().lower() == key.lower()), None)
        if idx is None:
            while section and not section[-1].strip():
                section.pop()
            section.append(f"{key}={value}")
    lines = lines[:start + 1] + section + ([""] if end < len(lines) else []) + lines[end:]
    G.write_bytes(path, G.encode_lines(lines))


def japanese_holidays(year):
    """National holidays (with substitute and citizens' holidays) and the maker's own closing days."""
    d = datetime.date
    days = {d(year, 1, 1): "元日", d(year, 2, 11): "建国記念の日", d(year, 2, 23): "天皇誕生日",
            d(year, 4, 29): "昭和の日", d(year, 5, 3): "憲法記念日", d(year, 5, 4): "みどりの日",
            d(year, 5, 5): "こどもの日", d(year, 8, 11): "山の日", d(year, 11, 3): "文化の日",
            d(year, 11, 23): "勤労感謝の日"}

    def monday(month, nth):
        first = d(year, month, 1)
        return first + datetime.timedelta(days=(7 - first.weekday()) % 7 + 7 * (nth - 1))

    days[monday(1, 2)] = "成人の日"
    days[monday(7, 3)] = "海の日"
    days[monday(9, 3)] = "敬老の日"
    days[monday(10, 2)] = "スポーツの日"
    spring = int(20.8431 + 0.242194 * (year - 1980) - (year - 1980) // 4)
    autumn = int(23.2488 + 0.242194 * (year - 1980) - (year - 1980) // 4)
    days[d(year, 3, spring)] = "春分の日"
    days[d(year, 9, autumn)] = "秋分の日"
    for day in sorted(days):
        between = day + datetime.timedelta(days=1)
        if between + datetime.timedelta(days=1) in days and between not in days and between.weekday() != 6:
            days[between] = "国民の休日"
    for day in sorted(days):
        if day.weekday() == 6:
            sub = day + datetime.timedelta(days=1)
            while sub in days:
                sub += datetime.timedelta(days=1)
            days[sub] = "振替休日"
    for md, name in (((1, 2), "年始休業"), ((1, 3), "年始休業"), ((8, 13), "夏季休業"), ((8, 14), "夏季休業"),
                     ((8, 15), "夏季休業"), ((12, 29), "年末休業"), ((12, 30), "年末休業"), ((12, 31), "年末休業")):
        days.setdefault(d(year, *md), name)
    return days


def calendar_ini():
    lines = ["[SETTING]", "WEEKLY_HOLIDAYS=SAT,SUN",
             "YEARS=" + ",".join(str(y) for y in CALENDAR_YEARS), "", "[HOLIDAYS]"]
    for year in CALENDAR_YEARS:
        for day, name in sorted(japanese_holidays(year).items()):
            lines.append(f"{day:%Y/%m/%d}={name}")
    return lines


# The maker named on the program's documents (price sheets, estimates, the FAX order sheet).
MAKER_INI = [
    "[MAKER]",
    "NAME=株式会社Holven",
    "SECTION=加工部品事業チーム",
    "POSTCODE=135-0000",
    "ADDRESS=東京都江東区見本町1-2-3 Holvenビル",
    "TEL=03-5800-0120",
    "FAX=03-5800-0121",
    "ORDER_DESK=受注センター",
    "ORDER_FAX=03-5800-0125",
    "",
    "[ESTIMATE]",
    "TAX=表示価格に消費税は含まれておりません。",
    "VALID_DAYS=30",
]


def settings(out):
    G.write_bytes(os.path.join(out, "Browser.ini"), G.encode_lines(BROWSER_INI))
    G.write_bytes(os.path.join(out, "Maker.ini"), G.encode_lines(MAKER_INI))
    G.write_bytes(os.path.join(out, "MCALENDAR.INI"), G.encode_lines(calendar_ini()))
    merge_control_ini(os.path.join(out, "Control.ini"))


def shape_folders(out):
    """One folder per type for its shape definition; a placeholder until the shape is delivered."""
    for code, ty in C.TYPES.items():
        folder = os.path.join(out, "select-parts", code[0], code)
        os.makedirs(folder, exist_ok=True)
        if not any(n.endswith(".xml") for n in os.listdir(folder)):
            with open(os.path.join(folder, "README.md"), "w", encoding="utf-8") as f:
                f.write(f"# {code} {ty['name']}\n\nShape definition `parts_{code}.xml` of this type "
                        f"(example code `{ty['example']}`).\n")


def write_all(out):
    shape_folders(out)
    settings(out)
    pictures(out)
    pdfs(out)
    pages(out)
