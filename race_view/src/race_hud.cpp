// The heads-up display: leader speed and distance left, the positions
// panel, the position strip, the minimap, the photo window, the result
// panel and the skip icons; the ride controls' meter; label styles.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/key_codes.h"
#include "race_view_internal.h"
#include "util/random.h"

using namespace raceViewDetail;

namespace raceViewDetail {

gfxImage& img(const char* file, int alpha) {
    return theRaceScene.image(file, alpha);
}

// Without a font set nothing is drawn, and measureText() then returns 0, so layout code works
// without testing for fonts.
void printText(int style, int x, int y, const char* text) {
    if (!C().fonts) return;
    C().fonts->style(style).print(text, x, y);
}

int measureText(int style, const char* text) {
    if (!C().fonts) return 0;
    return C().fonts->style(style).measure(text);
}

void fillRect(float x, float y, float w, float h, std::uint32_t colour) {
    if (!C().engine) return;
    const engineQuad q = rectangleQuad(x, y, w, h, 0, colour, blendAlpha);
    C().engine->Gfx_RenderQuad(&q);
}

}  // namespace raceViewDetail

// Finds the front runner by x, turns its step distance into a duration for the segment and that
// into a speed. The return value is kph or mph, and fill gets the width of the gauge in steps from
// 0 to 25.
int leaderSpeed(int& fill) {
    raceViewState& v = V();
    const raceStepTable& t = theViewStepTable;
    int lead = 0;
    for (int r = 1; r <= runners(); ++r) {
        const int x = theRaceScene.runnerAnim[r].x;
        if (lead == 0 || (dir() == 0 ? x > theRaceScene.runnerAnim[lead].x
                                     : x < theRaceScene.runnerAnim[lead].x))
            lead = r;
    }
    const int s = std::clamp(segment(), 0, stepSlots - 1);
    const int value = lead ? std::clamp(t.stepDistance[lead][s], t.unitBottom, t.unitTop) : 0;
    // At least 1, so a table whose top and bottom are equal does not divide by zero.
    const double span = std::max(t.unitTop - t.unitBottom, 1);
    // Linear between the two ends: a step at unitTop takes durationAtTop, one at unitBottom takes
    // durationAtBottom. The lower limit of 1 protects the divisions below.
    const int T = std::max(static_cast<int>((100 - (100.0 / span) * (value - t.unitBottom)) *
                                                (t.durationAtBottom - t.durationAtTop) / 100 +
                                            t.durationAtTop),
                           1);
    // The gauge starts at 25 mph. A T of 3000 gives 37.5 mph, and (37.5 - 25) * 1.3 is 16 after
    // truncation.
    fill = std::clamp(static_cast<int>((3600000.0 / (32.0 * T) - 25) * 1.3), 0, 25);
    // T is milliseconds per quarter furlong, 32 of them to a mile and about 20 to a kilometre, so
    // a T of 3000 reads 37 mph or 59 kph.
    int speed = v.race.metric ? 3600000 / (20 * T + 1) : 3600000 / (32 * T + 1);
    if (speed > 32 && v.race.furlongs >= 7) {
        // Longer races show a lower speed: at 16 furlongs k is 0.92, so 37 is shown as 34. The
        // gauge is scaled alike to stay in step with the number.
        const double k = 1 - (v.race.furlongs - 6) * 0.008;
        speed = static_cast<int>(speed * k);
        fill = static_cast<int>(fill * k);
    }
    return speed;
}

// Combines the whole segments left with the unfinished part of the current one, so the figure
// falls smoothly between segment changes.
std::string distanceLeftText() {
    raceViewState& v = V();
    char text[32];
    if (segment() > segments()) return v.race.metric ? "0m" : " 0.0f";
    const float progress = RS().progress;
    const int d = segments() - segment();
    if (v.race.metric) {
        // A segment counts as 50 m. With 3 left and progress 0.5 this is 150 + 25 = 175.
        std::snprintf(text, sizeof text, "%im", d * 50 - static_cast<int>(progress * 50 - 50));
    } else {
        int l = d / 4;
        const double F = (d % 4) * 0.25 + (1 - progress) * 0.25;
        // Tenths are the truncated value plus one: 7 segments left at progress 0.5 give F 0.875
        // and "1.9f". At progress 0 F is 1.0, h becomes 11, and the carry below makes it "2.0f".
        int h = 1 + static_cast<int>(10 * F);
        if (h >= 10) {
            l += 1;
            h = 0;
        }
        std::snprintf(text, sizeof text, "%i.%if", l, h);
    }
    return text;
}

