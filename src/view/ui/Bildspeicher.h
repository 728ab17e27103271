// The plan view's drawing surface on a backing image: view units to pixels, copy and NOT-XOR drawing with QPainter.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <memory>
#include <vector>

#include "view/Ansichtsanzeige.h"

namespace nczam {

// Draws on a QImage the size of the picture in pixels (view units at the screen's resolution,
// 1440 view units to the inch); the view window is stretched over the whole image. Lines of
// one pen are gathered and drawn together.
class Bildspeicher : public Ansichtsanzeige {
 public:
  explicit Bildspeicher(double dpi = 96);
  ~Bildspeicher() override;

  // The image as drawn so far (pending lines drawn first).
  const QImage& Bild();
  double Dpi() const { return dpi_; }
  void Dpi_Setzen(double dpi) { dpi_ = dpi; }
  // View units to pixels of the image, and back, with the current view window.
  QPointF Pixel(double vx, double vy) const { return {(vx - fenster_.Links) * sx_, (vy - fenster_.Oben) * sy_}; }
  double Sicht_X(double px) const;
  double Sicht_Y(double py) const;
  // Pixels per view unit at the unzoomed view.
  double Pixel_je_Einheit() const { return dpi_ / 1440.0; }

  void Bildgroesse_Setzen(double breite, double hoehe) override;
  void Fenster_Setzen(const Ansichtsfenster& fenster) override;
  void Loeschen() override;
  void Linie(double x1, double y1, double x2, double y2, int farbe, Linienart art, Rastermodus modus) override;
  void Rechteck(double x1, double y1, double x2, double y2, int farbe, Linienart art, Rastermodus modus) override;
  void Rechteck_Gefuellt(double x1, double y1, double x2, double y2, int farbe, Rastermodus modus) override;
  void Kreis(double mx, double my, double radius, int farbe, Rastermodus modus) override;
  void Bogen(double mx, double my, double radius, double start, double ende, int farbe, Rastermodus modus) override;
  void Text(double x, double y, const std::string& text, int punkt, int farbe) override;

 protected:
  // Called when the image's size changed.
  virtual void Bildgroesse_Geaendert() {}
  // Called after drawing outside a full redraw, so that the window shows it.
  virtual void Gezeichnet() {}
  // Draws the gathered lines.
  void Ausgeben();

 private:
  struct Stift {
    int farbe = -1;
    Linienart art = Linienart::Durchgehend;
    Rastermodus modus = Rastermodus::Kopieren;
    friend bool operator==(const Stift&, const Stift&) = default;
  };
  QPainter& maler();
  void stift_setzen(const Stift& stift, bool fuellen);
  // Beyond kRand pixels outside the image a shape is not drawn at all.
  static constexpr double kRand = 64;
  bool ausserhalb(double x1, double y1, double x2, double y2) const {
    const double b = bild_.width() + kRand, h = bild_.height() + kRand;
    return (x1 < -kRand && x2 < -kRand) || (x1 > b && x2 > b) || (y1 < -kRand && y2 < -kRand) ||
           (y1 > h && y2 > h);
  }
  // Solid one-pixel lines (painted, or NOT-XOR) and filled NOT-XOR rectangles straight into the
  // image's pixels (the bulk of a redraw). A line leaves out its last pixel, so that the shared
  // corner of two joined NOT-XOR segments is not inverted twice.
  void xor_linie(QPointF a, QPointF b, int farbe, bool kopieren);
  void xor_flaeche(int links, int oben, int rechts, int unten, int farbe);

  double dpi_;
  QImage bild_;
  std::unique_ptr<QPainter> maler_;
  Ansichtsfenster fenster_{0, 0, 1, 1};
  double sx_ = 1, sy_ = 1;
  std::vector<QLineF> linien_;
  Stift linienstift_;
  Stift gesetzt_;
  bool gefuellt_gesetzt_ = false;
};

}  // namespace nczam
