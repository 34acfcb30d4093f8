// The chat under "/Chat/": the two index files and the line fetch (GET), and the line post (POST form).
// Every route takes the session ticket; the sender's name and rank come from the session, never the form.

#include <array>
#include <charconv>

#include "backend/ApiError.h"
#include "backend/chat/ChatRoom.h"
#include "backend/chat/ChatText.h"
#include "backend/http/FormFields.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/routes/Routes.h"
#include "engine/base/Sha256.h"

namespace backend {
namespace {
constexpr size_t kMaxChatBodyBytes = 4 * 1024;
// The refusal text for TEXT_TYPE repeats these names, so the two have to change together.
constexpr std::array<std::string_view, 5> kTypes = {"normal", "gacha", "lv", "hello", "catGacha"};
// The equipment and cat grade names a draw line may carry.
constexpr std::array<std::string_view, 15> kGrades = {"E", "D", "C", "B", "A", "S", "R", "SR",
                                                      "SSR", "UR", "SUR", "EX", "L", "M", "G"};

HttpResponse Text(std::string body) {
  HttpResponse r(200, std::move(body));
  r.contentType = "text/plain; charset=utf-8";
  return r;
}

ApiError FieldError(const std::string& field, const std::string& why) {
  return ApiError(ErrorCode::ChatFieldInvalid, field + " " + why);
}

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view value) {
  for (auto name : names)
    if (name == value) return true;
  return false;
}

// The whole text must be one number within int64: "12" and "-1" read, while "", "+12", " 12" and
// "12x" give nullopt.
std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars reports success for "12x" after reading 12, so only the comparison of the end
  // pointer catches the trailing text.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Lines are joined by '#' and their six fields by '@', as in
// "Ann@3@hi@normal@@7#Bob@0@yo@normal@@8", where the grades are empty. Nothing is escaped here, so
// the fields must arrive without either separator. No lines give an empty text.
std::string Records(const std::vector<ChatLineRecord>& lines) {
  std::string out;
  for (const auto& l : lines) {
    if (!out.empty()) out += '#';
    out += l.nickname + '@' + std::to_string(l.rank) + '@' + l.message + '@' + l.type + '@' + l.grade + '@' +
           std::to_string(l.index);
  }
  return out;
}

// Positions count from 0 and ranks from 1, so the leader at position 0 gets 1. That leaves 0 free
// to mean unranked, which also covers a missing board.
int StageRank(const RouteContext& c, const std::string& playerId) {
  auto board = c.leaderboards ? c.leaderboards->Board("StageRank") : nullptr;
  auto position = board ? board->PositionOf(playerId) : std::nullopt;
  return position ? static_cast<int>(*position + 1) : 0;
}
}  // namespace