namespace raceViewDetail {

void drawSpeedHud() {
    raceViewState& v = V();
    const int anchor = dir() == 0 ? 843 : 3;
    if (v.gallop) {
        // One image supplies both bands of the gallop view, its upper half at the top and its
        // lower half further down.
        gfxImage& b = img(".\\gfx\\race\\b1.png");
        const int half = b.height() / 2;
        b.drawPartStretched(0, 0, b.width(), half, 0, 0, W(), 132);
        b.drawPartStretched(0, half, b.width(), 2 * half, 0, 326, W(), 458);
    }
    if (segment() < 3 || segment() > segments() + 1) {
        // Zero means no reading yet, so when the display returns it starts at the true speed
        // instead of creeping up from an old one.
        v.shownSpeed = v.shownFill = 0;
        return;
    }
    const std::uint32_t now = raceNow();
    if (now - v.speedTime > 800) {
        v.speedTime = now;
        int fill = 0;
        const int speed = leaderSpeed(fill);
        // Once shown, speed and gauge move by at most one unit per 800 ms, so the readout does not
        // jump when the lead changes hands.
        if (v.shownSpeed != 0) {
            v.shownSpeed += speed > v.shownSpeed ? 1 : speed < v.shownSpeed ? -1 : 0;
            v.shownFill += fill > v.shownFill ? 1 : fill < v.shownFill ? -1 : 0;
        } else {
            v.shownSpeed = speed;
            v.shownFill = fill;
        }
    }
    if (!v.gallop) {
        img(".\\gfx\\race\\speedo.png").draw(anchor, 2);
    }
    // Metres change faster than tenths of a furlong, so the metric text is renewed more often. An
    // empty text is filled at once.
    if (now - v.distanceTime > (v.race.metric ? 90u : 300u) || v.distanceText.empty()) {
        v.distanceTime = now;
        v.distanceText = distanceLeftText();
    }
    if (v.gallop) {
        printText(41, 13, 6, "Left:");
        printText(41, 58, 6, v.distanceText.c_str());
        // Keeps the maximum, so the count of jumped fences cannot fall if a later waypoint carries
        // a lower number.
        v.highestFenceJumped =
            std::max(v.highestFenceJumped,
                     theViewWaypoints.fenceNo[std::clamp(v.currentWp, 0, maxWaypoints)]);
        if (v.fenceCount > 0) {
            printText(41, 13, 22, "Jmpd:");
            const std::string jumped =
                std::to_string(v.highestFenceJumped) + "/" + std::to_string(v.fenceCount);
            printText(41, 69, 22, jumped.c_str());
        }
    } else {
        // One line, so no font's spacing runs the speed and the distance together.
        char line[64];
        std::snprintf(line, sizeof line, "Lead: %i %s  (%s)", v.shownSpeed,
                      v.race.metric ? "kph" : "mph", v.distanceText.c_str());
        printText(41, anchor + 6, 3, line);
        // Five pixels per gauge step: a full 25 shows 125 pixels of the bar.
        img(".\\gfx\\race\\speedofill.png", 150)
            .drawPart(anchor + 27, 20, 0, 0, v.shownFill * 5, 10);
    }
}

// Text and place for a runner that trails out of view, counted in lengths of 120 pixels. With
// dir() 0 and a screen x of -400 this is (400 - 120) / 120 + 1 = 3, so "+3L". Callers check
// behindOffScreen() first; the count means nothing for a visible runner.
std::string edgeLabel(int r, int& x, int& y) {
    const frameAnimation& a = theRaceScene.runnerAnim[r];
    const int sx = a.x + cam();
    y = std::max(drawnY(r) + 45, 0);
    const int n = dir() == 1 ? (sx - W()) / 120 + 1 : (std::abs(sx) - 120) / 120 + 1;
    x = dir() == 1 ? W() - 48 : 20;
    return "+" + std::to_string(n) + "L";
}

namespace {

bool behindOffScreen(int sx) {
    // Trailing runners leave on the right when dir() is 1 and on the left otherwise. Those ahead
    // of the view are not counted.
    return dir() == 1 ? sx > W() - 120 : sx < -170;
}

void drawNameLabel(int r, bool edge) {
    raceViewState& v = V();
    if (r < 1 || isDown(r)) return;
    const frameAnimation& a = theRaceScene.runnerAnim[r];
    const int sx = a.x + cam();
    const int y = std::max(drawnY(r) + 45, 0);
    // In ride mode a call with edge set prints no name over a visible runner; only the distance
    // label at the screen edge remains.
    if (sx >= -170 && sx <= W() - 120 && !(edge && v.rideMode)) {
        printText(40, sx + 90, y - 17, v.race.runner[r].name.c_str());
    } else if (behindOffScreen(sx) && edge && segment() <= segments()) {
        int lx = 0, ly = 0;
        const std::string text = edgeLabel(r, lx, ly);
        img(".\\gfx\\ttips\\distlabel_l.png").draw(dir() == 1 ? W() - 50 : 15, ly);
        printText(39, lx, ly, text.c_str());
    }
}

// Goes with the edge label: the small silk sits 46 pixels below it and appears under the same
// off-screen test, so the two come and go together.
void drawOffscreenSilk(int r, bool allowed) {
    if (!allowed || r < 1 || segment() > segments() || isDown(r)) return;
    const frameAnimation& a = theRaceScene.runnerAnim[r];
    if (!behindOffScreen(a.x + cam())) return;
    char silk[40];
    std::snprintf(silk, sizeof silk, ".\\gfx\\tables\\bmp\\%i.png", theRaceScene.silks[r]);
    img(silk, 150).draw(dir() == 1 ? W() - 21 : 46, std::max(drawnY(r) + 45, 0) + 46);
}

int stripX(int x) {
    const int anchor = dir() == 0 ? 700 : 100;
    // Shrinks distances to an eighth around a fixed anchor. With dir() 0, x 300 is 400 left of the
    // anchor 700 and lands at 650.
    return dir() == 1 ? anchor + (x - anchor) / 8 : anchor - (anchor - x) / 8;
}

}  // namespace

void drawObstacleBlips() {
    const obstacleTracker* t = RS().pObstacleTracker;
    if (!t) return;
    for (int i = 1; i <= t->count; ++i) {
        const int bx = stripX(t->positions[i] + cam());
        // Blips outside the strip are skipped, not pushed to its edge, so one at the edge is
        // really there.
        if (bx >= 14 && bx <= 1000) img(".\\gfx\\race\\bfence.png").draw(bx, 460);
    }
}

void drawRunnerBlip(int r) {
    raceViewState& v = V();
    if (r < 1 || RS().fell[r]) return;
    const frameAnimation& a = theRaceScene.runnerAnim[r];
    const int bx = stripX(a.x + cam());
    if (bx < 14 || bx > 1000) return;
    // Depth across the track is squeezed by 35: a y of 432 becomes 460 + 10.
    const int by = 460 + (a.y - 82) / 35;
    // The selected or ridden runner gets its own blip without silk, so it stands out from the
    // rest.
    if (r == v.selectedRunner || r == v.riddenRunner) {
        img(".\\gfx\\race\\blips\\2.png").draw(bx, by);
        return;
    }
    img(".\\gfx\\race\\blips\\1.png").draw(bx, by);
    char silk[40];
    std::snprintf(silk, sizeof silk, ".\\gfx\\tables\\bmp\\%i.png", theRaceScene.silks[r]);
    img(silk, 150).drawPart(bx + 1, by + 1, 8, 7, 11, 9);
}

namespace {

// A runner's note beside its row for 10 s after the runtime's event.
void drawPanelNote(raceViewRunnerState& s, int x, int y, std::uint32_t now) {
    if (s.panelCode == 2 || s.panelCode == 3) {
        s.noteText = 663 + randomInt(2);
        s.noteTime = now;
    } else if (s.panelCode == 6) {
        s.noteText = 665;
        s.noteTime = now;
    }
    // Cleared on every draw, so one event picks its random wording once and does not restart the
    // 10 seconds each frame.
    s.panelCode = 0;
    if (s.noteText == 0) return;
    if (now - s.noteTime >= 10000) {
        s.noteText = 0;
        return;
    }
    const std::string note =
        " (" + (C().sound ? C().sound->guiText(s.noteText) : std::string()) + ")";
    printText(16, x, y, note.c_str());
}

}  // namespace

// Handles input as well as drawing: it reads clicks, steers the camera, updates the running order
// and only then draws the rows. The hit test for rows comes before the click handling because that
// uses selectedRow.
void drawPositionsPanel() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    const std::uint32_t now = raceNow();
    // Tie signs are renewed only every 500 ms, which keeps them from flickering while two runners
    // hover around the limit.
    const bool tick = now - v.panelTick > 500;
    if (tick) {
        v.panelTick = now;
        for (auto& s : v.runner) s.tieSign = ' ';
        const int f = theRaceScene.camera.followed;
        if (f != 0 && isDown(f)) theRaceScene.camera.followed = 0;
    }
    const bool overLeader =
        v.mouseX >= 290 && v.mouseX < 290 + 100 && v.mouseY >= 740 && v.mouseY < 740 + 20;
    img(overLeader ? ".\\gfx\\race\\leader1.png" : ".\\gfx\\race\\leader0.png").draw(290, 740);
    if (overLeader && v.click != 0) {
        theRaceScene.camera.followed = 0;
        // Any click value but 1 also recentres the view on the leader by dropping the camera
        // offset.
        if (v.click != 1) theRaceScene.camera.offset = 0;
    }
    v.selectedRow = 0;
    if (!v.rideMode && v.stallX != v.stallStartX && !v.finished && !v.resultShown) {
        for (int i = 1; i <= runners(); ++i) {
            // Two columns of 19 rows, matching the places used for drawing below: rows 1 and 20
            // both start at y 501. A change to one layout needs the same change in the other.
            const int x0 = i <= 19 ? 14 : 285, x1 = i <= 19 ? 264 : 535;
            const int yy = i <= 19 ? 488 + 13 * i : 241 + 13 * i;
            if (v.mouseX >= x0 && v.mouseX <= x1 && v.mouseY >= yy && v.mouseY < yy + 13)
                v.selectedRow = i;
        }
    }
    if (!v.rideMode && segment() >= 2 && v.click != 0 && !overLeader) {
        theRaceScene.camera.previousOffset = theRaceScene.camera.offset;
        if (v.selectedRow != 0) {
            const int r = v.order[v.selectedRow];
            v.selectedRunner = r;
            // In the last seven segments, or for a runner that is down, the click only selects:
            // camera and commentary stay as they are.
            if (!isDown(r) && segment() < segments() - 7) {
                theRaceScene.camera.followed = r;
                if (v.click != 1) theRaceScene.camera.snap = true;
                theCommentator.commentOnRunner(r);
            }
        } else if (v.mouseY > 468) {
            // A click in the panel area that hits no row clears the selection; one on the track
            // above leaves it.
            v.selectedRunner = 0;
        }
    }
    if (v.rideMode && v.riddenRunner != 0) {
        if (isDown(v.riddenRunner)) {
            // The flag exists in both the view state and the shared context, so both are cleared
            // together. The camera then goes back to no particular runner.
            v.rideMode = false;
            C().rideMode = false;
            theRaceScene.camera.followed = 0;
            theCommentator.commentOnRunner(v.riddenRunner);
        } else if (segment() >= 2 && segment() < segments() - 7) {
            theRaceScene.camera.followed = v.riddenRunner;
        }
    }
    if (segment() < 2) {
        for (int r = 1; r <= runners(); ++r) v.runner[r].tieSign = '=';
    } else {
        // One pass over neighbours per call, so order settles over several frames. A runner losing
        // ground can drop several places in a pass, while one gaining rises a single place.
        for (int p = 1; p + 1 <= runners(); ++p) {
            const int a = v.order[p], b = v.order[p + 1];
            const int xa = theRaceScene.runnerAnim[a].x, xb = theRaceScene.runnerAnim[b].x;
            if (tick && std::abs(xa - xb) <= 16) {
                // Within 16 pixels the pair is marked level and keeps its order; the swap below
                // needs more than 16, so close runners do not trade rows back and forth.
                v.runner[a].tieSign = v.runner[b].tieSign = '=';
            } else if (dir() == 1 ? xb + 16 < xa : xa < xb - 16) {
                std::swap(v.order[p], v.order[p + 1]);
            }
        }
    }
    // Past the last segment the rows follow the order at the line, since runners may still pass
    // each other afterwards.
    const int* shown = segment() > segments() ? v.lineOrder : v.order;
    if (v.rideMode && v.riddenRunner != 0) {
        const int sx = theRaceScene.runnerAnim[v.riddenRunner].x + cam();
        if (sx < -30 || sx > W() - 80) drawNameLabel(v.riddenRunner, true);
    }
    const int rowRunner = v.selectedRow != 0 ? v.order[v.selectedRow] : 0;
    if (rowRunner != 0) {
        drawNameLabel(rowRunner, true);
        drawNameLabel(v.selectedRunner, true);
        drawOffscreenSilk(rowRunner, true);
        drawOffscreenSilk(v.selectedRunner, true);
    } else if (v.selectedRunner != 0) {
        drawNameLabel(v.selectedRunner, true);
        drawOffscreenSilk(v.selectedRunner, true);
    }
    if (v.rideMode && v.riddenRunner != 0) drawOffscreenSilk(v.riddenRunner, true);
    for (int i = 1; i <= runners(); ++i) {
        const int r = shown[i];
        if (r == 0) continue;
        const int x = i <= 19 ? 14 : 285;
        const int y = i <= 19 ? 501 + 13 * (i - 1) : 501 + 13 * (i - 20);
        char silk[40];
        std::snprintf(silk, sizeof silk, ".\\gfx\\tables\\bmp\\%i.png", theRaceScene.silks[r]);
        img(silk, 150).draw(x, y);
        const int label = v.race.runner[r].labelStyle;
        // Highlighting for the hovered or selected runner beats its own label style, and styles
        // other than 17 and 19 are shown as 15.
        const int style = (i == v.selectedRow || r == v.selectedRunner) ? 17
                          : (label == 19 || label == 17)                ? label
                                                                        : 15;
        // The number, the tie sign and the name each in a column of their
        // own: padding with blanks put the name under the sign in a font
        // with narrow blanks.
        char number[16];
        std::snprintf(number, sizeof number, "%i.", r);
        printText(style, x + 16, y - 1, number);
        if (v.runner[r].tieSign == '=') printText(style, x + 44, y - 1, "=");
        constexpr int nameX = 56;
        const std::string& name = v.race.runner[r].name;
        printText(style, x + nameX, y - 1, name.c_str());
        // Measured in the style actually used, so the icon or note starts just after the name in
        // any font.
        const int o = nameX + measureText(style, name.c_str());
        // Tested before fell, so a runner with both flags set shows the brought-down icon.
        if (rs.broughtDown[r]) {
            img(".\\gfx\\race\\bd.png").draw(x + o + 2, y + 2);
        } else if (rs.fell[r]) {
            img(".\\gfx\\race\\ifell.png").draw(x + o + 2, y + 2);
        } else if (rs.pulledUp[r]) {
            img(".\\gfx\\race\\ipu.png").draw(x + o + 2, y + 2);
        } else {
            drawPanelNote(v.runner[r], x + o, y, now);
        }
    }
}

