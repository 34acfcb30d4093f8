/*
 * Turns a stream of timed hits into damage rates and gauge fills. DpsService::Record feeds each
 * hit to the attacker's meter and to the team's, and the getters read those meters back, pruning
 * or decaying them on the way. A global session gives all meters one start time, so their lifetime
 * rates can be compared. The two scales are separate from the meters: they take a value from the
 * caller and keep a moving maximum to divide it by. Meters and the shared scale live in
 * function-local statics with no locking, so use them from one thread.
 */
#include "combat/DpsService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/TextFormat.h"
#include "engine/core/Time.h"
#include "ui/LocalizationManager.h"

namespace {

double Now() { return engine::Time::timeAsDouble(); }

struct Meters {
  std::map<int, RollingDpsMeter> meters;
  RollingDpsMeter team{60, 3};
  // Negative means no global session; a meter made then starts its own session at its first hit.
  double globalSessionStart = -1;
};

Meters& State() {
  static Meters state;  // lives for the run, never saved
  return state;
}

// State of the scale shared by all rows. With a headroom of 1.15 a steady peak settles at 1 /
// 1.15, about 0.87 of the gauge, which leaves room for growth.
struct GlobalScale {
  BigDouble dynamicMax = 1;
  float upAlpha = 0.35f;
  double headroom = 1.15;
  float windowSecs = 8;
  std::deque<std::pair<double, BigDouble>> samples;
  // The samples that can still be the window's peak, values decreasing: the peak is the front, so a frame's
  // several rows need not walk the whole window each.
  std::deque<std::pair<double, BigDouble>> peaks;
};

GlobalScale& Global() {
  static GlobalScale scale;
  return scale;
}

// Gives a divisor that is positive and finite, falling back to 1.
double ToFiniteScale(const BigDouble& max) {
  const double d = max.ToDouble();
  return d <= 0 || !std::isfinite(d) ? 1.0 : d;
}

}  // namespace

// ---- meter

RollingDpsMeter::RollingDpsMeter(float retention, float emaHalfLifeSeconds)
    : retentionSeconds(std::max(5.0f, retention)),
      emaTau(std::max(0.1f, emaHalfLifeSeconds) / 0.6931472f),
      emaLastUpdate(Now()) {}

// Only the session sums and the average are cleared by a session reset; the queued hits age out by
// time alone.
void RollingDpsMeter::OnDamage(const BigDouble& damage) {
  const double now = Now();
  hits.emplace_back(now, damage);
  PruneOld(now);
  if (!sessionStarted) {
    sessionStarted = true;
    sessionStartTime = now;
  }
  lifetimeSum += damage;
  ++lifetimeHits;
  LastHitTime = now;
  // The old average must decay up to now before the hit is added, or the new damage would be
  // decayed for time before it happened.
  DecayEmaTo(now);
  emaAcc += damage;
}

// Stops at the first hit young enough to keep, which relies on the queue being in time order.
void RollingDpsMeter::PruneOld(double now) {
  while (!hits.empty() && hits.front().first < now - retentionSeconds) hits.pop_front();
}

BigDouble RollingDpsMeter::GetDps(float seconds) {
  const double now = Now();
  PruneOld(now);
  // The window is held between 0.25 s and the retention, and the sum is divided by the held value.
  // Three hits of 100 in the last 5 s give 300 / 5 = 60; a request for 0.1 s is measured and
  // divided as 0.25 s.
  const double w = seconds < 0.25f ? 0.25 : std::min(seconds, retentionSeconds);
  BigDouble sum;
  const double from = now - w;
  for (const auto& [time, damage] : hits)
    if (time >= from) sum += damage;
  return sum / BigDouble(w);
}

BigDouble RollingDpsMeter::GetLifetimeDps() const {
  if (!sessionStarted) return BigDouble(0);
  // The floor on the elapsed time prevents a division by zero when read at the very moment the
  // session starts.
  return lifetimeSum / BigDouble(std::max(0.0001, Now() - sessionStartTime));
}

// Decay depends only on elapsed time, so calling this often or rarely gives the same average. With
// a half-life of 3 s, emaTau is about 4.33 and 3 s without hits halves emaAcc.
void RollingDpsMeter::DecayEmaTo(double now) {
  const double dt = now - emaLastUpdate;
  if (dt <= 0) return;
  emaAcc = emaAcc * BigDouble(std::exp(-dt / emaTau));
  emaLastUpdate = now;
}

BigDouble RollingDpsMeter::GetEmaDps() {
  DecayEmaTo(Now());
  // Under steady damage of r per second emaAcc levels out near r * emaTau, so dividing by emaTau
  // gives back r.
  return emaAcc / BigDouble(emaTau);
}

