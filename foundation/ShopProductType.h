#pragma once
// The shop's products. A member's name is the product's key in the back end's "Shop" record, its id in the
// platform's store and the catalogue item its purchase grants.

#include "foundation/EnumNames.h"

GAME_ENUM(ShopProductType, package_cat_ur_001, package_slot_machine_coin_001, package_ring_001, package_dungeon_001,
          gem_001, gem_002, gem_003, gem_004, SlotMachineCoin_001, SlotMachineCoin_002, SlotMachineCoin_003,
          GoldDungeonTicket_001, CandyDungeonTicket_001, RouletteCoinDungeonTicket_001, RankDungeonTicket_001,
          stage_pass_01, lv_up_pass_01, slot_machine_coin_pass_01, mob_pass_01, package_bless_ad_001,
          package_optiondice_001, package_zuveduzad_ad_001, package_auto_angel_ring_001, package_day_gold_200_001,
          scout_time_pass_01, double_booster_01, package_day_gold_100_101, package_cat_s_001, package_cat_r_001,
          package_cat_sr_001)
