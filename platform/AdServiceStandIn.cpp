#include "platform/AdServiceStandIn.h"

#include "engine/base/Log.h"

namespace {
constexpr struct {
  const char* name;
  AdOutcome outcome;
} kOutcomes[] = {{"rewarded", AdOutcome::Rewarded},
                 {"skipped", AdOutcome::Skipped},
                 {"failed", AdOutcome::Failed},
                 {"nofill", AdOutcome::NoFill}};
}  // namespace

std::optional<std::vector<AdOutcome>> AdServiceStandIn::ParseOutcomes(std::string_view text) {
  std::vector<AdOutcome> list;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    bool known = false;
    for (const auto& o : kOutcomes)
      if (item == o.name) {
        list.push_back(o.outcome);
        known = true;
      }
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return list;
}

const char* AdServiceStandIn::OutcomeName(AdOutcome outcome) {
  for (const auto& o : kOutcomes)
    if (o.outcome == outcome) return o.name;
  return "?";
}

AdServiceStandIn::AdServiceStandIn() = default;

AdServiceStandIn::~AdServiceStandIn() {
  *alive_ = false;
  if (Host* host = host_.get()) engine::GameObject::Destroy(host->gameObject());
}

AdServiceStandIn::Host* AdServiceStandIn::HostComponent() {
  if (Host* host = host_.get()) return host;
  engine::GameObject* go = engine::GameObject::Create("AdServiceStandIn");
  engine::GameObject::DontDestroyOnLoad(go);
  host_ = go->AddComponent<Host>();
  return host_.get();
}

void AdServiceStandIn::Initialize(std::function<void()> onInitialized) {
  // Ready at once, reported on the next frame as a service's callback would be.
  HostComponent()->Invoke(
      [this, alive = alive_, done = std::move(onInitialized)] {
        if (!*alive) return;
        initialized_ = true;
        if (done) done();
      },
      0);
}

AdOutcome AdServiceStandIn::NextOutcome() {
  const std::vector<AdOutcome>& list = settings.outcomes;
  if (list.empty()) return AdOutcome::Rewarded;
  const AdOutcome outcome = list[nextOutcome_ % list.size()];
  ++nextOutcome_;
  return outcome;
}

void AdServiceStandIn::LoadRewardedAd(const std::string& unitId, std::function<void(bool, std::string)> onLoaded) {
  unitId_ = unitId;
  loaded_ = false;
  HostComponent()->Invoke(
      [this, alive = alive_, done = std::move(onLoaded)] {
        if (!*alive) return;
        if (!initialized_) {
          if (done) done(false, "not initialised");
          return;
        }
        pending_ = NextOutcome();
        if (*pending_ == AdOutcome::NoFill) {
          pending_.reset();
          if (done) done(false, "no fill");
          return;
        }
        loaded_ = true;
        if (done) done(true, {});
      },
      settings.loadSeconds);
}

void AdServiceStandIn::Show(std::function<void()> onEarned, std::function<void()> onClosed) {
  if (!CanShowAd() || !pending_) {
    engine::Log::Warning("[AdServiceStandIn] no ad loaded to show");
    if (onClosed) onClosed();
    return;
  }
  const AdOutcome outcome = *pending_;
  pending_.reset();
  loaded_ = false;
  showing_ = true;
  timeRun_ = false;
  ++shown_;
  onEarned_ = std::move(onEarned);
  onClosed_ = std::move(onClosed);
  if (placeholder.open)
    placeholder.open([this, alive = alive_] { if (*alive) Claim(); }, [this, alive = alive_] { if (*alive) Close(); });
  if (outcome == AdOutcome::Failed) {
    HostComponent()->Invoke([this, alive = alive_] { if (*alive && showing_) Finish(false); }, 0);
    return;
  }
  HostComponent()->Invoke(
      [this, alive = alive_, outcome] {
        if (!*alive || !showing_) return;
        timeRun_ = true;
        if (!settings.interactive) Finish(outcome == AdOutcome::Rewarded);
      },
      settings.showSeconds);
}

void AdServiceStandIn::Claim() {
  if (showing_ && timeRun_) Finish(true);
}

void AdServiceStandIn::Close() {
  if (showing_) Finish(false);
}

void AdServiceStandIn::Finish(bool earned) {
  showing_ = false;
  if (placeholder.close) placeholder.close();
  std::function<void()> earnedFn = std::move(onEarned_), closedFn = std::move(onClosed_);
  onEarned_ = nullptr;
  onClosed_ = nullptr;
  if (earned && earnedFn) earnedFn();
  if (closedFn) closedFn();
}
