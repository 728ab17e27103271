// The main window's logic: start-up and shut-down sequences, work modes, activation, help.
#include "app/Haubtprogramm_Ablauf.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "core/Achsformeln.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "edit/Bearbeitungsbefehle.h"
#include "edit/Objektbefehle.h"
#include "import/Importbefehle.h"
#include "jobfile/Jobbefehle.h"
#include "gcode/GCode_Online.h"
#include "gcode/Kopf_Fuss_Datei.h"
#include "milling/Fraesen_GCode.h"
#include "milling/Fraesen_NCPilot.h"
#include "ncpilot/NCP_Rahmen.h"
#include "ncpilot/Serielle_Schnittstelle.h"
#include "settings/Einstellungsdatei.h"
#include "settings/Positionsdatei.h"
#include "motion/Achsen.h"
#include "motion/Ausgabe.h"
#include "motion/Bewegungsbefehle.h"
#include "motion/Geschwindigkeiten.h"
#include "prep/Konturen_Berechnen.h"
#include "prep/Konturpruefung.h"
#include "view/Ansichtsbefehle.h"
#include "view/Bild_Verwaltung.h"
#include "view/Zoom.h"

namespace nczam {

namespace {

// Commands whose enabling the work mode swaps: off in point editing, on in contour editing.
constexpr std::array kKonturbefehle = {
    Befehl::Objekteinvor, Befehl::ObjektHinten, Befehl::ObjektKonturDrehen, Befehl::ObjektRichtung,
    Befehl::Opjekt_Punkt_als_Startpunkt_setzen,
};
// On in point editing, off in contour editing.
constexpr std::array kPunktbefehle = {
    Befehl::M_Punkt_minus,     Befehl::M_Punkt_Plus,      Befehl::M_Punkt_trennen,
    Befehl::M_Punkt_verbinden, Befehl::M_Punkt_verschieben, Befehl::M_Punkt_automatisch_verbinden,
    Befehl::M_Punkte_doppelte_loeschen, Befehl::OpjeckteSkalieren, Befehl::OpjeckteDrehen,
    Befehl::Opjektspiegeln,    Befehl::Objekt_kopieren,   Befehl::Objek_verschieben,
    Befehl::Objekt_Loeschen,
};
// Disabled at start until a job is loaded or imported.
constexpr std::array kJobbefehle = {Befehl::Hinzufuegen, Befehl::Speichern, Befehl::Speichern_unter,
                                    Befehl::Markierte_Speichern};

bool enthalten(const auto& liste, Befehl b) {
  for (Befehl e : liste)
    if (e == b) return true;
  return false;
}

}  // namespace

void Programm_Starten(Programm& p) {
  // 1. Tooltip of the page-zoom button.
  p.Ob.Tooltip_Setzen(Befehl::Seite_Knopf,
                      "linke Maus Tarte Ansicht Arbeitsbereich/ rechte Maus Taste Ansicht Maschinenbereich");
  // 2. The table's 24 columns are fixed by its type; it starts empty.
  p.Tabelle.Punkttabelle_Leeren();
  p.Shell.Gespeicherter_Stand = p.Tabelle.Aenderungsstand();
  // 3./4. Settings file (its defaults preset the last paths to the program's folder); the
  // settings reader ends by resetting the port outputs, on the chosen port.
  Einstellungen_Lesen(p);
  // The first start writes the G-code footer (the program end) beside the settings.
  {
    Fehlerzustand fuss_fehler;
    Fussdatei_Anlegen(p.Orte, fuss_fehler);
  }
  Port_Oeffnen(p, p.Bew, p.Bew.Portwahl, p.Bew.Echte_Uhr);
  Signale_Init(p, p.Bew);
  // 5. The five parameters start at "0" in every run.
  for (auto& r : p.Einst.R_Parameter) r.assign(1, '0');
  // 6. The driver tables are constants of the motion layer.
  // 7. No stop pending; path correction on; the view's pointer selects.
  p.Stopp.Abbruch = false;
  p.Stopp.Stopp_Anforderung = false;
  p.Bew.Bahnkorrektur = true;
  p.Ansicht.Zeigermodus = Zeiger_Waehlen;
  // 8. Outputs to idle.
  Signale_Init(p, p.Bew);
  // 9./10. Position file and read-outs.
  Positionen_Lesen(p);
  Positionen_Anzeigen(p, p.Bew);
  // Commands available from the start; the job commands wait for a loaded or imported job.
  for (const auto& angabe : Befehlstabelle()) {
    if (enthalten(kKonturbefehle, angabe.Id) || enthalten(kPunktbefehle, angabe.Id)) continue;
    p.Ob.Befehl_Freigeben(angabe.Id, !enthalten(kJobbefehle, angabe.Id));
  }
  p.Anzeige.Element_Zeigen(Element::Knopf_Bild_aktualisieren, false);
  // 11. Contour mode set, then toggled once: the program starts in point editing.
  p.Shell.Konturmodus = true;
  p.Anzeige.Modusknopf_Gedrueckt(false);
  Konturmodus_Umschalten(p);
  // 12./13. Status frames of the controller link and of the online G-code link.
  p.Anzeige.Element_Zeigen(Element::Rahmen_Empfangspuffer, p.Einst.Ausgabeform == 4);
  p.Anzeige.Element_Zeigen(Element::Rahmen_Daten_Emfangen, p.Einst.Ausgabeform == 7);
  // 14. Stored view options: numbers with zoom (which switches the numbers on), then numbers.
  Ansichtsoptionen_Anwenden(p);
  p.Ob.Befehl_Haken(Befehl::Bild_Aktualisieren_Aus, false);
  p.Ob.Titel_Setzen("NC ZAM");
  p.Anzeige.Feld_Setzen(Feld::Anzahl, "0");
  p.Anzeige.Feld_Setzen(Feld::Auswahl, "0");
  p.Anzeige.Feld_Setzen(Feld::PunktNr, "0");
  Fenster_Aktiviert(p);
  // 15. Undo from here on, in the memory the settings allow; the recent files.
  p.Rueckgaengig.Einschalten();
  p.Rueckgaengig.Grenze_Setzen(static_cast<std::size_t>(std::max(0L, p.Einst.Rueckgaengig_Speicher_MB)) * 1024 * 1024);
  p.Rueckgaengig.Leeren();
  Verlauf_Anzeigen(p);
  Zuletzt_Laden(p, p.Zuletzt);
}

void Verlauf_Schritt(Programm& p, bool wiederholen) {
  const std::uint64_t pool = p.Tabelle.Poolnummer();
  const bool ok = wiederholen ? p.Rueckgaengig.Wiederholen() : p.Rueckgaengig.Rueckgaengig();
  if (ok) {
    // The object count, and the view (from its unzoomed state when a whole table came back).
    const long n = p.Tabelle.Zeilenanzahl();
    p.Anzeige.Feld_Setzen(Feld::Anzahl, n >= 2 ? p.Tabelle.Zelle(n - 1, NR) : std::string("0"));
    if (p.Tabelle.Poolnummer() != pool) Ansicht_zuruecksetzen(p.Ansicht);
    Ansicht_neu_zeichnen(p, p.Ansicht);
    p.Rueckgaengig.Folgen_Verwerfen();
  }
  Verlauf_Anzeigen(p);
}

void Verbindung_Starten(Programm& p) {
  if (p.Einst.Ausgabeform == 4) NCP_Ausgabeform_Gewaehlt(p, p.NCP);
  if (p.Einst.Ausgabeform == 7 && p.Einst.GCode_in_Datei == 0) GCode_Verbindung_Oeffnen(p, p.GCode);
}

void Ausgabeform_Gewaehlt(Programm& p) {
  p.Anzeige.Element_Zeigen(Element::Rahmen_Empfangspuffer, p.Einst.Ausgabeform == 4);
  p.Anzeige.Element_Zeigen(Element::Rahmen_Daten_Emfangen, p.Einst.Ausgabeform == 7);
  if (p.Einst.Ausgabeform == 7) {
    p.NCP.Anzeige->Empfangspuffer(0);
    if (p.Einst.GCode_in_Datei == 0) GCode_Verbindung_Oeffnen(p, p.GCode);
    return;
  }
  NCP_Ausgabeform_Gewaehlt(p, p.NCP);
}

void Serielles_Ereignis(Programm& p, const std::string& text) {
  if (p.Einst.Ausgabeform != 4 || p.NCP.Oeffnet) {
    p.GCode.Protokoll.Eintragen(Verbindungsprotokoll::Richtung::Meldung, text);
    return;
  }
  if (p.NCP.Ereignismeldung_Offen) return;
  p.NCP.Ereignismeldung_Offen = true;
  p.Ob.Meldung(text, "", Symbol::Keins, Knoepfe::OK);
  p.NCP.Ereignismeldung_Offen = false;
}

void Fenster_Aktiviert(Kern& p) {
  p.Shell.Kreiszahl = Kreiszahl_Berechnen();
  p.Anzeige.Element_Zeigen(Element::Init_Knopf, p.Einst.Ausgabeform == 1 || p.Einst.Ausgabeform == 6);
  p.Pos.Ausgabe_Aktiv = true;
}

void Konturmodus_Umschalten(Kern& p) {
  const bool zur_kontur = !p.Shell.Konturmodus;
  p.Anzeige.Modusknopf_Gedrueckt(!zur_kontur);
  p.Ob.Tooltip_Setzen(Befehl::Konturanzeigen, zur_kontur ? "zur Punkt bearbeitung" : "zur Kontur bearbeitung");
  p.Anzeige.Element_Zeigen(Element::Punktwerkzeuge, !zur_kontur);
  p.Anzeige.Element_Zeigen(Element::Transformwerkzeuge, !zur_kontur);
  p.Anzeige.Element_Zeigen(Element::Objektwerkzeuge, zur_kontur);
  for (Befehl b : kKonturbefehle) p.Ob.Befehl_Freigeben(b, zur_kontur);
  for (Befehl b : kPunktbefehle) p.Ob.Befehl_Freigeben(b, !zur_kontur);
  if (zur_kontur) {
    Mauszeiger_Beschaeftigt(p, Zeiger_Beschaeftigt);
    p.Shell.Konturmodus = true;
    p.Ob.Befehl_Haken(Befehl::Konturanzeigen, true);
    // The corrected contours (the normal pointer follows below).
    if (!p.Tabelle.Leer()) Konturen_berechnen_und_pruefen(p);
  } else {
    p.Shell.Konturmodus = false;
    p.Ob.Befehl_Haken(Befehl::Konturanzeigen, false);
  }
  Mauszeiger_Beschaeftigt(p, Zeiger_Normal);
}

bool Schliessen_Erlaubt(Programm& p) {
  if (p.Tabelle.Leer() || p.Tabelle.Aenderungsstand() == p.Shell.Gespeicherter_Stand) return true;
  const Antwort a = p.Ob.Meldung(
      "Die Punkttabelle wurde geändert und ist nicht gespeichert.\rSollen die Änderungen gespeichert werden?",
      "NC ZAM", Symbol::Frage, Knoepfe::JaNeinAbbrechen);
  if (a == Antwort::Abbrechen) return false;
  return a == Antwort::Nein || Job_Sichern(p, p.Job);
}

void Programm_Beenden(Programm& p) {
  // 1. The serial link.
  NCP_Port_Schliessen(p.NCP);
  if (p.GCode.Port != nullptr && p.GCode.Port->Offen()) p.GCode.Port->Schliessen();
  // 2. Position file, 3. settings file; a failed write is reported, the shut-down goes on.
  if (!Positionen_Schreiben(p)) Fehlermeldung_Zeigen(p);
  if (!Einstellungen_Schreiben(p)) Fehlermeldung_Zeigen(p);
  // 4. Normal priority.
  Prioritaet_Setzen(p, p.Bew, false);
  // 5. Task bar.
  Taskleiste_Zeigen(p);
}

void Beenden_Vorbereiten(Kern& p) {
  Taskleiste_Zeigen(p);
  if (!Einstellungen_Schreiben(p)) Fehlermeldung_Zeigen(p);
}

void Shellbefehle_Registrieren(Programm& p) {
  // Drawing waits while the mode changes, then the view shows the new mode.
  auto modus_umschalten = [&p] {
    p.Ansicht.Neuzeichnen_aus = true;
    Konturmodus_Umschalten(p);
    p.Ansicht.Neuzeichnen_aus = false;
    Ansicht_neu_zeichnen(p, p.Ansicht);
  };
  p.Befehle.Registrieren(Befehl::Konturanzeigen, modus_umschalten);
  Ansichtsbefehle_Registrieren(p, p.Ansicht);
  Bearbeitungsbefehle_Registrieren(p, p.Ansicht);
  Objektbefehle_Registrieren(p, p.Ansicht, p.Vorbereitung);
  Punktbefehle_Registrieren(p, p.Ansicht, p.Verbinden);
  Importbefehle_Registrieren(p, p.Vorbereitung, p.Import);
  Verbindungsbefehle_Registrieren(p, p.Import, p.Ansicht, p.Verbinden);
  Bewegungsbefehle_Registrieren(p, p.Bew);
  Jobbefehle_Registrieren(p, p.Job, p.Vorbereitung);
  p.Befehle.Registrieren(Befehl::Rueckgaengig, [&p] { Verlauf_Schritt(p, false); });
  p.Befehle.Registrieren(Befehl::Wiederholen, [&p] { Verlauf_Schritt(p, true); });
  Zuletzt_Anbinden(p);
  // The milling run's route for the G-code output.
  GCode_Ausgabeweg_Einrichten(p, p.Bew, p.Fraes, p.GCode);
  // The moves and the milling run's route of the NC Pilot controller.
  NCP_Fahrhaken_Einrichten(p, p.Bew, p.NCP);
  NCP_Ausgabeweg_Einrichten(p, p.Bew, p.Fraes, p.NCP);
  // The contours again after a resize in contour editing; not while a long operation runs (it
  // lets window events run), whose own follow-ups recompute them.
  p.Ansicht.Konturen_Berechnen = [&p] {
    if (p.Shell.Beschaeftigt) return;
    Mauszeiger_Beschaeftigt(p, Zeiger_Beschaeftigt);
    Konturen_alle_berechnen(p);
    Mauszeiger_Beschaeftigt(p, Zeiger_Normal);
  };
  // After an import: the contours when they are shown, the view from its unzoomed state, then
  // the material dialog.
  p.Import.Nach_dem_Lesen = [&p] {
    if (p.Shell.Konturmodus) {
      Mauszeiger_Beschaeftigt(p, Zeiger_Beschaeftigt);
      Konturen_berechnen_und_pruefen(p);
      Mauszeiger_Beschaeftigt(p, Zeiger_Normal);
    }
    p.Ansicht.Neuzeichnen_aus = false;
    Ansicht_zuruecksetzen(p.Ansicht);
    Ansicht_neu_zeichnen(p, p.Ansicht);
    if (p.Vorbereitung.Materialdialog_Zeigen) p.Vorbereitung.Materialdialog_Zeigen();
  };
  // Loading a job: back to point editing first; the view from its unzoomed state afterwards.
  p.Job.Konturmodus_Umschalten = modus_umschalten;
  p.Job.Ansicht_Zuruecksetzen = [&p] {
    p.Ansicht.Neuzeichnen_aus = false;
    Ansicht_zuruecksetzen(p.Ansicht);
  };
  p.Job.Neu_Zeichnen = [&p] { Ansicht_neu_zeichnen(p, p.Ansicht); };
}

void Tabelle_Als_Gespeichert(Kern& p) { p.Shell.Gespeicherter_Stand = p.Tabelle.Aenderungsstand(); }

std::vector<std::filesystem::path> Hilfeordner(const std::filesystem::path& programmordner) {
  return {programmordner / "hilfe", programmordner / ".." / "share" / "nc-zam" / "hilfe"};
}

std::filesystem::path Hilfe_Startseite(const std::filesystem::path& programmordner) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  for (const fs::path& ordner : Hilfeordner(programmordner)) {
    const fs::path seite = ordner / "index.html";
    if (!fs::is_regular_file(seite, fehler)) continue;
    const fs::path kurz = fs::weakly_canonical(seite, fehler);
    return fehler ? seite : kurz;
  }
  return {};
}

}  // namespace nczam
