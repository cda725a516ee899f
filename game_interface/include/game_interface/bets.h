#pragma once
// Bet types as the bet commands and queries take them. Types 2 and 4 are two
// bets each and cost twice the stake.

namespace betKind {
inline constexpr int win = 1;
inline constexpr int eachWay = 2;
inline constexpr int forecast = 3;
inline constexpr int reverseForecast = 4;
inline constexpr int winMultiple = 5;
inline constexpr int eachWayMultiple = 6;
}  // namespace betKind
