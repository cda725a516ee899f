// The runner model against how racehorses move: footfall order and the
// suspension per gait, limbs that keep their lengths, hooves that grip the
// ground while they bear weight, jumps that clear the fence, falls that end
// down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "horse_model.h"

namespace rm = raceModel;

namespace {

// Shown frames of a gait: 1 .. count - 1 (the last file repeats the first).
int shown(int gait) { return rm::frameCount(gait) - 1; }

double dist(rm::point a, rm::point b) { return std::hypot(a.x - b.x, a.h - b.h); }

// The legs that touch down at each frame of a stride, in order.
std::vector<int> footfalls(int gait) {
    std::vector<int> order;
    for (int f = 1; f <= shown(gait); ++f) {
        const rm::horsePose now = rm::poseOf(gait, f);
        const rm::horsePose before = rm::poseOf(gait, f == 1 ? shown(gait) : f - 1);
        // Two legs striking in one frame: the one further back struck first.
        std::vector<int> struck;
        for (int leg = 0; leg < 4; ++leg)
            if (now.leg[leg].planted && !before.leg[leg].planted) struck.push_back(leg);
        if (struck.size() == 2 && now.leg[struck[0]].hoof.x > now.leg[struck[1]].hoof.x)
            std::swap(struck[0], struck[1]);
        for (int leg : struck) order.push_back(leg);
    }
    return order;
}

int plantedCount(const rm::horsePose& p) {
    int n = 0;
    for (const auto& l : p.leg) n += l.planted;
    return n;
}

// The order starting from its hind leg of the given one.
std::vector<int> rotatedTo(std::vector<int> order, int first) {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == first) {
            std::rotate(order.begin(), order.begin() + static_cast<long>(i), order.end());
            break;
        }
    return order;
}

}  // namespace

TEST(horseModel, EachGaitStrikesItsFeetInItsOwnOrder) {
    // Walk: left hind, left fore, right hind, right fore, never fewer than two down.
    EXPECT_EQ(rotatedTo(footfalls(1), rm::nearHind),
              (std::vector<int>{rm::nearHind, rm::nearFore, rm::farHind, rm::farFore}));
    for (int f = 1; f <= shown(1); ++f) EXPECT_GE(plantedCount(rm::poseOf(1, f)), 2) << "walk frame " << f;
    // Canter on the left lead: right hind, the diagonal pair, left fore.
    const std::vector<int> canter = rotatedTo(footfalls(2), rm::farHind);
    ASSERT_EQ(canter.size(), 4u);
    EXPECT_EQ(canter[0], rm::farHind);
    EXPECT_EQ(std::vector<int>(canter.begin() + 1, canter.begin() + 3),
              (std::vector<int>{rm::nearHind, rm::farFore}));
    EXPECT_EQ(canter[3], rm::nearFore);
    // Gallops: transverse, right hind, left hind, right fore, left fore.
    for (int gait = 3; gait <= 6; ++gait)
        EXPECT_EQ(rotatedTo(footfalls(gait), rm::farHind),
                  (std::vector<int>{rm::farHind, rm::nearHind, rm::farFore, rm::nearFore}))
            << "gait " << gait;
}

TEST(horseModel, RunningGaitsHaveOneSuspensionWithTheLegsGathered) {
    for (int gait = 2; gait <= 6; ++gait) {
        int spells = 0;
        bool before = plantedCount(rm::poseOf(gait, shown(gait))) == 0;
        for (int f = 1; f <= shown(gait); ++f) {
            const rm::horsePose p = rm::poseOf(gait, f);
            const bool up = plantedCount(p) == 0;
            if (up && !before) ++spells;
            before = up;
            if (!up) continue;
            // In the air the hooves are under the body, not flung out fore and aft.
            const double foreTop = p.leg[rm::nearFore].top.x, hindTop = p.leg[rm::nearHind].top.x;
            for (int leg = 0; leg < 4; ++leg) {
                EXPECT_LT(p.leg[leg].hoof.x, foreTop + 12) << "gait " << gait << " frame " << f << " leg " << leg;
                EXPECT_GT(p.leg[leg].hoof.x, hindTop - 12) << "gait " << gait << " frame " << f << " leg " << leg;
            }
        }
        EXPECT_EQ(spells, 1) << "gait " << gait;
    }
}

TEST(horseModel, FasterGaitsAreLongerAndLower) {
    auto meanHeight = [](int gait) {
        double sum = 0;
        for (int f = 1; f <= shown(gait); ++f) sum += rm::poseOf(gait, f).trunk.h;
        return sum / shown(gait);
    };
    EXPECT_LT(rm::speedOf(1), rm::speedOf(2));
    EXPECT_LT(rm::speedOf(2), rm::speedOf(3));
    EXPECT_LT(rm::speedOf(3), rm::speedOf(4));
    EXPECT_GT(meanHeight(1), meanHeight(2));
    EXPECT_GT(meanHeight(2), meanHeight(3));
    EXPECT_GT(meanHeight(3), meanHeight(4));
}

TEST(horseModel, LimbsKeepTheirLengthsInEveryPose) {
    for (int gait = 1; gait <= 9; ++gait)
        for (int f = 1; f <= rm::frameCount(gait); ++f) {
            const rm::horsePose p = rm::poseOf(gait, f);
            for (int leg = 0; leg < 4; ++leg) {
                const rm::legPose& l = p.leg[leg];
                EXPECT_NEAR(dist(l.top, l.joint), rm::upperLength(leg), 0.01) << gait << "/" << f << " leg " << leg;
                EXPECT_NEAR(dist(l.joint, l.fetlock), rm::lowerLength(leg), 0.01) << gait << "/" << f << " leg " << leg;
                EXPECT_NEAR(dist(l.fetlock, l.hoof), 8.5, 0.01) << gait << "/" << f << " leg " << leg;
            }
        }
}

