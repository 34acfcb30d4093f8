/*
 * Feeds downloaded records to the restorer and checks what reaches the store, the registry and the
 * monitor. The builders turn an export into the two accepted shapes, one GameData record or
 * numbered GameData_Part records, and a round trip restores them on another, empty device. A
 * payload that cannot be read as a whole must change nothing, while a bad entry inside a readable
 * one is skipped alone. The last tests run the download as a coroutine with a replaced
 * fetchUserData. While it waits, isRestorer is up and the manager drops writes, so each way out
 * has to lower it.
 */
#include "foundation/ObscuredPrefsRestorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "tests/foundation/ObscuredPrefsTestFixture.h"

// Sections: payload builders, round trips, entries, refused payloads, the download routine.

using engine::LogCapture;
using engine::PlayerPrefs;
using M = ObscuredPrefsManager;
using R = ObscuredPrefsRestorer;
using Records = std::map<std::string, std::string>;
using OJson = nlohmann::ordered_json;

// --- payload builders (the shapes the whole-save upload writes) -----------------------------------------

namespace {
// The ordered JSON type keeps insertion order, so the members follow the export; plain
// nlohmann::json would sort them and the check that order survives would fail.
OJson Members(const std::vector<ExportedPref>& exported) {
  OJson members = OJson::object();
  for (const ExportedPref& e : exported) members[e.key] = OJson{{"value", e.value}, {"type", e.type}};
  return members;
}

std::string WholePayload(const std::vector<ExportedPref>& exported) {
  // Indented on purpose or not, this text holds white space between tokens while the parts are
  // compact, so the restorer is run on both layouts.
  return OJson{{"ObscuredPrefs", Members(exported)}}.dump(2);
}

// Parts of at most `budget` bytes of one-member objects, as the parted upload cuts them.
Records Parts(const std::vector<ExportedPref>& exported, size_t budget) {
  // Each entry is counted as its own object, braces included, which slightly overstates the joined
  // text. An entry {"a":{"value":"1","type":"Int"}} has 32 bytes; two like it count as 64 but join
  // into 63, so a budget of 64 keeps them together and 63 splits them.
  Records records;
  OJson open = OJson::object();
  size_t size = 0;
  int n = 0;
  // Numbers start at 1 and are not zero-padded, so in the sorted map GameData_Part10 comes before
  // GameData_Part2.
  auto close = [&] {
    records["GameData_Part" + std::to_string(++n)] = open.dump();
    open = OJson::object();
    size = 0;
  };
  for (const ExportedPref& e : exported) {
    OJson one = OJson::object();
    one[e.key] = OJson{{"value", e.value}, {"type", e.type}};
    const size_t bytes = one.dump().size();
    // The emptiness check avoids writing an empty part when one entry alone exceeds the budget;
    // such an entry is not split but gets a part of its own.
    if (!open.empty() && size + bytes > budget) close();
    open[e.key] = one[e.key];
    size += bytes;
  }
  // The last part rarely fills the budget and is closed here. An empty export yields no records at
  // all.
  if (!open.empty()) close();
  return records;
}

// Value and type are both JSON strings, whatever the kind: an Int of 50 travels as "50". A value
// given as a bare JSON number is refused, as the "notext" case shows.
std::string Entry(const std::string& key, const std::string& value, const std::string& type) {
  return OJson{{"ObscuredPrefs", {{key, {{"value", value}, {"type", type}}}}}}.dump();
}

// Order counts here. Callers that restored from parts sort both sides first.
bool SameExport(const std::vector<ExportedPref>& a, const std::vector<ExportedPref>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].type != b[i].type || a[i].value != b[i].value) return false;
  return true;
}
}  // namespace

