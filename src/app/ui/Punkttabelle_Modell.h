// The point table as a Qt table model for the raw table view: cells read straight from the table.
#pragma once

#include <QAbstractTableModel>

#include "core/Punkttabelle.h"

namespace nczam {

// Read-only; row r of the model is row r+1 of the point table. The model keeps no copy of
// the cells, so it opens a table of any size at once; after the table has changed, call
// Neu_Laden.
class Punkttabelle_Modell : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit Punkttabelle_Modell(const Punkttabelle& tabelle, QObject* eltern = nullptr);

  int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
  int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
  QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Tells the views that rows and cells may all have changed.
  void Neu_Laden();

 private:
  const Punkttabelle& tabelle_;
};

}  // namespace nczam
