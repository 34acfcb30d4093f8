// The badge registry and its dispatcher on the booted game screen: registration, the poll and its events,
// badges following their notifiers, and the kinds the dispatcher hands to the notifiers.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"
#include "tests/ui/ShellTestScene.h"
#include "hud/RedDot.h"
#include "hud/RedDotListener.h"
#include "ui/RedDotManager.h"
#include "economy/GachaManager.h"

namespace {

// Follows a badge's state from the object that knows it to the object on screen. The registry asks
// a notifier when it is registered and again in each poll, announces changes by kind and as one
// global flag, and listeners show or hide their badge from that. Notifier gives scripted answers,
// counts the questions and can throw on demand. The fixture records both events in order, and
// tests clear those lists between steps to look at one effect at a time. The registry is given
// plain addresses, so a notifier has to be unregistered before it is freed.
struct Notifier : IRedDotNotifier {
  explicit Notifier(RedDotType t, bool shown = false) : type(t), on(shown) {}
  // Counts the question before it may throw, so failed asks are included in the total.
  bool HasRedDot() override {
    ++asks;
    if (throws) throw std::runtime_error("broken");
    return on;
  }
  RedDotType GetRedDotType() override { return type; }
  RedDotType type;
  bool on;
  bool throws = false;
  int asks = 0;
};

class RedDotTest : public ShellScene {
 protected:
  // Listens before the wait, so that whatever the scene's own notifiers announce in the first
  // seconds is recorded too. After it the poll is running, and tests can reason in steps of one
  // second.
  void SetUp() override {
    ShellScene::SetUp();
    registry = RedDotManager::Instance();
    ASSERT_TRUE(registry && registry->IsInit);
    registry->OnRedDotTypeStateChanged.AddListener(nullptr, [this](RedDotType t, bool on) { events.push_back({t, on}); });
    registry->OnGlobalRedDotStateChanged.AddListener(nullptr, [this](bool on) { global.push_back(on); });
    Seconds(3);  // the poll starts 3 s after the registry
  }
  void TearDown() override {
    // Done while the scene is still up and before the vector frees the notifiers. A kind that the
    // test already unregistered is harmless here, since removing an absent one does nothing.
    for (const auto& n : notifiers) registry->UnregisterRedDotNotifier(n->type);
    ShellScene::TearDown();
  }
  // A notifier that lives as long as the test's scene.
  Notifier& Make(RedDotType type, bool on = false) { return *notifiers.emplace_back(std::make_unique<Notifier>(type, on)); }
  // Held by pointer so that a notifier keeps its address when the vector grows; the registry goes
  // on using that address.
  std::vector<std::unique_ptr<Notifier>> notifiers;
  RedDotManager* registry = nullptr;
  std::vector<std::pair<RedDotType, bool>> events;
  std::vector<bool> global;
};

TEST_F(RedDotTest, RegistrationAnnouncesOnceAndThePollOnlyChanges) {
  // Answers true on purpose: the silence then comes from its kind being refused, and the zero
  // count shows that it was not even asked.
  Notifier& none = Make(RedDotType::None, true);
  registry->RegisterRedDotNotifier(&none);
  registry->RegisterRedDotNotifier(nullptr);
  EXPECT_TRUE(events.empty()) << "None and a missing notifier are ignored";
  EXPECT_EQ(none.asks, 0);

  Notifier& chat = Make(RedDotType::Chat, true);
  registry->RegisterRedDotNotifier(&chat);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_pair(RedDotType::Chat, true));
  events.clear();
  // Runs one round by hand, with no time passing.
  registry->CheckAllRedDots();
  EXPECT_TRUE(events.empty()) << "an unchanged answer raises nothing";
  // One question at registration and one in the round above.
  EXPECT_EQ(chat.asks, 2);

  chat.on = false;
  Seconds(1.1);  // the poll runs every second
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_pair(RedDotType::Chat, false));
}

// A listener could otherwise keep showing a badge whose notifier is gone, so the removal is
// announced even though the answer was already false.
TEST_F(RedDotTest, UnregisteringAnnouncesOffEvenWhenItWasOff) {
  Notifier& quest = Make(RedDotType::DailyQuest, false);
  registry->RegisterRedDotNotifier(&quest);
  events.clear();
  registry->UnregisterRedDotNotifier(RedDotType::DailyQuest);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), std::make_pair(RedDotType::DailyQuest, false));
  EXPECT_FALSE(registry->HasNotifier(RedDotType::DailyQuest));
  events.clear();
  registry->UnregisterRedDotNotifier(RedDotType::DailyQuest);
  EXPECT_TRUE(events.empty()) << "a kind without a notifier: nothing";
}

TEST_F(RedDotTest, TheGlobalEventFollowsWhetherAnyBadgeShows) {
  // Takes the scene's own kinds away, so that the global flag depends on Chat alone. The clear
  // below drops what this removal announced.
  for (RedDotType t : RedDotManager::kStaticTypes) registry->UnregisterRedDotNotifier(t);
  EXPECT_FALSE(registry->currentGlobalRedDotState());
  global.clear();
  Notifier& chat = Make(RedDotType::Chat, true);
  registry->RegisterRedDotNotifier(&chat);
  EXPECT_TRUE(global.empty()) << "registration announces the kind only";
  // Three rounds: the first finds Chat on and raises true, the second finds it off and raises
  // false, the third sees no change and raises nothing.
  registry->CheckAllRedDots();
  chat.on = false;
  registry->CheckAllRedDots();
  registry->CheckAllRedDots();
  EXPECT_EQ(global, (std::vector<bool>{true, false}));
}

