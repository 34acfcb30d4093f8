// The wheels: a goods wheel's price, its pick by weight, its end angle and its prize (also when closed
// mid-turn); the ad wheel's report before its text and its close.

#include <gtest/gtest.h>

#include "economy/Roulettes.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tables/ShopTables.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/rewards/RewardScene.h"
#include "ui/AlarmPopup.h"
#include "ui/UiBuilder.h"

namespace {
using RT = Dev::RewardType;

// Wheel A: a gem ticket a spin, eight segments paying 10, 20, ... 80 gold, all the weight on segment 5.
class RoulettesTest : public RewardScene<GameDeviceFixture> {
 protected:
  void SetUp() override {
    RewardScene<GameDeviceFixture>::SetUp();
    tables = AddTables();
    tables->entityRoulette = std::make_shared<Entity_Roulette>();
    Entity_Roulette::Sheet sheet;
    sheet.name = "RuletteA";
    for (int i = 0; i < 8; ++i) {
      Entity_Roulette::Param row;
      row.kname = "칸";
      row.rewardTypeValueData = {static_cast<int>(RT::Gold), 10.0f * static_cast<float>(i + 1)};
      row.roulettePayData = {static_cast<int>(RT::RouletteGemTicket), 1};
      sheet.list.push_back(row);
    }
    sheet.gachaProbability = {0, 0, 0, 0, 0, 1, 0, 0};
    tables->entityRoulette->sheets = {sheet};
    wheel = MakeWheel<PopUp_Full_CommonRulette>();
    AlarmPopup::ClearLastShown();
  }
  template <class W>
  W* MakeWheel() {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Wheel", canvases->canvas.get());
    W* w = go->AddComponent<W>();
    w->wheel = &engine::GameObject::Create<engine::RectTransform>("Disc", &go->transform())->transform();
    return w;
  }
  void SetWallet(RT type, double amount) { goods->goodsDatas[static_cast<size_t>(type)].SetValue(BigDouble(amount)); }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) rt_->Tick();
  }
  TableManager* tables = nullptr;
  PopUp_Full_CommonRulette* wheel = nullptr;
};

TEST_F(RoulettesTest, ASpinPaysItsTicketLandsOnTheWeightedSegmentAndGrantsItsPrize) {
  SetWallet(RT::RouletteGemTicket, 0);
  wheel->Spin();
  EXPECT_FALSE(wheel->isSpinning);
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "RouletteGemTicket 부족") << "the goods' name, not its number";

  SetWallet(RT::RouletteGemTicket, 2);
  SetWallet(RT::Gold, 0);
  wheel->Spin();
  ASSERT_TRUE(wheel->isSpinning);
  EXPECT_EQ(Wallet(RT::RouletteGemTicket), BigDouble(1));
  Seconds(1);
  wheel->Spin();  // a press mid-turn
  EXPECT_EQ(Wallet(RT::RouletteGemTicket), BigDouble(1));
  Seconds(2.1);
  EXPECT_FALSE(wheel->isSpinning);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(60)) << "segment 5 holds all the weight";
  const int t = wheel->extraTurns();
  EXPECT_TRUE(t == 3 || t == 4);
  EXPECT_FLOAT_EQ(wheel->wheelAngle(), -((360 - 45.0f * 5) + 360.0f * static_cast<float>(t)));
}

TEST_F(RoulettesTest, SegmentZeroEndsWholeTurnsRoundAndASheetWithFewerRowsOffersOnlyThem) {
  auto& sheet = tables->entityRoulette->sheets[0];
  sheet.list.resize(2);
  sheet.gachaProbability = {0, 0, 0, 0, 0, 1, 0, 0};  // the weight past the rows cannot be drawn
  SetWallet(RT::RouletteGemTicket, 5);
  wheel->Spin();
  EXPECT_FALSE(wheel->isSpinning) << "no row carries weight: nothing charged";
  EXPECT_EQ(Wallet(RT::RouletteGemTicket), BigDouble(5));

  sheet.gachaProbability = {1, 0, 0, 0, 0, 1, 0, 0};
  SetWallet(RT::Gold, 0);
  wheel->Spin();
  Seconds(3.1);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(10));
  EXPECT_FLOAT_EQ(wheel->wheelAngle(), -(360.0f + 360.0f * static_cast<float>(wheel->extraTurns())));
}

TEST_F(RoulettesTest, AWheelClosedMidTurnStillPaysThePaidSpin) {
  SetWallet(RT::RouletteGemTicket, 1);
  SetWallet(RT::Gold, 0);
  wheel->Spin();
  Seconds(1);
  wheel->gameObject()->SetActive(false);
  EXPECT_FALSE(wheel->isSpinning);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(60));
  wheel->gameObject()->SetActive(true);
  Seconds(3);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(60)) << "paid once";
}

// A wheel destroyed mid-turn (its scene going down as the game quits) pays straight to the wallet: the reward
// window it would fill may be going down with it (putting a row into it crashed).
TEST_F(RoulettesTest, AWheelDestroyedMidTurnPaysStraightToTheWallet) {
  SetWallet(RT::RouletteGemTicket, 1);
  SetWallet(RT::Gold, 0);
  wheel->Spin();
  Seconds(1);
  engine::GameObject::Destroy(canvases->canvas->gameObject());
  Seconds(0.1);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(60));
}

TEST_F(RoulettesTest, TheAdWheelReportsItsMultiplierBeforeItsTextAndCloses) {
  auto* ad = MakeWheel<PopUp_Full_adRulette>();
  ad->resultText = UiBuilder::Label(&ad->transform(), "", 20);
  const engine::ObjectId id = ad->gameObject()->id();
  float reported = 0;
  std::string textWhenReported = "?";
  ad->SetRewardCallback([&](float m) {
    reported = m;
    textWhenReported = ad->resultText->text();
  });
  ad->Spin();
  ad->Spin();
  Seconds(3.1);
  EXPECT_TRUE(reported == 1.5f || reported == 2 || reported == 3) << reported;
  EXPECT_EQ(textWhenReported, "");
  EXPECT_EQ(engine::ObjectTable::Resolve(id), nullptr) << "closed";
}

// The table holds the wheel's name and description in Korean; the texts sheet gives the English of the shipped
// ones, which follows a language change on the open wheel; a text the sheet lacks stays as written.
TEST_F(RoulettesTest, TheWheelsNameAndDescriptionShowInThePlayersLanguage) {
  ShippedTexts texts;
  struct Case {
    const char* name;
    const char* desc;
    const char* nameEn;
    const char* descEn;
  } cases[] = {{"칸 1", "1번 칸", "Segment 1", "Segment no. 1"}, {"칸 9", "", "칸 9", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tables->entityRoulette->sheets[0].list[0].kname = c.name;
    tables->entityRoulette->sheets[0].list[0].desc = c.desc;
    LocalizationManager::Current()->SetCurrentLanguage(LanguageType::Ko);
    auto* open = MakeWheel<PopUp_Full_CommonRulette>();
    open->nameTmp = UiBuilder::Label(&open->transform(), "", 20);
    open->descTmp = UiBuilder::Label(&open->transform(), "", 20);
    rt_->Tick();
    EXPECT_EQ(open->nameTmp->text(), c.name);
    EXPECT_EQ(open->descTmp->text(), c.desc);
    LocalizationManager::Current()->SetCurrentLanguage(LanguageType::En);
    EXPECT_EQ(open->nameTmp->text(), c.nameEn);
    EXPECT_EQ(open->descTmp->text(), c.descEn);
  }
}

}  // namespace
