"""The sample maker's catalogue: product types, series, materials, pages and actuators.

This is the readable source of the delivery. generate.py turns it (and the hand-written rule
tables in tables/) into the code page 932 table files, pictures, PDFs and pages of delivery/.
"""

# --- Materials --------------------------------------------------------------------------
# code: (name, group caption, specific gravity g/cm3)
MATERIALS = {
    "SS400": ("一般構造用圧延鋼材", "鉄", 7.85),
    "SPCC": ("冷間圧延鋼板", "鉄", 7.85),
    "SCM435": ("クロムモリブデン鋼", "鉄", 7.85),
    "SUS304": ("ステンレス鋼", "ステンレス", 7.93),
    "A5052": ("アルミニウム合金", "アルミ", 2.68),
    "C3604": ("快削黄銅", "黄銅", 8.50),
    "POM": ("ポリアセタール", "樹脂", 1.41),
}

# Surface and heat treatments offered per material: (surface, heat)
TREATMENTS = {
    "SS400": ("黒染め・無電解ニッケル・三価クロメート", "無し"),
    "SPCC": ("三価クロメート・塗装", "無し"),
    "SCM435": ("黒染め・無電解ニッケル", "調質・高周波焼入れ"),
    "SUS304": ("電解研磨・無し", "無し"),
    "A5052": ("白アルマイト・黒アルマイト", "無し"),
    "C3604": ("ニッケルめっき・無し", "無し"),
    "POM": ("無し", "無し"),
}

# Stock class offered for orders of a material ("A", "B" or "C"); a material delivered with a
# note in brackets (withdrawn, made to order) is not stocked ("×").
STOCK_CLASSES = {
    "SS400": "A",
    "SPCC": "A",
    "A5052": "B",
    "SUS304": "B",
    "SCM435": "C",
    "C3604": "C",
    "POM": "C",
}

# --- Product types ------------------------------------------------------------------------
# Each type: Japanese name, the weight class of VELTO_CALC_DATA.ini, the materials it takes,
# its series (the first code field: type letters + thickness or main diameter), an example code,
# the page code form of TB_TYPE_INFO.ini and the size text shown in the catalogue cell.
TYPES = {
    "KPLA": dict(name="プレート（標準板厚）", wclass="101", materials=["SS400", "SPCC", "SUS304", "A5052"],
                 t=["3", "4.5", "6", "9", "12", "16"], example="KPLA6-SS400-A100-B50",
                 params="A 長さ / B 幅", pagecode="M0101"),
    "KPLT": dict(name="プレート（板厚指定）", wclass="101", materials=["SS400", "SUS304", "A5052"],
                 t=["10", "12", "15", "20", "25"], example="KPLT12-A5052-A150-B80",
                 params="A 長さ / B 幅（板厚指定）", pagecode="M0102"),
    "KPHL": dict(name="穴あきプレート", wclass="102", materials=["SS400", "SUS304", "A5052"],
                 t=["6", "9", "12"], example="KPHL9-SS400-A120-B60-P80-M6",
                 params="A 長さ / B 幅 / P 穴ピッチ / M 穴径", pagecode="M0103"),
    "KBLK": dict(name="ブロック", wclass="101", materials=["SS400", "A5052", "C3604", "POM"],
                 t=["10", "20", "30", "40"], example="KBLK20-A5052-A50-B40",
                 params="A 長さ / B 幅（T 高さ）", pagecode="M0104"),
    "KLBR": dict(name="L形ブラケット", wclass="104", materials=["SPCC", "SUS304", "A5052"],
                 t=["1.6", "2.3", "3.2", "4.5"], example="KLBR3.2-SPCC-A60-B40-W50",
                 params="A 立上り / B 底辺 / W 幅", pagecode="M0201"),
    "KSFT": dict(name="丸シャフト", wclass="105", materials=["SS400", "SCM435", "SUS304"],
                 t=["8", "10", "12", "16", "20", "25", "30"], example="KSFT20-SUS304-L150",
                 params="L 長さ（T 軸径）", pagecode="301"),
    "KSPC": dict(name="カラー・スペーサー", wclass="107", materials=["SS400", "SUS304", "A5052", "C3604", "POM"],
                 t=["5", "6", "8", "10", "12"], example="KSPC10-C3604-D20-L15",
                 params="D 外径 / L 長さ（T 内径）", pagecode="302"),
    "KBHD": dict(name="ベアリングホルダー", wclass="106", materials=["SS400", "A5052"],
                 t=["6000", "6200", "6201", "6202", "6204"], example="KBHD6204-SS400-A80-B60",
                 params="A 外形 / B 高さ（T 軸受番号）", pagecode="N0401"),
    "KGRB": dict(name="ギアブランク", wclass="103", materials=["SS400", "SCM435", "C3604", "POM"],
                 t=["10", "15", "20"], example="KGRB20-SCM435-N30-M2",
                 params="N 歯数 / M モジュール（T 歯幅）", pagecode="999"),
    "VSNM": dict(name="センサ取付プレート", wclass="101", materials=["SS400", "SUS304", "A5052"],
                 t=[""], std="VSNM6", example="VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]",
                 params="A 幅 / B 高さ / X 穴位置 / M 穴径 / N 穴数", pagecode="0000000"),
    "VMTM": dict(name="モータ取付プレート", wclass="101", materials=["SS400", "A5052"],
                 t=[""], std="VMTM9", example="VADI-VMTM-SS400-A80-W60-X10-V60-L30-[2,M2001]",
                 params="A 幅 / W 高さ / X 縁距離 / V 穴間 / L 中心高さ", pagecode="0000000"),
    "VCYM": dict(name="シリンダ取付プレート", wclass="101", materials=["SS400", "SUS304", "A5052"],
                 t=[""], std="VCYM12", example="VADI-VCYM-SS400-A80-B60-X12-M6-[3,C1001]",
                 params="A 幅 / B 高さ / X 穴位置 / M 穴径", pagecode="X0503"),
}

