// The plan view's drawing surface on a backing image: view units to pixels, copy and NOT-XOR drawing with QPainter.
#include "view/ui/Bildspeicher.h"

#include <QColor>
#include <QFont>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "view/Bild_Verwaltung.h"

namespace nczam {

namespace {

constexpr double kPi = 3.141592653589793;

// The index is clamped to 0..15, so out-of-range colours, such as the default Stift's -1, map to
// the first or last palette entry.
QColor farbe_von(int farbe) {
  const Farbwert& f = Zeichenpalette[static_cast<size_t>(std::clamp(farbe, 0, 15))];
  return QColor(f.R, f.G, f.B);
}

Qt::PenStyle stil(Linienart art) {
  switch (art) {
    case Linienart::Durchgehend: return Qt::SolidLine;
    case Linienart::Strich: return Qt::DashLine;
    case Linienart::Punkt: return Qt::DotLine;
    case Linienart::Strich_Punkt: return Qt::DashDotLine;
    case Linienart::Strich_Punkt_Punkt: return Qt::DashDotDotLine;
  }
  // Fallback for values outside the listed enumerators.
  return Qt::SolidLine;
}

// Rounds and clamps to 0..30000 pixels, which bounds the image size.
int ganz(double v) { return static_cast<int>(std::clamp(std::round(v), 0.0, 30000.0)); }

}  // namespace

// The image starts as 1 × 1 white pixel until Bildgroesse_Setzen gives it its real size.
Bildspeicher::Bildspeicher(double dpi) : dpi_(dpi), bild_(1, 1, QImage::Format_RGB32) { bild_.fill(Qt::white); }

Bildspeicher::~Bildspeicher() {
  // Painting on the image ends before the members are destroyed.
  if (maler_) maler_->end();
}

// The painter is created lazily on bild_. The remembered pen is reset so that stift_setzen applies
// the first pen to this painter.
QPainter& Bildspeicher::maler() {
  if (!maler_) {
    maler_ = std::make_unique<QPainter>(&bild_);
    maler_->setRenderHint(QPainter::Antialiasing, false);
    gesetzt_ = Stift{};
  }
  return *maler_;
}

const QImage& Bildspeicher::Bild() {
  // Pending batched lines are drawn first, so the caller sees everything drawn so far.
  Ausgeben();
  return bild_;
}

// Inverse of Pixel: pixels divided by the scale, plus the window's corner.
double Bildspeicher::Sicht_X(double px) const { return fenster_.Links + px / sx_; }
double Bildspeicher::Sicht_Y(double py) const { return fenster_.Oben + py / sy_; }

void Bildspeicher::Bildgroesse_Setzen(double breite, double hoehe) {
  // Pixels are view units × dpi / 1440, at least 1. At 96 dpi, 14400 units give 960 pixels.
  const QSize neu(std::max(1, ganz(breite * Pixel_je_Einheit())), std::max(1, ganz(hoehe * Pixel_je_Einheit())));
  if (neu == bild_.size()) return;
  // Pending lines go into the old image. The painter is dropped because it is bound to the old
  // image, the scale is recomputed for the same window, and subclasses are told.
  Ausgeben();
  maler_.reset();
  bild_ = QImage(neu, QImage::Format_RGB32);
  bild_.fill(Qt::white);
  Fenster_Setzen(fenster_);
  Bildgroesse_Geaendert();
}

void Bildspeicher::Fenster_Setzen(const Ansichtsfenster& fenster) {
  Ausgeben();
  fenster_ = fenster;
  // Pixels per view unit in each direction; a window with no extent falls back to 1 so that Pixel
  // stays finite.
  sx_ = fenster.Breite > 0 ? bild_.width() / static_cast<double>(fenster.Breite) : 1;
  sy_ = fenster.Hoehe > 0 ? bild_.height() / static_cast<double>(fenster.Hoehe) : 1;
}

void Bildspeicher::Loeschen() {
  // Pending lines are discarded, not drawn.
  linien_.clear();
  bild_.fill(Qt::white);
  Gezeichnet();
}


void Bildspeicher::stift_setzen(const Stift& stift, bool fuellen) {
  QPainter& m = maler();
  // Painter calls are skipped when the same pen and fill state are already set.
  if (stift == gesetzt_ && fuellen == gefuellt_gesetzt_) return;
  // NOT-XOR drawing uses the raster operation; copy drawing paints normally over the pixels.
  m.setCompositionMode(stift.modus == Rastermodus::Nicht_Xor ? QPainter::RasterOp_NotSourceXorDestination
                                                            : QPainter::CompositionMode_SourceOver);
  if (fuellen) {
    m.setPen(Qt::NoPen);
    m.setBrush(farbe_von(stift.farbe));
  } else {
    QPen stift_qt(farbe_von(stift.farbe));
    stift_qt.setWidth(0);  // one pixel at every zoom
    stift_qt.setStyle(stil(stift.art));
    m.setPen(stift_qt);
    m.setBrush(Qt::NoBrush);
  }
  gesetzt_ = stift;
  gefuellt_gesetzt_ = fuellen;
}

void Bildspeicher::Ausgeben() {
  // All gathered lines share linienstift_ and are drawn in one call.
  if (linien_.empty()) return;
  stift_setzen(linienstift_, false);
  maler().drawLines(linien_.data(), static_cast<int>(linien_.size()));
  linien_.clear();
}

namespace {

// The NOT-XOR masks of the palette: NOT(pen XOR pixel) = pixel XOR NOT pen (alpha stays).
constexpr std::array<std::uint32_t, 16> kXor_Masken = [] {
  // The complement of each palette colour's RGB with the alpha byte left at zero, so XOR with it
  // inverts NOT-XOR-wise and keeps alpha.
  std::array<std::uint32_t, 16> m{};
  for (size_t i = 0; i < 16; ++i) {
    const Farbwert& f = Zeichenpalette[i];
    m[i] = ~((std::uint32_t{f.R} << 16) | (std::uint32_t{f.G} << 8) | std::uint32_t{f.B}) & 0x00FFFFFFU;
  }
  return m;
}();
// The same clamping to 0..15 as farbe_von.
std::uint32_t xor_maske(int farbe) { return kXor_Masken[static_cast<size_t>(std::clamp(farbe, 0, 15))]; }

// Cuts the line to the rectangle [0, b] × [0, h] (Liang-Barsky); false when nothing is left.
bool abschneiden(double& x1, double& y1, double& x2, double& y2, double b, double h) {
  // t0 and t1 bound the visible part of the line as fractions of its length.
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, b - x1, y1, h - y1};
  for (int i = 0; i < 4; ++i) {
    // A line parallel to this edge is either wholly outside it (q < 0) or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // Edges the line enters through raise t0; edges it leaves through lower t1. For (-10, 5)–(10,
    // 5) with b 20, t0 becomes 0.5, so x1 becomes 0.
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  // The original start is kept, since x1 and y1 are overwritten before x2 and y2 are computed.
  const double ax = x1, ay = y1;
  x1 = ax + t0 * dx;
  y1 = ay + t0 * dy;
  x2 = ax + t1 * dx;
  y2 = ay + t1 * dy;
  return true;
}

}  // namespace

void Bildspeicher::xor_linie(QPointF a, QPointF b, int farbe, bool kopieren) {
  double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
  const int breite = bild_.width(), hoehe = bild_.height();
  // Whole pixels; a line cut at the image's edge keeps its end pixel outside.
  if (!abschneiden(x1, y1, x2, y2, breite, hoehe)) return;
  // Ends are floored to pixels; a cut end at exactly the width or height lands outside and is
  // skipped by the bounds test below.
  int x = static_cast<int>(std::floor(x1)), y = static_cast<int>(std::floor(y1));
  const int xe = static_cast<int>(std::floor(x2)), ye = static_cast<int>(std::floor(y2));
  const std::uint32_t maske = xor_maske(farbe);
  const std::uint32_t stift = farbe_von(farbe).rgb();
  auto* zeilen = reinterpret_cast<std::uint32_t*>(bild_.bits());
  const auto schritt = static_cast<std::ptrdiff_t>(bild_.bytesPerLine() / 4);
  // Integer line stepping with the error term fehler; dy is kept negative so a single error value
  // serves both axes.
  const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
  const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
  int fehler = dx + dy;
  // The loop stops before the end pixel, so two joined NOT-XOR segments invert their shared corner
  // only once.
  while (x != xe || y != ye) {
    if (x >= 0 && x < breite && y >= 0 && y < hoehe) {
      std::uint32_t& bildpunkt = zeilen[y * schritt + x];
      // Copy writes the pen's RGB; NOT-XOR XORs the palette mask into the pixel.
      bildpunkt = kopieren ? stift : bildpunkt ^ maske;
    }
    const int f2 = 2 * fehler;
    if (f2 >= dy) {
      fehler += dy;
      x += sx;
    }
    if (f2 <= dx) {
      fehler += dx;
      y += sy;
    }
  }
  // A painted line has its end pixel too.
  if (kopieren && x >= 0 && x < breite && y >= 0 && y < hoehe) zeilen[y * schritt + x] = stift;
}

void Bildspeicher::xor_flaeche(int links, int oben, int rechts, int unten, int farbe) {
  // Clamped to the image; rechts and unten are exclusive, so an inverted or off-image range draws
  // nothing.
  links = std::max(links, 0);
  oben = std::max(oben, 0);
  rechts = std::min(rechts, bild_.width());
  unten = std::min(unten, bild_.height());
  const std::uint32_t maske = xor_maske(farbe);
  auto* zeilen = reinterpret_cast<std::uint32_t*>(bild_.bits());
  const auto schritt = static_cast<std::ptrdiff_t>(bild_.bytesPerLine() / 4);
  for (int y = oben; y < unten; ++y)
    for (int x = links; x < rechts; ++x) zeilen[y * schritt + x] ^= maske;
}

void Bildspeicher::Linie(double x1, double y1, double x2, double y2, int farbe, Linienart art, Rastermodus modus) {
  const QPointF a = Pixel(x1, y1), b = Pixel(x2, y2);
  if (ausserhalb(a.x(), a.y(), b.x(), b.y())) return;
  // Solid lines go straight into the pixels. Pending batched lines are drawn first so the drawing
  // order is kept.
  if (art == Linienart::Durchgehend) {
    Ausgeben();
    xor_linie(a, b, farbe, modus == Rastermodus::Kopieren);
    Gezeichnet();
    return;
  }
  const Stift stift{farbe, art, modus};
  // A different pen draws the old batch first, because Ausgeben draws with linienstift_; batches
  // are also capped at 65536 lines.
  if (!(stift == linienstift_) || linien_.size() >= 65536) {
    Ausgeben();
    linienstift_ = stift;
  }
  linien_.emplace_back(a, b);
  Gezeichnet();
}

void Bildspeicher::Rechteck(double x1, double y1, double x2, double y2, int farbe, Linienart art, Rastermodus modus) {
  const QPointF a = Pixel(x1, y1), b = Pixel(x2, y2);
  if (ausserhalb(a.x(), a.y(), b.x(), b.y())) return;
  Ausgeben();
  stift_setzen({farbe, art, modus}, false);
  // Corners as whole pixels, so that drawing the same outline twice in NOT-XOR erases it.
  const QPoint p(static_cast<int>(std::lround(std::min(a.x(), b.x()))), static_cast<int>(std::lround(std::min(a.y(), b.y()))));
  const QPoint q(static_cast<int>(std::lround(std::max(a.x(), b.x()))), static_cast<int>(std::lround(std::max(a.y(), b.y()))));
  maler().drawRect(QRect(p, QSize(q.x() - p.x(), q.y() - p.y())));
  Gezeichnet();
}

void Bildspeicher::Rechteck_Gefuellt(double x1, double y1, double x2, double y2, int farbe, Rastermodus modus) {
  const QPointF a = Pixel(x1, y1), b = Pixel(x2, y2);
  if (ausserhalb(a.x(), a.y(), b.x(), b.y())) return;
  Ausgeben();
  const int l = static_cast<int>(std::lround(std::min(a.x(), b.x())));
  const int o = static_cast<int>(std::lround(std::min(a.y(), b.y())));
  // At least one pixel wide and high, so a degenerate rectangle still shows.
  const int r = std::max(l + 1, static_cast<int>(std::lround(std::max(a.x(), b.x()))));
  const int u = std::max(o + 1, static_cast<int>(std::lround(std::max(a.y(), b.y()))));
  // NOT-XOR fills bypass the painter; copy fills use a brush without an outline.
  if (modus == Rastermodus::Nicht_Xor) {
    xor_flaeche(l, o, r, u, farbe);
  } else {
    stift_setzen({farbe, Linienart::Durchgehend, modus}, true);
    maler().drawRect(QRect(QPoint(l, o), QSize(r - l, u - o)));
  }
  Gezeichnet();
}

void Bildspeicher::Kreis(double mx, double my, double radius, int farbe, Rastermodus modus) {
  const QPointF m = Pixel(mx, my);
  // Radii are scaled per axis, so a circle becomes an ellipse when sx_ and sy_ differ.
  const double rx = radius * sx_, ry = radius * sy_;
  if (ausserhalb(m.x() - rx, m.y() - ry, m.x() + rx, m.y() + ry)) return;
  Ausgeben();
  stift_setzen({farbe, Linienart::Durchgehend, modus}, false);
  maler().drawEllipse(m, rx, ry);
  Gezeichnet();
}

void Bildspeicher::Bogen(double mx, double my, double radius, double start, double ende, int farbe, Rastermodus modus) {
  const QPointF m = Pixel(mx, my);
  const double rx = radius * sx_, ry = radius * sy_;
  if (ausserhalb(m.x() - rx, m.y() - ry, m.x() + rx, m.y() + ry)) return;
  Ausgeben();
  stift_setzen({farbe, Linienart::Durchgehend, modus}, false);
  double spanne = ende - start;
  // A negative span wraps by a full turn: start 3π/2 and end π/2 give π.
  if (spanne < 0) spanne += 2 * kPi;
  // QPainter takes angles in sixteenths of a degree; π/2 becomes 1440.
  const auto sechzehntel = [](double bogen) { return static_cast<int>(std::lround(bogen * 180.0 / kPi * 16.0)); };
  maler().drawArc(QRectF(m.x() - rx, m.y() - ry, 2 * rx, 2 * ry), sechzehntel(start), sechzehntel(spanne));
  Gezeichnet();
}

void Bildspeicher::Text(double x, double y, const std::string& text, int punkt, int farbe) {
  const QPointF p = Pixel(x, y);
  if (ausserhalb(p.x(), p.y(), p.x(), p.y())) return;
  Ausgeben();
  QPainter& m = maler();
  stift_setzen({farbe, Linienart::Durchgehend, Rastermodus::Kopieren}, false);
  QFont schrift = m.font();
  // Points become pixels at the stored dpi: 10 points at 96 dpi is 13.3, rounded to 13, at least
  // 1.
  schrift.setPixelSize(std::max(1, static_cast<int>(std::lround(punkt * dpi_ / 72.0))));
  m.setFont(schrift);
  // A fixed 4000 × 400 pixel box anchored at the point, text placed at its top left.
  m.drawText(QRectF(p, QSizeF(4000, 400)), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
  Gezeichnet();
}

}  // namespace nczam
