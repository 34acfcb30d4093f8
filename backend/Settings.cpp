/*
 * Fills a Settings object from a JSON file and from environment variables, then checks the result.
 * Each source overwrites only the fields it names, so the order of the calls decides which value
 * wins. The file reader records every key it knows and refuses the rest, while the environment
 * reader treats an empty variable as unset. Range checks that compare settings with each other
 * wait for ValidateSettings, which must run after the last source. Failures are thrown as
 * std::runtime_error naming the setting, file or variable; ParseListen alone reports by returning
 * false.
 */
#include "backend/Settings.h"

#include "backend/notices/OperatorNotices.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <limits>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "backend/http/HttpServer.h"

namespace backend {

bool Settings::usesPostgres() const {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

bool ParseListen(Settings& settings, const std::string& text) {
  // Splitting at the last colon lets an IPv6 host keep its own: "::1:8080" gives host "::1" and
  // port 8080. Every refusal comes before the first assignment, so a false return leaves the
  // settings unchanged.
  auto colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  std::string port = text.substr(colon + 1);
  // Digits only, which rules out signs and spaces that strtol would accept. Five digits at most
  // keep the number far inside a long; "99999" gets through here and is refused by the 65535
  // check.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  long p = std::strtol(port.c_str(), nullptr, 10);
  if (p > 65535) return false;
  // With ":9000" the host is empty, so the address set earlier stays and only the port changes.
  if (!host.empty()) settings.listenAddress = host;
  settings.port = static_cast<uint16_t>(p);
  return true;
}

namespace {
// Reads one file's keys and remembers which it read, so that a key nothing reads (a typo, a setting of
// another version) is refused instead of silently ignored.
struct SettingsFile {
  // Both references point at objects owned by the caller, so this struct must not outlive the
  // parsed document or the path.
  const nlohmann::json& j;
  const std::string& path;
  std::set<std::string> read;

  std::runtime_error Error(const std::string& key, const std::string& what) const {
    return std::runtime_error("settings file " + path + ": \"" + key + "\" " + what);
  }
};

template <class T>
void Take(SettingsFile& f, const char* key, T& out) {
  // Recorded even when the key is absent, since the set lists the known keys. An absent key leaves
  // the target as it was, which is how defaults and earlier sources survive.
  f.read.insert(key);
  if (!f.j.contains(key)) return;
  const auto& v = f.j.at(key);
  // bool counts as an integral type in C++, so it is excluded here and goes through the general
  // conversion below, along with strings, doubles and lists.
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    // Numbers are whole and inside the type: -1 must never turn into the largest size.
    if (!v.is_number_integer()) throw f.Error(key, "must be a whole number");
    // The JSON parser stores a whole number without a minus sign as unsigned, so this branch sees
    // the ordinary values. For an int setting, 3000000000 exceeds 2147483647 and is refused rather
    // than wrapped.
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) throw f.Error(key, "is too large");
      out = static_cast<T>(u);
    } else {
      // Negative numbers arrive here. For a size_t target the lower bound is 0, so -1 is refused;
      // for an int target -1 passes and is left to the range check in ValidateSettings.
      auto i = v.get<int64_t>();
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        throw f.Error(key, std::is_unsigned_v<T> ? "must not be negative" : "is out of range");
      out = static_cast<T>(i);
    }
    return;
  }
  try {
    // The library's own exception does not know which setting was being read, so it is replaced by
    // one that names the file and key.
    out = v.get<T>();
  } catch (const nlohmann::json::exception&) {
    throw f.Error(key, "has the wrong type");
  }
}

template <class T>
void CheckRange(const char* key, T value, T low, T high) {
  // Both ends are allowed. All three values share one type T, which is why callers write size_t{1}
  // or int64_t{60}: a plain 1 beside a size_t would not compile.
  if (value < low || value > high)
    throw std::runtime_error("setting \"" + std::string(key) + "\" must be between " + std::to_string(low) +
                             " and " + std::to_string(high) + " (it is " + std::to_string(value) + ")");
}
}  // namespace

