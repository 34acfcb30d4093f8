// The game screen's HUD on the booted scene: goods and level labels following the wallet and the level,
// the nickname shown as typed, the experience bar's flash and the label registry.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RichText.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "growth/LvManager.h"
#include "server/PlayFabLogin.h"
#include "tests/ui/ShellTestScene.h"
#include "hud/HudReceivers.h"
#include "hud/StatInfoReceivers.h"
#include "ui/TmpSystem.h"
#include "engine/base/TextFormat.h"
#include "foundation/tables/TableManager.h"
#include "economy/SlotMachineManager.h"
#include "engine/core/LiveObjects.h"
#include "foundation/EnumNames.h"
#include "growth/EquipManager.h"
#include "growth/EquipScreens.h"
#include "growth/UpgradeManager.h"
#include "ui/LocalizationUtil.h"
#include "pets/PetManager.h"

namespace {

// Drives the booted game screen through its managers and reads back the rich text and colours that
// the player would see. Some tests look up the scene's own labels by object name. Others build a
// receiver on an inactive object, set its fields and then activate it, which is when it writes its
// line. From there a test changes a manager's data or raises an event, lets time run with Seconds
// where the update is delayed, and compares the text. The managers are reached through Instance(),
// so a test's changes are seen by the scene's own components as well.
class HudTest : public ShellScene {
 protected:
  // Gives null both when no object has that name and when the object has no text on or under it,
  // so a failed lookup does not tell which of the two happened.
  engine::Text* LabelOf(const char* object) {
    engine::GameObject* go = engine::GameObject::Find(object);
    return go ? go->GetComponentInChildren<engine::Text>() : nullptr;
  }
};

TEST_F(HudTest, GoodsLabelsFollowTheWalletAfterItsDebounce) {
  engine::Text* gold = LabelOf("Goods_Gold");
  engine::Text* gem = LabelOf("Goods_Gem");
  ASSERT_TRUE(gold && gem);
  // Read before the wallet is touched: a zero balance still shows the sprite tag, the x and a
  // formatted 0.
  EXPECT_EQ(gem->text(), "<sprite name=Gem>x" + FormatHelper::Format(engine::BigDouble(0), 2, true));
  auto& goods = GoodsManager::Instance()->GoodsDatas();
  // The fraction makes cutting and rounding differ: 1234567.9 cut is 1234567, rounded it would be
  // 1234568.
  goods[static_cast<size_t>(Dev::RewardType::Gold)].SetValue(engine::BigDouble(1234567.9));
  Seconds(0.1);
  // A copy, because the label is rewritten before the comparison below. It is taken 0.1 s after
  // the change and the next reading at 0.5 s, so the debounce has to end between those two
  // moments.
  const std::string before = gold->text();
  Seconds(0.4);
  const std::string shown = "<sprite name=Gold>x" + FormatHelper::Format(engine::BigDouble(1234567), 2, true);
  EXPECT_EQ(gold->text(), shown) << "cut to a whole number";
  EXPECT_NE(before, shown) << "not before the wallet's debounce";
}

TEST_F(HudTest, TheLevelLabelFollowsTheLevelManagerAndTheNameShowsAsTyped) {
  engine::Text* level = LabelOf("lvTmp");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->text(), "Lv.1");
  // The event carries the finished string, so the label shows it in the same call, with no wait
  // and with no real level change behind it.
  LvManager::Instance()->LvTextEvent.Invoke("Lv.7");
  EXPECT_EQ(level->text(), "Lv.7");

  auto* login = engine::GameObject::Create("PlayFabLogin")->AddComponent<PlayFabLogin>();
  // A nickname that looks like markup. Unescaped, the label would take the tags as formatting and
  // show only Nabi in red; the expected text is the escaped form, so the tags stay visible as
  // typed.
  login->displayId = "<color=red>Nabi</color>";
  EventManager::Instance()->PlayerCostume.Invoke();
  Seconds(0.1);
  EXPECT_EQ(LabelOf("nameTmp")->text(), engine::EscapeRichText("<color=red>Nabi</color>"));
}

TEST_F(HudTest, TheFirstExperienceChangeSetsTheBarAndLaterOnesFlash) {
  auto* hud = engine::GameObject::Find("HUD_Bottom")->GetComponent<HUD_Bottom>();
  // Checked with no time passing: the first value goes straight into the fill, while the
  // background keeps its resting colour.
  LvManager::Instance()->LvExpUp.Invoke(0.25f);
  EXPECT_FLOAT_EQ(hud->expBarImg->fillAmount(), 0.25f);
  EXPECT_EQ(hud->expBarBgImg->color(), HUD_Bottom::kRestColor) << "no flash the first time";
  LvManager::Instance()->LvExpUp.Invoke(0.5f);
  // A short step lands inside the flash. The 0.6 s that follows is enough for the colour to come
  // back and for the fill to arrive at 0.5.
  Seconds(0.05);
  EXPECT_GT(hud->expBarBgImg->color().r, 0.65f) << "flashing white";
  Seconds(0.6);
  EXPECT_EQ(hud->expBarBgImg->color(), HUD_Bottom::kRestColor) << "grey again once it ends";
  EXPECT_FLOAT_EQ(hud->expBarImg->fillAmount(), 0.5f);
}

