/*
 * Turns the readings of DpsService into text and slider fills, and restarts those meters on a
 * stage start or reset. Each display pulls its numbers in Update, the board at an interval and the
 * others every frame, and passes them through a DpsAutoRange to get a fill. Attacker rows can
 * share DpsGlobalRange instead, so that their bars are drawn on one scale. DpsIndicator decides
 * which attacker a row follows, and Build assembles the panel, keeping each row inactive until its
 * references are set.
 */
#include "combat/DpsViewer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/EventManager.h"
#include "foundation/ImageSoManager.h"
#include "pets/PetManager.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

// ---- number text

namespace {
// A value beyond the range of double converts to infinity. The finite check sends it to the
// large-number text instead of a numeric format.
bool Small(const BigDouble& value) {
  const double d = value.ToDouble();
  return std::isfinite(d) && std::fabs(d) < 1e15;
}

void SetFill(engine::Slider* slider, float value) {
  if (slider) slider->SetValue(value);
}
}  // namespace

// Zero is handled first so that it reads "0" and not a number with two decimals.
std::string DpsText::FormatRow(const BigDouble& value) {
  if (value.IsZero()) return "0";
  if (Small(value)) return engine::Format("{0:N2}", value.ToDouble());
  return value.ToString();
}

std::string DpsText::FormatGauge(const BigDouble& value) {
  if (value.IsZero()) return "0";
  // Truncated first because N0 alone would round: 999.9 shows as 999, not as 1000.
  if (Small(value)) return engine::Format("{0:N0}", std::trunc(value.ToDouble()));
  std::string text = value.ToString();
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return text;
  const size_t e = text.find_first_of("eE", dot);
  // Cuts from the dot up to the exponent, or to the end when there is none: "1.5e20" has its dot
  // at 1 and its e at 3, so two characters go and "1e20" is left.
  text.erase(dot, e == std::string::npos ? std::string::npos : e - dot);
  return text;
}

// ---- team gauge

namespace {
// The slot is a local static, so it is built on first use and does not depend on the order in
// which other statics are set up.
engine::Ref<DpsGauge>& LiveGauge() {
  static engine::Ref<DpsGauge> live;
  return live;
}
}  // namespace

DpsGauge* DpsGauge::Instance() { return LiveGauge().get(); }

