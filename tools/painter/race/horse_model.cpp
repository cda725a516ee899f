#include "horse_model.h"

#include <algorithm>
#include <cmath>

namespace raceModel {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double trunkX = 110;    // nose to buttock centred on x + 124 at the walk
constexpr double standH = 68;     // trunk centre at the halt
constexpr double pastern = 8.5;

// Leg tops on the trunk, trunk-local.
constexpr point foreTop{26, -6};
constexpr point hindTop{-30, -4};

struct gaitRhythm {
    double speed;                  // ground per frame
    double duty;                   // stance share of the stride
    std::array<double, 4> strike;  // footfall phase per leg
    double trunkH, bob, pitchSwing;
    double neck, nod, head;        // neck angle, its swing, head angle below level (degrees)
    double foreLift, hindLift;     // hoof lift in the swing
};

// Footfalls: walk LH LF RH RF (frame 7, standing in the stalls, with the
// fores together under the withers); canter (left lead) RH, LH + RF, LF; gallop
// (left lead, transverse) RH LH RF LF, then the one suspension.
const gaitRhythm rhythms[7] = {
    {},
    {5.2, 0.62, {1 / 6.0, 2 / 3.0, 11 / 12.0, 5 / 12.0}, 69, 1.0, 0.015, 48, 5, 62, 12, 10},
    {13.0, 0.38, {0.45, 0.25, 0.25, 0.0}, 63.5, 3.0, 0.05, 38, 7, 55, 22, 16},
    {18.0, 0.25, {0.42, 0.30, 0.12, 0.0}, 62, 3.0, 0.04, 28, 5, 45, 26, 20},
    {19.5, 0.23, {0.42, 0.30, 0.12, 0.0}, 61, 3.0, 0.04, 26, 5, 43, 27, 21},
    {18.8, 0.24, {0.42, 0.30, 0.12, 0.0}, 61.5, 3.0, 0.045, 24, 6, 42, 26, 20},
    {20.4, 0.22, {0.42, 0.30, 0.12, 0.0}, 60.5, 3.0, 0.045, 22, 6, 40, 28, 21},
};

point add(point a, point b) { return {a.x + b.x, a.h + b.h}; }
point sub(point a, point b) { return {a.x - b.x, a.h - b.h}; }
double len(point a) { return std::hypot(a.x, a.h); }
point polar(double deg, double r) { return {r * std::cos(deg * pi / 180), r * std::sin(deg * pi / 180)}; }

// The middle joint of a two-bone limb from top toward end; bend +1 puts it
// ahead of the line (a fore's knee), -1 behind (a hock).
point solveJoint(point top, point end, double l1, double l2, int bend, point& reached) {
    point d = sub(end, top);
    double dist = len(d);
    const double lo = std::abs(l1 - l2) + 0.01, hi = l1 + l2 - 0.01;
    const double clamped = std::clamp(dist, lo, hi);
    if (dist < 1e-6) d = {0, -1}, dist = 1;
    const point u{d.x / dist, d.h / dist};
    reached = {top.x + u.x * clamped, top.h + u.h * clamped};
    const double a = std::acos(std::clamp((l1 * l1 + clamped * clamped - l2 * l2) / (2 * l1 * clamped), -1.0, 1.0));
    const double s = bend > 0 ? a : -a;
    const point r{u.x * std::cos(s) - u.h * std::sin(s), u.x * std::sin(s) + u.h * std::cos(s)};
    return {top.x + r.x * l1, top.h + r.h * l1};
}

double wrap(double v) { return v - std::floor(v); }
bool isFore(int leg) { return leg == nearFore || leg == farFore; }

// Pastern from hoof to fetlock: sloped in the stance, folded up in the swing.
point pasternOf(bool planted, double p, bool fore) {
    if (planted) return add({-4.5 + 5.5 * p, 0}, {0, std::sqrt(pastern * pastern - std::pow(-4.5 + 5.5 * p, 2))});
    const double fold = std::sin(pi * std::clamp(p, 0.0, 1.0));
    const point v = polar(fore ? 100 - 80 * fold : 100 - 55 * fold, pastern);
    return v;
}

void placeLeg(horsePose& pose, int leg, point hoofTarget, bool planted, double p) {
    legPose& L = pose.leg[leg];
    const bool fore = isFore(leg);
    L.top = trunkPoint(pose, fore ? foreTop.x : hindTop.x, fore ? foreTop.h : hindTop.h);
    L.target = hoofTarget;
    L.planted = planted;
    const point want = add(hoofTarget, pasternOf(planted, p, fore));
    point reached;
    L.joint = solveJoint(L.top, want, upperLength(leg), lowerLength(leg), fore ? 1 : -1, reached);
    L.fetlock = reached;
    L.hoof = sub(reached, pasternOf(planted, p, fore));
}

// Head, neck, tail, saddle and cloth from the trunk and the neck angles.
void placeBody(horsePose& pose, double neckDeg, double headDeg, double tailDeg) {
    pose.neckBase = trunkPoint(pose, 34, 8);
    const double pitchDeg = pose.pitch * 180 / pi;
    pose.poll = add(pose.neckBase, polar(neckDeg + pitchDeg * 0.5, 37));
    pose.nose = add(pose.poll, polar(-headDeg + pitchDeg * 0.3, 30));
    pose.eye = add(pose.poll, polar(-headDeg + pitchDeg * 0.3, 9));
    pose.eye.h += 2;
    pose.tailRoot = trunkPoint(pose, -42, 7);
    pose.tailTip = add(pose.tailRoot, polar(tailDeg, 34));
    pose.saddle = trunkPoint(pose, 8, 13);
    pose.stirrup = trunkPoint(pose, 15, -3);
    pose.cloth = trunkPoint(pose, 2, 3);
}

// The jockey: short stirrups, the seat over the saddle, a flat back, the
// hands with the horse's head.
void placeRider(horsePose& pose, double crouch, double torsoDeg, double handReach, double push, bool whip) {
    riderPose& r = pose.rider;
    r.foot = pose.stirrup;
    r.hip = add(pose.saddle, {-4 - 3 * crouch, 2 + 10 * crouch});
    point reached;
    r.knee = solveJoint(r.foot, r.hip, 15, 17, -1, reached);
    r.hip = reached;
    r.shoulder = add(r.hip, polar(torsoDeg + pose.pitch * 90 / pi, 22));
    r.head = add(r.shoulder, polar(torsoDeg + 35, 7));
    const point crest = add(pose.neckBase, {(pose.poll.x - pose.neckBase.x) * handReach,
                                            (pose.poll.h - pose.neckBase.h) * handReach + 3});
    const point want = add(crest, {push, 0});
    r.elbow = solveJoint(r.shoulder, want, 11, 11, -1, r.hand);
    r.whip = whip;
    r.whipTip = add(r.hand, polar(whip ? 120 : -150, 18));
}

point lerp(point a, point b, double t) { return {a.x + (b.x - a.x) * t, a.h + (b.h - a.h) * t}; }

// A running stride (gaits 1..6) at frame f of 12.
horsePose stride(int gait, double phase, double travel) {
    const gaitRhythm& g = rhythms[gait];
    horsePose pose;
    pose.travel = travel;
    // The trunk is lowest with the fores bearing, highest in the suspension.
    const double lead = g.strike[nearFore];
    const double bobPhase = 2 * pi * (phase - lead - g.duty / 2);
    const double beats = gait == 1 ? 2 : 1;
    pose.trunk = {trunkX, g.trunkH - g.bob * std::cos(beats * bobPhase)};
    pose.pitch = g.pitchSwing * std::sin(2 * pi * (phase - lead));
    const double nod = gait == 1 ? -std::cos(4 * pi * (phase - g.strike[nearFore])) : std::cos(bobPhase);
    placeBody(pose, g.neck + g.nod * nod, g.head - 4 * nod, gait == 1 ? -110 : -160 + 8 * std::sin(bobPhase));
    const double sweep = g.speed * 12 * g.duty;
    for (int leg = 0; leg < 4; ++leg) {
        const bool fore = isFore(leg);
        const double topX = trunkX + (fore ? foreTop.x : hindTop.x);
        const double touchX = topX + sweep / 2 + (fore ? 2 : 5);
        const double since = wrap(phase - g.strike[leg]);
        if (since < g.duty) {
            placeLeg(pose, leg, {touchX - g.speed * 12 * since, 0}, true, since / g.duty);
        } else {
            const double s = (since - g.duty) / (1 - g.duty);
            const double liftX = touchX - sweep;
            // Gathered under the belly early in the swing, reaching late.
            const double ease = s - std::sin(2 * pi * s) / (2 * pi);
            const double x = liftX + (touchX - liftX) * ease + (fore ? -10 : 6) * std::sin(pi * s);
            const double lift = (fore ? g.foreLift : g.hindLift) * std::pow(std::sin(pi * std::pow(s, 0.8)), 0.9);
            placeLeg(pose, leg, {x, lift}, false, s);
        }
    }
    const bool driven = gait == 5 || gait == 6;
    const double push = driven ? 5 * std::cos(bobPhase) : 0;
    if (gait == 1)
        placeRider(pose, 0.0, 62, 0.45, -6, false);
    else
        placeRider(pose, gait == 2 ? 0.55 : 0.85, gait == 2 ? 22 : 10, gait == 2 ? 0.42 : 0.5, push,
                   gait == 6 && std::cos(bobPhase) > 0.3);
    return pose;
}

struct keyLeg {
    bool planted;
    double x, h;  // planted: box x at this frame; else the hoof's place from its leg top
};
struct keyFrame {
    double trunkH, pitch, neck, head, tail;
    keyLeg leg[4];
    double crouch, torso, reach, push;
    bool whip, thrown;
};

horsePose fromKey(const keyFrame& k, double travel) {
    horsePose pose;
    pose.travel = travel;
    pose.trunk = {trunkX, k.trunkH};
    pose.pitch = k.pitch;
    placeBody(pose, k.neck, k.head, k.tail);
    for (int leg = 0; leg < 4; ++leg) {
        const keyLeg& l = k.leg[leg];
        if (l.planted) {
            placeLeg(pose, leg, {l.x, 0}, true, 0.5);
        } else {
            const bool fore = isFore(leg);
            const point top = trunkPoint(pose, fore ? foreTop.x : hindTop.x, fore ? foreTop.h : hindTop.h);
            placeLeg(pose, leg, {top.x + l.x, std::max(0.0, top.h + l.h)}, false, 0.5);
        }
    }
    placeRider(pose, k.crouch, k.torso, k.reach, k.push, k.whip);
    pose.rider.thrown = k.thrown;
    return pose;
}

// Ground per frame of the jump: the race view moves a jumping runner about
// 30-48 px a frame, so the keys are laid out at that pace.
constexpr double jumpSpeed = 38;
constexpr double fallSpeed = 18;  // the fall and the blunder run on from a slowed landing

// The jump: two short strides of approach, the fores planted at the
// take-off, the hinds under and pushing, over the fence at the top of the
// flight with the fores folded, landing on the leading (near) fore and away
// at the gallop. Planted hooves move back one frame's ground each frame.
const keyFrame jumpKeys[12] = {
    {62, 0.02, 28, 45, -160, {{true, 150, 0}, {false, -24, -40}, {false, 22, -46}, {false, 6, -40}}, 0.85, 10, 0.5, 0, false, false},
    {63, 0.04, 30, 45, -162, {{true, 112, 0}, {false, 2, -44}, {false, 16, -44}, {false, 22, -40}}, 0.85, 10, 0.5, 0, false, false},
    {63, 0.05, 30, 44, -162, {{false, -14, -38}, {false, -20, -40}, {false, 26, -42}, {true, 96, 0}}, 0.85, 10, 0.5, 0, false, false},
    {61, 0.0, 26, 46, -160, {{false, 4, -40}, {false, 20, -44}, {true, 100, 0}, {true, 58, 0}}, 0.9, 8, 0.5, 0, false, false},
    {60, -0.04, 24, 48, -158, {{true, 150, 0}, {true, 160, 0}, {false, 14, -40}, {false, 8, -42}}, 0.95, 6, 0.52, 0, false, false},
    {70, 0.22, 32, 44, -166, {{false, 10, -30}, {false, 6, -28}, {true, 100, 0}, {true, 96, 0}}, 0.85, 12, 0.5, 2, false, false},
    {79, 0.36, 40, 40, -175, {{false, 8, -24}, {false, 4, -26}, {true, 62, 0}, {true, 58, 0}}, 0.6, 24, 0.55, 4, false, false},
    {104, 0.2, 34, 38, -180, {{false, 10, -22}, {false, 8, -24}, {false, -34, -44}, {false, -40, -40}}, 0.9, 14, 0.6, 8, false, false},
    {117, 0.0, 24, 46, -168, {{false, 10, -24}, {false, 8, -22}, {false, -22, -38}, {false, -28, -36}}, 1.0, 4, 0.62, 10, false, false},
    {112, -0.14, 20, 50, -154, {{false, 24, -44}, {false, 16, -36}, {false, 4, -28}, {false, -2, -26}}, 0.95, 10, 0.55, 4, false, false},
    {76, -0.3, 24, 50, -140, {{true, 150, 0}, {false, 22, -46}, {false, 18, -26}, {false, 12, -24}}, 0.6, 26, 0.45, -4, false, false},
    {68, -0.12, 28, 46, -148, {{true, 112, 0}, {true, 146, 0}, {false, 16, -40}, {false, 8, -36}}, 0.7, 18, 0.46, -2, false, false},
};

// The blunder after a bad jump: the fores buckle, head down, the rider on
// the neck; up again on the move and back into the gallop.
const keyFrame blunderKeys[7] = {
    {76, -0.3, 24, 50, -140, {{true, 150, 0}, {false, 22, -46}, {false, 10, -30}, {false, 4, -28}}, 0.6, 26, 0.45, -4, false, false},
    {68, -0.22, 18, 56, -145, {{true, 132, 0}, {true, 146, 0}, {false, 16, -40}, {false, 8, -36}}, 0.6, 14, 0.6, 4, false, false},
    {52, -0.38, -4, 72, -130, {{true, 114, 0}, {true, 128, 0}, {false, 10, -36}, {false, 2, -34}}, 1.0, -10, 0.8, 10, false, false},
    {46, -0.42, -2, 76, -125, {{true, 96, 0}, {true, 110, 0}, {true, 104, 0}, {false, 10, -36}}, 1.0, -16, 0.85, 12, false, false},
    {52, -0.24, -4, 68, -135, {{false, 20, -40}, {true, 92, 0}, {true, 86, 0}, {true, 96, 0}}, 0.9, -4, 0.7, 6, false, false},
    {58, -0.1, 14, 56, -150, {{false, 24, -44}, {false, 10, -36}, {true, 68, 0}, {true, 78, 0}}, 0.8, 6, 0.55, 0, false, false},
    {61, 0.0, 24, 48, -158, {{false, 26, -46}, {false, 16, -42}, {false, -24, -44}, {true, 60, 0}}, 0.85, 10, 0.5, 0, false, false},
};

// The fall: peck, nose-dive, over on to its side, down.
const keyFrame fallKeys[12] = {
    {76, -0.3, 24, 50, -140, {{true, 150, 0}, {false, 22, -46}, {false, 10, -30}, {false, 4, -28}}, 0.6, 26, 0.45, -4, false, false},
    {64, -0.46, 10, 62, -130, {{true, 132, 0}, {true, 146, 0}, {false, 6, -30}, {false, 0, -28}}, 0.4, 40, 0.7, 8, false, true},
    {54, -0.6, 4, 70, -110, {{true, 114, 0}, {false, 30, -20}, {false, -20, -26}, {false, -28, -22}}, 0.2, 70, 0.9, 20, false, true},
    {42, -0.5, 14, 62, -100, {{false, 40, -10}, {false, 36, -4}, {false, -30, -14}, {false, -38, -10}}, 0.0, 110, 0.9, 30, false, true},
    {32, -0.36, 2, 30, -90, {{false, 46, -6}, {false, 40, 4}, {false, -40, -2}, {false, -44, 8}}, 0.0, 150, 0.9, 30, false, true},
    {30, -0.16, -10, 20, -70, {{false, 30, 30}, {false, 20, 36}, {false, -20, 34}, {false, -30, 30}}, 0.0, 180, 0.9, 30, false, true},
    {28, -0.06, -4, 10, -60, {{false, 16, 40}, {false, 6, 44}, {false, -8, 42}, {false, -18, 40}}, 0.0, 180, 0.9, 30, false, true},
    {26, 0.0, 0, 6, -80, {{false, 40, 20}, {false, 30, 26}, {false, -40, 18}, {false, -48, 22}}, 0.0, 180, 0.9, 30, false, true},
    {24, 0.02, 2, 4, -170, {{false, 50, -6}, {false, 44, -2}, {false, -48, -4}, {false, -52, 0}}, 0.0, 180, 0.9, 30, false, true},
    {23, 0.02, 4, 2, -175, {{false, 52, -12}, {false, 46, -8}, {false, -50, -10}, {false, -54, -6}}, 0.0, 180, 0.9, 30, false, true},
    {22, 0.02, 4, 2, -178, {{false, 52, -14}, {false, 46, -10}, {false, -52, -12}, {false, -56, -8}}, 0.0, 180, 0.9, 30, false, true},
    {22, 0.02, 5, 2, -178, {{false, 53, -15}, {false, 47, -11}, {false, -52, -13}, {false, -56, -9}}, 0.0, 180, 0.9, 30, false, true},
};

// The unseated rider: over the shoulder, ahead of the horse, on the ground.
void throwRider(horsePose& pose, int f) {
    riderPose& r = pose.rider;
    const double t = std::min(1.0, (f - 1) / 5.0);
    const point land{std::min(pose.nose.x + 14, 230.0), 6};
    const point start = r.hip;
    r.hip = lerp(start, land, t);
    r.hip.h += 26 * std::sin(pi * t) * (1 - t);
    // Head first over the shoulder, on to his back.
    const double spin = 10 - 190 * t;
    r.shoulder = add(r.hip, polar(spin, 22 - 6 * t));
    r.head = add(r.shoulder, polar(spin + 20, 7));
    r.knee = add(r.hip, polar(spin + 200, 15));
    r.foot = add(r.knee, polar(spin + 150, 14));
    r.hand = add(r.shoulder, polar(spin - 50, 20));
    r.elbow = lerp(r.shoulder, r.hand, 0.5);
    r.elbow.h += 3;
    r.whipTip = r.hand;
    for (point* q : {&r.hip, &r.shoulder, &r.head, &r.knee, &r.foot, &r.hand, &r.elbow})
        q->h = std::max(q->h, 4.0);
}

horsePose keyed(const keyFrame* keys, int n, int f, double travel) {
    return fromKey(keys[std::clamp(f, 1, n) - 1], travel);
}

}  // namespace

