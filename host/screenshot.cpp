/*
 * Reports failure through `error` and false, touching no file; the PBM text is empty.
 */
#include "host/screenshot.h"

bool WriteScreenshot(const Screen&, const std::string&, std::string& error) {
  error = "screenshots are not written yet";
  return false;
}
std::string PlainPbm(const Screen&) { return {}; }
