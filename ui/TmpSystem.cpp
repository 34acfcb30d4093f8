/*
 * Enters labels and images in Admin's dictionaries under their keys and removes them when their
 * objects are destroyed. Both components rename their object and share the Put and Drop templates.
 * Labels register in Awake but images only in Start, so an image cannot be found by key until its
 * Start has run.
 */
#include "ui/TmpSystem.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/Admin.h"

namespace {
// Newest wins: a live entry under the key is replaced with a warning.
template <class T>
void Put(std::map<std::string, engine::Ref<T>>& registry, const std::string& key, T* value, const char* what) {
  // emplace leaves an existing entry untouched and returns it, so the old value can still be
  // compared. A dead reference is replaced without a warning.
  auto [it, inserted] = registry.emplace(key, value);
  if (inserted) return;
  if (it->second.get() && it->second.get() != value)
    engine::Log::Warning(std::string(what) + " key registered twice, the newest wins: " + key);
  it->second = value;
}
template <class T>
void Drop(std::map<std::string, engine::Ref<T>>& registry, const std::string& key, const T* value) {
  // If copy B took the key over from copy A, destroying A finds B's live entry and leaves it. A
  // dead entry is erased whoever asks.
  if (auto it = registry.find(key); it != registry.end() && (!it->second.get() || it->second.get() == value))
    registry.erase(it);
}
}  // namespace

void TmpSystem::Awake() {
  label_ = GetComponent<engine::Text>();
  gameObject()->SetName(tmpStr);
  if (Admin* admin = Admin::Instance(); admin && label_) Put(admin->tmpsDic, tmpStr, label_.get(), "label");
}

void TmpSystem::OnDestroy() {
  if (Admin* admin = Admin::Instance()) Drop(admin->tmpsDic, tmpStr, label_.get());
}

void ImgSystem::Start() {
  image_ = GetComponent<engine::Image>();
  gameObject()->SetName(imgName);
  if (Admin* admin = Admin::Instance(); admin && image_) Put(admin->imgsDic, imgName, image_.get(), "image");
}

void ImgSystem::OnDestroy() {
  if (Admin* admin = Admin::Instance()) Drop(admin->imgsDic, imgName, image_.get());
}