namespace {

gfxImage& groundImage() {
    return img(V().rideMode ? ".\\gfx\\race\\turf_flat_j.png" : ".\\gfx\\race\\turf_flat.png");
}

// Ground, title line, and the minimap with its fence signs.
void drawStrip() {
    raceViewState& v = V();
    gfxImage& ground = groundImage();
    const int groundY = H() - ground.height();
    ground.draw(0, groundY);
    char title[300];
    if (v.gallop) {
        std::snprintf(title, sizeof title, "Home gallops. %s%s.", v.race.distanceText.c_str(),
                      v.race.goingText.c_str());
    } else {
        std::snprintf(title, sizeof title, "(%s) %s%s.  DrawEff: %s", v.race.courseName.c_str(),
                      v.race.distanceText.c_str(), v.race.goingText.c_str(),
                      v.race.drawText.c_str());
    }
    printText(2, 20, groundY + 19, title);
    if (v.gallop) return;
    const courseWaypoints& w = theViewWaypoints;
    // The map image and the waypoint marks share this base line and the offset 365, 197; moving
    // one means moving all, including drawMinimap().
    const int mapY = H() - 310;
    char path[64];
    std::snprintf(path, sizeof path, ".\\gfx\\race\\tracks%i\\%i.png", v.race.region,
                  v.race.courseId);
    img(path, 100).draw(365, mapY + 197);
    for (int k = 1; k <= w.n; ++k)
        if (w.fence[k] != 0) {
            gfxImage& sign = img(".\\gfx\\race\\ji.png");
            sign.draw(w.x[k] + 365 - (sign.width() / 2 + 1),
                      w.y[k] + mapY + 197 - (sign.height() / 2 + 4));
        }
    // Dropped fences get a cross at their waypoint, drawn after the signs so that it lies on top.
    for (int k : v.droppedFenceWps) {
        gfxImage& cross = img(".\\gfx\\race\\jci.png");
        cross.draw(w.x[k] + 364 - cross.width() / 2, w.y[k] + mapY + 193 - cross.height() / 2);
    }
}

bool canvasReady() {
    // While the race is being run instantly the canvas is left unused.
    return C().engine && C().canvas && C().canvas->target() && !V().instant;
}

}  // namespace

