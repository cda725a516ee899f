#pragma once
// Alert rows and horse references that one screen lists. Nothing in the game
// adds to it, so it is always read empty; it is cleared when that screen is
// left and at exit.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class horseAlertList {
  public:
    static constexpr int rowCapacity = 1000;

    struct row {
        std::optional<std::string> text;
        int values[3] = {};
        std::uint8_t bytes[2] = {};
    };

    void clear();
    // Row n (1..row count): its text, with its values written out; null and
    // nothing written outside that range.
    const char* getRow(int n, int values[3], std::uint8_t bytes[2]) const;
    // The id of horse n (1..horse count), 0 outside.
    int horseId(int n) const;

    int rowCount = 0;
    int horseCount = 0;
    std::vector<row> rows = std::vector<row>(rowCapacity + 1);
    std::vector<int> horseIds;
};

extern horseAlertList theHorseAlertList;