TEST_F(HudTest, ASecondLabelUnderAKeyTakesItOverAndOnlyItsOwnDestructionFreesIt) {
  // Builds a label that registers itself under the key. It stays inactive until tmpStr is set, so
  // that the component starts with its key in place; afterwards the object's name is the key
  // instead of Label.
  auto make = [](const char* key) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Label");
    go->SetActive(false);
    go->AddComponent<engine::Text>();
    go->AddComponent<TmpSystem>()->tmpStr = key;
    go->SetActive(true);
    return go;
  };
  auto& registry = Admin::Instance()->tmpsDic;
  engine::GameObject* first = make("Popup_Title");
  engine::GameObject* second = make("Popup_Title");
  EXPECT_EQ(first->name(), "Popup_Title");
  // The second registration replaces the entry; it is neither refused nor added beside the first.
  EXPECT_EQ(registry.at("Popup_Title").get(), second->GetComponent<engine::Text>()) << "newest wins";
  // The first label's key is the same as the second's, so its cleanup has to check whose text the
  // entry holds. Erasing by key alone would drop the label that is still alive.
  engine::GameObject::Destroy(first);
  Seconds(0.05);
  ASSERT_EQ(registry.count("Popup_Title"), 1u) << "the first copy's end leaves the second's entry";
  engine::GameObject::Destroy(second);
  Seconds(0.05);
  EXPECT_EQ(registry.count("Popup_Title"), 0u);
}

TEST_F(HudTest, AnArtifactLineShowsItsNameAndValueAndTheSummaryItsSixLines) {
  UpgradeManager::Instance()->artfactsDatas[0].lv = 3;
  // Has to describe the same artifact as artfactsDatas[0], whose level was just set. The receiver
  // below is given no artifact type, so the test also relies on its default being that first one.
  const auto& row = TableManager::Instance()->entityArtifacts->Row(0, 0);
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("ArtifactLine");
  go->SetActive(false);
  auto* receiver = go->AddComponent<ArtifactsTypeInfoReceiver>();
  receiver->thisTmp = go->AddComponent<engine::Text>();
  auto* summary = go->AddComponent<StatTmpMenu>();
  // The summary writes to a text on a child object, because the text on the object itself belongs
  // to the artifact line.
  summary->statTmp = engine::GameObject::Create<engine::RectTransform>("Summary", &go->transform())->AddComponent<engine::Text>();
  go->SetActive(true);
  // Start value plus three level steps, as a percentage. With a start of 0.10 and a step of 0.02
  // this is (0.10 + 0.06) * 100, shown as 16.00%.
  const double percent = (static_cast<double>(row.startValue) + 3.0 * row.levelUpValue) * 100;
  EXPECT_EQ(receiver->thisTmp->text(), "<align=\"left\">" + row.NameKor() +
                                           "<line-height=0%>\n<align=\"right\"><color=#00F52E>" +
                                           engine::Format("{0:F2}", percent) + "%</color>");
  const std::string text = summary->statTmp->text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << text;
  // The Korean word means loading: the summary must be filled in by the time the object is active,
  // not left on a placeholder.
  EXPECT_EQ(text.find("로딩중"), std::string::npos);
}

TEST_F(HudTest, TheCatsBuffLineShowsEveryOwnedCatsBuff) {
  PetManager* pets = PetManager::Instance();
  ASSERT_NE(pets, nullptr);
  // 0.0625 is exact in binary, so the expected 6.25% carries no float noise.
  pets->buffEffectValue = 0.0625f;
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("CatLine");
  go->SetActive(false);
  auto* receiver = go->AddComponent<CatTypeInfoReceiver>();
  receiver->thisTmp = go->AddComponent<engine::Text>();
  go->SetActive(true);
  // Compared tag for tag. This line writes align without quotes, unlike the artifact and equipment
  // lines.
  EXPECT_EQ(receiver->thisTmp->text(), "<align=left>고양이 버프<line-height=0%>\n<align=right><color=#00F52E>6.25%");
}

