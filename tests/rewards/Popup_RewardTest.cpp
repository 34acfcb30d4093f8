// The shared reward popup: pooled rows per entry (a cat row with portrait and frame), later grants joining an
// open popup, the time bar, and a grant that is the player's whatever happens to the popup.

#include "rewards/Popup_Reward.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "rewards/ItemResult.h"
#include "foundation/ObjectCreator.h"
#include "rewards/RewardDropData.h"
#include "foundation/tables/RewardTables.h"
#include "rewards/RewardViews.h"
#include "rewards/Ui_Popup_Reward.h"
#include "tests/pets/CatsFixture.h"
#include "tests/rewards/RewardScene.h"

namespace {

using RT = Dev::RewardType;

// Grants rewards through RewardDropData and reads the popup back as the player would see it,
// through its rows, texts and sprites, beside the wallet and the cat collection. SetUp replaces
// the shared cat pictures with sprites named by index, so that a sprite's name tells which entry
// was chosen, and TearDown puts the real ones back. Rows and Amounts look the popup up through its
// Instance on each call, so they follow whichever popup is open. Time passes only when a test
// ticks frames.
class RewardPopup : public RewardScene<CatsFixture> {
 protected:
  void SetUp() override {
    RewardScene<CatsFixture>::SetUp();
    Species(10);
    LoadCats(tables);
    // An Admin is made only if none exists or the present one has no image holder, as the lines
    // below need both.
    if (Admin* admin = Admin::Instance(); !admin || !admin->imageSoManager) {
      auto* made = engine::GameObject::Create("Admin")->AddComponent<Admin>();
      made->imageSoManager = ImageSoManager::Load(ImageSoManager::kPath);
    }
    ImageSO* images = Admin::Instance()->imageSoManager;
    // Both lists are copied before they are cleared, since the holder is shared and TearDown
    // restores from these copies.
    kept = {images->catSpr, images->catFrameSpr};
    images->catSpr.clear();
    images->catFrameSpr.clear();
    for (int i = 0; i < 10; ++i) {
      images->catSpr.push_back(Sprite{"cat_" + std::to_string(i)});
      images->catFrameSpr.push_back(Sprite{"frame_" + std::to_string(i)});
    }
  }
  void TearDown() override {
    ImageSO* images = ImageSoManager::Load(ImageSoManager::kPath);
    images->catSpr = kept.first;  // the holder outlives the test
    images->catFrameSpr = kept.second;
    RewardScene<CatsFixture>::TearDown();
  }
  std::pair<SpriteList, SpriteList> kept;
  static void Grant(RT type, double amount, std::optional<std::string> data = std::nullopt) {
    RewardDropData(std::make_shared<ItemResultData>(type, BigDouble(amount), std::move(data)), RewardPopupType::Popup_Reward);
  }
  // Gives an empty list when no popup is open. A child without an ItemResult stays in the list as
  // null, so a stray child shows up in Amounts instead of being passed over.
  static std::vector<ItemResult*> Rows() {
    std::vector<ItemResult*> rows;
    const Popup_Reward* popup = Popup_Reward::Instance.get();
    if (!popup) return rows;
    for (int i = 0; i < popup->tran->childCount(); ++i)
      rows.push_back(popup->tran->GetChild(i)->gameObject()->GetComponent<ItemResult>());
    return rows;
  }
  static std::vector<std::string> Amounts() {
    std::vector<std::string> texts;
    for (ItemResult* row : Rows()) texts.push_back(row ? row->itemTmp->text() : "<not a row>");
    return texts;
  }
};

TEST_F(RewardPopup, AGrantOpensThePopupALaterOneJoinsItAndItClosesWhenItsBarRunsOut) {
  // The fraction is lost only on screen: the row reads "12" while the wallet gets the full 12.7.
  Grant(RT::Gold, 12.7);
  Popup_Reward* popup = Popup_Reward::Instance.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform().parent(), canvases->canvas.get());
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"12"})) << "the amount cut down to a whole number";
  EXPECT_EQ(Rows()[0]->itemImg->sprite(), "Gold");
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(12.7)) << "granted as well as shown";

  // After 60 frames the bar is nearly out. The second grant refills it, so the popup is still open
  // 75 frames later, 135 after the first grant, and is closed by 85 frames after the second.
  rt_->TickFrames(60);
  EXPECT_LT(popup->slider->value(), 0.3f);
  Grant(RT::Gem, 1234);
  EXPECT_EQ(Popup_Reward::Instance.get(), popup) << "one popup while it is open";
  EXPECT_FLOAT_EQ(popup->slider->value(), Popup_Reward::kTimebarStart) << "the bar starts again";
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"12", "1.23K"}));
  rt_->TickFrames(75);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the bar restarted at the second grant";
  rt_->TickFrames(10);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "closed about 80 frames after the last row";
  EXPECT_EQ(Popup_Reward::Instance.get(), nullptr);

  // Opening again must start from an empty list, so only the candy row may appear.
  Grant(RT::Candy, 3);
  ASSERT_NE(Popup_Reward::Instance.get(), nullptr) << "a later grant opens one again";
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"3"})) << "no rows of the last showing";
}

