// The title's texts and checks that need no server: download sizes and speeds, version rows, the nickname
// pattern (the same table the server checks), the nickname errors and the top-three row.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "server/NicknameManager.h"
#include "server/NicknameValidator.h"
#include "server/StartupManager.h"
#include "server/Top3StageRank.h"
#include "tests/foundation/ObscuredPrefsTestFixture.h"
#include "tests/server/NicknameCases.h"

// The unit is chosen before rounding, so a size just under a limit keeps the smaller unit: 1048575
// / 1024 is 1023.999, which reads "1024 KB", while one byte more reads "1 MB". Trailing zeros are
// dropped, and a negative size reads as zero.
TEST(TitleTexts, SizesAndSpeedsReadAsThePlayerSeesThem) {
  struct Size {
    int64_t bytes;
    const char* text;
  } sizes[] = {{-5, "0 Bytes"},       {0, "0 Bytes"},        {1023, "1023 Bytes"},     {1024, "1 KB"},
               {1536, "1.5 KB"},      {1048575, "1024 KB"},  {1048576, "1 MB"},        {5767168, "5.5 MB"},
               {1073741823, "1024 MB"}, {1073741824, "1 GB"}, {1610612736, "1.5 GB"}};
  for (const auto& s : sizes) EXPECT_EQ(StartupManager::GetFileSize(s.bytes), s.text) << s.bytes;
  // Speeds differ from sizes: from KB up they keep two decimals even when these are zeros, and
  // below 1024 they show none. 1023.6 still counts as bytes and rounds to "1024 B/s".
  struct Speed {
    float perSecond;
    const char* text;
  } speeds[] = {{0, "0 B/s"}, {512.4f, "512 B/s"}, {1023.6f, "1024 B/s"}, {1024, "1.00 KB/s"},
                {1536, "1.50 KB/s"}, {1048576, "1.00 MB/s"}, {3.5f * 1048576, "3.50 MB/s"}};
  for (const auto& s : speeds) EXPECT_EQ(StartupManager::GetSpeedText(s.perSecond), s.text) << s.perSecond;
}

TEST(TitleTexts, VersionRowsCompareFieldByField) {
  struct Row {
    const char* app;
    const char* required;
    // Empty means the pair can't be compared: a text that is blank, has a single field, five
    // fields, a letter or a trailing dot. Callers must tell this apart from false. Fields compare
    // as numbers, so 3 is lower than 10, and a field that is absent is lower than a present 0,
    // which puts "1.2" below "1.2.0".
    std::optional<bool> lower;
  } rows[] = {
      {"1.2.3", "1.2.10", true}, {"1.3", "1.2.9", false}, {"1.2.3", "1.2.3", false}, {"1.2", "1.2.0", true},
      {"2.0.0.1", "2.0.0", false}, {"0.9", "1.0", true}, {"1", "1.0", std::nullopt}, {"1.x", "1.0", std::nullopt},
      {"1.0", "", std::nullopt}, {"1.0.", "1.0", std::nullopt}, {"1.0.0.0.0", "1.0", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(StartupManager::IsVersionLower(r.app, r.required), r.lower) << r.app << " vs " << r.required;
}

TEST(TitleTexts, TheNicknamePatternMatchesTheServersTable) {
  for (const auto& k : kNicknameCases) EXPECT_EQ(NicknameValidator::IsValidNickname(k.name), k.valid) << k.name;
}

// A store for the saved choices: the lines follow the player's language.
class TitleErrorTexts : public SaveLayerTest {};

TEST_F(TitleErrorTexts, EachUpdateErrorHasItsLine) {
  struct Row {
    int code;
    const char* text;
  } rows[] = {{1000, "입력한 정보가 올바르지 않습니다."}, {1005, "이메일 주소 형식이 올바르지 않습니다."},
              {1007, "사용할 수 없는 닉네임입니다."},     {1009, "닉네임이 이미 사용 중입니다."},
              {1058, "이미 존재하는 닉네임입니다."},      {2, "알 수 없는 오류가 발생했습니다: down"}};
  // The same message goes in with every code, but only the unlisted code 2 shows it after the
  // general line; the listed codes drop it.
  for (const auto& r : rows) EXPECT_EQ(NicknameManager::UpdateErrorText(r.code, "down"), r.text) << r.code;
}

TEST(TitleTexts, TheTopThreeRowFillsWhatItHasAndKeepsTheRest) {
  engine::Runtime runtime(std::make_unique<engine::FixedStepClock>(1.0 / 60));
  engine::SceneManager::RegisterBuilder("Top3Test", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Top3Test");
  runtime.Tick();
  engine::GameObject* go = engine::GameObject::Create("Top3");
  auto* row = go->AddComponent<Top3StageRank>();
  for (int i = 0; i < 3; ++i) {
    auto* label = engine::GameObject::Create<engine::RectTransform>("Name", &go->transform())->AddComponent<engine::Text>();
    // The starting text tells a label that was left alone ("old") from one that was cleared ("").
    label->SetText("old");
    row->names.push_back(label);
  }
  // Two entries meet three labels: the first sets its name, the second has no DisplayName and
  // clears its label, and the third label has no entry.
  EXPECT_TRUE(row->Apply(R"([{"PlayFabId":"A","DisplayName":"첫째","Rank":1,"Score":90},{"PlayFabId":"B","Rank":2,"Score":80}])"));
  EXPECT_EQ(row->names[0]->text(), "첫째");
  EXPECT_EQ(row->names[1]->text(), "");  // no name shows as empty
  EXPECT_EQ(row->names[2]->text(), "old");
  // This must follow the good reply: label 0 then holds a name, which shows that unreadable JSON
  // returns false without wiping the row.
  EXPECT_FALSE(row->Apply("{broken"));
  EXPECT_EQ(row->names[0]->text(), "첫째");
}
