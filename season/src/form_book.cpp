/*
 * Keeps the results of run races as numbered cards, oldest at 1, beside a separate list of
 * showcase copies and one detailed replay record. recordRace() appends a card, pushes the oldest
 * out of a full book and, while detail capture is on, writes the replay to a file named after the
 * card. Lookups that select a card leave it in current, which formLineText() and writeCard() with
 * number 0 then read. searchFormBook() stores card numbers, not pointers, so its results hold only
 * until a dropped card shifts the numbers.
 */
#include "season/form_book.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <system_error>

#include "season/app_services.h"
#include "race/race_comments.h"
#include "season/name_store.h"
#include "util/host_path.h"
#include "util/text_format.h"
#include "util/binary_image.h"
#include "util/file_bytes.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_recorder.h"
#include "world/racing_rules.h"

gFormBook theFormBook;

namespace {

// The name compared for a search: cut to the other text's length for a
// prefix search; case is ignored.
bool namesMatch(const char* name, const char* wanted, bool prefix) {
    if (name == nullptr || wanted == nullptr) return false;
    if (prefix) return strncasecmp(name, wanted, std::strlen(wanted)) == 0;
    return strcasecmp(name, wanted) == 0;
}

// A reference of 0 means that no name was stored for this runner.
const char* storedName(const formCard& c, int runner) {
    const int ref = c.nameRefs[runner];
    return ref != 0 ? theNameStore.name(ref) : nullptr;
}

// Tells whether the horse a card points to still has the serial noted at the race. Serial 300 is
// kept as 44, so serials that lie 256 apart compare as equal.
bool sameHorse(const gc::horse* h, const formCard& c, int runner) {
    // The card keeps the serial's low byte only.
    return h != nullptr && (h->serial & 0xff) == c.serials[runner];
}

// A detail file is a replay record with its recorder block: far below this.
constexpr long largestDetailFile = 16L * 1024 * 1024;

bool readDetailBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return readFileBytes(path, bytes, largestDetailFile);
}

// The book's folder is made on its first write.
bool writeDetailBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // With an error code passed in, a folder that cannot be made does not throw here; the write
    // below decides the result.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return writeFileReplacing(path, bytes);
}

// A detail record belongs to a card when it describes the same field and
// distance with the same finish.
bool recordMatchesCard(const raceReplayRecord& r, const formCard& c) {
    if (!c.pRaceDetails || r.runnerCount != c.pRaceDetails->runners ||
        r.furlongs != c.pRaceDetails->distance || r.winnerTimeMs != c.winnerTimeMs)
        return false;
    for (int i = 1; i <= r.runnerCount && i < runnerSlots; ++i) {
        if (r.finishTotals[i] != c.finishTotals[i]) return false;
    }
    return true;
}

}  // namespace

// The replay record is allocated once here and not in reset(), so the other methods copy into it
// without a null test.
gFormBook::gFormBook() : detail(std::make_unique<raceReplayRecord>()) { reset(); }

gFormBook::~gFormBook() = default;

// Empties the numbered cards and the date of the last dropped card, but leaves the showcase
// history alone; clear() is the call that wipes both.
void gFormBook::reset() {
    count = 0;
    resultCount = 0;
    currentNumber = 0;
    current = nullptr;
    cursor = 0;
    droppedDay = 0;
    droppedYear = 0;
    // The book owns its cards, so an emptied slot frees its card too.
    for (auto& slot : cards) slot.reset();
}

void gFormBook::clear() {
    deleteAllCards();
    clearHistory();
    reset();
}

// Cards and showcase copies each hold their own plain course pointer. Both sets have to be
// remapped when courses are replaced, as detailFilePath() reads the course id through them.
void gFormBook::repointCourses(const std::function<course*(course*)>& map) {
    for (auto& slot : cards)
        if (slot && slot->pCourse != nullptr) slot->pCourse = map(slot->pCourse);
    for (auto& copy : history)
        if (copy && copy->pCourse != nullptr) copy->pCourse = map(copy->pCourse);
}

void gFormBook::deleteAllCards() {
    for (auto& slot : cards) slot.reset();
    count = 0;
    current = nullptr;
}

void gFormBook::clearHistory() {
    history.clear();
    // This pointer leads into the history just freed, so it has to go with it.
    newestShowcaseCopy = nullptr;
}