# Materials withdrawn per series (delivered with a note in brackets in column 8)
MATERIAL_NOTES = {
    ("KPLA16", "SPCC"): "(廃止)",
    ("KSPC5", "POM"): "(廃止)",
    ("KLBR4.5", "A5052"): "(廃止)",
    ("KPLA3", "SUS304"): "(受注生産)",
    ("KSFT30", "SCM435"): "(受注生産)",
}


def series_of(type_code):
    """The series (first code fields) of a type; VADI types are listed by their type code."""
    t = TYPES[type_code]
    return [type_code + v for v in t["t"]]


# --- Catalogue pages ------------------------------------------------------------------------
# page: (page name, classification ID, sub title, delivery text, event icon, groups)
# group: (group id, caption, row labels, column labels, cells)
# cell: (row, col, [series...])  -- several series in one cell share it
PAGES = [
    ("0101", "標準板厚プレート", "01101-1", "板厚選択", "最短2日目出荷", "1", [
        ("010101", "薄板（t3～t6）", ["SS400・SPCC"], ["t3", "t4.5", "t6"],
         [(1, 1, ["KPLA3"]), (1, 2, ["KPLA4.5"]), (1, 3, ["KPLA6"])]),
        ("010102", "厚板（t9～t16）", ["SS400・SPCC"], ["t9", "t12", "t16"],
         [(1, 1, ["KPLA9"]), (1, 2, ["KPLA12"]), (1, 3, ["KPLA16"])]),
    ]),
    ("0102", "板厚指定プレート", "01101-2", "", "最短3日目出荷", "0", [
        ("010201", "板厚指定プレート", ["一般", "厚物"], ["板厚"],
         [(1, 1, ["KPLT10", "KPLT12", "KPLT15"]), (2, 1, ["KPLT20", "KPLT25"])]),
    ]),
    ("0103", "穴あきプレート", "01102-1", "", "最短3日目出荷", "2", [
        ("010301", "穴あきプレート", ["2穴"], ["t6", "t9", "t12"],
         [(1, 1, ["KPHL6"]), (1, 2, ["KPHL9"]), (1, 3, ["KPHL12"])]),
    ]),
    ("0104", "ブロック", "01102-2", "", "最短3日目出荷", "0", [
        ("010401", "ブロック", ["低", "高"], ["小", "大"],
         [(1, 1, ["KBLK10"]), (1, 2, ["KBLK20"]), (2, 1, ["KBLK30"]), (2, 2, ["KBLK40"])]),
    ]),
    ("0201", "L形ブラケット", "01201-1", "板金", "最短4日目出荷", "0", [
        ("020101", "L形ブラケット", ["薄板", "厚板"], ["t1.6～t2.3", "t3.2～t4.5"],
         [(1, 1, ["KLBR1.6", "KLBR2.3"]), (2, 2, ["KLBR3.2", "KLBR4.5"])]),
    ]),
    ("0301", "丸シャフト", "02101-1", "", "最短2日目出荷", "1", [
        ("030101", "丸シャフト", ["細径", "太径"], ["φ8～φ12", "φ16～φ20", "φ25～φ30"],
         [(1, 1, ["KSFT8", "KSFT10", "KSFT12"]), (1, 2, ["KSFT16", "KSFT20"]),
          (2, 3, ["KSFT25", "KSFT30"])]),
    ]),
    ("0302", "カラー・スペーサー", "02101-2", "", "最短2日目出荷", "0", [
        ("030201", "カラー・スペーサー", ["内径"], ["φ5～φ6", "φ8～φ12"],
         [(1, 1, ["KSPC5", "KSPC6"]), (1, 2, ["KSPC8", "KSPC10", "KSPC12"])]),
    ]),
    ("0401", "ベアリングホルダー", "02201-1", "", "最短5日目出荷", "0", [
        ("040101", "ベアリングホルダー", ["軸受"], ["60系", "62系"],
         [(1, 1, ["KBHD6000"]), (1, 2, ["KBHD6200", "KBHD6201", "KBHD6202", "KBHD6204"])]),
    ]),
    ("0402", "ギアブランク", "02202-1", "", "最短5日目出荷", "0", [
        ("040201", "ギアブランク", ["歯幅"], ["10", "15", "20"],
         [(1, 1, ["KGRB10"]), (1, 2, ["KGRB15"]), (1, 3, ["KGRB20"])]),
    ]),
    ("0501", "センサ取付プレート", "03101-1", "VADI", "最短4日目出荷", "2", [
        ("050101", "センサ取付プレート", ["センサ"], ["ねじ・丸・角形"], [(1, 1, ["VSNM"])]),
    ]),
    ("0502", "モータ取付プレート", "03102-1", "VADI", "最短4日目出荷", "0", [
        ("050201", "モータ取付プレート", ["モータ"], ["フランジ"], [(1, 1, ["VMTM"])]),
    ]),
    ("0503", "シリンダ取付プレート", "03103-1", "VADI", "最短4日目出荷", "0", [
        ("050301", "シリンダ取付プレート", ["シリンダ"], ["中心・端面"], [(1, 1, ["VCYM"])]),
    ]),
]

