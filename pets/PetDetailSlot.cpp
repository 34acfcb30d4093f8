/*
 * Shows one cat and carries out what its buttons ask: putting it in the deck or taking it out,
 * merging, and levelling up for candy. `Init` must come first, since everything else finds the cat
 * through the species and grade it stores. Each action changes the `PetItem`, then redraws or
 * closes the panel, and tells other views over the event bus. When the deck has no place for the
 * cat, the panel only leaves it waiting in `PetManager::changePet` for a deck slot to take.
 * Closing the panel also sends the level score to the ranking.
 */
#include "pets/PetDetailSlot.h"

// Sections: set-up, what it shows, the deck buttons, merge and level up, closing

#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/GameMath.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/Pooling.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/StatUpgradeSlot.h"
#include "pets/PetOptionManager.h"
#include "pets/PopUp_Full_PetMain.h"
#include "server/Rank.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationUtil.h"
#include "ui/GameScreenHooks.h"

namespace {
// `pattern` with {0} and {1} replaced; anything else (a stray or unknown placeholder) stays as written.
std::string Fill(std::string pattern, const std::string& first, const std::string& second) {
  // The search goes on behind the inserted text, so a value that holds its own mark does not loop
  // for ever. The 3 is the length of a mark such as "{0}".
  const std::pair<const char*, const std::string*> marks[] = {{"{0}", &first}, {"{1}", &second}};
  for (const auto& [mark, value] : marks)
    for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value->size()))
      pattern.replace(at, 3, *value);
  return pattern;
}

// Takes a ratio: 0.125 is formatted as 12.5.
std::string Percent(double ratio) { return FormatHelper::Format(BigDouble(ratio * 100), 2, true); }
}  // namespace

// ---- set-up

void PetDetailSlot::Awake() {
  if (engine::Button* b = setBtn.get()) b->onClick.AddListener([this] { OnSetBtnClick(); });
  if (engine::Button* b = unSetBtn.get()) b->onClick.AddListener([this] { OnUnSetBtnClick(); });
  if (engine::Button* b = mergeBtn.get()) b->onClick.AddListener([this] { OnMergeBtnClick(); });
  if (engine::Button* b = getBtn.get()) b->onClick.AddListener([this] { OnGetBtnClick(); });
  if (UpgradeHoldButton* b = upgradeBtn.get()) {
    b->onPress.AddListener([this] { OnPress(); });
    b->onRelease.AddListener([this] { OnRelease(); });
  }
}

void PetDetailSlot::OnEnable() {
  listeners_.Clear();
  listeners_.Bus(&EventManager::event_PetAllAutoLvUp, this, [this] {
    // Levelling all cats at once can change this one too, so its level, cost and picture are drawn
    // again.
    InitializeCommon();
    if (PetSlot_DetailSlot* view = petSlot.get()) view->Init(groupIdx, petGradeType);
  });
}

void PetDetailSlot::OnDisable() {
  listeners_.Clear();
  // A panel closed under the finger may get no release event, so the hold is ended here as well.
  GrowthSlotUtil::ReleaseHold(*this, isClick);
  if (!gameObject()->isDestroying()) PetRank();  // a closing, not the scene going away
}

void PetDetailSlot::Init(int species, PetSlotType type, Dev::PetGradeType grade) {
  // Stored before the redraw, which looks the cat up by these fields.
  groupIdx = species;
  petSlotType = type;
  petGradeType = grade;
  InitializeCommon();
  if (PetSlot_DetailSlot* view = petSlot.get()) view->Init(species, grade);
  if (PetOptionManager* options = petOptionManager.get()) options->Init(species, PetSlotType::normalMode, grade);
}

// ---- what it shows

void PetDetailSlot::InitializeCommon() {
  GetDesc();
  // All three go off first, because `IsLock` does not touch each of them in every case: for a cat
  // outside the deck it leaves `unSetBtn` alone.
  for (engine::Button* b : {setBtn.get(), unSetBtn.get(), getBtn.get()})
    if (b) b->gameObject()->SetActive(false);
  IsLock();
}

