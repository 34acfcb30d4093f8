// The key lookup, the start-up language and labels that follow a language switch.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "../foundation/ObscuredPrefsTestFixture.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KeyUtil.h"
#include "foundation/tables/GrowthTables.h"
#include "foundation/tables/TableLanguage.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"
#include "foundation/Admin.h"

namespace {

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnv {
 public:
  // Copies the values, because a pointer from getenv may not survive a later setenv. A variable
  // that was not set stays empty in saved_, which tells the destructor to unset it again and not
  // to set it to an empty text.
  LocaleEnv() {
    for (int i = 0; i < 3; ++i)
      if (const char* v = ::getenv(kVars[i])) saved_[i] = v;
  }
  ~LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i])
        ::setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kVars[i]);
    }
  }
  // Null unsets a variable. Each call writes all three, so nothing carries over from the call
  // before.
  void Set(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[3] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        ::setenv(kVars[i], values[i], 1);
      else
        ::unsetenv(kVars[i]);
    }
  }

 private:
  // The order matches the parameters of Set and the slots of saved_, which share one index.
  static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

class LocalizationTest : public SaveLayerTest {
 protected:
  // The current manager and the override are static and outlive a test, so they are cleared on
  // both sides of it.
  void SetUp() override {
    SaveLayerTest::SetUp();
    LocalizationManager::SetCurrent(nullptr);
    LocalizationManager::SetRunOverride(std::nullopt);
  }
  void TearDown() override {
    LocalizationManager::SetCurrent(nullptr);
    LocalizationManager::SetRunOverride(std::nullopt);
    SaveLayerTest::TearDown();
  }

  // The store is returned without being made current; a test that goes through the static calls or
  // a LocalizedText must call SetCurrent itself.
  static std::shared_ptr<LocalizationManager> MakeStore() {
    auto manager = std::make_shared<LocalizationManager>();
    manager->AddEntry("Start", "시작", "Start");
    manager->AddEntry("Quit", "종료", "Quit");
    return manager;
  }

  // A label with a LocalizedText of that key under a fresh object.
  static std::pair<engine::Text*, LocalizedText*> MakeLabel(const std::string& key, const std::string& initial) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Label");
    auto* text = go->AddComponent<engine::Text>();
    // The starting text lets a test tell a label that has not been written to from a localized
    // one.
    text->SetText(initial);
    auto* localized = go->AddComponent<LocalizedText>();
    localized->localizationKey = key;
    return {text, localized};
  }

  // Being a member, it puts the variables back when the test's fixture is destroyed, also after a
  // failed assertion.
  LocaleEnv env_;
};