void paintRaceBackground() {
    raceViewState& v = V();
    // Both flags are settled before anything can fail: on an early return backgroundOnCanvas stays
    // false and drawRaceBackground() paints the strip directly.
    v.backgroundDirty = false;
    v.backgroundOnCanvas = false;
    if (!canvasReady()) return;
    hgeEngine& e = *C().engine;
    // Painted between frames' drawing: the screen's scene is ended and begun
    // again (and cleared) as the photo capture does.
    e.Gfx_EndScene();
    if (!e.Gfx_BeginScene(C().canvas->target())) return;
    drawStrip();
    e.Gfx_EndScene();
    // Opening the screen's scene again is followed by a clear, so whatever was drawn before this
    // call is lost and has to be drawn after it.
    e.Gfx_BeginScene(0);
    e.Gfx_Clear(0xFF000000);
    v.backgroundOnCanvas = true;
    ++v.backgroundPaints;
}

void drawRaceBackground() {
    raceViewState& v = V();
    // The capture pass draws into the canvas itself: the strip goes straight in.
    if (!v.backgroundOnCanvas || v.photoCapture || !canvasReady()) {
        drawStrip();
        return;
    }
    const int groundY = H() - groundImage().height();
    // Source and target coordinates are the same, because the strip was painted at its screen
    // place on the canvas.
    C().canvas->drawPart(0, groundY, 0, groundY, W(), H());
}

