// The composers of the news list: each picks its game texts, fills them with
// the names and figures of its subject and posts one item.

#include <cstdlib>
#include <string>

#include "util/random.h"
#include "util/text_format.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/form_card.h"
#include "world/game_text_format.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

constexpr std::size_t subjectSize = 100;
constexpr std::size_t longSubjectSize = 150;
// append relies on every body buffer being this long, since it is passed only a pointer.
constexpr std::size_t bodySize = 800;

// Without a bookmaker or a cell from 1 up the text is empty, so an item can still be composed.
std::string price(int cell) {
    if (theWorld.pBookmaker == nullptr || cell < 1) return "";
    return theWorld.pBookmaker->priceText(cell, 0, 0);
}

std::string trainerName(const gc::horse* h) {
    return h != nullptr && h->pTrainer != nullptr ? h->pTrainer->name() : "";
}

std::string horseName(const gc::horse* h) { return h != nullptr ? h->name() : ""; }

std::string distanceText(int furlongs) {
    char buf[64] = {};
    racingRules::distanceToText(buf, furlongs);
    return buf;
}

// A course that cannot be found gives an empty name, so callers need no test of their own.
std::string courseName(int courseId, int layout) {
    const course* c = racingRules::getCourse(courseId, static_cast<std::uint8_t>(layout));
    return c != nullptr ? c->name() : "";
}

std::string moneySign() { return gameText(836); }

// The item texts are given money as an int, so larger sums stop at its limit: 3,000,000,000
// becomes 2147483647.
int moneyValue(long long amount) {
    return amount > 2147483647LL ? 2147483647 : amount < -2147483647LL ? -2147483647
                                                                        : static_cast<int>(amount);
}

// The names, course and date of a showcase race as the news texts use them.
struct showcaseFacts {
    std::string race;
    std::string course;
    std::string date;
    std::string distance;
    int runners = 0;
};

// Course and day come from the showcase template, distance and runners from the race itself. When
// callerDay counts as past, the date is given in the next year.
showcaseFacts factsOf(const raceDetails& r, int callerDay) {
    showcaseFacts f;
    f.race = theWorld.showcaseRaces.raceName(r.showcaseNumber, 0);
    raceTemplate t;
    const int day = theWorld.showcaseRaces.getRaceTemplate(r.showcaseNumber, t, 0);
    f.course = courseName(t.courseId, t.layout);
    const int year = theWorld.gameYear + (racingRules::isPastDay(callerDay) ? 1 : 0);
    f.date = raceDateText(year, day, false);
    f.distance = distanceText(r.distance);
    f.runners = r.runners;
    return f;
}

std::string marginText(int units, int slot) {
    bool beyond = false;
    // A negative margin is raised to 0 first; as an unsigned number -1 would become 4294967295.
    // The beyond flag is required by the call and not used here.
    return racingRules::marginToText(static_cast<unsigned int>(units < 0 ? 0 : units), slot, beyond);
}

std::string raceTypeName(int type) { return gameText(532 + type); }

// Maps 1 to 228 and 65 to 292. A result of 0 means there is no such text, and the caller has to
// test for it before calling gameText.
int numberWordId(int n) { return n >= 1 && n <= 65 ? 227 + n : 0; }

// Appends text to buf (of bodySize).
void append(char* buf, const char* text) {
    // Joined in a string of its own, so that copyTextBounded never reads from the buffer it is
    // writing. What goes beyond bodySize is cut.
    std::string joined = std::string(buf) + text;
    copyTextBounded(buf, bodySize, joined.c_str());
}

// Runner numbers start at 1, so 0 or a number beyond the field gives nullptr, which horseName and
// trainerName turn into empty texts.
const gc::horse* cardHorse(const formCard& c, int runner) {
    return runner >= 1 && runner <= c.runnerCount() ? c.pRaceDetails->pHorseRef[runner] : nullptr;
}

std::string cardCourseName(const formCard& c) { return c.pCourse != nullptr ? c.pCourse->name() : ""; }

// The race's favourite, or its two joint favourites, and the favourite price.
struct favourites {
    const gc::horse* first = nullptr;
    const gc::horse* second = nullptr;
    std::string price;
};

// Index 0 means no favourite, so the matching pointer stays nullptr; callers test first and then
// second to choose the wording.
favourites favouritesOf(const raceDetails& race) {
    int first = 0;
    int second = 0;
    int cell = 0;
    newsList::findFavourites(race, first, second, cell);
    favourites f;
    if (first != 0) f.first = race.pHorseRef[first];
    if (second != 0) f.second = race.pHorseRef[second];
    f.price = price(cell);
    return f;
}

}  // namespace

