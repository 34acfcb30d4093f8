// The chat as the game keeps it: the record parser, the kept lines, the badge poll and the read marker, the
// filter switch, the popup's last 20 lines, the character check and the starring, the system line that waits
// for the stage rank, and the popup's send with its refusals, against the server in-process.

#include <gtest/gtest.h>

#include <set>

#include "economy/Gacha.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/base/BadWordFilter.h"
#include "engine/base/Random.h"
#include "foundation/KeyUtil.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "foundation/ObscuredPrefsManager.h"
#include "server/ChatManager.h"
#include "server/ChatSlot.h"
#include "server/LeaderData.h"
#include "server/Popup_Chat.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "ui/AlarmPopup.h"

namespace {
// Builds one record in the order nick, rank, message, type, grade, index, split by '@'. The grade
// stays empty, hence the double '@'. An '@' or '#' inside nick or message would shift the fields
// or split the record.
std::string Record(const std::string& nick, int rank, const std::string& message, const std::string& type, int index) {
  return nick + "@" + std::to_string(rank) + "@" + message + "@" + type + "@@" + std::to_string(index);
}
}  // namespace

// In the first case the record "a@b@c" has three fields and is dropped without harming its
// neighbour. A number that does not parse becomes 0 and the line is kept, so a bad rank or index
// costs no message.
TEST(ChatRecordsTest, RecordsParseAsTheServerWritesThem) {
  struct Case {
    const char* what;
    std::string body;
    size_t lines;
    ChatType type = ChatType::normal;
    int rank = 0, index = 0;
    std::string grade;
  };
  const std::vector<Case> cases = {
      {"six fields, then three", "Nick@1@hello there@normal@@7#a@b@c", 1, ChatType::normal, 1, 7, ""},
      {"RED is a draw line", "N@2@sword@RED@SSR@8", 1, ChatType::gacha, 2, 8, "SSR"},
      {"hello", "N@0@x@hello@@9", 1, ChatType::hello, 0, 9, ""},
      {"catGacha in any case", "N@0@3@CATGACHA@SR@10", 1, ChatType::catGacha, 0, 10, "SR"},
      {"lv is drawn as a player line", "N@4@lv100@lv@@11", 1, ChatType::normal, 4, 11, ""},
      {"an index that does not parse", "N@5@m@normal@@x", 1, ChatType::normal, 5, 0, ""},
      {"a rank that does not parse, fields past the sixth", "N@y@m@normal@@12@extra", 1, ChatType::normal, 0, 12, ""},
      {"empty records and spaces around", "  #N@1@m@normal@@13##\n", 1, ChatType::normal, 1, 13, ""},
      {"an empty answer", "", 0, ChatType::normal, 0, 0, ""},
  };
  for (const auto& c : cases) {
    auto lines = ChatManager::ParseRecords(c.body);
    // The count is asserted, not just expected, because the checks below read lines[0]. The empty
    // answer is the one case that yields no line and is skipped after this.
    ASSERT_EQ(lines.size(), c.lines) << c.what;
    if (lines.empty()) continue;
    EXPECT_EQ(lines[0].chatType, c.type) << c.what;
    EXPECT_EQ(lines[0].rank, c.rank) << c.what;
    EXPECT_EQ(lines[0].index, c.index) << c.what;
    EXPECT_EQ(lines[0].grade, c.grade) << c.what;
  }
}

