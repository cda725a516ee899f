// A horse's day: counters, injuries healing, fitness and condition at home
// and after races, body weight, the outcome of a mating, a computer trainer's
// gelding and a player's special training. Every draw is part of the game's
// random sequence: the order below must not change.

#include <algorithm>

#include "util/random.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace gc {

namespace {

constexpr int maxFitness = 60;
constexpr int maxConditionLevel = 80;
constexpr int maxEnergy = 7000;
// Losses do not leave a computer trainer's horse below this level.
constexpr int computerConditionFloor = 40;
constexpr int geldingFeeReason = 940;

bool oneIn(int n) { return randomInt(n) == 0; }

bool automaticWork() { return theGameOptions.trainingFlag != 0; }

// Day 365 stays 365 and 366 becomes 1; days below 1 come back unchanged.
int dayOfYear(int day) { return day >= 1 ? (day - 1) % 365 + 1 : day; }

int fitnessPercent(int fitness) {
    return static_cast<int>(racingRules::percentOf(maxFitness, fitness));
}

}  // namespace

void horse::restDayFitness() { addFitness(5 + randomInt(2)); }

// A horse without a trainer is neither the player's nor the computer's, so both tests fail for it.
bool horse::ofPlayer() const { return pTrainer != nullptr && pTrainer->isPlayer != 0; }
bool horse::ofComputer() const { return pTrainer != nullptr && pTrainer->isPlayer == 0; }

// The injury is shortened after dayStep, so a horse on its last injured day still goes through
// that step as injured.
void horse::dailyUpdate(int day) {
    for (int d = 0; d < 2; ++d) {
        if (daysSinceRun[d] != -1) daysSinceRun[d] += 1;
        if (daysSinceWin[d] != -1) daysSinceWin[d] += 1;
    }
    dayStep(false, day, 0, 0, 0);
    if (injuryDays > 0) injuryDays -= 1;
    if (entryCount != 0) dropEntriesUpTo(day);
    developmentDays += 1;
}

void horse::dayStep(bool raced, int day, int tactic, int furlongs, int d) {
    // One step a day: a horse that has already had its race step gets no rest step from
    // dailyUpdate on the same day.
    if (lastDayStep == day) return;
    if (pTrainer != nullptr) intensityTotal += pTrainer->stableTrainingIntensity() - 1;
    lastDayStep = day;
    if (!raced) {
        restDayCondition();
        homeWeight();
    } else {
        earlyRunsGain(tactic, d);
        raceFitness(tactic, furlongs);
        raceWeight();
    }
    breedingCountdownDay();
    computerGeldingCheck();
}

void horse::restDayCondition() {
    if (injuryDays > 0) addFitness(-randomInt(2));
    // Tired horses recover more: 500 energy asks for 30 points, which addCondition then reduces.
    addCondition(energy >= 800 ? 1 : (800 - energy) / 10);
}

// The first runs teach most: 10 to 13 points, then 4 to 7, then 2 or 3 for the third and fourth.
// Tactic 1 halves the gain, and d of 1 brings none.
void horse::earlyRunsGain(int tactic, int d) {
    if (d == 1) return;
    const int h = tactic == 1 ? 2 : 1;
    switch (runs[0]) {
        case 1:
            addAbility((10 + randomInt(4)) / h);
            break;
        case 2:
            addAbility((4 + randomInt(4)) / h);
            break;
        case 3:
        case 4:
            addAbility((2 + randomInt(2)) / h);
            break;
        default:
            break;
    }
}

// A computer trainer's skill multiplies gains and divides losses two times in three: skill 70
// gives a factor of 3, so 5 becomes 15 and -5 becomes -1.
void horse::addFitness(int n) {
    if (ofComputer()) {
        const int t = pTrainer->skill / 33 + 1;
        if (n > 0) {
            if (randomInt(3) != 0) n *= t;
        } else if (n < 0) {
            if (randomInt(3) != 0) n /= t;
        }
    }
    int value = fitness;
    if (energy > 800 || n < 0) {
        value += n;
    } else {
        // At 800 energy or less a gain is scaled down, so 6 points at 400 energy become 3. Losses
        // count in full.
        value += static_cast<int>(n * double(racingRules::percentOf(800, energy)) / 100);
    }
    fitness = static_cast<std::uint8_t>(std::clamp(value, 0, maxFitness));
}