void ApplySettingsFile(Settings& s, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("settings file " + path + " cannot be read");
  // The false argument turns parse exceptions off; broken text yields a discarded value, which the
  // next line reports with the file's path.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("settings file " + path + " is not a JSON object");
  SettingsFile f{j, path, {}};
  // Read into a local first, because one key feeds two fields, address and port. An empty string
  // is treated like a missing key.
  std::string listen;
  Take(f, "listen", listen);
  if (!listen.empty() && !ParseListen(s, listen))
    throw std::runtime_error("settings file " + path + ": \"listen\" must read host:port");
  Take(f, "database", s.database);
  Take(f, "contentDir", s.contentDir);
  Take(f, "operatorKey", s.operatorKey);
  Take(f, "tlsCert", s.tlsCertFile);
  Take(f, "tlsKey", s.tlsKeyFile);
  Take(f, "threads", s.threads);
  Take(f, "maxBodyBytes", s.maxBodyBytes);
  Take(f, "sessionLifetimeSeconds", s.sessionLifetimeSeconds);
  Take(f, "sessionPurgeSeconds", s.sessionPurgeSeconds);
  Take(f, "loginsPerMinutePerAddress", s.loginsPerMinutePerAddress);
  Take(f, "accountCreationsPerMinutePerAddress", s.accountCreationsPerMinutePerAddress);
  Take(f, "maxValueBytes", s.limits.maxValueBytes);
  Take(f, "maxKeysPerRequest", s.limits.maxKeysPerRequest);
  Take(f, "maxTotalBytes", s.limits.maxTotalBytes);
  Take(f, "maxKeyNameBytes", s.limits.maxKeyNameBytes);
  // ---- statistics and the ranking job
  ApplyRankingSettings(s.ranking, j, path);
  // The ranking keys are read straight from the document and not through Take, so they are marked
  // as known by hand. A new ranking key must be added to this list, or the final loop refuses it.
  for (const char* key : {"statistics", "maxStatisticsPerRequest", "rankingJobPeriodSeconds", "rankingJob"})
    f.read.insert(key);
  // ---- inventory, coupons, deletion
  Take(f, "catalogFile", s.catalogFile);
  Take(f, "couponTriesPerMinute", s.couponTriesPerMinute);
  Take(f, "deletionGraceSeconds", s.deletionGraceSeconds);
  // ---- chat
  Take(f, "chatLinesPerSecond", s.chatLinesPerSecond);
  Take(f, "chatLinesPerMinute", s.chatLinesPerMinute);
  Take(f, "chatHistoryLines", s.chatHistoryLines);
  // ---- operator notices
  Take(f, "purchaseWebhookUrl", s.purchaseWebhookUrl);
  Take(f, "toDevWebhookUrl", s.toDevWebhookUrl);
  Take(f, "operatorNoticesPerMinute", s.operatorNoticesPerMinute);
  Take(f, "devUploadFolder", s.devUploadFolder);
  // ---- sign-in stand-ins and display names
  Take(f, "identityKey", s.identityKey);
  Take(f, "storeKey", s.storeKey);
  Take(f, "titleId", s.titleId);
  Take(f, "reservedDisplayNames", s.reservedDisplayNames);
  // ---- connections and memory
  Take(f, "maxConnections", s.maxConnections);
  Take(f, "smallBodyBytes", s.smallBodyBytes);
  Take(f, "inFlightBudgetBytes", s.inFlightBudgetBytes);
  Take(f, "inFlightAddressShare", s.inFlightAddressShare);
  Take(f, "acceptEmptyDatabaseFile", s.acceptEmptyDatabaseFile);

  // Must stay after every Take, since it refuses each key not recorded by then. A file with
  // "thread" instead of "threads" fails here with that key in the message.
  for (const auto& [key, value] : j.items())
    if (!f.read.contains(key)) throw f.Error(key, "is not a setting");
}

void ApplyEnvironment(Settings& s) {
  // Unset and empty variables both give null, so an empty IDLECATS_DATABASE keeps the earlier
  // value and cannot clear it.
  auto env = [](const char* name) -> const char* {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
  };
  if (auto v = env("IDLECATS_LISTEN"); v && !ParseListen(s, v))
    throw std::runtime_error("IDLECATS_LISTEN must read host:port");
  if (auto v = env("IDLECATS_DATABASE")) s.database = v;
  if (auto v = env("IDLECATS_CONTENT_DIR")) s.contentDir = v;
  if (auto v = env("IDLECATS_OPERATOR_KEY")) s.operatorKey = v;
  if (auto v = env("IDLECATS_TLS_CERT")) s.tlsCertFile = v;
  if (auto v = env("IDLECATS_TLS_KEY")) s.tlsKeyFile = v;
  if (auto v = env("IDLECATS_THREADS")) {
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // Refuses text without digits (end == v) and trailing characters such as "8x". A number too
    // big for long is clamped by strtol to its limit and so fails the 256 test.
    if (end == v || *end || n < 1 || n > 256) throw std::runtime_error("IDLECATS_THREADS must be a number from 1 to 256");
    s.threads = static_cast<int>(n);
  }
  if (auto v = env("IDLECATS_IDENTITY_KEY")) s.identityKey = v;  // sign-in stand-ins
  if (auto v = env("IDLECATS_STORE_KEY")) s.storeKey = v;  // the store stand-in's receipts
}