// The grade picks the sheet and the current level the row, counted from 0: going from level 5 to 6
// costs what row 5 says. A missing row gives 0, which `Upgrade` takes as a refusal and not as a
// free level.
int PetDetailSlot::Cost(Dev::PetGradeType grade, int level) {
  const TableManager* tables = TableManager::Instance();
  const Entity_CatLevelUpCost* costs = tables ? tables->entityCatLevelUpCost.get() : nullptr;
  const auto sheet = static_cast<size_t>(grade);
  if (costs && sheet < costs->sheets.size() && level >= 0 && static_cast<size_t>(level) < costs->sheets[sheet].list.size())
    return costs->sheets[sheet].list[static_cast<size_t>(level)].cost;
  // The price is asked at every redraw, so without this set a missing row would fill the log.
  static std::set<std::pair<size_t, int>> reported;  // one line per missing row
  if (reported.insert({sheet, level}).second)
    engine::Log::Warning("Entity_CatLevelUpCost: no row for grade " + Dev::ToString(grade) + " level " +
                         std::to_string(level) + "; the level-up is refused");
  return 0;
}

void PetDetailSlot::GetDesc() {
  const PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  if (!item) return;
  const Entity_NewCatList::Param& row = item->Table();
  const float a = GameMath::GetLevelScaledValue(row.startValue, row.levelUpValue, item->Lv);
  const std::string name = Dev::ToString(static_cast<Dev::PetGradeType>(groupIdx));
  if (engine::Text* label = nameTmp.get()) label->SetText(PetViews::LocalText("catName " + name));
  const std::string atk = engine::Format("{0} : <color=green>{1}%</color>",
                                         LocalizationUtil::GetKoreanStatName(Dev::CatStatDetailType::CatAtk), Percent(a));
  const std::string buff = engine::Format("{0} : <color=green>{1}%</color>",
                                          LocalizationUtil::GetKoreanStatName(Dev::CatStatDetailType::BuffAtk),
                                          Percent(row.buffAtk));
  if (engine::Text* label = atkTmp.get()) label->SetText(atk);
  if (engine::Text* label = spdTmp.get())
    label->SetText(engine::Format("{0} : <color=green>{1}s</color>",
                                  LocalizationUtil::GetKoreanStatName(Dev::CatStatDetailType::CoolTime), row.coolTime));
  if (engine::Text* label = optionTmp.get()) label->SetText(buff);
  // The description text has places for the same two stat lines the labels show, so both are built
  // once.
  if (engine::Text* label = catDescTmp.get()) label->SetText(Fill(PetViews::LocalText("catDesc " + name), atk, buff));
  if (engine::Text* label = upgradeBtnTmp.get())
    label->SetText(PetViews::LocalText("upgrade") + "   " +
                   FormatHelper::FormatGoodsAmount(Dev::RewardType::Candy, std::to_string(Cost(petGradeType, item->Lv))));
  if (engine::Text* label = petItemLvTmp.get()) label->SetText(FormatHelper::FormatLevel(item->Lv));
}

// Picks the button for one of three states: in the deck, owned but outside it, or not owned.
// Returns true only for the last.
bool PetDetailSlot::IsLock() {
  const PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  auto show = [](const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->gameObject()->SetActive(on);
  };
  if (item && item->isSet) {
    show(unSetBtn, true);
    show(setBtn, false);
    show(getBtn, false);
    return false;
  }
  const bool owned = item && item->IsOpen();
  show(setBtn, owned);
  show(getBtn, !owned);
  return !owned;
}

// ---- the deck buttons

void PetDetailSlot::OnSetBtnClick() {
  PetManager* pets = PetManager::Instance();
  PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  EventManager* bus = EventManager::Instance();
  if (!pets || !item) return;
  // A species may be in the deck once, whatever the grade. So a free slot is used at once only
  // when the species is absent; otherwise the player has to choose which cat leaves.
  const bool speciesInDeck = PetManager::FindKeyByValue(pets->petSlotDic, groupIdx) != -1;
  if (!speciesInDeck) {
    if (pets->FindFirstEmptyKey(pets->petSlotDic) != -1) {
      if (!item->isSet) item->SetPet(true);
      Close();
      return;
    }
  }
  // Must be stored before the slots light up, since a tap on one reads it. The cat screen also has
  // to be open before the event, because its slots listen only while enabled.
  pets->changePet = ChangePet(groupIdx, petGradeType);
  // A panel opened from outside the cat screen has no deck slots to light: the screen opens to show them.
  if (!PopUp_Full_PetMain::IsOpen()) PopUp_Full_PetMain::Open();
  if (bus) {
    // With the species already in the deck only its own slot may take the cat, so only that one
    // lights up; otherwise all do.
    if (speciesInDeck) bus->PetChangeIndicator.Invoke(true, groupIdx, petGradeType);
    else bus->PetChangeAllIndicator.Invoke();
  }
  Close();
}

void PetDetailSlot::OnUnSetBtnClick() {
  if (PetItem* item = PetViews::Cat(groupIdx, petGradeType)) item->SetPet(false);
  InitializeCommon();
  Close();
}

