#pragma once
// The world's memory of races: a card for every race run (at most 1300, the
// oldest dropped first), searches over them, the history of showcase races
// that lasts the whole game, and the detail files that let a captured race be
// replayed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/form_card.h"
#include "world/race_replay_record.h"

class course;
class imageReader;
class imageWriter;

class gFormBook {
public:
    static constexpr int capacity = 1300;

    gFormBook();
    ~gFormBook();
    gFormBook(const gFormBook&) = delete;
    gFormBook& operator=(const gFormBook&) = delete;

    // Empties the book and its counters; the showcase history stays.
    void reset();
    // Frees every card and the history (a destroyed game).
    void clear();
    void deleteAllCards();
    void clearHistory();
    // Points every card and history copy at the course map gives for its
    // own (before the courses a card points at are freed).
    void repointCourses(const std::function<course*(course*)>& map);

    int cardCount() const { return count; }
    formCard* card(int n) const { return n >= 1 && n <= count ? cards[n].get() : nullptr; }

    // A new empty card for the race in record; the oldest card goes when
    // the book is full.
    bool addFormCard(const raceReplayRecord& record);
    // Records the finished race in record (its meeting and race set) run on
    // layout; dnf[i] is 1 for a runner that met a race incident.
    bool recordRace(course* layout, const raceReplayRecord& record, const std::uint8_t* dnf);
    // The stewards disqualified the winner of the race just recorded: the
    // newest card and, for a showcase race, its history copy put it last.
    void disqualifyWinner();
    static void sortRunners(const raceReplayRecord& record, std::int32_t* order,
                            const std::uint8_t* dnf);

    formCard* selectNewestCard() { return selectCard(count); }
    formCard* selectCard(int n);
    formCard* selectSearchResult(int k);
    formCard* currentCard() const { return current; }
    int currentIndex() const { return currentNumber; }
    // Year index of the last card dropped, its day of the year in day.
    int oldestDate(int& day) const;
    int countTodaysCards() const;

    // The cards whose runners match; the result list is rebuilt. Returns the
    // number of results.
    int searchFormBook(const char* name1, const char* name2, int raceFilter, int positionFilter,
                       int distance, bool prefix, int serialKey, int discipline);
    int searchResultCount() const { return resultCount; }
    int searchResult(int k) const { return k >= 1 && k <= resultCount ? results[k] : 0; }
    int runnerByHorseRef(int k, int horseId);
    // The comment line of runner r of the current card (empty without one).
    void formLineText(std::string& text, int runner) const;
    int runnerByName(int k, const char* name);

    // From the newest card down to card 2, the n-th in which the horse ran as
    // the same horse, its finishing position in position.
    formCard* findHorseRun(int horseId, int n, int& position);
    void setCardDate(int n, int day, int month, int year);

    void writeCard(imageWriter& out, int n) const;
    // Reads a card into slot 1 in place of card 1 and makes it current; the
    // card count stays as it was.
    bool readCardIntoFirstSlot(imageReader& in);
    void writeRaceDetail(imageWriter& out) const;
    bool readRaceDetail(imageReader& in);
    // A race file's card and race detail read into scratch objects, nothing
    // of the book touched; false when either is short or bad.
    static bool readCardAndDetail(imageReader& in, std::unique_ptr<formCard>& card,
                                  raceReplayRecord& detail);
    // Puts them in place of card 1 and the loaded detail, card 1 current; the
    // card count stays as it was.
    void commitFirstCard(std::unique_ptr<formCard> card, const raceReplayRecord& detail);

    // "<user folder>saves/fbr/<slot>/<year>_<day>_<course>_<race>.r".
    static std::string detailFilePath(const formCard& c);
    bool writeDetailFile(formCard& c, const raceReplayRecord& record);
    // False when the file does not open, is not a detail record or does not
    // belong to the card; otherwise, unless probing, loads it.
    bool readDetailFile(const formCard& c, bool probe);
    bool detailFileExists(const formCard& c) { return readDetailFile(c, true); }
    bool loadCurrentDetail() { return current != nullptr && readDetailFile(*current, false); }
    bool deleteDetailFile(const formCard& c);
    void restoreReplayEvents();
    raceReplayRecord& detailRecord() { return *detail; }

    // The showcase race history, oldest first.
    int historyCount() const { return static_cast<int>(history.size()); }
    formCard* showcaseCardAt(int i, bool& exists);
    formCard* findShowcaseCard(int yearIndex, int showcaseNumber, bool& exists);
    formCard* nthLatestShowcaseCard(int showcaseNumber, int n, bool& exists);
    formCard* latestShowcaseCard(int showcaseNumber);
    int historyCursor() const { return cursor; }
    int countFavouriteWins(int showcaseNumber, int& runnings, int& favouriteWins) const;
    bool raceHistoryRecord(int trainerId, int showcaseNumber, int& wins, int& runners) const;

private:
    formCard* makeCurrentHistory(int i, bool& exists);
    void keepShowcaseCopy(const formCard& c, course* layout);

    int count = 0;
    std::unique_ptr<formCard> cards[capacity + 1];
    int resultCount = 0;
    int results[capacity + 1] = {};
    int currentNumber = 0;
    int droppedDay = 0;
    int droppedYear = 0;
    std::unique_ptr<raceReplayRecord> detail;
    int cursor = 0;
    formCard* current = nullptr;
    std::vector<std::unique_ptr<formCard>> history;
    formCard* newestShowcaseCopy = nullptr;  // the copy of the race recorded last
};

extern gFormBook theFormBook;
