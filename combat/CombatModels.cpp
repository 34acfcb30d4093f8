/*
 * Describes the field's models and effects as data and registers a factory for each under its key,
 * so that other code can create them by name. Build turns the picture tables into one CombatModel
 * list, which All keeps for the whole run; Find and the factories point into that list.
 * BuildModel, BuildEffect and BuildProjectile then assemble an object from its row. The animated
 * models share one AnimatorController, whose curves reach the sprite through a callback set in
 * BuildModel. The effect settings that a cat's attack reads later are also attached there.
 */
#include "combat/CombatModels.h"

#include <map>
#include <memory>

#include "combat/SkillController.h"
#include "engine/physics/Collider.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/EnumNames.h"
#include "foundation/FxManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/Pooling.h"
#include "ui/SwordPos.h"

namespace {
using Kind = CombatModel::Kind;

// Pictures of the field (content/art, see its CREDITS): the five cat species, the monster kinds and bosses
// by region, the hero's costumes and swords.
const char* const kCatPictures[] = {"cat_orange", "cat_grey_tabby", "cat_siamese", "cat_tuxedo", "cat_black"};
const char* const kCostumePictures[] = {"hero_kid", "hero_man_blue", "hero_man_coat", "hero_king", "hero_girl",
                                        "hero_penguin"};
const char* const kSwordPictures[] = {"sword_broad", "sword_long", "sword_katana", "sword_spider"};

// Each pair is a template key and its picture. Keys must be unique, pictures need not be:
// Mob_IceBat and Mob_CaveBat both show mob_bat. A new row is enough to have the model built and
// registered.
const std::vector<std::pair<const char*, const char*>> kMonsterPictures = {
    {"Mob_SproutSlime", "mob_alien"},       {"Mob_FieldMouse", "mob_black_bug"},   {"Mob_ThornBeetle", "mob_ladybug"},
    {"Mob_Toadstool", "mob_mushroom"},      {"Mob_WoodWolf", "mob_stegosaurus"},   {"Mob_NightOwlet", "mob_owl"},
    {"Mob_MudSlime", "mob_snail"},          {"Mob_MarshLeech", "mob_caterpillar"}, {"Mob_Croaker", "mob_tree_frog"},
    {"Mob_Scorpion", "mob_scorpion"},       {"Mob_CactusGuard", "mob_mantis"},     {"Mob_SandSnake", "mob_lizard"},
    {"Mob_RockImp", "mob_spider"},          {"Mob_Vulture", "mob_crow"},           {"Mob_FireLizard", "mob_crawfish"},
    {"Mob_SnowHare", "mob_wasp"},           {"Mob_IceBat", "mob_bat"},             {"Mob_LittleYeti", "mob_monkey"},
    {"Mob_CaveBat", "mob_bat"},             {"Mob_CrystalCrab", "mob_crawfish"},   {"Mob_MoleMiner", "mob_pig"},
    {"Mob_SkeletonSoldier", "mob_spider"},  {"Mob_WrappedHorror", "mob_black_bug"}, {"Mob_Gargoyle", "mob_crow"},
    {"Mob_FireImp", "mob_alien"},           {"Mob_LavaSlime", "mob_snail"},        {"Mob_Salamander", "mob_lizard"},
    {"Mob_CloudSprite", "mob_wasp"},        {"Mob_Harpy", "mob_owl"},              {"Mob_WispGhost", "mob_mantis"},
};
const std::vector<std::pair<const char*, const char*>> kBossPictures = {
    {"Boss_GreatToad", "boss_frog"},       {"Boss_OldTreant", "boss_troll"},
    {"Boss_MarshHydra", "boss_blue_dino"}, {"Boss_DuneWormKing", "boss_long_neck"},
    {"Boss_CanyonGolem", "boss_robot"},    {"Boss_FrostBear", "boss_bear"},
    {"Boss_CrystalSpider", "boss_angry_spider"}, {"Boss_StoneKnight", "boss_lion"},
    {"Boss_MagmaDragon", "boss_tiger"},    {"Boss_StormKing", "boss_eagle"},
    // ---- dungeons: the candy dungeon's boss
    {"DungeonCandyBoss", "boss_troll"},
    // ---- dungeons: the damage-rank dungeon's boss
    {"DungeonRankBoss", "boss_robot"},
    // ---- class dungeon: its boss
    {"ClassBoss_01", "boss_lion"},
};
constexpr int kCatSpecies = 5;
// Indexed by species like kCatPictures, so species 1 and 3 get the projectile volley in
// BuildModel. The two arrays must stay in the same order.
const bool kAreaCats[kCatSpecies] = {false, true, false, true, false};  // the cat table's area species

// Cat keys join species and grade name, in the form cat_1_ followed by the grade. The grade loop
// stops one short of the enum's count, so its last value gets no model.
std::vector<CombatModel> Build() {
  std::vector<CombatModel> all;
  for (const auto& [key, picture] : kMonsterPictures) all.push_back({key, picture, Kind::Monster});
  for (const auto& [key, picture] : kBossPictures) all.push_back({key, picture, Kind::Boss});
  for (int species = 0; species < kCatSpecies; ++species)
    for (int grade = 0; grade < EnumCount<Dev::PetGradeType>() - 1; ++grade)
      all.push_back({"cat_" + std::to_string(species) + "_" + EnumToString(static_cast<Dev::PetGradeType>(grade)),
                     kCatPictures[species], Kind::Cat, kAreaCats[species]});
  // Pictures repeat when there are more costumes than pictures: costume 7 takes index 1,
  // hero_man_blue. The 6 here and the 4 below must match the lengths of their arrays, or entries
  // go unused or are read past the end.
  for (int c = 0; c < EnumCount<Dev::CharacterCostume>(); ++c)
    all.push_back({EnumToString(static_cast<Dev::CharacterCostume>(c)), kCostumePictures[c % 6], Kind::Hero});
  for (int s = 0; s < EnumCount<Dev::SwordCostume>(); ++s)
    all.push_back({EnumToString(static_cast<Dev::SwordCostume>(s)), kSwordPictures[s % 4], Kind::Sword});
  return all;
}

std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length, bool loop,
                                            std::vector<engine::AnimationClip::Curve> curves) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  clip->curves = std::move(curves);
  return clip;
}

