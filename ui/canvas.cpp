#include "ui/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include "ui/pictures.h"
#include "ui/window_texts.h"

namespace tv {

Canvas::Canvas(QWidget* parent) : QWidget(parent), logo_(logoPicture()) { setFixedSize(kSize); }

QFont Canvas::textFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Times"), QStringLiteral("Times New Roman"),
                    QStringLiteral("Liberation Serif")});
  font.setStyleHint(QFont::Times);
  font.setPointSize(11);
  font.setBold(true);
  return font;
}

QColor Canvas::textColor() { return QColor::fromString(u"darkblue"); }

void Canvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(textFont());
  painter.setPen(textColor());
  const qreal lineHeight = QFontMetricsF(painter.font()).height();
  for (const texts::CanvasText& item : texts::kCanvasTexts) {
    // A box as tall as one line and wider than the canvas, centred on the point:
    // the text is centred in it both ways and never wrapped or cut.
    QRectF box(0, 0, 4 * kSize.width(), lineHeight);
    box.moveCenter(QPointF(item.x, item.y));
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine,
                     item.text.toString());
  }
  painter.drawPixmap(kLogoAt, logo_);
}

}  // namespace tv