# Series present in the table but not listed (withdrawn); new series get event icon 1
UNLISTED = {"KPLA4.5"}
NEW_SERIES = {"KPLT25", "KSFT30", "KGRB20"}

# Four-level classification: key, [level captions], display index, html file, hidden
CLASSIFICATION = [
    ("01000-0", ["板金・プレート部品"], 1, "", False),
    ("01100-0", ["板金・プレート部品", "プレート"], 1, "plate.html", False),
    ("01101", ["板金・プレート部品", "プレート", "平板"], 1, "", False),
    ("01101-1", ["板金・プレート部品", "プレート", "平板", "標準板厚プレート"], 1, "", False),
    ("01101-2", ["板金・プレート部品", "プレート", "平板", "板厚指定プレート"], 2, "", False),
    ("01102", ["板金・プレート部品", "プレート", "加工プレート"], 2, "", False),
    ("01102-1", ["板金・プレート部品", "プレート", "加工プレート", "穴あきプレート"], 1, "", False),
    ("01102-2", ["板金・プレート部品", "プレート", "加工プレート", "ブロック"], 2, "", False),
    ("01200-0", ["板金・プレート部品", "ブラケット"], 2, "", False),
    ("01201", ["板金・プレート部品", "ブラケット", "曲げ板金"], 1, "", False),
    ("01201-1", ["板金・プレート部品", "ブラケット", "曲げ板金", "L形ブラケット"], 1, "", False),
    ("01299-9", ["板金・プレート部品", "ブラケット", "曲げ板金", "旧形ブラケット"], 9, "", True),
    ("02000-0", ["軸・回転部品"], 2, "", False),
    ("02100-0", ["軸・回転部品", "シャフト"], 1, "shaft.html", False),
    ("02101", ["軸・回転部品", "シャフト", "丸物"], 1, "", False),
    ("02101-1", ["軸・回転部品", "シャフト", "丸物", "丸シャフト"], 1, "", False),
    ("02101-2", ["軸・回転部品", "シャフト", "丸物", "カラー・スペーサー"], 2, "", False),
    ("02200-0", ["軸・回転部品", "軸受・伝動"], 2, "", False),
    ("02201", ["軸・回転部品", "軸受・伝動", "軸受"], 1, "", False),
    ("02201-1", ["軸・回転部品", "軸受・伝動", "軸受", "ベアリングホルダー"], 1, "", False),
    ("02202", ["軸・回転部品", "軸受・伝動", "伝動"], 2, "", False),
    ("02202-1", ["軸・回転部品", "軸受・伝動", "伝動", "ギアブランク"], 1, "", False),
    ("03000-0", ["アクチュエータ取付部品"], 3, "", False),
    ("03100-0", ["アクチュエータ取付部品", "取付プレート"], 1, "actuator.html", False),
    ("03101", ["アクチュエータ取付部品", "取付プレート", "センサ"], 1, "", False),
    ("03101-1", ["アクチュエータ取付部品", "取付プレート", "センサ", "センサ取付プレート"], 1, "", False),
    ("03102", ["アクチュエータ取付部品", "取付プレート", "モータ"], 2, "", False),
    ("03102-1", ["アクチュエータ取付部品", "取付プレート", "モータ", "モータ取付プレート"], 1, "", False),
    ("03103", ["アクチュエータ取付部品", "取付プレート", "シリンダ"], 3, "", False),
    ("03103-1", ["アクチュエータ取付部品", "取付プレート", "シリンダ", "シリンダ取付プレート"], 1, "", False),
]

