#include "ui/qt/pictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <string_view>

#include "texts/texts.h"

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
  // The line under the name is in the language in use, when there is a
  // picture for it (logo-fr.gif); otherwise Dutch.
  const std::string_view language = languageInUse();
  const QString own = QStringLiteral(":/pictures/logo-") +
                      QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size())) +
                      QStringLiteral(".gif");
  if (language != "nl" && QFile::exists(own)) return QPixmap(own, "GIF");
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
