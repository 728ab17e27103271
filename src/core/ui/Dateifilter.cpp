// File filter lists of the program ("Name|*.EXT|Name|*.EXT") in the form of Qt's file dialogs.
#include "core/ui/Dateifilter.h"

#include <QRegularExpression>
#include <QString>

namespace nczam {

namespace {

// Splits on runs of ";", "," and whitespace and keeps first-seen order without duplicates. For
// example, "*.nc;*.*" gives "*.nc", then the lower-case copy is dropped as a duplicate, then
// "*.NC", then "*". A text with no patterns gives "*".
QStringList muster_liste(const QString& text) {
  QStringList muster;
  auto hinzu = [&muster](const QString& m) {
    if (!m.isEmpty() && !muster.contains(m)) muster << m;
  };
  for (QString m : text.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
    if (m == QLatin1String("*.*")) m = QStringLiteral("*");
    hinzu(m);
    if (m != QLatin1String("*")) {
      hinzu(m.toLower());
      hinzu(m.toUpper());
    }
  }
  if (muster.isEmpty()) muster << QStringLiteral("*");
  return muster;
}

}  // namespace

QStringList Qt_Dateifilter(const std::string& liste) {
  QStringList ergebnis;
  if (liste.empty()) return ergebnis;
  const QStringList teile = QString::fromStdString(liste).split(QLatin1Char('|'));
  // Even parts are names and odd parts are their patterns. "NC|*.nc|" splits into "NC", "*.nc" and
  // "". At 0 this gives "NC (*.nc *.NC)". At 2 the name is empty and no pattern part follows, so
  // the loop stops.
  for (qsizetype i = 0; i < teile.size(); i += 2) {
    const QString name = teile[i].trimmed();
    if (name.isEmpty() && i + 1 >= teile.size()) break;  // a trailing "|"
    const QString muster = muster_liste(i + 1 < teile.size() ? teile[i + 1] : QString()).join(QLatin1Char(' '));
    // An entry with an empty name shows only its patterns.
    ergebnis << (name.isEmpty() ? muster : name + QStringLiteral(" (") + muster + QLatin1Char(')'));
  }
  return ergebnis;
}

}  // namespace nczam
