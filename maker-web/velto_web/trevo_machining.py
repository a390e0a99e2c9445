"""Machining added to a plate on the Trevo service, and its checks.

Features are placed on the front face, positions in mm from the lower left corner. Round
features (holes, and slots as two half circles joined) are kept as a segment with a radius, so
one distance rule serves them all. Sizes come only from the tables below.
"""
import math
from dataclasses import asdict, dataclass

from .trevo_shape import Outline

MAX_FEATURES = 30
MIN_WALL = 2.0          # material left between two features, and at least between a feature and an edge
POSITION_STEP = 0.1

KINDS = {
    "drill": "通し穴",
    "tap": "タップ穴",
    "cbore": "座ぐり穴",
    "slot": "長穴",
    "chamfer": "角面取り",
}
# through holes: diameter
DRILL_SIZES = [3.0, 3.4, 4.0, 4.5, 5.0, 5.5, 6.0, 6.6, 8.0, 9.0, 10.0, 11.0, 12.0, 14.0, 16.0, 18.0, 20.0]
# tapped holes: nominal size -> tap drill
TAP_SIZES = {3: 2.5, 4: 3.3, 5: 4.2, 6: 5.0, 8: 6.8, 10: 8.5, 12: 10.2}
# counterbored holes for hexagon socket head bolts: nominal size -> (drill, counterbore, depth)
CBORE_SIZES = {3: (3.4, 6.5, 3.3), 4: (4.5, 8.0, 4.4), 5: (5.5, 9.5, 5.4), 6: (6.6, 11.0, 6.5),
               8: (9.0, 14.0, 8.6), 10: (11.0, 17.5, 10.8), 12: (14.0, 20.0, 13.0)}
# slots: width; length is the centre distance
SLOT_WIDTHS = [3.4, 4.5, 5.5, 6.6, 9.0, 11.0, 14.0]
SLOT_LENGTH = (1.0, 200.0)
# corner chamfers: C size
CHAMFER_SIZES = [0.5, 1.0, 2.0, 3.0, 5.0, 8.0, 10.0, 15.0, 20.0]
CORNERS = {"LB": "左下", "RB": "右下", "RT": "右上", "LT": "左上"}


def tables() -> dict:
    """The size tables, as the page's script needs them."""
    return {"kinds": KINDS, "drill": DRILL_SIZES, "tap": sorted(TAP_SIZES), "cbore": sorted(CBORE_SIZES),
            "cboreDims": {str(k): v for k, v in CBORE_SIZES.items()}, "tapDrill": {str(k): v for k, v in TAP_SIZES.items()},
            "slot": SLOT_WIDTHS, "slotLength": SLOT_LENGTH, "chamfer": CHAMFER_SIZES, "corners": CORNERS,
            "minWall": MIN_WALL, "maxFeatures": MAX_FEATURES}


def fmt(v: float) -> str:
    return f"{v:.2f}".rstrip("0").rstrip(".")


@dataclass
class Feature:
    kind: str
    size: float
    x: float = 0.0
    y: float = 0.0
    length: float = 0.0
    direction: str = "x"
    corner: str = ""

    # --- geometry -------------------------------------------------------------------------
    @property
    def hole_d(self) -> float:
        if self.kind == "tap":
            return TAP_SIZES[int(self.size)]
        if self.kind == "cbore":
            return CBORE_SIZES[int(self.size)][0]
        return self.size

    @property
    def reach(self) -> float:
        """Radius of the feature's outline on the face."""
        if self.kind == "tap":
            return self.size / 2  # the thread's outer diameter
        if self.kind == "cbore":
            return CBORE_SIZES[int(self.size)][1] / 2
        return self.size / 2

    def segment(self) -> tuple[tuple[float, float], tuple[float, float]]:
        if self.kind == "slot":
            h = self.length / 2
            if self.direction == "y":
                return (self.x, self.y - h), (self.x, self.y + h)
            return (self.x - h, self.y), (self.x + h, self.y)
        return (self.x, self.y), (self.x, self.y)

    def label(self) -> str:
        return KINDS[self.kind]

    def callout(self) -> str:
        s = self.size
        if self.kind == "drill":
            return f"φ{fmt(s)} キリ 通し"
        if self.kind == "tap":
            return f"M{int(s)} タップ 通し（下穴φ{fmt(TAP_SIZES[int(s)])}）"
        if self.kind == "cbore":
            d, d2, depth = CBORE_SIZES[int(s)]
            return f"M{int(s)}座ぐり φ{fmt(d)} キリ φ{fmt(d2)} 深さ{fmt(depth)}"
        if self.kind == "slot":
            return f"長穴 幅{fmt(s)}×{fmt(self.length)}（{'横' if self.direction == 'x' else '縦'}）"
        return f"C{fmt(s)}（{CORNERS[self.corner]}）"

    def as_json(self) -> dict:
        return asdict(self)


