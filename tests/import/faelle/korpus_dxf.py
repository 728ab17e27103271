#!/usr/bin/python3
"""Writes the DXF drawings of tests/import/faelle/lesen/dxf_* that the programs users have make.

One drawing, given as SVG for Inkscape and as EPS for pstoedit, with two circles, an open and a
closed Bézier curve, an ellipse and a text; and drawings written with ezdxf: R12 polylines
(closed, open with a bulge, 3-D), blocks inserted into blocks with scale and rotation, a
rational spline, a spline through fit points and a partial ellipse. Every coordinate below is
the drawing's true geometry in millimetres, as Import_DXF_Korpus_test.cpp checks it.

Needs (Debian): inkscape, pstoedit, python3-ezdxf. The written files are committed, so the
tests need none of them; run this again only to change the drawings, then renew the expected
traces with NCZAM_ERWARTET_NEU=1 and review them with git diff.
"""
import math
import os
import subprocess
import tempfile

import ezdxf

LESEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lesen")

# In DXF coordinates (y up); the SVG has its y down on a page 150 mm high.
HOEHE = 150
KREISE = [(30, 120, 8), (70, 120, 5)]
KURVE = [(20, 50), (40, 90), (80, 10), (100, 50)]
TROPFEN = [(120, 130), (150, 150), (180, 110), (160, 90), (140, 70), (110, 100), (120, 130)]
ELLIPSE = (150, 40, 30, 15)


def ablegen(name, daten):
    ordner = os.path.join(LESEN, name)
    os.makedirs(ordner, exist_ok=True)
    with open(os.path.join(ordner, "eingabe.dxf"), "wb") as f:
        f.write(daten)


def svg():
    def p(x, y):
        return "%g,%g" % (x, HOEHE - y)

    kreise = "".join(
        '<circle id="kreis%d" cx="%g" cy="%g" r="%g" style="fill:none;stroke:#000;stroke-width:0.2"/>\n'
        % (i + 1, x, HOEHE - y, r) for i, (x, y, r) in enumerate(KREISE))
    t = TROPFEN
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="200mm" height="150mm" viewBox="0 0 200 150">\n'
            '<g id="layer1">\n' + kreise +
            '<path d="M %s C %s %s %s" style="fill:none;stroke:#000;stroke-width:0.2"/>\n' % tuple(p(*q) for q in KURVE) +
            '<path d="M %s C %s %s %s C %s %s %s Z" style="fill:none;stroke:#000;stroke-width:0.2"/>\n'
            % tuple(p(*q) for q in t) +
            '<ellipse id="ellipse" cx="%g" cy="%g" rx="%g" ry="%g" style="fill:none;stroke:#000;stroke-width:0.2"/>\n'
            % (ELLIPSE[0], HOEHE - ELLIPSE[1], ELLIPSE[2], ELLIPSE[3]) +
            '<text x="20" y="140" style="font-size:10px;font-family:sans-serif">NC</text>\n'
            '</g>\n</svg>\n')


def eps():
    # Millimetres as the unit of the page, as pstoedit's -mm writes them back.
    s = ["%!PS-Adobe-3.0 EPSF-3.0", "%%BoundingBox: 0 0 567 425", "%%EndComments",
         "72 25.4 div dup scale", "0.2 setlinewidth"]
    for x, y, r in KREISE:
        s.append("newpath %g %g %g 0 360 arc closepath stroke" % (x, y, r))
    s.append("newpath %g %g moveto %g %g %g %g %g %g curveto stroke" % tuple(c for q in KURVE for c in q))
    s.append("newpath %g %g moveto %g %g %g %g %g %g curveto %g %g %g %g %g %g curveto closepath stroke"
             % tuple(c for q in TROPFEN for c in q))
    s.append("gsave %g %g translate %g %g scale newpath 0 0 1 0 360 arc closepath 0.01 setlinewidth stroke grestore"
             % ELLIPSE)
    s.append("/Helvetica findfont 10 scalefont setfont 20 10 moveto (NC) show")
    s.append("showpage")
    return "\n".join(s) + "\n"


def inkscape(ordner, erweiterung, als_pfade=False):
    quelle = os.path.join(ordner, "zeichnung.svg")
    ziel = os.path.join(ordner, erweiterung + ".dxf")
    with open(quelle, "w") as f:
        f.write(svg())
    if als_pfade:
        # The R12 output takes paths only: circles and ellipses made paths first ("Objekt in
        # Pfad umwandeln"), as its users do; the text stays a text.
        pfade = os.path.join(ordner, "pfade.svg")
        subprocess.run(["inkscape", quelle, "--actions=select-by-id:kreis1,kreis2,ellipse;object-to-path;"
                        "export-filename:" + pfade + ";export-plain-svg;export-do"],
                       check=True, stderr=subprocess.DEVNULL)
        quelle = pfade
    subprocess.run(["inkscape", quelle, "--export-filename=" + ziel, "--export-extension=" + erweiterung],
                   check=True, stderr=subprocess.DEVNULL)
    with open(ziel, "rb") as f:
        return f.read()


