#include "backend/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace backend {

bool Settings::usesPostgres() const {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

bool ParseListen(Settings& settings, const std::string& text) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  std::string port = text.substr(colon + 1);
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  long p = std::strtol(port.c_str(), nullptr, 10);
  if (p > 65535) return false;
  if (!host.empty()) settings.listenAddress = host;
  settings.port = static_cast<uint16_t>(p);
  return true;
}

namespace {
template <class T>
void Take(const nlohmann::json& j, const char* key, T& out, const std::string& path) {
  if (!j.contains(key)) return;
  try {
    out = j.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error("settings file " + path + ": \"" + key + "\" has the wrong type");
  }
}
}  // namespace

void ApplySettingsFile(Settings& s, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("settings file " + path + " cannot be read");
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("settings file " + path + " is not a JSON object");
  std::string listen;
  Take(j, "listen", listen, path);
  if (!listen.empty() && !ParseListen(s, listen))
    throw std::runtime_error("settings file " + path + ": \"listen\" must read host:port");
  Take(j, "database", s.database, path);
  Take(j, "contentDir", s.contentDir, path);
  Take(j, "operatorKey", s.operatorKey, path);
  Take(j, "tlsCert", s.tlsCertFile, path);
  Take(j, "tlsKey", s.tlsKeyFile, path);
  Take(j, "threads", s.threads, path);
  Take(j, "maxBodyBytes", s.maxBodyBytes, path);
  Take(j, "sessionLifetimeSeconds", s.sessionLifetimeSeconds, path);
  Take(j, "maxValueBytes", s.limits.maxValueBytes, path);
  Take(j, "maxKeysPerRequest", s.limits.maxKeysPerRequest, path);
  Take(j, "maxTotalBytes", s.limits.maxTotalBytes, path);
  Take(j, "maxKeyNameBytes", s.limits.maxKeyNameBytes, path);
  // ---- inventory, coupons, deletion
  Take(j, "catalogFile", s.catalogFile, path);
  Take(j, "couponTriesPerMinute", s.couponTriesPerMinute, path);
  Take(j, "deletionGraceSeconds", s.deletionGraceSeconds, path);
  // ---- sign-in stand-ins and display names
  Take(j, "identityKey", s.identityKey, path);
  Take(j, "titleId", s.titleId, path);
  Take(j, "reservedDisplayNames", s.reservedDisplayNames, path);
}

void ApplyEnvironment(Settings& s) {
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
  if (auto v = env("IDLECATS_THREADS")) s.threads = std::atoi(v);
  if (auto v = env("IDLECATS_IDENTITY_KEY")) s.identityKey = v;  // sign-in stand-ins
}

}  // namespace backend
