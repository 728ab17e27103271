// The import's file reading gives what the stored-text reader gives: text, decoding, errors.
#include "import/Importtext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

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
  for (const auto& pfad : {ordner / "fehlt", ordner / "fehlt" / "auch", ordner}) {
    Fehlerzustand f1, f2;
    EXPECT_FALSE(Textdatei_Lesen(pfad, f1));
    EXPECT_FALSE(Importtext::Lesen(pfad, f2));
    EXPECT_EQ(f1.Nummer, f2.Nummer) << pfad;
    EXPECT_NE(f2.Nummer, 0);
  }
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace nczam