// A device with a save of every kind, awkward texts and floats, and a plain device key.
class SaveRestoreTest : public SaveLayerTest {
 protected:
  void WriteSave() {
    M::Set("Gold", 1234567);
    M::Set("Gem", ObscuredInt(-5));
    M::Set("Speed", 1.1f);
    // Small and large enough to be written with an exponent, so the restorer must read that form
    // too.
    M::Set("Tiny", ObscuredFloat(1e-7f));
    M::Set("Huge", 3.4e38f);
    M::Set("Sound", true);
    M::Set("Hidden", ObscuredBool(false));
    // Quotes, a backslash and a line break need JSON escapes, and the first characters take
    // several bytes each in UTF-8.
    M::Set("Name", "냥이 \"quoted\" \\ back\nline");
    // JSON inside a string value has to come back as the same text, not as nested members of the
    // payload.
    M::Set("Inventory", ObscuredString(R"({"items":[1,2,3]})"));
    // An empty value is legal and differs from an entry with no value, which is refused.
    M::Set("Empty", "");
    // Bulk that forces many parts: with the ten keys above the save holds 40 entries.
    for (int i = 0; i < 30; ++i) M::Set("Stage_" + std::to_string(i), i * 7);
    PlayerPrefs::SetString("Prologue", "True");  // device key outside the save
  }
};

// --- round trips ----------------------------------------------------------------------------------------

TEST_F(SaveRestoreTest, ASaveExportedWipedAndRestoredComesBackTheSameFromOnePayloadOrFromParts) {
  WriteSave();
  const auto exported = M::GetAllPrefsForServerSave_FromMonitor();
  const auto registry = M::GetAllKeysWithTypes();
  auto rows = Snapshot();
  // The device key is not part of the export, so the other device cannot have it.
  rows.erase("Prologue");
  ASSERT_EQ(exported.size(), 40u);

  const Records parts = Parts(exported, 200);
  ASSERT_GE(parts.size(), 10u) << "part 10 sorts between 1 and 2";
  Records partsAndStale = parts;
  partsAndStale["GameData"] = Entry("Gold", "1", "Int");  // ignored when parts exist
  // Index 0 is the whole payload and index 1 the parts; the checks below branch on that index.
  const Records forms[] = {{{"GameData", WholePayload(exported)}}, partsAndStale};
  for (size_t f = 0; f < std::size(forms); ++f) {
    SCOPED_TRACE(f == 0 ? "whole" : "parts");
    OpenDevice("b" + std::to_string(f));  // another device, empty
    LogCapture log;
    ASSERT_TRUE(R::RestoreFromUserData(forms[f]));
    EXPECT_FALSE(R::isRestorer);
    EXPECT_TRUE(log.Contains("[ObscuredPrefsRestorer] 복원 완료"));
    if (f == 1) {
      EXPECT_TRUE(log.Contains(engine::Format("분할 데이터 병합 완료. 파트 수: {0}", parts.size())));
    }
    EXPECT_EQ(M::GetAllKeysWithTypes(), registry);
    // A whole payload keeps the registry's order too; parts come back in the order they are joined.
    auto restored = Snapshot();
    auto expected = rows;
    // AllSavedKeys is stored as text in registration order, so after a restore from parts it
    // differs though it names the same keys. GetAllKeysWithTypes returns a sorted map and has
    // already compared the content.
    if (f == 1) {
      restored.erase("AllSavedKeys");
      expected.erase("AllSavedKeys");
    }
    EXPECT_EQ(restored, expected);
    EXPECT_FALSE(store().HasKey("Prologue"));
    // Parts join in text order (part 10 before part 2): the members, not their order, come back.
    auto sorted = [](std::vector<ExportedPref> v) {
      std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
      return v;
    };
    const auto again = M::GetAllPrefsForServerSave_FromMonitor();
    EXPECT_TRUE(f == 0 ? SameExport(again, exported) : SameExport(sorted(again), sorted(exported)));

    // The restored registration is on disk: after a restart the next whole save still holds every key.
    RestartDevice("b" + std::to_string(f));
    // This reads the registry back from the store, so a restore that updated only memory would
    // fail here.
    EXPECT_EQ(M::GetAllKeysWithTypes(), registry);
    EXPECT_EQ(M::GetAllPrefsForServerSave_FromMonitor().size(), exported.size());
  }
}