TEST_F(RewardPopup, ACatRowShowsThePortraitInItsGradeFrame) {
  engine::LogCapture quiet;
  // Portrait and frame are chosen separately: group B gives picture 3, and grade SSR gives frame
  // 8. The same group index 3 finds the cat in the collection.
  Grant(RT::CatItem, 1, R"({"group":"B","grade":"SSR"})");
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  auto* cat = dynamic_cast<ItemResult_Cat*>(rows[0]);
  ASSERT_NE(cat, nullptr) << "a cat gets the cat row";
  EXPECT_EQ(cat->gameObject()->name(), "ItemResult_Cat");
  EXPECT_EQ(cat->itemImg->sprite(), "cat_3");
  EXPECT_EQ(cat->itemGradeBgImg->sprite(), "frame_8");
  EXPECT_EQ(cat->itemTmp->text(), "1");
  EXPECT_EQ(cats->FindPetItem(3, static_cast<int>(Dev::PetGradeType::SSR))->Count, 1);
}

TEST_F(RewardPopup, RowsGoBackToTheirPoolsAndATapClosesIt) {
  Grant(RT::Gold, 5);
  Grant(RT::CatItem, 1, R"({"group":"E","grade":"E"})");
  Popup_Reward* popup = Popup_Reward::Instance.get();
  ASSERT_NE(popup, nullptr);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // The object id is kept because the row leaves the popup when it closes. Finding the same id
  // after the next grant proves reuse rather than a new row.
  const engine::ObjectId firstRow = rows[0]->id();
  rt_->Tick();
  engine::EventSystem::Click(*popup->poolingBtn);
  rt_->Tick();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Popup_Reward::Instance.get(), nullptr);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(5)) << "closing early loses nothing";
  // Instance is null after the tap, so this grant opens the popup anew, with one goods row and no
  // cat row.
  Grant(RT::Gem, 2);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->id(), firstRow) << "the goods row came back from its pool";
}

TEST_F(RewardPopup, TheListPopupGrantsWhatItListsOnceBeforeShowingItAndShowInitsGrantsNothing) {
  Ui_Popup_Reward* popup = nullptr;
  // The popup is handed over through the callback, and stays null here if creation fails.
  ObjectCreator::CreateUiWithAction<Ui_Popup_Reward>(Ui_Popup_Reward::kTemplate, canvases->canvas.get(),
                                                     engine::Vector3::zero(), engine::Vector3::one(),
                                                     [&](Ui_Popup_Reward* made) { popup = made; });
  ASSERT_NE(popup, nullptr);
  popup->itemResultDatas = {std::make_shared<ItemResultData>(RT::Gold, BigDouble(40)),
                            std::make_shared<ItemResultData>(RT::CatItem, BigDouble(1), R"({"group":"C","grade":"A"})")};
  // ShowInits only lays out rows, so two frames later both rows are there and the wallet is still
  // empty.
  popup->ShowInits();
  rt_->TickFrames(2);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble::Zero()) << "shown only";
  EXPECT_EQ(popup->contentFolder->childCount(), 2);
  engine::LogCapture quiet;
  // No frame is ticked between this call and the checks, so the grant has to happen inside Inits
  // itself and not as the rows appear.
  popup->Inits();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(40)) << "granted before a row is made";
  EXPECT_EQ(cats->FindPetItem(2, static_cast<int>(Dev::PetGradeType::A))->Count, 1) << "the cat as the local grant adds it";
  EXPECT_EQ(Wallet(RT::CatItem), BigDouble::Zero());
  engine::EventSystem::Click(*popup->closeBtn);  // closed before its rows came
  // These frames give any row work still pending after the close a chance to run. The gold must
  // stay at 40, neither lost nor paid again.
  rt_->TickFrames(3);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(40)) << "nothing lost, nothing twice";
}

TEST_F(RewardPopup, TheDescriptionPopupShowsAKindsIconAndTextAndTheLabelRegistryKeepsTheFirstLabel) {
  tables->entityRewardDesc = std::make_shared<Entity_RewardDesc>();
  // The row holds a Korean and an English text, and the popup is expected to show the Korean one.
  tables->entityRewardDesc->sheets = {{"RewardDesc", {{1, "Gem", "보석: 뽑기에 씁니다.", "Gem: spent on draws.", 1}}}};
  Popup_RewardDesc* popup = Popup_RewardDesc::Open(RT::Gem);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->thisImg->sprite(), "Gem");
  EXPECT_EQ(popup->thisTmp->text(), "보석: 뽑기에 씁니다.");
  rt_->Tick();
  engine::EventSystem::Click(*popup->button);
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  auto label = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // The object stays inactive until its kind and text are set, so that what the slot runs on
    // activation finds both filled in.
    go->SetActive(false);
    auto* slot = go->AddComponent<RewardSlot>();
    slot->rewardType = RT::Gem;
    slot->thisTmp = go->AddComponent<engine::Text>();
    go->SetActive(true);
    return slot;
  };
  RewardSlot* first = label("first");
  // Capture starts after the first label, so the one message counted below comes from the second.
  // Both labels have the kind Gem and so the same key, GemTmp, and the later one must not replace
  // the earlier.
  engine::LogCapture log;
  label("second");
  EXPECT_EQ(Admin::Instance()->tmpsDic.at("GemTmp").get(), first->thisTmp.get());
  EXPECT_EQ(log.Count("이미:GemTmp 가 존재"), 1u);
}

}  // namespace
