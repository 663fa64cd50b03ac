// The screen's pixels as an image file: PNG or plain PBM (P1), chosen by the
// file name's ending.
#pragma once

#include <string>

#include "console/screen.h"

// The image of the mode's pixels (320x200 or 640x200). Returns false with a
// reason when the file cannot be written or its name ends in neither .png
// nor .pbm.
bool WriteScreenshot(const Screen& screen, const std::string& path, std::string& error);
// The plain PBM text of the pixels (1 = lit).
std::string PlainPbm(const Screen& screen);