bool gFormBook::addFormCard(const raceReplayRecord& record) {
    if (count >= capacity) {
        // Card 1 is the oldest. Its date and file have to be dealt with before the shift, because
        // moving card 2 into slot 1 frees it.
        const formCard& oldest = *cards[1];
        if (oldest.pRaceDetails) {
            droppedDay = oldest.pRaceDetails->day;
            droppedYear = oldest.pRaceDetails->year;
        }
        if (oldest.hasDetailFile != 0) deleteDetailFile(oldest);
        // With room for three cards, 2 and 3 would become 1 and 2, and the new card would take
        // slot 3.
        for (int n = 1; n < capacity; ++n) cards[n] = std::move(cards[n + 1]);
        count = capacity - 1;
    }
    auto c = std::make_unique<formCard>();
    // The card gets its own copy of the race details, so later changes to the record do not reach
    // it.
    c->pRaceDetails = std::make_unique<raceDetails>();
    if (record.pRaceDetails != nullptr) *c->pRaceDetails = *record.pRaceDetails;
    count += 1;
    cards[count] = std::move(c);
    current = cards[count].get();
    currentNumber = count;
    // recordRace() later fills the recorder from the live one, so the record must have one even if
    // the source came without.
    if (raceDetailCapture()) {
        detail->copyFrom(record);
        if (!detail->pRecorder) detail->pRecorder = std::make_unique<raceRecorder>();
    }
    return true;
}

void gFormBook::sortRunners(const raceReplayRecord& record, std::int32_t* order,
                            const std::uint8_t* dnf) {
    // Without flags an all-zero table takes their place, so rankRunners() gets a real array either
    // way.
    const std::uint8_t none[runnerSlots] = {};
    rankRunners(record.finishTotals, dnf != nullptr ? dnf : none, record.runnerCount, order);
}

bool gFormBook::recordRace(course* layout, const raceReplayRecord& record,
                           const std::uint8_t* dnf) {
    // Tested before addFormCard(), so a record that cannot be used neither adds a blank card nor
    // pushes out an old one.
    if (record.pRaceDetails == nullptr || record.pMeeting == nullptr) return false;
    addFormCard(record);
    // Cleared for each race: otherwise disqualifyWinner() after a showcase race could still change
    // the copy of an earlier one.
    newestShowcaseCopy = nullptr;
    const raceDetails& race = *record.pRaceDetails;
    const meeting& m = *record.pMeeting;
    const int going = race.layout == 1 ? m.linkedGoing : m.mainGoing;
    current->fillFromRace(record, race, layout, going, m.nextRace, dnf);
    // Stays 0 until the file is really written, since deleteDetailFile() does nothing for a card
    // without this mark.
    current->hasDetailFile = 0;
    if (raceDetailCapture()) {
        if (!detail->pRecorder) detail->pRecorder = std::make_unique<raceRecorder>();
        detail->pRecorder->copyFrom(&liveRaceRecorder);
        // The card remembers its file so that dropping the card removes it.
        if (writeDetailFile(*current, *detail)) current->hasDetailFile = 1;
    }
    // Comes last because the copy is a clone of the finished card; made earlier, it would lack the
    // result.
    if (race.showcaseNumber != 0) keepShowcaseCopy(*current, layout);
    return true;
}

// Works on the newest card, so it has to be called before another race is recorded. A showcase
// race exists twice, as card and as copy, and both must change to stay in agreement.
void gFormBook::disqualifyWinner() {
    formCard* newest = card(count);
    if (newest == nullptr) return;
    newest->moveWinnerLast();
    if (newest->pRaceDetails && newest->pRaceDetails->showcaseNumber != 0 && newestShowcaseCopy != nullptr)
        newestShowcaseCopy->moveWinnerLast();
}

// The clone lives on in the history after the numbered card has been dropped from a full book. Its
// file mark is cleared because the file belongs to the numbered card and is removed with it.
void gFormBook::keepShowcaseCopy(const formCard& c, course* layout) {
    auto copy = c.clone();
    copy->pCourse = layout;
    copy->schedule = static_cast<std::uint8_t>(theWorld.schedule);
    copy->hasDetailFile = 0;
    // Taken before the move. The card itself stays where it is when the history grows, as only the
    // owning pointers are moved.
    newestShowcaseCopy = copy.get();
    history.push_back(std::move(copy));
}