TEST_F(RedDotTest, AThrowingNotifierIsLoggedAndThePollGoesOn) {
  engine::LogCapture log;
  Notifier& broken = Make(RedDotType::Chat);
  Notifier& rank = Make(RedDotType::RankReward);
  // Registered while it still answers, because registration asks too. It goes in before the other
  // notifier, so an exception that ended the round would keep that one from being asked.
  registry->RegisterRedDotNotifier(&broken);
  registry->RegisterRedDotNotifier(&rank);
  broken.throws = true;
  rank.on = true;
  events.clear();
  Seconds(2.1);
  // One question at registration and at least two from the polls in 2.1 s: a notifier that throws
  // stays registered and is asked again.
  EXPECT_GE(broken.asks, 3);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), std::make_pair(RedDotType::RankReward, true)) << "the later notifier was still asked";
  bool logged = false;
  for (const engine::LogLine& line : log.lines()) logged = logged || line.text.find("broken") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(RedDotTest, ABadgeFollowsItsNotifier) {
  engine::GameObject* go = engine::GameObject::Create("Btn_Test");
  go->SetActive(false);
  // The badge is not hidden by the test, so the first check shows that the listener hides it when
  // it comes on with no notifier registered.
  engine::GameObject* badge = engine::GameObject::Create("RedDot", &go->transform());
  auto* listener = go->AddComponent<RedDotListener>();
  listener->redDotType = RedDotType::Chat;
  listener->redDotGo = badge;
  go->SetActive(true);
  EXPECT_FALSE(badge->activeSelf());
  Seconds(0.05);  // its start routine subscribes on the next frame

  Notifier& chat = Make(RedDotType::Chat, true);
  // The registration event reaches the listener in the same call, without waiting for a poll.
  registry->RegisterRedDotNotifier(&chat);
  EXPECT_TRUE(badge->activeSelf());
  chat.on = false;
  Seconds(1.1);
  EXPECT_FALSE(badge->activeSelf());
  chat.on = true;
  // No time passes after the answer changed, so the poll cannot have carried it; the listener has
  // to ask the registry itself when it is enabled.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(badge->activeSelf()) << "re-enabled badges ask at once";
}

TEST_F(RedDotTest, TheDungeonBadgeOfTheMenuBarFollowsTheTickets) {
  engine::GameObject* badge = GameScreen::FindMenuButton("Btn_Dungeon")->transform().Find("RedDot")->gameObject();
  EXPECT_FALSE(badge->activeSelf());
  // Only the wallet changes. The 1.1 s that follows covers one round of the poll, which is how the
  // ticket reaches the badge.
  GoodsManager::Instance()->GoodsDatas()[static_cast<size_t>(Dev::RewardType::GoldDungeonTicket)].SetValue(
      engine::BigDouble(1));
  Seconds(1.1);
  EXPECT_TRUE(badge->activeSelf());
}

// Each draw record is its ladder's badge, registered once the registry is up, and leaves with its manager.
TEST_F(RedDotTest, TheDrawRecordsAreTheirLaddersBadges) {
  GachaManager* gacha = GachaManager::Instance();
  ASSERT_TRUE(gacha && gacha->isInit);
  Seconds(0.1);
  ASSERT_TRUE(registry->HasNotifier(RedDotType::GachaCatReward));
  ASSERT_TRUE(registry->HasNotifier(RedDotType::GachaArtifactReward));
  EXPECT_FALSE(registry->CheckNotifierRedDot(RedDotType::GachaCatReward));
  gacha->gachaDatas[static_cast<size_t>(Dev::GachaType::Pet)].lv = 1;  // a level reached, its reward unclaimed
  // True with no time passing since the level was set, so the answer is worked out on the call and
  // not taken from the last poll. The artifact ladder has its own record and stays false.
  EXPECT_TRUE(registry->CheckNotifierRedDot(RedDotType::GachaCatReward));
  EXPECT_FALSE(registry->CheckNotifierRedDot(RedDotType::GachaArtifactReward));
  // The manager has to unregister its records as it goes, or the next round would call through
  // pointers to freed memory.
  engine::GameObject::Destroy(gacha->gameObject());
  Seconds(0.1);
  EXPECT_FALSE(registry->HasNotifier(RedDotType::GachaCatReward)) << "the registry must not keep a freed record";
}

// Kinds owned by managers' notifiers never come back to the dispatcher, an unknown kind is false, and an
// object whose pool return checks such a kind still returns.
TEST_F(RedDotTest, TheDispatcherNeverThrowsAndHandsNotifierKindsToTheRegistry) {
  for (int value : {12, 39, 44, 46, 55, 56, 57, -1, 1000}) {
    SCOPED_TRACE(value);
    // Called directly with raw values and with no notifier made by this test; an exception would
    // fail the test just as a true would.
    EXPECT_FALSE(RedDot::GetRedDot(static_cast<RedDotType>(value)));
  }
  Notifier& affinity = Make(RedDotType::PetAffinityGroup_All, true);
  registry->RegisterRedDotNotifier(&affinity);
  EXPECT_TRUE(RedDot::GetRedDot(RedDotType::PetAffinityGroup_All));
  EXPECT_TRUE(RedDot::GetRedDot(RedDotType::Pet)) << "the cats' badge asks the affinity notifier";
  registry->UnregisterRedDotNotifier(RedDotType::PetAffinityGroup_All);

  engine::GameObject* go = engine::GameObject::Create("RedDotCheck");
  go->SetActive(false);
  auto* pooling = go->AddComponent<Pooling>();
  // Makes the return to the pool check the badge kind as well. If that check threw, the object
  // would not get as far as being switched off.
  pooling->isRedDotCheck = true;
  pooling->redDotType = RedDotType::RingAttackStone;
  go->SetActive(true);
  pooling->SetPooling();
  EXPECT_FALSE(go->activeSelf()) << "returned to its pool";
}

}  // namespace
