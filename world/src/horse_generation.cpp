// Drawing a new horse's hidden attributes, its development up to an age, and
// the set-up of horses read from the horses file. Every draw is part of the
// world's random sequence: the order below must not change.

#include <algorithm>

#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/season_table.h"

namespace gc {

namespace {

// Builds a horse from its seed and the world's random numbers. The seed picks broad bands such as
// quality, sex and distance, and random draws fill in the rest. generate draws the character
// first, then distances and aptitudes, ability, stamina and speed, and ends by setting age two and
// copying the attributes into a snapshot. setAge replays the yearly development up to the wanted
// age and rates horses older than two. Horses from the data file get their age, distances and
// speed worked out again, followed by a fresh snapshot. The current schedule changes several of
// the ranges.
constexpr int ukSchedule = 1;
constexpr int usaSchedule = 2;
constexpr int australiaSchedule = 3;

// A chance of 1 in n.
bool oneIn(int n) {
    return randomInt(n) == 0;
}

// Out-of-range values stop at the limit instead of wrapping round, so -3 becomes 0 and 300 becomes
// 255.
std::uint8_t toByte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

std::int8_t toSignedByte(int value) {
    return static_cast<std::int8_t>(std::clamp(value, -128, 127));
}

// Courses a horse may take to: those before the loader's excluded ones, and
// the excluded ones themselves.
int countedCourses() {
    return theSeasonTable.courseCount - theSeasonTable.fSectionCourseCount;
}
int excludedCourses() {
    return theSeasonTable.fSectionCourseCount;
}

}  // namespace

// With a seedBase of 0 neither quality nor sex is set here, yet both are used below, so the horse
// must already carry them.
void horse::generate(int seedBase) {
    const int s = seedBase + seedOffset;
    const int schedule = theWorld.schedule;

    serial += 1;
    formFiguresFlat[0] = 0;
    formFiguresJumps[0] = 0;

    if (s % 10 == 0) {
        colouring = toByte(3 + randomInt(2));
    } else if (s % 10 == 1 || s % 10 == 2) {
        colouring = 2;
    } else {
        colouring = toByte(randomInt(2));
    }

    temperament = 1;
    // Five horses in six keep 1. Of the others, four in five get 2, and the rest get 3 or, one
    // time in ten, 0.
    if (oneIn(6)) {
        if (!oneIn(5)) {
            temperament = 2;
        } else {
            temperament = oneIn(10) ? 0 : 3;
        }
    }

    // The later draws are made only when the earlier tests call for them, so reordering the
    // conditions shifts the random sequence. A temperament above 1 gives a chance of 0.1 + 0.9 *
    // 0.9, or 91 in 100.
    unruly = (oneIn(10) || (temperament > 1 && !oneIn(10))) ? 1 : 0;

    attitude = toByte(1 + randomInt(5));
    if (oneIn(2)) attitude = toByte(2 + randomInt(3));

    runningStyle = 0;
    commentTrait = 0;
    const int e = schedule == usaSchedule ? 3 : 2;
    suitedEquipment = 0;
    if (attitude <= e && (oneIn(9 - e) || temperament < 2)) {
        suitedEquipment = toByte(1 + randomInt(3));
    }

    runningStyle = toByte(3 + randomInt(4));
    if (oneIn(14)) runningStyle = 7;
    if (schedule == usaSchedule && oneIn(8)) runningStyle = 7;

    stepTrait = toByte(randomInt(3));
    // The draw stands before the runningStyle test so that it is made for every horse, whatever
    // its style.
    if (!oneIn(5) && runningStyle > 5) stepTrait = 0;

    willingness = toByte(1 + randomInt(10));

    drawDistances(seedBase);

    // Sprinters keep the temperament drawn above. Stayers are reset to 1 seven times in eight, and
    // horses that are neither three times in four.
    if (!isSprinter() && ((isStayer() && !oneIn(8)) || (!isStayer() && !oneIn(4)))) {
        temperament = 1;
    }

    raceAmplifier = toByte(1 + randomInt(10));
    if (!oneIn(7)) raceAmplifier = toByte(4 + randomInt(4));
    effortScale = toByte(1 + randomInt(3));

    paceTrait = (oneIn(20) && runningStyle < 7) ? 1 : 0;

    fitness = toByte(20 + randomInt(30));
    development = toByte(1 + randomInt(10));
    stallsSkill = toByte(1 + randomInt(10));
    maturity = 1 + randomInt(10);

    injuryDays = 0;
    jumpsRuns = 0;
    sectionsRaced = 0;
    sectionsWide = 0;
    positionTrait = oneIn(3) ? 1 : 0;
    flatOnly = 1;

    trainingThreshold = toByte(35 + randomInt(40));
    if (oneIn(10)) trainingThreshold = 0;

    specialProgress[1] = specialProgress[2] = specialProgress[3] = 0;
    intensityTotal = 0;
    lastDayStep = 9999;
    emphasisBalance = 0;

    favouriteCourse = toByte(1 + randomInt(countedCourses()));
    // The course is drawn first and then cleared fourteen times in fifteen, so the number of draws
    // is the same either way.
    if (randomInt(15) != 5) favouriteCourse = 0;

    lastRaceDay = 0;

    if (seedBase != 0) {
        // Quality and sex follow from the seed without a draw. For s = 2000 the remainder is 8,
        // which gives quality 2, and the even number gives a filly.
        const int m = s % 12;
        quality = m <= 3 ? 1 : m <= 8 ? 2 : 3;
        if (seedBase > 2101) quality = 3;
        sex = (s % 2 != 0) ? colt : filly;
    }

    const int g = randomInt(10);
    // A quality 3 horse that draws 0 or 1 falls through to the middle band, never the low one.
    if (g < 2 && quality != 3) {
        abilityMin = 11 + randomInt(10);
        abilityMax = 36 + randomInt(15);
    } else if (g > 7) {
        abilityMin = 31 + randomInt(15);
        abilityMax = 71 + randomInt(20);
    } else {
        abilityMin = 26 + randomInt(10);
        abilityMax = 51 + randomInt(15);
    }
    // The start lies within the lower two thirds of the range: limits of 30 and 60 give 31 to 50.
    // The bands above keep the limits at least 16 apart, so the argument of randomInt stays
    // positive.
    ability = abilityMin + 1 + randomInt(((abilityMax - abilityMin) / 3) * 2);

    toughness = toByte(std::min(randomInt(9) + quality, 10));

    const int furlongs = aptitudeFurlongs(0, 0);
    preRaceValue = toByte(randomInt(10));
    if (!oneIn(8)) preRaceValue = toByte(randomInt(80) + (quality + 3) * 10 + (furlongs - 5) * 3);

    // A female loses 8 here and another 8 through x below.
    const int f = isFemale() ? 8 : 0;
    abilityMin -= f;
    abilityMax -= f;
    ability -= f;

    resetEnergy();

    // A male of quality 2 at 8 furlongs has x = 32, so the minimum rises by 26, the ability by 29
    // and the maximum by 32. The three keep their order and spread a little apart.
    const int x = quality * 20 - f - furlongs;
    abilityMin += x - 6;
    ability += x - 3;
    abilityMax += x;

    staminaBase = randomInt(200) + 220 + (quality * 20 - f) * 4;
    // Each furlong short of 16 takes off 6 percent. A male of quality 2 starts with 380 to 579,
    // and at 8 furlongs the factor 0.52 leaves 197 to 301.
    if (furlongs < 16) staminaBase = static_cast<int>(staminaBase * (1 - (16 - furlongs) * 0.06));
    staminaBase = std::clamp(staminaBase, 0, 800);

    deriveSpeed();

    clearEntriesAndStatistics();

    peakStart = 0;
    peakStrength = toByte(1 + randomInt(10));
    if (oneIn(10)) {
        peakStart = toByte(1 + randomInt(20));
        peakStrength = toByte(1 + randomInt(10));
    }
    if (sex == filly && oneIn(2)) {
        peakStart = toByte(10 + randomInt(5));
        peakStrength = toByte(4 + randomInt(7));
    }

    addMinAbility(0);
    addMaxAbility(0);

    officialRating[0] = unrated;
    officialRating[1] = unrated;

    build = 1;
    if (randomInt(40) == 1) {
        build = 0;
    } else if (randomInt(29) == 1) {
        build = 2;
    }

    // The middle build gives an ideal of 495 to 514, and each step of build moves it by 35. The
    // horse starts 15 to 29 above its ideal.
    idealWeight = 460 + randomInt(20) + build * 35;
    weight = idealWeight + 15 + randomInt(15);

    if (oneIn(100) || (build == 2 && oneIn(15))) commentTrait = toByte(1 + randomInt(2));

    trainingLevel = 2;
    trainingEmphasis = 1;
    specialTraining = 0;
    runFlag = 0;

    // Must come before the snapshot, which stores the developmentSpan drawn in setAge. At age two
    // no ratings are given, so both stay unrated.
    setAge(2);

    mateRef = 0;
    matingPlayer = 0;
    breedingCountdown = 0;
    inFoal = 0;
    releasePedigree();

    snapshotAttributes();
}

// The seed fixes the distance band and e chooses within it: s = 2000 leaves remainder 2, which in
// the UK schedule means 5 or 6 furlongs. Under a schedule other than the three handled here, the
// distance and going preference stay as they were.
void horse::drawDistances(int seedBase) {
    const int s = seedBase + seedOffset;
    const int d = s % 18;
    const int e = randomInt(2);
    randomInt(3);  // drawn and not used
    allWeatherGoing = 0;

    int furlongs = aptitudeFurlongs(0, 0);
    const int schedule = theWorld.schedule;
    auto allWeather = [this](int chance) {
        if (oneIn(chance)) {
            allWeatherGoing = 8;
            if (oneIn(5)) allWeatherGoing = toByte(9 + randomInt(2));
        }
    };
    // Used for the USA schedule as well. One seed in four prefers 1 to 3, one in four 5 to 7, and
    // the other half 3 to 5.
    auto ukGoing = [this, s]() {
        const int m = s % 4;
        if (m == 0) {
            goingPreference = toByte(1 + randomInt(3));
        } else if (m == 3) {
            goingPreference = toByte(5 + randomInt(3));
        } else {
            goingPreference = toByte(3 + randomInt(3));
        }
    };

    if (schedule == ukSchedule) {
        if (d <= 3) {
            furlongs = 5 + e;
        } else if (d <= 7) {
            furlongs = 7 + e;
        } else if (d <= 10) {
            furlongs = 9 + e;
        } else if (d <= 13) {
            furlongs = 11 + e;
        } else if (d <= 15) {
            furlongs = 13 + e;
        } else if (d == 16) {
            furlongs = 15 + e;
        } else {
            furlongs = oneIn(3) ? 13 + randomInt(4) : 17 + randomInt(4);
        }
        ukGoing();
        allWeather(20);
    } else if (schedule == usaSchedule) {
        if (d <= 4) {
            furlongs = 5 + e;
        } else if (d <= 9) {
            furlongs = 7 + e;
        } else if (d <= 13) {
            furlongs = 9 + e;
        } else {
            furlongs = 11 + e;
            if (oneIn(40)) {
                if (oneIn(60)) {
                    furlongs = 17 + e;
                } else if (oneIn(6)) {
                    furlongs = 15 + e;
                } else {
                    furlongs = 13 + e;
                }
            }
        }
        ukGoing();
        allWeather(2);
    } else if (schedule == australiaSchedule) {
        if (d <= 3) {
            furlongs = 5 + e;
        } else if (d <= 7) {
            furlongs = 7 + e;
        } else if (d <= 11) {
            furlongs = 9 + e;
        } else if (d <= 13) {
            furlongs = 11 + e;
        } else if (d <= 15) {
            furlongs = 13 + e;
        } else {
            furlongs = 17 + e;
            if (oneIn(60)) furlongs = 19 + e;
        }
        const int m = s % 4;
        if (m == 0) {
            goingPreference = toByte(oneIn(30) ? 1 + randomInt(2) : 2 + randomInt(2));
        } else if (m == 3) {
            goingPreference = toByte(5 + randomInt(3));
        } else {
            goingPreference = toByte(4 + randomInt(3));
        }
        allWeather(20);
    }

    // Aptitudes are held in quarter furlongs with a small scatter, so 8 furlongs is stored as 30
    // to 33.
    distanceAptitude[0] = toByte(furlongs * 4 + randomInt(4) - 2);
    deriveAptitudes();
}

// Fills slots 1 and 2 from slot 0, which must be set beforehand.
void horse::deriveAptitudes() {
    const int u = distanceAptitude[0];
    const int furlongs = aptitudeFurlongs(0, 0);
    // Scales 5 to 20 furlongs onto 0 to 1. A slot 0 value of 50 gives p = 0.5, hence first = 104
    // and v = 5.
    const double p = (u - 20) / 60.0;

    int first = static_cast<int>(p * 80 + 64);
    if (first <= 68 && oneIn(5)) first = 56 + randomInt(8);
    const int v = static_cast<int>(p * 10);

    if (oneIn(2)) {
        fallRisk = 0;
    } else {
        fallRisk = toByte(oneIn(8) ? 1 + randomInt(10) : 1 + randomInt(5));
    }

    obstaclePreference = 1;
    if (randomInt(5) < 2) obstaclePreference = 0;
    peakAge = toByte(6 + randomInt(3));
    if (oneIn(30)) peakAge = toByte(5 + randomInt(6));

    bool jumper = false;
    if (furlongs > 16) {
        jumper = true;
    } else if (furlongs >= 9) {
        jumper = !oneIn(20);
    } else {
        // Below 9 furlongs jumpers become rare: the first gate passes one in 4 at 8 furlongs, one
        // in 10 at 7 and one in 200 at 6. One in 20 of those that pass is still turned down.
        const int gate = furlongs == 8 ? 4 : furlongs == 7 ? 10 : furlongs == 6 ? 200 : 500;
        jumper = oneIn(gate) && !oneIn(20);
    }

    int second = 0;
    if (!jumper) {
        // The scaled value worked out above is dropped here: a horse that is no jumper stays close
        // to its slot 0 aptitude.
        first = u + randomInt(20);
        second = first + randomInt(11) - 5;
        jumpingAbility = 0;
        jumpingCap = 0;
        jumpingTrait = toByte(1 + randomInt(7));
    } else {
        if (oneIn(5)) {
            first = oneIn(3) ? 64 + randomInt(81) : 64 + randomInt(32);
        } else {
            first += randomInt(25) - 12;
        }
        second = first + randomInt(17) - 8;
        if (!oneIn(3)) second = static_cast<int>(second * 0.9);
        // Values outside 60 to 144 are redrawn just inside the limit rather than set to it. second
        // goes before first, which fixes the order of those draws.
        for (int* value : {&second, &first}) {
            if (*value < 60) {
                *value = 60 + randomInt(8);
            } else if (*value > 144) {
                *value = 144 - randomInt(12);
            }
        }
        jumpingAbility = 0;
        jumpingCap = 0;
        if (!oneIn(20) || randomInt(10) <= v) {
            jumpingAbility = toSignedByte(oneIn(30) ? 1 + randomInt(6) : 1 + randomInt(3));
            jumpingCap = toSignedByte(oneIn(20) ? 3 + randomInt(8) : 5 + randomInt(5));
            if (jumpingCap == 10 && !oneIn(8)) jumpingCap = 9;
        }
        jumpingTrait = toByte(std::min(randomInt(7) + jumpingCap / 3 + 1, 10));
    }
    distanceAptitude[1] = toByte(first);
    distanceAptitude[2] = toByte(second);

    if (jumper && obstaclePreference == 1 && peakAge > 7 && jumpingAbility > 6 &&
        distanceAptitude[1] > 95 && oneIn(6)) {
        favouriteCourse = 49;
    }
}

// Reads quality, attitude, going preference and all three distance aptitudes, so it must be called
// after they are final.
void horse::deriveSpeed() {
    const int furlongs = aptitudeFurlongs(0, 0);
    const int j1 = aptitudeFurlongs(1, 0);
    const int j2 = aptitudeFurlongs(2, 0);

    int v = quality - randomInt(25) + 369 - (furlongs - 5) / 2;
    v -= randomInt(furlongs - 5);
    if (furlongs > 6) {
        v -= 5;
        if (furlongs > 14) v -= 4;
    }
    // The highest sum is 3 + 369 = 372. Anything over 370 is spread over 366 to 370 instead of
    // piling up at the cap.
    if (v > 370) v = 370 - randomInt(5);
    speed = std::clamp(v, 220, 370);

    int a = randomInt(5) + attitude / 2 - furlongs + 41;
    if (attitude < 3 && oneIn(30)) a -= 3 + randomInt(4);
    if (attitude > 3 && oneIn(30)) a += 3 + randomInt(4);
    acceleration = toByte(std::clamp(a, 10, 45));

    int flat = furlongs;
    int jumps = (j2 + j1) / 2;
    if (oneIn(30)) {
        flat += randomInt(5) - 2;
    } else if (oneIn(2)) {
        flat += randomInt(3) - 1;
    }
    if (oneIn(30)) {
        jumps += randomInt(9) - 4;
    } else if (oneIn(3)) {
        jumps += randomInt(5) - 2;
    } else if (oneIn(2)) {
        jumps += randomInt(3) - 1;
    }
    // Rounds down to a multiple of four, so 26 becomes 24. The limits 16 and 36 below are
    // multiples of four too.
    jumps -= jumps % 4;
    flat = std::clamp(flat, 5, 20);
    if (theWorld.schedule != ukSchedule) flat = std::min(flat, 16);
    breedFlatDistance = toByte(flat);
    breedJumpsDistance = toByte(std::clamp(jumps, 16, 36));

    breedGoing = 0;
    if (goingPreference < 3 && !oneIn(3)) {
        breedGoing = 1;
    } else if ((goingPreference == 6 || goingPreference == 7) && !oneIn(3)) {
        breedGoing = 7;
    } else if (oneIn(30)) {
        breedGoing = 7;
    } else if (oneIn(30)) {
        breedGoing = 1;
    }

    breedClass = 0;
    if (quality == 3 || quality == 2) {
        // Quality 3 gets class 1 two times in three, class 2 one in six, and class 3 or 0 one in
        // twelve each. Quality 2 gets 1/2, 1/4, 1/8 and 1/8.
        if (quality == 3 ? !oneIn(3) : !oneIn(2)) {
            breedClass = 1;
        } else if (!oneIn(2)) {
            breedClass = 2;
        } else if (!oneIn(2)) {
            breedClass = 3;
        }
    } else if (quality == 1) {
        // The chained draws come out even: classes 1, 2, 3 and 0 each have a chance of one in
        // four.
        if (oneIn(4)) {
            breedClass = 1;
        } else if (oneIn(3)) {
            breedClass = 2;
        } else if (!oneIn(2)) {
            breedClass = 3;
        }
    }
}

void horse::snapshotAttributes() {
    horseAttributeSnapshot& a = attributesAtBirth;
    a.abilityMin = abilityMin;
    a.abilityMax = abilityMax;
    a.ability = ability;
    a.speed = speed;
    a.staminaBase = staminaBase;
    for (int i = 0; i < 3; ++i) a.distanceAptitude[i] = distanceAptitude[i];
    a.acceleration = acceleration;
    a.developmentSpan = developmentSpan;
    a.jumpingAbility = jumpingAbility;
    a.jumpingCap = jumpingCap;
    a.fallRisk = fallRisk;
    a.willingness = willingness;
    a.stallsSkill = stallsSkill;
    // One snapshot in four gets an extra point of ability, capped at its maximum. The horse's own
    // ability is not touched.
    if (oneIn(2)) a.ability += randomInt(2);
    a.ability = std::min(a.ability, a.abilityMax);
}

void horse::setAge(int newAge) {
    // An age out of range becomes 0, which skips the yearly steps and the ratings.
    const int target = (newAge >= 0 && newAge <= maxAge) ? newAge : 0;
    age = target;

    // An entire aged 8 is gelded with a chance of 1 in 10 times 1 in 2. isEntire is tested last,
    // so females use up the same draws.
    if (target >= 3 && oneIn(18 - target) && !oneIn(2) && isEntire()) {
        sex = gelding;
    } else if (sex == filly && target > 4) {
        sex = mare;
    } else if (sex == colt && target > 3) {
        sex = entireHorse;
    }

    for (int y = 3; y <= target; ++y) {
        // yearlyDevelopment and temperamentDecay both read age, so it has to step through each
        // year.
        age = y;
        yearlyDevelopment();
        temperamentDecay();
    }
    age = target;

    if (target > 2) initialRatings(true);

    developmentDays = (target - 2) * theSeasonTable.daysInYear();
    developmentSpan = 200 + randomInt(500);

    const int furlongs = aptitudeFurlongs(0, 0);
    const int c = randomInt(5);
    greenRuns = 0;
    if (target == 2 || target == 3) {
        developmentDays += ((furlongs - 5) / 4 + (c == 0 ? 1 : 0)) * 100;
        if (oneIn(7)) {
            // Gives 1 or 2 at age two, with 2 mostly cut back to 1. At age three it gives 0 or 1,
            // and two times in three the result is set to 0.
            int green = randomInt(2) - target + 3;
            if (green > 1 && !oneIn(6)) green -= 1;
            if (target == 3 && !oneIn(3)) green = 0;
            greenRuns = toByte(green);
        }
    }
}

// Applies one year's change for the current age. With b = 0 ability gains 14 to 17 at three and 5
// to 7 at four, and the steady loss begins at six; a b of 1 or 2 delays these steps by that many
// years.
void horse::yearlyDevelopment() {
    const int y = age;
    int b = 0;
    if (maturity == 1 && development == 1) {
        b = 2;
    } else if (maturity <= 2 && development <= 2) {
        b = 1;
    }

    int e = 0;
    if (y == b + 3) {
        e = 14 + randomInt(4);
    } else if (y == b + 4) {
        e = 5 + randomInt(3);
    } else if (y >= 5) {
        if (y >= b + 6) {
            e = -6;
            if (oneIn(2) && distanceAptitude[0] < 80) {
                distanceAptitude[0] = toByte(distanceAptitude[0] + 1 + randomInt(2));
            }
            if (distanceAptitude[0] > 80) distanceAptitude[0] = 80;
            if (oneIn(2) && toughness > 1) toughness -= 1;
        }
        // A maturity of 1 never takes this loss. With maturity 4 it strikes three years in four
        // and costs 6.
        if (randomInt(maturity) != 0) {
            e += -2 - maturity;
            if (b != 0 && y < 6 + randomInt(2)) e += 1;
        }
    }

    if (y >= b + 8) {
        addMinAbility(-4);
        addMaxAbility(-8);
        e -= 8;
    }
    if (e > 0 && b + 2 <= y && y <= b + 4) addMaxAbility(4);
    addAbility(e);

    // Quality drops a step each year from this age, but not below 1. A maturity of 8 starts it at
    // 8 / 4 + 9 = 11.
    if (y >= maturity / 4 + 9 && quality > 1) quality -= 1;
}

// Temperament can only fall, by one step a year at most. A 3 that escapes its own draw still faces
// the general one that follows.
void horse::temperamentDecay() {
    if (temperament == 0) return;
    if (age == 3) {
        if (temperament == 3 && oneIn(3)) {
            temperament -= 1;
        } else if (oneIn(8)) {
            temperament -= 1;
        }
        return;
    }
    if (temperament == 3 && oneIn(10)) {
        temperament -= 1;
    } else if (temperament > 1 && oneIn(16)) {
        temperament -= 1;
    } else if (temperament == 1 && oneIn(100)) {
        temperament = 0;
    }
}

void horse::initialRatings(bool withJumps) {
    const int k = abilityClass(false);
    auto classBonus = [this, k]() {
        if (k == 3) return 25 + randomInt(4) + 5 * quality;
        if (k == 2) return 7 + randomInt(4) + 5 * quality;
        return -7 + randomInt(5) + 5 * quality;
    };

    int flat = 65;
    if (withJumps) {
        // Horses up to age four always stay on the flat, but their draws are still made because
        // the age test comes last.
        const bool staysFlat = (oneIn(3 * age - 5) && randomInt(8) <= age && age < 8) || age <= 4;
        if (staysFlat) {
            flatOnly = 1;
            sectionsRaced = 0;
            sectionsWide = 0;
        } else {
            int jumps = 75 + classBonus();
            if (age > 10) jumps -= 5 * age;
            officialRating[1] = jumps;
            flatOnly = 0;
            sectionsRaced = 10;
            sectionsWide = 1;
        }
    }
    if (isForeign()) flat += 6;
    flat += classBonus();
    flat -= age;
    // Past five the age counts twice, so a horse of seven loses 14.
    if (age > 5) flat -= age;
    officialRating[0] = static_cast<int>(flat * 0.96);

    raiseRating(0, 0);
    if (withJumps) raiseRating(0, 1);
}

void horse::renew(int newAge, const char* newName, int newNameRef) {
    setName(newName);
    nameRef = newNameRef;
    regenerate(seed);
    setAge(newAge);
    // This second chance of gelding comes on top of the one in setAge. Since setAge renames colts
    // over three, it mainly concerns three-year-olds.
    if (newAge > 2 && oneIn(18 - newAge) && !oneIn(2) && sex == colt) {
        sex = gelding;
    } else if (newAge >= 5 && sex == filly) {
        sex = mare;
    }
    if (sex == colt && newAge > 4) sex = entireHorse;
}

bool horse::setupFromData(std::uint32_t code, int ageLow, int ageHigh, int distanceYoung,
                          int distanceOlder) {
    if (!setNationality(code)) return false;
    // The ratings are cleared before setAge, which rates horses older than two; clearing them
    // afterwards would wipe those ratings.
    officialRating[0] = unrated;
    officialRating[1] = unrated;
    if (ageLow != 0) {
        // An age range written backwards would divide by zero or less: it
        // then gives the lower age.
        const int span = ageHigh - ageLow + 1;
        // Seed 17 with ages 3 to 6 gives 3 + 17 % 4 = 4. An ageLow of 0 skips this and leaves the
        // age alone.
        setAge(span > 0 ? ageLow + seed % span : ageLow);
    }
    setDataDistances(distanceYoung, distanceOlder);
    // setDataDistances has just redrawn attitude, going preference and aptitudes, so the speed
    // figures from before no longer match them.
    deriveSpeed();
    if (theWorld.schedule == ukSchedule && code != 1 && code != 5 && code != 6) jumpingCap = 0;
    snapshotAttributes();
    return true;
}

void horse::setDataDistances(int distanceYoung, int distanceOlder) {
    // A given distance of 0 means none, and the seed then picks 8, 10, 12, 14 or 16 furlongs; seed
    // 17 gives 12. The age decides which distance applies, so it must be set first.
    int furlongs = (seed % 5) * 2 + 8;
    if (age == 2 && distanceYoung != 0) {
        furlongs = distanceYoung;
    } else if (age > 2 && distanceOlder != 0) {
        furlongs = distanceOlder;
    }
    attitude = toByte(1 + randomInt(5));
    if (!oneIn(5)) attitude = toByte(2 + randomInt(4));
    // The excluded courses are numbered after the counted ones: with 40 counted and 5 excluded,
    // the draw gives 41 to 45.
    favouriteCourse = toByte(countedCourses() + 1 + randomInt(excludedCourses()));
    if (randomInt(15) != 5) favouriteCourse = 0;
    goingPreference = toByte(3 + randomInt(3));
    distanceAptitude[0] = toByte(furlongs * 4 + randomInt(4) - 2);
    deriveAptitudes();
}

}  // namespace gc
