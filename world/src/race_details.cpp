/*
 * Keeps the details of one race as parallel arrays indexed by runner, with the field in slots 1 to
 * runners. Changing the order or size of the field means moving the same slot in one array after
 * another, so that a horse keeps its own weight, price and jockey. save and load walk a fixed
 * binary layout in the same order, so a field added, moved or resized in one needs the matching
 * change in the other. A separate lookup gives the printed start time of a race.
 */
#include "world/race_details.h"

#include <utility>

#include "util/binary_image.h"
#include "world/fatal_error.h"

// Neither index is checked, so both must be valid slots before the call.
void raceDetails::swapRunners(int a, int b) {
    std::swap(draw[a], draw[b]);
    std::swap(weight[a], weight[b]);
    std::swap(shortfall[a], shortfall[b]);
    std::swap(tactic[a], tactic[b]);
    std::swap(favourite[a], favourite[b]);
    std::swap(price[a], price[b]);
    std::swap(previousPrice[a], previousPrice[b]);
    std::swap(pHorseRef[a], pHorseRef[b]);
    std::swap(pJockeyRef[a], pJockeyRef[b]);
    std::swap(priceMovement[a], priceMovement[b]);
    std::swap(priceDrift[a], priceDrift[b]);
}

// Closes the gap by moving each later runner down one slot: with 5 runners, removing 3 copies 4 to
// 3 and 5 to 4 and leaves a count of 4. A bad slot, or a count above maxRunners that would run
// past the arrays, returns false with nothing changed.
bool raceDetails::removeRunner(int i) {
    if (i < 1 || i > runners || runners > maxRunners) return false;
    for (int k = i; k < runners; ++k) {
        draw[k] = draw[k + 1];
        weight[k] = weight[k + 1];
        shortfall[k] = shortfall[k + 1];
        tactic[k] = tactic[k + 1];
        favourite[k] = favourite[k + 1];
        price[k] = price[k + 1];
        previousPrice[k] = previousPrice[k + 1];
        pHorseRef[k] = pHorseRef[k + 1];
        pJockeyRef[k] = pJockeyRef[k + 1];
        priceMovement[k] = priceMovement[k + 1];
        priceDrift[k] = priceDrift[k + 1];
    }
    // After the shift the last slot still repeats its neighbour's pointers. Only these are
    // cleared; the byte arrays keep old values there, so a slot past runners must be refilled
    // before it is used.
    pHorseRef[runners] = nullptr;
    pJockeyRef[runners] = nullptr;
    --runners;
    return true;
}

// Call this only after removeRunner has lowered the count, since it adds one back: with 7 runners
// left, a stall of 8 still counts as drawn.
bool raceDetails::stallsDrawnAfterWithdrawal() const {
    // A withdrawal leaves the drawn stalls of the old field: a stall between
    // 1 and the old field size in runner 1 (or else runner 2) shows a draw.
    const int oldField = runners + 1;
    for (int i = 1; i <= 2; ++i) {
        if (draw[i] != 0 && draw[i] <= oldField) return true;
    }
    return false;
}

namespace {

// Taking the array by reference makes the compiler reject one of any other length, which would
// shift every field after it.
void putRunnerBytes(imageWriter& out, const std::uint8_t (&bytes)[runnerSlots]) {
    out.putBytes(bytes, runnerSlots);
}

// The range a loaded field must lie in, or the load is refused.
bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

// Looks at every slot, not just those of the current field, so a value left behind past runners
// must also lie within the limit.
bool allWithin(const std::uint8_t (&bytes)[runnerSlots], int high) {
    for (std::uint8_t b : bytes) {
        if (b > high) return false;
    }
    return true;
}

}  // namespace