// Rises from 0 to the peak at t0 and is back at 0 at t1, so t0 must lie between 0 and t1.
// Bounce(0.15f, -25, 0.4f) tilts to -25 at 0.15 seconds and is upright again at 0.4. Ending at 0
// means that the property needs no reset afterwards.
engine::AnimationCurve Bounce(float t0, float peak, float t1) {
  return engine::AnimationCurve({{0, 0}, {t0, peak}, {t1, 0}});
}

// Size of the picture in world units (before the object's scale) and its draw order.
engine::Vector2 SizeOf(Kind kind) {
  switch (kind) {
    case Kind::Monster: return {1.3f, 1.3f};
    case Kind::Boss: return {1.3f, 1.3f};  // the boss's model is scaled by its row's StageBossSize
    case Kind::Cat: return {1.1f, 1.1f};
    case Kind::Hero: return {1.2f, 1.9f};
    case Kind::Sword: return {0.5f, 1.3f};
  }
  // Reached only by a value outside the enum, as each named kind returns above.
  return {1, 1};
}

// The field effects the actors' settings name: a picture that shows for a moment and returns to its pool.
struct FieldEffect {
  const char* key;
  const char* picture;
  float size;
  engine::Color tint;
};
// One star picture serves several effects, told apart by size and tint. The factories keep
// pointers to these rows, so the array has to live as long as the registry does.
const FieldEffect kEffects[] = {
    {"fx_Master_cast_basic", "fx_star", 0.5f, {1, 1, 1, 0.8f}},
    {CombatModels::kHeroAtkFx, "fx_star", 1.1f, {1, 1, 1, 1}},
    {CombatModels::kHitFx, "fx_star", 0.7f, {1, 0.6f, 0.3f, 1}},
    {CombatModels::kCatAtkFx, "fx_star", 0.8f, {0.7f, 0.9f, 1, 1}},
    {"fx_critical_hit01", "fx_fireball", 0.9f, {1, 1, 1, 1}},
    {"FX_die", "fx_cloud", 1.4f, {1, 1, 1, 0.9f}},
    {"AngelAtkFx", "fx_star", 3, {1, 1, 0.6f, 0.9f}},
};
constexpr float kEffectSeconds = 0.35f;

engine::GameObject* BuildEffect(const FieldEffect& effect, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(effect.key, parent);
  // Kept inactive while the components are added and filled in, so that nothing runs half
  // configured; the last step switches it on. The other two builders follow the same order.
  go->SetActive(false);
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = effect.picture;
  sprite->size = {effect.size, effect.size};
  sprite->pivot = {0.5f, 0.5f};
  sprite->color = effect.tint;
  sprite->sortingOrder = 2;
  auto* back = go->AddComponent<Pooling>();
  back->poolingType = Pooling::PoolingType::Self;
  back->nextActTime = kEffectSeconds;
  go->SetActive(true);
  return go;
}