TEST(ChatTextsTest, CharactersAndBadWords) {
  // Letters, Hangul syllables, single jamo, digits and the listed signs pass.
  for (const char* ok : {"Hello world!", "고양이 ㅋㅋ ㅏ", "~!?=-()|\\` 123"})
    EXPECT_TRUE(Popup_Chat::IsAllowedText(ok)) << ok;
  // '@' and '#' separate fields and records, so typed text must not hold them. The last entry is a
  // lone 0xFF byte, which is not valid UTF-8 and is refused as well.
  for (const char* refused : {"mail@home", "end.", "a#b", "<b>", "😀", "\xff"})
    EXPECT_FALSE(Popup_Chat::IsAllowedText(refused)) << refused;
  // The list is split by line. Blank lines and lines of spaces do not count, which leaves two
  // words, and the "\r" must not stay part of "abc" or the matches below would fail.
  engine::BadWordFilter words("abc\r\n\n  \nxyz");
  EXPECT_EQ(words.size(), 2u);
  // Spaces between the letters do not hide a word, and the whole stretch "a b c" becomes one
  // "***".
  EXPECT_EQ(words.Filter("a b c d"), "*** d");
  EXPECT_EQ(words.Filter("ABC"), "ABC");                // the probe is case-sensitive
  EXPECT_EQ(words.Filter("abc A b C"), "*** ***");      // once found, every case is starred
  EXPECT_EQ(engine::BadWordFilter().Filter("abc"), "abc");  // no list: unchanged
  // Matching goes by whole characters, not bytes. The stars are three here too, although the word
  // has two syllables, so their number does not follow the word's length.
  EXPECT_EQ(engine::BadWordFilter("씨발").Filter("씨 발 고양이"), "*** 고양이");
}

// ---- against the server

class ChatTest : public EmbeddedServerFixture {
 protected:
  // The base fixture runs first because server_ and playerId_ come from it. The player needs a
  // display name, since the server refuses chat lines without one, and the templates must be
  // registered before Popup() instantiates one.
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    ASSERT_EQ(server_->storage().SetDisplayName(playerId_, "Tester"), backend::DisplayNameOutcome::Ok);
    Popup_Chat::RegisterTemplates();
    auto* pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
  }
  // LeaderData and the last toast are static and outlive a test. A stage rank left behind would
  // let the next test's system line go out at once instead of waiting.
  void TearDown() override {
    LeaderData::Clear();
    AlarmPopup::ClearLastShown();
    EmbeddedServerFixture::TearDown();
  }
  // Zero lifts the rate limit, so tests can post several lines in a row. ChatLimitsTest overrides
  // this again to get the limit back.
  void Configure(backend::Settings& s) override { s.chatLinesPerSecond = 0; }
  ChatManager* Manager() { return engine::GameObject::Create("ChatManager")->AddComponent<ChatManager>(); }
  // Returns null when the template cannot be instantiated, so callers assert on the result before
  // they open the popup.
  Popup_Chat* Popup() {
    engine::LogCapture quiet;  // the test device ships no bad-word list
    engine::GameObject* go = engine::TemplateRegistry::Instantiate(Popup_Chat::kTemplate);
    return go ? go->GetComponent<Popup_Chat>() : nullptr;
  }
  // Posts through ChatUtil directly, without the popup's character check, which is why a test can
  // pass a colour tag here. Steps up to 20 frames for the answer and returns its HTTP status, or 0
  // when no request was made.
  long Post(const std::string& text, ChatType type = ChatType::normal) {
    auto request = ChatUtil::Post(text, type, "");
    for (int i = 0; i < 20 && request && !request->isDone(); ++i) Frames(1);
    return request ? request->response().status : 0;
  }
  // Types `text` into the open popup and sends it; the toast it gave, "" for none.
  std::string Send(Popup_Chat* popup, const std::string& text) {
    // The old toast is cleared first, otherwise a send that shows none would report the one before
    // it.
    AlarmPopup::ClearLastShown();
    popup->inputField->SetText(text);
    popup->SendMag();
    Frames(3);
    return AlarmPopup::LastShown() ? AlarmPopup::LastShown()->text : std::string();
  }
  // Reads what the server really stored, independent of the client's own list. Tests take new
  // lines from the end, so they rely on the oldest line coming first.
  std::vector<backend::ChatLineRecord> Stored() { return server_->storage().LoadChatLines(0, false, 50); }
};