// A number outside 1 to count gives null and leaves the current card as it was.
formCard* gFormBook::selectCard(int n) {
    if (n < 1 || n > count) return nullptr;
    current = cards[n].get();
    currentNumber = n;
    return current;
}

formCard* gFormBook::selectSearchResult(int k) { return selectCard(searchResult(k)); }

// Gives the date of the last card pushed out of a full book; both values are 0 if none has been
// since reset().
int gFormBook::oldestDate(int& day) const {
    day = droppedDay;
    return droppedYear;
}

// Day 365 stays 365 and day 366 becomes 1. Cards are in the order they were added, so counting
// runs back from the newest and stops at the first card of another day.
int gFormBook::countTodaysCards() const {
    // The running day number wraps to a day of the year, as races store it.
    const int today = theWorld.today > 0 ? (theWorld.today - 1) % 365 + 1 : theWorld.today;
    int n = 0;
    for (int k = count; k >= 1; --k) {
        if (!cards[k]->pRaceDetails || cards[k]->pRaceDetails->day != today) break;
        ++n;
    }
    return n;
}

// Collects the numbers of the matching cards, lowest first. A filter of 0 lets everything through.
// One name finds cards with that horse; two names find cards on which two runners match. A
// serialKey other than 0 compares the stored names and serials instead of those of the live horse.
int gFormBook::searchFormBook(const char* name1, const char* name2, int raceFilter,
                              int positionFilter, int distance, bool prefix, int serialKey,
                              int discipline) {
    resultCount = 0;
    // An empty first name leaves nothing to compare with: no card matches.
    if (count == 0 || name1 == nullptr || name1[0] == '\0') return 0;
    const bool twoNames = name2 != nullptr && name2[0] != '\0';
    for (int k = 1; k <= count; ++k) {
        const formCard& c = *cards[k];
        if (!c.pRaceDetails) continue;
        const raceDetails& race = *c.pRaceDetails;
        if (raceFilter != 0 && !racingRules::matchesRaceFilter(raceFilter, race)) continue;
        if (distance != 0 && race.distance != distance) continue;
        // Discipline 1 keeps courses of kind 0, discipline 2 keeps the other kinds, and other
        // values keep both.
        if (discipline == 1 && c.courseKind() != 0) continue;
        if (discipline == 2 && c.courseKind() == 0) continue;
        const int n = c.runnerCount();
        int matchedAt = 0;
        int found = 0;
        // Runs through the field in finishing order, so j is the finishing position and matchedAt
        // can go straight to the position filter.
        for (int j = 1; j <= n && j < runnerSlots && matchedAt == 0; ++j) {
            const int r = c.finishOrder[j];
            if (r < 1 || r > n) continue;
            const gc::horse* h = race.pHorseRef[r];
            const char* name = serialKey != 0 ? storedName(c, r) : (h != nullptr ? h->name() : nullptr);
            if (!twoNames) {
                if (!namesMatch(name, name1, prefix)) continue;
                const bool serialOk = serialKey != 0 ? c.serials[r] == serialKey : sameHorse(h, c, r);
                if (serialOk) matchedAt = j;
                continue;
            }
            const bool counts = namesMatch(name, name1, prefix) ||
                                (h != nullptr && namesMatch(h->name(), name2, prefix));
            if (!counts) continue;
            // The position kept is that of the second match, the one further back. The count
            // equals 2 only once, so if that runner fails the serial test the card is not a match.
            if (++found == 2 && sameHorse(h, c, r)) matchedAt = j;
        }
        if (matchedAt == 0) continue;
        // placing() counts one lower than the filter: a filter of 1 asks for a placing of 0.
        if (positionFilter != 0 &&
            racingRules::placing(matchedAt, n, race.raceType) + 1 != positionFilter)
            continue;
        results[++resultCount] = k;
    }
    return resultCount;
}

// Takes a search result number, not a card number, and makes that card current even when the horse
// is not on it. 0 means not found.
int gFormBook::runnerByHorseRef(int k, int horseId) {
    const formCard* c = selectSearchResult(k);
    if (c == nullptr) return 0;
    for (int r = 1; r <= c->runnerCount() && r < runnerSlots; ++r) {
        const gc::horse* h = c->pRaceDetails->pHorseRef[r];
        if (h != nullptr && h->id == horseId) return r;
    }
    return 0;
}

