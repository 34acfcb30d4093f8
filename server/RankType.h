#pragma once
// The three player rankings.

enum class RankType : int { Stage = 0, Damage = 1, Cat = 2 };