TEST_F(LocalizationTest, LookupPicksTheLanguageAndShowsAMissingKeyAsItself) {
  auto manager = MakeStore();
  manager->AddEntry("Start", "시작하기", "Begin");  // a later row of the same key wins
  engine::LogCapture log;
  manager->AddEntry("", "빈", "empty");
  EXPECT_TRUE(log.Contains("Localization key is null or empty. Skipping."));
  // Four rows were added but two are held: the second "Start" replaced the first and the empty key
  // was skipped.
  EXPECT_EQ(manager->data.size(), 2u);

  EXPECT_EQ(manager->GetLocalizedString("Start"), "시작하기");
  manager->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(manager->GetLocalizedString("Start"), "Begin");

  // Cleared so that the count covers just the two reads below. An unknown key warns on both of
  // them, while the English text left empty further down is logged once for two reads.
  log.Clear();
  EXPECT_EQ(manager->GetLocalizedString("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(manager->GetLocalizedString("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(log.Count("Localization key 'NoSuchKey' not found."), 2u) << "warned at every read";

  // English is still the current language here, so the empty text is the one asked for and the
  // Korean one has to step in.
  manager->AddEntry("Untranslated", "번역 없음", "");
  log.Clear();
  EXPECT_EQ(manager->GetLocalizedString("Untranslated"), "번역 없음") << "an English miss shows the Korean text";
  EXPECT_EQ(manager->GetLocalizedString("Untranslated"), "번역 없음");
  EXPECT_EQ(log.Count("Localization key 'Untranslated' has no English text; the Korean one is shown."), 1u)
      << "logged once";
}

TEST_F(LocalizationTest, AToastGivenInKoreanShowsTheEnglishOfTheKeyWithThatText) {
  auto manager = MakeStore();
  LocalizationManager::SetCurrent(manager);
  EXPECT_EQ(LocalizationManager::Translate("종료"), "종료") << "Korean stays";
  manager->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(LocalizationManager::Translate("종료"), "Quit");
  EXPECT_EQ(LocalizationManager::Translate("없는 문장"), "없는 문장") << "a text no key holds stays as given";
  // Added after Translate has already searched in English, so a reverse lookup built once and
  // never refreshed would miss this row.
  manager->AddEntry("Later", "나중", "Later");
  EXPECT_EQ(LocalizationManager::Translate("나중"), "Later") << "a row added later is found";
}

TEST_F(LocalizationTest, ChangeEventOnlyForADifferentLanguage) {
  auto manager = MakeStore();
  int raised = 0;
  manager->ChangeLanguage.AddListener(nullptr, [&] { ++raised; });
  // A new manager is already Korean, so of the three calls only the first switch to English raises
  // the event.
  manager->SetCurrentLanguage(LanguageType::Ko);
  EXPECT_EQ(raised, 0);
  manager->SetCurrentLanguage(LanguageType::En);
  manager->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, StartupLanguageFromOverrideSaveSystemThenKorean) {
  // Each row gives all the inputs, with null for an absent one. A save that cannot be parsed ends
  // in Korean without asking the system: "Klingon" with en_US still expects Ko. With no save, the
  // first locale variable that is set decides: en_GB in LC_MESSAGES wins over ko_KR in LANG, and a
  // language that is neither, such as fr_FR, gives English.
  struct Case {
    const char* what;
    std::optional<LanguageType> runOverride;
    const char* saved;  // null: no "Locale"
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LanguageType expected;
  } cases[] = {
      {"saved English", std::nullopt, "En", nullptr, nullptr, "ko_KR.UTF-8", LanguageType::En},
      {"saved text ignores case", std::nullopt, "en", nullptr, nullptr, nullptr, LanguageType::En},
      {"saved text ignores case (upper)", std::nullopt, "EN", nullptr, nullptr, nullptr, LanguageType::En},
      {"saved Korean beats an English system", std::nullopt, "Ko", "en_US.UTF-8", nullptr, nullptr, LanguageType::Ko},
      {"unreadable save keeps Korean", std::nullopt, "Klingon", "en_US.UTF-8", nullptr, nullptr, LanguageType::Ko},
      {"no save: LC_ALL first", std::nullopt, nullptr, "ko_KR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", LanguageType::Ko},
      {"no save: LC_MESSAGES next", std::nullopt, nullptr, nullptr, "en_GB.UTF-8", "ko_KR.UTF-8", LanguageType::En},
      {"no save: LANG last", std::nullopt, nullptr, nullptr, nullptr, "ko_KR.UTF-8", LanguageType::Ko},
      {"no save, another language: English", std::nullopt, nullptr, nullptr, nullptr, "fr_FR.UTF-8", LanguageType::En},
      {"nothing at all: Korean", std::nullopt, nullptr, nullptr, nullptr, nullptr, LanguageType::Ko},
      {"the run's override beats the save", LanguageType::Ko, "En", nullptr, nullptr, "en_US.UTF-8", LanguageType::Ko},
      {"the run's override beats the system", LanguageType::En, nullptr, nullptr, nullptr, "ko_KR.UTF-8", LanguageType::En},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env_.Set(c.lcAll, c.lcMessages, c.lang);
    // The save lasts from row to row, so a row without one has to delete the key the row before
    // may have written.
    if (c.saved)
      ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, c.saved);
    else
      ObscuredPrefsManager::DeleteKey(KeyUtil::LocaleKey);
    LocalizationManager::SetRunOverride(c.runOverride);
    engine::LogCapture log;
    // A fresh store starts in Korean, so the language of the previous row cannot pass for this
    // one's result.
    auto manager = MakeStore();
    manager->ApplyStartupLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), c.expected);
    // Rows with an override are left out of the log checks, since there the saved text does not
    // decide the language.
    if (c.saved && std::string(c.saved) == "Klingon" && !c.runOverride) {
      EXPECT_TRUE(log.Contains("'Klingon'를 LanguageType으로 파싱할 수 없습니다."));
    }
    if (c.saved && std::string(c.saved) == "En" && !c.runOverride) {
      EXPECT_TRUE(log.Contains("언어 타입: En"));
    }
    // The key must exist afterwards exactly when the row wrote it: applying a language from the
    // system or the override must not turn it into a saved choice.
    EXPECT_EQ(ObscuredPrefsManager::HasKey(KeyUtil::LocaleKey), c.saved != nullptr) << "the choice is not saved";
  }
}