void drawMinimap() {
    raceViewState& v = V();
    if (v.gallop) return;
    const courseWaypoints& w = theViewWaypoints;
    const int groundY = H() - 310;
    const int c = v.currentWp, n = w.nextWaypoint(c);
    const raceRunState& rs = RS();
    // Fraction of the current section already run. A section without duration gives 0, and the
    // clamp holds the marker at the next waypoint when the clock runs past the section's end.
    float t = rs.sectionDuration > 0
                  ? static_cast<float>(rs.clock - rs.sectionStartTime) / rs.sectionDuration
                  : 0.0f;
    if (!v.started) t = 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const int start = w.startWp[std::clamp(v.race.furlongs, 0, 36)];
    // One image holds both marks: its left half is drawn at the start, its right half at the
    // finish.
    img(".\\gfx\\race\\sf.png")
        .drawPart(w.x[start] + 359, w.y[start] + groundY + 191, 0, 0,
                  img(".\\gfx\\race\\sf.png").width() / 2, img(".\\gfx\\race\\sf.png").height());
    const int sfw = img(".\\gfx\\race\\sf.png").width();
    img(".\\gfx\\race\\sf.png")
        .drawPart(w.x[v.finishWp] + 361, w.y[v.finishWp] + groundY + 191, sfw / 2, 0, sfw,
                  img(".\\gfx\\race\\sf.png").height());
    // Moves in a straight line between two waypoints: from x 100 to 140 at t 0.25 the marker
    // stands at 110 plus the map offset.
    img(".\\gfx\\race\\blob.png")
        .draw(static_cast<int>(w.x[c] + t * (w.x[n] - w.x[c]) + 364),
              static_cast<int>(w.y[c] + t * (w.y[n] - w.y[c]) + groundY + 202));
}

