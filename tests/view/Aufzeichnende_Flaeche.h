// A drawing surface for tests: records every primitive and what the view asks of its window.
#pragma once

#include <string>
#include <vector>

#include "view/Ansichtsanzeige.h"

namespace nczam::test {

// The kinds of primitive the surface records, one per drawing method.
enum class Form { Linie, Rechteck, Gefuellt, Kreis, Bogen, Text };

// One recorded drawing call, with its coordinates, colour, line style and raster mode. Start and
// Ende are set only for arcs, and Inhalt only for text.
struct Gezeichnet {
  Form Art;
  double X1, Y1, X2, Y2;  // lines and rectangles: corners; circles and arcs: centre, radius in X2
  int Farbe;
  Linienart Stil;
  Rastermodus Modus;
  double Start = 0, Ende = 0;  // arcs
  std::string Inhalt;          // text
};

// Stands in for the window surface. Drawing calls are appended to Formen in order, and window
// requests are counted or stored in public fields that tests read or preset.
class Aufzeichnende_Flaeche : public Ansichtsanzeige {
 public:
  // Holds the primitives since the last Loeschen, in the order they were drawn.
  std::vector<Gezeichnet> Formen;
  // What Hauptfenster reports; tests set it to choose the view's scale.
  Fenstermass Fenster{20000, 15000};
  bool Klein = false;
  int Geloescht = 0;
  int Gezeigt = 0;
  bool Rollbalken_sichtbar = false;
  Rollbalkenstand Waagrecht, Senkrecht;
  Flaechenzeiger Zeiger = Flaechenzeiger::Kreuz;
  std::string Tooltip;
  std::string Modus;
  int Eigenschaften = 0;
  int Punktdialoge = 0;

  // Filters Formen down to one kind and keeps the drawing order, so tests can index the n-th
  // rectangle or line.
  std::vector<Gezeichnet> Nur(Form art) const {
    std::vector<Gezeichnet> v;
    for (const auto& f : Formen)
      if (f.Art == art) v.push_back(f);
    return v;
  }
  // Filters by kind and colour, which tells apart rectangles such as the work area (9) and marks
  // (13).
  std::vector<Gezeichnet> Nur(Form art, int farbe) const {
    std::vector<Gezeichnet> v;
    for (const auto& f : Formen)
      if (f.Art == art && f.Farbe == farbe) v.push_back(f);
    return v;
  }

  void Zeigen() override { ++Gezeigt; }
  // Counts each clear and forgets everything drawn before it, as a cleared window would.
  void Loeschen() override {
    ++Geloescht;
    Formen.clear();
  }
  void Linie(double x1, double y1, double x2, double y2, int farbe, Linienart art, Rastermodus modus) override {
    Formen.push_back({Form::Linie, x1, y1, x2, y2, farbe, art, modus, 0, 0, {}});
  }
  void Rechteck(double x1, double y1, double x2, double y2, int farbe, Linienart art, Rastermodus modus) override {
    Formen.push_back({Form::Rechteck, x1, y1, x2, y2, farbe, art, modus, 0, 0, {}});
  }
  void Rechteck_Gefuellt(double x1, double y1, double x2, double y2, int farbe, Rastermodus modus) override {
    Formen.push_back({Form::Gefuellt, x1, y1, x2, y2, farbe, Linienart::Durchgehend, modus, 0, 0, {}});
  }
  // The radius goes into X2, as the comment on Gezeichnet says; Y2 stays 0.
  void Kreis(double mx, double my, double r, int farbe, Rastermodus modus) override {
    Formen.push_back({Form::Kreis, mx, my, r, 0, farbe, Linienart::Durchgehend, modus, 0, 0, {}});
  }
  void Bogen(double mx, double my, double r, double start, double ende, int farbe, Rastermodus modus) override {
    Formen.push_back({Form::Bogen, mx, my, r, 0, farbe, Linienart::Durchgehend, modus, start, ende, {}});
  }
  // The unnamed int argument is ignored. Text is recorded in copy mode with a solid line style.
  void Text(double x, double y, const std::string& text, int, int farbe) override {
    Formen.push_back({Form::Text, x, y, 0, 0, farbe, Linienart::Durchgehend, Rastermodus::Kopieren, 0, 0, text});
  }
  Fenstermass Hauptfenster() const override { return Fenster; }
  bool Minimiert() const override { return Klein; }
  void Rollbalken_Setzen(const Rollbalkenstand& w, const Rollbalkenstand& s) override {
    Rollbalken_sichtbar = true;
    Waagrecht = w;
    Senkrecht = s;
  }
  void Rollbalken_Verbergen() override { Rollbalken_sichtbar = false; }
  void Zeiger_Setzen(Flaechenzeiger z) override { Zeiger = z; }
  void Tooltip_Setzen(const std::string& t) override { Tooltip = t; }
  void Modus_Anzeigen(const std::string& m) override { Modus = m; }
  void Eigenschaften_Zeigen() override { ++Eigenschaften; }
  // Counts the request and always returns false.
  bool Punktdialog_Zeigen() override {
    ++Punktdialoge;
    return false;
  }
};

}  // namespace nczam::test
