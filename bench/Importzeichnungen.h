// The drawings the import benches read, made in memory: DXF of lines, arcs and polylines as CAD
// programs write them, HPGL as plotter drivers write it.
#pragma once

#include <cstdio>
#include <string>

namespace nczam::bench {

// Coordinates as drawing programs write them: millimetres with up to six decimals.
inline std::string mm(long tausendstel) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%03ld%03ld", tausendstel / 1000, tausendstel % 1000, (tausendstel * 7) % 1000);
  return text;
}

// A drawing of R2000 form: lines, arcs (quarter circles of 2 to 20 mm radius, as corner
// fillets) and closed lightweight polylines with a bulge, in turn, each with handle, owner,
// layer and subclass markers.
inline std::string dxf_zeichnung(std::size_t bytes) {
  std::string s = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  long n = 0;
  while (s.size() < bytes) {
    ++n;
    const long x = (n * 7919) % 400000, y = (n * 104729) % 300000;
    s += "  0\n";
    std::string handle = std::to_string(n + 0x100);
    switch (n % 3) {
      case 0:
        s += "LINE\n  5\n" + handle + "\n330\n1F\n100\nAcDbEntity\n  8\nKontur\n100\nAcDbLine\n 10\n" + mm(x) + "\n 20\n" +
             mm(y) + "\n 30\n0.0\n 11\n" + mm(x + 15000) + "\n 21\n" + mm(y + 5000) + "\n 31\n0.0\n";
        break;
      case 1:
        s += "ARC\n  5\n" + handle + "\n330\n1F\n100\nAcDbEntity\n  8\nKontur\n100\nAcDbCircle\n 10\n" + mm(x) + "\n 20\n" +
             mm(y) + "\n 30\n0.0\n 40\n" + mm(2000 + n % 18000) + "\n100\nAcDbArc\n 50\n" +
             std::to_string(90 * (n % 4)) + ".0\n 51\n" + std::to_string(90 * (n % 4) + 90) + ".0\n";
        break;
      default:
        s += "LWPOLYLINE\n  5\n" + handle + "\n330\n1F\n100\nAcDbEntity\n  8\nKontur\n 62\n" + std::to_string(1 + n % 9) +
             "\n100\nAcDbPolyline\n 90\n4\n 70\n1\n 43\n0.0\n 10\n" + mm(x) + "\n 20\n" + mm(y) + "\n 10\n" +
             mm(x + 20000) + "\n 20\n" + mm(y) + "\n 42\n0.414213562373095\n 10\n" + mm(x + 25000) + "\n 20\n" +
             mm(y + 5000) + "\n 10\n" + mm(x) + "\n 20\n" + mm(y + 5000) + "\n";
        break;
    }
  }
  return s + "  0\nENDSEC\n  0\nEOF\n";
}

// Plotter-driver HPGL: a header, pens, and polylines of several pairs per PD command.
inline std::string hpgl_zeichnung(std::size_t bytes) {
  std::string s = "IN;IP;SC;PW0.35,1;SP1;\n";
  long n = 0;
  while (s.size() < bytes) {
    ++n;
    const long x = (n * 7919) % 16000, y = (n * 104729) % 12000;
    if (n % 500 == 0) s += "SP" + std::to_string(1 + n % 8) + ";\n";
    s += "PU" + std::to_string(x) + "," + std::to_string(y) + ";PD";
    for (int i = 1; i <= 8; ++i)
      s += std::to_string(x + i * 40) + "," + std::to_string(y + (i % 2) * 35) + (i < 8 ? "," : ";\n");
  }
  return s + "PU;SP0;\n";
}

}  // namespace nczam::bench