# Documents of TB_TYPE_INFO_PDF.ini: (sort key, label, file in Doc/kikaku/)
DOCUMENTS = [
    ("A", "材質・比重一覧", "tech_material.pdf"),
    ("2", "表面処理のご案内", "tech_surface.pdf"),
    ("10", "穴加工の標準寸法", "tech_holes.pdf"),
    ("B", "取付上のご注意", "tech_mounting.pdf"),
    ("C", "アクチュエータ取付の選び方", "tech_actuator.pdf"),
]
# Which documents each type has (flags by position)
TYPE_DOCUMENTS = {
    "KPLA": "11000", "KPLT": "11000", "KPHL": "11100", "KBLK": "11000", "KLBR": "10110",
    "KSFT": "11000", "KSPC": "10000", "KBHD": "10010", "KGRB": "10000",
    "VSNM": "10111", "VMTM": "10111", "VCYM": "10111",
}
# Pages with an option sheet Doc/kikaku/<page>-O.pdf
OPTION_SHEETS = ["0101", "0103", "0201"]

# Trevo additional-machining options (TB_TYPE_INFO.ini [V1_OPT]): key = option letters
V1_OPTIONS = {
    "TP": "タップ追加工",
    "CB": "座ぐり追加工",
    "KR": "キー溝追加工",
    "NC": "面取り追加工",
    "SK": "皿もみ追加工",
}

# --- Actuators ------------------------------------------------------------------------------
# Sensor makers: section name -> rows (seq, maker, model, series, detect, size, mount_type,
# body_a, body_b, mount class S0 screw / S1 round / S2 box)
SENSOR_MAKERS = {
    "TOWA": [
        ("S1001", "東和センサー", "TPS-M8", "TPS", "近接", "M8", "SM08", "30", "8", "S0"),
        ("S1002", "東和センサー", "TPS-M12", "TPS", "近接", "M12", "SM12", "40", "12", "S0"),
        ("S1003", "東和センサー", "TRD-18", "TRD", "近接", "φ18", "SR18", "45", "18", "S1"),
        ("S1004", "東和センサー", "TBX-20", "TBX", "光電", "20×30", "SB20", "30", "20", "S2"),
    ],
    "HOKUSHIN": [
        ("S2001", "北辰電機", "HX-8", "HX", "近接", "M8", "SM08", "28", "8", "S0"),
        ("S2002", "北辰電機", "HR-12", "HR", "近接", "φ12", "SR12", "35", "12", "S1"),
        ("S2003", "北辰電機", "HB-25", "HB", "光電", "25×35", "SB25", "35", "25", "S2"),
    ],
}
MOTOR_MAKERS = {
    "KOEI": [
        ("M1001", "光栄モーター", "KM-42", "KM", "42", "□42", "5", "MF42", "0.05", "ステッピング"),
        ("M1002", "光栄モーター", "KM-60", "KM", "60", "□60", "8", "MF60", "0.2", "サーボ"),
        ("M1003", "光栄モーター", "#", "#", "#", "□60", "14", "MF60", "0.4", "サーボ"),
    ],
    "MITSUBA": [
        ("M2001", "三葉精機", "MS-40", "MS", "40", "□40", "8", "MF40", "0.1", "サーボ"),
        ("M2002", "三葉精機", "MS-80", "MS", "80", "□80", "19", "MF80", "0.75", "サーボ"),
    ],
}
# Cylinder makers: key prefix (model) and columns 2.. (series, bore, stroke, mount_type, body_a,
# body_b, port, rod_dia, rod_screw, tube_len, centre flags for kinds 3/4/5)
CYLINDER_MAKERS = {
    "YAMATO": [
        ("C1001", "YCA-20", "大和空圧", "YCA", "20", "50", "CC20", "34", "34", "M5", "8", "M8", "92", "0", "0", "1"),
        ("C1002", "YCA-32", "大和空圧", "YCA", "32", "100", "CC32", "45", "45", "Rc1/8", "12", "M10", "118", "0", "1", "1"),
        ("C1003", "YCT-25", "大和空圧", "#", "#", "75", "CT25", "38", "38", "M5", "10", "M10", "100", "1", "1", "1"),
    ],
    "NISSHIN": [
        ("C2001", "NC-16", "日進シリンダ", "NC", "16", "30", "CC16", "28", "28", "M5", "6", "M6", "80", "0", "0", "0"),
        ("C2002", "NT-40", "日進シリンダ", "NT", "40", "150", "CT40", "55", "55", "Rc1/4", "16", "M14", "140", "1", "0", "1"),
    ],
}
