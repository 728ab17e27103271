#!/usr/bin/python3
"""Writes the DXF cases of tests/import/faelle/lesen/ as drawing programs write them.

Needs python3-ezdxf (Debian). The written files are committed, so the tests do not need it;
run this again only to change the drawings, then renew the expected traces with
NCZAM_ERWARTET_NEU=1 and review them with git diff.
"""
import math
import os

import ezdxf

LESEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lesen")


def ablegen(name, text):
    ordner = os.path.join(LESEN, name)
    os.makedirs(ordner, exist_ok=True)
    with open(os.path.join(ordner, "eingabe.dxf"), "wb") as f:
        f.write(text.encode("cp1252"))


def als_text(doc):
    import io
    s = io.StringIO()
    doc.write(s)
    return s.getvalue()


def ohne_insunits(doc):
    if "$INSUNITS" in doc.header:
        del doc.header["$INSUNITS"]


def r12():
    """R12: POLYLINE/VERTEX without subclass markers, a block with its insert, text, points."""
    doc = ezdxf.new("R12")
    ohne_insunits(doc)
    block = doc.blocks.new(name="SCHRAUBE")
    block.add_circle((0, 0), 3)
    block.add_line((-4, 0), (4, 0))
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"color": 7})
    msp.add_line((100, 0), (100, 50))
    msp.add_arc((50, 50), 50, 0, 180, dxfattribs={"color": 3})
    msp.add_circle((30, 25), 8, dxfattribs={"color": 256})
    # A closed 2-D polyline with one bulge (a rounded slot).
    pl = msp.add_polyline2d([(10, 60), (40, 60), (40, 70), (10, 70)], close=True)
    pl.vertices[1].dxf.bulge = 1.0
    pl.vertices[3].dxf.bulge = 1.0
    # An open 3-D polyline.
    msp.add_polyline3d([(120, 0, 0), (140, 10, -1), (160, 0, -2)])
    msp.add_point((5, 5))
    msp.add_text("Deckel", dxfattribs={"insert": (0, -10), "height": 5})
    msp.add_blockref("SCHRAUBE", (80, 25))
    return doc


def r2000():
    """R2000: subclass markers, lightweight polylines with bulges and closed flags, things passed over."""
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    block = doc.blocks.new(name="LOCH")
    block.add_circle((0, 0), 2.5)
    msp = doc.modelspace()
    # A closed outline with rounded corners (bulges at the corners).
    b = math.tan(math.radians(90) / 4)
    msp.add_lwpolyline(
        [(5, 0, 0), (95, 0, b), (100, 5, 0), (100, 45, b), (95, 50, 0), (5, 50, b), (0, 45, 0), (0, 5, b)],
        format="xyb", close=True, dxfattribs={"color": 5})
    # An open polyline with a clockwise bulge.
    msp.add_lwpolyline([(20, 20, -0.5), (40, 20, 0), (40, 30, 0)], format="xyb")
    # A closed rectangle without bulges.
    msp.add_lwpolyline([(60, 10), (80, 10), (80, 30), (60, 30)], close=True)
    msp.add_line((10, 10), (15, 40))
    msp.add_arc((50, 25), 12, 350, 10)
    msp.add_circle((70, 40), 4)
    msp.add_ellipse((30, 40), major_axis=(6, 0), ratio=0.5)
    msp.add_spline([(0, 60), (20, 70), (40, 60), (60, 70)])
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(60, 10), (80, 10), (80, 30), (60, 30)], is_closed=True)
    msp.add_mtext("Stückliste\\PDeckel 2 mm", dxfattribs={"insert": (0, -20), "char_height": 3})
    msp.add_text("Ø 5", dxfattribs={"insert": (0, -30), "height": 3})
    msp.add_blockref("LOCH", (10, 45))
    return doc


def r2018():
    """R2018 without $INSUNITS: lines and arcs as loose segments, drawn in both directions."""
    doc = ezdxf.new("R2018")
    ohne_insunits(doc)
    msp = doc.modelspace()
    msp.add_line((0, 0), (40, 0))
    msp.add_line((40, 20), (40, 0))  # drawn backwards
    msp.add_arc((20, 20), 20, 0, 180)
    msp.add_line((0, 20), (0, 0))
    msp.add_arc((20, 10), 5, 90, 90)  # start and end angle equal
    return doc


def main():
    ablegen("dxf_r12_polylinien_bloecke", als_text(r12()))
    ablegen("dxf_r2000_ausbuchtungen_insunits", als_text(r2000()))
    ablegen("dxf_r2018_ohne_insunits", als_text(r2018()))
    # Windows line ends, as a drawing copied from another machine.
    ablegen("dxf_r12_crlf", als_text(r12()).replace("\n", "\r\n"))
    # Cut off inside the second lightweight polyline of the ENTITIES section.
    text = als_text(r2000())
    entities = text.index("ENTITIES")
    zweite = text.index("LWPOLYLINE", text.index("LWPOLYLINE", entities) + 1)
    ablegen("dxf_abgeschnitten", text[: text.index(" 10\n", zweite) + len(" 10\n2")])
    # A colour number beyond the range of the program's integers after two good lines.
    text = als_text(r2018())
    dritte = text.index("ARC", text.index("ENTITIES"))
    farbe = text.index("  8\n", dritte)
    ablegen("dxf_farbe_ueberlauf", text[:farbe] + " 62\n99999999999\n" + text[farbe:])


if __name__ == "__main__":
    main()
