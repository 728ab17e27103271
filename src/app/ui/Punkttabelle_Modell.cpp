// The point table as a Qt table model for the raw table view: cells read straight from the table.
#include "app/ui/Punkttabelle_Modell.h"

#include <algorithm>
#include <climits>

namespace nczam {

// Holds only a reference, so the point table must outlive the model.
Punkttabelle_Modell::Punkttabelle_Modell(const Punkttabelle& tabelle, QObject* eltern)
    : QAbstractTableModel(eltern), tabelle_(tabelle) {}

int Punkttabelle_Modell::rowCount(const QModelIndex& eltern) const {
  if (eltern.isValid()) return 0;
  // Qt counts rows with int, so a longer table is cut to the first INT_MAX rows rather than
  // letting the count overflow.
  return static_cast<int>(std::min<long>(tabelle_.Zeilenanzahl(), INT_MAX));
}

int Punkttabelle_Modell::columnCount(const QModelIndex& eltern) const {
  return eltern.isValid() ? 0 : Spaltenanzahl;
}

QVariant Punkttabelle_Modell::data(const QModelIndex& index, int rolle) const {
  if (!index.isValid() || rolle != Qt::DisplayRole) return {};
  // Model row r reads table row r+1, with the column passed unchanged; e.g. model cell (0, 2)
  // shows Zelle(1, 2).
  return QString::fromStdString(tabelle_.Zelle(static_cast<long>(index.row()) + 1, index.column()));
}

QVariant Punkttabelle_Modell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
  if (rolle != Qt::DisplayRole) return {};
  if (richtung == Qt::Horizontal) {
    if (abschnitt < 0 || abschnitt >= Spaltenanzahl) return {};
    return QString::fromUtf8(Spaltennamen[static_cast<size_t>(abschnitt)]);
  }
  // Vertical headers count from 1, so they match the table's own row numbers.
  return abschnitt + 1;
}

Qt::ItemFlags Punkttabelle_Modell::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Without ItemIsEditable the views offer no editing, which keeps the model read-only.
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Nothing sits between begin and end because the model caches nothing; the reset alone makes every
// view ask again for counts and cells.
void Punkttabelle_Modell::Neu_Laden() {
  beginResetModel();
  endResetModel();
}

}  // namespace nczam
