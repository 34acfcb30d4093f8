/*
 * Drives the preference layer through its static calls and checks the same keys in three places:
 * the device store, the JSON registry kept under AllSavedKeys, and the monitor's list of text
 * entries. A write puts a primitive in the store, records the key's kind as a number in the
 * registry and updates the monitor; a read of a stored key registers it too. The registry outlives
 * a restart and refills the monitor, and the export walks the monitor. Two static flags,
 * isRestorer and IsDeletingAccount, gate writes for the whole process, so a test that raises one
 * affects the calls after it.
 */
#include "foundation/ObscuredPrefsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "tests/foundation/ObscuredPrefsTestFixture.h"

// Sections: kinds and the registry, reads, dropped writes and deletion, damaged registry and the walk,
// text forms, export.

using engine::LogCapture;
using engine::PlayerPrefs;
using engine::PreferenceKind;
using M = ObscuredPrefsManager;

namespace {
// nlohmann::json sorts object members, so comparisons through this helper check keys and numbers
// but not order; tests of order compare RegistryText() instead. Parsing throws on damaged text, so
// it also proves that the saved registry is sound.
nlohmann::json Registry() { return nlohmann::json::parse(engine::PlayerPrefs::GetString("AllSavedKeys")); }
}  // namespace

// --- kinds and the registry -----------------------------------------------------------------------------

TEST_F(SaveLayerTest, EachKindIsStoredAsItsPrimitiveAndRegisteredWithItsOwnNumber) {
  M::Set("i", 7);
  M::Set("f", 1.5f);
  M::Set("b", true);
  M::Set("s", std::string("cat"));
  M::Set("oi", ObscuredInt(8));
  M::Set("of", ObscuredFloat(2.25f));
  M::Set("ob", ObscuredBool(false));
  M::Set("os", ObscuredString("dog"));
  // A literal decays to a pointer, which C++ converts to bool more readily than to std::string.
  // This row would show up as Bool if the layer let that conversion win.
  M::Set("lit", "plain text");

  // The obscured kinds share the stored primitive of their plain twins: "i" and "oi" are both Int
  // in the store. The kind number in the registry and the type in the monitor are what tell them
  // apart.
  const struct {
    const char* key;
    PreferenceKind stored;
    PrefType type;
    const char* text;
  } cases[] = {
      {"i", PreferenceKind::Int, PrefType::Int, "7"},
      {"f", PreferenceKind::Float, PrefType::Float, "1.5"},
      {"b", PreferenceKind::Bool, PrefType::Bool, "True"},
      {"s", PreferenceKind::String, PrefType::String, "cat"},
      {"oi", PreferenceKind::Int, PrefType::ObscuredInt, "8"},
      {"of", PreferenceKind::Float, PrefType::ObscuredFloat, "2.25"},
      {"ob", PreferenceKind::Bool, PrefType::ObscuredBool, "False"},
      {"os", PreferenceKind::String, PrefType::ObscuredString, "dog"},
      {"lit", PreferenceKind::String, PrefType::String, "plain text"},
  };
  const nlohmann::json registry = Registry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store().KindOf(c.key), c.stored);
    EXPECT_EQ(registry.at(c.key), static_cast<int>(c.type));
    const PrefEntry* entry = ObscuredPrefsMonitor::Find(c.key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, c.type);
    EXPECT_EQ(entry->value, c.text);
  }
  // Equal sizes rule out extra entries, such as the registry listing its own key.
  EXPECT_EQ(registry.size(), std::size(cases));
  // None of the keys holds a space and the values are numbers, so a space could come only from
  // indented output.
  EXPECT_EQ(RegistryText().find(' '), std::string::npos) << "compact JSON";
  // The monitor keeps the order of first writes, not the sorted one: "i" comes before "f" and "b".
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"i", "f", "b", "s", "oi", "of", "ob", "os", "lit"}));
  EXPECT_FALSE(ObscuredPrefsMonitor::Find("AllSavedKeys"));
}

TEST_F(SaveLayerTest, RewritingAKeyKeepsOneEntryInPlaceAndSavesTheRegistryOnlyOnAKindChange) {
  M::Set("first", 1);
  M::Set("second", 2);
  store().SetString("AllSavedKeys", "marker");  // any save of the registry would overwrite this
  M::Set("first", 10);
  EXPECT_EQ(RegistryText(), "marker") << "same kind: no registry save";
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ObscuredPrefsMonitor::Find("first")->value, "10");

  // The same stored integer read through the obscured twin: same number, new kind saved.
  EXPECT_EQ(M::Get<ObscuredInt>("first", ObscuredInt(0)), 10);
  // Parsing succeeds, so the kind change did overwrite "marker", with text built from the registry
  // held in memory.
  EXPECT_EQ(Registry().at("first"), static_cast<int>(PrefType::ObscuredInt));
  EXPECT_EQ(ObscuredPrefsMonitor::Find("first")->type, PrefType::ObscuredInt);
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"first", "second"}));
}

