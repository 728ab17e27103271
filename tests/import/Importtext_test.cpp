// The import's file reading gives what the stored-text reader gives: text, decoding, errors.
#include "import/Importtext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Temp_Ordner.h"
#include "Testumgebung.h"
#include "core/Textdatei.h"

namespace nczam {
namespace {

TEST(Importtext, Wie_Textdatei_Lesen) {
  const auto ordner = std::filesystem::temp_directory_path() / ("nczam-importtext-" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const std::string lang(70000, 'x');  // beyond the first read and the ASCII run's 8-byte steps
  const std::string faelle[] = {
      "",
      "  0\nLINE\n",
      "\xEF\xBB\xBF  0\nLINE\n",         // byte order mark
      "abcdefghij\xC3\xA4 ok",           // UTF-8 after ASCII
      "abcdefghij\xE4 Windows",          // Windows-1252 after ASCII
      "\x80\x9F\xFF",                    // Windows-1252 from the start
      lang + "\xC3\xA4" + lang,
      lang + "\xE4",
      "abcdefg\xC3",                     // a cut-off UTF-8 sequence
  };
  int i = 0;
  for (const std::string& inhalt : faelle) {
    const auto pfad = ordner / ("f" + std::to_string(i++));
    std::ofstream(pfad, std::ios::binary) << inhalt;
    Fehlerzustand f1, f2;
    const auto erwartet = Textdatei_Lesen(pfad, f1);
    auto gelesen = Importtext::Lesen(pfad, f2);
    ASSERT_TRUE(erwartet && gelesen) << i;
    // A moved text still shows its bytes (a converted one lives in the moved string).
    const Importtext verschoben(std::move(*gelesen));
    EXPECT_EQ(verschoben.Text(), *erwartet) << i;
  }
  // A missing file gets the number the stored-text reader gives it.
  for (const auto& pfad : {ordner / "fehlt", ordner / "fehlt" / "auch"}) {
    Fehlerzustand f1, f2;
    EXPECT_FALSE(Textdatei_Lesen(pfad, f1));
    EXPECT_FALSE(Importtext::Lesen(pfad, f2));
    EXPECT_EQ(f1.Nummer, f2.Nummer) << pfad;
    EXPECT_EQ(f2.Beschreibung, "Datei " + pfad.string() + ": Die Datei gibt es nicht.");
  }
  std::filesystem::remove_all(ordner);
}

// What is not a readable text file is refused by the check and by the reading alike, at once
// and with its own message; a named pipe is never opened (opening it would wait for a writer).
TEST(Importtext, Was_keine_lesbare_Datei_ist) {
  const test::Temp_Ordner o;
  const auto pfad = [&](const char* name) { return o.Pfad() / name; };
  ASSERT_EQ(::mkfifo(pfad("pipe.dxf").c_str(), 0600), 0);
  test::Datei_Anlegen(pfad("leer.dxf"), "");
  test::Datei_Anlegen(pfad("blank.plt"), " \r\n\t\r\n");
  test::Datei_Anlegen(pfad("bild.dxf"), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  test::Datei_Anlegen(pfad("binaer.dxf"), std::string("AutoCAD Binary DXF\r\n\x1A\0", 22));
  std::filesystem::create_directory(pfad("ordner.dxf"));
  const struct {
    std::filesystem::path datei;
    long nummer;
    const char* text;  // after "Datei NAME: "
    bool lesen_scheitert;  // Importtext::Lesen refuses it too (it does not look at the content)
  } faelle[] = {
      {pfad("fehlt.dxf"), 53, "Die Datei gibt es nicht.", true},
      {pfad("ordner.dxf"), 52, "Das ist ein Ordner, keine Datei.", true},
      {pfad("pipe.dxf"), 68, "Das ist eine benannte Pipe (FIFO), keine Datei; sie wird nicht geöffnet.", true},
      {"/dev/null", 68, "Das ist ein Gerät, keine Datei.", true},
      {pfad("leer.dxf"), 321, "Die Datei ist leer.", false},
      {pfad("blank.plt"), 321, "Die Datei ist leer.", false},
      {pfad("bild.dxf"), 321, "Die Datei enthält Binärdaten (Nullbytes), keine Zeichnung als Text.", false},
      {pfad("binaer.dxf"), 321, "Das ist eine binäre DXF-Datei; gelesen wird DXF als Text (ASCII-DXF).", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei.string());
    Fehlerzustand pruefung, lesen;
    EXPECT_FALSE(Importdatei_Pruefen(f.datei, pruefung));
    EXPECT_EQ(pruefung.Nummer, f.nummer);
    EXPECT_EQ(pruefung.Beschreibung, "Datei " + f.datei.string() + ": " + f.text);
    EXPECT_EQ(!Importtext::Lesen(f.datei, lesen), f.lesen_scheitert);
    if (f.lesen_scheitert) {
      EXPECT_EQ(lesen.Beschreibung, pruefung.Beschreibung);
    }
  }

  // An unreadable file. root reads it anyway (and so does the import then); the message for
  // everyone else is the one the system's "permission denied" gives.
  test::Datei_Anlegen(pfad("gesperrt.plt"), "PU0,0;PD10,10;");
  std::filesystem::permissions(pfad("gesperrt.plt"), std::filesystem::perms::none);
  Fehlerzustand gesperrt;
  if (::geteuid() == 0) {
    EXPECT_TRUE(Importdatei_Pruefen(pfad("gesperrt.plt"), gesperrt)) << gesperrt.Beschreibung;
    EXPECT_TRUE(Importtext::Lesen(pfad("gesperrt.plt"), gesperrt));
  } else {
    EXPECT_FALSE(Importdatei_Pruefen(pfad("gesperrt.plt"), gesperrt));
    EXPECT_EQ(gesperrt.Nummer, 70);
    EXPECT_EQ(gesperrt.Beschreibung,
              "Datei " + pfad("gesperrt.plt").string() + ": Keine Berechtigung, die Datei zu lesen.");
  }
  Fehlerzustand verweigert;
  Dateifehler_Setzen(verweigert, "a.plt", EACCES);
  EXPECT_EQ(verweigert.Nummer, 70);
  EXPECT_EQ(verweigert.Beschreibung, "Datei a.plt: Keine Berechtigung, die Datei zu lesen.");
  std::filesystem::permissions(pfad("gesperrt.plt"), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace nczam
