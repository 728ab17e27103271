// The header and footer files: their fields, reading a missing file, writing the editor's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "gcode/Kopf_Fuss_Datei.h"
#include "gcode/Kopf_Fuss_Editor.h"

namespace nczam {
namespace {

using Felder = std::vector<std::string>;

TEST(Kopf_Fuss_Datei, Felder_enden_an_Komma_und_Zeilenende) {
  struct Fall {
    const char* name;
    std::string text;
    Felder felder;
  };
  // Comma, CR, LF or CR LF end a field; leading blanks and tabs go, trailing ones stay; quotes
  // keep a comma, text after the closing quote up to the next comma is dropped, an unclosed quote
  // runs to the end; a final line end adds no empty field.
  const Fall faelle[] = {
      {"Komma teilt", "G17,G90\r\n", {"G17", "G90"}},
      {"Zeilen", "G17\r\nG90\r\nM3", {"G17", "G90", "M3"}},
      {"nur LF und CR", "A\nB\rC\n", {"A", "B", "C"}},
      {"Blanks vorn weg, hinten bleiben", "  G0 X1  ,\tY2\r\n", {"G0 X1  ", "Y2"}},
      {"Anführungszeichen mit Komma", "\"(Kopf, Teil 1)\",G90\r\n", {"(Kopf, Teil 1)", "G90"}},
      {"Rest nach dem Schlusszeichen fällt weg", "\"A\" B,C\r\n", {"A", "C"}},
      {"offenes Anführungszeichen", "\"A,B", {"A,B"}},
      {"leere Zeile ist ein leeres Feld", "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"leerer Text", "", {}},
  };
  for (const auto& f : faelle) EXPECT_EQ(Kopf_Fuss_Felder(f.text), f.felder) << f.name;
}

TEST(Kopf_Fuss_Datei, Fehlende_Datei_gibt_keine_Felder_und_Geschriebenes_kommt_zurueck) {
  test::Testumgebung u;
  const auto kopf = Kopf_Fuss_Pfad(u.p.Orte, Kopf_oder_Fuss::Kopf);
  EXPECT_EQ(kopf.filename(), "NC-ZAM-G-codeKopf.INI");
  EXPECT_EQ(Kopf_Fuss_Pfad(u.p.Orte, Kopf_oder_Fuss::Fuss).filename(), "NC-ZAM-G-codeFuss.INI");
  // A missing file reads as an empty list, not as a failure, and leaves no error pending.
  ASSERT_TRUE(Kopf_Fuss_Lesen(kopf, u.p.Fehler).has_value());
  EXPECT_TRUE(Kopf_Fuss_Lesen(kopf, u.p.Fehler)->empty());
  EXPECT_FALSE(u.p.Fehler.Anstehend());

  // Writing turns LF into CR LF, ends the last line with one and stores ü as 0xFC; reading back
  // splits "G90,G94" at its comma.
  ASSERT_TRUE(Kopf_Fuss_Schreiben(kopf, "G17 G21\nG90,G94\r\n(Werkstück)", u.p.Fehler));
  EXPECT_EQ(test::Datei_Bytes(kopf), "G17 G21\r\nG90,G94\r\n(Werkst\xFC" "ck)\r\n");
  EXPECT_EQ(*Kopf_Fuss_Lesen(kopf, u.p.Fehler), (Felder{"G17 G21", "G90", "G94", "(Werkstück)"}));
}

// A first start finds no footer: the editor and the start-up write it with the program end; a
// footer the user has, even an empty one, stays as it is.
TEST(Kopf_Fuss_Editor, Fehlender_Fuss_beginnt_mit_M30) {
  test::Testumgebung u;
  const auto fuss = Kopf_Fuss_Pfad(u.p.Orte, Kopf_oder_Fuss::Fuss);
  EXPECT_EQ(Kopf_Fuss_Laden(u.p, Kopf_oder_Fuss::Kopf), "");
  // Loading a missing footer gives M30 and creates the file with it, while a missing header loads
  // as empty text.
  EXPECT_EQ(Kopf_Fuss_Laden(u.p, Kopf_oder_Fuss::Fuss), "M30");
  EXPECT_EQ(test::Datei_Bytes(fuss), "M30\r\n");
  std::filesystem::remove(fuss);
  ASSERT_TRUE(Fussdatei_Anlegen(u.p.Orte, u.p.Fehler));
  EXPECT_EQ(test::Datei_Bytes(fuss), "M30\r\n");
  // An existing empty footer is kept: Fussdatei_Anlegen leaves it and loading gives "".
  test::Datei_Anlegen(fuss, "");
  ASSERT_TRUE(Fussdatei_Anlegen(u.p.Orte, u.p.Fehler));
  EXPECT_EQ(Kopf_Fuss_Laden(u.p, Kopf_oder_Fuss::Fuss), "");
  EXPECT_TRUE(u.ob.Meldungen.empty());
}

TEST(Kopf_Fuss_Editor, Buchstaben_werden_gross_ausser_einigen_und_nach_der_Klammer) {
  const auto tippen = [](const std::u32string& tasten) {
    bool klammer = false;
    std::u32string text;
    // The flag klammer lives across calls; the second argument is true only for the line end.
    for (const char32_t c : tasten) text += Kopf_Fuss_Zeichen(c, c == U'\n', klammer);
    return text;
  };
  // All letters turn upper except o, q, r and s; after "(" letters stay as typed up to the line
  // end, past ")", and ä, ö pass unchanged.
  EXPECT_TRUE(tippen(U"abcdefghijklmnopqrstuvwxyz") == U"ABCDEFGHIJKLMNoPqrStUVWXYZ");
  EXPECT_TRUE(tippen(U"g1 (abc) x\nx1 äö") == U"G1 (abc) x\nX1 äö");
  std::u32string direkt;
  for (char32_t c = U'a'; c <= U'z'; ++c) direkt += Direktbefehl_Zeichen(c);
  // Direct commands also keep n lowercase.
  EXPECT_TRUE(direkt == U"ABCDEFGHIJKLMnoPqrStUVWXYZ");
}

}  // namespace
}  // namespace nczam
