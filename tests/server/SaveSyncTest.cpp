// The whole save on the server: how it is cut and written, a save run against the in-process server, the
// restore on a fresh device, the autosave's timing, the operator's patch and the start-up's restore choice.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/Dev.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ObscuredPrefsRestorer.h"
#include "server/AdminDataProcessor.h"
#include "server/GameDataSyncManager.h"
#include "server/LoginUtil.h"
#include "server/SaveManager.h"
#include "server/SystemManager.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "ui/AlarmPopup.h"

namespace {
using Sync = GameDataSyncManager;
using M = ObscuredPrefsManager;

// The one-member object's size the cut counts, as the writer's JSON gives it.
size_t EntryBytes(const ExportedPref& p) {
  // The ordered type writes value before type, as they are inserted. The size includes the outer
  // braces and counts UTF-8 bytes, not characters.
  nlohmann::ordered_json one;
  one[p.key] = {{"value", p.value}, {"type", p.type}};
  return one.dump().size();
}

// An "Int"-typed entry whose one-member object is exactly `bytes` long (value padded with digits or Hangul).
ExportedPref EntryOf(const std::string& key, size_t bytes, bool hangul = false) {
  ExportedPref p{key, "String", ""};
  // Measured with an empty value, so the rest can be filled exactly. For the key b the bare object
  // is 34 bytes, and a request for 40 pads 6. A request below the bare size would wrap the
  // unsigned subtraction.
  const size_t bare = EntryBytes(p);
  const size_t pad = bytes - bare;
  if (hangul) {
    for (size_t i = 0; i < pad / 3; ++i) p.value += "가";  // three bytes each
    // The zero to two bytes left over after whole syllables are filled with a one-byte letter, so
    // the total is still exact.
    p.value += std::string(pad % 3, 'x');
  } else {
    p.value = std::string(pad, '7');
  }
  return p;
}
}  // namespace

// The bound applies to the sum of the one-member sizes, not to the joined text. Two entries of
// 40,960 count as 81,920 and share a part, although joining them drops a brace pair and adds a
// comma, which makes 81,919 bytes. One more counted byte opens a second part.
TEST(SaveCut, PartsFollowTheInclusiveBoundInUtf8Bytes) {
  const size_t half = Sync::kPartBytes / 2;
  struct Case {
    const char* what;
    std::vector<ExportedPref> prefs;
    std::vector<size_t> entriesPerPart;
  } cases[] = {
      {"empty export: no part", {}, {}},
      {"exactly 81,920 stays in one part", {EntryOf("a", half), EntryOf("b", half)}, {2}},
      {"one byte more opens a second", {EntryOf("a", half), EntryOf("b", half + 1)}, {1, 1}},
      {"a first entry over the bound is alone", {EntryOf("a", Sync::kPartBytes + 5), EntryOf("b", 40)}, {1, 1}},
      {"Hangul counts three bytes", {EntryOf("a", half, true), EntryOf("b", half, true)}, {2}},
      {"Hangul one byte over", {EntryOf("a", half, true), EntryOf("b", half + 1, true)}, {1, 1}},
      {"three parts", {EntryOf("a", half + 1), EntryOf("b", half + 1), EntryOf("c", half + 1)}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> parts = Sync::CutIntoParts(c.prefs);
    ASSERT_EQ(parts.size(), c.entriesPerPart.size());
    // Runs on across the parts instead of restarting, so the entries must follow the export order
    // over part borders too.
    size_t next = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
      const auto part = nlohmann::ordered_json::parse(parts[i]);
      // Has to stop the test on a mismatch, since the loop below would otherwise index past the
      // end of the expected entries.
      ASSERT_EQ(part.size(), c.entriesPerPart[i]);
      // Parsing and dumping again gives the compact form, so stray spaces or line breaks in a part
      // would show here.
      EXPECT_EQ(parts[i], part.dump()) << "compact";
      for (const auto& [key, entry] : part.items()) {
        EXPECT_EQ(key, c.prefs[next].key) << "export order";
        EXPECT_EQ(entry["value"], c.prefs[next].value);
        ++next;
      }
    }
  }
}

