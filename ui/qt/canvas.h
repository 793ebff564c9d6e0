#pragma once

// The top of the main window: a fixed 560 x 350 area with the five explaining
// texts, each centred on its point, and the logo in the top-left corner.

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include "ui/core/window_layout.h"

namespace tv {

class Canvas final : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{kCanvasWidth, kCanvasHeight};
  static constexpr QPoint kLogoAt{kLogoX, kLogoY};  // the logo's top-left corner

  explicit Canvas(QWidget* parent = nullptr);

  // The texts' font: Times, 11 points, bold (a metric-compatible Times face
  // where Times itself is missing).
  static QFont textFont();
  // The texts' colour, "darkblue".
  static QColor textColor();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap logo_;
};

}  // namespace tv