void raceDetails::save(imageWriter& out) const {
    out.putI32(runners);
    out.putI32(raceType);
    out.putI32(showcaseNumber);
    putRunnerBytes(out, draw);
    putRunnerBytes(out, weight);
    putRunnerBytes(out, shortfall);
    putRunnerBytes(out, tactic);
    out.putBytes(ageFlags, 4);
    out.putBytes(sexFlags, 5);
    // The nine flag bytes and these three zeros fill twelve bytes; load skips the same three.
    out.putZeros(3);
    out.putI32(year);
    out.putI32(day);
    out.putI32(drawBiasReach);
    out.putI32(drawBiasStrength);
    out.putI32(drawBiasSide);
    out.putI32(prize);
    out.putI32(distance);
    putRunnerBytes(out, price);
    putRunnerBytes(out, previousPrice);
    out.putZeros(2);
    out.putI32(bookPercentage);
    putRunnerBytes(out, favourite);
    out.putU8(jointFavourites);
    // Pointers mean nothing in a stored image, so four zero bytes take the place of each one.
    out.putZeros(2 * 4 * runnerSlots);  // horse and jockey references
    out.putU8(featureFlag);
    putRunnerBytes(out, priceMovement);
    out.putBytes(priceDrift, runnerSlots);
    putRunnerBytes(out, raceDayTemperament);
    out.putU8(layout);
    out.putZeros(1);
}

bool raceDetails::load(imageReader& in) {
    if (in.remaining() < storedSize) return false;
    // Reading into a separate record means that a refused load leaves this race as it was.
    raceDetails r;
    in.getI32(r.runners);
    in.getI32(r.raceType);
    in.getI32(r.showcaseNumber);
    in.getBytes(r.draw, runnerSlots);
    in.getBytes(r.weight, runnerSlots);
    in.getBytes(r.shortfall, runnerSlots);
    in.getBytes(r.tactic, runnerSlots);
    in.getBytes(r.ageFlags, 4);
    in.getBytes(r.sexFlags, 5);
    in.skip(3);
    in.getI32(r.year);
    in.getI32(r.day);
    in.getI32(r.drawBiasReach);
    in.getI32(r.drawBiasStrength);
    in.getI32(r.drawBiasSide);
    in.getI32(r.prize);
    in.getI32(r.distance);
    in.getBytes(r.price, runnerSlots);
    in.getBytes(r.previousPrice, runnerSlots);
    in.skip(2);
    in.getI32(r.bookPercentage);
    in.getBytes(r.favourite, runnerSlots);
    in.getU8(r.jointFavourites);
    // The references are not restored from the image, so the caller has to link horses and jockeys
    // again after a load.
    in.skip(2 * 4 * runnerSlots);
    in.getU8(r.featureFlag);
    in.getBytes(r.priceMovement, runnerSlots);
    in.getBytes(r.priceDrift, runnerSlots);
    in.getBytes(r.raceDayTemperament, runnerSlots);
    in.getU8(r.layout);
    in.skip(1);

    // A blank record (no race yet) carries type and distance 0.
    const bool valid =
        within(r.runners, 0, maxRunners) && within(r.raceType, 0, 19) && r.showcaseNumber >= 0 &&
        within(r.day, -1, 365) && r.year >= 0 && within(r.drawBiasReach, 0, 36) &&
        within(r.drawBiasStrength, 0, 9) && within(r.drawBiasSide, 0, 2) && r.prize >= 0 &&
        (r.distance == 0 || within(r.distance, 5, 36)) && allWithin(r.draw, maxRunners) &&
        allWithin(r.price, 60) && allWithin(r.previousPrice, 60) && allWithin(r.favourite, 1) &&
        r.jointFavourites <= 1 && allWithin(r.raceDayTemperament, 5) && r.layout <= 1;
    if (in.failed() || !valid) return false;
    *this = r;
    return true;
}

// Odd and even meetings run a quarter of an hour apart: meeting 1 starts at 1:15 and meeting 2 at
// 1:30. Races count from 1, so meeting 2, race 3 reads entry 2 of the even table, "2:30". Meeting
// 3 shares the times of meeting 1.
const char* getRaceTime(int meeting, int race) {
    static const char* const oddMeetings[6] = {"1:15  ", "1:45  ", "2:15  ",
                                               "2:45  ", "3:15  ", "3:45  "};
    static const char* const evenMeetings[6] = {"1:30  ", "2:00  ", "2:30  ",
                                                "3:00  ", "3:30  ", "4:00  "};
    if (meeting <= 0 || race < 1 || race > 6) fatalError("getRaceTime:BAD ref(s)");
    return (meeting % 2 != 0 ? oddMeetings : evenMeetings)[race - 1];
}
