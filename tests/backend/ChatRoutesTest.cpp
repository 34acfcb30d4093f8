// The chat under "/Chat/" on both databases: the sender's name and rank from the session, the record format,
// the size and rate limits, refused input that stores nothing, the bounded history and the newest 50, two
// server processes on one PostgreSQL database, and noise on the four routes.

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "backend/ApiError.h"
#include "backend/chat/ChatText.h"
#include "backend/storage/Storage.h"
#include "engine/base/HttpRequest.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using namespace testing_backend;

namespace {
constexpr const char* kSend = "/Chat/SendChatText_test.php";
const std::vector<std::pair<std::string, std::string>> kForm = {{"Content-Type", "application/x-www-form-urlencoded"}};

struct ChatLine {
  std::string nick, rank, message, type, grade, index;
};
std::vector<ChatLine> Records(const std::string& body) {
  std::vector<ChatLine> out;
  size_t start = 0;
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('#', start);
    std::string record = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> f;
    size_t s = 0;
    for (size_t at; (at = record.find('@', s)) != std::string::npos; s = at + 1) f.push_back(record.substr(s, at - s));
    f.push_back(record.substr(s));
    EXPECT_EQ(f.size(), 6u) << record;
    if (f.size() == 6) out.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

class ChatRoutesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
  }
  // A logged-in player with a display name, and their ticket.
  std::string Named(const std::string& customId, const std::string& name) {
    auto [id, ticket] = server_.NewPlayer(*client_, customId);
    EXPECT_EQ(client_->Post("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", name}}, ticket).status, 200);
    return ticket;
  }
  Reply Get(const std::string& path, const std::string& ticket, TestClient* via = nullptr) {
    return (via ? *via : *client_).Post(path, "", ticket, {}, "GET");
  }
  Reply Send(const std::string& ticket, engine::HttpFields fields, TestClient* via = nullptr) {
    return (via ? *via : *client_).Post(kSend, engine::HttpFormEncode(fields), ticket, kForm);
  }
  Reply Say(const std::string& ticket, const std::string& text, const std::string& type = "normal",
            const std::string& grade = "") {
    return Send(ticket, {{"NICK", "x"}, {"TEXT", text}, {"TEXT_TYPE", type}, {"RANK", "0"}, {"GRADE", grade}});
  }
  std::vector<ChatLine> Load(const std::string& ticket, const std::string& query = "last=0") {
    Reply r = Get("/Chat/LoadChatText_test.php?" + query, ticket);
    EXPECT_EQ(r.status, 200) << r.body;
    return Records(r.body);
  }
  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
};
}  // namespace

TEST_P(ChatRoutesTest, NameAndRankComeFromTheSessionWhateverTheFormSays) {
  std::string top = Named("top", "Top");
  std::string second = Named("second", "Second");
  for (auto [ticket, stage] : {std::pair{top, 900}, std::pair{second, 400}})
    ASSERT_EQ(client_->Post("/Client/UpdatePlayerStatistics",
                            json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", stage}}}}}, ticket)
                  .status,
              200);
  std::string unranked = Named("unranked", "Nobody");
  Reply sent = Send(second, {{"NICK", "Top"}, {"TEXT", "hi"}, {"TEXT_TYPE", "normal"}, {"RANK", "1"}, {"GRADE", ""}});
  ASSERT_EQ(sent.status, 200) << sent.body;
  EXPECT_EQ(sent.body, "ok");
  server_.Advance(std::chrono::seconds(1));
  ASSERT_EQ(Say(unranked, "yo", "gacha", "SSR").status, 200);
  auto lines = Load(top);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].nick, "Second");
  EXPECT_EQ(lines[0].rank, "2");
  EXPECT_EQ(lines[0].message, "hi");
  EXPECT_EQ(lines[0].type, "normal");
  EXPECT_EQ(lines[1].nick, "Nobody");
  EXPECT_EQ(lines[1].rank, "0");
  EXPECT_EQ(lines[1].type, "gacha");
  EXPECT_EQ(lines[1].grade, "SSR");
  EXPECT_LT(std::stoll(lines[0].index), std::stoll(lines[1].index));

  // The indexes, the player-lines filter and a fetch after the newest line.
  EXPECT_EQ(Get("/Chat/MaxChatIndex.txt", top).body, lines[1].index);
  EXPECT_EQ(Get("/Chat/MaxNormalChatIndex.txt", top).body, lines[0].index);
  auto normal = Load(top, "last=0&type=normal");
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0].nick, "Second");
  EXPECT_TRUE(Load(top, "last=" + lines[1].index).empty());
  EXPECT_EQ(Load(top, "last=" + lines[0].index).size(), 1u);

  // Without a display name nothing is posted.
  auto [anonId, anon] = server_.NewPlayer(*client_, "anon");
  Reply refused = Say(anon, "hello");
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.errorCode(), 1194);
  EXPECT_EQ(Load(top).size(), 2u);
}