TEST_F(HudTest, AnEquipmentLineShowsItsStatsWornTotalAndEveryLineFollowsAChange) {
  EquipManager* equips = EquipManager::Instance();
  ASSERT_NE(equips, nullptr);
  using ES = Dev::EquipItemEstatType;
  // Makes the line of one stat. The stat and the label are set before activation, since that is
  // when the line is first written; activation also refreshes the lines that already exist.
  auto line = [](ES stat) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("EquipLine");
    go->SetActive(false);
    auto* receiver = go->AddComponent<EquipTypeInfoReceiver>();
    receiver->equipItemEstatType = stat;
    receiver->thisTmp = go->AddComponent<engine::Text>();
    go->SetActive(true);
    return receiver;
  };
  auto expected = [](ES stat, const std::string& right) {
    return "<align=\"left\">" + LocalizationUtil::GetKoreanStatName(stat) + "<line-height=0%>\n<align=\"right\">" + right;
  };
  // The worn total is published before the lines are built, so they read it on activation. It
  // holds Atk only, which leaves Def to show the case of a missing stat.
  auto total = std::make_shared<EquipItemStatData>();
  total->data = {{ES::Atk, 12.5f}};
  equips->equipItemStatData = total;
  EquipTypeInfoReceiver* atk = line(ES::Atk);
  EquipTypeInfoReceiver* def = line(ES::Def);
  EXPECT_EQ(atk->thisTmp->text(), expected(ES::Atk, "<color=#00F52E>12.50%</color>"));
  // A missing stat is a plain 0 in the normal colour and without a percent sign; the red Error is
  // for a total that is null as a whole.
  EXPECT_EQ(def->thisTmp->text(), expected(ES::Def, "<color=#00F52E>0</color>")) << "a stat the total lacks";
  equips->equipItemStatData = nullptr;
  line(ES::MaxHP);  // a new line raises the event: the others refresh too
  EXPECT_EQ(atk->thisTmp->text(), expected(ES::Atk, "<color=#FF0000>Error</color>"));
  // Puts a non-null total back before the scene is torn down.
  equips->equipItemStatData = EquipItemStatData::Empty();
}

// The equipment menu opened from the game screen holds a line for every stat; equipping from the new-item
// window moves the line of the stat the item gives.
TEST_F(HudTest, TheEquipmentMenuFromTheGameScreenListsEveryStatsWornTotalAndFollowsAnEquip) {
  using ES = Dev::EquipItemEstatType;
  Tap("Btn_Equip");
  Seconds(0.5);
  engine::GameObject* menu = engine::GameObject::Find(PopUP_ItemMain::kTemplate);
  ASSERT_TRUE(menu && menu->activeInHierarchy());
  // The checks below use a line's position in this list as its stat's enum value, so the order of
  // the lines in the menu matters.
  const std::vector<EquipTypeInfoReceiver*> lines = menu->GetComponentsInChildren<EquipTypeInfoReceiver>();
  ASSERT_EQ(lines.size(), static_cast<size_t>(EnumCount<ES>()));
  // Leaves out the stat's name, so that two values can be compared alone. If the tag were missing,
  // find would give npos and substr would throw, failing the test.
  auto value = [](const EquipTypeInfoReceiver* line) {  // the right-hand part of the line
    const std::string& text = line->thisTmp->text();
    return text.substr(text.find("<align=\"right\">"));
  };
  for (int s = 0; s < EnumCount<ES>(); ++s) {
    SCOPED_TRACE(EnumToString(static_cast<ES>(s)));
    EXPECT_EQ(lines[static_cast<size_t>(s)]->equipItemEstatType, static_cast<ES>(s)) << "one line a stat, in order";
    EXPECT_NE(lines[static_cast<size_t>(s)]->thisTmp->text().find(LocalizationUtil::GetKoreanStatName(static_cast<ES>(s))),
              std::string::npos);
    EXPECT_EQ(value(lines[static_cast<size_t>(s)]).find("#FF0000"), std::string::npos) << "the worn total is known";
  }

  // A sword from the slot machine, equipped from its window while the menu stays open.
  EquipItem sword;
  sword.SetEquipItemType(Dev::EquipType::ItemSword);
  sword.equipItemGradeType = Dev::EquipItemGradeType::S;
  sword.equipItemStatData = std::make_shared<EquipItemStatData>();
  // Each stat gets a key before the rebuild, so that the rebuild finds them filled in.
  for (int s = 0; s < EnumCount<ES>(); ++s) sword.equipItemStatData->keyValue[static_cast<ES>(s)] = 5;
  sword.RebuildStatDataFromTable();
  SlotMachineManager* machine = SlotMachineManager::Instance();
  ASSERT_NE(machine, nullptr);
  // The list takes a copy of the sword, so the item has to be complete by this point.
  machine->slotItemList = {sword};
  // Copies of the values before the equip, because the open menu rewrites its labels in place.
  std::vector<std::string> before;
  for (const EquipTypeInfoReceiver* line : lines) before.push_back(value(line));
  machine->OpenItemMenu();
  Seconds(0.2);
  MainItemOpenTran* window = nullptr;
  // The search can also return windows that are not showing, so only one that is active in the
  // hierarchy is accepted.
  for (MainItemOpenTran* w : engine::FindLiveObjectsOfType<MainItemOpenTran>())
    if (w->gameObject()->activeInHierarchy()) window = w;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(engine::EventSystem::Click(*window->setBtn));
  Seconds(0.2);
  const auto& totals = EquipManager::Instance()->equipItemStatData->data;
  int moved = 0;
  for (size_t s = 0; s < lines.size(); ++s) {
    const auto total = totals.find(static_cast<ES>(s));
    // A stat that the sword does not raise has no reason to change its line, so it is skipped. The
    // moved counter keeps the loop from passing with nothing compared.
    if (total == totals.end() || total->second == 0) continue;
    ++moved;
    EXPECT_NE(value(lines[s]), before[s]);
    EXPECT_NE(value(lines[s]).find(engine::Format("{0:F2}%", total->second)), std::string::npos);
  }
  EXPECT_GT(moved, 0) << "the sword gives some stat";
}

}  // namespace
