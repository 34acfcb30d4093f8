#pragma once
// Everything the server is told at start: where to listen, where the data lives, the operator key, the limits.
// Read from a JSON settings file, then the environment (IDLECATS_*), then command-line flags, later ones winning.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/ranking/RankingSettings.h"

namespace backend {

// Bounds on what one player may keep. The defaults fit a whole indented save in one value beside its parts.
struct UserDataLimits {
  size_t maxValueBytes = 2 * 1024 * 1024;    // one value
  size_t maxKeysPerRequest = 64;             // written plus removed keys in one update
  size_t maxTotalBytes = 16 * 1024 * 1024;   // all keys and values of one player
  size_t maxKeyNameBytes = 128;              // one key name
};

struct Settings {
  std::string listenAddress = "127.0.0.1";  // address to bind
  uint16_t port = 8080;                     // 0 picks a free port
  std::string database = "idlecats-server.db";  // a SQLite file path, or a postgresql:// address
  std::string contentDir;                   // folder of the hosted content
  std::string operatorKey;                  // guards the operator routes; empty disables them
  std::string tlsCertFile;                  // HTTPS when both files are set
  std::string tlsKeyFile;
  int threads = 4;                          // I/O threads of the HTTP server
  size_t maxBodyBytes = 8 * 1024 * 1024;    // a request body above this is refused
  int64_t sessionLifetimeSeconds = 30 * 24 * 3600;  // sliding: renewed when the ticket is used
  int64_t sessionPurgeSeconds = 600;  // how often expired sessions are removed in the background
  // Per client address and minute. High enough for a load test's 64 connections from one address.
  int loginsPerMinutePerAddress = 60000;
  int accountCreationsPerMinutePerAddress = 600;
  // Open connections beyond this close the oldest idle one, or are refused when none is idle. Well below the
  // open-files limit start-up raises, so the database and the content files always find descriptors.
  int maxConnections = 4096;
  bool acceptEmptyDatabaseFile = false;  // an existing empty SQLite file starts a new database instead of failing
  size_t smallBodyBytes = 256 * 1024;  // the body limit of every route but the user-data update
  // Request bodies and answers held in memory at once, over all connections; past it a request is refused.
  size_t inFlightBudgetBytes = 256 * 1024 * 1024;
  // The part of that budget one client address may hold, so one address's slow uploads cannot fill it.
  double inFlightAddressShare = 0.25;
  UserDataLimits limits;
  // ---- statistics and the ranking job
  RankingSettings ranking;
  // ---- inventory, coupons, deletion
  std::string catalogFile;                  // a catalogue file imported at start (the embedded server's)
  int couponTriesPerMinute = 10;            // failed coupon codes a player may try in a minute
  int64_t deletionGraceSeconds = 14 * 24 * 3600;  // a deleted account is purged after this

  // ---- chat: per player (0: no limit), and the lines the database keeps
  int chatLinesPerSecond = 1;
  int chatLinesPerMinute = 20;
  int chatHistoryLines = 1000;

  // ---- operator notices: the chat service's incoming webhooks (each address carries its secret token, so
  // only the server holds them); empty drops that kind of notice
  std::string purchaseWebhookUrl;
  std::string toDevWebhookUrl;
  int operatorNoticesPerMinute = 10;  // per player; 0: no limit (load tests)

  // ---- developer builds' screenshot uploads: the folder they are stored in; empty turns the route off
  std::string devUploadFolder;

  // ---- sign-in stand-ins and display names
  // Signs the stand-in providers' codes and tokens. Empty: a random key for this process only, so servers
  // sharing one database must set the same key.
  std::string identityKey;
  std::string titleId = "IdleCats";  // the audience an identity token must name
  // Signs the store stand-in's receipts, which only this key's servers honour; empty: a random key for this
  // process only, as for identityKey.
  std::string storeKey;
  // Display names no player may take (compared ignoring ASCII case).
  std::vector<std::string> reservedDisplayNames = {"admin", "administrator", "gm", "system", "operator", "moderator",
                                                   "운영자", "관리자", "시스템", "idlecats"};

  bool usesPostgres() const;  // the database setting names a PostgreSQL server
  bool usesTls() const { return !tlsCertFile.empty() || !tlsKeyFile.empty(); }
};

// Applies a JSON settings file over the given settings; throws std::runtime_error with a clear line on failure,
// also for a key that is not a setting.
void ApplySettingsFile(Settings& settings, const std::string& path);
// Throws std::runtime_error naming the first setting outside its range (after every source is applied).
void ValidateSettings(const Settings& settings);
// Applies the IDLECATS_* environment variables that are set.
void ApplyEnvironment(Settings& settings);
// Parses "host:port" or ":port" into the listen fields; false when it does not read.
bool ParseListen(Settings& settings, const std::string& text);

}  // namespace backend