// first keeps the lowest flagged runner while second is overwritten by each later one: flags on 2,
// 5 and 9 give 2 and 9. priceCell ends as the price of the last flagged runner, and all three stay
// 0 when none is flagged.
void newsList::findFavourites(const raceDetails& race, int& first, int& second, int& priceCell) {
    first = second = priceCell = 0;
    for (int i = 1; i <= race.runners && i < runnerSlots; ++i) {
        if (race.favourite[i] == 0) continue;
        if (first == 0) first = i;
        else second = i;
        priceCell = race.price[i];
    }
}

// flag changes the wording throughout: half the time the subject shows text 851 in place of the
// horse's name, the body comes from 839 or 840, and the favourites sentence from 849 or 850. A
// race that is not a showcase, or has fewer than two runners, posts nothing.
bool newsList::addWithdrawalNews(const gc::horse& h, int priceIndex, bool flag,
                                 const raceDetails& race, int ref1, int ref2, int ref3) {
    if (race.showcaseNumber == 0 || race.runners < 2) return false;
    const showcaseFacts f = factsOf(race, ref1);
    const std::string name = flag && randomInt(2) != 0 ? gameText(851) : h.name();
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 837 + randomInt(2), {name, f.race});
    const std::string p = price(priceIndex);
    const std::string t = trainerName(&h);
    const int r = randomInt(2);
    // Each text takes its values in an order of its own, so an id and its list have to be changed
    // together. Without flag the price picks the pair: long 843 or 844, short 845 or 846, anything
    // between 841 or 842.
    if (flag) {
        if (r == 0) formatGameText(body, sizeof body, 839, {p, h.name(), f.distance, f.race, f.course, f.date});
        else formatGameText(body, sizeof body, 840, {h.name(), p, f.race, f.course, f.date});
    } else if (gc::bookmaker::isLongPrice(priceIndex, race.runners)) {
        if (r == 0) formatGameText(body, sizeof body, 843, {p, f.race, f.course, f.date});
        else formatGameText(body, sizeof body, 844, {t, h.name(), f.distance, f.race, f.course, f.date, p});
    } else if (gc::bookmaker::isShortPrice(priceIndex, race.runners)) {
        if (r == 0) formatGameText(body, sizeof body, 845, {p, f.distance, f.race, f.course, f.date});
        else formatGameText(body, sizeof body, 846, {t, h.name(), f.distance, f.race, f.course, f.date, p});
    } else {
        if (r == 0) formatGameText(body, sizeof body, 841, {h.name(), t, p, f.distance, f.race, f.course, f.date});
        else formatGameText(body, sizeof body, 842, {t, h.name(), f.distance, f.race, f.course, f.date, p});
    }
    const favourites fav = favouritesOf(race);
    // Without a marked favourite the body stays as it is; otherwise one sentence names a single
    // favourite or two joint ones.
    if (fav.first != nullptr) {
        char sentence[longSubjectSize];
        if (fav.second != nullptr) {
            formatGameText(sentence, sizeof sentence, flag ? 850 : 848,
                           {race.runners, fav.price, horseName(fav.first), horseName(fav.second)});
        } else {
            formatGameText(sentence, sizeof sentence, flag ? 849 : 847,
                           {race.runners, fav.price, horseName(fav.first)});
        }
        append(body, sentence);
    }
    addNews(subject, body, 0, h.id, ref1, ref2, ref3, false);
    return true;
}

