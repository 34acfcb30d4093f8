/*
 * Lays out, draws and hit-tests the UI of one runtime and routes its input. Build compares change
 * counters, screen size, root canvases and fonts with the keys of earlier walks, and when the
 * requested pass is out of date it walks the canvases, filling the draw list and the hit entries.
 * VisitHits refreshes those entries and searches them from the top; ProcessInput picks handlers
 * through it and remembers them from press to release. EventSystem feeds scripted input into the
 * same queue and routes it at once.
 */
#include "engine/ui/UiSystem.h"

// Sections: registry, the UI pass (layout, drawing, hit entries), hit-testing, input routing, EventSystem

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

namespace engine {

// ---- registry

namespace {
std::vector<UiSystem*>& Live() {
  static std::vector<UiSystem*> live;
  return live;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  // Disjoint rectangles collapse to an empty one instead of a negative size: x ranges 0 to 10 and
  // 20 to 30 give x0 = 20 and x1 = 10, stored as 20 to 20. Visit then skips drawing under that
  // clip.
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// A child as a rectangle, for the walk over every one: an exact type check first, the cast only otherwise.
RectTransform* AsRect(Transform* t) {
  if (typeid(*t) == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  return dynamic_cast<RectTransform*>(t);
}

// Edges count as inside, so a point on the border shared by two rectangles hits both.
bool Inside(const Rect& r, Vector2 p) { return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax(); }
}  // namespace

struct UiSystem::Impl {
  struct HitEntry {
    Ref<Graphic> graphic;
    Affine2 toScreen;
    Rect local;
    std::optional<Rect> clip;
    bool hasFilter;
    Canvas* canvas;
  };
  // What a node hands down to its children. Visit changes a copy, so one branch's clip, alpha or
  // flags cannot reach its siblings.
  struct WalkState {
    Affine2 toScreen;
    float alpha = 1;
    std::optional<Rect> clip;
    bool interactable = true;
    bool blocks = true;
    Canvas* canvas = nullptr;
  };
  // UI changes report themselves through the counters (a re-parenting, a sibling order or an activation of
  // a rectangle among them); changes elsewhere in the scenes, which are many, leave the key.
  struct Key {
    uint64_t ui = 0;
    Vector2 screen;
    uint64_t canvases = 0;
    const void* fonts = nullptr;
    bool operator==(const Key&) const = default;
  };

  DrawList list;
  std::vector<HitEntry> hits;
  std::vector<Ref<Canvas>> canvases;
  uint64_t canvasHierarchy = 0;
  // Set only by a drawing walk during which no counter moved; while it matches, the draw list,
  // layout and hit entries are all current.
  std::optional<Key> key;
  std::optional<Key> shapeKey;  // the same with UiShapeVersion: the layout and hit entries are current
  std::optional<Key> hitKey;    // the same with UiHitVersion: the hit entries are current
  uint64_t lastWalkHierarchy = 0;
  bool hierarchyChanged = true;
  bool drawing = true;  // false in a walk for layout and hits alone: the draw list is left for the next build
  FontLibrary* fonts = nullptr;

  Ref<GameObject> pressObject;
  // Chosen when a gesture starts and kept until it ends, so a release or drag reaches its control
  // even after the pointer has left it.
  Ref<Component> upHandler, clickHandler, dragHandler;
  const PerspectiveCamera* pressCamera = nullptr;

  static RectTransform::Parts& PartsOf(RectTransform& rt);
  void Visit(RectTransform& rt, const WalkState& parent, bool root);
};

// Caches a rectangle's components so that the walk need not cast each one every time. The first of
// each kind wins, because later ones find the slot filled. Refilling also resets hitsBelow, which
// Visit sets again when it finishes the node.
RectTransform::Parts& UiSystem::Impl::PartsOf(RectTransform& rt) {
  RectTransform::Parts& p = rt.uiParts();
  if (rt.uiPartsCurrent()) return p;
  const auto& comps = rt.gameObject()->components();
  p = {};
  p.count = comps.size();
  p.last = comps.empty() ? nullptr : comps.back().get();
  for (const auto& c : comps) {
    Component* x = c.get();
    if (!p.graphic) p.graphic = dynamic_cast<Graphic*>(x);
    if (!p.group) p.group = dynamic_cast<CanvasGroup*>(x);
    if (!p.mask) p.mask = dynamic_cast<Mask*>(x);
    if (!p.layout) p.layout = dynamic_cast<LayoutGroup*>(x);
    if (!p.fitter) p.fitter = dynamic_cast<ContentSizeFitter*>(x);
    if (!p.selectable) p.selectable = dynamic_cast<Selectable*>(x);
    if (dynamic_cast<RaycastFilter*>(x)) p.hasFilter = true;
  }
  return p;
}

UiSystem::UiSystem(Runtime* runtime) : impl_(std::make_unique<Impl>()), runtime_(runtime) {
  // Starts headless so that fonts() and RenderFrame have a renderer before SetRenderer is called.
  renderer_ = std::make_shared<HeadlessRenderer>();
  Live().push_back(this);
}

UiSystem::~UiSystem() {
  auto& l = Live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// With no current runtime rt is null, which matches the system Get made without one.
UiSystem* UiSystem::Find() {
  Runtime* rt = Runtime::current();
  for (UiSystem* s : Live())
    if (s->runtime_ == rt) return s;
  return nullptr;
}

UiSystem& UiSystem::Get() {
  if (UiSystem* s = Find()) return *s;
  Runtime* rt = Runtime::current();
  std::shared_ptr<UiSystem> sys(new UiSystem(rt));
  UiSystem* raw = sys.get();
  if (rt) {
    // The runtime's hooks own the system, so it ends with the runtime.
    rt->AddHook(Phase::FrameStart, [raw] { raw->ProcessInput(); }, 100);
    // This capture holds the shared pointer that keeps the system alive; the input hook above gets
    // by with the raw one.
    rt->AddHook(Phase::Render, [sys] {
      if (sys->drawsEachFrame_) sys->RenderFrame();
    });
  } else {
    static std::shared_ptr<UiSystem> detached;
    detached = sys;
  }
  return *raw;
}

void UiSystem::SetRenderer(std::shared_ptr<Renderer> renderer) {
  renderer_ = renderer ? std::move(renderer) : std::make_shared<HeadlessRenderer>();
  // Dropping all three keys forces a new walk even if the new renderer reports the same font
  // library.
  impl_->key.reset();
  impl_->shapeKey.reset();
  impl_->hitKey.reset();
}

HeadlessRenderer* UiSystem::headless() { return dynamic_cast<HeadlessRenderer*>(renderer_.get()); }

void UiSystem::SetFieldCameraProvider(std::function<std::optional<PerspectiveCamera>()> provider) {
  cameraProvider_ = std::move(provider);
}

Vector2 UiSystem::screenSize() const {
  return {static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))};
}

PerspectiveCamera UiSystem::fieldCamera() const {
  std::optional<PerspectiveCamera> cam;
  if (cameraProvider_) cam = cameraProvider_();
  if (!cam) {
    cam = PerspectiveCamera{};
    cam->position = {0, 0, -10};
  }
  cam->viewport = screenSize();
  return *cam;
}

std::vector<Canvas*> UiSystem::canvases() {
  uint64_t hv = Transform::hierarchyVersion();
  // Only the search is cached by hierarchy version. Active state and sorting order are read on
  // every call, so changing them needs no new search; an empty result is searched for again each
  // time.
  if (hv != impl_->canvasHierarchy || impl_->canvases.empty()) {
    impl_->canvasHierarchy = hv;
    impl_->canvases.clear();
    for (Canvas* c : FindLiveObjectsOfType<Canvas>())
      if (c->isRootCanvas() && dynamic_cast<RectTransform*>(&c->transform())) impl_->canvases.push_back(c);
  }
  std::vector<Canvas*> out;
  for (auto& c : impl_->canvases)
    if (c && c->isActiveAndEnabled()) out.push_back(c.get());
  // Stable, so canvases of equal order keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// ---- the UI pass

void UiSystem::Impl::Visit(RectTransform& rt, const WalkState& parent, bool root) {
  GameObject* go = rt.gameObject();
  // Skips the whole subtree: no layout, drawing or hit entries. A dirty mark on it stays until a
  // walk reaches it again.
  if (!go->activeSelf()) return;
  RectTransform::Parts& p = PartsOf(rt);

  // Layout: a fitter sizes this node, then its group places the children.
  LayoutGroup* group = p.layout && p.layout->enabled() ? p.layout : nullptr;
  bool dirty = rt.isLayoutDirty();
  if (group && hierarchyChanged) {
    // Folds each child's address and active flag into one number, so adding, removing, reordering
    // or toggling a child makes the group arrange again. The multiplication after each child makes
    // order count: A, B and B, A give different results.
    uint64_t sig = 1469598103934665603ull;
    for (Transform* c : rt.children()) {
      sig = (sig ^ reinterpret_cast<uintptr_t>(c) ^ (c->gameObject()->activeSelf() ? 1u : 0u)) * 1099511628211ull;
    }
    if (sig != group->arrangedChildren) dirty = true;
    group->arrangedChildren = sig;
  }
  if (dirty) {
    if (p.fitter && p.fitter->enabled()) p.fitter->Apply();
    if (group) group->Arrange();
    // Cleared after both have run, so a mark they leave on this node does not cause another round.
    rt.ClearLayoutDirty();
  }
  // Read only now, because the fitter may just have resized the rectangle.
  Rect r = rt.rect();

  WalkState s = parent;
  // A root keeps the transform Build gave it (screen centre and canvas scale); its own local
  // position, rotation and scale are not added. Below it, only the z rotation and the x and y
  // scale enter the flat transform.
  if (!root) {
    Quaternion q = rt.localRotation();
    float rz = q == Quaternion::identity() ? 0 : rt.localEulerAngles().z;
    Vector3 sc = rt.localScale();
    s.toScreen = parent.toScreen.Then(rt.localPosition(), rz, {sc.x, sc.y});
  }
  if (p.group && p.group->enabled()) {
    CanvasGroup* g = p.group;
    bool reset = g->ignoreParentGroups();
    // Alpha multiplies down the tree, while both flags need every group on the way to agree. A
    // parent's 0.5 and an own 0.4 give 0.2; with ignoreParentGroups the result is 0.4, and the
    // flags start again from this group.
    s.alpha = (reset ? 1 : s.alpha) * g->alpha();
    s.interactable = (reset || s.interactable) && g->interactable();
    s.blocks = (reset || s.blocks) && g->blocksRaycasts();
  }
  // Comes before this node and its children draw, so a tint it sets on one of their graphics shows
  // in the same walk.
  if (p.selectable && p.selectable->enabled()) p.selectable->ApplyTint(s.interactable);

  const size_t hitsBefore = hits.size();
  bool maskOn = p.mask && p.mask->enabled();
  if (p.graphic && p.graphic->enabled()) {
    Graphic* g = p.graphic;
    bool visible = !s.clip || (s.clip->width > 0 && s.clip->height > 0);
    DrawContext ctx{s.toScreen, s.alpha, s.clip, fonts};
    if (drawing && visible && !(maskOn && !p.mask->showMaskGraphic())) g->Draw(ctx, list);
    // Decided apart from drawing: a mask whose graphic is hidden, or a walk that does not draw,
    // still records where the pointer can hit.
    if (g->raycastTarget() && s.blocks) hits.push_back({g, s.toScreen, r, s.clip, p.hasFilter, s.canvas});
  }
  if (maskOn) {
    DrawContext ctx{s.toScreen, 1, {}, fonts};
    // Narrowed after the node's own graphic was handled, so a mask clips its children but not
    // itself. The context serves only to convert the rectangle to screen space.
    s.clip = Intersect(s.clip, ctx.ScreenRect(r, nullptr));
  }
  // Children come after their parent, so later entries lie on top; VisitHits relies on this order
  // when it reads the entries backwards.
  for (Transform* c : rt.children())
    if (auto* child = AsRect(c)) Visit(*child, s, false);
  // True when this node or anything below it left a hit entry. ScreenCenterOf uses it to choose
  // the narrower Hits pass.
  p.hitsBelow = hits.size() != hitsBefore;
}

const DrawList& UiSystem::BuildUi() { return Build(Pass::Draw); }

void UiSystem::UpdateLayout() { Build(Pass::Layout); }

void UiSystem::UpdateHits() { Build(Pass::Hits); }

const DrawList& UiSystem::Build(Pass pass) {
  Impl& m = *impl_;
  Vector2 screen = screenSize();
  std::vector<Canvas*> roots = canvases();
  std::optional<PerspectiveCamera> cam;
  // The camera is fetched once, and only if some canvas needs it.
  for (Canvas* c : roots)
    if (c->renderMode == RenderMode::ScreenSpaceCamera) {
      cam = fieldCamera();
      break;
    }
  uint64_t sig = 0;
  for (Canvas* c : roots) {
    // Must come before the keys are taken: changes it makes to a canvas then count as earlier than
    // the walk and do not make the result look outdated.
    c->UpdateForScreen(screen, cam);
    sig = (sig ^ reinterpret_cast<uintptr_t>(c) ^ static_cast<uint64_t>(c->sortingOrder)) * 1099511628211ull;
  }
  auto makeKey = [&](uint64_t version) {
    return Impl::Key{version, screen, sig, &renderer_->fonts()};
  };
  Impl::Key before = makeKey(UiChangeVersion()), shapeBefore = makeKey(UiShapeVersion()),
            hitBefore = makeKey(UiHitVersion());
  if (m.key && *m.key == before) return m.list;
  // A look-only change leaves every rectangle and hit entry as the last walk left them; a walk for them
  // alone draws nothing (the draw list is built when one is asked for).
  const bool layoutOnly = pass != Pass::Draw;
  if (layoutOnly && m.shapeKey && *m.shapeKey == shapeBefore) return m.list;
  // For Hits alone: rectangles that carry no hit entry may still be out of date here, which a
  // Layout pass could not accept.
  if (pass == Pass::Hits && m.hitKey && *m.hitKey == hitBefore) return m.list;

  ++builds_;
  // A walk that does not draw leaves this list empty. The full key is reset at the end in that
  // case, so the next BuildUi walks again rather than returning the empty list.
  m.list.Clear();
  m.hits.clear();
  m.fonts = &renderer_->fonts();
  m.drawing = !layoutOnly;
  uint64_t hv = Transform::hierarchyVersion();
  m.hierarchyChanged = hv != m.lastWalkHierarchy;
  m.lastWalkHierarchy = hv;
  for (Canvas* c : roots) {
    Impl::WalkState s;
    float k = c->scaleFactor();
    // Puts the local origin at the screen centre. On a 1920 x 1080 screen with scale 2, the local
    // point (100, 50) lands at (1160, 640).
    s.toScreen = Affine2{screen * 0.5f, {k, 0}, {0, k}};
    s.canvas = c;
    m.Visit(c->rectTransform(), s, true);
  }
  // Work done while building (layout writes, a size that follows its content) may need one more pass.
  Impl::Key after = makeKey(UiChangeVersion()), shapeAfter = makeKey(UiShapeVersion()),
            hitAfter = makeKey(UiHitVersion());
  // A key is kept only if its counter stood still during the walk. If the counter went from 7 to
  // 8, the key is dropped and the next call walks once more; when it then stays at 8, the result
  // is reused. The three counters are judged separately, so a look-only change can leave the shape
  // and hit keys valid.
  if (after == before && !layoutOnly) m.key = after;
  else m.key.reset();
  if (shapeAfter == shapeBefore) m.shapeKey = shapeAfter;
  else m.shapeKey.reset();
  if (hitAfter == hitBefore) m.hitKey = hitAfter;
  else m.hitKey.reset();
  return m.list;
}

DrawList UiSystem::BuildField() {
  DrawList field;
  const PerspectiveCamera camera = fieldCamera();
  SpriteRenderer::DrawAll(camera, field);
  onDrawField.Invoke(camera, field);
  return field;
}

void UiSystem::RenderFrame() {
  // The field list is new each frame and can be moved away; the UI list stays here for reuse, so
  // it is submitted by reference.
  DrawList field = BuildField();
  const DrawList& ui = BuildUi();
  renderer_->BeginFrame(screenSize());
  renderer_->Submit(std::move(field));
  renderer_->Submit(ui);
  renderer_->EndFrame();
}

// ---- hit-testing

std::vector<UiSystem::Hit> UiSystem::RaycastAll(Vector2 screen) {
  std::vector<Hit> out;
  VisitHits(screen, [&](const Hit& hit) {
    out.push_back(hit);
    return true;
  });
  return out;
}

UiSystem::Hit UiSystem::Raycast(Vector2 screen) {
  Hit first{};
  VisitHits(screen, [&](const Hit& hit) {
    first = hit;
    return false;
  });
  return first;
}

void UiSystem::VisitHits(Vector2 screen, const std::function<bool(const Hit&)>& visit) {
  UpdateHits();
  auto& hits = impl_->hits;
  // Iterates the stored entries directly, so visit must not trigger another walk, which would
  // clear them.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->clip && !Inside(*it->clip, screen)) continue;
    // The clip is in screen space but the rectangle is local, so the point is taken back through
    // the inverse transform; this also handles rotated and scaled graphics.
    if (!Inside(it->local, it->toScreen.Inverse(screen))) continue;
    Graphic* g = it->graphic.get();
    // Checked again for each entry, as a visit call for an earlier one may have disabled or
    // destroyed this graphic.
    if (!g || !g->isActiveAndEnabled()) continue;
    if (it->hasFilter) {
      const PerspectiveCamera* cam = it->canvas ? it->canvas->worldCamera() : nullptr;
      bool valid = true;
      // Every enabled filter on the object must accept the point. One refusal skips only this
      // graphic, and the search goes on with what lies beneath it.
      for (const auto& c : g->gameObject()->components())
        if (auto* f = dynamic_cast<RaycastFilter*>(c.get()); f && c->enabled() && !f->IsRaycastLocationValid(screen, cam)) {
          valid = false;
          break;
        }
      if (!valid) continue;
    }
    if (!visit({g->gameObject(), g, it->canvas})) return;
  }
}

// ---- input routing

namespace {
// The nearest component at or above the object that takes this kind of event.
Ref<Component> FindHandler(GameObject* from, PointerEventType type) {
  // Starts at the object itself, so a press on a button's label climbs to the button. A null
  // object yields a null handler.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->HandlesPointer(type))
        return Ref<Component>(c.get());
  return nullptr;
}

void Send(const Ref<Component>& target, UiPointerEvent e) {
  // An empty reference means nobody takes the event, and it is dropped.
  if (Component* c = target.get())
    if (auto* h = dynamic_cast<PointerHandler*>(c)) h->OnPointerEvent(e);
}
}  // namespace

void UiSystem::ProcessInput() {
  Impl& m = *impl_;
  for (const PointerEvent& pe : queue_.TakePointerEvents()) {
    UiPointerEvent e{pe.type, pe.position, pe.pressPosition, pe.delta, pe.button, nullptr, nullptr};
    switch (pe.type) {
      case PointerEventType::Down: {
        if (pe.button == 0) {
          // Counted before the hit test, so presses on empty screen count as well.
          ++primaryPresses_;
          lastPrimaryPress_ = pe.position;
        }
        Hit hit = Raycast(pe.position);
        e.hit = hit.object;
        // Kept for the rest of the gesture, so release, click and drag carry the camera of the
        // press even when the pointer is over another canvas.
        e.camera = m.pressCamera = hit.canvas ? hit.canvas->worldCamera() : nullptr;
        m.pressObject = hit.object;
        m.upHandler = FindHandler(hit.object, PointerEventType::Down);
        m.clickHandler = FindHandler(hit.object, PointerEventType::Click);
        m.dragHandler = nullptr;
        Send(m.upHandler, e);
        break;
      }
      case PointerEventType::Up:
        e.camera = m.pressCamera;
        Send(m.upHandler, e);
        m.upHandler = nullptr;
        break;
      case PointerEventType::Click: {
        // A click belongs to the control that was pressed, when the pointer is still over it.
        Hit hit = Raycast(pe.position);
        e.hit = hit.object;
        e.camera = m.pressCamera;
        Ref<Component> h = FindHandler(hit.object, PointerEventType::Click);
        // Compares handlers, not objects: pressing a button's icon and releasing over its label is
        // still a click.
        if (h && h == m.clickHandler) Send(h, e);
        m.clickHandler = nullptr;
        break;
      }
      case PointerEventType::BeginDrag:
        // A drag cancels the click, even if the pointer returns to the control before release.
        m.clickHandler = nullptr;
        // Searched from the pressed object, not from what is under the pointer by now.
        m.dragHandler = FindHandler(m.pressObject.get(), PointerEventType::Drag);
        e.hit = m.pressObject.get();
        e.camera = m.pressCamera;
        Send(m.dragHandler, e);
        break;
      case PointerEventType::Drag:
      case PointerEventType::EndDrag:
        e.hit = m.pressObject.get();
        e.camera = m.pressCamera;
        Send(m.dragHandler, e);
        if (pe.type == PointerEventType::EndDrag) m.dragHandler = nullptr;
        break;
      case PointerEventType::Scroll: {
        Hit hit = Raycast(pe.position);
        e.hit = hit.object;
        e.camera = hit.canvas ? hit.canvas->worldCamera() : nullptr;
        // Follows whatever is under the pointer and leaves the state of a running press alone.
        Send(FindHandler(hit.object, PointerEventType::Scroll), e);
        break;
      }
    }
  }
  // Text and the editing keys go to the focused text field; every key still reaches the hot keys.
  for (const InputQueue::TextEvent& t : queue_.TakeTextEvents()) {
    // Asked anew for each event, since handling one may move the focus. Text that arrives with no
    // field focused is dropped.
    InputField* field = InputField::focused();
    if (!field) continue;
    if (t.composing) field->SetComposition(t.text);
    else field->AppendText(t.text);
  }
  // All queued text is applied before the first key, so a Backspace from the same batch acts on
  // the finished text. After a Return ends editing, later keys find no focused field and reach
  // only onKey.
  for (const KeyEvent& k : queue_.TakeKeyEvents()) {
    if (InputField* field = InputField::focused(); field && k.down) {
      if (k.key == kBackspaceKey) field->Backspace();
      if (k.key == kReturnKey) field->DeactivateInputField();
    }
    onKey.Invoke(k);
  }
}

void EventSystem::TypeText(std::string_view utf8) {
  UiSystem& ui = UiSystem::Get();
  ui.input().Push(InputQueue::TextEvent{std::string(utf8), false});
  ui.ProcessInput();
}

void EventSystem::PressKey(int32_t key) {
  UiSystem& ui = UiSystem::Get();
  ui.input().Push(KeyEvent{true, key, false});
  ui.input().Push(KeyEvent{false, key, false});
  ui.ProcessInput();
}

// ---- EventSystem

bool EventSystem::ClickAt(Vector2 screen) {
  UiSystem& ui = UiSystem::Get();
  // Tested before the click is routed, because its handlers may move or hide what was hit.
  bool hit = static_cast<bool>(ui.Raycast(screen));
  ui.pointer().Click(screen);
  ui.ProcessInput();
  return hit;
}

Vector2 EventSystem::ScreenCenterOf(const RectTransform& rect) {
  // Something that can be hit is placed by the changes that reach hit entries alone.
  UiSystem& ui = UiSystem::Get();
  if (rect.uiPartsCurrent() && rect.uiParts().hitsBelow) ui.UpdateHits();
  else ui.UpdateLayout();
  const PerspectiveCamera* cam = nullptr;
  if (Canvas* c = rect.gameObject()->GetComponentInParent<Canvas>()) cam = c->rootCanvas()->worldCamera();
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  // The centre is the midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230).
  return (RectTransformUtility::WorldToScreenPoint(cam, corners[0]) + RectTransformUtility::WorldToScreenPoint(cam, corners[2])) * 0.5f;
}

bool EventSystem::Click(const Component& target) {
  auto* rt = dynamic_cast<const RectTransform*>(&target.transform());
  if (!rt) return false;
  return ClickAt(ScreenCenterOf(*rt));
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
  UiSystem& ui = UiSystem::Get();
  ui.pointer().Drag(from, to, steps);
  ui.ProcessInput();
}

void EventSystem::Scroll(Vector2 at, Vector2 delta) {
  UiSystem& ui = UiSystem::Get();
  ui.pointer().Scroll(at, delta);
  ui.ProcessInput();
}

GameObject* EventSystem::ObjectAt(Vector2 screen) { return UiSystem::Get().Raycast(screen).object; }

// ---- fonts

FontLibrary& UiFonts() { return Runtime::current() ? UiSystem::Get().fonts() : FontLibrary::FixedMetrics(); }

}  // namespace engine
