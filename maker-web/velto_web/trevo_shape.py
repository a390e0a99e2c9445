"""The outline of a catalogue part, read from its shape definition.

The shape definitions of the delivered catalogue (delivery/select-parts/<letter>/<TYPE>/
parts_<TYPE>.xml) are the one source of a part's geometry for the program's drawing tools; the
Trevo service reads the same files. Only plates can be machined here: their front view is a
width × height rectangle (from the lower left corner) with the holes the code already carries.
"""
import math
import os
import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field
from pathlib import Path

DEFAULT_DIR = Path(__file__).resolve().parents[2] / "delivery" / "select-parts"


class ShapeError(ValueError):
    """A code the service cannot take (the message is shown to the customer)."""


def shapes_dir() -> Path:
    return Path(os.environ.get("VELTO_WEB_SHAPES", "") or DEFAULT_DIR)


# ---------------------------------------------------------------------------------------------
# Expressions: + - * / ^, comparisons, && ||, !, ?:, min max sqrt abs; unknown letters read 0.
# ---------------------------------------------------------------------------------------------
_TOKEN = re.compile(r"\s*(?:(\d+\.?\d*|\.\d+)|([A-Za-z_][A-Za-z_0-9]*)|(&&|\|\||<=|>=|==|!=|[-+*/^()<>?:,!]))")
_FUNCS = {"min": min, "max": max, "sqrt": math.sqrt, "abs": abs, "floor": math.floor, "ceil": math.ceil,
          "round": round}
_EPS = 1e-9


def evaluate(expr: str, values: dict[str, float]) -> float:
    tokens, pos = [], 0
    text = expr.strip()
    while pos < len(text):
        m = _TOKEN.match(text, pos)
        if not m or m.end() == pos:
            raise ShapeError(f"式を読めません: {expr}")
        tokens.append(m.group(1) and ("num", float(m.group(1))) or m.group(2) and ("id", m.group(2))
                      or ("op", m.group(3)))
        pos = m.end()
        while pos < len(text) and text[pos].isspace():
            pos += 1
    tokens.append(("end", None))
    i = 0

    def peek():
        return tokens[i]

    def take(op=None):
        nonlocal i
        t = tokens[i]
        if op is not None and t != ("op", op):
            raise ShapeError(f"式を読めません: {expr}")
        i += 1
        return t

    def ternary():
        c = logic_or()
        if peek() == ("op", "?"):
            take("?")
            a = ternary()
            take(":")
            b = ternary()
            return a if c != 0 else b
        return c

    def logic_or():
        v = logic_and()
        while peek() == ("op", "||"):
            take()
            w = logic_and()
            v = 1.0 if (v != 0 or w != 0) else 0.0
        return v

    def logic_and():
        v = compare()
        while peek() == ("op", "&&"):
            take()
            w = compare()
            v = 1.0 if (v != 0 and w != 0) else 0.0
        return v

    def compare():
        v = additive()
        while peek()[0] == "op" and peek()[1] in ("<", ">", "<=", ">=", "==", "!="):
            op = take()[1]
            w = additive()
            v = float({"<": v < w - _EPS, ">": v > w + _EPS, "<=": v <= w + _EPS, ">=": v >= w - _EPS,
                       "==": abs(v - w) <= _EPS, "!=": abs(v - w) > _EPS}[op])
        return v

    def additive():
        v = term()
        while peek() in (("op", "+"), ("op", "-")):
            op = take()[1]
            w = term()
            v = v + w if op == "+" else v - w
        return v

    def term():
        v = unary()
        while peek() in (("op", "*"), ("op", "/")):
            op = take()[1]
            w = unary()
            if op == "/" and w == 0:
                raise ShapeError(f"0で割る式です: {expr}")
            v = v * w if op == "*" else v / w
        return v

    def unary():
        if peek() == ("op", "-"):
            take()
            return -unary()
        if peek() == ("op", "!"):
            take()
            return 0.0 if unary() != 0 else 1.0
        return power()

    def power():
        v = primary()
        if peek() == ("op", "^"):
            take()
            return v ** unary()
        return v

    def primary():
        kind, val = take()
        if kind == "num":
            return val
        if kind == "id":
            if peek() == ("op", "("):
                if val not in _FUNCS:
                    raise ShapeError(f"不明な関数です: {val}")
                take("(")
                args = [ternary()]
                while peek() == ("op", ","):
                    take()
                    args.append(ternary())
                take(")")
                return float(_FUNCS[val](*args))
            return float(values.get(val, 0.0))
        if (kind, val) == ("op", "("):
            v = ternary()
            take(")")
            return v
        raise ShapeError(f"式を読めません: {expr}")

    result = ternary()
    if peek()[0] != "end":
        raise ShapeError(f"式を読めません: {expr}")
    return result