// --- reads ----------------------------------------------------------------------------------------------

TEST_F(SaveLayerTest, AReadOfAMissingKeyReturnsTheDefaultAndRegistersNothing) {
  EXPECT_EQ(M::Get("missing", 42), 42);
  EXPECT_EQ(M::Get("missing", std::string("d")), "d");
  EXPECT_EQ(M::Get("missing", "lit"), "lit");
  // The type is spelled out because a plain 0.5f default would ask for the Float kind.
  EXPECT_EQ(M::Get<ObscuredFloat>("missing", 0.5f), 0.5f);
  EXPECT_FALSE(M::Get("missing", true) == false);
  EXPECT_TRUE(MonitoredKeys().empty());
  EXPECT_TRUE(M::GetAllKeys().empty());
  EXPECT_FALSE(store().HasKey("AllSavedKeys")) << "nothing registered, nothing saved";
  EXPECT_FALSE(store().HasKey("missing"));
}

TEST_F(SaveLayerTest, AReadOfAStoredKeyRegistersItWithTheReadKind) {
  store().SetFloat("plain", 3.5f);  // written outside the layer
  // The type of the default picks the kind: 0.0f registers "plain" as Float, number 1 in the
  // registry text below.
  EXPECT_EQ(M::Get("plain", 0.0f), 3.5f);
  EXPECT_EQ(M::GetAllKeysWithTypes(), (std::map<std::string, PrefType>{{"plain", PrefType::Float}}));
  EXPECT_EQ(ObscuredPrefsMonitor::Find("plain")->value, "3.5");
  EXPECT_EQ(Registry(), nlohmann::json::parse(R"({"plain":1})"));
}

TEST_F(SaveLayerTest, FloatsWrittenTogetherAreStoredMonitoredAndRegisteredAsSingleWritesAre) {
  M::Set("a", 1.0f);
  // "a" is already registered and "b" is new, so the one call covers both an update and a first
  // registration.
  M::SetFloats({{"a", 2.5f}, {"b", 0.5f}});
  EXPECT_EQ(store().GetFloat("a"), 2.5f);
  EXPECT_EQ(store().GetFloat("b"), 0.5f);
  EXPECT_EQ(M::GetAllKeysWithTypes(), (std::map<std::string, PrefType>{{"a", PrefType::Float}, {"b", PrefType::Float}}));
  EXPECT_EQ(ObscuredPrefsMonitor::Find("a")->value, "2.5");
  EXPECT_EQ(ObscuredPrefsMonitor::Find("b")->value, "0.5");
}

// --- dropped writes and deletion ------------------------------------------------------------------------

TEST_F(SaveLayerTest, WritesAreDroppedDuringARestoreAndAfterAccountDeletionButDeletesGoOn) {
  M::Set("kept", 1);
  M::Set("gone", 2);
  const auto before = Snapshot();
  const auto monitored = MonitoredKeys();

  for (int phase = 0; phase < 2; ++phase) {
    SCOPED_TRACE(phase == 0 ? "restoring" : "deleting account");
    // One flag is raised per pass and the other lowered, so each must stop the writes by itself.
    // The last pass leaves IsDeletingAccount raised, which the DeleteKey after the loop relies on.
    ObscuredPrefsRestorer::isRestorer = phase == 0;
    M::IsDeletingAccount = phase == 1;
    LogCapture log;
    M::Set("kept", 99);
    M::Set("new", 5);
    M::Set("newf", ObscuredFloat(1));
    M::Set("news", "x");
    M::Set("newb", true);
    // The batch call needs the same gate as the single ones, for a key that exists and for one
    // that does not.
    M::SetFloats({{"kept", 3.0f}, {"newf2", 2.0f}});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(MonitoredKeys(), monitored);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(M::Get("kept", 0), 1) << "reads go on";
  }

  M::DeleteKey("gone");  // account deletion still in force
  EXPECT_FALSE(store().HasKey("gone"));
  EXPECT_EQ(M::GetAllKeys(), (std::set<std::string>{"kept"}));
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"kept"}));
  // Only "kept" is left, with 0, the number of Int: the dropped writes left no trace in the
  // registry either.
  EXPECT_EQ(Registry(), nlohmann::json::parse(R"({"kept":0})"));
}

TEST_F(SaveLayerTest, DeletingAnUnregisteredKeyLeavesTheRegistryTextAlone) {
  M::Set("a", 1);
  store().SetString("AllSavedKeys", R"({"a":0})");
  // Written straight to the store, so the key has a value but no registration. DeleteKey must
  // still remove the value, though it has no entry to strike out.
  store().SetString("loose", "x");
  const std::string text = RegistryText();
  M::DeleteKey("loose");
  EXPECT_FALSE(store().HasKey("loose"));
  EXPECT_EQ(RegistryText(), text);
}