TEST_F(ChatTest, LinesAreDrawnByKind) {
  EXPECT_EQ(ChatSlot::NameText(ChatType::normal, "Nick", 3), "<color=green>3위</color> Nick");
  EXPECT_EQ(ChatSlot::NameText(ChatType::hello, "Nick", 3), "Nick");
  // The greeting is built from the nickname alone; the message "x" does not appear in it.
  EXPECT_EQ(ChatSlot::LineText(ChatType::hello, "Nick", "x", ""), "Nick님이 접속하였습니다.");
  // An unknown grade falls back to green and the bare item name. With a known grade, the next
  // checks pin only the start and the end of the text, not the colour value.
  EXPECT_EQ(ChatSlot::LineText(ChatType::gacha, "Nick", "검", "nograde"), "Nick님이 <color=green>검</color> 획득");
  EXPECT_EQ(ChatSlot::LineText(ChatType::gacha, "Nick", "검", "ssr").find("Nick님이 <color=#"), 0u);
  EXPECT_NE(ChatSlot::LineText(ChatType::gacha, "Nick", "검", "ssr").find("검장비 ssr등급</color> 획득"), std::string::npos);
  // The record-safe sign of a stored hex colour is turned back for the label.
  EXPECT_EQ(ChatSlot::LineText(ChatType::normal, "N", "<color=＃FF0000>hi</color>", ""), "<color=#FF0000>hi</color>");
  EXPECT_EQ(ChatSlot::TemplateFor(ChatType::normal), std::string("ChatLeftSlot"));
  EXPECT_EQ(ChatSlot::TemplateFor(ChatType::catGacha), std::string("ChatCenterSlot"));
}

// The same record arrives twice in one answer and once more in a second, yet gives one line.
TEST_F(ChatTest, RepeatedRecordsEmptyAnswersAndTheKeptLines) {
  ChatManager* chat = Manager();
  chat->AppendRecords(0, Record("a", 1, "m", "normal", 7) + "#" + Record("a", 1, "m", "normal", 7));
  chat->AppendRecords(0, Record("a", 1, "m", "normal", 7));
  EXPECT_EQ(chat->ChatList().size(), 1u);
  EXPECT_EQ(chat->LastChatIndex(), 7);
  // A blank answer adds no line but still moves the last index to the number passed with it.
  chat->AppendRecords(42, "  ");
  EXPECT_EQ(chat->LastChatIndex(), 42);
  std::string many;
  // Adds 250 records with indexes 100 to 349. The oldest are dropped from the front, so 150 to 349
  // remain, which is 200 lines. The trailing '#' only makes an empty record.
  for (int i = 100; i < 350; ++i) many += Record("n", 1, "m" + std::to_string(i), "normal", i) + "#";
  chat->AppendRecords(42, many);
  ASSERT_EQ(chat->ChatList().size(), ChatManager::kKeptLines);
  EXPECT_EQ(chat->ChatList().back().index, 349);
  EXPECT_EQ(chat->ChatList().front().index, 150);
}

TEST_F(ChatTest, TheBadgeShowsWithinFiveSecondsAndOpeningClearsAndSavesIt) {
  ChatManager* chat = Manager();
  Frames(5);
  EXPECT_FALSE(chat->HasRedDot());
  ASSERT_EQ(Post("<color=white>hi</color>"), 200);
  int index = static_cast<int>(Stored().back().index);
  // Five seconds expressed in frames, plus five spare frames for the request and its answer.
  Frames(static_cast<int>(5.0 / kStep) + 5);
  EXPECT_TRUE(chat->HasRedDot());
  Popup_Chat* popup = Popup();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  Frames(2);
  EXPECT_FALSE(chat->HasRedDot());
  EXPECT_EQ(chat->GetLatestNormalIndex(), index);
  // The read marker must also reach the saved preferences, not just the manager's memory.
  EXPECT_EQ(ObscuredPrefsManager::Get<int>(KeyUtil::LastNormalChatNoKey, 0), index);
  popup->Close();
  // Runs one more full poll interval, because a marker that was not moved would bring the badge
  // back only at the next poll.
  Frames(static_cast<int>(5.0 / kStep) + 5);
  EXPECT_FALSE(chat->HasRedDot()) << "nothing new since";
}