// runner is checked against the slots before it indexes price and favourite; outside them the
// horse counts as no favourite and its price text is empty.
bool newsList::addShowcaseEntryNews(const gc::horse& h, const raceDetails& race, int ref1,
                                    int ref2, int ref3, int runner) {
    if (race.showcaseNumber == 0) return false;
    const showcaseFacts f = factsOf(race, ref1);
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 852 + randomInt(2), {h.name(), f.race});
    const int cell = runner >= 1 && runner < runnerSlots ? race.price[runner] : 0;
    const std::string p = price(cell);
    const std::string t = trainerName(&h);
    const bool favourite = runner >= 1 && runner < runnerSlots && race.favourite[runner] != 0;
    // Texts 860 and 861 are already given the number of runners, so the favourite gets no extra
    // sentence; the other texts lack it and have 862 appended.
    if (favourite) {
        formatGameText(body, sizeof body, 860 + randomInt(2),
                       {h.name(), f.distance, f.race, f.course, f.date, t, p, f.runners});
    } else {
        const int r = randomInt(2);
        // The ids come in pairs: r picks the first with the trainer leading the list, or text + 1
        // with the horse leading.
        const int text = gc::bookmaker::isLongPrice(cell, race.runners)    ? 856
                         : gc::bookmaker::isShortPrice(cell, race.runners) ? 858
                                                                            : 854;
        if (r == 0) formatGameText(body, sizeof body, text, {t, h.name(), f.distance, f.race, f.course, f.date, p});
        else formatGameText(body, sizeof body, text + 1, {h.name(), f.distance, f.race, f.course, f.date, t, p});
        char sentence[longSubjectSize];
        formatGameText(sentence, sizeof sentence, 862, {f.runners});
        append(body, sentence);
    }
    addNews(subject, body, 1, h.id, ref1, ref2, ref3, false);
    return true;
}

// Reports the first runner whose price index has dropped and whose priceMovement lies from 20 to
// 29; later ones are passed over. Nothing is posted on day 1 or when no runner qualifies, so a
// false result leaves the list alone.
bool newsList::addPriceMoveNews(const raceDetails& race, int ref1, int ref2, int ref3) {
    if (race.showcaseNumber == 0 || theWorld.today == 1) return false;
    int runner = 0;
    for (int i = 1; i <= race.runners && i < runnerSlots && runner == 0; ++i) {
        if (race.priceMovement[i] >= 20 && race.priceMovement[i] <= 29 && race.price[i] < race.previousPrice[i])
            runner = i;
    }
    if (runner == 0) return false;
    const gc::horse* h = race.pHorseRef[runner];
    const showcaseFacts f = factsOf(race, ref1);
    const std::string name = horseName(h);
    const std::string t = trainerName(h);
    const std::string sex = h != nullptr ? h->sexText() : "";
    const std::string now = price(race.price[runner]);
    const std::string before = price(race.previousPrice[runner]);
    char subject[subjectSize];
    char body[bodySize];
    if (randomInt(2) == 0) formatGameText(subject, sizeof subject, 879, {name, f.race});
    else formatGameText(subject, sizeof subject, 880, {f.race});
    const favourites fav = favouritesOf(race);
    const int r = randomInt(2);
    if (fav.second != nullptr) {
        // The mover is set against the other joint favourite: the second when the mover is the
        // first, otherwise the first. A mover that is neither is also set against the first.
        const std::string other = horseName(fav.first == h ? fav.second : fav.first);
        if (r == 0) {
            formatGameText(body, sizeof body, 883,
                           {name, other, f.runners, f.distance, f.race, f.course, f.date, t, now, before});
        } else {
            formatGameText(body, sizeof body, 884,
                           {t, sex, name, now, other, before, f.runners, f.distance, f.race, f.course, f.date});
        }
    } else if (r == 0) {
        formatGameText(body, sizeof body, 881,
                       {name, f.runners, f.distance, f.race, f.course, f.date, t, now, before});
    } else {
        formatGameText(body, sizeof body, 882,
                       {t, sex, name, now, before, f.runners, f.distance, f.race, f.course, f.date});
    }
    addNews(subject, body, 2, h != nullptr ? h->id : 0, ref1, ref2, ref3, false);
    return true;
}

// A sale from a trainer to himself, or with both sides missing, is no news. One side may be
// missing, and its name is then empty.
bool newsList::addHorseSoldNews(const gc::horse& h, const gc::trainer* seller,
                                const gc::trainer* buyer, long long amount) {
    if (seller == buyer) return false;
    const std::string buyerName = buyer != nullptr ? buyer->name() : "";
    const std::string sellerName = seller != nullptr ? seller->name() : "";
    char subject[subjectSize];
    char body[bodySize];
    if (randomInt(2) == 0) formatGameText(subject, sizeof subject, 885, {h.name(), buyerName});
    else formatGameText(subject, sizeof subject, 886, {buyerName, h.name()});
    const int bestGroup = h.bestGroupWin(0);
    const bool unrated = !h.hasRating(0) && !h.hasRating(1);
    // The longer text 890 shows officialRating[0] and earnings[0]. A horse unrated in both
    // disciplines, or with earnings in discipline 1 alone, therefore gets the short text, as does
    // one without a group win half the time.
    if (unrated || (randomInt(2) != 0 && bestGroup == 0) || (h.earnings[0] == 0 && h.earnings[1] != 0)) {
        formatGameText(body, sizeof body, 889,
                       {buyerName, h.age, h.sexText(), h.name(), sellerName, moneySign(), moneyValue(amount)});
    } else {
        // group holds just the sex until a group win replaces it with text 891; for such a horse
        // the subject drawn above is overwritten as well.
        std::string group = h.sexText();
        if (bestGroup != 0) {
            if (randomInt(2) == 0) formatGameText(subject, sizeof subject, 887, {h.name(), buyerName});
            else formatGameText(subject, sizeof subject, 888, {h.sexText(), h.name(), buyerName});
            char text[subjectSize];
            formatGameText(text, sizeof text, 891, {bestGroup});
            group = text;
        }
        formatGameText(body, sizeof body, 890,
                       {buyerName, h.age, h.sexText(), h.name(), sellerName, moneySign(), moneyValue(amount),
                        h.officialRating[0], group, moneySign(), h.earnings[0]});
    }
    addNews(subject, body, 4, h.id, 0, 0, 0, false);
    return true;
}