TEST_F(LocalizationTest, LabelShowsItsKeyOnceTheFirstStartCompletesAndFollowsEverySwitch) {
  Admin* admin = engine::GameObject::Create("Admin")->AddComponent<Admin>();  // no managers: it only waits
  auto [text, localized] = MakeLabel("Start", "before");
  auto [empty, emptyLocalized] = MakeLabel("", "untouched");
  auto [missing, missingLocalized] = MakeLabel("Nowhere", "");
  rt_->TickFrames(3);
  EXPECT_EQ(text->text(), "before") << "nothing to show before the store is built";

  auto manager = MakeStore();
  // A label needs both a store and a completed first start. They are supplied one at a time, and
  // the text must stay "before" until the second arrives.
  LocalizationManager::SetCurrent(manager);
  rt_->TickFrames(3);
  EXPECT_EQ(text->text(), "before") << "the store exists, but the game is still loading";
  admin->SetFirstStartCompleted(true);
  rt_->TickFrames(2);
  EXPECT_EQ(text->text(), "시작");
  EXPECT_EQ(missing->text(), "Nowhere") << "a missing key shows the key";

  manager->SetCurrentLanguage(LanguageType::En);
  // No frame runs between the switch and this read, so the label is rewritten during the call that
  // changes the language.
  EXPECT_EQ(text->text(), "Start") << "re-applied at once, no reload";

  // The switch happens while the label is inactive, and no frame runs after it is active again, so
  // the Korean text must be there by the end of SetActive.
  text->gameObject()->SetActive(false);
  manager->SetCurrentLanguage(LanguageType::Ko);
  text->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "시작") << "an inactive (pooled) label still follows";

  localized->SetKey("Quit");
  EXPECT_EQ(text->text(), "종료");
  EXPECT_EQ(localized->GetKey(), "Quit");
  manager->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(text->text(), "Quit");
  EXPECT_EQ(empty->text(), "untouched") << "an empty key never touches its label";

  // A rebuilt store is followed from the next apply on.
  auto rebuilt = std::make_shared<LocalizationManager>();
  rebuilt->AddEntry("Quit", "나가기", "Leave");
  LocalizationManager::SetCurrent(rebuilt);
  // This call moves the label to the new store. That store starts in Korean although the old one
  // was in English, hence the Korean text. The switch after it is raised by the new store alone,
  // so "Leave" shows that the label now listens there.
  localized->ApplyLocalization();
  EXPECT_EQ(text->text(), "나가기");
  rebuilt->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(text->text(), "Leave");
}

TEST_F(LocalizationTest, TableBuildsTheStoreAndASwitchChangesLabelsAndRowNamesOnTheNextRead) {
  // Saved first, so that the start-up language is Korean whatever locale the machine runs with.
  ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, "Ko");
  Entity_Localization table;
  table.sheets.push_back({"UI", {{"Start", "시작", "Start"}, {"", "빈", "skipped"}}});
  table.sheets.push_back({"More", {{"Start", "게임 시작", "Play"}}});  // a later row of the same key wins
  LocalizationManager::InitializeLocalizationManager(table);
  EXPECT_TRUE(table.isInit);
  auto manager = LocalizationManager::Current();
  ASSERT_NE(manager, nullptr);
  // Three rows leave one entry: the empty key is skipped, and the two "Start" rows share a key
  // although they are on different sheets.
  EXPECT_EQ(manager->data.size(), 1u);

  engine::GameObject::Create("Admin")->AddComponent<Admin>()->SetFirstStartCompleted(true);
  auto [text, localized] = MakeLabel("Start", "");
  rt_->TickFrames(2);
  // This row is not part of the store. It holds both names and NameKor() picks one at each read,
  // so after the switch the same call returns the English name with nothing reloaded.
  Entity_Artifacts::Param row;
  row.nameKor = "공격력 유물";
  row.nameEn = "Attack Artifact";
  EXPECT_EQ(text->text(), "게임 시작");
  EXPECT_EQ(row.NameKor(), "공격력 유물");

  manager->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(text->text(), "Play");
  EXPECT_EQ(row.NameKor(), "Attack Artifact");
  // The source is set through a static call and would outlast the test, so an empty one is put in
  // its place.
  TableLanguage::SetSource({});
}

}  // namespace