// --- damaged registry and the walk ----------------------------------------------------------------------

TEST_F(SaveLayerTest, ADamagedRegistryLogsStartsEmptyAndKeepsEveryStoredValue) {
  // In order: cut short, not JSON, an array instead of an object, a kind given as text, a
  // fractional kind, and a whole number too large for a 32-bit int.
  const char* damaged[] = {"{\"a\":0", "not json", "[0,1]", R"({"a":"Int"})", R"({"a":1.5})", R"({"a":99999999999})"};
  for (size_t i = 0; i < std::size(damaged); ++i) {
    const char* text = damaged[i];
    SCOPED_TRACE(text);
    // Opened without a monitor so that the bad text is in place before the registry is loaded,
    // which CreateMonitor sets off. A new device name per pass keeps the repaired registry of one
    // pass out of the next.
    OpenDevice("damaged" + std::to_string(i), false);
    store().SetInt("a", 5);
    store().SetString("b", "keep");
    store().SetString("AllSavedKeys", text);
    LogCapture log;
    CreateMonitor();
    EXPECT_EQ(log.Count("[ObscuredPrefsManager] 키 레지스트리 로드 실패: "), 1u);
    EXPECT_TRUE(M::GetAllKeys().empty());
    EXPECT_EQ(store().GetInt("a"), 5);
    EXPECT_EQ(store().GetString("b"), "keep");
    M::Set("c", 1);  // the next registration writes a sound registry
    // "a" and "b" still have values but stay unregistered: a failed load does not rebuild the
    // registry from the store.
    EXPECT_EQ(Registry(), nlohmann::json::parse(R"({"c":0})"));
  }
}

TEST_F(SaveLayerTest, AnEmptyOrNullRegistryIsAFreshInstallWithoutAnError) {
  // Blank text and JSON null both count as having no registry yet, unlike the damaged texts above,
  // so an ordinary first start logs no failure.
  const char* texts[] = {"", "null", "  "};
  for (size_t i = 0; i < std::size(texts); ++i) {
    const char* text = texts[i];
    OpenDevice("fresh" + std::to_string(i), false);
    store().SetString("AllSavedKeys", text);
    LogCapture log;
    CreateMonitor();
    EXPECT_EQ(log.Count("로드 실패"), 0u) << text;
    EXPECT_TRUE(M::GetAllKeys().empty());
  }
}

TEST_F(SaveLayerTest, TheWalkAtStartUpFillsTheMonitorAndWarnsForVanishedKeysAndUnknownKinds) {
  M::Set("b", 2);
  M::Set("a", ObscuredString("x"));
  M::Set("c", 1.25f);
  store().DeleteKey("c");                                                        // vanished behind the layer
  // Written out of sorted order, so the walk's order is seen to be the registry's, not the keys' sort.
  store().SetString("AllSavedKeys", R"({"d":9,"b":0,"c":1,"a":7})");             // "d": a kind from elsewhere
  // "d" gets a value so that its unknown kind is the sole reason to skip it, not a missing key.
  store().SetInt("d", 4);
  // The capture must exist before the restart, because the walk logs while the device starts.
  LogCapture log;
  RestartDevice("a");
  EXPECT_TRUE(log.Contains("[ObscuredPrefsMonitor] 키 레지스트리에서 4개 키 로딩 시작..."));
  EXPECT_EQ(log.Count("[ObscuredPrefsMonitor] 키가 존재하지 않음: c"), 1u);
  EXPECT_EQ(log.Count("[ObscuredPrefsMonitor] 알 수 없는 타입: 9 (키: d)"), 1u);
  // Of the four keys, "d" has an unknown kind and "c" has no value; "b" and "a" load, hence 2/4.
  EXPECT_TRUE(log.Contains("[ObscuredPrefsMonitor] 키 레지스트리 로딩 완료: 2/4개 성공"));
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(M::GetAllKeys(), (std::set<std::string>{"a", "b", "c", "d"})) << "the registry keeps them";
}

TEST_F(SaveLayerTest, TheRegistryKeepsFirstRegistrationOrderAcrossRestartsAndKindChanges) {
  M::Set("zebra", 1);
  M::Set("apple", std::string("x"));
  M::Set("mango", 2.5f);
  M::Set("zebra", ObscuredInt(3));  // a new kind keeps the key's place
  M::DeleteKey("apple");
  M::Set("apple", 4);               // deleted and written again: registered anew, last
  // Raw text is compared because parsing would sort the members. "zebra" changed from 0 to 4 in
  // place, while "apple" lost its place with the delete and went behind "mango".
  EXPECT_EQ(RegistryText(), R"({"zebra":4,"mango":1,"apple":0})");
  RestartDevice("a");
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"zebra", "mango", "apple"}));
  M::Set("banana", true);
  // A registration after the restart is appended to the loaded order instead of starting a new
  // one.
  EXPECT_EQ(RegistryText(), R"({"zebra":4,"mango":1,"apple":0,"banana":2})");
}

