#pragma once
// Horses of past games that the horse list screens show: two groups, each
// with a first and a second list of up to 100 entries, read from the user's
// "saves\atg.dat" when a game is created. The game never writes that file.

#include <array>
#include <cstdint>
#include <memory>

namespace gc {
class horse;
}

struct savedHorseEntry {
    static constexpr std::size_t headerSize = 60;

    char caption[12] = {};
    std::int32_t year = 0;  // of the game, shown as 2007 + n; 0 the current year
    char secondCaption[31] = {};
    std::uint8_t flag = 0;
    std::uint8_t byteValue = 0;
    std::int32_t value = 0;
    std::uint8_t flaggedValue = 0;  // shown only when flag is set
    std::unique_ptr<gc::horse> pHorse;
};

class savedHorseTables {
  public:
    static constexpr int groups = 2;
    static constexpr int listSize = 100;

    savedHorseTables();
    ~savedHorseTables();
    savedHorseTables(const savedHorseTables&) = delete;
    savedHorseTables& operator=(const savedHorseTables&) = delete;

    void reset();
    // Empties the tables and reads atg.dat from the user folder: false when it
    // cannot be opened, or when it is short or holds more than 100 entries in
    // a list (the tables then stay empty).
    bool load(const char* userFolder);

    // Group 0..1, entry 1..100; null outside those.
    savedHorseEntry* entry(int group, int n);
    savedHorseEntry* secondListEntry(int group, int n);
    // Rows 1..100 the first list, 101..200 the second.
    savedHorseEntry* entryByRow(int group, int row);
    int firstCount(int group) const;
    int secondCount(int group) const;

  private:
    struct list {
        std::array<savedHorseEntry, listSize + 1> entries;
        int count = 0;
    };
    struct tables {
        list first[groups];
        list second[groups];
    };
    std::unique_ptr<tables> lists;
};

extern savedHorseTables theSavedHorseTables;