void horse::addCondition(int n) {
    int level = conditionLevel;
    if (n > 0) {
        // Gains are cut: 20 becomes 14, or 10 for a computer trainer's horse, but a gain never
        // shrinks below 1.
        n = ofComputer() ? n / 2 : n - n / 3;
        if (n < 1) n = 1;
        level = std::min(maxConditionLevel, level + n);
    } else if (n < 0) {
        // A loss two days after a run goes 6 to 8 points deeper.
        if (daysSinceAnyRun() == 2) n -= 6 + randomInt(3);
        level = std::max(0, level + n);
        if (ofComputer() && level < computerConditionFloor) level = computerConditionFloor;
    }
    conditionLevel = static_cast<std::uint8_t>(level);
}

// The tactic's divisor shrinks both the fitness gain and the energy cost. Fitness is raised first,
// so spendEnergy works with the new value.
void horse::raceFitness(int tactic, int furlongs) {
    const int c = tactic == 1 ? 3 : tactic == 2 ? 2 : 1;
    addFitness((4 + randomInt(3)) / c);
    spendEnergy(c, 0, furlongs);
}

void horse::raceConditionLoss(int furlongs, bool gallop) {
    // Ten furlongs at fitness 55, toughness 5 and a draw of 2 give 46, a loss of 11 after a race
    // or 3 after a gallop. Below fitness 50 the loss grows with each missing point.
    const int v = randomInt(4) + 2 * furlongs + (fitness < 50 ? 64 - fitness : 14) -
                  2 * toughness + 20;
    addCondition(gallop ? -(v / 12) : -(v / 4));
}

void horse::afterGallopTrial(int furlongs) {
    // Tactic 0 gives divisor 1, so a trial brings the full fitness gain and energy cost; only the
    // condition loss is lighter than in a race.
    raceFitness(0, furlongs);
    raceConditionLoss(furlongs, true);
}

void horse::raceWeight() {
    // Drawn before the weight checks, so the random sequence moves on even when no weight is lost.
    int a = randomInt(15) + 5 * build + 8;
    if (weight + 30 < idealWeight) return;
    if (weight + 20 < idealWeight) a /= 2;
    weight -= a;
}

// The change a is subtracted, so a negative one adds weight. Level 1 gains, level 2 drifts by a
// second draw from -1 to 3, and other levels lose. Beyond 20 from the ideal a further move away is
// halved, and beyond 30 it stops.
void horse::homeWeight() {
    int a = randomInt(3) + 3 * build + 3;
    if (trainingLevel == 1) a = -a;
    if (trainingLevel == 2) a = randomInt(5) - 1;
    if (a > 0) {
        if (weight + 30 < idealWeight) return;
        weight -= weight + 20 < idealWeight ? a / 2 : a;
    } else if (a < 0) {
        if (idealWeight < weight - 30) return;
        weight -= idealWeight < weight - 20 ? a / 2 : a;
    }
}

// For a female the mating is decided when the countdown reaches 1; for other horses the breeding
// data is cleared then. 0 means nothing is running.
void horse::breedingCountdownDay() {
    if (breedingCountdown == 0) return;
    breedingCountdown -= 1;
    if (breedingCountdown == 1) {
        if (isFemale()) {
            const int doy = dayOfYear(theWorld.today);
            const bool early = doy >= 40 && doy <= 130;
            // Days 40 to 130 of the year give two chances in three, other days one in three. The
            // age checks below then reduce this: a two-year-old in the good period is left with
            // one in six.
            inFoal = (early ? randomInt(3) != 0 : oneIn(3)) ? 1 : 0;
            if (inFoal != 0) {
                if (age == 2 && randomInt(4) != 0) inFoal = 0;
                else if (age == 3 && oneIn(3)) inFoal = 0;
            }
            if (inFoal == 0) mateRef = 0;
        } else {
            clearBreeding();
        }
    } else if (breedingCountdown == 0 && !isFemale()) {
        clearBreeding();
    }
}

