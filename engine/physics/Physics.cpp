// Sections: world registry, colliders, shapes, trigger step, queries
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// ---- world registry: the runtime's fixed-step hook owns the world, so it ends with the runtime.
std::shared_ptr<PhysicsWorld> PhysicsWorld::Get() {
  static std::vector<std::pair<Runtime*, std::weak_ptr<PhysicsWorld>>> worlds;
  Runtime* rt = Runtime::current();
  if (!rt) return nullptr;
  // Expired worlds go before the search, so a new runtime placed at the address of an old one
  // cannot match the old entry.
  std::erase_if(worlds, [](const auto& e) { return e.second.expired(); });
  for (auto& [owner, weak] : worlds)
    if (owner == rt)
      if (auto w = weak.lock()) return w;
  auto w = std::make_shared<PhysicsWorld>();
  rt->AddHook(Phase::FixedStep, [w] { w->Step(); });
  worlds.emplace_back(rt, w);
  return w;
}

void PhysicsWorld::Add(Collider* c) {
  c->order_ = nextOrder_++;
  c->slot_ = static_cast<int>(entries_.size());
  Entry e{};
  // The value-initialised entry is not live; SetLive from OnEnable switches it on.
  e.c = c;
  e.t = &c->transform();
  e.go = c->gameObject();
  // All ones stands for "never cached", so the first RefreshMoved that visits the entry builds its
  // shape. Resetting refreshedAt_ below keeps that call from returning early.
  e.version = ~uint64_t{0};
  e.sphere = c->IsSphere();
  e.order = c->order_;
  entries_.push_back(e);
  refreshedAt_ = 0;
  liveStale_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
  // A slot of -1 means the collider is not registered, which makes a second Remove harmless.
  if (c->slot_ < 0) return;
  // Erasing rather than swapping with the last entry keeps creation order, which queries and
  // events rely on. Removing slot 1 of four moves slots 2 and 3 down to 1 and 2, and their
  // colliders are told so below.
  entries_.erase(entries_.begin() + c->slot_);
  for (size_t i = static_cast<size_t>(c->slot_); i < entries_.size(); ++i) entries_[i].c->slot_ = static_cast<int>(i);
  c->slot_ = -1;
  liveStale_ = true;
}

void PhysicsWorld::SetLive(Collider* c, bool live) {
  if (c->slot_ >= 0) entries_[static_cast<size_t>(c->slot_)].live = live;
  if (live) refreshedAt_ = 0;  // a shape that was dead was not kept up to date
  liveStale_ = true;
}

const std::vector<uint32_t>& PhysicsWorld::live() {
  if (liveStale_) {
    live_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].live) live_.push_back(i);
    liveStale_ = false;
  }
  return live_;
}
void PhysicsWorld::Invalidate(Collider* c) {
  if (c->slot_ >= 0) entries_[static_cast<size_t>(c->slot_)].version = ~uint64_t{0};
  refreshedAt_ = 0;
}

void PhysicsWorld::RefreshMoved() {
  // Queries come in bursts (every attacker searches in turn) with nothing moving in between.
  const uint64_t now = Transform::anyChangeVersion();
  // One global counter answers for all transforms: if it has not changed, no entry is looked at.
  // Otherwise each live entry's own version picks out the ones to rebuild.
  if (now == refreshedAt_) return;
  for (uint32_t i : live())
    if (Entry& e = entries_[i]; e.t->changeVersion() != e.version) Refresh(e);
  refreshedAt_ = now;
}

// ---- colliders
Collider::~Collider() {
  // The world may end before its colliders do; the weak pointer then gives null and there is
  // nothing to leave.
  if (auto w = world_.lock()) w->Remove(this);
}
void Collider::Awake() {
  // Registration has to come before OnEnable, because SetLive needs the slot that Add assigns.
  // Without a current runtime the collider stays unregistered, and its later calls find no world.
  if (auto w = PhysicsWorld::Get()) {
    world_ = w;
    w->Add(this);
  }
}
void Collider::ShapeChanged() {
  if (auto w = world_.lock()) w->Invalidate(this);
}
void Collider::SetCenter(Vector3 c) {
  center_ = c;
  ShapeChanged();
}
void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}
void BoxCollider::SetSize(Vector3 s) {
  size_ = s;
  ShapeChanged();
}
void Collider::OnEnable() {
  if (auto w = world_.lock()) w->SetLive(this, true);
}
void Collider::OnDisable() {
  if (auto w = world_.lock()) w->SetLive(this, false);
}

