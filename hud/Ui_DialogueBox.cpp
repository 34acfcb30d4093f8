/*
 * Drives the speech bubble over the hero, the box that steps through a cut scene's lines, and the
 * update news card. The bubble is one endless routine on a layer that stays active; a stage change
 * only shows or hides the box below it, while the dialogue setting stops the routine and starts it
 * afresh. The cut-scene box advances a counter with each tap until its group is used up. The news
 * waits for its managers, checks a once-per-build record and then instantiates its template, whose
 * card BuildNews lays out.
 */
#include "hud/Ui_DialogueBox.h"

#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/Admin.h"
#include "foundation/AssetUtil.h"
#include "foundation/CachedYields.h"
#include "foundation/EventManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/OncePerBuild.h"
#include "foundation/Pooling.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableManager.h"
#include "stages/StageFlowManager.h"
#include "ui/CameraSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"
#include "ui/SettingManager.h"
#include "ui/UiBuilder.h"

namespace {
// Without a setting manager the dialogue counts as off.
bool DialogueOn() {
  const SettingManager* settings = SettingManager::Instance();
  return settings && settings->GetSettingValue(SettingType::Setting_Dialogue);
}
// Without a current language this is false, so the bubble falls back to the Korean text.
bool English() {
  auto language = LocalizationManager::Current();
  return language && language->CurrentLanguage() == LanguageType::En;
}
}  // namespace

// ---- the speech bubble

void Ui_DialogueBox::Build(engine::Transform* canvas) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  // The component stays on an always-active layer: hiding the bubble must not stop its routine.
  engine::RectTransform* layer = UiBuilder::Place("Ui_DialogueBox", canvas, AnchorPreset::StretchAll,
                                                  PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // Drawn under the stage gauges' layer and everything made after it (the HUD, banners, toasts): the
  // bubble never covers the boss time bar or a notice.
  if (const CanvasSystem* canvases = CanvasSystem::Instance())
    if (engine::Transform* gauges = canvases->StageGaugeTr.get(); gauges && gauges->parent() == canvas)
      layer->SetSiblingIndex(gauges->GetSiblingIndex());
  // Anchored at the bottom left, so the routine can write screen coordinates straight into the
  // anchored position, which then marks the middle of the bubble's lower edge.
  engine::RectTransform* rect = UiBuilder::Place("DialogueBox", layer, AnchorPreset::BottomLeft,
                                                 PivotPreset::BottomCenter, {520, 110}, {0, 0});
  UiBuilder::Panel(rect, engine::Color{1, 1, 1, 0.92f})->SetRaycastTarget(false);
  engine::RectTransform* textRect = UiBuilder::Place("Text", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                                     {0, 0}, {0, 0});
  engine::Text* text = UiBuilder::Label(textRect, "", 30, engine::TextAlign::Center, 14);
  text->SetColor(engine::Color{0.12f, 0.1f, 0.15f, 1});
  rect->gameObject()->SetActive(false);  // shown by the routine once the game runs and the switch is on
  // Switched off while the component is added and its fields are filled, then on again at the end;
  // otherwise its callbacks could run before it has a text or a box.
  layer->gameObject()->SetActive(false);
  auto* box = layer->gameObject()->AddComponent<Ui_DialogueBox>();
  box->dialogueBoxText = text;
  box->dialogueBoxRect = rect;
  box->dialogueBoxGo = rect->gameObject();
  // The hero's position is at his feet and the side camera draws him about 200 units tall: the bubble
  // stands above his head, not over him.
  box->offset = {0, 330, 0};
  layer->gameObject()->SetActive(true);
}

void Ui_DialogueBox::Start() {
  bubble_ = StartCoroutine(IeBubble());
  if (StageFlowManager* flow = StageFlowManager::Instance())
    transition_ = flow->OnStageTransition().AddListener(this, [this](const StageData& data) { OnStageTransition(data); });
  if (EventManager* bus = EventManager::Instance())
    setting_ = bus->SettingEvent.AddListener(this, [this](SettingType type, bool on) { OnSetting(type, on); });
}

