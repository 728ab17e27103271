// The import procedure of the menu commands: bad files of every kind with the message each
// gets, the old drawing kept whole after a failed import, the hints window, the file endings.
#include "import/Importbefehle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Goldene_Dateien.h"
#include "Testumgebung.h"
#include "import/Import_DXF_Modul.h"
#include "import/Import_HPGL_Modul.h"

namespace nczam {
namespace {

const std::filesystem::path kFaelle = NCZAM_FAELLE;

std::string csv(const Punkttabelle& t) {
  std::string text;
  for (long r = 1; r <= t.Zeilenanzahl(); ++r) {
    for (int s = 0; s < Spaltenanzahl; ++s) (text += s ? "," : "") += t.Zelle(r, s);
    text += '\n';
  }
  return text;
}

// The program's import commands with a drawing in memory, and what it takes to see that a
// failed import left everything as it was.
struct Importumgebung : test::Testumgebung {
  Vorbereitungszustand vorbereitung;
  int folgen = 0;
  Importzustand import{[this] { ++folgen; }};
  Importumgebung() {
    Importbefehle_Registrieren(p, vorbereitung, import);
    p.Einst.LetzterImportpfad = "/home/a/alt.dxf";
  }

  // Runs the menu command of the file's format on it; true when the import succeeded.
  bool importieren(const std::filesystem::path& datei) {
    const auto format = Zeichnungsformat_nach_Endung(datei);
    EXPECT_TRUE(format) << datei;
    ob.Dateiantworten.push_back(Dateiauswahl{datei.string(), 1});
    const int vorher = folgen;
    p.Befehle.Ausfuehren(*format == Zeichnungsformat::HPGL  ? Befehl::Import_HPGL
                         : *format == Zeichnungsformat::DXF ? Befehl::Import_DXF
                                                            : Befehl::Import_GCode);
    return folgen > vorher;
  }

