#include "Curves.h"

const Curves& DefaultCurves() {
  static const Curves c = [] {
    Curves v;
    v.regions = {
        {"Meadow", "초록 들판", "Green Meadow", {"Mob_SproutSlime", "Mob_FieldMouse", "Mob_ThornBeetle"}, "Boss_GreatToad",
         "ground_grass", "field_sky"},
        {"Woods", "속삭이는 숲", "Whispering Woods", {"Mob_Toadstool", "Mob_WoodWolf", "Mob_NightOwlet"}, "Boss_OldTreant",
         "ground_grass_woods", "field_sky_woods"},
        {"Marsh", "안개 늪", "Misty Marsh", {"Mob_MudSlime", "Mob_MarshLeech", "Mob_Croaker"}, "Boss_MarshHydra",
         "ground_grass_marsh", "field_sky_marsh"},
        {"Dunes", "모래 언덕", "Sand Dunes", {"Mob_Scorpion", "Mob_CactusGuard", "Mob_SandSnake"}, "Boss_DuneWormKing",
         "ground_grass_dunes", "field_sky_dunes"},
        {"Canyon", "붉은 협곡", "Red Canyon", {"Mob_RockImp", "Mob_Vulture", "Mob_FireLizard"}, "Boss_CanyonGolem",
         "ground_grass_canyon", "field_sky_canyon"},
        {"Snowfield", "눈꽃 설원", "Snowfield", {"Mob_SnowHare", "Mob_IceBat", "Mob_LittleYeti"}, "Boss_FrostBear",
         "ground_grass_snowfield", "field_sky_snowfield"},
        {"Cave", "수정 동굴", "Crystal Cave", {"Mob_CaveBat", "Mob_CrystalCrab", "Mob_MoleMiner"}, "Boss_CrystalSpider",
         "ground_grass_cave", "field_sky_cave"},
        {"Ruins", "잊힌 유적", "Forgotten Ruins", {"Mob_SkeletonSoldier", "Mob_WispGhost", "Mob_WrappedHorror"}, "Boss_StoneKnight",
         "ground_grass_ruins", "field_sky_ruins"},
        {"Volcano", "불꽃 화산", "Ember Volcano", {"Mob_LavaSlime", "Mob_FireImp", "Mob_Salamander"}, "Boss_MagmaDragon",
         "ground_grass_volcano", "field_sky_volcano"},
        {"Sky", "구름 성", "Cloud Castle", {"Mob_CloudSprite", "Mob_Harpy", "Mob_Gargoyle"}, "Boss_StormKing",
         "ground_grass_sky", "field_sky_sky"},
    };
    // A fresh hero (attack 10 every two seconds, 100 hit points, no cats) fells a first-region monster
    // with one blow for the first stages and its boss well inside the time limit; from about the tenth
    // stage monsters take two blows and from the fifteenth the boss outlasts the limit, so progress
    // there asks for bought attack.
    v.stage.mobHp = 7;
    v.stage.mobAtk = 1.5;
    return v;
  }();
  return c;
}
