#pragma once
// The language picker popup: two buttons hand the chosen language to the decision function it was given,
// then the popup goes back to its pool.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "ui/LanguageType.h"

class Pooling;

class LocalizationSelect : public engine::Component {
 public:
  engine::Ref<engine::Button> KoBtn;  // bound to OnClickKo where the template is built
  engine::Ref<engine::Button> EnBtn;  // bound to OnClickEn
  engine::Ref<Pooling> _pooling;

  void Init(std::function<void(LanguageType)> callback);  // the decision function
  void OnClickKo();
  void OnClickEn();

 private:
  void Choose(LanguageType language);
  std::function<void(LanguageType)> _callback;
};
