#pragma once
// The content demo: measure a label's download size, "download" it from the folder catalogue into the
// cache with a progress line, then load a table by address and instantiate a template by address.

#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Routine.h"

namespace engine {

struct AssetDemoResult {
  bool done = false;
  std::string error;               // empty when every step succeeded
  int64_t sizeBefore = -1;         // bytes missing before the download
  int64_t sizeAfter = -1;          // and after it (0 when it worked)
  std::string greeting;            // the text loaded by address
  Ref<GameObject> instance;        // the instantiated popup
};

void RegisterAssetDemoTemplates();  // "Popup_AssetDemo", built from its content file

// Runs the demo on `assets` with the catalogue in `contentDir` (the build's copy of content/); start it
// on any component. Writes progress lines to the log and the outcome to `result`.
Routine IeAssetDemo(AssetSystem* assets, std::string contentDir, Transform* parent,
                    std::shared_ptr<AssetDemoResult> result);

}  // namespace engine
