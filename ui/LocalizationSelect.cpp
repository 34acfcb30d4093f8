/*
 * Both buttons end in Choose, which runs the callback, if one was given, before it puts the popup
 * away.
 */
#include "ui/LocalizationSelect.h"

#include "engine/core/GameObject.h"
#include "foundation/Pooling.h"

void LocalizationSelect::Init(std::function<void(LanguageType)> callback) { _callback = std::move(callback); }

void LocalizationSelect::OnClickKo() { Choose(LanguageType::Ko); }

void LocalizationSelect::OnClickEn() { Choose(LanguageType::En); }

void LocalizationSelect::Choose(LanguageType language) {
  if (_callback) _callback(language);
  // Without a pool to return to, the popup is merely deactivated.
  if (Pooling* back = _pooling.get())
    back->SetPooling();
  else
    gameObject()->SetActive(false);
}