// Needs two runners because places 1 and 2 of finishOrder are both read. Its entries are runner
// numbers, which then index prices, totals and horses.
bool newsList::addShowcaseResultNews(const formCard& card) {
    if (!card.pRaceDetails || card.pRaceDetails->showcaseNumber == 0 || card.runnerCount() < 2)
        return false;
    const raceDetails& race = *card.pRaceDetails;
    const int w = card.finishOrder[1];
    const int v = card.finishOrder[2];
    const gc::horse* winner = cardHorse(card, w);
    const gc::horse* second = cardHorse(card, v);
    const std::string raceName = theWorld.showcaseRaces.raceName(race.showcaseNumber, 0);
    const std::string c = cardCourseName(card);
    const std::string d = distanceText(race.distance);
    const std::string wp = price(race.price[w]);
    const std::string vp = price(race.price[v]);
    // Totals are higher for better finishers, so the winner's comes first: 480 against 474 gives a
    // margin of 6 units.
    const std::string margin = marginText(card.finishTotals[w] - card.finishTotals[v], 2);
    const int wAge = winner != nullptr ? winner->age : 0;
    const std::string wSex = winner != nullptr ? winner->sexText() : "";
    const std::string vSex = second != nullptr ? second->sexText() : "";
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 893, {horseName(winner), raceName});
    if (randomInt(2) == 0) {
        formatGameText(body, sizeof body, 894,
                       {d, raceName, c, trainerName(winner), wAge, wSex, horseName(winner), wp, race.runners,
                        moneySign(), race.prize, margin, trainerName(second), vSex, horseName(second), vp});
    } else {
        formatGameText(body, sizeof body, 895,
                       {wp, trainerName(winner), wAge, wSex, horseName(winner), d, raceName, c, race.runners,
                        moneySign(), race.prize, margin, horseName(second), trainerName(second), vp});
    }
    addNews(subject, body, 5, winner != nullptr ? winner->id : 0, 0, 0, 0, false);
    return true;
}

// The caller has to pass a kind that matches the real type of object, 6 for a jockey, 7 for a
// trainer and 8 for a horse, because the static casts rely on it. The same number goes on as the
// kind of the item. Other kinds, and subjects without a win, post nothing.
bool newsList::addFeatureNews(const gc::lifeForm& object, int kind, int discipline) {
    long long prize = 0;
    int wins = 0;
    int runs = 0;
    if (kind == 6) {
        const auto& j = static_cast<const gc::jockey&>(object);
        prize = j.prizeMoneyAll;
        runs = j.rides;
        wins = j.wins;
    } else if (kind == 7) {
        const auto& t = static_cast<const gc::trainer&>(object);
        prize = t.prizeMoneyAll;
        runs = t.runs;
        wins = t.wins;
    } else if (kind == 8) {
        const auto& h = static_cast<const gc::horse&>(object);
        // Any discipline other than 0 reads index 1; kinds 6 and 7 ignore it.
        const int d = discipline != 0 ? 1 : 0;
        prize = h.earnings[d];
        runs = h.runs[d];
        wins = h.wins[d];
    } else {
        return false;
    }
    if (wins == 0) return false;
    const std::string label = gameText(kind == 6 ? 898 : kind == 7 ? 897 : 896);
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 899 + randomInt(2), {object.name(), label});
    // A jockey's text leaves the prize money out, so there is one wording instead of two.
    if (kind == 6) {
        formatGameText(body, sizeof body, 903, {object.name(), label, wins, runs});
    } else if (randomInt(2) == 0) {
        formatGameText(body, sizeof body, 901, {object.name(), label, wins, runs, moneySign(), moneyValue(prize)});
    } else {
        formatGameText(body, sizeof body, 902, {object.name(), label, moneySign(), moneyValue(prize), wins, runs});
    }
    addNews(subject, body, kind, object.id, 0, 0, 0, false);
    return true;
}

