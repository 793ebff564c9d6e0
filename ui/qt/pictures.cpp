#include "ui/qt/pictures.h"

#include <QImage>
#include <QImageReader>
#include <QString>

// The resource registration has to be named outside any namespace.
static void registerPictures() { Q_INIT_RESOURCE(tessavir); }

namespace tv {
namespace {

void ensureRegistered() {
  static const bool registered = (registerPictures(), true);
  (void)registered;
}

}  // namespace

QPixmap logoPicture() {
  ensureRegistered();
  return QPixmap(QStringLiteral(":/pictures/logo.gif"), "GIF");
}

QIcon windowIconPicture() {
  ensureRegistered();
  // An icon file holds several images; each becomes one size of the icon.
  QIcon icon;
  QImageReader reader(QStringLiteral(":/pictures/tessavir.ico"), "ICO");
  for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace tv