void drawSkipIcons() {
    raceViewState& v = V();
    // Shown only where Tab acts: never over a kit race's own music.
    if (!v.rideMode && !v.kitMusic && segment() > 1 && (segment() - 1) / 4 < v.race.furlongs - 2)
        img(".\\gfx\\icons\\tabjump.png").draw(120, H() - 12);
    if (v.started && !v.resultShown && segment() < segments() + 1)
        img(".\\gfx\\icons\\skiptoend.png").draw(17, H() - 12);
}

// Order matters: clicks are turned into a rate first, stepUrgeMeter() uses that rate with the
// pointer's height, and the bar, level and effort are then taken from the new meter value.
void rideControls() {
    raceViewState& v = V();
    hgeEngine* e = C().engine;
    if (e && (e->Input_KeyUp(HGEK_LBUTTON) || e->Input_KeyUp(HGEK_RBUTTON))) ++v.clickCount;
    const std::uint32_t now = raceNow();
    if (now - v.clickRateTime > 1000) {
        // Before the start the rate is set to 10, so the meter does not sink for want of clicks.
        v.clickRate = v.started ? v.clickCount : 10;
        v.clickCount = 0;
        v.clickRateTime = now;
    }
    stepUrgeMeter(v.mouseY);
    const int r = v.riddenRunner;
    if (r != 0) {
        // Reset on every call, so steering lasts only while the pointer is outside the middle zone
        // from 735 to 864.
        RS().manualLaneCommand[r] = 0;
        if (v.mouseX < 735) {
            img(".\\gfx\\race\\jcml.png").draw(698, 600);
            // Lane commands are relative to the running direction, so the same side of the screen
            // gives 1 or 2 depending on dir().
            RS().manualLaneCommand[r] = dir() == 0 ? 1 : 2;
        } else if (v.mouseX > 864) {
            img(".\\gfx\\race\\jcmr.png").draw(801, 600);
            RS().manualLaneCommand[r] = dir() == 0 ? 2 : 1;
        }
        v.steer = RS().manualLaneCommand[r];
    }
    // Clamped for drawing only: the meter itself may stand at -4 or pass 200 by up to a step.
    const int m = std::clamp(v.urgeMeter, 0, 200);
    img(".\\gfx\\race\\jgrad.png").drawPart(791, m + 513, 0, m, 7, 200);
    // A low meter means a high level: 200 gives 0, 98 gives 3 and -4 gives 6.
    v.urgeLevel = std::min((200 - v.urgeMeter) / 34, 6);
    if (r != 0) {
        static const std::uint32_t colours[7] = {0xFF03FCFC, 0xFF26D9D9, 0xFF50ACAC, 0xFF837B7B,
                                                 0xFFA05656, 0xFFD32C2C, 0xFFFC2121};
        const frameAnimation& a = theRaceScene.runnerAnim[r];
        const int x0 = a.x + cam(), y0 = drawnY(r) + 35;
        fillRect(static_cast<float>(x0 + 94), static_cast<float>(y0 - 1), 75, 2, 0xFF000000);
        if (e)
            e->Gfx_RenderLine(static_cast<float>(x0 + 95), static_cast<float>(y0),
                              static_cast<float>(x0 + 95 + v.urgeLevel * 12),
                              static_cast<float>(y0), colours[std::clamp(v.urgeLevel, 0, 6)]);
        const int level = v.urgeLevel;
        // Levels 0 to 2 become effort 1, level 3 becomes 2, level 4 becomes 3, and levels 5 and 6
        // become 5.
        const int effort = level == 3 ? 2 : level == 4 ? 3 : level <= 2 ? 1 : 5;
        if (now - v.effortWriteTime > 500) {
            v.effortWriteTime = now;
            // Overwrites the planned effort of the current segment at most twice a second, so the
            // rider's choice replaces the table's value.
            theViewStepTable.stepCode[r][std::clamp(segment(), 0, stepSlots - 1)] =
                static_cast<std::uint8_t>(effort);
        }
    }
    v.savedMeter = v.urgeMeter;
}

}  // namespace raceViewDetail

