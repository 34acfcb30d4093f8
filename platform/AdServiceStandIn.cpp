/*
 * Plays the part of a rewarded-ad service with timers instead of a network. Initialize,
 * LoadRewardedAd and Show each schedule their answer on the host, and an ad's outcome is drawn
 * when it loads, then acted on when it is shown. A showing can end through the timer, the player's
 * claim or the player's close; all of them go through Finish, which reports to the caller.
 */
#include "platform/AdServiceStandIn.h"

#include "engine/base/Log.h"

namespace {
constexpr OutcomeWord<AdOutcome> kOutcomes[] = {{AdOutcome::Rewarded, "rewarded"},
                                                {AdOutcome::Skipped, "skipped"},
                                                {AdOutcome::Failed, "failed"},
                                                {AdOutcome::NoFill, "nofill"}};
}  // namespace

// All or nothing: one unknown word rejects the whole text. "rewarded,nofill" is cut at index 8,
// reading resumes at 9, and two outcomes result. A trailing comma leaves an empty last item, which
// is rejected as well.
std::optional<std::vector<AdOutcome>> AdServiceStandIn::ParseOutcomes(std::string_view text) {
  std::vector<AdOutcome> list;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    const std::optional<AdOutcome> known = OutcomeFromWord(kOutcomes, item);
    if (!known) return std::nullopt;
    list.push_back(*known);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return list;
}

const char* AdServiceStandIn::OutcomeName(AdOutcome outcome) { return WordOfOutcome(kOutcomes, outcome); }

void AdServiceStandIn::Initialize(std::function<void()> onInitialized) {
  // Ready at once, reported on the next frame as a service's callback would be.
  host_.After(0, [this, done = std::move(onInitialized)] {
    initialized_ = true;
    if (done) done();
  });
}

// The counter only grows and the remainder wraps it: with three outcomes, the fifth draw (counter
// 4) takes index 1. An empty list always rewards.
AdOutcome AdServiceStandIn::NextOutcome() {
  const std::vector<AdOutcome>& list = settings.outcomes;
  if (list.empty()) return AdOutcome::Rewarded;
  const AdOutcome outcome = list[nextOutcome_ % list.size()];
  ++nextOutcome_;
  return outcome;
}

void AdServiceStandIn::LoadRewardedAd(const std::string& unitId, std::function<void(bool, std::string)> onLoaded) {
  unitId_ = unitId;
  // A new load gives up the ad loaded before, so CanShowAd is false until this one answers.
  loaded_ = false;
  host_.After(settings.loadSeconds, [this, done = std::move(onLoaded)] {
    // Checked when the load time has run, not at the call, so an Initialize that completes
    // meanwhile still counts. A load refused here uses up no outcome.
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
  });
}

void AdServiceStandIn::Show(std::function<void()> onEarned, std::function<void()> onClosed) {
  // Nothing is shown, yet onClosed still runs so that a caller waiting for the end goes on.
  if (!CanShowAd() || !pending_) {
    engine::Log::Warning("[AdServiceStandIn] no ad loaded to show");
    if (onClosed) onClosed();
    return;
  }
  const AdOutcome outcome = *pending_;
  // A loaded ad serves one showing; the next needs another load.
  pending_.reset();
  loaded_ = false;
  showing_ = true;
  timeRun_ = false;
  ++shown_;
  onEarned_ = std::move(onEarned);
  onClosed_ = std::move(onClosed);
  if (placeholder.open)
    placeholder.open(host_.Guard([this] { Claim(); }), host_.Guard([this] { Close(); }));
  // A failed ad did load and does count as shown; it closes on the next frame without a reward.
  if (outcome == AdOutcome::Failed) {
    host_.After(0, [this] { if (showing_) Finish(false); });
    return;
  }
  host_.After(settings.showSeconds, [this, outcome] {
    if (!showing_) return;
    // In interactive mode the timer only unlocks Claim; the showing stays open until the player
    // acts.
    timeRun_ = true;
    if (!settings.interactive) Finish(outcome == AdOutcome::Rewarded);
  });
}

void AdServiceStandIn::Claim() {
  if (showing_ && timeRun_) Finish(true);
}

void AdServiceStandIn::Close() {
  if (showing_) Finish(false);
}

// The state is reset and the callbacks are moved out before either is called, so a callback may
// start the next load or showing without its own callbacks being overwritten. The reward is
// reported before the close.
void AdServiceStandIn::Finish(bool earned) {
  showing_ = false;
  if (placeholder.close) placeholder.close();
  std::function<void()> earnedFn = std::move(onEarned_), closedFn = std::move(onClosed_);
  onEarned_ = nullptr;
  onClosed_ = nullptr;
  if (earned && earnedFn) earnedFn();
  if (closedFn) closedFn();
}
