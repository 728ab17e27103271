// The path the tool has driven in a milling run, traced over the drawing of the plan view.
#include "view/ui/Werkzeugspur.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

#include "view/Bild_Verwaltung.h"
#include "view/ui/Bildspeicher.h"

namespace nczam {

void Werkzeugspur::Zeichnen(QPainter& maler, const Ansichtszustand& a, const Bildspeicher& bild) const {
  if (punkte_.empty()) return;
  QPolygonF linie;
  linie.reserve(static_cast<qsizetype>(punkte_.size()));
  for (const auto& p : punkte_) {
    const QPointF q = bild.Pixel(Sicht_X(a, p[0]), Sicht_Y(a, p[1]));
    if (!linie.isEmpty() && std::fabs(linie.back().x() - q.x()) < 0.5 && std::fabs(linie.back().y() - q.y()) < 0.5)
      continue;
    linie.append(q);
  }
  maler.save();
  maler.setRenderHint(QPainter::Antialiasing, false);
  maler.setPen(QPen(QColor(220, 0, 0), 2));
  if (linie.size() == 1)
    maler.drawPoint(linie.front());
  else
    maler.drawPolyline(linie);
  maler.restore();
}

}  // namespace nczam