// Draws a rating limit at or below which the horse is gelded, if also old enough. An unruly male
// has its own draw with a higher limit; failing it, a raced one still gets the ordinary draw and
// an unraced one does not.
void horse::computerGeldingCheck() {
    if (!ofComputer()) return;
    const bool m = isMale() && unruly != 0;
    int limit = 0;
    if (sectionsRaced != 0) {
        if (m && oneIn(4)) {
            limit = 80 + randomInt(11);
        } else if (oneIn(12)) {
            limit = 70 + randomInt(6);
        } else {
            return;
        }
    } else {
        if (m && oneIn(6)) {
            limit = 80 + randomInt(11);
        } else if (m) {
            return;
        } else if (oneIn(14)) {
            limit = 70 + randomInt(6);
        } else {
            return;
        }
    }
    // The age draw is made only when the rating passes. geld() itself turns away horses that are
    // not entire.
    if (officialRating[0] <= limit && age >= 5 + randomInt(4)) geld();
}

// Returns the fee, or 0 if there was nothing to do. Without a trainer the fee is still drawn and
// returned, but nobody pays it.
int horse::geld() {
    if (!isEntire()) return 0;
    sex = gelding;
    runFlag = 1;
    int drop = 1 + randomInt(2);
    if (oneIn(6)) drop += 1;
    temperament = static_cast<std::int8_t>(std::max(0, temperament - drop));
    const int fee = static_cast<int>(racingRules::moneyForSchedule(400) +
                                     racingRules::moneyForSchedule(randomInt(2) * 100));
    if (pTrainer != nullptr) pTrainer->takeMoney(fee, geldingFeeReason);
    return fee;
}

void horse::setBreedingState(int mate, int countdown, int player) {
    mateRef = mate;
    // Clamped because the field holds one byte: 256 would otherwise wrap to 0 and read as no
    // mating.
    breedingCountdown = static_cast<std::uint8_t>(std::clamp(countdown, 0, 255));
    matingPlayer = static_cast<std::uint8_t>(std::clamp(player, 0, 255));
}

// Returns the mate and picks a text: 801 while the countdown runs, 803 or 802 for a female with or
// without a foal at 1, and 804 in other cases.
int horse::breedingState(int& countdown, int& foal, int& player, const char*& text) const {
    countdown = breedingCountdown;
    foal = inFoal;
    player = matingPlayer;
    int number = 804;
    if (breedingCountdown > 1) {
        number = 801;
    } else if (breedingCountdown == 1 && isFemale()) {
        number = inFoal != 0 ? 803 : 802;
    }
    text = gameText(number);
    return mateRef;
}

void horse::setTrainingEmphasis(int v) {
    // 4 to 6 are taken as 1 to 3, so 5 sets 2; anything else outside 1 to 3 leaves the setting as
    // it was.
    if (v >= 4 && v <= 6) v -= 3;
    if (v >= 1 && v <= 3) trainingEmphasis = static_cast<std::uint8_t>(v);
}

// A negative value changes nothing, while one above 3, or a 3 that is not allowed, switches
// special training off. Choosing one sets the ordinary level to 0.
void horse::setSpecialTraining(int v, bool allowed3) {
    if (v < 0) return;
    if (v > 3) v = 0;
    if (v == 3 && !allowed3) v = 0;
    specialTraining = static_cast<std::uint8_t>(v);
    if (v != 0) trainingLevel = 0;
}

int horse::cycleTrainingLevel() {
    // Level 0, left by special training, moves on to 1.
    trainingLevel = trainingLevel == 1 ? 2 : trainingLevel == 2 ? 3 : 1;
    if (trainingLevel != 1) specialTraining = 0;
    return trainingLevel;
}

// Each call adds a point up to trainingThreshold; from there each call has one chance in five of a
// step. With a threshold of 10, starting from 0, the tenth call is the first that can succeed.
void horse::specialTrainingProgress() {
    const int s = specialTraining;
    if (s == 0 || s > 3 || trainingThreshold == 0) return;
    if (specialProgress[s] < trainingThreshold) specialProgress[s] += 1;
    if (specialProgress[s] < trainingThreshold) return;
    specialProgress[s] = trainingThreshold;
    if (!oneIn(5)) return;
    // The count restarts even if the draws or limits below then deny the improvement.
    specialProgress[s] = 0;
    if (s == 1) {
        if (randomInt(20) != 0 && willingness < 10) willingness += 1;
    } else if (s == 2) {
        if (randomInt(8) != 0) {
            if (stallsSkill < 10) stallsSkill += 1;
            if (oneIn(3) && runningStyle < 7) runningStyle += 1;
        }
    } else if (randomInt(20) != 0 && jumpingAbility < jumpingCap) {
        jumpingAbility += 1;
    }
}