  struct Stand {
    std::string tabelle, anzahl, datei, titel;
    std::uint64_t aenderungen;
    long objekt, zeile, farbe;
    double x_klein, x_gross, y_klein, y_gross;
  };
  Stand stand() const {
    const auto& a = vorbereitung.Ausdehnung;
    const auto feld = anzeige.Felder.find(Feld::Anzahl);
    return {csv(p.Tabelle), feld == anzeige.Felder.end() ? "" : feld->second, p.Einst.LetzteDatei, ob.Titel,
            p.Tabelle.Aenderungsstand(), p.Tabelle.AktuellesObjekt, p.Tabelle.AktuelleZeile,
            import.DXF_Farbe, a.X.Kleinste, a.X.Groesste, a.Y.Kleinste, a.Y.Groesste};
  }
};

void erwarte_gleich(const Importumgebung::Stand& vorher, const Importumgebung::Stand& nachher) {
  EXPECT_EQ(nachher.tabelle, vorher.tabelle);
  EXPECT_EQ(nachher.anzahl, vorher.anzahl);
  EXPECT_EQ(nachher.datei, vorher.datei);
  EXPECT_EQ(nachher.titel, vorher.titel);
  EXPECT_EQ(nachher.aenderungen, vorher.aenderungen);
  EXPECT_EQ(nachher.objekt, vorher.objekt);
  EXPECT_EQ(nachher.zeile, vorher.zeile);
  EXPECT_EQ(nachher.farbe, vorher.farbe);
  EXPECT_EQ(nachher.x_klein, vorher.x_klein);
  EXPECT_EQ(nachher.x_gross, vorher.x_gross);
  EXPECT_EQ(nachher.y_klein, vorher.y_klein);
  EXPECT_EQ(nachher.y_gross, vorher.y_gross);
}

// A drawing of two objects in green (colour 3), read before each bad file.
const char* const kAlteZeichnung =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n 62\n3\n 10\n5\n 20\n5\n 11\n25\n 21\n5\n"
    "  0\nCIRCLE\n 10\n50\n 20\n50\n 40\n10\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Each bad file of the folder, read with an old drawing in memory: the messages the user sees
// (the folder's path left out) and whether the import went through. A failed import leaves the
// table (every cell, its change count and cursor), the extents, the DXF colour, the object
// count shown, the current file and the caption as they were; the follow-ups (contours, view,
// material dialog) do not run.
TEST(Zeichnung_Importieren, Schlechte_Dateien_und_ihre_Meldung) {
  const auto eingaben = test::Schlechte_Eingaben(kFaelle);
  ASSERT_FALSE(eingaben.empty());
  for (const auto& eingabe : eingaben) {
    SCOPED_TRACE(eingabe.filename().string());
    Importumgebung u;
    const auto alt = u.ordner.Pfad() / "alt.dxf";
    test::Datei_Anlegen(alt, kAlteZeichnung);
    ASSERT_TRUE(u.importieren(alt));
    u.ob.Meldungen.clear();
    const auto vorher = u.stand();

    const auto datei = u.ordner.Pfad() / eingabe.filename();
    std::filesystem::copy_file(eingabe, datei);
    const bool gelesen = u.importieren(datei);
    std::string spur;
    for (const auto& m : u.ob.Meldungen) spur += m.Titel + ": " + m.Text + "\n";
    for (char& c : spur)
      if (c == '\r') c = '\n';
    for (std::size_t i; (i = spur.find(u.ordner.Pfad().string() + "/")) != std::string::npos;)
      spur.erase(i, u.ordner.Pfad().string().size() + 1);
    spur += gelesen ? "gelesen\n" : "abgebrochen\n";
    EXPECT_TRUE(test::Wie_Erwartet(test::Erwartete_Meldung(eingabe), spur));
    if (!gelesen) erwarte_gleich(vorher, u.stand());
    EXPECT_EQ(u.anzeige.Overlay, "");
    EXPECT_FALSE(u.p.Fehler.Anstehend());
  }
}

// What cannot be kept in the folder: a folder, a named pipe (created here; it must not hang),
// a device, a missing file and an unreadable one. Each is refused at once with its own message,
// none of them "Datei ist schreibgeschützt", and everything stays as it was.
TEST(Zeichnung_Importieren, Was_keine_Datei_ist) {
  Importumgebung u;
  const auto pfad = [&](const char* name) { return u.ordner.Pfad() / name; };
  test::Datei_Anlegen(pfad("alt.dxf"), kAlteZeichnung);
  ASSERT_TRUE(u.importieren(pfad("alt.dxf")));
  std::filesystem::create_directory(pfad("ordner.dxf"));
  ASSERT_EQ(::mkfifo(pfad("pipe.plt").c_str(), 0600), 0);
  const struct {
    std::filesystem::path datei;
    const char* meldung;
  } faelle[] = {
      {pfad("ordner.dxf"), "Fehler #  52 wurde ausgelöst von NC-ZAM \rDatei %: Das ist ein Ordner, keine Datei."},
      {pfad("pipe.plt"),
       "Fehler #  68 wurde ausgelöst von NC-ZAM \rDatei %: Das ist eine benannte Pipe (FIFO), keine Datei; sie wird "
       "nicht geöffnet."},
      {pfad("fehlt.ngc"), "Fehler #  53 wurde ausgelöst von NC-ZAM \rDatei %: Die Datei gibt es nicht."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei.string());
    u.ob.Meldungen.clear();
    const auto vorher = u.stand();
    EXPECT_FALSE(u.importieren(f.datei));
    std::string meldung = f.meldung;
    meldung.replace(meldung.find('%'), 1, f.datei.string());
    ASSERT_EQ(u.ob.Meldungen.size(), 1u);
    EXPECT_EQ(u.ob.Meldungen[0].Text, meldung);
    EXPECT_EQ(u.ob.Meldungen[0].Text.find("schreibgeschützt"), std::string::npos);
    erwarte_gleich(vorher, u.stand());
  }

  // A device through the procedure itself (no menu ending needed).
  u.ob.Meldungen.clear();
  const auto vorher = u.stand();
  const Importergebnis e = Zeichnung_Importieren(u.p, u.vorbereitung, u.import, {"/dev/null", Zeichnungsformat::HPGL});
  EXPECT_FALSE(e.Gelesen);
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Fehler #  68 wurde ausgelöst von NC-ZAM \rDatei /dev/null: Das ist ein Gerät, keine Datei.");
  erwarte_gleich(vorher, u.stand());

  // An unreadable file: refused for a user; root may read it, and then it imports.
  test::Datei_Anlegen(pfad("gesperrt.plt"), "IN;SP1;PU0,0;PD100,0,100,100;");
  std::filesystem::permissions(pfad("gesperrt.plt"), std::filesystem::perms::none);
  u.ob.Meldungen.clear();
  const bool gelesen = u.importieren(pfad("gesperrt.plt"));
  if (::geteuid() == 0) {
    EXPECT_TRUE(gelesen);
    EXPECT_TRUE(u.ob.Meldungen.empty());
  } else {
    EXPECT_FALSE(gelesen);
    ASSERT_EQ(u.ob.Meldungen.size(), 1u);
    EXPECT_EQ(u.ob.Meldungen[0].Text, "Fehler #  70 wurde ausgelöst von NC-ZAM \rDatei " + pfad("gesperrt.plt").string() +
                                          ": Keine Berechtigung, die Datei zu lesen.");
  }
  std::filesystem::permissions(pfad("gesperrt.plt"), std::filesystem::perms::owner_all);
}

// A reader that passes something over or warns: after the import the window names the file,
// the types passed over with their counts and each warning on a line of its own; then the
// question and the follow-ups as always. Without anything to say, no window.
TEST(Zeichnung_Importieren, Hinweisfenster_nach_dem_Import) {
  Importumgebung u;
  Ansichtszustand ansicht;
  Verbindezustand verbinden;
  Verbindungsbefehle_Registrieren(u.p, u.import, ansicht, verbinden);
  u.import.DXF_Leser = [](Kern& k, long& farbe, Ausdehnungen& a, Importbericht& b) {
    b.Uebergehen("TEXT", 2);
    b.Uebergehen("HATCH");
    b.Warnen("Die Datei endet ohne EOF; gelesen ist, was davor steht.");
    return DXF_Datei_lesen(k, farbe, a);
  };
  const auto datei = u.ordner.Pfad() / "teil.dxf";
  test::Datei_Anlegen(datei, kAlteZeichnung);
  u.ob.Antworten = {Antwort::OK, Antwort::Nein};
  ASSERT_TRUE(u.importieren(datei));
  ASSERT_EQ(u.ob.Meldungen.size(), 2u);
  EXPECT_EQ(u.ob.Meldungen[0].Titel, "Importbericht");
  EXPECT_EQ(u.ob.Meldungen[0].Sym, Symbol::Information);
  EXPECT_EQ(u.ob.Meldungen[0].Kn, Knoepfe::OK);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Datei " + datei.string() +
                                        "\r  übergangen:           HATCH (1)\r  übergangen:           TEXT (2)\r"
                                        "Warnung: Die Datei endet ohne EOF; gelesen ist, was davor steht.");
  EXPECT_EQ(u.ob.Meldungen[1].Text, "Linien verbinden");
  EXPECT_EQ(u.p.Tabelle.Objektanzahl, 2);