// The handler keeps a pointer to the context, so the context must outlive the router.
void AddChatRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  router.Prefix("/Chat/", [c](const HttpRequest& r) {
    std::string_view target = r.target;
    // Without a '?' this is npos, and substr(0, npos) then takes the whole target as the path.
    size_t question = target.find('?');
    std::string_view path = target.substr(0, question);
    std::string_view query = question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    ChatRoom& room = *c->chat;
    const bool isGet = r.method == "GET", isPost = r.method == "POST";
    const bool indexRoute = path == "/Chat/MaxChatIndex.txt" || path == "/Chat/MaxNormalChatIndex.txt";
    // Path, method and body size are settled before the ticket is looked at, so a request that
    // fails one of them costs no session lookup.
    if (!indexRoute && path != "/Chat/LoadChatText_test.php" && path != "/Chat/SendChatText_test.php")
      throw ApiError(ErrorCode::RouteNotFound, "no such chat resource");
    const bool sendRoute = path == "/Chat/SendChatText_test.php";
    if (sendRoute ? !isPost : !isGet)
      throw ApiError(ErrorCode::MethodNotAllowed, std::string("this chat resource takes ") + (sendRoute ? "POST" : "GET"));
    if (r.body.size() > kMaxChatBodyBytes)
      throw ApiError(ErrorCode::RequestTooLarge, "a chat request body holds at most 4 KB");

    // The index polls come every few seconds from every open chat: a ticket checked in the last seconds
    // answers from memory.
    std::string_view ticket = r.header("X-Session-Ticket");
    if (ticket.empty()) throw ApiError(ErrorCode::NotAuthenticated, "X-Session-Ticket is missing");
    // One clock reading serves both the ticket memory and the posting limit below.
    int64_t nowMs = ToMillis(c->clock());
    // The room's ticket memory is keyed by this hash and is never handed the ticket itself.
    std::string ticketHash = engine::Sha256Hex(ticket);
    std::string playerId;
    // Only the index routes may answer from memory; a fetch or a post authenticates every time.
    // Whichever route authenticates also refreshes the memory, so a poll after a post can profit
    // from it.
    if (auto known = indexRoute ? room.FreshTicket(ticketHash, nowMs) : std::nullopt) {
      playerId = std::move(*known);
    } else {
      playerId = c->sessions.Authenticate(ticket).playerId;
      room.RememberTicket(ticketHash, playerId, nowMs);
    }

    if (indexRoute) {
      ChatIndexes held = room.indexes();
      return Text(std::to_string(path == "/Chat/MaxChatIndex.txt" ? held.all : held.normal));
    }

    // The index routes have returned and the method was matched to the path above, so a GET here
    // is the line fetch and what remains after this block is the post.
    if (isGet) {
      auto fields = ParseFormFields(query);
      if (!fields) throw FieldError("the query", "holds a broken escape");
      const std::string* last = FindField(*fields, "last");
      if (!last) throw FieldError("last", "is required");
      auto after = WholeNumber(*last);
      if (!after) throw FieldError("last", "must be a whole number");
      const std::string* type = FindField(*fields, "type");
      // An absent or empty type fetches lines of every type; "normal" sets the flag that narrows
      // the fetch.
      if (type && !type->empty() && *type != "normal") throw FieldError("type", "must be empty or \"normal\"");
      return Text(Records(room.Fetch(*after, type && *type == "normal")));
    }

    auto form = ParseFormFields(r.body);
    if (!form) throw FieldError("the form", "holds a broken escape");
    auto field = [&form](const char* name) {
      // A missing field reads as empty text: without TEXT_TYPE the request fails the list check,
      // while without GRADE it passes as a line that carries no grade.
      const std::string* v = FindField(*form, name);
      return v ? *v : std::string();
    };
    ChatLineRecord line;
    line.type = field("TEXT_TYPE");
    if (!OneOf(kTypes, line.type)) throw FieldError("TEXT_TYPE", "must be normal, gacha, lv, hello or catGacha");
    line.grade = field("GRADE");
    if (!line.grade.empty() && !OneOf(kGrades, line.grade)) throw FieldError("GRADE", "must be empty or a grade name");
    // Asked of the form directly, since field() makes a missing TEXT look the same as an empty
    // one.
    if (!FindField(*form, "TEXT")) throw FieldError("TEXT", "is required");
    line.message = SanitiseChatText(field("TEXT"), room.badWords());
    // The name is read from the account at each post rather than from the session, so a changed
    // display name shows from the next line on.
    auto account = c->storage.GetAccount(playerId);
    if (!account || account->displayName.empty())
      throw ApiError(ErrorCode::ChatNoDisplayName, "set a display name before writing in the chat");
    line.nickname = EscapeChatField(account->displayName);
    line.rank = StageRank(*c, playerId);
    // Asked last, so a line refused for its fields or for a missing display name does not reach
    // the posting limit. A returned value is the number of seconds to wait.
    if (auto wait = room.Admit(playerId, nowMs)) {
      // Built by hand instead of thrown as an ApiError, because the answer also needs the
      // Retry-After header.
      HttpResponse refused(HttpStatusOf(ErrorCode::ChatTooFast),
                           ErrorBody(ErrorCode::ChatTooFast, "too many chat lines; wait " + std::to_string(*wait) + " s"));
      refused.headers.emplace_back("Retry-After", std::to_string(*wait));
      return refused;
    }
    room.Post(line);
    return Text("ok");
  });
}

}  // namespace backend
