// Stored text files: encodings, the item reader, value quoting and the atomic replace.
#include "core/Textdatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Testumgebung.h"
#include "core/Elementleser.h"

namespace nczam {
namespace {

// Reads until Element returns no value, which it does at the end of the text.
std::vector<std::string> alle_elemente(std::string text) {
  Elementleser leser(std::move(text));
  std::vector<std::string> elemente;
  while (auto e = leser.Element()) elemente.push_back(*e);
  return elemente;
}

TEST(Elementleser, Elemente_enden_an_Komma_und_Zeilenende) {
  using V = std::vector<std::string>;
  // Each case lists its expected items. CR LF, LF and a lone CR all end an item. Blanks and tabs
  // around an item go, but inner ones stay. A quoted item keeps its commas and drops any text
  // after the closing quote. An unclosed quote ends at the line end.
  const struct {
    const char* name;
    const char* text;
    V elemente;
  } faelle[] = {
      {"CR LF", "a\r\n 500 \r\nb", V{"a", "500", "b"}},
      {"LF und einzelnes CR", "a\nb\rc\n", V{"a", "b", "c"}},
      {"Leerzeile ist ein leeres Element", "a\r\n\r\nb\r\n", V{"a", "", "b"}},
      {"Kommas", "Anzeige Text:, 1 ,1\r\nx", V{"Anzeige Text:", "1", "1", "x"}},
      {"Blanks und Tabs", " \t LPT +2 Werte \t\r\n", V{"LPT +2 Werte"}},
      {"Anfuehrungszeichen", "\"C:\\a, b\" Rest,x\r\n\"\"\r\n", V{"C:\\a, b", "x", ""}},
      {"offenes Anfuehrungszeichen", "\"abc\r\nd", V{"abc", "d"}},
  };
  for (const auto& f : faelle) EXPECT_EQ(alle_elemente(f.text), f.elemente) << f.name;
}

TEST(Elementleser, Zeilen_Zahlelemente_und_Zeilennummer) {
  Elementleser leser("G5n Xnn Ynn Znn:\r\nG55 X1, Y2\r\n 12,5 \r\n 12,5E+20,7\r\n-3,x\r\n");
  EXPECT_EQ(leser.Zeile(), "G5n Xnn Ynn Znn:");
  EXPECT_EQ(leser.Zeile(), "G55 X1, Y2");
  EXPECT_EQ(leser.Zeilennummer(), 3);
  // Naechstes_Element does not move on, so Zahlelement below starts at the same "12".
  EXPECT_EQ(leser.Naechstes_Element(), "12");
  // Zahlelement joins a decimal comma, the digits after it and an exponent into one item.
  EXPECT_EQ(leser.Zahlelement(), "12,5");
  EXPECT_EQ(leser.Zahlelement(), "12,5E+20");  // the 7 after the next comma stays an item
  EXPECT_EQ(leser.Element(), "7");
  EXPECT_EQ(leser.Zahlelement(), "-3");  // "x" is no fraction
  EXPECT_EQ(leser.Element(), "x");
  // After the last line the file has ended, and both readers give no value.
  EXPECT_TRUE(leser.Dateiende());
  EXPECT_EQ(leser.Element(), std::nullopt);
  EXPECT_EQ(leser.Zeile(), std::nullopt);
}

TEST(Elementleser, Text_Wert_liest_sich_unveraendert_zurueck) {
  const std::vector<std::string> texte = {
      "/home/a", "/home/a,b", " a", "a ", "\"a", "a,\"b", "a\"b", "\"\"", "", "C:\\x, \"y\", z", "ä, ß",
  };
  // Each text must come back unchanged when followed by a line end and when followed by a comma.
  // Only texts that would otherwise be misread get quotes, and inner quotes are doubled.
  for (const auto& text : texte) {
    EXPECT_EQ(alle_elemente(Text_Wert(text) + "\r\n"), std::vector<std::string>{text}) << text;
    EXPECT_EQ(alle_elemente(Text_Wert(text) + ",x"), (std::vector<std::string>{text, "x"})) << text;
  }
  EXPECT_EQ(Text_Wert("/home/a"), "/home/a");
  EXPECT_EQ(Text_Wert("/home/a,b"), "\"/home/a,b\"");
  EXPECT_EQ(Text_Wert(" a"), "\" a\"");
  EXPECT_EQ(Text_Wert("a,\"b"), "\"a,\"\"b\"");
}

TEST(Textdatei, Kodierungen) {
  // Windows-1252 bytes and UTF-8 give the same text, and a UTF-8 byte order mark is dropped.
  EXPECT_EQ(Text_Dekodieren("Gr\xF6\xDF" "e \x80"), "Größe €");
  EXPECT_EQ(Text_Dekodieren("Größe €"), "Größe €");
  EXPECT_EQ(Text_Dekodieren("\xEF\xBB\xBF" "ä"), "ä");
  EXPECT_FALSE(Ist_Utf8("\xC3\x28"));
  EXPECT_FALSE(Ist_Utf8("\xC0\xAF"));          // overlong "/"
  EXPECT_FALSE(Ist_Utf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(Ist_Utf8("\xE2\x82"));          // cut short
  EXPECT_EQ(Utf8_zu_Win1252("äß€\xC2\x81"), "\xE4\xDF\x80\x81");
  EXPECT_EQ(Utf8_zu_Win1252("Ω"), std::nullopt);
  // Every single byte must survive the trip to UTF-8 and back.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8_zu_Win1252(Win1252_zu_Utf8(byte)), byte) << b;
  }
}

TEST(Textdatei, Schreiben_ersetzt_die_Datei_und_liest_sie_zurueck) {
  test::Temp_Ordner ordner;
  const auto datei = ordner.Pfad() / "a.INI";
  Fehlerzustand fehler;
  // The first write creates the file and the second replaces it.
  ASSERT_TRUE(Textdatei_Schreiben(datei, {"alt", "alt"}, fehler));
  ASSERT_TRUE(Textdatei_Schreiben(datei, {"Größe", "", "x"}, fehler));
  // Stored as Windows-1252 with CR LF after every line, the empty line included, and read back as
  // UTF-8.
  EXPECT_EQ(test::Datei_Bytes(datei), "Gr\xF6\xDF" "e\r\n\r\nx\r\n");
  EXPECT_EQ(Textdatei_Lesen(datei, fehler), "Größe\r\n\r\nx\r\n");
  EXPECT_FALSE(fehler.Anstehend());

  // A character without a Windows-1252 byte: the file is written in UTF-8 and reads back whole.
  ASSERT_TRUE(Textdatei_Schreiben(datei, {"Ω ä"}, fehler));
  EXPECT_EQ(test::Datei_Bytes(datei), "Ω ä\r\n");
  EXPECT_EQ(Textdatei_Lesen(datei, fehler), "Ω ä\r\n");
  // Only the file is left in the folder, so no temporary file remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.Pfad()), {}), 1);
}

TEST(Textdatei, Fehler_beim_Lesen_und_Schreiben) {
  test::Temp_Ordner ordner;
  Fehlerzustand fehler;
  // A missing file gives error 53; a folder in place of the file gives 75.
  EXPECT_EQ(Textdatei_Lesen(ordner.Pfad() / "fehlt.INI", fehler), std::nullopt);
  EXPECT_EQ(fehler.Nummer, 53);
  EXPECT_EQ(fehler.Beschreibung, "Datei nicht gefunden");
  EXPECT_EQ(Textdatei_Lesen(ordner.Pfad(), fehler), std::nullopt);  // a folder
  EXPECT_EQ(fehler.Nummer, 75);

  // Loeschen resets the error before each new check.
  fehler.Loeschen();
  EXPECT_FALSE(Textdatei_Schreiben(ordner.Pfad() / "fehlt" / "a.INI", {"x"}, fehler));
  EXPECT_EQ(fehler.Nummer, 75);
  EXPECT_EQ(fehler.Beschreibung, "Fehler beim Zugriff auf Pfad/Datei");

  // The target cannot be replaced (it is a folder): the temporary file is removed again.
  fehler.Loeschen();
  std::filesystem::create_directory(ordner.Pfad() / "b.INI");
  EXPECT_FALSE(Textdatei_Schreiben(ordner.Pfad() / "b.INI", {"x"}, fehler));
  EXPECT_EQ(fehler.Nummer, 75);
  // Only the folder named b.INI remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.Pfad()), {}), 1);
}

TEST(Textdatei, Symbolische_Verknuepfung_bleibt_erhalten) {
  test::Temp_Ordner ordner;
  const auto echt = ordner.Pfad() / "echt.INI";
  const auto link = ordner.Pfad() / "link.INI";
  Fehlerzustand fehler;
  ASSERT_TRUE(Textdatei_Schreiben(echt, {"alt"}, fehler));
  std::filesystem::create_symlink(echt, link);
  // Writing through the link changes the file it points to and leaves the link a link.
  ASSERT_TRUE(Textdatei_Schreiben(link, {"neu"}, fehler));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::Datei_Bytes(echt), "neu\r\n");
}

}  // namespace
}  // namespace nczam