TEST_P(ChatRoutesTest, RefusedInputNamesItsFieldAndStoresNothing) {
  std::string ticket = Named("p", "Writer");
  struct Case {
    const char* what;
    std::function<Reply()> send;
    int status;
    std::string mentions;
  };
  std::string big(5000, 'a');
  const std::vector<Case> cases = {
      {"no last", [&] { return Get("/Chat/LoadChatText_test.php", ticket); }, 400, "last"},
      {"last not a number", [&] { return Get("/Chat/LoadChatText_test.php?last=x", ticket); }, 400, "last"},
      {"last with a tail", [&] { return Get("/Chat/LoadChatText_test.php?last=3x", ticket); }, 400, "last"},
      {"another type", [&] { return Get("/Chat/LoadChatText_test.php?last=0&type=gacha", ticket); }, 400, "type"},
      {"unknown TEXT_TYPE", [&] { return Say(ticket, "hi", "gameStop"); }, 400, "TEXT_TYPE"},
      {"unknown GRADE", [&] { return Say(ticket, "hi", "gacha", "ZZ"); }, 400, "GRADE"},
      {"no TEXT", [&] { return Send(ticket, {{"TEXT_TYPE", "normal"}}); }, 400, "TEXT"},
      {"TEXT of spaces", [&] { return Say(ticket, "   "); }, 400, "TEXT"},
      {"TEXT over 512 bytes", [&] { return Say(ticket, std::string(513, 'a')); }, 400, "TEXT"},
      {"TEXT over 120 characters", [&] { return Say(ticket, std::string(121, 'a')); }, 400, "TEXT"},
      {"TEXT not UTF-8", [&] { return Say(ticket, "\xff\xfe"); }, 400, "TEXT"},
      {"a body over 4 KB", [&] { return Say(ticket, big); }, 413, ""},
      {"no ticket on a post", [&] { return Say("", "hi"); }, 401, ""},
      {"no ticket on an index", [&] { return Get("/Chat/MaxChatIndex.txt", ""); }, 401, ""},
      {"a wrong ticket", [&] { return Get("/Chat/LoadChatText_test.php?last=0", "nope"); }, 401, ""},
      {"a post by GET", [&] { return Get(kSend, ticket); }, 405, ""},
      {"an unknown resource", [&] { return Get("/Chat/Other.txt", ticket); }, 404, ""},
  };
  for (const auto& c : cases) {
    Reply r = c.send();
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
    if (!c.mentions.empty()) {
      EXPECT_NE(r.json.value("errorMessage", "").find(c.mentions), std::string::npos) << c.what;
    }
  }
  EXPECT_EQ(Get("/Chat/MaxChatIndex.txt", ticket).body, "0");
  EXPECT_TRUE(Load(ticket).empty());
  // 120 characters of Hangul (360 bytes) inside a colour tag fit.
  std::string hangul;
  for (int i = 0; i < 120; ++i) hangul += "가";
  EXPECT_EQ(Say(ticket, "<color=white>" + hangul + "</color>").status, 200);
}

