#pragma once
// The jockey's report on his last ride on a player's horse.

inline constexpr int rideReportTextLength = 300;

struct jockeyRideReport {
    char heading[rideReportTextLength] = {};
    char comment[rideReportTextLength] = {};
    const char* error = nullptr;  // null when the report is filled
};