TEST_F(SaveLayerTest, AMonitorMadeAfterTheFirstUseStillHoldsEverySavedKey) {
  M::Set("early", 1);
  OpenDevice("a", false);  // restart without a monitor
  LogCapture log;
  EXPECT_EQ(M::Get("early", 0), 1);  // the first use walks without a monitor: only logged
  EXPECT_TRUE(log.Contains("[ObscuredPrefsMonitor] 모니터 인스턴스가 없습니다."));
  M::Set("other", 2);
  // The walk has already run with nowhere to put "early", and "other" was written with no monitor.
  // A late monitor must therefore fill itself from the registry, in registry order.
  CreateMonitor();
  EXPECT_EQ(MonitoredKeys(), (std::vector<std::string>{"early", "other"}));
}

// --- text forms -----------------------------------------------------------------------------------------

namespace {
// Numbers formatted with this facet swap the usual signs: 1234.5 would come out as 1.234,5, so
// text that follows the global locale fails the cases below.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character's value, 3, is the group size, not the digit '3'.
  std::string do_grouping() const override { return "\3"; }
};
}  // namespace

TEST_F(SaveLayerTest, FloatTextIsInvariantAndShortestWhateverTheCulture) {
  // The global locale is shared by the whole process, so the previous one is kept and put back at
  // the end; otherwise later tests would format with commas. The locale owns the facet and deletes
  // it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Shortest means the fewest digits that read back as the same float: 0.1f gives 0.1, not
  // 0.100000001. Exponents carry a capital E, a sign and at least two digits, so 1e-5f gives
  // 1E-05.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.5f, "1.5"},       {0.1f, "0.1"},         {-2.75f, "-2.75"},  {1234.5f, "1234.5"},
      {1e15f, "1E+15"},    {3.4028235e38f, "3.4028235E+38"},          {1e-5f, "1E-05"},
      {std::numeric_limits<float>::infinity(), "Infinity"},           {0.0f, "0"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"}, {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    M::Set("f", c.value);
    EXPECT_EQ(ObscuredPrefsMonitor::Find("f")->value, c.text);
    // The same key is rewritten for each case, so the export holds one row and front() is that
    // row.
    EXPECT_EQ(M::GetAllPrefsForServerSave_FromMonitor().front().value, c.text);
  }
  std::locale::global(previous);
}

// --- export ---------------------------------------------------------------------------------------------

TEST_F(SaveLayerTest, TheExportFollowsTheMonitorAndReadsEachValueAgain) {
  M::Set("z", 1);
  M::Set("a", ObscuredBool(true));
  M::Set("m", "text");
  M::Set("f", 0.5f);
  PlayerPrefs::SetString("Prologue", "True");  // straight to the store: a device key, never exported
  store().SetInt("z", 2);                      // changed behind the layer: the export reads the store
  store().DeleteKey("a");                      // vanished: the kind's default
  store().DeleteKey("m");
  const auto exported = M::GetAllPrefsForServerSave_FromMonitor();
  // The loop below indexes by the expected list, so a shorter export has to stop the test here.
  ASSERT_EQ(exported.size(), 4u);
  // Rows come in monitor order, key then type then value. A vanished key keeps its row and its
  // kind: "a" reads as False and "m" as empty text.
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"z", "Int", "2"}, {"a", "ObscuredBool", "False"}, {"m", "String", ""}, {"f", "Float", "0.5"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(exported[i].key, std::get<0>(expected[i]));
    EXPECT_EQ(exported[i].type, std::get<1>(expected[i]));
    EXPECT_EQ(exported[i].value, std::get<2>(expected[i]));
  }
}

TEST_F(SaveLayerTest, WithoutAMonitorTheLayerStillSavesButExportsNothing) {
  OpenDevice("bare", false);
  M::Set("k", 3);
  EXPECT_EQ(M::Get("k", 0), 3);
  EXPECT_EQ(M::GetAllKeys(), (std::set<std::string>{"k"}));
  // "k" is registered and stored, yet the export is empty, because its rows come from the monitor
  // and not from the registry.
  EXPECT_TRUE(M::GetAllPrefsForServerSave_FromMonitor().empty());
  EXPECT_TRUE(ObscuredPrefsMonitor::GetMonitoredPrefs().empty());
}
