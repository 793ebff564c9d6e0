#pragma once

namespace tv::testing {

// Makes sure the one QApplication of the test program exists, on the
// offscreen platform: the tests never need a display.
void ensureQtApplication();

}  // namespace tv::testing
