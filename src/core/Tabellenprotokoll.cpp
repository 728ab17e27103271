// The change record of the point table: what each change overwrote, kept small, and played back in reverse.
#include "core/Tabellenprotokoll.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <new>
#include <utility>

namespace nczam {

namespace {

template <class... F>
struct Faelle : F... {
  using F::operator()...;
};

}  // namespace

std::size_t Tabellenprotokoll::Bytes(const Eintrag& e) {
  return sizeof(Eintrag) +
         std::visit(Faelle{
                        [](const Lauf& l) { return l.Alt.capacity() * sizeof(std::uint64_t); },
                        [](const Verschoben&) { return std::size_t{0}; },
                        [](const Eingefuegt&) { return std::size_t{0}; },
                        [](const Eingesetzt& z) { return z.Zeilen.capacity() * sizeof(long); },
                        [](const Entfernt& z) {
                          return z.Zeilen.capacity() * sizeof(long) + z.Inhalt.capacity() * sizeof(Punktzeile);
                        },
                        [](const Umgeordnet& u) { return u.Quelle.capacity() * sizeof(long); },
                        [](const Umgekehrt&) { return std::size_t{0}; },
                        [](const Ersetzt& z) {
                          // Each cell at most 8 bytes: an upper bound without asking the columns.
                          std::size_t b = sizeof(Punkttabelle);
                          if (z.Vorher) {
                            for (int s = 0; s < Spaltenanzahl; ++s)
                              b += static_cast<std::size_t>(z.Vorher->Zeilenanzahl()) * z.Vorher->Spaltenbreite(s);
                          }
                          return b;
                        },
                    },
                    e);
}

bool Tabellenprotokoll::neu() {
  if (ersetzt_ || unvollstaendig_) return false;
  offen_.fill(-1);
  return true;
}

void Tabellenprotokoll::hinzufuegen(Eintrag e) {
  bytes_ += Bytes(e);
  eintraege_.push_back(std::move(e));
}

void Tabellenprotokoll::Zelle(long zeile, int spalte, std::uint64_t alt) {
  if (ersetzt_ || unvollstaendig_) return;
  try {
    const auto s = static_cast<std::size_t>(spalte);
    const long offen = offen_[s];
    if (offen >= 0) {
      auto* l = std::get_if<Lauf>(&eintraege_[static_cast<std::size_t>(offen)]);
      if (l != nullptr && l->Erste + static_cast<long>(l->Alt.size()) == zeile) {
        const std::size_t vorher = l->Alt.capacity();
        l->Alt.push_back(alt);
        bytes_ += (l->Alt.capacity() - vorher) * sizeof(std::uint64_t);
        return;
      }
    }
    Lauf l{spalte, zeile, {}};
    l.Alt.reserve(4);
    l.Alt.push_back(alt);
    hinzufuegen(std::move(l));
    offen_[s] = static_cast<long>(eintraege_.size()) - 1;
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Zellen(int spalte, long erste, std::span<const std::uint64_t> alt) {
  if (!neu()) return;
  try {
    hinzufuegen(Lauf{spalte, erste, std::vector<std::uint64_t>(alt.begin(), alt.end())});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Verschiebung(int spalte, long erste, long letzte, double um) {
  if (!neu()) return;
  try {
    hinzufuegen(Verschoben{spalte, erste, letzte, um});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Einfuegung(long erste, long anzahl) {
  if (ersetzt_ || unvollstaendig_) return;
  try {
    // Rows appended one by one make one entry.
    if (!eintraege_.empty()) {
      if (auto* e = std::get_if<Eingefuegt>(&eintraege_.back()); e != nullptr && e->Erste + e->Anzahl == erste) {
        e->Anzahl += anzahl;
        return;
      }
    }
    neu();
    hinzufuegen(Eingefuegt{erste, anzahl});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Einsetzung(std::span<const long> zeilen) {
  if (!neu()) return;
  try {
    hinzufuegen(Eingesetzt{std::vector<long>(zeilen.begin(), zeilen.end())});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Entfernung(const std::vector<bool>& weg, std::size_t erste) {
  if (!neu()) return;
  try {
    Entfernt e;
    for (std::size_t i = erste; i < weg.size(); ++i)
      if (weg[i]) e.Zeilen.push_back(static_cast<long>(i) + 1);
    e.Inhalt.reserve(e.Zeilen.size());
    for (const long r : e.Zeilen) e.Inhalt.push_back(tabelle_.Zeile_Roh(r));
    hinzufuegen(std::move(e));
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Umordnung(std::span<const long> quelle, int erste_spalte, int letzte_spalte) {
  if (!neu()) return;
  try {
    hinzufuegen(Umgeordnet{std::vector<long>(quelle.begin(), quelle.end()), erste_spalte, letzte_spalte});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Umkehrung(long erste, long letzte) {
  if (!neu()) return;
  try {
    hinzufuegen(Umgekehrt{erste, letzte});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Ersetzung() {
  if (!neu()) return;
  try {
    // A copy starts without a record: this does not come back here.
    hinzufuegen(Ersetzt{std::make_unique<Punkttabelle>(tabelle_)});
    ersetzt_ = true;
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Nummerierung_Vorher() {
  nr_vorher_.clear();
  if (ersetzt_ || unvollstaendig_) return;
  try {
    nr_vorher_.resize(static_cast<std::size_t>(tabelle_.Zeilenanzahl()));
    tabelle_.Zellen_Roh_Lesen(NR, 1, tabelle_.Zeilenanzahl(), nr_vorher_.data());
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Nummerierung_Nachher() {
  if (!neu()) {
    nr_vorher_ = {};
    return;
  }
  try {
    const std::size_t n = nr_vorher_.size();
    constexpr std::size_t kBlock = 4096;
    std::vector<std::uint64_t> jetzt(std::min(n, kBlock));
    // The runs of changed cells, found block by block.
    std::size_t lauf_anfang = n;
    auto abschliessen = [&](std::size_t ende) {
      if (lauf_anfang == n) return;
      hinzufuegen(Lauf{NR, static_cast<long>(lauf_anfang) + 1,
                       std::vector<std::uint64_t>(nr_vorher_.begin() + static_cast<std::ptrdiff_t>(lauf_anfang),
                                                  nr_vorher_.begin() + static_cast<std::ptrdiff_t>(ende))});
      lauf_anfang = n;
    };
    for (std::size_t von = 0; von < n; von += kBlock) {
      const std::size_t bis = std::min(n, von + kBlock);
      tabelle_.Zellen_Roh_Lesen(NR, static_cast<long>(von) + 1, static_cast<long>(bis), jetzt.data());
      for (std::size_t i = von; i < bis; ++i) {
        const bool anders = jetzt[i - von] != nr_vorher_[i];
        if (anders && lauf_anfang == n) lauf_anfang = i;
        if (!anders) abschliessen(i);
      }
    }
    abschliessen(n);
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
  nr_vorher_ = {};
}

bool Tabellenprotokoll::Zeilen_Geaendert() const {
  for (const Eintrag& e : eintraege_)
    if (!std::holds_alternative<Lauf>(e) && !std::holds_alternative<Verschoben>(e)) return true;
  return false;
}

bool Tabellenprotokoll::Nur_Spalten(std::uint32_t spalten) const {
  for (const Eintrag& e : eintraege_) {
    int s = -1;
    if (const auto* l = std::get_if<Lauf>(&e)) s = l->Spalte;
    if (const auto* v = std::get_if<Verschoben>(&e)) s = v->Spalte;
    if (s < 0 || ((spalten >> s) & 1U) == 0) return false;
  }
  return true;
}

std::vector<Tabellenprotokoll::Eintrag> Tabellenprotokoll::Entnehmen() {
  std::vector<Eintrag> e = std::move(eintraege_);
  Verwerfen();
  return e;
}

void Tabellenprotokoll::Verwerfen() {
  eintraege_.clear();
  eintraege_.shrink_to_fit();
  offen_.fill(-1);
  ersetzt_ = false;
  unvollstaendig_ = false;
  bytes_ = 0;
  nr_vorher_ = {};
}

void Tabellenprotokoll::Zuruecknehmen(Punkttabelle& t, std::vector<Eintrag>& eintraege) {
  for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
    std::visit(
        Faelle{
            [&t](Lauf& l) { t.Zellen_Roh_Schreiben(l.Spalte, l.Erste, l.Alt); },
            [&t](const Verschoben& v) {
              if (t.Ganzzahlen_Verschieben(v.Spalte, v.Erste, v.Letzte, -v.Um)) return;
              // The column has widened since: the same shift cell by cell (each a whole number).
              std::vector<std::uint64_t> z(static_cast<std::size_t>(v.Letzte - v.Erste + 1));
              t.Zellen_Roh_Lesen(v.Spalte, v.Erste, v.Letzte, z.data());
              for (std::uint64_t& c : z) {
                if (!zellkodierung::Ist_Zahl(c)) continue;
                double d = std::bit_cast<double>(c) - v.Um;
                if (d == 0) d = 0.0;
                c = std::bit_cast<std::uint64_t>(d);
              }
              t.Zellen_Roh_Schreiben(v.Spalte, v.Erste, z);
            },
            [&t](const Eingefuegt& e) {
              std::vector<long> zeilen(static_cast<std::size_t>(e.Anzahl));
              for (long i = 0; i < e.Anzahl; ++i) zeilen[static_cast<std::size_t>(i)] = e.Erste + i;
              t.Zeilen_Entfernen(zeilen);
            },
            [&t](const Eingesetzt& e) { t.Zeilen_Entfernen(e.Zeilen); },
            [&t](const Entfernt& e) { t.Zeilen_Einsetzen(e.Zeilen, e.Inhalt); },
            [&t](const Umgeordnet& u) {
              std::vector<long> zurueck(u.Quelle.size());
              for (std::size_t i = 0; i < u.Quelle.size(); ++i)
                zurueck[static_cast<std::size_t>(u.Quelle[i] - 1)] = static_cast<long>(i) + 1;
              if (u.Erste_Spalte == 0 && u.Letzte_Spalte == Spaltenanzahl - 1)
                t.Zeilen_Umordnen(zurueck);
              else
                t.Zellen_Umordnen(zurueck, u.Erste_Spalte, u.Letzte_Spalte);
            },
            [&t](const Umgekehrt& u) { t.Zeilen_Umkehren(u.Erste, u.Letzte); },
            [&t](Ersetzt& e) {
              // The present table goes to the record as the replaced one, the kept one comes
              // back: two moves, no copy.
              Tabellenprotokoll* const p = t.Protokoll();
              t.Protokoll_Setzen(nullptr);
              auto jetzt = std::make_unique<Punkttabelle>(std::move(t));
              t = std::move(*e.Vorher);
              t.Protokoll_Setzen(p);
              if (p != nullptr && p->neu()) {
                p->hinzufuegen(Ersetzt{std::move(jetzt)});
                p->ersetzt_ = true;
              }
            },
        },
        *it);
  }
}

}  // namespace nczam