  u.import.DXF_Leser = nullptr;
  u.ob.Meldungen.clear();
  ASSERT_TRUE(u.importieren(datei));
  ASSERT_EQ(u.ob.Meldungen.size(), 1u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Linien verbinden");
}

// A read error is named with the file in front of the reader's line; a file with only what
// the reader passes over is no drawing.
TEST(Zeichnung_Importieren, Lesefehler_nennen_Datei_und_Zeile) {
  EXPECT_EQ(Importfehler_Text("a.dxf", "Zeile 12: Zahl erwartet"), "Datei a.dxf, Zeile 12: Zahl erwartet");
  EXPECT_EQ(Importfehler_Text("a.dxf", "Überlauf"), "Datei a.dxf: Überlauf");
  EXPECT_EQ(Importfehler_Text("a.dxf", "Datei a.dxf: Die Datei ist leer."), "Datei a.dxf: Die Datei ist leer.");

  Importumgebung u;
  u.import.GCode_Leser = [](Kern& k, long&, Ausdehnungen&, Importbericht&) {
    k.Fehler.Setzen(Fehlernummer::Typen_unvertraeglich, "Zeile 3: X ohne Zahl");
    return false;
  };
  u.import.HPGL_Leser = [](Kern& k, long&, Ausdehnungen& a, Importbericht& b) {
    b.Uebergehen("LB", 3);
    return HPGL_Datei_lesen(k, a);  // a file of labels alone: start and end row
  };
  const auto nc = u.ordner.Pfad() / "teil.tap";
  const auto plt = u.ordner.Pfad() / "text.plt";
  test::Datei_Anlegen(nc, "G0 X0\nG1 X\n");
  test::Datei_Anlegen(plt, "IN;");
  EXPECT_FALSE(u.importieren(nc));
  EXPECT_FALSE(u.importieren(plt));
  ASSERT_EQ(u.ob.Meldungen.size(), 2u);
  EXPECT_EQ(u.ob.Meldungen[0].Text, "Fehler #  13 wurde ausgelöst von NC-ZAM \rDatei " + nc.string() + ", Zeile 3: X ohne Zahl");
  EXPECT_EQ(u.ob.Meldungen[1].Text, "Fehler #  321 wurde ausgelöst von NC-ZAM \rDatei " + plt.string() +
                                        ": Kein Objekt gefunden: Die Datei enthält nichts, was als HPGL gelesen werden "
                                        "kann. Übergangen: LB (3).");
}

TEST(Zeichnung_Importieren, Format_nach_Endung) {
  const struct {
    const char* datei;
    std::optional<Zeichnungsformat> format;
  } faelle[] = {
      {"a.plt", Zeichnungsformat::HPGL},  {"a.HPGL", Zeichnungsformat::HPGL}, {"a.Dxf", Zeichnungsformat::DXF},
      {"a.nc", Zeichnungsformat::GCode},   {"a.NC", Zeichnungsformat::GCode},  {"a.ngc", Zeichnungsformat::GCode},
      {"a.TAP", Zeichnungsformat::GCode},  {"a.gcode", Zeichnungsformat::GCode}, {"a.cnc", Zeichnungsformat::GCode},
      {"a.din", Zeichnungsformat::GCode},  {"a.txt", std::nullopt},           {"nc", std::nullopt},
      {"a.dxf.bak", std::nullopt},         {"a.gco", std::nullopt},
  };
  for (const auto& f : faelle) EXPECT_EQ(Zeichnungsformat_nach_Endung(f.datei), f.format) << f.datei;
}

}  // namespace
}  // namespace nczam