class FormError(ValueError):
    """A form that this page did not make (a forged or broken request)."""


def _number(text: str | None, what: str) -> float:
    try:
        v = float((text or "").strip())
    except ValueError:
        raise FormError(f"{what}が数値ではありません") from None
    if not math.isfinite(v):
        raise FormError(f"{what}が数値ではありません")
    return v


def parse_features(form) -> list[Feature]:
    """Reads the feature rows of the form (f<i>_kind, f<i>_size, f<i>_x, …). Values outside the
    tables, unknown kinds and non-numbers are a FormError: the page only offers table values."""
    rows = []
    for i in range(MAX_FEATURES + 1):
        kind = form.get(f"f{i}_kind", "").strip()
        if not kind:
            continue
        if i >= MAX_FEATURES:
            raise FormError(f"追加工は{MAX_FEATURES}か所までです")
        if kind not in KINDS:
            raise FormError("追加工の種類が不正です")
        size = _number(form.get(f"f{i}_size"), "寸法")
        table = {"drill": DRILL_SIZES, "tap": list(TAP_SIZES), "cbore": list(CBORE_SIZES), "slot": SLOT_WIDTHS,
                 "chamfer": CHAMFER_SIZES}[kind]
        if not any(abs(size - t) < 1e-9 for t in table):
            raise FormError("寸法は一覧からお選びください")
        f = Feature(kind=kind, size=size)
        if kind == "chamfer":
            f.corner = form.get(f"f{i}_corner", "")
            if f.corner not in CORNERS:
                raise FormError("面取りの角が不正です")
        else:
            f.x = round(_number(form.get(f"f{i}_x"), "位置X") / POSITION_STEP) * POSITION_STEP
            f.y = round(_number(form.get(f"f{i}_y"), "位置Y") / POSITION_STEP) * POSITION_STEP
            f.x, f.y = round(f.x, 1), round(f.y, 1)
        if kind == "slot":
            f.length = _number(form.get(f"f{i}_len"), "長穴の長さ")
            if not SLOT_LENGTH[0] <= f.length <= SLOT_LENGTH[1]:
                raise FormError("長穴の長さが範囲外です")
            f.direction = form.get(f"f{i}_dir", "x")
            if f.direction not in ("x", "y"):
                raise FormError("長穴の向きが不正です")
        rows.append((i, f))
    return [f for _, f in rows]