// ---- merge and level up

void PetDetailSlot::Merge() {
  if (PetItem* item = PetViews::Cat(groupIdx, petGradeType)) item->MergePet();
  if (PetSlot_DetailSlot* view = petSlot.get()) view->Init(groupIdx, petGradeType);
  if (EventManager* bus = EventManager::Instance()) {
    // Sent after the merge, so that listeners read the new state.
    bus->PetUpgrade.Invoke();
    bus->PetSlotInitEvent.Invoke();
  }
}

void PetDetailSlot::Upgrade() {
  PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  if (!item || !item->IsOpen()) {
    AlarmPopup::Show(kNotOpenText, AlarmPopupType::Temporary, 2);
    return;
  }
  // Copies can carry a cat past the cap; the cost table ends there, so past it is refused too.
  if (item->Lv >= kMaxLevel) {
    AlarmPopup::Show(kMaxLevelText, AlarmPopupType::Temporary, 2);
    return;
  }
  const int cost = Cost(petGradeType, item->Lv);
  GoodsManager* goods = GoodsManager::Instance();
  const auto candy = static_cast<size_t>(Dev::RewardType::Candy);
  // The index test has to stay ahead of `goodsDatas[candy]` below. Having exactly the price is
  // enough: 30 candies pay a cost of 30 and leave 0.
  if (cost == 0 || !goods || candy >= goods->goodsDatas.size() ||
      goods->GetGoodsValue(Dev::RewardType::Candy) < BigDouble(cost)) {
    AlarmPopup::Show(kNoCandyText, AlarmPopupType::Temporary, 2);
    return;
  }
  GoodsData& wallet = goods->goodsDatas[candy];
  // Paid only after all refusals are behind, so a refused tap costs nothing. `cost` was read
  // before `LevelUp` and so belongs to the level being left.
  wallet.SetValue(wallet.Value() - BigDouble(cost));
  item->LevelUp();
  GameScreenHooks::AdvanceTutorial();
  Mission();
  item->SaveAllLocal();
  // Draws the new level and the price of the next one.
  InitializeCommon();
  if (PetOptionManager* options = petOptionManager.get()) options->Init(groupIdx, PetSlotType::normalMode, petGradeType);
  FxUtility::PlayUpgradeFx(upgradePs.get(), _tweenUpgradeFx, false, 1.5f);
  if (EventManager* bus = EventManager::Instance()) {
    bus->PetUpgrade.Invoke();
    bus->PetSlotInitEvent.Invoke();
  }
}

void PetDetailSlot::Mission() {
  EventManager* bus = EventManager::Instance();
  if (!bus) return;
  bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_CatLevel_Count);
  bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestPetUpgrade_Count);
  bus->onMissionReceived.Invoke();
}

// `isClick` is the flag shared by press, release and the repeat: the routine goes on while it is
// set.
void PetDetailSlot::OnPress() { GrowthSlotUtil::PressHold(*this, isClick, IeUpgrade()); }

void PetDetailSlot::OnRelease() { GrowthSlotUtil::ReleaseHold(*this, isClick); }

engine::Routine PetDetailSlot::IeUpgrade() {
  // Each repeat is a full `Upgrade`, so the cap and the candy are tested again at every step of a
  // long hold.
  auto repeat = GrowthSlotUtil::IeRepeatWhileHeld(isClick, [this] { Upgrade(); });
  co_await repeat;
}

// ---- closing

void PetDetailSlot::Close() {
  if (::Pooling* link = pooling.get()) link->SetPooling();
  else gameObject()->SetActive(false);
}

void PetDetailSlot::PetRank() {
  const PetManager* pets = PetManager::Instance();
  // Before the cats are loaded the sum would not be the player's real score, so nothing is sent.
  if (!pets || !pets->isInit) return;
  const int score = pets->AllGetStatisticPetLv();
  // Nothing of the panel is captured: the exchange outlives it.
  CoroutineRunner::Instance()->RunCoroutine(Rank().IeSubmitScore(KeyUtil::CatLvRankKEY, score, [] {
    // Nested callbacks keep the order: the score goes out first, then the ranking is fetched, and
    // only then are the pet slots saved to the server.
    CoroutineRunner::Instance()->RunCoroutine(Rank().IeGetLeaderboardWithMyRank(
        KeyUtil::CatLvRankKEY, 100, [](std::vector<RankData>, std::optional<RankData>) {
          // Looked up again because the manager may be gone by the time the answer arrives.
          if (PetManager* live = PetManager::Instance()) live->SavePetSlotsToServer();
        }));
  }));
}