TEST_F(SaveRestoreTest, ARestoreOverAnExistingSaveReplacesItsKeysAndKeepsTheOthers) {
  M::Set("local", 1);
  M::Set("shared", "old");
  // "shared" was a String and arrives as a Float, so the stored value, the registered kind and the
  // monitor entry must all change, while the key keeps its place behind "local".
  ASSERT_TRUE(R::RestoreFromUserData({{"GameData", Entry("shared", "2.5", "Float")}}));
  EXPECT_EQ(M::GetAllKeysWithTypes(),
            (std::map<std::string, PrefType>{{"local", PrefType::Int}, {"shared", PrefType::Float}}));
  EXPECT_EQ(store().GetFloat("shared"), 2.5f);
  EXPECT_EQ(ObscuredPrefsMonitor::Find("shared")->type, PrefType::Float);
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"local", "shared"}));
}

// --- entries --------------------------------------------------------------------------------------------

TEST_F(SaveRestoreTest, KindsAreReadInAnyCaseOrByNumberAndDelRemovesTheKeyEverywhere) {
  // Registered beforehand, so that the Del entry has something to remove from the store, the
  // registry and the monitor.
  M::Set("doomed", 5);
  const OJson payload = {{"ObscuredPrefs",
                          {{"lower", {{"value", "3"}, {"type", "int"}}},
                           {"upper", {{"value", "0.25"}, {"type", "OBSCUREDFLOAT"}}},
                           {"number", {{"value", "TRUE"}, {"type", "6"}}},
                           {"doomed", {{"value", ""}, {"type", "Del"}}},
                           {"nameless", {{"value", "x"}, {"type", "Banana"}}}}}};
  LogCapture log;
  ASSERT_TRUE(R::RestoreFromUserData({{"GameData", payload.dump()}}));
  // The type "6" is read as the number of ObscuredBool, and "TRUE" shows that the value ignores
  // case as well. "nameless" is absent because Banana is neither a name nor a number.
  EXPECT_EQ(M::GetAllKeysWithTypes(), (std::map<std::string, PrefType>{{"lower", PrefType::Int},
                                                                       {"number", PrefType::ObscuredBool},
                                                                       {"upper", PrefType::ObscuredFloat}}));
  EXPECT_EQ(store().GetInt("lower"), 3);
  EXPECT_EQ(store().GetFloat("upper"), 0.25f);
  EXPECT_EQ(store().GetBool("number"), true);
  EXPECT_FALSE(store().HasKey("doomed"));
  EXPECT_FALSE(ObscuredPrefsMonitor::Find("doomed"));
  EXPECT_FALSE(store().HasKey("nameless"));
  EXPECT_EQ(log.Count("알 수 없는 타입"), 0u) << "a text naming no kind is only a debug line";
}