// b decides between two families of texts: with 0 the body comes from 906 to 908 and c is dropped,
// otherwise from 909 to 911, which take b and c as well.
bool newsList::addRunnerReport(const formCard& card, int runner, int a, int b, int c) {
    if (runner == 0 || card.runnerCount() < 2 || runner > card.runnerCount()) return false;
    const raceDetails& race = *card.pRaceDetails;
    const gc::horse* h = cardHorse(card, runner);
    const int w = card.finishOrder[1];
    const int p = card.positionOf(runner);
    const std::string t = trainerName(h);
    const std::string name = horseName(h);
    const std::string sex = h != nullptr ? h->sexText() : "";
    const int age = h != nullptr ? h->age : 0;
    const std::string pr = price(race.price[runner]);
    const std::string d = distanceText(race.distance);
    const std::string course = cardCourseName(card);
    // Measured back from the winner: totals of 480 and 462 give 18. For the winner himself it is
    // 0.
    const std::string margin = marginText(card.finishTotals[w] - card.finishTotals[runner], p);
    const std::string winner = horseName(cardHorse(card, w));
    char subject[longSubjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 904 + randomInt(2), {t});
    if (randomInt(2) == 1) {
        if (b != 0) {
            formatGameText(body, sizeof body, 909,
                           {t, moneySign(), a, b, age, sex, name, pr, d, course, margin, winner, c});
        } else {
            formatGameText(body, sizeof body, 906,
                           {t, moneySign(), a, age, sex, name, pr, d, course, margin, winner});
        }
    } else if (b != 0) {
        formatGameText(body, sizeof body, 910 + randomInt(2),
                       {age, sex, name, t, pr, margin, winner, moneySign(), a, b, c});
    } else {
        formatGameText(body, sizeof body, 907 + randomInt(2),
                       {age, sex, name, t, pr, margin, winner, moneySign(), a});
    }
    addNews(subject, body, 9, h != nullptr ? h->id : 0, 0, 0, 0, true);
    return true;
}

// The subject names either the owner or the yard, and the body is drawn separately, so the two can
// mix. Without an owner the name is empty and the item carries id 0; today's day takes the place
// of the first reference.
bool newsList::addStableEventNews(const stable& yard) {
    const std::string owner = yard.pOwner != nullptr ? yard.pOwner->name() : "";
    char subject[subjectSize];
    char body[bodySize];
    if (randomInt(2) == 0) formatGameText(subject, sizeof subject, 868 + randomInt(2), {owner});
    else formatGameText(subject, sizeof subject, 870 + randomInt(2), {yard.name});
    if (randomInt(2) == 0) formatGameText(body, sizeof body, 872, {yard.name, owner});
    else formatGameText(body, sizeof body, 873, {owner});
    addNews(subject, body, 10, yard.pOwner != nullptr ? yard.pOwner->id : 0, theWorld.today, 0, 0, false);
    return true;
}

// Without a race the texts are 875 and 876, which are given no course, and m is ignored. With a
// race, m gives the course and race the layout; a missing m leaves the course name empty.
bool newsList::addInjuryNews(const gc::horse& h, const raceDetails* race, const meeting* m) {
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 874, {h.name()});
    const std::string t = trainerName(&h);
    const int r = randomInt(2);
    if (race != nullptr) {
        const std::string c = m != nullptr ? courseName(m->courseId, race->layout) : "";
        if (r == 0) formatGameText(body, sizeof body, 877, {t, c});
        else formatGameText(body, sizeof body, 878, {h.name(), t, c});
    } else if (r == 0) {
        formatGameText(body, sizeof body, 875, {t});
    } else {
        formatGameText(body, sizeof body, 876, {h.name(), t});
    }
    addNews(subject, body, 11, h.id, 0, 0, 0, true);
    return true;
}