// ---- shapes
void PhysicsWorld::Refresh(Entry& e) {
  // Recomputed after a move of the object (or a parent) or a change of the shape (which invalidates).
  e.version = e.t->changeVersion();
  Vector3 s = e.t->lossyScale();
  // Absolute values keep lo below hi under a mirrored scale: a box of size (1, 2, 1) at scale (-2,
  // 1, 1) gets half extents (1, 1, 0.5).
  Vector3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  Vector3 c = e.t->TransformPoint(e.c->center());
  e.centre = c;
  if (e.sphere) {
    float r = static_cast<SphereCollider*>(e.c)->radius() * std::max({as.x, as.y, as.z});
    e.radius = r;
    e.lo = c - Vector3{r, r, r};
    e.hi = c + Vector3{r, r, r};
  } else {
    Vector3 h = Vector3::Scale(static_cast<BoxCollider*>(e.c)->size(), as) * 0.5f;
    e.radius = 0;
    e.lo = c - h;
    e.hi = c + h;
  }
}

namespace {
// Sums the squared gap on each axis where the point lies outside the box; a point inside gives 0.
// For a box from -1 to 1 on each axis, the point (3, 2, 0) gives 4 + 1 = 5.
float SqrDistancePointBox(Vector3 p, Vector3 lo, Vector3 hi) {
  float d = 0;
  auto axis = [&](float v, float a, float b) {
    if (v < a) d += (a - v) * (a - v);
    else if (v > b) d += (v - b) * (v - b);
  };
  axis(p.x, lo.x, hi.x);
  axis(p.y, lo.y, hi.y);
  axis(p.z, lo.z, hi.z);
  return d;
}
// The comparisons include equality, so boxes that merely touch overlap. The sphere tests treat
// contact the same way.
bool BoxesOverlap(Vector3 alo, Vector3 ahi, Vector3 blo, Vector3 bhi) {
  return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z && ahi.z >= blo.z;
}
}  // namespace

bool Overlaps(const PhysicsWorld::Entry& a, const PhysicsWorld::Entry& b) {
  // The bounds reject most distant pairs cheaply and are already the exact answer for two boxes;
  // only pairs with a sphere need the squared distance tests below.
  if (!BoxesOverlap(a.lo, a.hi, b.lo, b.hi)) return false;
  if (a.sphere && b.sphere) {
    float r = a.radius + b.radius;
    return (a.centre - b.centre).sqrMagnitude() <= r * r;
  }
  if (a.sphere) return SqrDistancePointBox(a.centre, b.lo, b.hi) <= a.radius * a.radius;
  if (b.sphere) return SqrDistancePointBox(b.centre, a.lo, a.hi) <= b.radius * b.radius;
  return true;
}

// ---- trigger step
namespace {
void Deliver(Collider* self, Collider* other, bool enter) {
  // A handler may add, remove or destroy components, so the list is copied first and each
  // reference is resolved again just before its call. Every component on the object gets the
  // event, the collider itself included.
  std::vector<Ref<Component>> targets;
  for (const auto& c : self->gameObject()->components()) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    if (!c || !other) continue;
    if (enter) c->OnTriggerEnter(*other);
    else c->OnTriggerExit(*other);
  }
}
}  // namespace

