// The change record of the point table: what each change overwrote, kept small, and played back in reverse.
#include "core/Tabellenprotokoll.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <new>
#include <utility>

namespace nczam {

namespace {

// An overload set built from lambdas, so that one std::visit call can handle each entry kind.
template <class... F>
struct Faelle : F... {
  using F::operator()...;
};
// Spelled out: clang 14 deduces no template arguments of an aggregate by itself.
template <class... F>
Faelle(F...) -> Faelle<F...>;

}  // namespace

std::size_t Tabellenprotokoll::Bytes(const Eintrag& e) {
  // A size estimate: the fixed size of the variant plus the heap capacity that the entry owns. For
  // example, a Lauf with capacity 4 counts sizeof(Eintrag) + 32.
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
                        [](const Spaltenbild& b) { return b.Bytes + sizeof(Zellenspalte); },
                        [](const Ersetzt& z) {
                          // Each cell at most 8 bytes: an upper bound without asking the columns.
                          std::size_t b = sizeof(Punkttabelle);
                          // A null Vorher counts only the fixed table size.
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
  // Refused after a replacement or a failed record. Callers that move no row save neue_ab_ around
  // this call and restore it afterwards, because it is reset here.
  if (ersetzt_ || unvollstaendig_) return false;
  // Every open run ends, so the next cell write starts a new Lauf.
  offen_.fill(-1);
  // Rows moved or removed: which rows are new is no longer known by their place.
  neue_ab_ = kKeine_neuen;
  return true;
}

void Tabellenprotokoll::hinzufuegen(Eintrag e) {
  bytes_ += Bytes(e);
  eintraege_.push_back(std::move(e));
}

std::size_t Tabellenprotokoll::schwelle() const {
  // At least 4096 cells, or one thirty-second of the rows if that is more: 1,000,000 rows give
  // 31250, and 10,000 rows give 4096.
  return std::max<std::size_t>(4096, static_cast<std::size_t>(tabelle_.Zeilenanzahl()) / 32);
}

void Tabellenprotokoll::sichern(int spalte) {
  const auto s = static_cast<std::size_t>(spalte);
  auto bild = std::make_unique<Zellenspalte>(tabelle_.Spalte_Kopie(spalte));
  const std::size_t bytes = static_cast<std::size_t>(tabelle_.Zeilenanzahl()) * bild->Breite();
  hinzufuegen(Spaltenbild{spalte, std::move(bild), bytes});
  // Later writes to this column are skipped (see gesichert), and no run stays open in it.
  gesichert_ |= 1U << spalte;
  offen_[s] = -1;
}

void Tabellenprotokoll::Zelle(long zeile, int spalte, std::uint64_t alt) {
  // Nothing is recorded for a row at or after neue_ab_, since removing the appended rows takes it
  // back anyway; a column kept whole needs no record either.
  if (ersetzt_ || unvollstaendig_ || zeile >= neue_ab_ || gesichert(spalte)) return;
  try {
    const auto s = static_cast<std::size_t>(spalte);
    // Past the threshold the whole column is copied. It is copied before this write, because the
    // record hears each change before it happens.
    if (++gezaehlt_[s] > schwelle()) {
      sichern(spalte);
      return;
    }
    const long offen = offen_[s];
    if (offen >= 0) {
      auto* l = std::get_if<Lauf>(&eintraege_[static_cast<std::size_t>(offen)]);
      // The run is extended only when the row directly follows its end: a run with Erste 10 and
      // three values covers rows 10 to 12, so a write to row 13 extends it. Runs of different
      // columns can interleave, because offen_ is kept per column.
      if (l != nullptr && l->Erste + static_cast<long>(l->Alt.size()) == zeile) {
        const std::size_t vorher = l->Alt.capacity();
        l->Alt.push_back(alt);
        // Only the growth in capacity is added, so bytes_ keeps matching what Bytes would count.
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
    // Once a change fails to be recorded, every later change in the step is ignored too.
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Zellen(int spalte, long erste, std::span<const std::uint64_t> alt) {
  // A bulk write of old cells becomes a single Lauf.
  if (erste >= neue_ab_ || gesichert(spalte)) return;
  const long neue_ab = neue_ab_;
  if (!neu()) return;
  neue_ab_ = neue_ab;
  try {
    hinzufuegen(Lauf{spalte, erste, std::vector<std::uint64_t>(alt.begin(), alt.end())});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

// Only the shift amount is stored, not the cells; playback undoes the shift by applying -Um.
void Tabellenprotokoll::Verschiebung(int spalte, long erste, long letzte, double um) {
  if (gesichert(spalte)) return;
  const long neue_ab = neue_ab_;
  if (!neu()) return;
  neue_ab_ = neue_ab;
  try {
    hinzufuegen(Verschoben{spalte, erste, letzte, um});
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Einfuegung(long erste, long anzahl) {
  if (ersetzt_ || unvollstaendig_) return;
  try {
    // An append at the end lowers neue_ab_ to its first row. An insertion at or before neue_ab_
    // pushes it on by anzahl. For example, with 100 rows, appending 5 gives neue_ab_ 101, and then
    // inserting 2 at row 50 gives 103.
    const bool am_ende = erste == tabelle_.Zeilenanzahl() + 1;
    long neue_ab = neue_ab_;
    if (am_ende)
      neue_ab = std::min(neue_ab, erste);
    else if (erste <= neue_ab && neue_ab != kKeine_neuen)
      neue_ab += anzahl;
    // Rows appended one by one make one entry.
    if (!eintraege_.empty()) {
      // An append that continues the previous Eingefuegt widens that entry: {101, 5} followed by
      // an append at row 106 grows its Anzahl.
      if (auto* e = std::get_if<Eingefuegt>(&eintraege_.back()); e != nullptr && e->Erste + e->Anzahl == erste) {
        e->Anzahl += anzahl;
        neue_ab_ = neue_ab;
        return;
      }
    }
    // The return value is not needed here, since both of its refusal cases were already checked
    // above; neu resets neue_ab_, so the new value is set afterwards.
    neu();
    hinzufuegen(Eingefuegt{erste, anzahl});
    neue_ab_ = neue_ab;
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
    // The flags are 0-based and the stored rows 1-based, so weg = {false, true, false, true} gives
    // Zeilen {2, 4}. Indices below erste are not looked at.
    for (std::size_t i = erste; i < weg.size(); ++i)
      if (weg[i]) e.Zeilen.push_back(static_cast<long>(i) + 1);
    e.Inhalt.reserve(e.Zeilen.size());
    // The raw cells of each row are copied while the rows are still there.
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
  nr_vorher_.reset();
  // A column already kept whole needs no comparison.
  if (ersetzt_ || unvollstaendig_ || gesichert(NR)) return;
  try {
    // The column as it is, in its compact form: one copy of its bytes.
    nr_vorher_ = std::make_unique<Zellenspalte>(tabelle_.Spalte_Kopie(NR));
    nr_zeilen_ = tabelle_.Zeilenanzahl();
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
}

void Tabellenprotokoll::Nummerierung_Nachher() {
  std::unique_ptr<Zellenspalte> vorher = std::move(nr_vorher_);
  if (!vorher || ersetzt_ || unvollstaendig_) return;
  // Renumbering moves no row: the rows appended in this step stay new and need no record.
  const long neue_ab = neue_ab_;
  try {
    // Only rows that existed before the sweep and lie before the appended ones are compared; with
    // no rows appended, n equals nr_zeilen_.
    const auto n = static_cast<std::size_t>(std::max(0L, std::min(nr_zeilen_, neue_ab - 1)));
    std::vector<std::size_t> anfaenge, enden;  // the runs of changed cells
    std::size_t geaendert = 0;
    bool im_lauf = false;
    // Rows are read in chunks of at most 4096. When n is 0 the buffer is empty and the loop does
    // not run.
    std::vector<std::uint64_t> jetzt(std::min<std::size_t>(n, 4096));
    for (std::size_t von = 0; von < n; von += jetzt.size()) {
      const std::size_t bis = std::min(n, von + jetzt.size());
      tabelle_.Zellen_Roh_Lesen(NR, static_cast<long>(von) + 1, static_cast<long>(bis), jetzt.data());
      for (std::size_t i = von; i < bis; ++i) {
        const bool anders = jetzt[i - von] != vorher->Lesen(i);
        if (anders) ++geaendert;
        // Each switch between unchanged and changed cells opens or closes a run. For example,
        // changed 0-based rows 3, 4 and 7 give anfaenge {3, 7} and enden {5, 8}, which become runs
        // at rows 4 (two cells) and 8 (one cell).
        if (anders != im_lauf) (anders ? anfaenge : enden).push_back(i);
        im_lauf = anders;
      }
    }
    // A run that reaches the last compared row is closed at n.
    if (im_lauf) enden.push_back(n);
    // A sweep that changed nothing leaves the record untouched, open runs included.
    if (geaendert == 0) return;
    if (!neu()) return;
    if (geaendert > schwelle()) {
      // Most of the column changed: the column as it was, kept whole.
      const std::size_t bytes = static_cast<std::size_t>(nr_zeilen_) * vorher->Breite();
      // The copy taken before the sweep is kept itself, so no second copy of the column is made.
      hinzufuegen(Spaltenbild{NR, std::move(vorher), bytes});
      gesichert_ |= 1U << NR;
    } else {
      for (std::size_t l = 0; l < anfaenge.size(); ++l) {
        Lauf lauf{NR, static_cast<long>(anfaenge[l]) + 1, {}};
        lauf.Alt.reserve(enden[l] - anfaenge[l]);
        for (std::size_t i = anfaenge[l]; i < enden[l]; ++i) lauf.Alt.push_back(vorher->Lesen(i));
        hinzufuegen(std::move(lauf));
      }
    }
    // Restored, because neu cleared it.
    neue_ab_ = neue_ab;
  } catch (const std::exception&) {
    unvollstaendig_ = true;
  }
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
    // An entry with no column, or with a column outside the mask, gives false; with mask 0b101, a
    // Lauf in column 1 fails. An empty record gives true.
    if (s < 0 || ((spalten >> s) & 1U) == 0) return false;
  }
  return true;
}

std::vector<Tabellenprotokoll::Eintrag> Tabellenprotokoll::Entnehmen(std::size_t& bytes) {
  std::vector<Eintrag> e = std::move(eintraege_);
  Verwerfen();
  // Kept for long: without the room the vectors grew into.
  bytes = sizeof(e) + e.capacity() * sizeof(Eintrag);
  for (Eintrag& eintrag : e) {
    if (auto* l = std::get_if<Lauf>(&eintrag)) l->Alt.shrink_to_fit();
    bytes += Bytes(eintrag) - sizeof(Eintrag);
  }
  return e;
}

void Tabellenprotokoll::Verwerfen() {
  // Each field goes back to its starting value; shrink_to_fit also frees the vector's memory.
  eintraege_.clear();
  eintraege_.shrink_to_fit();
  offen_.fill(-1);
  ersetzt_ = false;
  unvollstaendig_ = false;
  bytes_ = 0;
  nr_vorher_.reset();
  neue_ab_ = kKeine_neuen;
  gesichert_ = 0;
  gezaehlt_.fill(0);
}

void Tabellenprotokoll::Zuruecknehmen(Punkttabelle& t, std::vector<Eintrag>& eintraege) {
  // The last entry first: each entry describes the table as it stood after every earlier entry had
  // been applied.
  for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
    std::visit(
        Faelle{
            [&t](Lauf& l) { t.Zellen_Roh_Schreiben(l.Spalte, l.Erste, l.Alt); },
            [&t](const Verschoben& v) {
              // Tried as one bulk shift first.
              if (t.Ganzzahlen_Verschieben(v.Spalte, v.Erste, v.Letzte, -v.Um)) return;
              // The column has widened since: the same shift cell by cell (each a whole number).
              std::vector<std::uint64_t> z(static_cast<std::size_t>(v.Letzte - v.Erste + 1));
              t.Zellen_Roh_Lesen(v.Spalte, v.Erste, v.Letzte, z.data());
              for (std::uint64_t& c : z) {
                if (!zellkodierung::Ist_Zahl(c)) continue;
                double d = std::bit_cast<double>(c) - v.Um;
                // This turns a negative zero into +0.
                if (d == 0) d = 0.0;
                c = std::bit_cast<std::uint64_t>(d);
              }
              t.Zellen_Roh_Schreiben(v.Spalte, v.Erste, z);
            },
            [&t](const Eingefuegt& e) {
              std::vector<long> zeilen(static_cast<std::size_t>(e.Anzahl));
              // Eingefuegt {101, 3} removes rows 101, 102 and 103.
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
            [&t](Spaltenbild& b) {
              // The kept column back in place, the present one to the record: no copy.
              Tabellenprotokoll* const p = t.Protokoll();
              t.Spalte_Tauschen(b.Spalte, *b.Bild);
              // After the swap, b.Bild holds the present column, which moves into the hooked
              // record as its redo unless that record already keeps the column whole.
              if (p != nullptr && !p->gesichert(b.Spalte) && p->neu()) {
                const std::size_t bytes = static_cast<std::size_t>(t.Zeilenanzahl()) * b.Bild->Breite();
                p->hinzufuegen(Spaltenbild{b.Spalte, std::move(b.Bild), bytes});
                p->gesichert_ |= 1U << b.Spalte;
              }
            },
            [&t](Ersetzt& e) {
              // The present table goes to the record as the replaced one, the kept one comes
              // back: two moves, no copy.
              Tabellenprotokoll* const p = t.Protokoll();
              // The hook is taken off for the two moves and put back after them, so p ends up
              // hooked to t again and receives the swap as a single Ersetzt entry.
              t.Protokoll_Setzen(nullptr);
              auto jetzt = std::make_unique<Punkttabelle>(std::move(t));
              t = std::move(*e.Vorher);
              t.Protokoll_Setzen(p);
              if (p != nullptr && p->neu()) {
                p->hinzufuegen(Ersetzt{std::move(jetzt)});
                // Later changes in this step are no longer recorded.
                p->ersetzt_ = true;
              }
            },
        },
        *it);
  }
}

}  // namespace nczam