def pstoedit(ordner, treiber):
    quelle = os.path.join(ordner, "zeichnung.eps")
    ziel = os.path.join(ordner, "ps.dxf")
    with open(quelle, "w") as f:
        f.write(eps())
    subprocess.run(["pstoedit", "-q", "-f", treiber, quelle, ziel], check=True)
    with open(ziel, "rb") as f:
        return f.read()


def als_bytes(doc):
    import io
    s = io.StringIO()
    doc.write(s)
    return s.getvalue().encode("cp1252")


def ezdxf_r12():
    """R12 polylines and blocks in blocks, as CAD programs write them."""
    doc = ezdxf.new("R12")
    doc.header["$INSUNITS"] = 4
    # SCHLITZ: a closed slot with two half circles (bulge 1), base point at its middle.
    schlitz = doc.blocks.new(name="SCHLITZ", base_point=(15, 5))
    pl = schlitz.add_polyline2d([(10, 0), (20, 0), (20, 10), (10, 10)], close=True)
    pl.vertices[1].dxf.bulge = 1.0
    pl.vertices[3].dxf.bulge = 1.0
    # PAAR: the slot twice, the second turned by 90° and half as large.
    paar = doc.blocks.new(name="PAAR")
    paar.add_blockref("SCHLITZ", (0, 0))
    paar.add_blockref("SCHLITZ", (30, 0), dxfattribs={"rotation": 90, "xscale": 0.5, "yscale": 0.5})
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0), (60, 0), (60, 40), (0, 40)], close=True)  # closed rectangle
    offen = msp.add_polyline2d([(70, 0), (90, 0), (90, 20)])                # open, a bulge between the first two
    offen.vertices[0].dxf.bulge = -0.5
    msp.add_polyline3d([(100, 0, 0), (120, 10, -1), (140, 0, -2), (140, 30, -3)])  # 3-D, its Z not used
    msp.add_blockref("PAAR", (20, 60), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2})
    msp.add_text("R12", dxfattribs={"insert": (0, -10), "height": 5})
    return doc


def ezdxf_kurven():
    """Splines (control points with weights, fit points) and ellipses (partial and full)."""
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    # The full circle about (50, 50) of radius 20 as a rational quadratic NURBS of nine points.
    w = math.sqrt(0.5)
    punkte = [(70, 50), (70, 70), (50, 70), (30, 70), (30, 50), (30, 30), (50, 30), (70, 30), (70, 50)]
    gewichte = [1, w, 1, w, 1, w, 1, w, 1]
    knoten = [0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4]
    msp.add_rational_spline(punkte, gewichte, degree=2, knots=knoten)
    # A spline through fit points.
    msp.add_spline([(100, 20), (120, 50), (150, 30), (170, 60)])
    # A quarter of an ellipse turned by 30°, and a whole one.
    a = math.radians(30)
    msp.add_ellipse((100, 100), major_axis=(40 * math.cos(a), 40 * math.sin(a)), ratio=0.5,
                    start_param=0, end_param=math.pi / 2)
    msp.add_ellipse((180, 110), major_axis=(0, 15), ratio=0.6)
    msp.add_mtext("Kurven", dxfattribs={"insert": (0, 0), "char_height": 3})
    return doc


def main():
    with tempfile.TemporaryDirectory() as ordner:
        ablegen("dxf_inkscape_r14", inkscape(ordner, "org.ekips.output.dxf_outlines"))
        ablegen("dxf_inkscape_r12", inkscape(ordner, "org.inkscape.output.dxf_twelve", als_pfade=True))
        ablegen("dxf_pstoedit_dxf", pstoedit(ordner, "dxf:-mm"))
        ablegen("dxf_pstoedit_dxf_14", pstoedit(ordner, "dxf_14:-mm"))
        ablegen("dxf_pstoedit_dxf_s", pstoedit(ordner, "dxf_s:-mm -splineasbspline"))
    ablegen("dxf_ezdxf_r12_polylinien_bloecke", als_bytes(ezdxf_r12()))
    ablegen("dxf_ezdxf_kurven", als_bytes(ezdxf_kurven()))


if __name__ == "__main__":
    main()
