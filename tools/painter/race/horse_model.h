#pragma once
// The race runner's model: a Thoroughbred and its jockey as a side-view
// skeleton posed per gait and frame from footfall timings, in box
// coordinates (x forward from the frame's left edge, h up from the ground).

#include <array>

namespace raceModel {

struct point {
    double x = 0, h = 0;
};

// Legs: 0 near fore (left), 1 far fore, 2 near hind, 3 far hind.
enum { nearFore, farFore, nearHind, farHind };

struct legPose {
    point top, joint, fetlock, hoof;
    point target;          // where the hoof was asked to be
    bool planted = false;  // bearing weight on the ground
};

struct riderPose {
    point foot, knee, hip, shoulder, head, elbow, hand, whipTip;
    bool whip = false;
    bool thrown = false;  // parted from the horse (falls)
};

struct horsePose {
    point trunk;         // trunk centre
    double pitch = 0;    // radians, nose up positive
    double roll = 0;     // 0 upright, 1 on its side (falls)
    point neckBase, poll, nose, eye, tailRoot, tailTip;
    point saddle, stirrup, cloth;
    std::array<legPose, 4> leg;
    riderPose rider;
    double travel = 0;   // ground distance covered since frame 1
};

inline constexpr int boxWidth = 248;
inline constexpr int groundLine = 120;  // stall height: the ground below the runner's y
inline constexpr double fenceHeight = 70;

// Frame files per gait (1..9): the last repeats the first.
int frameCount(int gait);
int boxHeight(int gait);
// The y offset of the gait's box below the runner's y, so the ground falls
// on groundLine.
inline int boxOffsetY(int gait) { return groundLine - boxHeight(gait); }
// Ground covered per frame.
double speedOf(int gait);
// The world x of the fence a jump clears, from the frame-1 box origin.
double jumpFenceX();

// The pose of frame 1..frameCount(gait).
horsePose poseOf(int gait, int frame);
point trunkPoint(const horsePose& p, double dx, double dh);

// Segment lengths (constant in every pose).
double upperLength(int leg);
double lowerLength(int leg);

}  // namespace raceModel