// A cat's skill projectile: flies to its target point and bursts there, touching monsters on the way.
engine::GameObject* BuildProjectile(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(CombatModels::kCatProjectileFx, parent);
  go->SetActive(false);
  // The same constant names the animator's skill state and one of its parameters, so changing its
  // text also changes this tag.
  go->SetTag(KeyUtil::SkillStateName);
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "fx_fireball";
  sprite->size = {0.5f, 0.7f};
  sprite->pivot = {0.5f, 0.5f};
  sprite->sortingOrder = 2;
  auto* trigger = go->AddComponent<engine::SphereCollider>(0.35f);
  // As a trigger it reports contact without pushing the monsters aside.
  trigger->isTrigger = true;
  auto* skill = go->AddComponent<SkillCAT_130_01>();
  // The skill gets its collider and its pooling by hand and must have both before the object is
  // activated. No return time is set here, unlike in BuildEffect, because a flight has no fixed
  // length.
  skill->_collider = trigger;
  skill->pooling = go->AddComponent<Pooling>();
  go->SetActive(true);
  return go;
}

engine::GameObject* BuildModel(const CombatModel& model, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(model.key, parent);
  go->SetActive(false);
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = model.picture;
  sprite->size = SizeOf(model.kind);
  // Swords draw above the other models, so the blade isn't hidden by the hero who holds it.
  sprite->sortingOrder = model.kind == Kind::Sword ? 1 : 0;
  go->AddComponent<Pooling>();
  // A sword is a still picture: it leaves here with a fixed tilt and gets neither an animator nor
  // effect settings.
  if (model.kind == Kind::Sword) {
    sprite->rotation = -30;
    go->SetActive(true);
    return go;
  }
  auto* animator = go->AddComponent<engine::Animator>();
  engine::Ref<engine::SpriteRenderer> spriteRef(sprite);
  // Carries the clips' curve values to the sprite by property name. A name not listed here, such
  // as localPosition.y of the Movement clip, changes nothing in this callback, so a new sprite
  // curve needs its own line. The sprite is held by handle because the callback could outlive it.
  animator->onProperty = [spriteRef](std::string_view property, float value) {
    engine::SpriteRenderer* s = spriteRef.get();
    if (!s) return;
    if (property == "alpha") s->alpha = value;
    if (property == "flash") s->flash = value;
    if (property == "rotation") s->rotation = value;
  };
  animator->SetController(CombatModels::Controller());
  if (model.kind == Kind::Hero) {
    // The anchor for the sword, a child of the hero's model so that it moves along with him.
    engine::GameObject* hand = engine::GameObject::Create("SwordTr", &go->transform());
    hand->transform().SetLocalPosition({0.45f, 0.7f, -0.05f});
    go->AddComponent<SwordPos>()->SwordTr = &hand->transform();
  }
  if (model.kind == Kind::Monster || model.kind == Kind::Boss || model.kind == Kind::Cat) {
    // The attack effect settings of the model: a monster's hit shows at the hero; a cat strikes with its
    // attack effect, and the species that hit an area fire a volley of three projectiles.
    engine::GameObject* fxObject = engine::GameObject::Create("FxManager", &go->transform());
    auto* fx = fxObject->AddComponent<FxManager>();
    fx->atkHitFxKey = CombatModels::kHitFx;
    if (model.kind == Kind::Cat) {
      fx->atkFxKey = CombatModels::kCatAtkFx;
      fx->offset = {1.2f, 0.6f, 0};
      // Overrides the direct-strike settings above. The offset shrinks from 1.2 to 0.3 because it
      // now marks where a projectile leaves the cat, not where a blow lands. fxCounts also divides
      // the damage in Ie_Indirect_Attack_Fx, so raising it gives more but weaker shots: 90 is 3
      // times 30, or 5 times 18.
      if (model.areaAttack) {
        fx->atkType = AtkType::indirectAttack;
        fx->fxPositionType = FxPositionType::MyPosition;
        fx->projectileFxKey = CombatModels::kCatProjectileFx;
        fx->fxCounts = 3;
        fx->offset = {0.3f, 0.6f, 0};
        fx->isfxStartPosRandom = true;
      }
    }
  }
  go->SetActive(true);
  return go;
}
}  // namespace