TEST(horseModel, BearingHoovesStayPutOnTheGround) {
    for (int gait = 1; gait <= 9; ++gait) {
        for (int f = 1; f <= shown(gait); ++f) {
            const rm::horsePose p = rm::poseOf(gait, f);
            for (int leg = 0; leg < 4; ++leg) {
                const rm::legPose& l = p.leg[leg];
                if (!l.planted) continue;
                // Reached: on the ground where the stride put it.
                EXPECT_NEAR(l.hoof.h, 0, 0.3) << gait << "/" << f << " leg " << leg;
                EXPECT_NEAR(l.hoof.x, l.target.x, 0.3) << gait << "/" << f << " leg " << leg;
            }
            if (f == shown(gait) && gait != 9) continue;
            const rm::horsePose next = rm::poseOf(gait, f + 1);
            if (gait == 9 && f >= 7) continue;  // back into the gallop's own stride
            for (int leg = 0; leg < 4; ++leg) {
                if (!p.leg[leg].planted || !next.leg[leg].planted) continue;
                EXPECT_NEAR(p.travel + p.leg[leg].hoof.x, next.travel + next.leg[leg].hoof.x, 0.3)
                        << "gait " << gait << " frames " << f << "-" << f + 1 << " leg " << leg << " slides";
            }
        }
    }
}

TEST(horseModel, NoHoofGoesBelowTheGround) {
    for (int gait = 1; gait <= 9; ++gait)
        for (int f = 1; f <= rm::frameCount(gait); ++f) {
            const rm::horsePose p = rm::poseOf(gait, f);
            for (const auto& l : p.leg) EXPECT_GE(l.hoof.h, -0.3) << gait << "/" << f;
            EXPECT_GE(p.nose.h, 0) << gait << "/" << f;
        }
}

TEST(horseModel, TheJumpClearsTheFence) {
    const double fence = rm::jumpFenceX();
    bool overIt = false;
    for (int f = 1; f <= shown(7); ++f) {
        const rm::horsePose p = rm::poseOf(7, f);
        for (int leg = 0; leg < 4; ++leg) {
            const double x = p.travel + p.leg[leg].hoof.x;
            if (std::abs(x - fence) > 12) continue;
            EXPECT_GT(p.leg[leg].hoof.h, rm::fenceHeight) << "frame " << f << " leg " << leg << " hits the fence";
        }
        if (std::abs(p.travel + p.trunk.x - fence) < rm::speedOf(7) / 2) overIt = true;
    }
    EXPECT_TRUE(overIt);
    // It rises at the fence: the highest frame comes with the trunk near it, not in front of it.
    int top = 1;
    for (int f = 2; f <= shown(7); ++f)
        if (rm::poseOf(7, f).trunk.h > rm::poseOf(7, top).trunk.h) top = f;
    const rm::horsePose peak = rm::poseOf(7, top);
    EXPECT_NEAR(peak.travel + peak.trunk.x, fence, rm::speedOf(7)) << "the highest frame " << top;
    // It lands on the leading (near) fore first.
    int first = -1;
    for (int f = top + 1; f <= shown(7) && first < 0; ++f)
        for (int leg = 0; leg < 4; ++leg)
            if (rm::poseOf(7, f).leg[leg].planted) first = leg;
    EXPECT_EQ(first, rm::nearFore);
}

TEST(horseModel, AFallEndsDownAndTheRiderParted) {
    const rm::horsePose last = rm::poseOf(8, shown(8));
    const rm::horsePose standing = rm::poseOf(1, 7);
    EXPECT_LT(last.trunk.h, standing.trunk.h / 2);
    EXPECT_LT(trunkPoint(last, 24, 13).h, 40);
    EXPECT_TRUE(last.rider.thrown);
    EXPECT_LT(last.rider.hip.h, 12);
}

TEST(horseModel, TheRiderStaysInTheIronsAndTheStrideStartsOver) {
    for (int gait = 1; gait <= 9; ++gait) {
        for (int f = 1; f <= rm::frameCount(gait); ++f) {
            const rm::horsePose p = rm::poseOf(gait, f);
            if (p.rider.thrown) continue;
            EXPECT_LT(dist(p.rider.foot, p.stirrup), 1.0) << gait << "/" << f;
            EXPECT_NEAR(dist(p.rider.knee, p.rider.foot), 15, 0.01);
            EXPECT_GT(p.rider.hip.h, p.saddle.h - 1) << gait << "/" << f << ": the seat sinks into the saddle";
        }
        // The last file repeats the first, so a stride wraps without a pop.
        const rm::horsePose a = rm::poseOf(gait, 1), b = rm::poseOf(gait, rm::frameCount(gait));
        EXPECT_EQ(a.nose.x, b.nose.x);
        EXPECT_EQ(a.leg[0].hoof.x, b.leg[0].hoof.x);
    }
}

TEST(horseModel, TheWalkIsALengthLongAndCentredInItsBox) {
    const rm::horsePose p = rm::poseOf(1, 7);
    const double buttock = trunkPoint(p, -46, -4).x;
    EXPECT_NEAR(p.nose.x - buttock, 120, 6);
    EXPECT_NEAR(p.nose.x, 184, 6);
    EXPECT_NEAR((p.nose.x + buttock) / 2, 124, 4);
}
