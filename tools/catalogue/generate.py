#!/usr/bin/python3
"""Writes the sample catalogue delivery (delivery/) from catalogue.py and tables/.

Usage: tools/catalogue/generate.py [--out DIR] [--tables-only] [--check]

--check writes everything into a temporary folder instead and compares it with delivery/: it
exits 1, naming the files, when a delivered file differs from what the sources give (a file
edited by hand, or sources changed without regenerating).

Table files are written in code page 932 with CR LF line ends; comment lines (";") of the
hand-written sources in tables/ are dropped. Pictures (Pillow) and PDFs (ReportLab, with the
non-embedded CID font HeiseiKakuGo-W5) are drawn here, so every asset is small and reproducible.
Control.ini is merged, not overwritten: only the keys this script owns are set.
"""

import argparse
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue as C  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE_SOURCES = os.path.join(HERE, "tables")

# Each UTF-16 unit of a scrambled line is combined by exclusive or with this value.
SCRAMBLE_VALUE = 0x17


# --- Writing -----------------------------------------------------------------------------------

def encode_lines(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_table(out, name, lines):
    write_bytes(os.path.join(out, "veltodb", name), encode_lines(lines))


def strip_comments(text):
    return [ln.rstrip() for ln in text.splitlines() if not ln.lstrip().startswith(";")]


def quote_row(fields):
    return ",".join('"' + f + '"' if (" " in f or "," in f) else f for f in fields)


# --- Engine tables -------------------------------------------------------------------------

def all_series():
    out = []
    for code in C.TYPES:
        out.extend(C.series_of(code))
    return out


def type_of_series(series):
    for code in C.TYPES:
        if series in C.series_of(code):
            return code
    raise KeyError(series)


def page_of_series():
    result = {}
    for page in C.PAGES:
        for group in page[6]:
            for row, col, series in group[4]:
                for s in series:
                    result[s] = page[0]
    return result


def tb_type_info():
    lines = ["[DATA]"]
    for code, t in C.TYPES.items():
        rows = [code] + [s for s in C.series_of(code) if s != code]
        if "std" in t:
            rows.append(t["std"])
        pagefile = "P" + t["pagecode"].lstrip("MN") + ".pdf"
        for key in rows:
            lines.append(f"{key}={t['pagecode']},{pagefile},{t['name']}")
    lines.append("")
    lines.append("[V1_OPT]")
    for k, v in C.V1_OPTIONS.items():
        lines.append(f"{k}={v}")
    lines.append("")
    # The code check window reads [V1_OPT] through the scrambled reader: the scrambled copy
    # follows under a plain section of its own, so the plain readers never mix it with real keys.
    lines.append("[ENC]")
    plain = ["[V1_OPT]"] + [f"{k}=1" for k in C.V1_OPTIONS]
    for ln in plain:
        s = "".join(chr(ord(ch) ^ SCRAMBLE_VALUE) for ch in ln)
        assert all(0x20 <= ord(ch) < 0x7F for ch in s), ln
        assert "=" not in s and not s.startswith("["), ln
        lines.append(s)
    return lines


def tb_type_info_pdf():
    lines = ["[PATH]", "DIR=Doc/kikaku/", "PDF_DIR=Doc/catalogpdf/", "PRICE_DIR=Doc/Price/", "",
             "[PDF]", f"CNT={len(C.DOCUMENTS)}"]
    for i, (sort, label, name) in enumerate(C.DOCUMENTS, 1):
        lines.append(f"{i}={sort},{label},{name}")
    lines += ["", "[DATA]"]
    for code in C.TYPES:
        flags = ",".join(C.TYPE_DOCUMENTS[code])
        for key in dict.fromkeys([code] + C.series_of(code)):
            lines.append(f"{key}={flags}")
    return lines


def material_rows():
    lines = ["[DATA]"]
    for code, t in C.TYPES.items():
        for s in C.series_of(code) + ([t["std"]] if "std" in t else []):
            for m in t["materials"]:
                name, group, _ = C.MATERIALS[m]
                surface, heat = C.TREATMENTS[m]
                note = C.MATERIAL_NOTES.get((s, m), "")
                title4 = "" if m == "POM" else "熱処理"
                disp = f"{m}（{name}）"
                stock = "×" if note else C.STOCK_CLASSES[m]
                lines.append(f"{s}-{m}={name},{surface},{heat},表面処理,{title4},{group},{note},{stock},{disp}")
    return lines


def actuator_tables(out):
    # Masters: [MAKER] CNT and one section per maker; key = model + chr(1) + SEQ.
    def master(name, makers, cylinders):
        lines = ["[MAKER]", f"CNT={len(makers)}"]
        for i, m in enumerate(makers, 1):
            lines.append(f"{i}={m}")
        for m, rows in makers.items():
            lines += ["", f"[{m}]"]
            for r in rows:
                if cylinders:
                    lines.append(r[1] + "\x01" + r[0] + "=" + ",".join(r[2:]))
                else:
                    lines.append(r[2] + "\x01" + r[0] + "=" + ",".join(r[1:]))
        write_table(out, name, lines)

    master("TB_SENSOR_MST.ini", C.SENSOR_MAKERS, False)
    master("TB_MOTER_MST.ini", C.MOTOR_MAKERS, False)
    master("TB_CYLINDER_MST.ini", C.CYLINDER_MAKERS, True)

    sensors = [r for rows in C.SENSOR_MAKERS.values() for r in rows]
    neji, maru, hako = ["[DATA]"], ["[DATA]"], ["[DATA]"]
    for r in sensors:
        size = r[5]
        if r[9] == "S0":
            neji.append(f"{r[0]}={size}×1,{r[7]}")
        elif r[9] == "S1":
            dia = size.lstrip("φ")
            maru.append(f"{r[0]}={dia},{int(dia) + 6},{r[7]}")
        else:
            w, h = size.split("×")
            hako.append(f"{r[0]}=" + ",".join([w, h, "15", "M3", "2", str(int(w) - 8), "#", "4", "4",
                                                "後", "4", "上", "前面", str(int(w) // 2), str(int(h) // 2),
                                                "10", "M3×8", "0.5", "35", "ケーブル引出し後方", r[7]]))
    write_table(out, "TB_NEJI_SENSOR_DTL.ini", neji)
    write_table(out, "TB_MARU_SENSOR_DTL.ini", maru)
    write_table(out, "TB_HAKO_SENSOR_DTL.ini", hako)

    motors = [r for rows in C.MOTOR_MAKERS.values() for r in rows]
    dtl = ["[CONFIG]", "VER=2.60", "", "[DATA]"]
    for r in motors:
        f = int(r[5].lstrip("□"))
        shaft = int(r[6])
        dtl.append(f"{r[0]}=" + ",".join([
            str(f), str(int(f * 0.6)), "3", "M4" if f < 60 else "M5", "4", str(int(f * 1.25)),
            str(shaft * 2 + 10), "3" if shaft < 10 else "5", str(f + 40), "M4", "8", str(int(f * 0.5)),
            "2", "#", "#", "側面", "後方", "#", "#", "#", "#", str(f * 12), "付属品無し"]))
    write_table(out, "TB_MOTER_DTL.ini", dtl)

    cylinders = [r for rows in C.CYLINDER_MAKERS.values() for r in rows]
    centre, tanmen = ["[DATA]"], ["[DATA]"]
    for r in cylinders:
        bore = r[4] if r[4] != "#" else r[1].split("-")[1]
        a = int(r[7])
        for kind, flag in zip("012", r[13:16]):
            if flag == "0":
                centre.append(f"{r[0]}\x01{kind}=" + ",".join([
                    str(a + 10), str(a + 20), "M5" if a < 40 else "M6", "2", str(a - 10), "0",
                    str(int(a / 2)), bore, "20", "#", "#", "#", "#", "#", str(int(bore) * 15), "中心取付"]))
            else:
                for rod in ("#", "R", "L"):
                    tanmen.append(f"{r[0]}\x01{kind}\x01{rod}=" + ",".join([
                        str(a + 20), str(a + 20), "9", "M5" if a < 40 else "M6", "4", str(a - 6), str(a - 6),
                        str(int(r[10]) + 4), "0" if rod == "#" else "5", "0", str(int(r[10]) + 10), "6",
                        str(a), str(a), "M4", str(a - 10), "上", "有", "有", str(a), "4", str(int(bore) * 18),
                        "端面取付"]))
    write_table(out, "TB_CENTER_CYL_DTL.ini", centre)
    write_table(out, "TB_TANMEN_CYL_DTL.ini", tanmen)

    # Pattern tables: key = mount type; "無し" marks a column that does not apply.
    sensor_p = ["[DATA]",
                "SM08=ねじ形M8取付,S0,丸穴,8.5,1,無し,無し,無し,30,80,25,60,2,4.5,無し,M8ナット2個で固定,sm08.png",
                "SM12=ねじ形M12取付,S0,丸穴,12.5,1,無し,無し,無し,35,100,30,80,2,6,無し,M12ナット2個で固定,sm12.png",
                "SR12=丸形φ12取付,S1,丸穴,12.2,1,無し,無し,無し,35,100,30,80,2,6,無し,止めねじ固定,sr12.png",
                "SR18=丸形φ18取付,S1,丸穴,18.2,1,無し,無し,無し,40,120,35,90,2,6,無し,止めねじ固定,sr18.png",
                "SB20=角形20取付,S2,長穴,3.4,2,12,無し,6,30,100,30,80,2,4.5,L,M3ねじ2本,sb20.png",
                "SB25=角形25取付,S2,長穴,3.4,2,17,無し,8,35,120,35,90,2,4.5,L,M3ねじ2本,sb25.png"]
    motor_p = ["[DATA]",
               "MF40=□40フランジ,□40,30,3,4.5,4,46,50,50,6,12,止めねじ無し,mf40.png",
               "MF42=□42フランジ,□42,22,2,3.4,4,43.8,50,50,5,10,無し,mf42.png",
               "MF60=□60フランジ,□60,50,3,5.5,4,70,70,70,9,16,無し,mf60.png",
               "MF80=□80フランジ,□80,70,3,6.6,4,90,90,90,12,20,無し,mf80.png"]
    centre_p = ["[DATA]",
                "CC16=中心取付φ16,丸穴,5.5,2,20,0,40,6,無し,cc16.png",
                "CC20=中心取付φ20,丸穴,5.5,2,24,0,45,6,無し,cc20.png",
                "CC32=中心取付φ32,座ぐり,6.6,2,32,0,55,9,中心線合わせ,cc32.png"]
    tanmen_p = ["[DATA]",
                "CT25=端面取付φ25,座ぐり,5.5,4,28,28,12,10,45,45,9,16,無し,ct25.png",
                "CT40=端面取付φ40,座ぐり,6.6,4,38,38,20,16,60,60,12,20,ロッド穴逃げ付き,ct40.png"]
    write_table(out, "TB_MTYPE_SENSOR.ini", sensor_p)
    write_table(out, "TB_MTYPE_MOTER.ini", motor_p)
    write_table(out, "TB_MTYPE_CENTER_CYL.ini", centre_p)
    write_table(out, "TB_MTYPE_TANMEN_CYL.ini", tanmen_p)


def holes_info():
    lines = ["[STD_PARAMS]", "1=M,MA,MB", "2=Z,ZA", "3=F,FA", "",
             "[TEMPLATES]",
             "1=1,φ%s", "2=2,長穴φ%s×%s", "3=2,旋回穴φ%s-R%s",
             "10=1,M%s座ぐり", "11=1,M%s座ぐり（深さ指定無し）", "20=1,M%s皿", "",
             "[HOLE_VALUES]",
             "N_HOLE_STD_VAL=3.4,4.5,5.5,6.6,9,11,14",
             "Z_HOLE_STD_VAL=3,4,5,6,8,10,12",
             "Z_HOLE_H_NONE_VAL=4,5,6,8",
             "Z_HOLE_SP1_VAL=3,4,5,6",
             "F_HOLE_STD_VAL=3,4,5,6,8",
             "F_HOLE_SP1_VAL=3,4,5", "",
             "[TYPES]"]
    plain = "|||||||||0"
    fields = {
        "KPHL6": plain,
        "KPHL9": "MA,MB|||||||||",
        "KPHL12": "||ZA|||||||",
        "KBLK20": "||||||M|||",
        "VSNM": "MA|MB||||||||",
        "VMTM": "||ZA|Z||||||",
        "VCYM": "||||FA|MB|MD|ZB|FB|",
        "VSNM6": "MA|MB||||||||",
        "VMTM9": "||ZA|Z||||||",
        "VCYM12": "||||FA|MB|MD|ZB|FB|",
    }
    for s in all_series():
        lines.append(f"{s}={fields.get(s, plain)}")
    for s in ("VSNM6", "VMTM9", "VCYM12"):
        lines.append(f"{s}={fields[s]}")
    return lines


FORMULAS = {
    "101": "#1*#3*#4*WK/1000",
    "102": "(#3*#4-2*0.7854*#6*#6)*#1*WK/1000",
    "103": "(0.7854*#4*(#3+2)*#4*(#3+2)-g)*#1*WK/1000",
    "104": "(#3+#4-#1)*#5*#1*WK/1000",
    "105": "0.7854*#1*#1*#3*WK/1000",
    "107": "0.7854*(#3*#3-#1*#1)*#4*WK/1000",
}
# Gear blanks: cross-section of the bore (mm2) by the number of teeth
GEAR_BORE = {"20": 78.54, "30": 176.71, "40": 314.16, "50": 490.87, "60": 706.86}
# Bearing holders: weight in grams by the outer size field
BEARING = {"A50": 620, "A60": 980, "A70": 1450, "A80": 2200, "A90": 2950, "A100": 3900, "A120": 6100}


def calc_data():
    lines = ["[TYPES]"]
    for code, t in C.TYPES.items():
        lines.append(f"{code}={t['wclass']}" + (",1" if code == "KBHD" else ","))
    lines += ["", "[MATE]"]
    for m, (_, _, sg) in C.MATERIALS.items():
        lines.append(f"{m}={sg:.2f}")
    lines += ["", "[MATE_DUP]", "POM=1.42,1.41", "", "[MATE_DUP_GP]", "KSPC-POM=1", "KGRB-POM=1", "",
              "[BEARING]"]
    lines += [f"{k}={v}" for k, v in BEARING.items()]
    lines += ["", "[CALC_FORM]"]
    lines += [f"{k}={v}" for k, v in FORMULAS.items()]
    lines += ["106=0", "", "[GEAR]"]
    lines += [f"{k}={v}" for k, v in GEAR_BORE.items()]
    return lines


# Codes of other catalogues and the Velto series like them: (code, series, note)
NEARLY = [
    ("PLA", "KPLA6", "汎用プレート"), ("PLAS", "KPLA6", "ステンレスプレート"), ("PLAL", "KPLA9", "アルミプレート"),
    ("PLT", "KPLT12", "板厚指定プレート"), ("PLTN", "KPLT15", "精密板厚プレート"), ("PLTA", "KPLT20", "厚板"),
    ("FPL", "KPLA3", "薄板フラットバー"), ("FPLS", "KPLA12", "厚板フラットバー"), ("SPL", "KPLA16", "ベースプレート"),
    ("HPL", "KPHL9", "2穴プレート"), ("HPLS", "KPHL6", "穴あきプレート薄"), ("HPLT", "KPHL12", "穴あきプレート厚"),
    ("TPL", "KPHL9", "タップ穴プレート"), ("BLK", "KBLK20", "ブロック"), ("BLKA", "KBLK30", "アルミブロック"),
    ("BLKS", "KBLK10", "スペーサーブロック"), ("BLKH", "KBLK40", "高ブロック"), ("SBL", "KBLK20", "ストッパーブロック"),
    ("LBR", "KLBR3.2", "L形金具"), ("LBRS", "KLBR2.3", "薄板L金具"), ("LBRT", "KLBR4.5", "厚板L金具"),
    ("LAN", "KLBR1.6", "アングル小"), ("ANG", "KLBR3.2", "アングル"), ("ANGS", "KLBR4.5", "ステンレスアングル"),
    ("SFJ", "KSFT20", "シャフト"), ("SFJS", "KSFT16", "ステンレスシャフト"), ("SFT", "KSFT10", "細径シャフト"),
    ("SFTL", "KSFT25", "太径シャフト"), ("PSF", "KSFT12", "ピンシャフト"), ("PIN", "KSFT8", "平行ピン"),
    ("RSF", "KSFT30", "回転軸"), ("CLJ", "KSPC10", "カラー"), ("CLJS", "KSPC8", "ステンレスカラー"),
    ("SPC", "KSPC6", "スペーサー"), ("SPCR", "KSPC12", "樹脂スペーサー"), ("WSH", "KSPC5", "厚ワッシャー"),
    ("BGH", "KBHD6204", "ベアリングホルダー"), ("BGHF", "KBHD6202", "フランジ形軸受ホルダー"),
    ("BGHS", "KBHD6000", "小形軸受ホルダー"), ("UBH", "KBHD6201", "軸受ユニット台"), ("BRH", "KBHD6200", "軸受座"),
    ("GEA", "KGRB20", "平歯車素材"), ("GEAS", "KGRB15", "小形歯車素材"), ("GBL", "KGRB10", "ギアブランク薄"),
    ("SNB", "VSNM", "センサブラケット"), ("SNBR", "VSNM", "センサ取付金具"), ("SNP", "VSNM", "近接センサ取付板"),
    ("MTB", "VMTM", "モータブラケット"), ("MTBF", "VMTM", "モータフランジ"), ("MTP", "VMTM", "モータ取付板"),
    ("CYB", "VCYM", "シリンダブラケット"), ("CYBF", "VCYM", "シリンダ取付金具"), ("CYP", "VCYM", "シリンダ取付板"),
    ("ACB", "VCYM", "アクチュエータ取付板"), ("PLX", "KPLA6", "プレート（旧）"),
]


def nearly_code():
    pages = page_of_series()
    page_info = {p[0]: p for p in C.PAGES}
    lines = ["[DATA]"]
    for i, (code, series, note) in enumerate(NEARLY, 1):
        t = type_of_series(series)
        page = pages[series]
        cls = page_info[page][2]
        index = next(r[1] for r in C.CLASSIFICATION if r[0] == cls)[2]
        ref = {"KSFT": "shaft.html", "KSPC": "shaft.html", "KBHD": "shaft.html", "KGRB": "shaft.html",
               "VSNM": "actuator.html", "VMTM": "actuator.html", "VCYM": "actuator.html"}.get(t, "plate.html")
        if i % 9 == 0:
            # a few entries lead to their page by number only
            cls_col, ref_col = "", page
        else:
            cls_col, ref_col = cls, "matrix/" + ref
        lines.append(f"{code}={index},P{page},{C.TYPES[t]['name']},{code},{series},{cls_col},{ref_col},{note}")
    return lines


# --- Catalogue page tables ---------------------------------------------------------------

def catalogue_page_tables(out):
    rilo = ["[RILOCODE]"]
    groups = ["[GROUP]"]
    matrix_rows = []
    page_rows = []
    for page, pname, cls, subtitle, nouki, icon, glist in C.PAGES:
        page_rows.append(f'"{page}",{cls},{pname},{page}.jpg,{len(glist)},{icon},0,{subtitle},{nouki}')
        for gi, (gid, caption, rows, cols, cells) in enumerate(glist, 1):
            mid = "M" + gid
            groups.append(f"{gid}={gid},{gi},{caption},{mid},{len(rows)},{len(cols)},{gi}")
            for i, label in enumerate(rows, 1):
                matrix_rows.append(f"{mid},1縦軸,{i},{label}")
            for i, label in enumerate(cols, 1):
                matrix_rows.append(f"{mid},2横軸,{i},{label}")
            for r, c, series in cells:
                shared = "1" if len(series) > 1 else "0"
                for order, s in enumerate(series, 1):
                    t = type_of_series(s)
                    ty = C.TYPES[t]
                    size_text = ("t" if t not in ("KSFT", "KSPC", "KBHD", "KGRB") else "") + s[len(t):]
                    if t in ("KSFT", "KSPC"):
                        size_text = "φ" + s[len(t):]
                    elif t == "KBHD":
                        size_text = "#" + s[len(t):]
                    elif t == "KGRB":
                        size_text = "歯幅" + s[len(t):]
                    elif not s[len(t):]:
                        size_text = "VADI"
                    listed = "1" if s in C.UNLISTED else "0"
                    ev = "1" if s in C.NEW_SERIES else ("2" if icon == "2" else "0")
                    rilo.append(",".join([
                        f"{s}=\"{page}\"", t, shared, gid, caption, mid, str(r), str(c),
                        cls_caption(cls), ty["name"], size_text, str(order),
                        listed, ev, f"{s}.pdf", f"{s}-P.pdf"]))
    write_table(out, "PARTS_RILOCODE_TBL.ini", rilo)
    write_table(out, "PARTS_GROUP_TBL.ini", groups)
    write_table(out, "PARTS_MATRIX_TBL.ini", ["[MATRIX]", f"CNT={len(matrix_rows)}"] +
                [f"{i}={r}" for i, r in enumerate(matrix_rows, 1)])
    write_table(out, "PARTS_PAGE_TBL.ini", ["[PAGE_NAME]", f"CNT={len(page_rows)}"] +
                [f"{i}={r}" for i, r in enumerate(page_rows, 1)])

    index = ["[BUNRUI_INDEX]"]
    for key, caps, disp, html, hidden in C.CLASSIFICATION:
        caps = caps + [""] * (4 - len(caps))
        index.append(f"{key}={','.join(caps)},{disp},{html},{'1' if hidden else '0'},0")
    write_table(out, "PARTS_INDEX_TBL.ini", index)

    slide = ["[DATA]"]
    for code, t in C.TYPES.items():
        for s in C.series_of(code):
            for m in t["materials"]:
                small = code in ("KSPC", "KSFT", "KPLA")
                slide.append(f"{s}-{m}=" + ("1,2,10,20,50" if small else "1,2,10,10,50"))
        if "std" in t:
            # mounts are quoted by their VADI code ("VADI-" + type) or their standard form
            slide.append(f"VADI-{code}=1,2,5,10,30")
            slide += [f"{t['std']}-{m}=1,2,5,10,30" for m in t["materials"]]
    write_table(out, "PARTS_SLIDE_DATA.ini", slide)


def cls_caption(cls):
    for key, caps, *_ in C.CLASSIFICATION:
        if key == cls:
            return caps[-1]
    return ""


def engine_tables(out):
    for name in sorted(os.listdir(TABLE_SOURCES)):
        if name.endswith(".ini"):
            with open(os.path.join(TABLE_SOURCES, name), encoding="utf-8") as f:
                write_table(out, name, strip_comments(f.read()))
    write_table(out, "TB_TYPE_INFO.ini", tb_type_info())
    write_table(out, "TB_TYPE_INFO_PDF.ini", tb_type_info_pdf())
    write_table(out, "TB_NAME_MATERIAL_M.ini", material_rows())
    actuator_tables(out)
    write_table(out, "VELTO_HOLES_INFO.ini", holes_info())
    write_table(out, "VELTO_CALC_DATA.ini", calc_data())
    write_table(out, "VELTO_NEARLY_CODE.ini", nearly_code())
    catalogue_page_tables(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "delivery")))
    ap.add_argument("--tables-only", action="store_true")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    if args.check:
        sys.exit(check(args.out, args.tables_only))
    generate(args.out, args.tables_only)


def generate(out, tables_only):
    engine_tables(out)
    if not tables_only:
        import assets
        assets.write_all(out)


def check(delivered, tables_only):
    import filecmp
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        generate(tmp, tables_only)
        differ = []
        for folder, _, files in os.walk(tmp):
            for name in files:
                rel = os.path.relpath(os.path.join(folder, name), tmp)
                # Control.ini is merged into the delivered file, not written whole; the shape
                # folders' placeholders give way to the shapes when those are delivered.
                if rel == "Control.ini" or rel.startswith("select-parts" + os.sep):
                    continue
                other = os.path.join(delivered, rel)
                if not os.path.exists(other) or not filecmp.cmp(os.path.join(folder, name), other, shallow=False):
                    differ.append(rel)
    for rel in sorted(differ):
        print(f"differs from its sources: {rel}")
    print(f"{len(differ)} generated files differ" if differ else "delivery matches its sources")
    return 1 if differ else 0


if __name__ == "__main__":
    main()