// Built on the first call and never changed afterwards, which keeps the element pointers in Find
// and Register valid.
const std::vector<CombatModel>& CombatModels::All() {
  static const std::vector<CombatModel> all = Build();
  return all;
}

const CombatModel* CombatModels::Find(std::string_view key) {
  // std::less<> lets a string_view be looked up without making a string first. emplace keeps the
  // first entry if a key occurs twice. An unknown key gives null, which callers have to expect.
  static const std::map<std::string, const CombatModel*, std::less<>> byKey = [] {
    std::map<std::string, const CombatModel*, std::less<>> m;
    for (const CombatModel& model : All()) m.emplace(model.key, &model);
    return m;
  }();
  auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : it->second;
}

// One controller for all models is enough, since it is const and holds only states and rules; each
// model's Animator is its own component.
std::shared_ptr<const engine::AnimatorController> CombatModels::Controller() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{KeyUtil::SpeedStateName, engine::AnimatorParameterType::Float},
                     {KeyUtil::SkillStateName, engine::AnimatorParameterType::Int},
                     {KeyUtil::AttackStateName, engine::AnimatorParameterType::Trigger},
                     {"Angel", engine::AnimatorParameterType::Bool}};
    engine::AnimatorLayer layer;
    layer.defaultState = KeyUtil::MovementStateName;
    // Movement holds alpha at 1 and rotation at 0 with constant curves. That undoes the tilt to 90
    // and the fade to 0.2 left by Death when a pooled model is used again; without them it would
    // come back lying down and faint.
    layer.states = {
        {KeyUtil::MovementStateName, Clip("Movement", 0.6f, true, {{"localPosition.y", Bounce(0.3f, 0.12f, 0.6f)},
                                                        {"alpha", engine::AnimationCurve::Constant(0, 0.6f, 1)},
                                                        {"rotation", engine::AnimationCurve::Constant(0, 0.6f, 0)}})},
        {KeyUtil::AttackStateName,
         Clip("Attack", 0.4f, false, {{"rotation", Bounce(0.15f, -25, 0.4f)}, {"flash", Bounce(0.1f, 0.3f, 0.4f)}})},
        {KeyUtil::SkillStateName, Clip("Skill", 0.8f, false, {{"flash", Bounce(0.4f, 0.8f, 0.8f)}})},
        {KeyUtil::DeathStateName,
         Clip("Death", kDeathLength, false,
              {{"rotation", engine::AnimationCurve::Linear(0, 0, kDeathLength, 90)},
               {"alpha", engine::AnimationCurve::Linear(0, 1, kDeathLength, 0.2f)}})},
    };
    const engine::AnimatorCondition attack{engine::AnimatorCondition::If, KeyUtil::AttackStateName, 0};
    // Only Movement answers the attack trigger. Attack and Skill go back after one full clip, 0.4
    // and 0.8 seconds. No transition leads into Skill, so IeAngelAttack enters it with Play, and
    // none leads out of Death, so a dead model holds its last pose.
    layer.transitions = {
        {KeyUtil::MovementStateName, KeyUtil::AttackStateName, {attack}, false, 1},
        {KeyUtil::AttackStateName, KeyUtil::MovementStateName, {}, true, 1},
        {KeyUtil::SkillStateName, KeyUtil::MovementStateName, {}, true, 1},
    };
    c->layers.push_back(std::move(layer));
    return c;
  }();
  return controller;
}

// Names the templates that Register adds besides the models. The projectile isn't in kEffects and
// is added by hand in both places, so the two must be kept in step.
std::vector<std::string> CombatModels::EffectKeys() {
  std::vector<std::string> keys;
  for (const FieldEffect& effect : kEffects) keys.emplace_back(effect.key);
  keys.emplace_back(kCatProjectileFx);
  return keys;
}

// Stores factories only; objects are built when a key is asked for. The captured pointers lead
// into kEffects and the list in All, both of which last until the program ends.
void CombatModels::Register() {
  for (const FieldEffect& effect : kEffects) {
    const FieldEffect* e = &effect;
    engine::TemplateRegistry::Register(effect.key, [e](engine::Transform* parent) { return BuildEffect(*e, parent); });
  }
  engine::TemplateRegistry::Register(kCatProjectileFx, [](engine::Transform* parent) { return BuildProjectile(parent); });
  for (const CombatModel& model : All()) {
    const CombatModel* m = &model;
    engine::TemplateRegistry::Register(model.key, [m](engine::Transform* parent) { return BuildModel(*m, parent); });
  }
}
