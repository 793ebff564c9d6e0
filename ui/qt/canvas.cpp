#include "ui/qt/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include "ui/core/window_layout.h"
#include "ui/qt/path_adapter.h"
#include "ui/qt/pictures.h"

namespace tv {

Canvas::Canvas(QWidget* parent) : QWidget(parent), logo_(logoPicture()) { setFixedSize(kSize); }

QFont Canvas::textFont() {
  QFont font;
  font.setFamilies(
      {qtText(kTextFont), qtText(kTextFontWindows), QStringLiteral("Liberation Serif")});
  font.setStyleHint(QFont::Times);
  font.setPointSize(kTextPoints);
  font.setBold(true);
  return font;
}

QColor Canvas::textColor() { return QColor(kTextColor.red, kTextColor.green, kTextColor.blue); }

void Canvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(textFont());
  painter.setPen(textColor());
  const qreal lineHeight = QFontMetricsF(painter.font()).height();
  for (const CanvasText& item : kCanvasTexts) {
    // A box as tall as one line and wider than the canvas, centred on the point:
    // the text is centred in it both ways and never wrapped or cut.
    QRectF box(0, 0, 4 * kSize.width(), lineHeight);
    box.moveCenter(QPointF(item.x, item.y));
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine,
                     qtText(shownText(item)));
  }
  painter.drawPixmap(kLogoAt, logo_);
}

}  // namespace tv
