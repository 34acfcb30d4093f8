#pragma once
// The DPS meters: every confirmed hit on a normal-stage monster is recorded per attacker (the hero is -1, a
// cat its species) and for the whole team. Each meter gives damage per second over a rolling window of recent
// hits, over its session, and as an exponentially decaying average. Two self-adjusting scales turn a value
// into a 0..1 gauge fill: one per gauge (DpsAutoRange) or one shared by all rows (DpsGlobalRange).
//
// Times are the engine's scaled game time in seconds, kept as doubles: a float of seconds loses the
// resolution of the short windows after days of play.
//
// Sections: meter · service · scales

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/BigDouble.h"

// ---- meter

class RollingDpsMeter {
 public:
  RollingDpsMeter(float retentionSeconds, float emaHalfLifeSeconds);

  void OnDamage(const BigDouble& damage);  // one hit, now
  void PruneOld(double now);               // drops hits older than the retention
  BigDouble GetDps(float seconds);         // the hits of the last `seconds` (0.25 .. retention) per second
  BigDouble GetLifetimeDps() const;        // the session's damage per second; 0 before it starts
  BigDouble GetEmaDps();                   // the decaying average per second
  void DecayEmaTo(double now);
  void StartSessionAt(double startTime);   // a session from that time, its sums cleared
  void ResetSession();                     // the sums cleared; the next hit starts a session
  void ResetSessionIfIdle(float idleSeconds);
  BigDouble GetDps1Sec() { return GetDps(1); }
  BigDouble GetDps5Sec() { return GetDps(5); }
  BigDouble GetDps10Sec() { return GetDps(10); }
  BigDouble GetDps30Sec() { return GetDps(30); }

  double LifetimeElapsedSec() const;  // 0 before the session starts
  const BigDouble& LifetimeTotalDamage() const { return lifetimeSum; }
  int LifetimeHits() const { return lifetimeHits; }
  double LastHitTime = -1;  // the latest hit's time; -1 before any
  bool SessionStarted() const { return sessionStarted; }
  size_t QueuedHits() const { return hits.size(); }
  float RetentionSeconds() const { return retentionSeconds; }
  float EmaTau() const { return emaTau; }

 private:
  std::deque<std::pair<double, BigDouble>> hits;  // oldest first
  float retentionSeconds;
  bool sessionStarted = false;
  double sessionStartTime = 0;
  BigDouble lifetimeSum;
  int lifetimeHits = 0;
  float emaTau;
  BigDouble emaAcc;
  double emaLastUpdate;
};

// ---- service

class DpsService {
 public:
  static void Record(int attackerId, const BigDouble& damage);  // into its meter (made on first use) and the team's
  static BigDouble GetDps(int attackerId, float seconds);        // 0 for an attacker without a meter
  static BigDouble GetTeamDps(float seconds);
  static BigDouble GetLifetimeDps(int attackerId);
  static BigDouble GetTeamLifetimeDps();
  static BigDouble GetLifetimeTotalDamage(int attackerId);
  static BigDouble GetTeamLifetimeTotalDamage();
  static double GetLifetimeElapsedSec(int attackerId);
  static double GetTeamLifetimeElapsedSec();
  static std::vector<int> GetAttackerIds();               // every attacker with a meter (not the team)
  static std::string GetDisplayName(int attackerId);       // "공격자 {0}"
  static void BeginGlobalSession();                         // a session for the team and every meter from now
  static void ResetAllSessions();                           // every session reset, then a new global one
  static void ResetSession(int attackerId);
  // Drops every attacker's meter and resets the team's; a new global session now, or none.
  static void ClearAll(bool beginNewSessionNow, bool resetGlobalRange);

  // Everything back to its first-use state, the team's hits included: for a new clock (a new runtime),
  // whose times the old hits do not share.
  static void ResetRun();
  static double globalSessionStart();   // -1 while no global session runs
  static const RollingDpsMeter& Team();
  static size_t MeterCount();
};

// ---- scales

class DpsAutoRange {
 public:
  DpsAutoRange(float upAlpha, float decayPerSec, double headroom);
  float Update(const BigDouble& current, float deltaTime);  // the fill in [0, 1]
  const BigDouble& DynamicMax() const { return dynamicMax; }
  static BigDouble LerpBD(const BigDouble& a, const BigDouble& b, float t);  // t not clamped

 private:
  BigDouble dynamicMax = 1;
  float upAlpha, decayPerSec;
  double headroom;
};

class DpsGlobalRange {
 public:
  static void Configure(float upAlpha, double headroom, float windowSeconds);
  static void Reset(const BigDouble& initialMax);  // the maximum (1 unless positive); the samples dropped
  static float UpdateAndNormalize(const BigDouble& current);  // one sample now; the fill in [0, 1]
  static const BigDouble& DynamicMax();
  static BigDouble LerpBD(const BigDouble& a, const BigDouble& b, float t);  // t clamped to [0, 1]
  static float upAlpha();
  static double headroom();
  static float windowSecs();
};
