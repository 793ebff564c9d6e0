#pragma once

// The numbers of the window program's resources (ui/win32/tessavir.rc.in),
// shared by the resource script and the code that loads them.

#define TESSAVIR_ICON_RESOURCE 1  // the window icon: 64, 32, 24 and 16 pixels
#define TESSAVIR_LOGO_RESOURCE 2  // the logo, a GIF of 258 x 106, as raw data
#define TESSAVIR_LOGO_FR_RESOURCE 3  // the same, its line under the name in French