// Returns the days of injury now in force, so an older injury comes back when no new one occurs. A
// new one replaces the remaining days instead of adding to them.
int horse::checkInjury(int furlongs, bool hardWork, int d) {
    if (hardWork) {
        injuryDays = randomInt(5) != 0 ? 3 + randomInt(10) : 5 + randomInt(30);
        return injuryDays;
    }
    if (oneIn(200)) {
        injuryDays = 5 + randomInt(20);
        return injuryDays;
    }
    if (oneIn(480)) {
        injuryDays = 20 + randomInt(100);
        return injuryDays;
    }
    // The work days pass 0 furlongs, so only the general risks above apply to them.
    if (furlongs == 0 || d < 0 || d > 2) return injuryDays;
    const int best = bestDistance(d);
    const int x = best > furlongs ? best - furlongs : furlongs - best;
    if (d == 0) {
        const bool sprinter = isSprinter();
        if ((sprinter || isStayer()) && x >= 7) {
            // A sprinter this far from its trip is hurt in four cases of nine, a stayer in one of
            // six.
            if (oneIn(6) || (sprinter && oneIn(3))) injuryDays = 5 + randomInt(20);
        }
    } else if (best <= 16 + randomInt(4) && x >= 8 + randomInt(6) && oneIn(5)) {
        injuryDays = 5 + randomInt(20);
    }
    return injuryDays;
}

// With 60 as full fitness, 24 is 40 percent and class 0, 25 is class 1 and 43 is class 2.
int horse::fitnessClass() const {
    const int f = fitnessPercent(fitness);
    return f <= 40 ? 0 : f <= 70 ? 1 : f <= 95 ? 2 : 3;
}

int horse::conditionComment() const {
    if (injuryDays > 0) return 828;
    const int f = fitnessPercent(fitness);
    const int c = static_cast<int>(racingRules::percentOf(800, condition()));
    if (c >= 95) {
        // This draw means that asking for the comment can itself advance the random sequence.
        if (f >= 95) return 814 + randomInt(2);
        return f >= 87 ? 816 : f >= 61 ? 817 : f >= 41 ? 818 : 819;
    }
    if (energy >= 800) {
        if (f >= 95) return conditionLevel >= 60 ? 823 : 822;
        // The two additions are independent: fitness of 80 percent or less with a level of 60 or
        // more gives 827.
        return 824 + (f <= 80 ? 1 : 0) + (conditionLevel >= 60 ? 2 : 0);
    }
    return energy <= 400 ? 821 : 820;
}

void horse::lowEnergyConditionDrop() {
    if (energy <= 800 && conditionLevel > 0) conditionLevel -= randomInt(2);
    // The level must be above 2 because up to 3 points go at once, which would take it below 0.
    if (energy <= 400 && conditionLevel > 2) conditionLevel -= 2 + randomInt(2);
}

void horse::spendEnergy(int divisor, int spend, int furlongs) {
    if (automaticWork()) return;
    // Longer trips cost more: 5 to 10 furlongs give 0, 11 gives 1 and 17 gives 2.
    const int k = (aptitudeFurlongs(0, 0) - 5) / 6;
    const int f = fitness;
    energy -= spend + (10 - toughness) / 2;
    if (f < 45) {
        // An unfit horse gains energy here, at least 36 points before the cap.
        energy = std::min(maxEnergy, energy + 80 - f);
    } else if (f >= 46 && f <= 49 && ofPlayer()) {
        // The sum is negative, taking 8 points at fitness 46 and 2 at 49.
        energy += 2 * f - 100;
    }
    const int e = 22 * k + f / 2;
    if (e > 0 && divisor > 0) {
        const int h = std::max(divisor / 2 - 1, 1);
        int m = e / divisor;
        if (age == 2) m += m / 2;
        else if (age == 3) m += m / 5;
        if (m > 1 && furlongs != 0) {
            // Distance scales the cost from half at 5 furlongs to one and a half times at 20.
            m = static_cast<int>((double(racingRules::percentOf(15, furlongs - 5)) + 50) / 100 * m);
        }
        energy -= m;
        // High fitness costs extra: at 55 with h of 1 the player's horse loses 200 and others 30.
        if (f > 50) energy += (50 - f) * (ofPlayer() ? 20 : 3) * 2 / h;
    }
    if (energy < 0) energy = 0;
}

