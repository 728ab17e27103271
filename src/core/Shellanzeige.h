// What the main window shows for the shell: read-outs, object fields, frames, tool groups, overlay.
#pragma once

#include <string>

namespace nczam {

// Display fields of the main window that the logic writes.
enum class Feld {
  X_Pos, Y_Pos, Z_Pos,      // position read-outs
  Pos_Maus,                 // mouse position
  Anzahl, Auswahl, PunktNr, // object fields
  Daten_Emfangen,           // text box of the frame "Daten Emfangen"
};

// Parts of the main window that the logic shows or hides.
enum class Element {
  Punktwerkzeuge, Transformwerkzeuge, Objektwerkzeuge,
  Rahmen_Empfangspuffer, Rahmen_Daten_Emfangen,
  Init_Knopf, Knopf_Bild_aktualisieren,
};

// The main window's display as the logic sees it. Every call does nothing here, so that a test
// double overrides only what it records and a program without windows needs no display at all.
class Shellanzeige {
 public:
  virtual ~Shellanzeige() = default;

  virtual void Feld_Setzen(Feld, const std::string&) {}
  virtual void Element_Zeigen(Element, bool) {}
  // Text drawn over the work area while a long command runs; empty text removes it.
  virtual void Overlay_Text(const std::string&) {}
  // The mode button: pressed picture (point editing) or released picture (contour editing).
  virtual void Modusknopf_Gedrueckt(bool) {}
};

}  // namespace nczam