TEST(SaveCut, PartKeysBeyondTheLastPartAreRemovedUpToTen) {
  struct Case {
    size_t parts;
    std::vector<std::string> written, removed;
  } cases[] = {
      {0, {}, {"GameData_Part1", "GameData_Part2", "GameData_Part3", "GameData_Part4", "GameData_Part5",
               "GameData_Part6", "GameData_Part7", "GameData_Part8", "GameData_Part9", "GameData_Part10"}},
      {3, {"GameData_Part1", "GameData_Part2", "GameData_Part3"},
       {"GameData_Part4", "GameData_Part5", "GameData_Part6", "GameData_Part7", "GameData_Part8", "GameData_Part9",
        "GameData_Part10"}},
      {2, {"GameData_Part1", "GameData_Part2"},
       {"GameData_Part3", "GameData_Part4", "GameData_Part5", "GameData_Part6", "GameData_Part7", "GameData_Part8",
        "GameData_Part9", "GameData_Part10"}},
  };
  for (const Case& c : cases) {
    PlayFab::UpdateUserDataRequest request;
    // The part texts are all alike because only their number decides which keys are written and
    // which are removed. Written and removed keys together always make ten.
    Sync::AddParts(request, std::vector<std::string>(c.parts, "{\"k\":{}}"));
    std::vector<std::string> written;
    for (const auto& [key, value] : request.Data) written.push_back(key);
    // The written keys are sorted on both sides because their order does not matter here, while
    // the removed keys are compared in rising part order.
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected = c.written;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected) << c.parts;
    EXPECT_EQ(request.KeysToRemove, c.removed) << c.parts;
  }
  EXPECT_EQ(Sync::WholeSaveText({}, true), "{\n  \"ObscuredPrefs\": {}\n}");
}

TEST(SaveText, WholeSaveAndPartsAreWrittenAsTheJsonLibraryWritesThem) {
  using Json = nlohmann::ordered_json;
  // The replace handler turns bytes that are not valid UTF-8 into the replacement character, where
  // the library's default would throw. The game's writer must produce the same output for such
  // text.
  const auto dump = [](const Json& j, int indent) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); };
  const auto whole = [](const std::vector<ExportedPref>& prefs) {
    Json members = Json::object();
    for (const ExportedPref& p : prefs) members[p.key] = {{"value", p.value}, {"type", p.type}};
    Json out = Json::object();
    out["ObscuredPrefs"] = std::move(members);
    return out;
  };
  // The control-byte text is given an explicit length of 10 because it contains a NUL, at which a
  // plain literal would be cut short.
  const struct {
    const char* what;
    std::string text;
  } texts[] = {
      {"empty", ""},
      {"quotes and backslashes", "a \"quoted\" \\ line/"},
      {"named escapes", "\b\f\n\r\t"},
      {"other control bytes and DEL", std::string("\x01\x1f\x7f nul:\0.", 10)},
      {"Hangul and a four-byte sign", "고양이 \xF0\x9F\x90\xB1"},
      {"a stray continuation byte", "bad \x80 byte"},
      {"a sequence cut at the end", "cut \xE3\x81"},
      {"a surrogate", "\xED\xA0\x80 half"},
      {"an overlong slash", "\xC0\xAF over"},
      {"past U+10FFFF", "\xF4\x90\x80\x80 big"},
  };
  std::vector<ExportedPref> all;
  for (const auto& t : texts) {
    SCOPED_TRACE(t.what);
    // The text goes into the key as well as the value, so escaping is checked in both places.
    const ExportedPref p{"key " + t.text, "ObscuredString", t.text};
    all.push_back(p);
    EXPECT_EQ(Sync::WholeSaveText({p}, true), dump(whole({p}), 2));
    EXPECT_EQ(Sync::WholeSaveText({p}, false), dump(whole({p}), -1));
    EXPECT_EQ(Sync::CutIntoParts({p}), std::vector<std::string>{dump(whole({p})["ObscuredPrefs"], -1)});
  }
  EXPECT_EQ(Sync::WholeSaveText(all, true), dump(whole(all), 2));
  // The collected entries are small enough for one part, so this also checks the commas between
  // members, which the single-entry checks above cannot.
  EXPECT_EQ(Sync::CutIntoParts(all), std::vector<std::string>{dump(whole(all)["ObscuredPrefs"], -1)});
  const std::vector<ExportedPref> twice = {{"a", "Int", "1"}, {"b", "Int", "2"}, {"a", "Int", "3"}};
  EXPECT_EQ(Sync::WholeSaveText(twice, true), dump(whole(twice), 2)) << "a repeated key: first place, last value";
}

// ---- against the in-process server ----------------------------------------------------------------------

class SaveSyncTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    // These flags are static and may still hold what an earlier test in the process left, so a
    // known state is set before the sync manager is created.
    ObscuredPrefsRestorer::isRestorer = false;
    GameDataSync::IsGameDataSync = false;
    GameDataSync::isLinkingInProgress = false;
    Dev::IsPlay = false;
    AlarmPopup::ClearLastShown();
    login_ = PlayFabLogin::Instance();
    login_->displayId = "Cat1234";
    login_->isSuccess = true;
    sync_ = engine::GameObject::Create("GameDataSyncManager")->AddComponent<GameDataSyncManager>();
    Sync::InstallRestorerFetch();
  }
  void TearDown() override {
    // The hook is static and would otherwise stay set after this fixture's server is gone.
    ObscuredPrefsRestorer::fetchUserData = nullptr;
    GameDataSync::IsGameDataSync = false;
    GameDataSync::isLinkingInProgress = false;
    Dev::IsPlay = false;
    EmbeddedServerFixture::TearDown();
  }

  // Tells a key holding an empty text from an absent one, which matters for flags such as an empty
  // AdminLoad.
  bool Has(const std::string& key) { return !server_->storage().GetUserData(playerId_, {key}).empty(); }

  void Until(const std::function<bool()>& done, double maxSeconds = 30) {
    // The limit is in game seconds, turned into frames of kStep, so a slow machine does not
    // shorten it. The condition is tested before the first tick, so one that already holds costs
    // no frame.
    for (int i = 0; i < static_cast<int>(maxSeconds / kStep) && !done(); ++i) rt_->Tick();
    // A timeout marks the test as failed but returns only from this helper; the calling test
    // carries on.
    ASSERT_TRUE(done());
  }
  // A save run as the autosave starts it.
  void SaveRun() {
    // Has to come before the routines: it opens the run and resets the saved state that they
    // report into.
    sync_->PrepareSaveState();
    CoroutineRunner* runner = CoroutineRunner::Instance();
    runner->RunCoroutine(sync_->SaveAllToServer());
    runner->RunCoroutine(sync_->SaveAllToServer_Parted());
    runner->RunCoroutine(sync_->SaveLastInfo());
    // The run also ends when a request fails, so callers look at IsAllDataSaved or SavesTaken to
    // learn whether the save succeeded.
    Until([this] { return !sync_->IsSaving(); });
  }
  std::vector<ExportedPref> Export() { return M::GetAllPrefsForServerSave_FromMonitor(); }
  // What the start-up does before the game: a first start restores, a later one restores when asked to.
  void StartUp(bool firstStart) {
    if (firstStart) {
      // Load has to raise IsGameDataSync before it returns, or the wait at the end would pass at
      // once and the restore would not be awaited.
      sync_->Load();
    } else {
      bool ended = false;
      CoroutineRunner::Instance()->RunCoroutineWithCallback(sync_->CheckRestoreAtStart(), [&ended] { ended = true; });
      Until([&ended] { return ended; });
    }
    // The check ending does not by itself mean that a restore it began has finished, so the flag
    // is awaited separately. Without a restore this passes immediately.
    Until([] { return !GameDataSync::IsGameDataSync; });
  }

  PlayFabLogin* login_ = nullptr;
  GameDataSyncManager* sync_ = nullptr;
};

TEST_F(SaveSyncTest, ARunSendsThreeRequestsInOneFrameAndTheServerHoldsTheExportByteForByte) {
  M::Set<int>("Gold", 120);
  M::Set<ObscuredString>("Nick", ObscuredString("고양이"));
  // The steps of SaveRun are spelled out here because the requests must be counted before the
  // first tick can deliver an answer.
  sync_->PrepareSaveState();
  EXPECT_FALSE(sync_->IsAllDataSaved());
  CoroutineRunner* runner = CoroutineRunner::Instance();
  runner->RunCoroutine(sync_->SaveAllToServer());
  runner->RunCoroutine(sync_->SaveAllToServer_Parted());
  runner->RunCoroutine(sync_->SaveLastInfo());
  // No frame has passed, so each routine must have queued its request during its RunCoroutine
  // call.
  EXPECT_EQ(client_->http().pendingCount(), 3u) << "all three in flight together";
  Until([this] { return !sync_->IsSaving(); });
  EXPECT_TRUE(sync_->IsAllDataSaved());
  EXPECT_EQ(sync_->SavesTaken(), 1);

  // The expected text is assembled by hand, not by the JSON library, to fix indentation, member
  // order and raw Hangul. This works because these values contain nothing that needs escaping.
  std::string members;
  for (const ExportedPref& p : Export())
    members += std::string(members.empty() ? "" : ",\n") + "    \"" + p.key + "\": {\n      \"value\": \"" + p.value +
               "\",\n      \"type\": \"" + p.type + "\"\n    }";
  EXPECT_EQ(Stored("GameData"), "{\n  \"ObscuredPrefs\": {\n" + members + "\n  }\n}");
  EXPECT_NE(Stored("GameData").find("\"Nick\": {\n      \"value\": \"고양이\",\n      \"type\": \"ObscuredString\""),
            std::string::npos);
  // The small save fits in one part, so the whole export is its first part and no second key
  // exists.
  EXPECT_EQ(Stored("GameData_Part1"), Sync::CutIntoParts(Export())[0]);
  EXPECT_EQ(Stored("GameData_Part2"), "<missing>");
  const auto info = nlohmann::ordered_json::parse(Stored("LastSaveInfo"));
  std::vector<std::string> fields;
  for (const auto& [key, value] : info.items()) fields.push_back(key);
  // The field order is checked too, which works because the ordered type keeps the order of the
  // stored text.
  EXPECT_EQ(fields, (std::vector<std::string>{"Name", "Time", "Lv"}));
  EXPECT_EQ(info["Name"], "Cat1234");
  EXPECT_EQ(Sync::KeptLastSaveInfo(), Stored("LastSaveInfo")) << "the device keeps what it uploaded";
}