# ---------------------------------------------------------------------------------------------
# Codes and outlines
# ---------------------------------------------------------------------------------------------
@dataclass
class BaseHole:
    kind: str          # plain, counterbored, countersunk, slotted
    x: float
    y: float
    d: float           # hole (or slot width)
    d2: float = 0.0    # counterbore / countersink
    length: float = 0.0  # slot centre distance along x

    @property
    def reach(self) -> float:
        """Radius of the hole's outline on the face (its largest circle)."""
        return max(self.d, self.d2) / 2


@dataclass
class Outline:
    code: str
    type: str
    name: str
    material: str
    width: float
    height: float
    thickness: float
    holes: list[BaseHole] = field(default_factory=list)

    def as_json(self) -> dict:
        return {"code": self.code, "type": self.type, "name": self.name, "material": self.material,
                "width": self.width, "height": self.height, "thickness": self.thickness,
                "holes": [h.__dict__ for h in self.holes]}


_CODE = re.compile(r"^[A-Z0-9.\-]{1,120}$")


def type_letters(code: str) -> str:
    m = re.match(r"^([A-Z]+)", code.split("-", 1)[0])
    return m.group(1) if m else ""


def definition_path(type_: str) -> Path | None:
    if not re.fullmatch(r"[A-Z]{2,8}", type_ or ""):
        return None
    path = shapes_dir() / type_[0] / type_ / f"parts_{type_}.xml"
    return path if path.is_file() else None


def outline_of(code: str) -> Outline:
    """The plate outline of a catalogue code, with the holes the code itself carries."""
    code = (code or "").strip().upper()
    if not _CODE.match(code) or code.startswith(("VADI-", "V1-", "TREVO-", "C1-", "ZEZ-", "T1-", "RILO-")):
        raise ShapeError("この型式には追加工できません。")
    type_ = type_letters(code)
    path = definition_path(type_)
    if path is None:
        raise ShapeError("この型式には追加工できません。")
    root = ET.parse(path).getroot()
    fields_el = root.find("fields")
    geometry = root.find("geometry")
    plate = geometry.find("plate") if geometry is not None else None
    if fields_el is None or plate is None:
        raise ShapeError("追加工Trevoは板形状の部品のみご利用いただけます。")

    parts = code.split("-")
    head = parts[0]
    values: dict[str, float] = {}
    series = fields_el.find("series")
    series_text = head[len(type_):]
    try:
        values[series.get("letters", "T") if series is not None else "T"] = float(series_text)
    except ValueError:
        raise ShapeError("型式を読めません。") from None
    material = parts[1] if len(parts) > 1 else ""
    known = {f.get("letters"): f for f in fields_el if f.get("letters") and f.tag in ("field", "hole")}
    for part in parts[2:]:
        m = re.fullmatch(r"([A-Z]+)(\d+(?:\.\d+)?)", part)
        if not m or m.group(1) not in known or m.group(1) in values:
            raise ShapeError(f"型式を読めません（{part}）。")
        value, f = float(m.group(2)), known[m.group(1)]
        if (f.get("min") and value < float(f.get("min"))) or (f.get("max") and value > float(f.get("max"))):
            raise ShapeError(f"規格外の寸法です（{part}）。")
        values[m.group(1)] = value
    for letters, f in known.items():  # a field the code leaves out is drawn with its default
        if letters not in values and f.tag == "field" and f.get("default"):
            values[letters] = float(f.get("default"))
    for var in geometry.findall("var"):
        if var.get("value"):
            values[var.get("name")] = evaluate(var.get("value"), values)
        elif var.get("key") and var.get("table"):
            key = values.get(var.get("key"), 0.0)
            table = dict(tuple(map(float, kv.split(":"))) for kv in var.get("table").split(",") if ":" in kv)
            values[var.get("name")] = table.get(key, 0.0)

    width = evaluate(plate.get("width"), values)
    height = evaluate(plate.get("height"), values)
    thickness = evaluate(plate.get("thickness"), values)
    if not (width > 0 and height > 0 and thickness > 0):
        raise ShapeError("型式の寸法を読めません。")
    holes: list[BaseHole] = []
    for h in geometry.findall("hole"):
        if h.get("when") and evaluate(h.get("when"), values) == 0:
            continue
        ev = lambda name, default="0": evaluate(h.get(name, default), values)  # noqa: E731
        count, rows = max(1, int(ev("count", "1"))), max(1, int(ev("rows", "1")))
        x0, y0, dx, dy = ev("x"), ev("y"), ev("dx"), ev("dy")
        if ev("d") <= 0:
            continue
        for r in range(rows):
            for c in range(count):
                holes.append(BaseHole(kind=h.get("kind", "plain"), x=x0 + c * dx, y=y0 + r * dy, d=ev("d"),
                                      d2=ev("d2"), length=ev("length")))
    return Outline(code=code, type=type_, name=root.get("name", type_), material=material, width=width,
                   height=height, thickness=thickness, holes=holes)
