/*
 * Each matching Load returns the same static holder, built on first call.
 */
#include "foundation/ImageSoManager.h"

ImageSoManager* ImageSoManager::Load(std::string_view path) {
  static ImageSoManager holder;
  return path == kPath ? &holder : nullptr;
}