TEST_F(SaveRestoreTest, RefusedEntriesAreSkippedWithALineThatNeverShowsTheValueAndTheRestLands) {
  // Low limits let short texts cross them. Both count bytes: the 17-letter key is one over, and
  // the value of AllSavedKeys2 has 11 + 30 = 41 bytes against 32.
  R::maxKeyLength = 16;
  R::maxValueLength = 32;
  const std::string secret = "SECRET-7f3a";
  // Each row is one reason to refuse. 2147483648 is one more than an int holds, and 1e50 lies
  // beyond the largest float, about 3.4e38. AllSavedKeys2 is refused for its length and not as
  // reserved, so the reserved key is matched whole and not by prefix.
  const struct {
    std::string key;
    OJson entry;
    std::string line;
  } cases[] = {
      {"", {{"value", "1"}, {"type", "Int"}}, "복원 거부: 빈 키"},
      {std::string(17, 'k'), {{"value", "1"}, {"type", "Int"}}, "복원 거부: 키 길이 17바이트 (최대 16)"},
      {"AllSavedKeys", {{"value", "{}"}, {"type", "String"}}, "복원 거부: 예약된 키 AllSavedKeys"},
      {"AllSavedKeys2", {{"value", secret + std::string(30, 'v')}, {"type", "String"}}, "값 길이 41바이트 (최대 32)"},
      {"nine", {{"value", secret}, {"type", "9"}}, "[ObscuredPrefsRestorer] 알 수 없는 타입: 9"},
      {"negative", {{"value", secret}, {"type", "-1"}}, "[ObscuredPrefsRestorer] 알 수 없는 타입: -1"},
      {"badint", {{"value", secret}, {"type", "Int"}}, "복원 실패: key=badint, type=Int, err=not a decimal integer"},
      {"fraction", {{"value", "12.5"}, {"type", "ObscuredInt"}}, "복원 실패: key=fraction, type=ObscuredInt"},
      {"overflow", {{"value", "2147483648"}, {"type", "Int"}}, "복원 실패: key=overflow"},
      {"comma", {{"value", "1,5"}, {"type", "Float"}}, "복원 실패: key=comma, type=Float"},
      {"bigfloat", {{"value", "1e50"}, {"type", "Float"}}, "복원 실패: key=bigfloat"},
      {"yes", {{"value", "yes"}, {"type", "Bool"}}, "복원 실패: key=yes, type=Bool"},
      {"novalue", {{"type", "String"}}, "복원 실패: key=novalue, type=String"},
      {"notext", {{"value", 5}, {"type", "Int"}}, "복원 실패: key=notext, type=Int"},
      {"notype", {{"value", secret}}, "복원 실패: key=notype"},
      {"notobject", OJson::array({secret}), "복원 실패: key=notobject"},
  };
  OJson block = OJson::object();
  for (const auto& c : cases) block[c.key] = c.entry;
  // Added last, so it lands only if the refusals before it did not end the restore.
  block["good"] = {{"value", "7"}, {"type", "Int"}};
  store().SetString("AllSavedKeys", "{}");

  LogCapture log;
  ASSERT_TRUE(R::RestoreFromUserData({{"GameData", OJson{{"ObscuredPrefs", block}}.dump()}}));
  // Exactly one match each: a reason logged twice, or a line that also fits another row, fails.
  for (const auto& c : cases) EXPECT_EQ(log.Count(c.line), 1u) << c.line;
  // Checks the whole captured log, not just the expected lines, since a parser's own error text
  // could quote the value.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  EXPECT_EQ(M::GetAllKeysWithTypes(), (std::map<std::string, PrefType>{{"good", PrefType::Int}}));
  EXPECT_EQ(store().Keys(), (std::vector<std::string>{"AllSavedKeys", "good"}));
}

TEST_F(SaveRestoreTest, FloatsComeBackBitForBit) {
  // Chosen for the edges: 1e-45f becomes the smallest subnormal, 3.4028235e38f is the largest
  // finite float, and 16777217 has no exact float and is already rounded to 16777216 in the
  // literal.
  const float values[] = {0.1f, 1.0f / 3, -2.5e-38f, 16777217.0f, 3.4028235e38f, 1e-45f, -0.0f,
                          std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < std::size(values); ++i) M::Set("f" + std::to_string(i), values[i]);
  // Kept out of the table because the text NaN does not carry the bit pattern; all that can be
  // asked is that a NaN comes back.
  M::Set("nan", std::numeric_limits<float>::quiet_NaN());
  const auto exported = M::GetAllPrefsForServerSave_FromMonitor();
  OpenDevice("b");
  ASSERT_TRUE(R::RestoreFromUserData({{"GameData", WholePayload(exported)}}));
  // Bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign. The
  // index also fits the export, which follows the order of the writes above.
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store().GetFloat("f" + std::to_string(i))),
              std::bit_cast<std::uint32_t>(values[i]))
        << exported[i].value;
  // The default of 0.0f makes a missing key fail instead of passing as NaN.
  EXPECT_TRUE(std::isnan(store().GetFloat("nan", 0.0f)));
}

// --- refused payloads -----------------------------------------------------------------------------------

