/*
 * Loads the equipped costume and its sword as one model under a parent transform. Enabling and
 * both costume events go through Reload, which stops a load still running before it starts
 * another, so two loads never fill the parent side by side. The load clears the old model, waits
 * for the body, waits again for the sword on the body's mount, and sets the render layer last.
 */
#include "hud/Ui_Character3D.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/AssetUtil.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/Pooling.h"
#include "growth/CostumeManager.h"
#include "ui/SwordPos.h"

namespace {
void SetLayerRecursively(engine::Transform& t, int layer) {
  t.gameObject()->SetLayer(layer);
  for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(*t.GetChild(i), layer);
}
}  // namespace

void Ui_Character3D::Awake() {
  if (EventManager* bus = EventManager::Instance())
    costume_ = bus->PlayerCostume.AddListener(this, [this] { Reload(); });
  if (CostumeManager* costumes = CostumeManager::Instance())
    costumeInit_ = costumes->costumeInitEvent.AddListener(this, [this] { Reload(); });
}

void Ui_Character3D::OnEnable() { Reload(); }

void Ui_Character3D::OnDisable() {
  if (load_) StopCoroutine(load_);
  load_ = {};
}

void Ui_Character3D::OnDestroy() {
  if (EventManager* bus = EventManager::Instance()) bus->PlayerCostume.RemoveListener(costume_);
  if (CostumeManager* costumes = CostumeManager::Instance()) costumes->costumeInitEvent.RemoveListener(costumeInit_);
}

void Ui_Character3D::Reload() {
  // The costume events stay subscribed while the preview is hidden. Such a call is dropped here,
  // and OnEnable later loads whatever is equipped by then.
  if (!gameObject()->activeInHierarchy()) return;
  if (load_) StopCoroutine(load_);
  load_ = StartCoroutine(IeLoad());
}

engine::Routine Ui_Character3D::IeLoad() {
  engine::Transform* parent = tr.get();
  if (!parent) co_return;
  if (parent->childCount() > 0) {
    engine::GameObject* old = parent->GetChild(0)->gameObject();
    // A model that came from a pool is handed back to it; one without a Pooling component is
    // destroyed.
    if (auto* back = old->GetComponent<Pooling>()) back->SetPooling();
    else engine::GameObject::Destroy(old);
  }
  const CostumeManager* costumes = CostumeManager::Instance();
  // The enumerator's name is itself the address to load, so renaming one without its asset breaks
  // the preview. Without a costume manager the two defaults are shown.
  const std::string costume = EnumToString(costumes ? costumes->CostumeType() : Dev::CharacterCostume::cha_costume_1000);
  const std::string sword = EnumToString(costumes ? costumes->SwordType() : Dev::SwordCostume::cha_sword_1000);

  engine::GameObject* model = nullptr;
  // The callback writes to a local of this routine, which keeps its place in the routine's frame
  // while the load is awaited.
  std::function<void(engine::GameObject*)> gotModel = [&model](engine::GameObject* go) { model = go; };
  std::function<void(const std::string&)> noModel = [](const std::string&) {};
  engine::Routine loadModel = AssetUtil::InstantiateGO(costume, tr, std::nullopt, gotModel, noModel);
  co_await loadModel;
  if (!model) co_return;  // the failure was logged with its address
  model->SetName(costume);
  model->transform().SetParent(tr.get(), false);
  model->transform().SetLocalScale(engine::Vector3::one());
  model->transform().SetLocalEulerAngles({0, 180, 0});
  // The model can be gone by the time the sword has loaded, so it is checked through this
  // reference before the last step.
  engine::Ref<engine::GameObject> modelRef = model;
  engine::Transform* swordParent = nullptr;
  if (auto* pos = model->GetComponentInChildren<SwordPos>()) swordParent = pos->SwordTr.get();

  engine::GameObject* blade = nullptr;
  std::function<void(engine::GameObject*)> gotSword = [&blade](engine::GameObject* go) { blade = go; };
  engine::Routine loadSword = AssetUtil::InstantiateGO(sword, swordParent, std::nullopt, gotSword, noModel);
  co_await loadSword;
  if (blade) {
    blade->SetName(sword);
    if (swordParent) blade->transform().SetParent(swordParent, false);
    blade->transform().SetLocalRotation(engine::Quaternion::identity());
    blade->transform().SetLocalScale(engine::Vector3::one());
  }
  // Done last so the sword is covered as well; set earlier, the body alone would be on the layer
  // the preview camera draws. A sword that failed to load still leaves the body visible.
  if (modelRef) SetLayerRecursively(modelRef->transform(), kUi3DLayer);
}
