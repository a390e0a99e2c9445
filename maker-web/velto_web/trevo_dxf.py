"""The DXF of a machined part, for CAD programs: the front view of the plate at full size in
millimetres (origin at its lower left corner), the holes of the base part, every added feature with
its centre lines and number, and the part's code, name, thickness and feature list as text."""
import io

import ezdxf

from .trevo_machining import CBORE_SIZES, TAP_SIZES, Feature
from .trevo_pdf import chamfer_points
from .trevo_shape import Outline

# layer name, colour (AutoCAD colour index), line type
LAYERS = (("OUTLINE", 7, "CONTINUOUS"), ("HOLES", 1, "CONTINUOUS"), ("THREAD", 3, "CONTINUOUS"),
          ("CENTER", 2, "CENTER"), ("TEXT", 7, "CONTINUOUS"))


def _slot(msp, x, y, r, length, direction, layer):
    h = length / 2
    if direction == "y":
        msp.add_line((x - r, y - h), (x - r, y + h), dxfattribs={"layer": layer})
        msp.add_line((x + r, y - h), (x + r, y + h), dxfattribs={"layer": layer})
        msp.add_arc((x, y + h), r, 0, 180, dxfattribs={"layer": layer})
        msp.add_arc((x, y - h), r, 180, 360, dxfattribs={"layer": layer})
    else:
        msp.add_line((x - h, y - r), (x + h, y - r), dxfattribs={"layer": layer})
        msp.add_line((x - h, y + r), (x + h, y + r), dxfattribs={"layer": layer})
        msp.add_arc((x + h, y), r, 270, 90, dxfattribs={"layer": layer})
        msp.add_arc((x - h, y), r, 90, 270, dxfattribs={"layer": layer})


def drawing_dxf(outline: Outline, features: list[Feature], *, sinacd: str, title: str) -> bytes:
    doc = ezdxf.new("R2000", setup=True)  # (setup: the standard line types, CENTER among them)
    doc.units = ezdxf.units.MM
    doc.header["$INSUNITS"] = 4
    doc.header["$DWGCODEPAGE"] = "ANSI_932"  # the Japanese texts in Shift-JIS, as the program's own DXF
    doc.encoding = "cp932"
    for name, colour, linetype in LAYERS:
        doc.layers.add(name, color=colour, linetype=linetype)
    msp = doc.modelspace()

    msp.add_lwpolyline(chamfer_points(outline, features), close=True, dxfattribs={"layer": "OUTLINE"})
    for hole in outline.holes:
        if hole.kind == "slotted":
            _slot(msp, hole.x, hole.y, hole.d / 2, hole.length, "x", "OUTLINE")
        else:
            msp.add_circle((hole.x, hole.y), hole.d / 2, dxfattribs={"layer": "OUTLINE"})
            if hole.d2:
                msp.add_circle((hole.x, hole.y), hole.d2 / 2, dxfattribs={"layer": "OUTLINE"})

    for n, f in enumerate(features, start=1):
        if f.kind == "chamfer":
            continue
        if f.kind == "drill":
            msp.add_circle((f.x, f.y), f.size / 2, dxfattribs={"layer": "HOLES"})
        elif f.kind == "tap":
            # the tap drill as the hole, the thread's outer diameter as a three-quarter arc
            msp.add_circle((f.x, f.y), TAP_SIZES[int(f.size)] / 2, dxfattribs={"layer": "HOLES"})
            msp.add_arc((f.x, f.y), f.size / 2, 0, 270, dxfattribs={"layer": "THREAD"})
        elif f.kind == "cbore":
            d, d2, _depth = CBORE_SIZES[int(f.size)]
            msp.add_circle((f.x, f.y), d / 2, dxfattribs={"layer": "HOLES"})
            msp.add_circle((f.x, f.y), d2 / 2, dxfattribs={"layer": "HOLES"})
        elif f.kind == "slot":
            _slot(msp, f.x, f.y, f.size / 2, f.length, f.direction, "HOLES")
        ext = f.reach + (f.length / 2 if f.kind == "slot" else 0) + 2
        msp.add_line((f.x - ext, f.y), (f.x + ext, f.y), dxfattribs={"layer": "CENTER"})
        msp.add_line((f.x, f.y - ext), (f.x, f.y + ext), dxfattribs={"layer": "CENTER"})
        msp.add_text(f"({n})", dxfattribs={"layer": "TEXT", "height": 2.5,
                                           "insert": (f.x + f.reach + 1, f.y + f.reach + 0.5)})

    # the part and its feature list under the view
    lines = [f"{sinacd}  {title}".strip(), f"{outline.code}  t={outline.thickness:g}  {outline.material}".strip()]
    for n, f in enumerate(features, start=1):
        where = "" if f.kind == "chamfer" else f"  X{f.x:g} Y{f.y:g}"
        lines.append(f"({n}) {f.label()} {f.callout()}{where}")
    y = -10.0
    for line in lines:
        msp.add_text(line, dxfattribs={"layer": "TEXT", "height": 3.0, "insert": (0, y)})
        y -= 5.0

    out = io.StringIO()
    doc.write(out)
    return doc.encode(out.getvalue())