void Ui_DialogueBox::OnDestroy() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->OnStageTransition().RemoveListener(transition_);
  if (EventManager* bus = EventManager::Instance()) bus->SettingEvent.RemoveListener(setting_);
}

bool Ui_DialogueBox::ShowLine() {
  const auto* sheet = _entityDialogue ? _entityDialogue->SheetAt(0) : nullptr;
  const int count = sheet ? static_cast<int>(sheet->list.size()) : 0;
  if (count == 0) return false;
  // Each draw is independent, so the same line can come twice running. The pointer leads into the
  // table's own list and stays good only while _entityDialogue holds that table.
  shown_ = &sheet->list[static_cast<size_t>(engine::Random::Global().Range(0, count))];
  // Follows the language with ShowText, not ShowLine, so a switch rewrites the line on show
  // instead of drawing a new one.
  LocalizationManager::Follow(this, heard_, [this] { ShowText(); });
  ShowText();
  return true;
}

void Ui_DialogueBox::ShowText() {
  if (shown_ && dialogueBoxText) dialogueBoxText->SetText(English() ? shown_->DialogueBoxEn : shown_->DialogueBoxKo);
}

engine::Routine Ui_DialogueBox::IeBubble() {
  co_await Admin::WaitFirstStart();
  if (DialogueOn() && dialogueBoxGo) dialogueBoxGo->SetActive(true);
  co_await engine::WaitUntil([] { return PlayerSystem::Instance() && PlayerSystem::Instance()->player; });
  // The table is kept in a member, so a routine restarted by the setting does not load it again.
  if (!_entityDialogue)
    if (TableManager* tables = TableManager::Instance()) {
      // The callback shares ownership of this holder. If the setting stops the routine in the
      // middle of the load, a late result still lands in valid memory.
      auto table = std::make_shared<std::shared_ptr<Entity_Dialogue>>();
      std::function<void(std::shared_ptr<Entity_Dialogue>)> done = [table](std::shared_ptr<Entity_Dialogue> t) {
        *table = std::move(t);
      };
      engine::Routine load = tables->LoadAssetByAddress<Entity_Dialogue>(Entity_Dialogue::kAddress, done);
      co_await load;
      _entityDialogue = *table;
    }
  if (!ShowLine()) {
    // No lines to say: the bubble stays hidden rather than showing an empty box.
    if (dialogueBoxGo) dialogueBoxGo->SetActive(false);
    co_return;
  }
  float elapsed = 0;
  // The loop keeps running while a stage hides the box, so position and line are already current
  // when the box comes back.
  for (;;) {
    elapsed += engine::Time::deltaTime();
    // Hero and cameras are looked up again each frame, so a replaced or missing one needs no extra
    // handling; without them the bubble stays where it was.
    const PlayerSystem* players = PlayerSystem::Instance();
    CameraSystem* cameras = CameraSystem::Instance();
    engine::Camera* camera = cameras && cameras->mainCamera ? cameras->mainCamera.get() : engine::Camera::main();
    if (players && players->player && camera && dialogueBoxRect) {
      const engine::Vector3 s = camera->WorldToScreenPoint(players->player->transform().position());
      // With the hero at screen point (400, 200) and the offset (0, 330), the bubble's lower edge
      // is centred on (400, 530).
      dialogueBoxRect->SetAnchoredPosition({s.x + offset.x, s.y + offset.y});
    }
    if (elapsed >= kLineSeconds) {
      if (dialogueBoxText)
        if (engine::Transform* parent = dialogueBoxText->transform().parent()) {
          // The box shrinks to nothing before ShowLine swaps the text, so the change itself is not
          // seen. OutBack then grows it slightly past full size before it settles at 1.
          parent->SetLocalScale(engine::Vector3::zero());
          engine::DOScale(*parent, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
      ShowLine();
      elapsed = 0;
    }
    co_await engine::WaitForNextFrame{};
  }
}

void Ui_DialogueBox::OnStageTransition(const StageData& data) {
  if (!gameObject()->activeInHierarchy() || !dialogueBoxGo) return;
  // Only the box is switched, never this object, so the routine lives on. Returning to a normal
  // stage brings the box back only if the dialogue setting is on.
  if (data.stageType != Dev::StageType::Normal) dialogueBoxGo->SetActive(false);
  else if (DialogueOn()) dialogueBoxGo->SetActive(true);
}

void Ui_DialogueBox::OnSetting(SettingType type, bool on) {
  if (type != SettingType::Setting_Dialogue) return;
  // Stopped whichever way the switch went: turning the setting on twice must not leave two
  // routines moving one bubble. The new routine shows the box itself.
  StopCoroutine(bubble_);
  if (dialogueBoxGo) dialogueBoxGo->SetActive(false);
  if (on) bubble_ = StartCoroutine(IeBubble());
}

// ---- the cut-scene box

void DialogBox::Awake() {
  // A button that already has a persistent handler gets no second one, which would make one tap
  // skip a line.
  if (nextBtn && nextBtn->onClick.GetPersistentEventCount() == 0)
    nextBtn->onClick.AddListener([this] {
      ++num;
      Dialog();
    });
}

// Starts the group in dialogNum from its first line, so that number must be set before the call.
// The counter and the lines are reset because a pooled box comes back with those of its last use.
// An empty group closes the box at once through Dialog.
void DialogBox::Init() {
  num = 0;
  dialogueDatas.clear();
  if (const TableManager* tables = TableManager::Instance(); tables && tables->entityDialogueCutscene)
    dialogueDatas = tables->entityDialogueCutscene->GetDialogueDataByGroup(dialogNum);
  // The picture comes from the first line alone and stays for the whole group.
  if (!dialogueDatas.empty()) StartCoroutine(IeImage(dialogueDatas[0].image));
  Dialog();
}

// The name is taken by value because the routine resumes a frame later, when dialogueDatas may
// have been refilled and a reference into it would dangle.
engine::Routine DialogBox::IeImage(std::string name) {
  co_await engine::WaitForNextFrame{};
  if (name.empty()) {
    engine::Log::Error("Failed to load image: " + name);
    co_return;
  }
  if (images) {
    images->SetSprite(name);
    images->gameObject()->SetActive(true);
  }
  engine::Log::Info("Image Loaded: " + name);
}

void DialogBox::Dialog() {
  // With three lines the taps raise num to 1 and 2; the third tap makes it 3, which fails this
  // test and closes the box.
  if (num < static_cast<int>(dialogueDatas.size())) {
    if (dialogText) dialogText->SetText(dialogueDatas[static_cast<size_t>(num)].text);
    return;
  }
  // Past the last line, or a group without lines: the box goes back to its pool.
  if (pooling) pooling->SetPooling();
  else gameObject()->SetActive(false);
}

// ---- the update news

engine::Routine NewManager::IeNews() {
  co_await WaitReady<TableManager>();
  co_await Admin::WaitFirstStart();
  co_await WaitReady<TimeManager>();
  if (!OncePerBuild::ShouldRun(key)) co_return;  // recorded now: a failed creation is not retried
  // The record is made before this wait, so quitting during these seconds also uses up the news
  // for this build.
  co_await CachedYields::ThreeSeconds;
  CanvasSystem* canvases = CanvasSystem::Instance();
  std::function<void(engine::GameObject*)> onSuccess = [](engine::GameObject* go) {
    go->transform().SetLocalPosition(engine::Vector3::zero());
    go->transform().SetLocalScale(engine::Vector3::one());
  };
  std::function<void(const std::string&)> onFail = [](const std::string& why) { engine::Log::Error(why); };
  engine::Routine open =
      AssetUtil::InstantiateGO(kTemplate, canvases ? canvases->canvas.get() : nullptr, std::nullopt, onSuccess, onFail);
  co_await open;
}

// The news is a card in the band between the top HUD and the field (the popup's own centre is the screen's,
// so the card sits above it): the battle stays in view while it is up.
void NewManager::BuildNews(engine::GameObject& go) {
  constexpr engine::Vector2 kCardSize{1000, 230};
  constexpr float kCardY = 135;
  using engine::AnchorPreset;
  using engine::PivotPreset;
  // The cast needs a template whose transform is a RectTransform.
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({0, 0});
  // Centred 135 above the middle and 230 high, the card covers heights 20 to 250 above the centre
  // and leaves the lower half of the screen free.
  engine::RectTransform* card = UiBuilder::Place("Card", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                                 kCardSize, {0, kCardY});
  UiBuilder::Panel(card, engine::Color{0.98f, 0.95f, 0.86f, 0.97f});
  engine::RectTransform* banner = UiBuilder::Place("Banner", card, AnchorPreset::VertStretchLeft, PivotPreset::MiddleLeft,
                                                   {200, 0}, {0, 0});
  UiBuilder::Panel(banner, engine::Color{0.95f, 0.55f, 0.25f, 1})->SetRaycastTarget(false);
  // The cat takes heights 8 to 138 of the 230-high banner and the title 146 to 226, so 8 units
  // stay free between them.
  engine::RectTransform* cats = UiBuilder::Place("Cats", banner, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                                 {130, 130}, {0, 8});
  engine::Image* cat = UiBuilder::Panel(cats, engine::Color::white());
  cat->SetSprite("cat_siamese");
  cat->showLabel = false;
  cat->SetRaycastTarget(false);
  engine::RectTransform* heading = UiBuilder::Place("Title", banner, AnchorPreset::HorStretchTop, PivotPreset::TopCenter,
                                                    {0, 80}, {0, -4});
  engine::Text* title = UiBuilder::Label(heading, "업데이트 소식", 30, engine::TextAlign::Center, 6);
  title->SetBold(true);
  title->gameObject()->AddComponent<LocalizedText>()->SetTexts("업데이트 소식", "Update news");
  // Stretched with -440, the text is 1000 - 440 = 560 wide; moved 10 to the left, it spans -290 to
  // 270 from the card's centre. The banner ends at -300 and the close button starts at 296, so a
  // change to either width has to be matched here.
  engine::RectTransform* body = UiBuilder::Place("Body", card, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                                 {-440, -20}, {-10, 0});
  const char* ko = "• 새 고양이 친구들이 모험에 합류했어요!\n• 대기 모드에서 모은 보상을 한눈에 확인하세요.\n• 첫 임무 안내가 추가되었어요.";
  const char* en = "• New cat friends joined the adventure!\n• See what you earned in sleep mode at a glance.\n• A guide for your first mission.";
  engine::Text* text = UiBuilder::Label(body, ko, 26, engine::TextAlign::Left, 6);
  text->SetColor(engine::Color{0.2f, 0.14f, 0.1f, 1});
  text->gameObject()->AddComponent<LocalizedText>()->SetTexts(ko, en);
  // The close button stays a direct child of the popup, where the screen's closers look for it.
  engine::RectTransform* close = UiBuilder::Place("Btn_Close", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleRight,
                                                  {180, 90}, {kCardSize.x / 2 - 24, kCardY});
  UiBuilder::Panel(close, engine::Color{0.25f, 0.45f, 0.8f, 1});
  auto* button = close->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Label(close, "확인", 36)->gameObject()->AddComponent<LocalizedText>()->SetTexts("확인", "OK");
  // Held as a reference that is tested on each tap, so a further tap after the popup is gone does
  // nothing.
  engine::Ref<engine::GameObject> self = &go;
  button->onClick.AddPersistentListener([self] {
    if (self) AssetUtil::SafeRelease(self.get());
  });
  // Added last, so the card and the close button are already in place whichever of its callbacks
  // runs first.
  go.AddComponent<Popup_UpdateNews>();
}
