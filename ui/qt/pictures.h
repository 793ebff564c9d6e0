#pragma once

// The two pictures carried inside the program (resources/, through Qt's
// resource system). Both are read from the program's own memory: no file is
// read, written or removed to show them.

#include <QIcon>
#include <QPixmap>

namespace tv {

// The logo, 258 x 106.
QPixmap logoPicture();

// The window icon with each of its images (64, 32, 24 and 16 pixels).
QIcon windowIconPicture();

}  // namespace tv