class SaveRunPartsRefusedTest : public SaveSyncTest {
 protected:
  void Configure(backend::Settings& s) override { s.limits.maxKeysPerRequest = 5; }  // the parts' 10 keys fail
};

TEST_F(SaveRunPartsRefusedTest, PartsFailingAfterTheWholeSaveStillEndTheRun) {
  M::Set<int>("Gold", 7);
  SaveRun();  // returns once IsSaving fell: the run ended although the parts failed
  EXPECT_FALSE(sync_->IsAllDataSaved()) << "the parts' failure decides";
  EXPECT_EQ(sync_->SavesTaken(), 0);
  ASSERT_TRUE(AlarmPopup::LastShown().has_value());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "분할 저장 실패. 네트워크 상태를 확인해주세요.");
  // The whole save is sent in a request of its own that stays within the limit of five keys, so it
  // lands. The run still does not count as saved, because the parts did not follow.
  EXPECT_NE(Stored("GameData"), "<missing>");
  EXPECT_EQ(Stored("GameData_Part1"), "<missing>");
  SaveRun();  // and the next run starts
  EXPECT_FALSE(sync_->IsSaving());

  ShippedTexts texts;  // in an English run the toast reads from the texts sheet
  LocalizationManager::Current()->SetCurrentLanguage(LanguageType::En);
  SaveRun();
  EXPECT_EQ(AlarmPopup::LastShown()->text, "Part of the save failed. Please check your network.");
}

