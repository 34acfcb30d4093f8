/*
 * Fills the screen's labels, portrait and experience bar from the managers that own the values.
 * The pattern is to wait until the source is ready, subscribe once, with the stored subscription
 * doubling as the "already done" mark, and then write the current value by hand where an earlier
 * event may have been missed. The portrait and nickname refresh is a coroutine that may run on a
 * host other than the HUD itself, so it must cope with the HUD disappearing while it waits. The
 * nickname and version components have nothing to follow and write once in Start.
 */
#include "hud/HudReceivers.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RichText.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GetSprite.h"
#include "foundation/GoodsManager.h"
#include "foundation/ImageSoManager.h"
#include "foundation/TablesReady.h"
#include "growth/CostumeManager.h"
#include "growth/LvManager.h"
#include "server/PlayFabLogin.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"

// ---- HUD_Bottom

namespace {
// A level of 0 counts as not loaded yet, so the experience bar waits for both the manager and a
// real level.
bool LevelLoaded() {
  const LvManager* level = LvManager::Instance();
  return level && level->Lv != 0;
}
}  // namespace

void HUD_Bottom::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine HUD_Bottom::IeInit() {
  co_await engine::WaitUntil(&LevelLoaded);
  co_await Admin::WaitFirstStart();
  if (LvManager* level = LvManager::Instance(); level && !_expSubscription)
    _expSubscription = level->LvExpUp.AddListener(this, &HUD_Bottom::Exp);
}

void HUD_Bottom::SetLvExpGage(float fill) {
  if (engine::Image* bar = expBarImg.get()) bar->SetFillAmount(fill);
}

// The tween is built on the first call and reused from then on. That call only sets the fill and
// leaves the background at rest; from the second call on the flash restarts.
void HUD_Bottom::Exp(float fill) {
  SetLvExpGage(fill);
  engine::Image* back = expBarBgImg.get();
  if (!back) return;
  if (!_flash) {
    // Read before anything below recolours the image, because this colour becomes the end value of
    // the tween. SetAutoKill(false) keeps the finished tween alive for the next Restart.
    const engine::Color rest = back->color();
    _flash = engine::Tweens::To([back] { return back->color(); }, [back](engine::Color c) { back->SetColor(c); },
                                rest, kFlashSeconds, back)
                 .From(engine::Color{1, 1, 1, 1})
                 .SetEase(engine::Ease::OutCirc)
                 .SetAutoKill(false)
                 .OnPause([back] { back->SetColor(kRestColor); })
                 .Pause();
    // Puts the resting colour back, whatever building the tween from white left on the image.
    back->SetColor(kRestColor);
  }
  // The first fill after start only sets the bar; every later one flashes.
  if (_seenFirst) _flash.Restart();
  _seenFirst = true;
}

void HUD_Bottom::OnDpsViewer() {
  if (CanvasSystem* canvases = CanvasSystem::Instance())
    if (engine::GameObject* meter = canvases->DpsViewer.get()) meter->SetActive(true);
}

// ---- HUD_Top_Left

std::string HUD_Top_Left::PortraitName(Dev::CharacterCostume costume) { return EnumToString(costume) + "_PR"; }

void HUD_Top_Left::Awake() {
  Subscribe();
  StartCoroutine(IeRefresh(), "IeRefresh");
}

// Once each; the level and costume managers may come into the scene after the HUD.
void HUD_Top_Left::Subscribe() {
  if (LvManager* level = LvManager::Instance(); level && !_lvText) {
    _lvText = level->LvTextEvent.AddListener(this, [this](const std::string& text) {
      if (engine::Text* label = lvTmp.get()) label->SetText(text);
    });
    // The text event may have fired before this subscription, so a level manager that is already
    // initialised has its label written directly.
    if (engine::Text* label = lvTmp.get(); label && level->isInit) label->SetText(LvManager::LvText(level->Lv));
  }
  if (EventManager* bus = EventManager::Instance(); bus && !_costume)
    _costume = bus->PlayerCostume.AddListener(this, &HUD_Top_Left::RefreshOnHost);
  if (CostumeManager* costumes = CostumeManager::Instance(); costumes && !_costumeInit)
    _costumeInit = costumes->costumeInitEvent.AddListener(this, &HUD_Top_Left::RefreshOnHost);
}