// Finds the pairs touching now, compares them with the previous step's contacts_ and delivers the
// difference. A pair found only before is an exit, one found only now is an enter, and one found
// in both sends nothing.
void PhysicsWorld::Step() {
  RefreshMoved();
  // Sweep along x: only shapes whose x ranges meet are tested. Pairs are then put back in the order the
  // pair loop over creation order would find them, which is the order their events go out in.
  sweep_.clear();
  for (uint32_t i : live()) {
    Entry& e = entries_[i];
    // Leaving these out also protects the sort below, which needs a consistent ordering and would
    // not get one from NaN.
    if (!(e.lo.x <= e.hi.x)) continue;  // bounds that are not a number meet nothing
    // isTrigger is a plain public field with no change notice, so it is read anew each step.
    e.trigger = e.c->isTrigger;
    sweep_.push_back(i);
  }
  std::sort(sweep_.begin(), sweep_.end(), [&](uint32_t x, uint32_t y) {
    return entries_[x].lo.x < entries_[y].lo.x || (entries_[x].lo.x == entries_[y].lo.x && x < y);
  });
  touching_.clear();
  for (size_t k = 0; k < sweep_.size(); ++k) {
    const Entry& a = entries_[sweep_[k]];
    for (size_t m = k + 1; m < sweep_.size(); ++m) {
      const Entry& b = entries_[sweep_[m]];
      // Starts are ascending, so once one shape begins beyond a's end all later ones do too. If a
      // spans 0 to 2 and b starts at 2.5, a is finished.
      if (b.lo.x > a.hi.x) break;
      if ((!a.trigger && !b.trigger) || a.go == b.go || !Overlaps(a, b)) continue;
      // Entry indices follow creation order, so the smaller index puts the earlier collider first.
      // A pair then looks the same in each step, whichever shape the sweep met first.
      touching_.push_back(std::minmax(sweep_[k], sweep_[m]));
    }
  }
  std::sort(touching_.begin(), touching_.end());
  std::vector<std::pair<ObjectId, ObjectId>> now;
  now.reserve(touching_.size());
  // Contacts outlive the step as ids, since entry indices shift when a collider is removed and a
  // stored pointer could dangle.
  for (auto [i, j] : touching_) now.emplace_back(entries_[i].c->id(), entries_[j].c->id());
  // This order serves only the binary searches; it says nothing about which collider was created
  // first.
  auto less = [](const std::pair<ObjectId, ObjectId>& x, const std::pair<ObjectId, ObjectId>& y) {
    return std::tie(x.first.index, x.first.generation, x.second.index, x.second.generation) <
           std::tie(y.first.index, y.first.generation, y.second.index, y.second.generation);
  };
  // Events go out in creation order of the pair; membership tests use a sorted copy.
  auto sortedNow = now;
  std::sort(sortedNow.begin(), sortedNow.end(), less);
  auto previous = std::move(contacts_);
  // The new contacts are stored before any event goes out, and the loops below walk local vectors,
  // so handlers can add or remove colliders without disturbing them.
  contacts_ = sortedNow;

  auto resolve = [](ObjectId id) -> Collider* {
    // The cast relies on contacts_ holding nothing but collider ids.
    auto* c = static_cast<Collider*>(ObjectTable::Resolve(id));
    return c && c->isActiveAndEnabled() ? c : nullptr;
  };
  // Exits first, for contacts that ended with both colliders still live (a disabled or destroyed one
  // ends its contacts silently).
  for (const auto& p : previous) {
    if (std::binary_search(sortedNow.begin(), sortedNow.end(), p, less)) continue;
    Collider* a = resolve(p.first);
    Collider* b = resolve(p.second);
    if (!a || !b) continue;
    Deliver(a, b, false);
    // Handlers of the first delivery may have disabled or destroyed either collider, so both are
    // looked up again before the other side is told.
    if ((a = resolve(p.first)) && (b = resolve(p.second))) Deliver(b, a, false);
  }
  for (const auto& p : now) {
    if (std::binary_search(previous.begin(), previous.end(), p, less)) continue;
    Collider* a = resolve(p.first);
    Collider* b = resolve(p.second);
    if (!a || !b) continue;
    Deliver(a, b, true);
    if ((a = resolve(p.first)) && (b = resolve(p.second))) Deliver(b, a, true);
  }
}

// ---- queries
int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, int layerMask) {
  auto w = PhysicsWorld::Get();
  if (!w || capacity <= 0) return 0;
  const float r2 = radius * radius;
  return w->Query(
      layerMask,
      [&](const PhysicsWorld::Entry& e) {
        if (e.sphere) {
          float r = e.radius + radius;
          return (e.centre - center).sqrMagnitude() <= r * r;
        }
        return SqrDistancePointBox(center, e.lo, e.hi) <= r2;
      },
      results, capacity);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
  auto w = PhysicsWorld::Get();
  if (!w) return {};
  // The count includes disabled colliders, so the buffer is large enough for any result and
  // nothing is cut off; the resize then trims it to the hits.
  std::vector<Collider*> out(static_cast<size_t>(w->count()));
  out.resize(static_cast<size_t>(OverlapSphereNonAlloc(center, radius, out.data(), w->count(), layerMask)));
  return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask) {
  auto w = PhysicsWorld::Get();
  if (!w) return {};
  std::vector<Collider*> out(static_cast<size_t>(w->count()));
  Vector3 lo = center - halfExtents, hi = center + halfExtents;
  int n = w->Query(
      layerMask,
      [&](const PhysicsWorld::Entry& e) {
        if (e.sphere) return SqrDistancePointBox(e.centre, lo, hi) <= e.radius * e.radius;
        return BoxesOverlap(lo, hi, e.lo, e.hi);
      },
      out.data(), w->count());
  out.resize(static_cast<size_t>(n));
  return out;
}

int Physics::colliderCount() {
  auto w = PhysicsWorld::Get();
  return w ? w->count() : 0;
}

}  // namespace engine
