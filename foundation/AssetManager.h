#pragma once
// Releases asset-system objects at stage transitions and keeps the sound clips loaded by address.
//
// The release set holds pooled objects that carry an AssetReleaser: an object joins it when it goes back to
// its pool and leaves it when it is taken out again, and a transition releases only objects still idle in
// their pool, so nothing in use is destroyed under its user.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"

class StageTransition;

class AssetManager : public Singleton<AssetManager> {
 public:
  std::vector<engine::Ref<engine::GameObject>> assetObjects;                // the release set, in joining order
  StageTransition* _stageTransition = nullptr;                              // once subscribed
  std::map<std::string, std::shared_ptr<engine::AudioClip>> cachedSounds;  // sound address to loaded clip

  void Awake() override;  // subscribes to the stage transitions (again at Start if the flow was not there yet)
  void Start() override;

  bool Contains(const engine::GameObject* go) const;  // in the release set
  void Add(engine::GameObject* go);                   // joins the set once
  void Remove(const engine::GameObject* go);          // leaves it (when taken out of its pool)

 private:
  void Subscribe();
  void OnStageTransition(StageData data);
  EventSubscription _subscription;
};