TEST_F(ChatTest, TheFilterSwitchReloadsPlayerLinesOnly) {
  ChatManager* chat = Manager();
  ASSERT_EQ(Post("player line"), 200);
  ASSERT_EQ(Post("Tester님이 접속하였습니다.", ChatType::hello), 200);
  // Loads both kinds first, so that the single line after the switch proves the greeting was
  // removed and not just never fetched.
  chat->OnClick_ShowAllChat();
  Frames(3);
  ASSERT_EQ(chat->ChatList().size(), 2u);
  chat->OnClick_ShowNormalOnly();
  Frames(3);
  ASSERT_EQ(chat->ChatList().size(), 1u);
  EXPECT_EQ(chat->ChatList()[0].message, "player line");
  EXPECT_EQ(chat->ChatList()[0].nickname, "Tester");
  EXPECT_EQ(chat->CurrentChatType(), "normal");
}

TEST_F(ChatTest, ThePopupDrawsTheLastTwentyLines) {
  ChatManager* chat = Manager();
  std::string body;
  // Odd i gives a greeting, even i a player line. Of m0 to m24 the last twenty start at i = 5, a
  // greeting, and end at i = 24, a player line.
  for (int i = 0; i < 25; ++i) body += Record("n", 1, "m" + std::to_string(i), i % 2 ? "hello" : "normal", i + 1) + "#";
  chat->AppendRecords(0, body);
  Popup_Chat* popup = Popup();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  Frames(2);
  ASSERT_EQ(popup->activeSlots.size(), Popup_Chat::kShownLines);
  ChatSlot* first = popup->activeSlots.front().get();
  ChatSlot* last = popup->activeSlots.back().get();
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->nameTmp.get(), nullptr);  // line 5 is a greeting, drawn centred
  EXPECT_EQ(first->textTmp->text(), "n님이 접속하였습니다.");
  EXPECT_EQ(last->textTmp->text(), "m24");
  EXPECT_EQ(last->nameTmp->text(), "<color=green>1위</color> n");
  popup->RefreshChatSlots();  // drawn again: the old lines went back, still twenty
  EXPECT_EQ(popup->activeSlots.size(), Popup_Chat::kShownLines);
  // Another menu closing every popup (as a menu button does before it opens) leaves the chat's lines, and
  // a redraw after it still draws twenty distinct lines.
  auto drawn = [popup] {
    // A set of pointers counts a pooled slot once even if it was handed out twice. Slots that are
    // inactive or no longer under the content folder are left out, so activeSlots alone cannot
    // satisfy the check.
    std::set<const ChatSlot*> shown;
    for (auto& slot : popup->activeSlots)
      if (ChatSlot* s = slot.get(); s && s->gameObject()->activeInHierarchy() && s->transform().parent() == popup->contentFolder.get())
        shown.insert(s);
    return shown.size();
  };
  bus_->CloseUi.Invoke();
  Frames(1);
  EXPECT_EQ(drawn(), Popup_Chat::kShownLines);
  popup->RefreshChatSlots();
  Frames(1);
  EXPECT_EQ(drawn(), Popup_Chat::kShownLines);
}

TEST_F(ChatTest, ASystemLineWaitsForTheStageRank) {
  CoroutineRunner::Instance()->RunCoroutine(ChatUtil::CorUpload("Tester님이 접속하였습니다.", ChatType::hello, ""));
  // Fifty frames without a rank must store nothing. Once the rank data is filled in, the same
  // coroutine finishes within a few frames and posts exactly one line.
  Frames(50);
  EXPECT_TRUE(Stored().empty());
  LeaderData::StageRankData = {RankData{1, playerId_, 30, "Tester"}};
  LeaderData::MyStageRankData = RankData{1, playerId_, 30, "Tester"};
  Frames(5);
  auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].type, "hello");
  EXPECT_EQ(stored[0].nickname, "Tester");
}