// Moves the meter at most one step of 34 per call towards the pointer. High levels must be earned
// by clicking: from 200 the pointer alone brings it to 64, at least one click a second takes it to
// 30, and four or more take it to -4.
void stepUrgeMeter(float mouseY) {
    raceViewState& v = V();
    int& m = v.urgeMeter;
    const int e = static_cast<int>(mouseY - 513);
    // Checked before the pointer, so too few clicks push the meter back down a level even if the
    // pointer is held at the top: -4 needs four a second, 0 to 33 needs one.
    if ((m < 0 && v.clickRate < 4) || (m >= 0 && m < 34 && v.clickRate < 1)) {
        m += 34;
    } else if (e > m + 34 && m < 200) {
        m += 34;
    } else if (e < m) {
        if (m > 85) {
            m -= 34;
        } else if ((v.clickRate >= 4 && m != 0) ||
                   (v.clickRate >= 1 && v.clickRate <= 3 && m > 51)) {
            // -4 is the top of the meter: level 6.
            m = std::max(m - 34, -4);
        }
    }
}

// The same conversion rideControls() uses, with the lower end clamped too; the two have to stay
// alike.
int urgeLevelFromMeter(int meter) {
    return std::clamp((200 - meter) / 34, 0, 6);
}

void setRunnerLabelStyles() {
    raceViewState& v = V();
    if (v.gallop) return;
    for (int p = 1; p <= v.race.runners; ++p) {
        const int s = v.race.runner[p].labelStyle;
        // Translates panel styles into the styles used on the track: 19 to 32, 17 to 33, the rest
        // to 31.
        theRaceScene.labelStyle[p] = s == 19 ? 32 : s == 17 ? 33 : 31;
    }
}

