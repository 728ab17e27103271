// The commands of the "&Datei" menu that open, append and save job files.
#include "jobfile/Jobbefehle.h"

#include <string>

#include "core/Shell.h"
#include "jobfile/Jobdatei.h"
#include "prep/Zeichnungsnullpunkt.h"

namespace nczam {

namespace {

constexpr const char* kTitel_Oeffnen = "öffnen ZAM Datei ";
constexpr const char* kTitel_Speichern = "speichern von ZAM Datei";
constexpr const char* kFilter_Beide = "ZAM Datei Win|*.ZMW|ZAM Datei G-Code|*.ZMG";
constexpr const char* kFilter_Gcode = "ZAM Datei G-Code|*.ZMG";
constexpr int kEintrag_Gcode = 2;

void aufrufen(const std::function<void()>& haken) {
  if (haken) haken();
}

// Ends a command through the error report.
bool fehlgeschlagen(Kern& k) {
  Fehlermeldung_Zeigen(k);
  return false;
}

bool abgebrochen(Kern& k) {
  k.Fehler.Setzen(Fehlernummer::Abbruch_Dateidialog);
  return fehlgeschlagen(k);
}

void zur_punktbearbeitung(Kern& k, Jobzustand& j) {
  if (k.Shell.Konturmodus) aufrufen(j.Konturmodus_Umschalten);
}

// The whole job is now the content of this file.
void binden(Kern& k, Jobzustand& j, const std::string& pfad, bool gcodeform) {
  j.Datei = pfad;
  j.Gcodeform = gcodeform;
  k.Shell.Gespeicherter_Stand = k.Tabelle.Aenderungsstand();
}

bool schreiben(Kern& k, Jobzustand& j, const std::string& pfad, bool gcodeform, Jobzeilen zeilen) {
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  const bool ok = gcodeform ? ZMG_Schreiben(k.Tabelle, pfad, zeilen, k.Fehler) : ZMW_Schreiben(k.Tabelle, pfad, k.Fehler);
  if (!ok) return fehlgeschlagen(k);
  aufrufen(j.Planansicht_Zeigen);
  if (zeilen == Jobzeilen::Alle) binden(k, j, pfad, gcodeform);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  return true;
}

// A job read from a file broken off (error 62) lacks its end row: it gets one, numbered after
// the last object, so that the part read can be edited, milled and saved.
bool unvollstaendig_ergaenzen(Kern& k) {
  Punkttabelle& t = k.Tabelle;
  const long n = t.Zeilenanzahl();
  if (k.Fehler.Nummer != Fehlernummer::Eingabe_hinter_Dateiende || n == 0 || t.Zelle_Ist(n, Pen, "M30")) return false;
  const double nr = t.Zahlwert(n, NR) + 1;
  const long r = t.Zeile_Anhaengen();
  for (int s = Farbe; s <= Spalte::R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
  t.Zelle_Setzen(r, Objekt, "N" + std::to_string(10 * r));
  t.Zelle_Setzen(r, Pen, "M30");
  t.Zelle_Setzen_Zahl(r, NR, nr);
  return true;
}

}  // namespace

std::string Ohne_Endung(const std::string& pfad) {
  // The start of the last five characters (a character may take several bytes).
  std::size_t anfang = pfad.size();
  for (int zeichen = 0; zeichen < 5 && anfang > 0; ++zeichen) {
    --anfang;
    while (anfang > 0 && (static_cast<unsigned char>(pfad[anfang]) & 0xC0) == 0x80) --anfang;
  }
  const std::size_t punkt = pfad.find('.', anfang);
  return punkt == std::string::npos ? pfad : pfad.substr(0, punkt);
}

bool Job_Oeffnen(Kern& k, Jobzustand& j) {
  // 1. Point editing.
  zur_punktbearbeitung(k, j);
  // 2./3. Dialog and caption.
  const auto wahl = k.Ob.Datei_Oeffnen(kTitel_Oeffnen, kFilter_Beide, kEintrag_Gcode, Ohne_Endung(k.Einst.LetzteDatei));
  if (!wahl) return abgebrochen(k);
  k.Ob.Titel_Setzen("NC-ZAM " + wahl->Pfad);
  if (wahl->Pfad.empty() || wahl->Pfad == "*.ZMW") return false;
  // 4./5. Load in the form of the chosen filter entry.
  k.Einst.LetzteDatei = wahl->Pfad;
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  k.Tabelle.Punkttabelle_Leeren();
  const bool gcodeform = wahl->Filtereintrag == kEintrag_Gcode;
  const bool ok = gcodeform ? ZMG_Lesen(k.Tabelle, wahl->Pfad, k.Fehler) : ZMW_Lesen(k.Tabelle, wahl->Pfad, k.Fehler);
  if (!ok) {
    // The rows read before the error stay and are shown; the file is not bound, so that a
    // quick save cannot write the part over it.
    unvollstaendig_ergaenzen(k);
    fehlgeschlagen(k);
    if (k.Tabelle.Zeilenanzahl() > 0) {
      aufrufen(j.Ansicht_Zuruecksetzen);
      k.Tabelle.AktuellesObjekt = 1;
      k.Tabelle.AktuelleZeile = 2;
      aufrufen(j.Neu_Zeichnen);
    }
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return false;
  }
  k.Ob.Befehl_Freigeben(Befehl::Speichern, gcodeform);
  // 6. The other job commands.
  k.Ob.Befehl_Freigeben(Befehl::Hinzufuegen, true);
  k.Ob.Befehl_Freigeben(Befehl::Markierte_Speichern, true);
  k.Ob.Befehl_Freigeben(Befehl::Speichern_unter, true);
  binden(k, j, wahl->Pfad, gcodeform);
  // 7. View and cursor.
  aufrufen(j.Ansicht_Zuruecksetzen);
  k.Tabelle.AktuellesObjekt = 1;
  k.Tabelle.AktuelleZeile = 2;
  aufrufen(j.Neu_Zeichnen);
  k.Anzeige.Feld_Setzen(Feld::Auswahl, "");
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  return true;
}

bool Job_Hinzufuegen(Kern& k, Jobzustand& j, Vorbereitungszustand& v) {
  // 1./2. Point editing, dialog, caption.
  zur_punktbearbeitung(k, j);
  const auto wahl = k.Ob.Datei_Oeffnen(kTitel_Oeffnen, kFilter_Gcode, 0, Ohne_Endung(k.Einst.LetzteDatei));
  if (!wahl) return abgebrochen(k);
  k.Ob.Titel_Setzen("NC-ZAM " + wahl->Pfad);
  if (wahl->Pfad.empty() || wahl->Pfad == "*.ZMW") return false;
  k.Einst.LetzteDatei = wahl->Pfad;
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  Punkttabelle& t = k.Tabelle;
  // 3. The old objects lose their marks.
  const long n = t.Zeilenanzahl();
  for (long r = 2; r <= n - 1; ++r) t.Demarkieren(r);
  // 4./5. Append; the old end row and the file's start row go.
  // A file broken off is appended as far as it was read, with the job's end row after it.
  const bool gelesen = ZMG_Lesen(t, wahl->Pfad, k.Fehler);
  if (!gelesen && (t.Zeilenanzahl() <= n + 1 || !unvollstaendig_ergaenzen(k))) return fehlgeschlagen(k);
  t.Zeile_Entfernen(n);
  t.Zeile_Entfernen(n);
  // 6./7. Renumber; the appended objects are marked.
  Objekte_Nummerieren(k);
  const long neu = t.Zeilenanzahl();
  for (long r = std::max(n, 2L); r <= neu - 1; ++r) t.Markieren(r);
  // 8. Zero shift, view, cursor on the last appended row.
  Nullpunkt_und_Material_vorbelegen(t, v.Ausdehnung);
  aufrufen(j.Ansicht_Zuruecksetzen);
  t.AktuellesObjekt = static_cast<long>(t.Zahlwert(neu - 1, NR));
  t.AktuelleZeile = neu - 1;
  aufrufen(j.Neu_Zeichnen);
  k.Anzeige.Feld_Setzen(Feld::Auswahl, "");
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  if (!gelesen) return fehlgeschlagen(k);
  return true;
}

bool Job_Speichern(Kern& k, Jobzustand& j) {
  const std::string pfad = Ohne_Endung(k.Einst.LetzteDatei) + ".ZMG";
  k.Einst.LetzteDatei = pfad;
  return schreiben(k, j, pfad, true, Jobzeilen::Alle);
}

bool Job_Speichern_Unter(Kern& k, Jobzustand& j) {
  const auto wahl = k.Ob.Datei_Speichern(kTitel_Speichern, kFilter_Beide, kEintrag_Gcode, Ohne_Endung(k.Einst.LetzteDatei));
  if (!wahl) return abgebrochen(k);
  k.Einst.LetzteDatei = wahl->Pfad;
  k.Ob.Titel_Setzen("NC-ZAM " + wahl->Pfad);
  const bool gcodeform = wahl->Filtereintrag == kEintrag_Gcode;
  if (!schreiben(k, j, wahl->Pfad, gcodeform, Jobzeilen::Alle)) return false;
  k.Ob.Befehl_Freigeben(Befehl::Speichern, gcodeform);
  return true;
}

bool Markierte_Speichern(Kern& k, Jobzustand& j) {
  const auto wahl = k.Ob.Datei_Speichern(kTitel_Speichern, kFilter_Gcode, kEintrag_Gcode,
                                         Ohne_Endung(k.Einst.LetzteDatei) + "_Teil");
  if (!wahl) return abgebrochen(k);
  k.Einst.LetzteDatei = wahl->Pfad;
  k.Ob.Titel_Setzen("NC-ZAM " + wahl->Pfad);
  return schreiben(k, j, wahl->Pfad, true, Jobzeilen::Markierte);
}

bool Job_Sichern(Kern& k, Jobzustand& j) {
  if (!j.Datei.empty() && j.Datei == k.Einst.LetzteDatei) return schreiben(k, j, j.Datei, j.Gcodeform, Jobzeilen::Alle);
  return Job_Speichern_Unter(k, j);
}

void Jobbefehle_Registrieren(Kern& k, Jobzustand& j, Vorbereitungszustand& v) {
  k.Befehle.Registrieren(Befehl::Oeffnen, [&k, &j] { Job_Oeffnen(k, j); });
  k.Befehle.Registrieren(Befehl::Hinzufuegen, [&k, &j, &v] { Job_Hinzufuegen(k, j, v); });
  k.Befehle.Registrieren(Befehl::Speichern, [&k, &j] { Job_Speichern(k, j); });
  k.Befehle.Registrieren(Befehl::Speichern_unter, [&k, &j] { Job_Speichern_Unter(k, j); });
  k.Befehle.Registrieren(Befehl::Markierte_Speichern, [&k, &j] { Markierte_Speichern(k, j); });
}

}  // namespace nczam