TEST_F(ChatTest, ACatDrawPostsADrawLineForEachCatAboveSAndNoneForTheOthers) {
  // The rank is known from the start, so waiting for it cannot hold back the draw lines.
  LeaderData::StageRankData = {RankData{1, playerId_, 30, "Tester"}};
  LeaderData::MyStageRankData = RankData{1, playerId_, 30, "Tester"};
  // A fixed seed makes the mixed case repeatable.
  engine::Random::InitState(11);
  struct Case {
    const char* what;
    std::vector<float> weights;  // by grade: E D C B A S R SR SSR UR
    size_t atLeast;              // lines the draw must post
  } cases[] = {{"eleven R cats", {0, 0, 0, 0, 0, 0, 1}, 11},
               {"eleven S cats", {0, 0, 0, 0, 0, 1}, 0},
               {"S and UR half and half", {0, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f}, 1},
               {"eleven E cats", {1}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Stored().size();
    std::multiset<std::string> expected;
    // Empties the queue and notes one message for each grade strictly above S, so S itself posts
    // nothing. The multiset keeps repeated grades and ignores order.
    GameLogic::Gacha::CatInit(11, c.weights, [&](GameLogic::Gacha::CatQueue& drawn) {
      for (; !drawn.empty(); drawn.pop())
        if (drawn.front().first > static_cast<int>(Dev::PetGradeType::S))
          expected.insert("펫 " + Dev::ToString(static_cast<Dev::PetGradeType>(drawn.front().first)));
    });
    Frames(30);
    const auto stored = Stored();
    // Lines from earlier cases stay stored, so the count is relative: eleven after the R draw,
    // still eleven after the S draw. Both missing and surplus lines fail here.
    ASSERT_EQ(stored.size(), before + expected.size());
    // Keeps the comparison from passing on two empty sets when the draw should have posted
    // something.
    EXPECT_GE(expected.size(), c.atLeast);
    std::multiset<std::string> posted;
    for (size_t i = before; i < stored.size(); ++i) {
      posted.insert(stored[i].message);
      EXPECT_EQ(stored[i].type, "gacha");
    }
    EXPECT_EQ(posted, expected);
  }
}

TEST_F(ChatTest, ThePopupSendsBeforeTheRankIsKnownAndKeepsARefusedInput) {
  Manager();
  Popup_Chat* popup = Popup();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  Frames(1);
  // The counter is static and may already hold sends from other tests, so only its growth is
  // compared.
  int sentBefore = Popup_Chat::ChatSent();
  EXPECT_EQ(Send(popup, "hello there"), "");
  ASSERT_EQ(Stored().size(), 1u);
  // The popup wraps the text in a colour tag after its character check, which would refuse '<'.
  // Unlike a system line, it does not wait for the rank and sends 0.
  EXPECT_EQ(Stored()[0].message, "<color=white>hello there</color>");
  EXPECT_EQ(Stored()[0].rank, 0);
  EXPECT_EQ(popup->inputField->text(), "");
  EXPECT_EQ(Popup_Chat::ChatSent(), sentBefore + 1);

  EXPECT_EQ(Send(popup, "no.dots"), "특수문자는 사용할 수 없습니다.");
  EXPECT_EQ(popup->inputField->text(), "no.dots");

  // Without a display name the server turns the line down. The text itself passes the popup's
  // check, so this toast comes from the failed send.
  ASSERT_EQ(server_->storage().SetDisplayName(playerId_, ""), backend::DisplayNameOutcome::Ok);
  EXPECT_EQ(Send(popup, "refused"), "메시지를 보내지 못했습니다.");
  EXPECT_EQ(popup->inputField->text(), "refused");
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Popup_Chat::ChatSent(), sentBefore + 1);
}

class ChatLimitsTest : public ChatTest {
 protected:
  // The empty body keeps the default settings and hides ChatTest's override, which would switch
  // the limit off.
  void Configure(backend::Settings&) override {}  // one line a second, as shipped
};

TEST_F(ChatLimitsTest, TooFastSaysWaitAndKeepsTheInput) {
  Manager();
  Popup_Chat* popup = Popup();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  // This line uses up the allowance, so the popup's send right after it falls within the same
  // second and is refused.
  ASSERT_EQ(Post("first"), 200);
  EXPECT_EQ(Send(popup, "second"), "잠시 후 다시 보내주세요.");
  EXPECT_EQ(popup->inputField->text(), "second");
}