// Leaves the queued hits and LastHitTime alone, so GetDps carries on across a new session.
void RollingDpsMeter::StartSessionAt(double startTime) {
  sessionStarted = true;
  sessionStartTime = startTime;
  lifetimeSum = 0;
  lifetimeHits = 0;
  emaAcc = 0;
  emaLastUpdate = Now();
}

// Borrows StartSessionAt to clear the sums, then lowers the flag; the start time of 0 is not read
// while the flag is down.
void RollingDpsMeter::ResetSession() {
  StartSessionAt(0);
  sessionStarted = false;
}

void RollingDpsMeter::ResetSessionIfIdle(float idleSeconds) {
  // A meter that was never hit has no idle time to measure.
  if (LastHitTime < 0) return;
  if (Now() - LastHitTime >= idleSeconds) ResetSession();
}

double RollingDpsMeter::LifetimeElapsedSec() const {
  return sessionStarted ? std::max(0.0, Now() - sessionStartTime) : 0.0;
}

// ---- service

void DpsService::Record(int attackerId, const BigDouble& damage) {
  Meters& s = State();
  auto it = s.meters.find(attackerId);
  if (it == s.meters.end()) {
    it = s.meters.emplace(attackerId, RollingDpsMeter(60, 3)).first;
    // A late attacker joins the running global session, so its rate covers the same span as the
    // others'. If the session began at 10 s and the first hit of 300 lands at 40 s, its lifetime
    // rate is 300 / 30 = 10, not a spike.
    if (s.globalSessionStart >= 0) it->second.StartSessionAt(s.globalSessionStart);
  }
  it->second.OnDamage(damage);
  s.team.OnDamage(damage);
}

namespace {
// Looks up without creating, so asking about an unknown attacker adds no meter. The pointer holds
// until ClearAll or ResetRun, since adding to a map does not move its entries.
RollingDpsMeter* Find(int attackerId) {
  auto& meters = State().meters;
  auto it = meters.find(attackerId);
  return it == meters.end() ? nullptr : &it->second;
}
}  // namespace

BigDouble DpsService::GetDps(int attackerId, float seconds) {
  RollingDpsMeter* m = Find(attackerId);
  return m ? m->GetDps(seconds) : BigDouble(0);
}
BigDouble DpsService::GetTeamDps(float seconds) { return State().team.GetDps(seconds); }
BigDouble DpsService::GetLifetimeDps(int attackerId) {
  RollingDpsMeter* m = Find(attackerId);
  return m ? m->GetLifetimeDps() : BigDouble(0);
}
BigDouble DpsService::GetTeamLifetimeDps() { return State().team.GetLifetimeDps(); }
BigDouble DpsService::GetLifetimeTotalDamage(int attackerId) {
  RollingDpsMeter* m = Find(attackerId);
  return m ? m->LifetimeTotalDamage() : BigDouble(0);
}
BigDouble DpsService::GetTeamLifetimeTotalDamage() { return State().team.LifetimeTotalDamage(); }
double DpsService::GetLifetimeElapsedSec(int attackerId) {
  RollingDpsMeter* m = Find(attackerId);
  return m ? m->LifetimeElapsedSec() : 0.0;
}
double DpsService::GetTeamLifetimeElapsedSec() { return State().team.LifetimeElapsedSec(); }

// The ids come in ascending order, as the map keeps them.
std::vector<int> DpsService::GetAttackerIds() {
  std::vector<int> ids;
  for (const auto& [id, meter] : State().meters) ids.push_back(id);
  return ids;
}

std::string DpsService::GetDisplayName(int attackerId) { return engine::Format(LocalizationManager::Text("Dps_Attacker"), attackerId); }

void DpsService::BeginGlobalSession() {
  Meters& s = State();
  s.globalSessionStart = Now();
  s.team.StartSessionAt(s.globalSessionStart);
  for (auto& [id, meter] : s.meters) meter.StartSessionAt(s.globalSessionStart);
}

void DpsService::ResetAllSessions() {
  Meters& s = State();
  for (auto& [id, meter] : s.meters) meter.ResetSession();
  s.team.ResetSession();
  BeginGlobalSession();
}

// The meter leaves the global session: its next session starts at its next hit.
void DpsService::ResetSession(int attackerId) {
  if (RollingDpsMeter* m = Find(attackerId)) m->ResetSession();
}

// The team's queued hits remain, so its rolling rate fades out with time while its lifetime
// figures restart at once.
void DpsService::ClearAll(bool beginNewSessionNow, bool resetGlobalRange) {
  Meters& s = State();
  s.meters.clear();
  s.team.ResetSession();
  if (resetGlobalRange) DpsGlobalRange::Reset(0);
  if (beginNewSessionNow) {
    s.globalSessionStart = Now();
    s.team.StartSessionAt(s.globalSessionStart);
  } else {
    s.globalSessionStart = -1;
  }
}