// Compares with the stored name and minds upper and lower case, unlike the search itself.
int gFormBook::runnerByName(int k, const char* name) {
    const formCard* c = selectSearchResult(k);
    if (c == nullptr || name == nullptr) return 0;
    for (int r = 1; r <= c->runnerCount() && r < runnerSlots; ++r) {
        const char* stored = storedName(*c, r);
        if (stored != nullptr && std::strcmp(stored, name) == 0) return r;
    }
    return 0;
}

void gFormBook::formLineText(std::string& text, int runner) const {
    text.clear();
    if (current == nullptr || runner < 1 || runner > current->runnerCount() || runner >= runnerSlots)
        return;
    runnerCommentText(text, current->runnerCommentIds[runner]);
}

// Goes back from the newest card to card 2, so n = 1 is the latest run found and n = 2 the one
// before it. The position is set only when a run is returned.
formCard* gFormBook::findHorseRun(int horseId, int n, int& position) {
    int seen = 0;
    for (int k = count; k >= 2; --k) {
        formCard& c = *cards[k];
        for (int r = 1; r <= c.runnerCount() && r < runnerSlots; ++r) {
            const gc::horse* h = c.pRaceDetails->pHorseRef[r];
            if (h == nullptr || h->id != horseId || !sameHorse(h, c, r)) continue;
            if (++seen == n) {
                position = c.positionOf(r);
                return &c;
            }
            // A horse is counted once per card, so the rest of the field need not be looked at.
            break;
        }
    }
    return nullptr;
}

void gFormBook::setCardDate(int n, int day, int month, int year) {
    formCard* c = card(n);
    if (c == nullptr || !c->pRaceDetails) return;
    c->pRaceDetails->day = racingRules::dayOfYear(month, day);
    // Years are kept as an offset from 2007: 2010 is stored as 3.
    c->pRaceDetails->year = year - 2007;
}

void gFormBook::writeCard(imageWriter& out, int n) const {
    const formCard* c = n == 0 ? current : card(n);
    if (c != nullptr) c->save(out, 0);
}

// Replaces card 1 without touching count. In an empty book selectCard(1) still gives null, so the
// loaded card is reached through current.
bool gFormBook::readCardIntoFirstSlot(imageReader& in) {
    auto c = std::make_unique<formCard>();
    if (!c->load(in, 1)) return false;
    // The card read is the one the caller goes on to show.
    cards[1] = std::move(c);
    current = cards[1].get();
    currentNumber = 1;
    return true;
}

void gFormBook::writeRaceDetail(imageWriter& out) const { detail->save(out); }

bool gFormBook::readRaceDetail(imageReader& in) { return detail->load(in); }

// First half of a load in two steps: card and detail are read, in that order, without touching the
// book. commitFirstCard() then puts both in place, so a bad image leaves the old pair intact.
bool gFormBook::readCardAndDetail(imageReader& in, std::unique_ptr<formCard>& card,
                                  raceReplayRecord& scratchDetail) {
    auto c = std::make_unique<formCard>();
    if (!c->load(in, 1) || !scratchDetail.load(in)) return false;
    card = std::move(c);
    return true;
}

void gFormBook::commitFirstCard(std::unique_ptr<formCard> c, const raceReplayRecord& scratchDetail) {
    if (!c) return;
    cards[1] = std::move(c);
    current = cards[1].get();
    currentNumber = 1;
    detail->copyFrom(scratchDetail);
}

// Year 3, day 120, course 7 and race 2 in slot 1 give saves\fbr\1\3_120_7_2.r. The card is not
// told its path, so changing one of these values after the file is written leads to another name.
// The user folder has to end in a separator, as none is added.
std::string gFormBook::detailFilePath(const formCard& c) {
    char path[400];
    const int year = c.pRaceDetails ? c.pRaceDetails->year : 0;
    const int day = c.pRaceDetails ? c.pRaceDetails->day : 0;
    const int courseId = c.pCourse != nullptr ? c.pCourse->id() : 0;
    formatTextBounded(path, sizeof path, "%ssaves\\fbr\\%i\\%i_%i_%i_%i.r", userFolder(),
                      formBookSlot(), year, day, courseId, c.raceNumber);
    return hostPath(path);
}

bool gFormBook::writeDetailFile(formCard& c, const raceReplayRecord& record) {
    imageWriter out;
    record.save(out);
    return writeDetailBytes(detailFilePath(c), out.data());
}

