#pragma once
// What the reward tests add to a device: the canvas and the pools with the reward templates, the wallet, and
// (LoadCats) ten species of ten grades loaded. Built on any fixture of the game device.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Admin.h"
#include "foundation/GoodsManager.h"
#include "foundation/ImageSoManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "foundation/SceneSteps.h"
#include "pets/PetManager.h"
#include "rewards/RewardsRegistration.h"
#include "ui/CanvasSystem.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/TableManager.h"
#include "stages/StageManager.h"
#include "ui/UiTemplates.h"

template <class Base>
class RewardScene : public Base {
 protected:
  CanvasSystem* canvases = nullptr;
  GoodsManager* goods = nullptr;
  PetManager* cats = nullptr;

  void SetUp() override {
    Base::SetUp();
    Build();
  }

  void Build() {
    engine::GameObject* managers = engine::GameObject::Create("RewardManagers");
    canvases = managers->AddComponent<CanvasSystem>();
    engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvases->Canvas = canvasObject->AddComponent<engine::Canvas>();
    canvases->canvas = &canvasObject->transform();
    canvases->TopTextAnchor = &engine::GameObject::Create<engine::RectTransform>("TopTextAnchor", canvases->canvas.get())->transform();
    auto* pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
    UiTemplates::Register();
    RegisterRewards();
    SceneSteps::Clear();  // the folder's scene steps are not wanted here
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    goods->Load();
  }
  BigDouble Wallet(Dev::RewardType type) const { return goods->GetGoodsValue(type); }

  // Ten species of ten grades, loaded (a fixture that has its own cat tables uses those instead).
  PetManager* LoadCats(TableManager* tables = nullptr) {
    if (!tables) {
      tables = TableManager::Instance() ? TableManager::Instance() : this->AddTables();
      tables->entityNewCatList = std::make_shared<Entity_NewCatList>();
      for (int s = 0; s < 10; ++s) {
        Entity_NewCatList::Sheet sheet;
        sheet.name = "Cat" + std::to_string(s);
        sheet.list.resize(10);
        tables->entityNewCatList->sheets.push_back(sheet);
      }
    }
    if (!StageManager::Instance()) engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    cats = PetManager::Instance() ? PetManager::Instance() : engine::GameObject::Create("PetManager")->AddComponent<PetManager>();
    cats->InitPetGroups();
    cats->isInit = true;
    ManagerReady<PetManager>().Raise(cats);
    return cats;
  }
  int Copies(int group, Dev::PetGradeType grade) { return cats->FindPetItem(group, static_cast<int>(grade))->Count; }
};