// Chooses the rectangle to show as the photo, centred on the winner's nose. Width and height are
// fixed first, and afterwards the window is only shifted, so its shape is kept.
void photoFinish() {
    raceViewState& v = V();
    const int a = v.order[1], b = v.order[2];
    // The canvas holds the frame as shown, the camera's offset included.
    const int bx = theRaceScene.noseX(a) + cam();
    const int c = v.stallHeight;
    const int y1w = drawnY(a) + c / 3;
    // With no second runner the first stands in for it, which makes the difference 0 and selects
    // the close-up.
    const int y2w = drawnY(b ? b : a) + c / 3;
    int hw = 214, hh = 181, cy = 268;
    // Runners up to 80 pixels apart in height fit a close-up of nearly the same proportions as the
    // wide window, centred between the upper and the lower one.
    if (std::abs(std::abs(y1w) - std::abs(y2w)) <= 80) {
        hw = 80;
        hh = 68;
        const int lo = std::min(y1w, y2w), hi = std::max(y1w, y2w);
        cy = lo + (hi + c - c / 3 - lo) / 2;
    }
    int x1 = bx - hw, x2 = bx + hw, y1 = cy - hh, y2 = cy + hh;
    // Pushed back inside the picture, from y 30 to 458 and from 0 to the screen width, by moving
    // both edges equally.
    if (y1 < 30) {
        y1 = 30;
        y2 = 2 * hh + 30;
    }
    if (y2 > 458) {
        y1 -= y2 - 458;
        y2 = 458;
    }
    if (x1 < 0) {
        x2 -= x1;
        x1 = 0;
    }
    if (x2 > W()) {
        x1 -= x2 - W();
        x2 = W();
    }
    v.photoX1 = x1;
    v.photoY1 = y1;
    v.photoX2 = x2;
    v.photoY2 = y2;
}

void drawResultPanel(int y, int alpha) {
    raceViewState& v = V();
    raceViewGame& g = *C().game;
    const int c = W() / 2;
    fillRect(static_cast<float>(c - 256), static_cast<float>(y), 512, 183,
             static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24);
    printText(24, c - 86, y + 160, "PRESS SPACE");
    const int events = g.dayEventCount();
    // A replay, or a race outside a day's programme, lists the placings here; otherwise the panel
    // shows only a heading and a message.
    if (v.replay || events == 0) {
        // With events the first row lands at y + 36, without them at y + 13 and with wider
        // spacing.
        int row = events > 0 ? y + 10 : y - 15;
        const int step = events > 0 ? 26 : 28;
        for (int place = 1; place <= std::min(3, runners()); ++place) {
            const int r = g.placing(place);
            // Stops at the first empty or fallen place, so no later place is listed after a gap.
            if (r == 0 || isDown(r)) break;
            row += step;
            std::string text =
                std::to_string(place) + " (" + std::to_string(r) + ")  " + v.race.runner[r].name;
            std::string price = v.race.runner[r].priceText;
            for (auto* s : {&text, &price})
                for (char& ch : *s)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            printText(24, c - 196, row, text.c_str());
            printText(24, c + 154, row, price.c_str());
        }
    } else {
        printText(24, c - 56, y + 25, "RESULT");
        const std::string t = C().sound ? C().sound->guiText(585) : "";
        printText(25, c - 104, y + 80, t.c_str());
    }
    const std::string format = C().sound ? C().sound->guiText(v.resultFlag ? 645 : 646) : "%s";
    const std::string time = g.raceTimeText(v.resultFlagTime);
    std::string line = format;
    // The time is put in by text replacement, so the message is never used as a printf format. A
    // message without the marker gets the time added at its end.
    const std::size_t at = line.find("%s");
    if (at != std::string::npos) {
        line.replace(at, 2, time);
    } else {
        line += " " + time;
    }
    printText(25, c - 251, y + (events == 3 ? 134 : 128), line.c_str());
    if (C().sound) C().sound->stopEffect(11);
}