point trunkPoint(const horsePose& p, double dx, double dh) {
    const double c = std::cos(p.pitch), s = std::sin(p.pitch);
    return {p.trunk.x + dx * c - dh * s, p.trunk.h + dx * s + dh * c};
}

double upperLength(int leg) { return isFore(leg) ? 32 : 34; }
double lowerLength(int leg) { return isFore(leg) ? 27 : 30; }

int frameCount(int gait) { return gait == 9 ? 11 : 13; }
int boxHeight(int gait) { return gait == 7 ? 190 : 118; }

double speedOf(int gait) {
    if (gait >= 1 && gait <= 6) return rhythms[gait].speed;
    return gait == 7 ? jumpSpeed : fallSpeed;
}

// The trunk is over the fence between the two highest frames (9 and 10).
double jumpFenceX() { return jumpSpeed * 8 + trunkX + 24; }

horsePose poseOf(int gait, int frame) {
    const int n = frameCount(gait);
    const int f = frame >= n ? 1 : std::max(frame, 1);
    const double travel = speedOf(gait) * (f - 1);
    if (gait >= 1 && gait <= 6) return stride(gait, (f - 1) / 12.0, travel);
    if (gait == 7) return keyed(jumpKeys, 12, f, travel);
    if (gait == 9) {
        if (f <= 7) return keyed(blunderKeys, 7, f, travel);
        horsePose p = stride(3, (f + 1) / 12.0, travel);
        return p;
    }
    horsePose p = keyed(fallKeys, 12, f, travel);
    p.roll = std::clamp((f - 4) / 5.0, 0.0, 1.0);
    if (f >= 2) throwRider(p, f);
    return p;
}

}  // namespace raceModel