TEST_P(ChatRoutesTest, EachPlayerHasOneLineASecondAndTwentyAMinute) {
  std::string a = Named("a", "Alpha");
  std::string b = Named("b", "Beta");
  ASSERT_EQ(Say(a, "one").status, 200);
  Reply fast = Say(a, "two");
  EXPECT_EQ(fast.status, 429);
  EXPECT_EQ(fast.errorCode(), 1190);
  EXPECT_EQ(fast.retryAfter, "1");
  EXPECT_EQ(Say(b, "another player is not held back").status, 200);
  for (int i = 1; i < 20; ++i) {
    server_.Advance(std::chrono::seconds(1));
    ASSERT_EQ(Say(a, "line " + std::to_string(i)).status, 200) << i;
  }
  server_.Advance(std::chrono::seconds(1));
  Reply full = Say(a, "twenty-first");
  EXPECT_EQ(full.status, 429);
  EXPECT_EQ(full.retryAfter, "40");  // the first line of the minute was 20 s ago
  server_.Advance(std::chrono::seconds(40));
  EXPECT_EQ(Say(a, "room again").status, 200);
  EXPECT_EQ(Load(a).size(), 22u);
}

TEST_P(ChatRoutesTest, NoiseOnTheFourRoutesNeverBreaksTheServer) {
  std::string ticket = Named("noise", "Noise");
  std::mt19937 rng(4242);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto noise = [&](size_t most) {
    std::string s(pick(most), '\0');
    const char alphabet[] = "abc012#@<>=&%+/?;\x01\xff\xc3\xa9 ";
    for (auto& ch : s) ch = pick(3) ? alphabet[pick(sizeof alphabet - 1)] : static_cast<char>(rng());
    return s;
  };
  const std::vector<std::string> paths = {"/Chat/MaxChatIndex.txt", "/Chat/MaxNormalChatIndex.txt",
                                          "/Chat/LoadChatText_test.php", kSend};
  for (int i = 0; i < 600; ++i) {
    std::string path = paths[pick(paths.size())];
    if (pick(2)) path += "?" + (pick(2) ? "last=" + noise(6) + "&type=" + noise(4) : noise(30));
    std::string body = pick(2) ? engine::HttpFormEncode({{"TEXT", noise(140)}, {"TEXT_TYPE", pick(2) ? "normal" : noise(5)},
                                                        {"GRADE", pick(2) ? "" : noise(3)}})
                               : noise(300);
    server_.Advance(std::chrono::milliseconds(1100));
    Reply r = client_->Post(path, body, pick(6) ? ticket : noise(10), kForm, pick(2) ? "GET" : "POST");
    if (r.status == 0) continue;
    ASSERT_LT(r.status, 500) << path << " -> " << r.body;
    if (r.status == 200 && path.starts_with("/Chat/LoadChatText_test.php")) {
      for (const auto& line : Records(r.body)) EXPECT_FALSE(line.index.empty());
    }
  }
  // Every stored line still reads as six fields.
  for (const auto& line : Load(ticket)) EXPECT_EQ(line.nick, "Noise");
}

INSTANTIATE_TEST_SUITE_P(Databases, ChatRoutesTest, ::testing::Values("sqlite", "postgres"), BackendName);

// ---- the history in the database

class ChatStorageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ChatStorageTest, KeepsTheNewestThousandAndAnswersTheNewestFiftyAfterAnIndex) {
  TestDatabase db(GetParam());
  REQUIRE_DATABASE(db);
  auto storage = backend::OpenStorage(db.address(), 2);
  for (int i = 1; i <= 1010; ++i)
    storage->AppendChatLine({0, "n", 1, "m" + std::to_string(i), i % 10 == 0 ? "normal" : "hello", ""}, 1000);
  auto all = storage->LoadChatLines(0, false, 5000);
  ASSERT_EQ(all.size(), 1000u);
  EXPECT_EQ(all.front().message, "m11");
  EXPECT_EQ(all.back().message, "m1010");
  auto first = storage->LoadChatLines(0, false, 50);  // a first load: the newest 50, oldest first
  ASSERT_EQ(first.size(), 50u);
  EXPECT_EQ(first.front().message, "m961");
  EXPECT_EQ(first.back().message, "m1010");
  auto after = storage->LoadChatLines(all[995].index, false, 50);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after.front().message, "m1007");
  auto normal = storage->LoadChatLines(0, true, 50);
  ASSERT_EQ(normal.size(), 50u);
  EXPECT_EQ(normal.back().message, "m1010");
  EXPECT_EQ(normal.front().message, "m520");
  auto indexes = storage->LoadChatIndexes();
  EXPECT_EQ(indexes.all, all.back().index);
  EXPECT_EQ(indexes.normal, all.back().index);
}

INSTANTIATE_TEST_SUITE_P(Databases, ChatStorageTest, ::testing::Values("sqlite", "postgres"), BackendName);

// ---- two server processes on one PostgreSQL database

TEST(ChatAcrossServersTest, ALinePostedToOneServerIsReadFromTheOtherWithinAPoll) {
  TestServer first("postgres");
  if (!first.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
  backend::Settings settings = first.settings;
  backend::Server second(settings, [&first] {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(first.nowMs.load()));
  });
  second.Start();
  TestClient a(first.port()), b(second.port());
  auto [id, ticket] = first.NewPlayer(a, "poster");
  ASSERT_EQ(a.Post("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "Poster"}}, ticket).status, 200);
  auto [readerId, reader] = first.NewPlayer(b, "reader");
  EXPECT_EQ(b.Post("/Chat/MaxChatIndex.txt", "", reader, {}, "GET").body, "0");
  ASSERT_EQ(a.Post(kSend, engine::HttpFormEncode({{"TEXT", "across"}, {"TEXT_TYPE", "normal"}}), ticket, kForm).status, 200);
  // The game polls every 1.5 s: the other server must know the line by then.
  std::string index;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    index = b.Post("/Chat/MaxNormalChatIndex.txt", "", reader, {}, "GET").body;
    if (index != "0") break;
  }
  ASSERT_NE(index, "0");
  auto lines = Records(b.Post("/Chat/LoadChatText_test.php?last=0", "", reader, {}, "GET").body);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].message, "across");
  EXPECT_EQ(lines[0].index, index);
}

// ---- the stored form of a text

TEST(ChatTextTest, SanitisingKeepsRecordsAndLayoutIntact) {
  engine::BadWordFilter words("abc\r\nnasty\n");
  struct Case {
    const char* what;
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"plain text", "Hello 고양이 ~!?", "Hello 고양이 ~!?"},
      {"record separators", "a#b@c", "a＃b＠c"},
      {"allowed colour tags", "<color=white>hi</color>", "<color=white>hi</color>"},
      {"a hex colour keeps its tag, with the record-safe sign", "<color=#FF00aa>x</color>", "<color=＃FF00aa>x</color>"},
      {"other markup", "<b>bold</b><size=90>", "＜b>bold＜/b>＜size=90>"},
      {"a broken hex colour", "<color=#FF00>x", "＜color=＃FF00>x"},
      {"a colour name with a sign", "<color=red#>", "＜color=red＃>"},
      {"control characters", "x\ty\nz\x01", "x y z "},
      {"listed words", "a b c d", "*** d"},
      {"listed words in every case once found", "abc ABC", "*** ***"},
      {"a listed word found only in another case", "ABC", "ABC"},
      {"words inside tags are left", "<color=white>nasty</color>", "<color=white>***</color>"},
  };
  for (const auto& c : cases) EXPECT_EQ(backend::SanitiseChatText(c.in, words), c.out) << c.what;
  EXPECT_THROW(backend::SanitiseChatText("<color=white></color>", words), backend::ApiError);
}