// Building Meters reads the clock for the team's average, so the new clock must already be in
// place. Anything set through DpsGlobalRange::Configure also returns to its default.
void DpsService::ResetRun() {
  State() = Meters();
  Global() = GlobalScale();
}

double DpsService::globalSessionStart() { return State().globalSessionStart; }
const RollingDpsMeter& DpsService::Team() { return State().team; }
size_t DpsService::MeterCount() { return State().meters.size(); }

// ---- scales

DpsAutoRange::DpsAutoRange(float up, float decay, double head)
    : upAlpha(std::clamp(up, 0.0f, 1.0f)), decayPerSec(std::clamp(decay, 0.0f, 1.0f)), headroom(std::max(1.0, head)) {}

BigDouble DpsAutoRange::LerpBD(const BigDouble& a, const BigDouble& b, float t) { return a + (b - a) * BigDouble(t); }

// The maximum rises part of the way towards a higher target and sinks slowly otherwise. With a
// maximum of 100, a current of 200, headroom 1.15 and upAlpha 0.35, the target is 230 and the
// maximum becomes 145.5; the fill is clamped to 1 until it catches up.
float DpsAutoRange::Update(const BigDouble& current, float deltaTime) {
  if (dynamicMax <= BigDouble(0)) dynamicMax = 1;
  // Raising the per-second factor to the frame time keeps the decay independent of frame rate: two
  // steps of 0.5 s equal one of 1 s.
  const BigDouble decay(std::pow(static_cast<double>(decayPerSec), static_cast<double>(deltaTime)));
  if (current <= BigDouble(0)) {
    dynamicMax = dynamicMax * decay;
    if (dynamicMax < BigDouble(1)) dynamicMax = 1;
    return 0;
  }
  const BigDouble target = current * BigDouble(headroom);
  if (target > dynamicMax) {
    dynamicMax = LerpBD(dynamicMax, target, upAlpha);
  } else {
    dynamicMax = dynamicMax * decay;
    // Decay may not take the maximum below the current value, so the ratio stays within 1.
    if (dynamicMax < current) dynamicMax = current;
  }
  return static_cast<float>(std::clamp(current.ToDouble() / ToFiniteScale(dynamicMax), 0.0, 1.0));
}

// Applies from the next update; the samples and the present maximum are kept.
void DpsGlobalRange::Configure(float up, double head, float windowSeconds) {
  GlobalScale& g = Global();
  g.upAlpha = std::clamp(up, 0.0f, 1.0f);
  g.headroom = std::max(1.0, head);
  g.windowSecs = std::max(1.0f, windowSeconds);
}

void DpsGlobalRange::Reset(const BigDouble& initialMax) {
  GlobalScale& g = Global();
  g.dynamicMax = initialMax > BigDouble(0) ? initialMax : BigDouble(1);
  g.samples.clear();
  g.peaks.clear();
}

BigDouble DpsGlobalRange::LerpBD(const BigDouble& a, const BigDouble& b, float t) {
  return a + (b - a) * BigDouble(std::clamp(t, 0.0f, 1.0f));
}

float DpsGlobalRange::UpdateAndNormalize(const BigDouble& current) {
  GlobalScale& g = Global();
  const double now = Now();
  g.samples.emplace_back(now, current);
  while (!g.peaks.empty() && !(current < g.peaks.back().second)) g.peaks.pop_back();
  // Smaller or equal older samples were just dropped, as this one outlasts them and they can no
  // longer be the peak. Values 9, 3 followed by 4 leave 9, 4; once 9 leaves the window, 4 is the
  // peak.
  g.peaks.emplace_back(now, current);
  const double from = now - g.windowSecs;
  while (!g.samples.empty() && g.samples.front().first < from) g.samples.pop_front();
  while (!g.peaks.empty() && g.peaks.front().first < from) g.peaks.pop_front();
  const BigDouble peak = g.peaks.empty() ? BigDouble(1) : BigDouble::Max(BigDouble(1), g.peaks.front().second);
  const BigDouble target = peak * BigDouble(g.headroom);
  if (g.dynamicMax <= BigDouble(0)) g.dynamicMax = 1;
  // Moves by a fixed share on each call, both up and down, so the speed follows the number of
  // calls and not the time passed.
  g.dynamicMax = LerpBD(g.dynamicMax, target, g.upAlpha);
  const double r = current.ToDouble() / ToFiniteScale(g.dynamicMax);
  // Clamp would let a NaN through, so a ratio that is not finite is turned into an empty gauge
  // first.
  if (!std::isfinite(r)) return 0;
  return static_cast<float>(std::clamp(r, 0.0, 1.0));
}

const BigDouble& DpsGlobalRange::DynamicMax() { return Global().dynamicMax; }
float DpsGlobalRange::upAlpha() { return Global().upAlpha; }
double DpsGlobalRange::headroom() { return Global().headroom; }
float DpsGlobalRange::windowSecs() { return Global().windowSecs; }