TEST_F(SaveRestoreTest, APayloadThatIsNotJsonOrIsCutShortChangesNothingAndSaysWhy) {
  WriteSave();
  const auto exported = M::GetAllPrefsForServerSave_FromMonitor();
  const std::string whole = WholePayload(exported);
  Records parts = Parts(exported, 300);
  Records cutPart = parts;
  // The other parts stay whole, so a restorer that applied parts one by one would already have
  // written the first before meeting this one.
  cutPart["GameData_Part2"].resize(cutPart["GameData_Part2"].size() / 2);
  Records cutLastBrace = parts;
  // Only the final brace is gone, so nearly all the entries could still be read. The part has to
  // be refused all the same.
  cutLastBrace["GameData_Part1"].pop_back();
  Records notObject = parts;
  notObject["GameData_Part3"] = "[1,2]";

  // Without this the payload would equal the local data, and a restore that wrongly went ahead
  // could pass unseen. The snapshots must be taken after it.
  M::Set("Gold", 1);  // the local save differs from the payload
  const auto before = Snapshot();
  const auto registry = M::GetAllKeysWithTypes();
  const auto monitored = MonitoredKeys();
  // The messages separate three situations: no records at all, records without save text (blank,
  // or only LastSaveInfo), and save text that cannot be read. An array as the whole payload is
  // reported as not an object, while an array as a part is reported as not valid JSON.
  const struct {
    const char* name;
    Records data;
    const char* line;
  } cases[] = {
      {"not json", {{"GameData", "save me"}}, "저장 데이터를 읽을 수 없습니다: not valid JSON"},
      {"cut short", {{"GameData", whole.substr(0, whole.size() - 40)}}, "저장 데이터를 읽을 수 없습니다: not valid JSON"},
      {"no closing brace", {{"GameData", whole.substr(0, whole.size() - 1)}}, "not valid JSON"},
      {"an array", {{"GameData", "[]"}}, "저장 데이터를 읽을 수 없습니다: not a JSON object"},
      {"no block", {{"GameData", R"({"Other":{}})"}}, "ObscuredPrefs 객체가 없습니다"},
      {"block not object", {{"GameData", R"({"ObscuredPrefs":"x"})"}}, "ObscuredPrefs 객체가 없습니다"},
      {"a part cut short", cutPart, "분할 데이터를 읽을 수 없습니다: GameData_Part2: not valid JSON"},
      {"a part without its last brace", cutLastBrace, "GameData_Part1: not valid JSON"},
      {"a part that is an array", notObject, "GameData_Part3: not valid JSON"},
      {"empty text", {{"GameData", "  "}}, "서버에서 복원할 데이터가 없습니다."},
      {"no save", {{"LastSaveInfo", "{}"}}, "서버에서 복원할 데이터가 없습니다."},
      {"no data", {}, "서버에 저장된 유저 데이터가 없습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(R::RestoreFromUserData(c.data));
    EXPECT_FALSE(R::isRestorer);
    EXPECT_EQ(log.Count(c.line), 1u);
    EXPECT_FALSE(log.Contains("복원 완료"));
    // The text searched for is part of the "Name" value in the payload, so a log line quoting the
    // player's data would be caught.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("냥이"), std::string::npos) << line.text;
    EXPECT_EQ(Snapshot(), before);
    // The snapshot covers the store; this line and the next cover the registry and monitor held in
    // memory, which could change without a save.
    EXPECT_EQ(M::GetAllKeysWithTypes(), registry);
    EXPECT_EQ(MonitoredKeys(), monitored);
  }
}

TEST_F(SaveRestoreTest, AnEmptyPartAddsNothingInsteadOfBreakingTheJoin) {
  // The middle part has no members and is padded with spaces. Joining the insides of the parts
  // with commas would leave two commas with nothing between them, and the result would not parse.
  Records parts = {{"GameData_Part1", R"({"a":{"value":"1","type":"Int"}})"},
                   {"GameData_Part2", " {} "},
                   {"GameData_Part3", R"({"b":{"value":"x","type":"String"}})"}};
  ASSERT_TRUE(R::RestoreFromUserData(parts));
  EXPECT_EQ(M::GetAllKeys(), (std::set<std::string>{"a", "b"}));
}

TEST_F(SaveRestoreTest, AKeyInTwoPartsKeepsItsFirstPlaceAndTakesTheLaterValue) {
  // Part 1 gives a=1 and b=x, part 2 gives c=2 and a=7. The merged order is a, b, c with a=7: the
  // later value replaces the earlier one without moving the key.
  Records parts = {{"GameData_Part1", R"({"a":{"value":"1","type":"Int"},"b":{"value":"x","type":"String"}})"},
                   {"GameData_Part2", R"({"c":{"value":"2","type":"Int"},"a":{"value":"7","type":"Int"}})"}};
  ASSERT_TRUE(R::RestoreFromUserData(parts));
  EXPECT_EQ(M::Get("a", 0), 7);
  EXPECT_EQ(M::Get<std::string>("b", ""), "x");
  EXPECT_EQ(M::Get("c", 0), 2);
  // The export shows the order in which the keys were registered, which GetAllKeys, a sorted set,
  // cannot.
  const auto exported = M::GetAllPrefsForServerSave_FromMonitor();
  std::vector<std::string> order;
  for (const ExportedPref& p : exported) order.push_back(p.key);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

// --- the download routine -------------------------------------------------------------------------------

namespace {
// A bare component, needed only because a coroutine is started on one.
struct Host : engine::Component {};
}  // namespace

TEST_F(SaveRestoreTest, TheRoutineHoldsWritesUntilTheAnswerComesAndRestoresIt) {
  std::function<void(UserDataResult)> answer;
  // Keeps the callback instead of calling it, so the test decides on which frame the server
  // answers.
  R::fetchUserData = [&](std::function<void(UserDataResult)> done) { answer = std::move(done); };
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
  const engine::Coroutine routine = host->StartCoroutine(R::DownloadAndRestoreObscuredPrefs());
  EXPECT_TRUE(R::IsRestorer()) << "raised inside the start call";
  rt_->TickFrames(3);
  // Dropped, not queued: the key does not appear later either, since the restore brings only what
  // the payload holds.
  M::Set("during", 1);
  EXPECT_FALSE(store().HasKey("during"));
  // Also proves that the routine called fetchUserData; calling an empty std::function would throw.
  ASSERT_TRUE(answer);
  // Answering between frames only hands over the result. The restore itself runs on the next tick,
  // when the routine resumes.
  answer({true, {{"GameData", Entry("Gold", "50", "ObscuredInt")}}, ""});
  EXPECT_TRUE(R::IsRestorer()) << "the routine looks once a frame";
  rt_->Tick();
  EXPECT_FALSE(R::IsRestorer());
  EXPECT_FALSE(routine.IsRunning());
  // This read comes before the kind check on purpose: the payload said ObscuredInt, and reading
  // with a plain int default registers the key again as Int.
  EXPECT_EQ(M::Get("Gold", 0), 50);
  EXPECT_EQ(M::GetAllKeysWithTypes().at("Gold"), PrefType::Int) << "read as int: kind follows the read";
}

TEST_F(SaveRestoreTest, TheRoutineLowersTheFlagOnADownloadErrorWithoutAClientAndWhenStopped) {
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
  {
    LogCapture log;
    // This block sets no fetchUserData, so no answer will come. The routine has to finish on its
    // own, with the message used for empty data.
    host->StartCoroutine(R::DownloadAndRestoreObscuredPrefs());
    rt_->Tick();
    EXPECT_FALSE(R::IsRestorer());
    EXPECT_TRUE(log.Contains("[ObscuredPrefsRestorer] 다운로드 실패: "));
    EXPECT_TRUE(log.Contains("서버에 저장된 유저 데이터가 없습니다."));
  }
  {
    // Calls back at once, from inside the fetch call, so the routine must cope with a result that
    // is there before it starts to wait.
    R::fetchUserData = [](std::function<void(UserDataResult)> done) { done({false, {}, "HTTP 503"}); };
    LogCapture log;
    host->StartCoroutine(R::DownloadAndRestoreObscuredPrefs());
    rt_->Tick();
    EXPECT_FALSE(R::IsRestorer());
    EXPECT_TRUE(log.Contains("[ObscuredPrefsRestorer] 다운로드 실패: HTTP 503"));
  }
  {
    std::function<void(UserDataResult)> answer;
    R::fetchUserData = [&](std::function<void(UserDataResult)> done) { answer = std::move(done); };
    const engine::Coroutine routine = host->StartCoroutine(R::DownloadAndRestoreObscuredPrefs());
    EXPECT_TRUE(R::IsRestorer());
    // No tick runs before the next check, so the flag has to fall within the stop call and not on
    // a later frame that the routine will not see.
    host->StopCoroutine(routine);
    EXPECT_FALSE(R::IsRestorer()) << "a stopped restore must not hold every later write back";
    // The callback outlives the stopped routine, so whatever it writes to must outlive it as well.
    // The tick that follows shows that the late result restores nothing.
    answer({true, {{"GameData", Entry("late", "1", "Int")}}, ""});  // arrives after the stop: harmless
    rt_->Tick();
    EXPECT_FALSE(store().HasKey("late"));
  }
}