// This item is about the race and not about one horse, so its subject id is 0. The two bodies
// carry the same five values in a different order.
bool newsList::addShowcaseDeclarationNews(const raceDetails& race, int ref1, int ref2, int ref3) {
    if (race.showcaseNumber == 0) return false;
    const showcaseFacts f = factsOf(race, ref1);
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 863, {f.runners, f.race});
    if (randomInt(2) == 0) formatGameText(body, sizeof body, 864, {f.runners, f.distance, f.race, f.course, f.date});
    else formatGameText(body, sizeof body, 865, {f.distance, f.race, f.course, f.date, f.runners});
    const favourites fav = favouritesOf(race);
    if (fav.first != nullptr) {
        char sentence[longSubjectSize];
        // Joint favourites are given by name alone, a single one with his trainer.
        if (fav.second != nullptr) {
            formatGameText(sentence, sizeof sentence, 867,
                           {fav.price, horseName(fav.first), horseName(fav.second)});
        } else {
            formatGameText(sentence, sizeof sentence, 866,
                           {fav.price, trainerName(fav.first), horseName(fav.first)});
        }
        append(body, sentence);
    }
    addNews(subject, body, 12, 0, ref1, ref2, ref3, false);
    return true;
}

// Sets the race the winner took on card beside the race on previous. That second card may lack
// race details, and its distance and type are then empty; card itself has to have them, as they
// are read directly.
bool newsList::addInquiryNews(const formCard& card, const formCard& previous, int a, int b, int c) {
    if (card.runnerCount() < 2) return false;
    const gc::horse* h = cardHorse(card, card.finishOrder[1]);
    const std::string t = trainerName(h);
    char subject[longSubjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 912, {t});
    const std::string course = cardCourseName(card);
    const std::string d = distanceText(card.pRaceDetails->distance);
    const std::string type = raceTypeName(card.pRaceDetails->raceType);
    const std::string previousCourse = cardCourseName(previous);
    const std::string previousD = previous.pRaceDetails ? distanceText(previous.pRaceDetails->distance) : "";
    const std::string previousType = previous.pRaceDetails ? raceTypeName(previous.pRaceDetails->raceType) : "";
    // Only text 914 is given b and c, so with b at 0 the value of c goes unused.
    if (b != 0) {
        formatGameText(body, sizeof body, 914,
                       {course, t, horseName(h), d, type, previousCourse, previousD, previousType, t,
                        moneySign(), a, b, c});
    } else {
        formatGameText(body, sizeof body, 913,
                       {course, t, horseName(h), d, type, previousCourse, previousD, previousType, t,
                        moneySign(), a});
    }
    addNews(subject, body, 13, h != nullptr ? h->id : 0, 0, 0, 0, true);
    return true;
}

// kind is not the kind of the item, which is 14, but a number put into words for the body: 3 gives
// text 230. Outside 1 to 65 the word stays empty. winner is named in both subject and body, other
// only in the body.
bool newsList::addIncidentNews(const formCard& card, const gc::horse& winner, const gc::horse& other,
                               const meeting& m, int kind) {
    const int layout = card.pRaceDetails ? card.pRaceDetails->layout : 0;
    const std::string c = courseName(m.courseId, layout);
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 923, {winner.name(), c});
    const std::string d = card.pRaceDetails ? distanceText(card.pRaceDetails->distance) : "";
    const std::string type = card.pRaceDetails ? raceTypeName(card.pRaceDetails->raceType) : "";
    const int word = numberWordId(kind);
    formatGameText(body, sizeof body, 924,
                   {trainerName(&winner), winner.name(), c, d, type, other.name(), word != 0 ? gameText(word) : ""});
    addNews(subject, body, 14, winner.id, 0, 0, 0, true);
    return true;
}

// Posted under the trainer's id; moneyValue caps the amount first, since the text is given an int.
bool newsList::addPenaltyNews(const gc::trainer& t, long long amount, int days) {
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 927, {t.name()});
    formatGameText(body, sizeof body, 926, {t.name(), days, moneySign(), moneyValue(amount)});
    addNews(subject, body, 15, t.id, 0, 0, 0, true);
    return true;
}

// The item carries the trainer's id rather than the horse's, or 0 for a horse without a trainer.
// No race is passed in to give a layout, so the course is looked up with layout 0.
bool newsList::addHorseLostNews(const gc::horse& h, const meeting& m) {
    const std::string c = courseName(m.courseId, 0);
    char subject[subjectSize];
    char body[bodySize];
    formatGameText(subject, sizeof subject, 928, {h.name(), c});
    formatGameText(body, sizeof body, 929, {h.name(), c, trainerName(&h)});
    addNews(subject, body, 16, h.pTrainer != nullptr ? h.pTrainer->id : 0, 0, 0, 0, true);
    return true;
}