void ValidateSettings(const Settings& s) {
  constexpr size_t MB = 1024 * 1024;
  if (s.database.empty()) throw std::runtime_error("setting \"database\" must not be empty");
  // Sixteen bytes hold an IPv6 address, the larger of the two forms. Only the parse result
  // matters, so a host name such as "localhost" is refused.
  unsigned char address[16];
  if (inet_pton(AF_INET, s.listenAddress.c_str(), address) != 1 && inet_pton(AF_INET6, s.listenAddress.c_str(), address) != 1)
    throw std::runtime_error("setting \"listen\": " + s.listenAddress + " is not an IP address");
  // The two tests differ exactly when one file is set without the other; both empty means plain
  // HTTP.
  if (s.tlsCertFile.empty() != s.tlsKeyFile.empty())
    throw std::runtime_error("HTTPS needs both a certificate (tlsCert) and a key (tlsKey)");
  for (const auto* file : {&s.tlsCertFile, &s.tlsKeyFile})
    if (!file->empty() && !std::ifstream(*file)) throw std::runtime_error("the TLS file " + *file + " cannot be read");
  if (!s.catalogFile.empty() && !std::ifstream(s.catalogFile))
    throw std::runtime_error("setting \"catalogFile\": the catalogue " + s.catalogFile + " cannot be read");
  CheckRange("threads", s.threads, 1, 256);
  // Checked before the settings below that use it as a bound, so that an error names the setting
  // actually out of range.
  CheckRange("maxBodyBytes", s.maxBodyBytes, size_t{1024}, 256 * MB);
  // Bounded so that now + lifetime in milliseconds can never overflow.
  CheckRange("sessionLifetimeSeconds", s.sessionLifetimeSeconds, int64_t{60}, int64_t{10} * 365 * 24 * 3600);
  CheckRange("sessionPurgeSeconds", s.sessionPurgeSeconds, int64_t{1}, int64_t{24} * 3600);
  CheckRange("loginsPerMinutePerAddress", s.loginsPerMinutePerAddress, 1, 10000000);
  CheckRange("accountCreationsPerMinutePerAddress", s.accountCreationsPerMinutePerAddress, 1, 10000000);
  // One value cannot exceed a whole request body. Lowering maxBodyBytes to 1 MiB therefore means
  // lowering maxValueBytes as well, as its default of 2 MiB would fail here.
  CheckRange("maxValueBytes", s.limits.maxValueBytes, size_t{1}, s.maxBodyBytes);
  CheckRange("maxKeysPerRequest", s.limits.maxKeysPerRequest, size_t{1}, size_t{10000});
  // The lower bound is the single-value limit, so a player's total always has room for one value
  // of the largest size.
  CheckRange("maxTotalBytes", s.limits.maxTotalBytes, s.limits.maxValueBytes, 1024 * MB);
  CheckRange("maxKeyNameBytes", s.limits.maxKeyNameBytes, size_t{1}, size_t{1024});
  CheckRange("maxConnections", s.maxConnections, 1, 1000000);
  CheckRange("smallBodyBytes", s.smallBodyBytes, size_t{1024}, s.maxBodyBytes);
  // Room for one largest body beside the small requests' reserve.
  CheckRange("inFlightBudgetBytes", s.inFlightBudgetBytes, s.maxBodyBytes + InFlightReserveBytes(s.smallBodyBytes),
             size_t{64} * 1024 * MB);
  // CheckRange would accept its lower end, but a share of 0 must fail. Written as a negated
  // condition, the test also refuses NaN, for which both comparisons are false.
  if (!(s.inFlightAddressShare > 0 && s.inFlightAddressShare <= 1))
    throw std::runtime_error("setting \"inFlightAddressShare\" must be above 0 and at most 1");
  CheckRange("couponTriesPerMinute", s.couponTriesPerMinute, 1, 10000);
  CheckRange("chatLinesPerSecond", s.chatLinesPerSecond, 0, 1000000);
  CheckRange("chatLinesPerMinute", s.chatLinesPerMinute, 0, 1000000);
  CheckRange("chatHistoryLines", s.chatHistoryLines, 50, 1000000);
  CheckRange("operatorNoticesPerMinute", s.operatorNoticesPerMinute, 0, 1000000);
  CheckRange("maxStatisticsPerRequest", s.ranking.maxStatisticsPerRequest, size_t{1}, size_t{1000});
  CheckRange("rankingJobPeriodSeconds", s.ranking.jobPeriodSeconds, int64_t{0}, int64_t{365} * 24 * 3600);
  // An empty address is skipped because it turns that kind of notice off.
  for (auto [name, address] : {std::pair{"purchaseWebhookUrl", &s.purchaseWebhookUrl}, std::pair{"toDevWebhookUrl", &s.toDevWebhookUrl}})
    if (!address->empty() && !IsWebAddress(*address))
      throw std::runtime_error(std::string("setting \"") + name + "\" must be an http:// or https:// address");
  CheckRange("deletionGraceSeconds", s.deletionGraceSeconds, int64_t{0}, int64_t{10} * 365 * 24 * 3600);
}

}  // namespace backend