// The shared runner can carry the refresh even while this HUD is inactive. Without a runner the
// HUD must run it itself, which it does only when active in the hierarchy.
void HUD_Top_Left::RefreshOnHost() {
  if (CoroutineRunner* host = CoroutineRunner::Instance())
    host->RunCoroutine(IeRefresh());
  else if (gameObject()->activeInHierarchy())
    StartCoroutine(IeRefresh(), "IeRefresh");
}

engine::Routine HUD_Top_Left::IeRefresh() {
  // On the shared runner this coroutine can outlive the HUD. The reference is read again after the
  // wait, and from there on the code goes through hud and not through this.
  engine::Ref<HUD_Top_Left> self = this;
  co_await WaitReady<TableManager>();
  HUD_Top_Left* hud = self.get();
  if (!hud) co_return;
  // Second chance for managers that were not in the scene at Awake; subscriptions already held are
  // skipped.
  hud->Subscribe();
  if (engine::Text* name = hud->nameTmp.get())
    if (const PlayFabLogin* login = PlayFabLogin::Instance()) name->SetText(engine::EscapeRichText(login->displayId));
  engine::Image* portrait = hud->portImg.get();
  const CostumeManager* costumes = CostumeManager::Instance();
  const Admin* admin = Admin::Instance();
  // The nickname is already written at this point, so a missing costume manager or sprite set
  // costs only the portrait.
  if (!portrait || !costumes || !admin || !admin->imageSoManager) co_return;
  if (auto sprite = GetSprite::GetSpriteByName(&admin->imageSoManager->charCostumePrSpr,
                                               PortraitName(costumes->CostumeType())))
    portrait->SetSprite(sprite->name);
}

// ---- GoodsInfoReceiver

std::string GoodsInfoReceiver::Label(Dev::RewardType type, const engine::BigDouble& amount) {
  // The amount is floored before it is formatted, so 12.7 is shown from 12 and the counter does
  // not promise more than the player has in whole units.
  return "<sprite name=" + EnumToString(type) + ">x" + FormatHelper::Format(amount.Floor(), 2, true);
}

void GoodsInfoReceiver::Start() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine GoodsInfoReceiver::IeInit() {
  co_await WaitReady<GoodsManager>();
  if (EventManager* bus = EventManager::Instance(); bus && !_subscription)
    _subscription = bus->event_GoodsInfoReceiver.AddListener(this, [this] {
      // A counter hidden in the hierarchy skips the event and leaves its label alone.
      if (gameObject()->activeInHierarchy()) SetTmp();
    });
  SetTmp();
}

void GoodsInfoReceiver::SetTmp() {
  engine::Text* label = thisTmp.get();
  const GoodsManager* goods = GoodsManager::Instance();
  if (!label || rewardType == Dev::RewardType::None || !goods) return;
  _builder = Label(rewardType, goods->GetGoodsValue(rewardType));
  label->SetText(_builder);
}

// ---- DisplayName and VersionText

void DisplayName::Start() {
  const PlayFabLogin* login = PlayFabLogin::Instance();
  // The nickname is player input, so its tags are escaped before it joins the label; without a
  // login the prefix stands alone.
  if (engine::Text* name = nameTmp.get()) name->SetText(LocalizationManager::Text("Hud_Nickname") + engine::EscapeRichText(login ? login->displayId : ""));
  if (engine::Text* id = idTmp.get()) id->SetText("ID : " + (login ? login->playfabId : std::string()));
}

void VersionText::Start() {
  if (engine::Text* label = tmp.get()) label->SetText(engine::Application::version());
}
