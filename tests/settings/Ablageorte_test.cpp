// Where the settings files are kept: explicit folder, portable copy, installed program.
#include "settings/Ablageorte.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "Temp_Ordner.h"

namespace nczam {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
class Variable {
 public:
  // Keeps the old value only when the variable was set, so the destructor can tell a set variable
  // apart from an unset one; a null wert unsets the variable for the test.
  Variable(const char* name, const char* wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt;
    if (wert)
      ::setenv(name, wert, 1);
    else
      ::unsetenv(name);
  }
  // Puts back the saved value, or unsets the variable if it had none before construction.
  ~Variable() {
    if (alt_)
      ::setenv(name_, alt_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // No copies: each copy would restore the old value again on its own destruction.
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  // Only the pointer is kept, so the name text must outlive the object; every use here passes a
  // string literal.
  const char* name_;
  std::optional<std::string> alt_;
};

// Members initialise in declaration order: the temporary folder first, then xdg beneath it, then
// the variable pointing at xdg. Destruction runs in reverse, so the variable is restored before
// the folder goes.
struct Ablage : ::testing::Test {
  test::Temp_Ordner tmp;
  fs::path xdg = tmp.Pfad() / "xdg";
  Variable xdg_variable{"XDG_CONFIG_HOME", xdg.c_str()};
  fs::path Benutzerordner() const { return xdg / "nc-zam"; }
};

TEST_F(Ablage, Tragbar_installiert_und_Systemordner) {
  // A copy in a writable folder of its own keeps its settings beside it; a folder of an
  // installation (bin beside share/nc-zam) and the system bin folders never do, writable or not.
  const fs::path tragbar = tmp.Pfad() / "tragbar";
  const fs::path installiert = tmp.Pfad() / "prefix" / "bin";
  fs::create_directories(tragbar / "hilfe");
  fs::create_directories(installiert);
  fs::create_directories(tmp.Pfad() / "prefix" / "share" / "nc-zam" / "hilfe");

  const struct {
    fs::path programmordner;
    bool installiert;
    fs::path erwartet;
  } faelle[] = {
      {tragbar, false, tragbar},
      {installiert, true, Benutzerordner()},
      {installiert / "..", false, installiert / ".."},  // the prefix itself is no bin folder
      {installiert / ".." / "bin", true, Benutzerordner()},
      {"/usr/bin", true, Benutzerordner()},
      {"/usr/local/bin", true, Benutzerordner()},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.programmordner.string());
    EXPECT_EQ(Installiertes_Programm(f.programmordner), f.installiert);
    const Ablageorte orte = Ablageorte_Bestimmen(f.programmordner, std::nullopt);
    // The program folder comes back as given, not normalised: installiert / ".." must compare
    // equal element by element.
    EXPECT_EQ(orte.Programmordner, f.programmordner);
    EXPECT_EQ(orte.Einstellungsordner, f.erwartet);
  }
  EXPECT_TRUE(fs::is_directory(Benutzerordner())) << "der Ordner je Benutzer wird angelegt";
}

TEST_F(Ablage, Angegebener_Ordner_geht_vor) {
  const fs::path installiert = tmp.Pfad() / "prefix" / "bin";
  fs::create_directories(installiert);
  fs::create_directories(tmp.Pfad() / "prefix" / "share" / "nc-zam");
  const fs::path eigen = tmp.Pfad() / "fraese1" / "neu";
  for (const fs::path& programmordner : {installiert, tmp.Pfad()}) {
    const Ablageorte orte = Ablageorte_Bestimmen(programmordner, eigen);
    EXPECT_EQ(orte.Einstellungsordner, eigen);
  }
  // The explicit folder is created together with its missing parent fraese1, and the per-user
  // folder is never made.
  EXPECT_TRUE(fs::is_directory(eigen));
  EXPECT_FALSE(fs::exists(Benutzerordner()));
}

TEST_F(Ablage, Schreibgeschuetzter_Programmordner) {
  if (::geteuid() == 0) GTEST_SKIP() << "root darf auch in schreibgeschützte Ordner schreiben";
  const fs::path nur_lesen = tmp.Pfad() / "nur_lesen";
  fs::create_directories(nur_lesen);
  fs::permissions(nur_lesen, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(Ablageorte_Bestimmen(nur_lesen, std::nullopt).Einstellungsordner, Benutzerordner());
  // Gives the owner write permission back before the fixture's temporary folder is removed.
  fs::permissions(nur_lesen, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Ablage, Ohne_XDG_CONFIG_HOME_unter_HOME) {
  Variable ohne_xdg{"XDG_CONFIG_HOME", nullptr};
  Variable home{"HOME", tmp.Pfad().c_str()};
  EXPECT_EQ(Ablageorte_Bestimmen("/usr/bin", std::nullopt).Einstellungsordner,
            tmp.Pfad() / ".config" / "nc-zam");
  // Nested Variable objects restore in reverse: this one goes back to unset, then HOME, then the
  // fixture's XDG value. An empty XDG_CONFIG_HOME is expected to act like an unset one.
  Variable leer{"XDG_CONFIG_HOME", ""};
  EXPECT_EQ(Ablageorte_Bestimmen("/usr/bin", std::nullopt).Einstellungsordner,
            tmp.Pfad() / ".config" / "nc-zam");
}

}  // namespace
}  // namespace nczam