// Loads into a scratch record first, so a damaged file or one from another race leaves the detail
// record unchanged. With probe set, the file is only checked.
bool gFormBook::readDetailFile(const formCard& c, bool probe) {
    std::vector<std::uint8_t> bytes;
    if (!readDetailBytes(detailFilePath(c), bytes)) return false;
    raceReplayRecord scratch;
    imageReader in(bytes);
    if (!scratch.load(in) || !recordMatchesCard(scratch, c)) return false;
    if (!probe) detail->copyFrom(scratch);
    return true;
}

bool gFormBook::deleteDetailFile(const formCard& c) {
    if (c.hasDetailFile == 0) return false;
    std::error_code error;
    return std::filesystem::remove(detailFilePath(c), error);
}

// The reverse of the copy made in recordRace(): the events go back to the live recorder, so the
// wanted detail has to be loaded first.
void gFormBook::restoreReplayEvents() {
    if (raceDetailCapture()) liveRaceRecorder.copyFrom(detail->pRecorder.get());
}

// Does no range check of its own, so callers pass an index, counted from 0, that they have tested.
// currentNumber is not changed and still names a numbered card.
formCard* gFormBook::makeCurrentHistory(int i, bool& exists) {
    cursor = i;
    current = history[static_cast<std::size_t>(i)].get();
    exists = detailFileExists(*current);
    return current;
}

formCard* gFormBook::showcaseCardAt(int i, bool& exists) {
    exists = false;
    if (i < 0 || i >= historyCount()) return nullptr;
    return makeCurrentHistory(i, exists);
}

formCard* gFormBook::findShowcaseCard(int yearIndex, int showcaseNumber, bool& exists) {
    exists = false;
    for (int i = 0; i < historyCount(); ++i) {
        const raceDetails* race = history[static_cast<std::size_t>(i)]->pRaceDetails.get();
        if (race != nullptr && race->year == yearIndex && race->showcaseNumber == showcaseNumber)
            return makeCurrentHistory(i, exists);
    }
    return nullptr;
}

// Searches from the newest copy back, so n = 1 is the latest running. A copy is counted only after
// its race number has matched.
formCard* gFormBook::nthLatestShowcaseCard(int showcaseNumber, int n, bool& exists) {
    exists = false;
    int seen = 0;
    for (int i = historyCount() - 1; i >= 0; --i) {
        const raceDetails* race = history[static_cast<std::size_t>(i)]->pRaceDetails.get();
        if (race != nullptr && race->showcaseNumber == showcaseNumber && ++seen == n)
            return makeCurrentHistory(i, exists);
    }
    return nullptr;
}

// Makes the card it finds current and probes its detail file, as the calls below it do, so it is
// more than a plain query.
formCard* gFormBook::latestShowcaseCard(int showcaseNumber) {
    bool exists = false;
    return nthLatestShowcaseCard(showcaseNumber, 1, exists);
}

int gFormBook::countFavouriteWins(int showcaseNumber, int& runnings, int& favouriteWins) const {
    runnings = 0;
    favouriteWins = 0;
    for (const auto& c : history) {
        const raceDetails* race = c->pRaceDetails.get();
        if (race == nullptr || race->showcaseNumber != showcaseNumber) continue;
        ++runnings;
        // A winner outside the valid slots still counts as a running, but not as a win for the
        // favourite.
        const int winner = c->finishOrder[1];
        if (winner >= 1 && winner < runnerSlots && race->favourite[winner] != 0) ++favouriteWins;
    }
    return runnings;
}

// Counts runners, not runnings: a trainer with three horses in one race adds 3 to runners and at
// most 1 to wins. False means the trainer had no runner in this race.
bool gFormBook::raceHistoryRecord(int trainerId, int showcaseNumber, int& wins,
                                  int& runners) const {
    wins = 0;
    runners = 0;
    for (const auto& c : history) {
        const raceDetails* race = c->pRaceDetails.get();
        if (race == nullptr || race->showcaseNumber != showcaseNumber) continue;
        for (int r = 1; r <= race->runners && r < runnerSlots; ++r) {
            if (c->trainerIds[r] == trainerId) ++runners;
        }
        const int winner = c->finishOrder[1];
        if (winner >= 1 && winner < runnerSlots && c->trainerIds[winner] == trainerId) ++wins;
    }
    return runners > 0;
}