void DpsGauge::Awake() {
  // A second gauge removes its whole object and leaves before autoRange is made, so its Update has
  // nothing to draw with and returns at once.
  if (DpsGauge* other = LiveGauge().get(); other && other != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  LiveGauge() = this;
  autoRange.emplace(0.35f, 0.985f, 1.15);
}

void DpsGauge::OnDestroy() {
  // Only the registered gauge empties the slot. A duplicate being destroyed must not unregister
  // the live one.
  if (LiveGauge().get() == this) LiveGauge() = engine::Ref<DpsGauge>();
}

void DpsGauge::Update() {
  if (!autoRange) return;
  const BigDouble v = DpsService::GetTeamDps(windowSeconds);
  SetFill(gauge.get(), autoRange->Update(v, engine::Time::deltaTime()));
  if (engine::Text* text = dpsText.get()) text->SetText(FormatBD(v) + " DPS");
}

// ---- board

void DpsRowUI::Init(int id, const std::string& displayName, float upAlpha, float decayPerSec, double headroom) {
  attackerId = id;
  if (engine::Text* name = nameText.get()) name->SetText(displayName);
  // Replaces any earlier range, so a row that is initialised again starts its scaling afresh.
  autoRange.emplace(upAlpha, decayPerSec, headroom);
}

void DpsRowUI::UpdateRow(const BigDouble& dps, float deltaTime) {
  if (autoRange) SetFill(gauge.get(), autoRange->Update(dps, deltaTime));
  if (engine::Text* text = dpsText.get()) text->SetText(FormatBD(dps) + " DPS");
}

void DpsBoardUI::Update() {
  timer += engine::Time::deltaTime();
  if (timer < refreshInterval) return;
  // The rows get the whole time since the last refresh, not one frame's share, or their ranges
  // would move too slowly. With an interval of 0.1 and frames of 0.04 s, the third frame refreshes
  // with 0.12.
  const float elapsed = timer;
  timer = 0;
  std::vector<Entry> entries;
  for (int id : DpsService::GetAttackerIds()) entries.push_back({id, DpsService::GetDps(id, windowSeconds)});
  // Highest first. The stable sort leaves attackers with equal DPS in the order the service listed
  // them, so ties at the topN cut do not swap at random.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.dps.ToDouble() > b.dps.ToDouble(); });
  // A topN of 0 or less means no limit, and testing that first keeps a negative number out of the
  // unsigned cast.
  if (topN > 0 && entries.size() > static_cast<size_t>(topN)) entries.resize(static_cast<size_t>(topN));
  for (const Entry& e : entries) {
    // Indexing adds an empty entry for a new id. If the template yields no row, the entry stays
    // empty and the next refresh tries again.
    DpsRowUI* row = rows[e.id].get();
    if (!row) {
      engine::GameObject* go = engine::TemplateRegistry::Instantiate(rowTemplate, content.get());
      row = go ? go->GetComponent<DpsRowUI>() : nullptr;
      if (!row) continue;
      row->Init(e.id, DpsService::GetDisplayName(e.id), 0.35f, 0.985f, 1.15);
      rows[e.id] = row;
    }
    // The row may have been hidden by an earlier refresh in which its attacker fell out of the
    // top.
    if (!row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
    row->UpdateRow(e.dps, elapsed);
  }
  // Without a limit nobody is ranked out, so no row is hidden.
  if (topN <= 0) return;
  for (auto& [id, ref] : rows) {
    DpsRowUI* row = ref.get();
    if (!row) continue;
    const bool kept = std::any_of(entries.begin(), entries.end(), [id = id](const Entry& e) { return e.id == id; });
    // Hidden rows stay in the map and are reused with their range when the attacker climbs back.
    if (!kept) row->gameObject()->SetActive(false);
  }
}

// ---- attacker row

void DpsRowForAttacker::Awake() {
  if (engine::Text* name = nameText.get()) name->SetText(DpsService::GetDisplayName(attackerId));
  if (!useGlobalScale) localAuto.emplace(upAlpha, decayPerSec, headroom);
  // The shared range belongs to all rows, so only a row flagged for it writes the settings. Build
  // flags the hero's row.
  if (useGlobalScale && configureGlobalHere) DpsGlobalRange::Configure(globalUpAlpha, globalHeadroom, globalWindowSeconds);
}

void DpsRowForAttacker::Fill(float value) { SetFill(gauge.get(), value); }

// Text and bar choose their sources separately: with displayMode Rolling and fillSource Lifetime,
// the label shows the window's DPS while the bar follows the lifetime average.
void DpsRowForAttacker::Update() {
  if (isEmpty) {
    Fill(0);
    return;
  }
  const BigDouble rolling = DpsService::GetDps(attackerId, windowSeconds);
  const bool lifetimeShown = displayMode == DisplayMode::Lifetime;
  // LifetimeNormalized is filled the same way as Lifetime.
  const bool lifetimeFill = fillSource != FillSource::Rolling;
  // The lifetime figure is asked for only when the text or the bar uses it.
  const BigDouble lifetime = lifetimeShown || lifetimeFill ? DpsService::GetLifetimeDps(attackerId) : BigDouble(0);
  const BigDouble& shown = lifetimeShown ? lifetime : rolling;
  const BigDouble& fillValue = lifetimeFill ? lifetime : rolling;
  if (useGlobalScale) {
    Fill(DpsGlobalRange::UpdateAndNormalize(fillValue));
  } else {
    // useGlobalScale may have been switched off after Awake, in which case no range exists yet.
    if (!localAuto) localAuto.emplace(upAlpha, decayPerSec, headroom);
    Fill(localAuto->Update(fillValue, engine::Time::deltaTime()));
  }
  if (engine::Text* text = dpsText.get()) text->SetText(FormatBD(shown) + " DPS  (" + WindowLabel() + ")");
}

std::string DpsRowForAttacker::WindowLabel() const {
  if (displayMode == DisplayMode::Lifetime) return LocalizationManager::Text("Dps_Average");
  // Windows under a second need the second decimal, since one decimal could not show 0.25 exactly.
  return windowSeconds >= 1 ? engine::Format("{0:0.#}s", windowSeconds) : engine::Format("{0:0.##}s", windowSeconds);
}

// Undoes SetEmpty: Update draws again once isEmpty is lowered. The fill and the range are left
// alone; ResetVisual handles those.
void DpsRowForAttacker::Reset(int id) {
  isEmpty = false;
  attackerId = id;
  if (hideWhenEmpty && !gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (engine::Text* name = nameText.get()) name->SetText(DpsService::GetDisplayName(id));
}

void DpsRowForAttacker::ResetVisual(bool resetRowScale, bool clearGauge) {
  // A row on the shared scale has no range of its own to restart, so resetRowScale does nothing
  // there.
  if (resetRowScale && !useGlobalScale) localAuto.emplace(upAlpha, decayPerSec, headroom);
  if (clearGauge) Fill(0);
}

void DpsRowForAttacker::SetEmpty(bool clearGauge) {
  isEmpty = true;
  // kEmptyId is the lowest int, which keeps an empty row apart from the hero's -1 and from the
  // cats' group indices.
  attackerId = kEmptyId;
  if (engine::Text* name = nameText.get()) name->SetText(emptyNameLabel);
  if (engine::Text* text = dpsText.get()) text->SetText("");
  if (clearGauge) Fill(0);
  if (hideWhenEmpty) gameObject()->SetActive(false);
}

void DpsRowForAttacker::SetWindowSeconds(float seconds) { windowSeconds = std::max(0.25f, seconds); }

// ---- slot indicator and viewer

void DpsIndicator::OnEnable() {
  if (EventManager* bus = EventManager::Instance())
    deckSubscription = bus->PetDeckInit.AddListener(this, [this] { Init(); });
  // Binds at once as well as on the event, since the deck may have been set up while this was
  // disabled.
  Init();
}

void DpsIndicator::OnDisable() {
  if (EventManager* bus = EventManager::Instance()) bus->PetDeckInit.RemoveListener(deckSubscription);
  // Dropping the handle leaves nothing stale to remove if this is disabled again before a new
  // subscription.
  deckSubscription = {};
}

void DpsIndicator::Init() {
  DpsRowForAttacker* row = _dpsRowForAttacker.get();
  if (!row) return;
  if (playerType == PlayerType::normal) {
    // -1 is the hero's attacker id, the same as the default of DpsRowForAttacker::attackerId.
    row->Reset(-1);
  } else if (playerType == PlayerType::pet) {
    const PetManager* pets = PetManager::Instance();
    const PetSlotData* slot = nullptr;
    if (pets)
      if (auto it = pets->petSlotDic.find(slotNum); it != pets->petSlotDic.end()) slot = &it->second;
    if (!slot) {
      row->SetEmpty(true);
      return;
    }
    // The group index serves twice: it picks the portrait from catSpr and is the attacker id the
    // row follows. An index without a sprite leaves the portrait as it is but still binds the row.
    groupNum = slot->petGroupIdx;
    if (engine::Image* image = portImg.get()) {
      const SpriteList& sprites = ImageSoManager::Load(ImageSoManager::kPath)->catSpr;
      if (groupNum >= 0 && static_cast<size_t>(groupNum) < sprites.size() && sprites[static_cast<size_t>(groupNum)])
        image->SetSprite(sprites[static_cast<size_t>(groupNum)]->name);
    }
    row->Reset(groupNum);
  } else {
    return;
  }
  // The bar drops to 0 so that it does not keep the fill of the previous attacker; the row's own
  // scale is kept.
  row->ResetVisual(false, true);
}

void DpsIndicator::OnStageStart() {
  // These equal the defaults of globalUpAlpha, globalHeadroom and globalWindowSeconds, so the hero
  // row's Awake and a stage start set the same scale. Change them together, in
  // DpsViewer::OnStageStart too.
  DpsGlobalRange::Configure(0.5f, 1.1, 8);
  DpsGlobalRange::Reset(0);
  DpsService::ResetAllSessions();
}

namespace {
// Every row in the scene, inactive ones included.
std::vector<DpsRowForAttacker*> AllRows() { return engine::FindObjectsOfType<DpsRowForAttacker>(true); }
}  // namespace

void DpsViewer::OnStageStart() {
  DpsGlobalRange::Configure(0.5f, 1.1, 8);
  DpsGlobalRange::Reset(0);
  DpsService::ResetAllSessions();
  // Begun after the old sessions are reset, so that the global session counts from the new stage.
  DpsService::BeginGlobalSession();
  for (DpsRowForAttacker* row : AllRows()) row->ResetVisual(false, true);
}

void DpsViewer::OnHardReset() {
  DpsGlobalRange::Reset(0);
  DpsService::ClearAll(true, true);
  DpsService::BeginGlobalSession();
  // Emptied rows draw nothing until Reset binds them again, which DpsIndicator::Init does on the
  // next deck event or enable.
  for (DpsRowForAttacker* row : AllRows()) row->SetEmpty(true);
}

// The shared scale and the rows' bindings are kept.
void DpsViewer::OnSoftReset() { DpsService::ResetAllSessions(); }

// ---- the screen

engine::GameObject* DpsViewerScreen::Build(engine::Transform* canvas) {
  using engine::AnchorPreset;
  using engine::Color;
  using engine::PivotPreset;
  engine::RectTransform* root =
      UiBuilder::Place("DpsViewer", canvas, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {620, 640}, {-20, 0});
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);  // the HUD's DPS button shows it
  UiBuilder::Panel(root, Color{0.05f, 0.06f, 0.1f, 0.85f});
  go->AddComponent<DpsViewer>();
  engine::RectTransform* teamRect =
      UiBuilder::Place("DpsGauge", root, AnchorPreset::TopCenter, PivotPreset::TopCenter, {580, 60}, {0, -16});
  auto* team = teamRect->gameObject()->AddComponent<DpsGauge>();
  team->gauge = UiBuilder::Bar(teamRect, Color{0.15f, 0.15f, 0.2f, 1}, Color{1, 0.75f, 0.2f, 1});
  team->dpsText = UiBuilder::Label(teamRect, "0 DPS", 28);
  // Row 0 is the hero and rows 1 to 6 are deck slots 0 to 5. Tops lie 76 apart from -96 down to
  // -552, and with a height of 70 the last row ends at 622, inside the panel's 640.
  for (int i = 0; i < 7; ++i) {
    const bool hero = i == 0;
    engine::RectTransform* rowRect = UiBuilder::Place(hero ? "DpsRow_Hero" : "DpsRow_Slot" + std::to_string(i - 1),
                                                      root, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                                      {580, 70}, {0, -96 - 76.0f * static_cast<float>(i)});
    engine::GameObject* rowGo = rowRect->gameObject();
    rowGo->SetActive(false);  // fields set before the row first wakes
    engine::RectTransform* portrait =
        UiBuilder::Place("portImg", rowRect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {64, 64}, {4, 0});
    auto* portImg = portrait->gameObject()->AddComponent<engine::Image>();
    portImg->SetSprite(hero ? "Hero" : "");
    engine::RectTransform* barRect =
        UiBuilder::Place("gauge", rowRect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {500, 26}, {76, -16});
    auto* row = rowGo->AddComponent<DpsRowForAttacker>();
    row->gauge = UiBuilder::Bar(barRect, Color{0.15f, 0.15f, 0.2f, 1}, Color{0.35f, 0.75f, 1, 1});
    engine::RectTransform* nameRect =
        UiBuilder::Place("nameText", rowRect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {240, 36}, {76, 0});
    row->nameText = UiBuilder::Label(nameRect, "", 24, engine::TextAlign::Left, 0);
    engine::RectTransform* valueRect =
        UiBuilder::Place("dpsText", rowRect, AnchorPreset::TopRight, PivotPreset::TopRight, {300, 36}, {-4, 0});
    row->dpsText = UiBuilder::Label(valueRect, "", 24, engine::TextAlign::Right, 0);
    row->emptyNameLabel.assign(1, '-');  // a one-letter literal trips a false -Wrestrict of g++ 12 at -O3
    row->configureGlobalHere = hero;
    auto* indicator = rowGo->AddComponent<DpsIndicator>();
    indicator->playerType = hero ? PlayerType::normal : PlayerType::pet;
    indicator->slotNum = hero ? 0 : i - 1;
    // Must be set before the row is activated, because DpsIndicator::Init returns without binding
    // when it has no row.
    indicator->_dpsRowForAttacker = row;
    indicator->portImg = portImg;
    rowGo->SetActive(true);
  }
  return go;
}