# --- distances -----------------------------------------------------------------------------
def _point_segment(p, a, b) -> float:
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    len2 = dx * dx + dy * dy
    t = 0.0 if len2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / len2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def _segments_cross(a, b, c, d) -> bool:
    def orient(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    o1, o2, o3, o4 = orient(a, b, c), orient(a, b, d), orient(c, d, a), orient(c, d, b)
    return o1 * o2 < 0 and o3 * o4 < 0


def segment_distance(s1, s2) -> float:
    (a, b), (c, d) = s1, s2
    if _segments_cross(a, b, c, d):
        return 0.0
    return min(_point_segment(a, c, d), _point_segment(b, c, d), _point_segment(c, a, b), _point_segment(d, a, b))


def _chamfer_clearance(corner: str, size: float, w: float, h: float, p) -> float:
    """Distance of point p from the chamfer's cut line, on the material's side (negative: cut away)."""
    x, y = p
    u, v = {"LB": (x, y), "RB": (w - x, y), "RT": (w - x, h - y), "LT": (x, h - y)}[corner]
    return (u + v - size) / math.sqrt(2)


@dataclass
class Problem:
    index: int | None  # the feature's row (0-based among the features), None for the whole part
    message: str


def check(outline: Outline, features: list[Feature]) -> list[Problem]:
    """Everything that keeps the machining from being made: outside the part, too near an edge,
    overlapping or too near another feature or a hole of the base part, more than one chamfer on
    a corner, chamfers that meet, a counterbore deeper than the plate."""
    w, h, t = outline.width, outline.height, outline.thickness
    problems: list[Problem] = []
    names = [f"{f.label()}{i + 1}" for i, f in enumerate(features)]
    if len(features) > MAX_FEATURES:
        problems.append(Problem(None, f"追加工は{MAX_FEATURES}か所までです"))
    round_ = [(i, f) for i, f in enumerate(features) if f.kind != "chamfer"]
    chamfers = [(i, f) for i, f in enumerate(features) if f.kind == "chamfer"]

    for i, f in round_:
        (ax, ay), (bx, by) = f.segment()
        r = f.reach
        lo_x, hi_x, lo_y, hi_y = min(ax, bx) - r, max(ax, bx) + r, min(ay, by) - r, max(ay, by) + r
        margin = max(MIN_WALL, r)
        if lo_x < 0 or lo_y < 0 or hi_x > w or hi_y > h:
            problems.append(Problem(i, f"{names[i]}：部品の外形からはみ出しています"))
        elif min(lo_x, lo_y, w - hi_x, h - hi_y) < margin - 1e-9:
            problems.append(Problem(i, f"{names[i]}：縁に近すぎます（縁から{fmt(margin)}mm以上離してください）"))
        if f.kind == "cbore" and CBORE_SIZES[int(f.size)][2] > t - 1.0:
            problems.append(Problem(i, f"{names[i]}：板厚{fmt(t)}mmには深すぎる座ぐりです"))
        for base in outline.holes:
            bs = ((base.x - base.length / 2, base.y), (base.x + base.length / 2, base.y))
            gap = segment_distance(f.segment(), bs) - r - base.reach
            if gap < MIN_WALL - 1e-9:
                problems.append(Problem(i, f"{names[i]}：元の部品の穴と{'重なっています' if gap < 0 else '近すぎます'}"))
                break
        for ci, c in chamfers:
            if min(_chamfer_clearance(c.corner, c.size, w, h, p) for p in f.segment()) < r + MIN_WALL - 1e-9:
                problems.append(Problem(i, f"{names[i]}：{names[ci]}に近すぎます"))

    for n, (i, f) in enumerate(round_):
        for j, g in round_[n + 1:]:
            gap = segment_distance(f.segment(), g.segment()) - f.reach - g.reach
            if gap < 0:
                problems.append(Problem(j, f"{names[j]}：{names[i]}と重なっています"))
            elif gap < MIN_WALL - 1e-9:
                problems.append(Problem(j, f"{names[j]}：{names[i]}との間隔が足りません（{fmt(MIN_WALL)}mm以上）"))

    seen: dict[str, int] = {}
    for i, c in chamfers:
        if c.corner in seen:
            problems.append(Problem(i, f"{names[i]}：{CORNERS[c.corner]}の角はすでに{names[seen[c.corner]]}で面取りしています"))
            continue
        seen[c.corner] = i
        if c.size > min(w, h) / 2:
            problems.append(Problem(i, f"{names[i]}：面取りが部品に対して大きすぎます"))
    sides = {("LB", "RB"): w, ("RB", "RT"): h, ("RT", "LT"): w, ("LT", "LB"): h}
    for (a, b), length in sides.items():
        if a in seen and b in seen and features[seen[a]].size + features[seen[b]].size > length - MIN_WALL:
            problems.append(Problem(seen[b], f"{names[seen[b]]}：{names[seen[a]]}と面取りがつながってしまいます"))
    return problems
