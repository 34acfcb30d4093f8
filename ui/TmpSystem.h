#pragma once
// Labels and images registered by name in the bootstrap's registries (Admin.tmpsDic, Admin.imgsDic), so
// screens find them by key. A second live object under a key (a second copy of a popup) takes the key over
// with a warning; an object's entry goes with it only while the entry still points at it.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class TmpSystem : public engine::Component {
 public:
  std::string tmpStr;  // the key; the object is renamed to it
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Text> label_;
};

class ImgSystem : public engine::Component {
 public:
  std::string imgName;  // the key; the object is renamed to it
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> image_;
};