TEST_F(SaveSyncTest, ARestoreOnAFreshStoreBringsBackEveryKeyKindAndValue) {
  M::Set<int>("Gold", -3);
  M::Set<float>("Speed", 1.5f);
  M::Set<bool>("Sound", true);
  M::Set<std::string>("Memo", "a \"quoted\" line\n");
  M::Set<ObscuredInt>("Stage", ObscuredInt(42));
  M::Set<ObscuredString>("Nick", ObscuredString("고양이"));
  // Forty values of 4,000 bytes make at least 160,000 bytes, well over the 81,920 a part may
  // count, so the restore has to join several parts.
  for (int i = 0; i < 40; ++i) M::Set<std::string>("Big" + std::to_string(i), std::string(4'000, 'a' + i % 26));
  SaveRun();
  ASSERT_NE(Stored("GameData_Part2"), "<missing>") << "the big keys make several parts";
  std::vector<ExportedPref> before = Export();

  for (bool parted : {true, false}) {
    SCOPED_TRACE(parted ? "parted" : "whole");
    // The first pass offers the restorer everything stored. The second leaves the part keys out,
    // so the save has to come back from GameData alone.
    std::map<std::string, std::string> data;
    for (const auto& record : server_->storage().GetUserData(playerId_, {}))
      if (parted || !record.key.starts_with("GameData_Part")) data[record.key] = record.value;
    // A fresh device: its own store and monitor.
    engine::PreferenceStore fresh((dir_ / (parted ? "fresh-a.db" : "fresh-b.db")).string());
    // PlayerPrefs works on one store for the whole process. The fresh store lives only for this
    // iteration, so the device's own store is put back before the iteration ends.
    engine::PlayerPrefs::Use(&fresh);
    engine::GameObject* monitor = engine::GameObject::Create("SaveMonitor2");
    // The search runs before the new object gets its monitor component, so it finds just the old
    // ones. The tick lets their destruction finish, and the new monitor then starts with the fresh
    // store in use.
    for (auto* old : engine::FindObjectsOfType<ObscuredPrefsMonitor>()) engine::GameObject::Destroy(old->gameObject());
    rt_->Tick();
    monitor->AddComponent<ObscuredPrefsMonitor>();
    ASSERT_TRUE(ObscuredPrefsRestorer::RestoreFromUserData(data));
    std::vector<ExportedPref> after = Export();
    // A restore may bring the keys back in another order, so the exports are compared by key, with
    // type and value together.
    auto byKey = [](std::vector<ExportedPref> v) {
      std::map<std::string, std::pair<std::string, std::string>> m;
      for (auto& p : v) m[p.key] = {p.type, p.value};
      return m;
    };
    EXPECT_EQ(byKey(after), byKey(before));
    engine::PlayerPrefs::Use(&store());
  }
}

// ---- the autosave ----------------------------------------------------------------------------------------

class AutosaveTest : public SaveSyncTest {
 protected:
  void SetUp() override {
    SaveSyncTest::SetUp();
    AddTables();
    admin_ = engine::GameObject::Create("Admin")->AddComponent<Admin>();
    admin_->SetFirstStartCompleted(true);
    saves_ = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
  }
  // Gives an empty text when no toast was shown, so a comparison fails plainly instead of reading
  // an empty optional.
  std::string LastToast() { return AlarmPopup::LastShown() ? AlarmPopup::LastShown()->text : ""; }
  Admin* admin_ = nullptr;
  SaveManager* saves_ = nullptr;
};

// Counted from the start of play, the checks fall at 0.9, 1.2, 300.8, 301.1 and 601.1 seconds.
// They bracket the saves at 1 and 301 seconds, and the last one follows the save at 601.
TEST_F(AutosaveTest, SavesOneSecondAfterPlayThenEveryFiveMinutes) {
  rt_->TickFor(20);
  EXPECT_FALSE(saves_->isInit);
  EXPECT_EQ(sync_->SavesTaken(), 0) << "none before play";
  Dev::IsPlay = true;
  rt_->TickFor(0.9);
  EXPECT_EQ(sync_->SavesTaken(), 0);
  rt_->TickFor(0.3);
  EXPECT_EQ(sync_->SavesTaken(), 1) << "1 s after play";
  EXPECT_EQ(LastToast(), "게임 세이브 중입니다.");
  EXPECT_EQ(AlarmPopup::LastShown()->type, AlarmPopupType::Persistent);
  rt_->TickFor(299.6);
  EXPECT_EQ(sync_->SavesTaken(), 1);
  rt_->TickFor(0.3);
  EXPECT_EQ(sync_->SavesTaken(), 2) << "301 s";
  rt_->TickFor(300);
  EXPECT_EQ(sync_->SavesTaken(), 3) << "601 s";
}

TEST_F(AutosaveTest, APressDuringARunALinkOrARestoreUploadsNothing) {
  saves_->GameSaves();
  EXPECT_EQ(client_->http().pendingCount(), 3u) << "the button saves before play";
  saves_->GameSaves();
  EXPECT_EQ(LastToast(), "세이브가 진행중입니다. 잠시 기다려주세요.");
  // Still three requests: the second press was turned away before it could add any.
  EXPECT_EQ(client_->http().pendingCount(), 3u);
  // The first run must be finished before the next refusals, or its requests would still be
  // pending and the counts of zero would mean nothing.
  Until([this] { return !sync_->IsSaving(); });
  EXPECT_EQ(sync_->SavesTaken(), 1);

  GameDataSync::isLinkingInProgress = true;
  saves_->GameSaves();
  EXPECT_EQ(LastToast(), "계정연동 진행중엔 자동세이브를 진행하지 않습니다.");
  EXPECT_EQ(client_->http().pendingCount(), 0u);
  GameDataSync::isLinkingInProgress = false;

  GameDataSync::IsGameDataSync = true;
  saves_->GameSaves();
  EXPECT_EQ(client_->http().pendingCount(), 0u) << "no upload while a restore rewrites the save";
  // A refused press must not open a run either: with no request to end it, the game would go on
  // reading as saving.
  EXPECT_FALSE(sync_->IsSaving());
}

TEST_F(AutosaveTest, InAnEnglishRunTheSaveToastsAreEnglish) {
  ShippedTexts texts;
  LocalizationManager::Current()->SetCurrentLanguage(LanguageType::En);
  saves_->GameSaves();
  EXPECT_EQ(LastToast(), "Saving the game.");
  saves_->GameSaves();
  EXPECT_EQ(LastToast(), "A save is in progress. Please wait a moment.");
  // Ends the first run, so the next press can be refused only because of the link.
  Until([this] { return !sync_->IsSaving(); });
  GameDataSync::isLinkingInProgress = true;
  saves_->GameSaves();
  EXPECT_EQ(LastToast(), "The game does not save while the account is being linked.");
}

// ---- the operator's patch --------------------------------------------------------------------------------

TEST_F(SaveSyncTest, APatchLandsOnceInOneUpdateAndItsFlagAlwaysLeaves) {
  struct Case {
    const char* what;
    std::string patch;
    int gold, gems;          // expected local values afterwards (Gold starts at 100, Gems absent = 0)
    std::string nick;        // expected text of "Nick" (starts "old")
    bool uploaded;           // GameData and LastSaveInfo rewritten
  } cases[] = {
      {"Int plus", R"({"Gold":{"value":"500","type":"Int"}})", 600, 0, "old", true},
      {"Int minus below zero", R"({"Gold":{"value":"-500","type":"Int"}})", -400, 0, "old", true},
      {"missing key reads 0", R"({"Gems":{"value":"7","type":"Int"}})", 100, 7, "old", true},
      {"unparsable and outside int32 skip", R"({"Gold":{"value":"lots","type":"Int"},"Gems":{"value":"2147483648","type":"Int"}})", 100, 0, "old", false},
      {"ObscuredString replaces", R"({"Nick":{"value":"새 이름","type":"ObscuredString"},"Gold":{"value":"1","type":"Int"}})", 101, 0, "새 이름", true},
      {"unsupported types only", R"({"Gold":{"value":"5","type":"Float"},"Nick":{"value":"x","type":"String"}})", 100, 0, "old", false},
      {"unreadable", R"({"Gold":)", 100, 0, "old", false},
      {"no JSON map", R"([1,2])", 100, 0, "old", false},
      {"empty", "", 100, 0, "old", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row starts from the same local values, with the uploaded keys removed from the server.
    // A key found afterwards was therefore written by this row's patch.
    M::Set<int>("Gold", 100);
    M::DeleteKey("Gems");
    M::Set<ObscuredString>("Nick", ObscuredString("old"));
    for (const char* key : {"GameData", "LastSaveInfo", "GameData_Part1"}) DropOnServer(key);
    PutOnServer("AdminPatch", c.patch);
    engine::LogCapture log;
    Run(AdminDataProcessor::ProcessAdminData());
    EXPECT_FALSE(AdminDataProcessor::IsProcessing);
    EXPECT_FALSE(Has("AdminPatch")) << "removed after the one restore it caused";
    // An Int entry is added to the local value and does not replace it: 100 + 500 gives 600, and
    // 100 - 500 gives -400. The text 2147483648 is one above the int32 maximum, so that entry is
    // skipped.
    EXPECT_EQ(M::Get<int>("Gold", 0), c.gold);
    EXPECT_EQ(M::Get<int>("Gems", 0), c.gems);
    EXPECT_EQ(static_cast<std::string>(M::Get<ObscuredString>("Nick", ObscuredString(""))), c.nick);
    EXPECT_EQ(Has("GameData"), c.uploaded);
    EXPECT_EQ(Has("LastSaveInfo"), c.uploaded);
    EXPECT_EQ(Has("GameData_Part1"), c.uploaded) << "the parts, which restores read, carry the patch too";
    if (c.uploaded) {
      // Export is taken after the patch, so this shows that the device and the uploaded part agree
      // on the patched values.
      EXPECT_EQ(Stored("GameData_Part1"), Sync::CutIntoParts(Export())[0]) << "the server holds the device's values";
      EXPECT_EQ(Sync::KeptLastSaveInfo(), Stored("LastSaveInfo"));
    }
    // The capture is made anew for each row, and the three values are looked for in every row,
    // including those where they were skipped.
    for (const char* value : {"lots", "2147483648", "새 이름"}) EXPECT_FALSE(log.Contains(value)) << "values are never logged";
  }
}

TEST_F(SaveSyncTest, AnAdminLoadFlagLeavesWhateverItHolds) {
  // The flag counts by being there: an empty text and an arbitrary word are both cleared.
  for (const char* value : {"", "please"}) {
    PutOnServer("AdminLoad", value);
    Run(AdminDataProcessor::ProcessAdminLoad());
    EXPECT_FALSE(Has("AdminLoad")) << '"' << value << '"';
  }
  Run(AdminDataProcessor::ProcessAdminLoad());  // none there: nothing to do
}

// The patch update needs 1 key for GameData, 10 for written and removed parts, 1 for the summary
// and 1 for the flag, which is 13 and one over the limit. The autosave's largest request has the
// 10 part keys and still fits.
class PatchUploadRefusedTest : public SaveSyncTest {
 protected:
  // The patch's one update (GameData, parts, removals, summary, flag: 13 keys) is refused; the autosave's pass.
  void Configure(backend::Settings& s) override { s.limits.maxKeysPerRequest = 12; }
};

TEST_F(PatchUploadRefusedTest, AFailedUploadLeavesTheDeviceAndTheFlagForTheNextStart) {
  M::Set<int>("Gold", 100);
  PutOnServer("AdminPatch", R"({"Gold":{"value":"500","type":"Int"}})");
  Run(AdminDataProcessor::ProcessAdminData());
  // The patch adds to the local value and its flag stays for another try. Had the device already
  // taken it, the next start would add 500 to 600 and reach 1100.
  EXPECT_EQ(M::Get<int>("Gold", 0), 100) << "not taken before the server took it";
  EXPECT_TRUE(Has("AdminPatch"));
  EXPECT_FALSE(Has("GameData"));
}

// ---- the start-up's restore ------------------------------------------------------------------------------

TEST_F(SaveSyncTest, StartUpRestoresOnAFirstStartAnotherDevicesSaveOrAFlagAndEachFlagLandsOnce) {
  // The server's save holds 42 and the patch adds 1. The AdminPatch row therefore ends at 43, not
  // 2, which shows that the restore comes before the patch is applied to it.
  struct Case {
    const char* what;
    bool firstStart;
    bool sameSummary;
    bool patch, load;
    int stage;  // local Stage afterwards (1 here, 42 on the server)
  } cases[] = {
      {"first start", true, true, false, false, 42},
      {"same LastSaveInfo", false, true, false, false, 1},
      {"another device saved since", false, false, false, false, 42},
      {"AdminPatch", false, true, true, false, 43},
      {"AdminLoad", false, true, false, true, 42},
      {"both", false, true, true, true, 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M::Set<int>("Stage", 1);
    // Restores read the parts, so leftovers would hide the GameData written next.
    for (int n = 1; n <= 10; ++n) DropOnServer(Sync::PartKey(n));  // a patch of an earlier row wrote parts
    PutOnServer("GameData", R"({"ObscuredPrefs":{"Stage":{"value":"42","type":"Int"}}})");
    PutOnServer("LastSaveInfo", R"({"Name":"Cat1234","Time":"2026-01-01 09:00:00","Lv":"3"})");
    // The summary kept on the device decides the plain later start: equal to the server's means no
    // other device has saved since, and a different one makes the start-up restore.
    Sync::KeepLastSaveInfo(c.sameSummary ? Stored("LastSaveInfo") : R"({"Name":"Cat1234","Time":"2025-12-31 09:00:00","Lv":"2"})");
    if (c.patch) PutOnServer("AdminPatch", R"({"Stage":{"value":"1","type":"Int"}})");
    if (c.load) PutOnServer("AdminLoad", "yes");
    StartUp(c.firstStart);
    EXPECT_EQ(M::Get<int>("Stage", 0), c.stage);
    EXPECT_FALSE(Has("AdminPatch"));
    EXPECT_FALSE(Has("AdminLoad"));
    EXPECT_EQ(Sync::KeptLastSaveInfo(), Stored("LastSaveInfo")) << "a restore keeps the server's summary";
    // The next start finds nothing to do.
    M::Set<int>("Stage", 5);
    // The local 5 matches neither the server's save nor its patched value, so a second restore or
    // a second patch would change it visibly.
    StartUp(false);
    EXPECT_EQ(M::Get<int>("Stage", 0), 5) << "restored only once";
  }
}

// ---- the server watch ------------------------------------------------------------------------------------

class ServerWatchTest : public SaveSyncTest {
 protected:
  void SetUp() override {
    SaveSyncTest::SetUp();
    engine::Application::SetQuitHandler([this] { ++quits_; });
    // The version belongs to the application, not to this fixture, so the old one is remembered
    // and put back in TearDown.
    version_ = engine::Application::version();
    engine::Application::SetVersion("1.2.0");
    // Removes both title values, so the game is closed only by what a test sets itself.
    for (const char* key : {"MaintenanceGoogle", "AppVersionGoogle"}) server_->storage().SetTitleData(key, std::nullopt);
    LoginAgain();  // this device's own session, as the login keeps it
    admin_ = engine::GameObject::Create("Admin")->AddComponent<Admin>();
    admin_->SetFirstStartCompleted(true);
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    engine::Application::SetQuitHandler({});
    engine::Application::SetVersion(version_);
    SaveSyncTest::TearDown();
  }
  // A login of this account, as another device's would be; `keep` makes it this device's.
  void LoginAgain(bool keep = true) {
    bool done = false;
    PlayFab::PlayFabClientAPI::LoginWithCustomID(
        {"util-device", false, std::nullopt},
        [&done, keep](const PlayFab::LoginResult& r) {
          // When the session is not kept, the server knows a newer login than this device does.
          // That difference is what the watch notices as another device.
          if (keep) LoginUtil::KeepSession(r, false);
          done = true;
        },
        [&done](const PlayFab::PlayFabError&) { done = true; });
    Until([&done] { return done; });
  }
  // Each test creates the watch itself, so the 10 seconds to its first pass count from this call.
  SystemManager* Watch() { return engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>(); }

  Admin* admin_ = nullptr;
  int quits_ = 0;
  std::string version_;
};

TEST_F(ServerWatchTest, MaintenanceReadAsTrueClosesTheGameAtTheNextPass) {
  struct Case {
    const char* value;
    bool closes;
  } cases[] = {{"true", true}, {"True", true}, {" TRUE ", true}, {"yes", false}, {"false", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    server_->storage().SetTitleData("MaintenanceGoogle", std::string(c.value));
    engine::LogCapture log;
    SystemManager* watch = Watch();
    // The two waits end at 9.9 and 10.2 seconds, on either side of the first pass.
    rt_->TickFor(9.9);
    EXPECT_FALSE(log.Contains("1분후 긴급점검으로 게임이 종료됩니다.")) << "first pass after 10 s";
    rt_->TickFor(0.3);
    EXPECT_EQ(log.Count("1분후 긴급점검으로 게임이 종료됩니다."), c.closes ? 1u : 0u);
    EXPECT_EQ(watch->isSystemoff, c.closes);
    // The watch is removed and a frame ticked, so the next row gets a new one with its own 10
    // seconds and no second watch writes to the log.
    engine::GameObject::Destroy(watch->gameObject());
    rt_->Tick();
  }
}

TEST_F(ServerWatchTest, ANewerMinimumVersionClosesTheGameAnEqualOneDoesNot) {
  // The device runs 1.2.0. A required 1.2.0 is met, and 1.3.0 is the first row that must close the
  // game.
  for (auto [required, closes] : {std::pair{"1.2.0", false}, std::pair{"1.3.0", true}}) {
    SCOPED_TRACE(required);
    server_->storage().SetTitleData("AppVersionGoogle", std::string(required));
    engine::LogCapture log;
    SystemManager* watch = Watch();
    rt_->TickFor(10.2);
    EXPECT_EQ(log.Contains("버전이 낮아 1분 후 게임이 종료됩니다."), closes);
    engine::GameObject::Destroy(watch->gameObject());
    rt_->Tick();
  }
}

TEST_F(ServerWatchTest, ALockClosesInTenSecondsAndNothingIsCheckedWhileSaving) {
  engine::LogCapture log;
  Watch();
  rt_->TickFor(12);
  EXPECT_FALSE(log.Contains("긴급정검으로"));
  // Opens a run without starting its routines, so IsSaving stays true for as long as the test
  // wants.
  sync_->PrepareSaveState();  // a save whose answers have not come
  PutOnServer("Lock", "1");
  rt_->TickFor(30);
  EXPECT_FALSE(log.Contains("긴급정검으로")) << "no pass while a save uploads";
  // A complete run brings IsSaving down again, after which the waiting lock is noticed within the
  // next 1.5 seconds.
  SaveRun();
  rt_->TickFor(1.5);
  EXPECT_EQ(log.Count("긴급정검으로 10초후 게임이 종료됩니다. 5분후 재접속바랍니다."), 1u);
}

// Device B takes the account over: it restores what A saved, and A closes within 20 game seconds.
TEST_F(ServerWatchTest, ASecondDeviceRestoresTheFirstsSaveAndTheFirstCloses) {
  M::Set<ObscuredInt>("Stage", ObscuredInt(37));
  // Gives device A a key that its closing must remove; without it the last check would pass even
  // if nothing were deleted.
  M::Set(KeyUtil::CurrentGuidKey, "device-a");
  SaveRun();
  engine::LogCapture log;
  SystemManager* watch = Watch();
  // Long enough for the first pass at 10 seconds, which must accept A's own session before B logs
  // in.
  rt_->TickFor(12);
  EXPECT_FALSE(watch->isSystemoff) << "the device that entered last stays";

  // B: its own store, a login of the same account, a first start.
  engine::PreferenceStore deviceB((dir_ / "device-b.db").string());
  engine::PlayerPrefs::Use(&deviceB);
  // A's session record is left as it was, so B's login makes it outdated on the server.
  LoginAgain(/*keep=*/false);
  // The 20 seconds run from B's login, so the frames spent on B's restore are subtracted from the
  // wait for A below.
  const float loggedInAt = engine::Time::time();
  StartUp(true);
  EXPECT_EQ(static_cast<int>(M::Get<ObscuredInt>("Stage", ObscuredInt(0))), 37);

  engine::PlayerPrefs::Use(&store());  // back to A
  Until([watch] { return watch->isSystemoff; }, 20 - (engine::Time::time() - loggedInAt));
  EXPECT_EQ(log.Count("다른기기 접속이 확인되었습니다. 5초후 게임이 종료됩니다."), 1u);
  // Looked up in A's store, which is in use again, because the removed key is what makes A restore
  // at its next start.
  EXPECT_FALSE(M::HasKey(KeyUtil::CurrentGuidKey)) << "A restores from the server at its next start";
}
