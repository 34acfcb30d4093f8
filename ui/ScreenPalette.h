#pragma once
// The colours the full screens share, so the growth, class and costume screens read as one game.

#include "engine/core/Math.h"

namespace palette {
inline constexpr engine::Color kScreenBack{0.09f, 0.1f, 0.16f, 0.97f};  // behind a full screen
inline constexpr engine::Color kRow{0.17f, 0.2f, 0.3f, 1};              // a row or a card on it
inline constexpr engine::Color kOn{0.95f, 0.72f, 0.2f, 1};              // the chosen tab or step, a set lock
inline constexpr engine::Color kOff{0.35f, 0.37f, 0.45f, 1};            // a step not chosen, a thing owned
inline constexpr engine::Color kSpend{0.2f, 0.62f, 0.3f, 1};            // a button that spends goods
inline constexpr engine::Color kSpecial{0.55f, 0.3f, 0.75f, 1};         // an entry or an event reward
inline constexpr engine::Color kGoldText{0.98f, 0.8f, 0.25f, 1};        // numbers that stand out
}  // namespace palette