namespace {

// An injury from a work day's own check makes the news.
void reportWorkInjury(const horse& h, int injuredBefore) {
    if (h.injuryDays > 0 && injuredBefore == 0) theNewsList.addInjuryNews(h, nullptr, nullptr);
}

}  // namespace

void horse::hardWorkDay(int settingA, int settingB) {
    // Both settings act together, raising the fitness gain as well as the energy passed on.
    const int s = settingA + settingB;
    const int before = fitness;
    const int injuredBefore = injuryDays;
    bool checked = false;
    switch (fitnessClass()) {
        case 0:
            if (oneIn(40)) checked = true, checkInjury(0, false, 3);
            addFitness(s + 8);
            break;
        case 1:
            if (oneIn(600)) checked = true, checkInjury(0, false, 3);
            addFitness(s + 12);
            break;
        default:
            addFitness(s + 9);
            break;
    }
    // Uses the fitness from before the work, so today's gain does not raise today's cost.
    workEnergy(before / 3 + 3 * s);
    lowEnergyConditionDrop();
    if (injuryDays > 0) {
        addFitness(-3);
        // Together with the line above an injury takes 8 or 13 points. For a computer trainer's
        // horse each call draws its own skill effect, so the two must not be merged.
        addFitness(-5 * (1 + randomInt(2)));
    }
    if (trainingEmphasis == 3) emphasisBalance -= 1;
    else if (trainingEmphasis == 2) emphasisBalance += 1;
    addCondition(-1);
    if (checked) reportWorkInjury(*this, injuredBefore);
}

void horse::mediumWorkDay(int setting) {
    const int before = fitness;
    const int injuredBefore = injuryDays;
    bool checked = false;
    switch (fitnessClass()) {
        case 0:
            // Fitness 20 gives a risk of one in 220 at setting 0 and one in 120 at setting 2. The
            // divisor must stay above 0, as it does for settings up to 3.
            if (oneIn(fitness - 50 * setting + 200)) checked = true, checkInjury(0, false, 3);
            addFitness(randomInt(2) + setting + 3);
            break;
        case 1:
            addFitness(randomInt(2) + 2 * setting + 3);
            break;
        default:
            break;
    }
    workEnergy(before / 4);
    lowEnergyConditionDrop();
    if (injuryDays > 0) addFitness(-4 * (1 + randomInt(2)));
    // addCondition turns either draw into 8 points for the player's horse and into 5 or 6 for a
    // computer trainer's.
    addCondition(11 + randomInt(2));
    if (checked) reportWorkInjury(*this, injuredBefore);
}

void horse::easyWorkDay() {
    const int before = fitness;
    if (oneIn(3000)) checkInjury(0, false, 3);
    switch (fitnessClass()) {
        case 0:
            addFitness(5 + randomInt(2));
            break;
        case 1:
            addFitness(randomInt(2));
            break;
        default:
            // A fit horse slips back by 5 or 7 points before any skill effect.
            addFitness(-3);
            addFitness(-2 * (1 + randomInt(2)));
            break;
    }
    workEnergy(before / 6);
    lowEnergyConditionDrop();
    // Only a horse at 2000 energy or less recovers here, and more so after a long break. One that
    // has not run holds -1 and gets just the basic part.
    if (energy <= 2000) {
        energy += 50 + randomInt(3);
        if (daysSinceRun[0] > 24 + randomInt(4)) {
            energy += 30 + randomInt(2);
        } else if (daysSinceRun[0] > 12 + randomInt(2)) {
            energy += 20 + randomInt(2);
        }
        energy = std::min(energy, maxEnergy);
    }
    if (injuryDays > 0) addFitness(-2 * (1 + randomInt(2)));
    addCondition(20 + randomInt(3));
}

void horse::idleWorkDay() {
    const int before = fitness;
    if (fitnessClass() >= 1) addFitness(-randomInt(2));
    // Below fitness 10 this passes -1.
    workEnergy(before / 10 - 1);
    lowEnergyConditionDrop();
    if (injuryDays > 0) addFitness(-randomInt(2));
    addCondition(1);
}

}  // namespace gc
