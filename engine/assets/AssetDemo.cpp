/*
 * Runs one pass through the asset system as a routine: catalogue, size, download, text load,
 * template instance, each awaited before the next begins. The first step that fails ends the
 * routine with its error in the shared result, and the fields of later steps keep their defaults.
 * The popup template must be registered before the last step, since instantiation looks it up by
 * name.
 */
#include "engine/assets/AssetDemo.h"

#include <cstdio>

#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
const char* kLabel = "Demo";

struct DemoPopup : Component {
  std::string title;
  float width = 0, height = 0;
};

// Whole percent, cut and not rounded: 2 of 3 gives 66. A total of zero means nothing was missing,
// so it reads 100 and no division by zero happens.
std::string Percent(uint64_t done, uint64_t total) {
  return std::to_string(total ? static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total)) : 100);
}
}  // namespace

void RegisterAssetDemoTemplates() {
  TemplateRegistry::Register("Popup_AssetDemo", "Popup_AssetDemo_Data",
                             [](Transform* parent, const nlohmann::json& data) {
                               GameObject* go = GameObject::Create("Popup_AssetDemo", parent);
                               auto* popup = go->AddComponent<DemoPopup>();
                               // A key absent from the content file falls back to an empty title
                               // or a zero size.
                               popup->title = data.value("title", "");
                               popup->width = data.value("width", 0.0f);
                               popup->height = data.value("height", 0.0f);
                               GameObject::Create("Title", &go->transform());
                               return go;
                             });
}

Routine IeAssetDemo(AssetSystem* assets, std::string contentDir, Transform* parent,
                    std::shared_ptr<AssetDemoResult> result) {
  // Sets the error before the flag, so whoever polls `done` finds the outcome complete; an empty
  // error means success.
  auto finish = [&](std::string error) {
    result->error = std::move(error);
    result->done = true;
  };
  auto catalog = assets->LoadCatalog(contentDir);
  co_await catalog;
  if (!catalog->succeeded()) co_return finish(catalog->error());

  auto size = assets->GetDownloadSizeAsync({kLabel});
  co_await size;
  if (!size->succeeded()) co_return finish(size->error());
  result->sizeBefore = size->bytes();
  Log::Info("Content \"" + std::string(kLabel) + "\": " + std::to_string(size->bytes()) + " bytes to download");

  DownloadCallbacks callbacks;
  callbacks.onFileProgress = [](const std::string& path, uint64_t received, uint64_t total) {
    if (received == total) Log::Info("  " + path + " (" + std::to_string(total) + " bytes) checked");
  };
  auto download = assets->Download({kLabel}, callbacks);
  co_await download;
  if (!download->succeeded()) co_return finish(download->error());
  char speed[64];
  std::snprintf(speed, sizeof speed, "%.0f", download->bytesPerSecond());
  Log::Info("Downloading " + std::string(kLabel) + ": " + Percent(download->downloadedBytes(), download->totalBytes()) +
            " % / " + speed + " B/s, " + std::to_string(download->files().size()) + " files");
  result->sizeAfter = assets->DownloadSize({kLabel});

  auto greeting = assets->LoadAsync<TextAsset>("Demo_Greeting");
  co_await greeting;
  if (!greeting->succeeded()) co_return finish(greeting->error());
  // Copied out before the Release below, which resets the operation's pointer and makes asset()
  // null.
  result->greeting = greeting->asset()->text;
  Log::Info("Loaded \"Demo_Greeting\": " + result->greeting);
  assets->Release(greeting);

  auto popup = assets->InstantiateAsync("Popup_AssetDemo", parent);
  co_await popup;
  if (!popup->succeeded()) co_return finish(popup->error());
  // This handle is not released, because Release would destroy the popup that the caller receives
  // here.
  result->instance = popup->result();
  Log::Info("Instantiated \"Popup_AssetDemo\"" +
            (parent ? " under \"" + parent->gameObject()->name() + "\"" : std::string()));
  finish({});
}

}  // namespace engine
