#!/usr/bin/python3
"""Writes the plotter-file cases of tests/import/faelle/lesen/ with the programs users plot from.

One drawing of known geometry (a 30 x 20 mm rectangle at the origin, a circle of 15 mm radius
about (70, 30), a cubic Bezier curve and the text "NC", millimetres, Y up) goes through
- Inkscape's HPGL output, plain (no knife offset, overcut or precut) and with its defaults;
- Inkscape's EPS export and pstoedit's drivers "hpgl" and "plot-hpgl" (libplot);
and a pic drawing (a circle, a line with an arc, a label; inches) through libplot's pic2plot.

Needs inkscape, pstoedit, plotutils and python3-lxml (Debian). The written files are committed,
so the tests do not need these programs; run this again only to change the drawings, then renew
the expected traces with NCZAM_ERWARTET_NEU=1 and review them with git diff. The tests check the
tables against the true geometry given here (Import_HPGL_test.cpp knows the same shapes).
"""
import os
import shutil
import subprocess
import tempfile

LESEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lesen")

# The SVG page is 60 mm high with Y down: the rectangle's lower-left corner lies on the page's
# lower-left corner, so that the drawing's smallest X and Y are those of the rectangle.
ZEICHNUNG = """<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="60mm" viewBox="0 0 100 60">
 <rect x="0" y="40" width="30" height="20" fill="none" stroke="#000000" stroke-width="0.2"/>
 <circle cx="70" cy="30" r="15" fill="none" stroke="#000000" stroke-width="0.2"/>
 <path d="M 35 35 C 40 10 50 55 55 20" fill="none" stroke="#000000" stroke-width="0.2"/>
 <text x="5" y="20" font-family="DejaVu Sans" font-size="10" fill="#000000">NC</text>
</svg>
"""

# pic: inches; the line starts at the drawing's smallest X and Y.
PIC = """.PS
circle rad 0.5 at (1,1)
line from (0,0) to (2,0)
arc from (2,0) to (3,1) rad 1
"Deckel" at (1,2.2)
.PE
"""


def ablegen(name, pfad):
    ordner = os.path.join(LESEN, name)
    os.makedirs(ordner, exist_ok=True)
    shutil.copyfile(pfad, os.path.join(ordner, "eingabe.plt"))


def inkscape(svg, ziel, *optionen):
    umgebung = dict(os.environ, HOME=os.path.dirname(svg))
    subprocess.run(["inkscape", svg, *optionen, "--export-filename=" + ziel], check=True, env=umgebung,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "zeichnung.svg")
        with open(svg, "w") as f:
            f.write(ZEICHNUNG)
        # Inkscape's HPGL output: the parameters of its dialog as options of the extension.
        hpgl = os.path.join(tmp, "zeichnung.hpgl")
        inkscape(svg, hpgl, "--export-extension=org.ekips.output.hpgl_output")
        ablegen("hpgl_inkscape_voreinstellung", hpgl)
        # Plain: the extension run as Inkscape runs it, with the knife settings off.
        with open(hpgl, "wb") as f:
            subprocess.run(["/usr/bin/python3", "hpgl_output.py", "--toolOffset=0", "--overcut=0",
                            "--precut=false", svg], check=True, stdout=f,
                           cwd="/usr/share/inkscape/extensions")
        ablegen("hpgl_inkscape", hpgl)
        eps = os.path.join(tmp, "zeichnung.eps")
        inkscape(svg, eps, "--export-type=eps")
        for treiber, name in (("hpgl", "hpgl_pstoedit"), ("plot-hpgl", "hpgl_pstoedit_libplot")):
            plt = os.path.join(tmp, name + ".plt")
            subprocess.run(["pstoedit", "-q", "-f", treiber, eps, plt], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            ablegen(name, plt)
        plt = os.path.join(tmp, "pic.plt")
        with open(plt, "wb") as f:
            subprocess.run(["pic2plot", "-T", "hpgl"], input=PIC.encode(), check=True, stdout=f)
        ablegen("hpgl_libplot_pic", plt)


if __name__ == "__main__":
    main()
