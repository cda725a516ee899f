// The race comments: a table of every runner's position and gaps at each
// step, then per runner the phrases of each third of the race, incidents,
// jumping, trouble in running, behaviour and the winner's margin, and the
// stewards' penalties.

#include "race/race_comments.h"

#include <algorithm>
#include <cstring>

#include "race/race_entrant.h"
#include "race/race_runtime.h"
#include "util/random.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"

// Turns a race record into phrase ids held in a fixed row of slots per runner, which
// runnerCommentText later joins into text. generateRaceComments first fills the file-wide table
// from the step totals, because every later phrase choice reads positions and gaps from it. A
// commentPass then visits the runners in turn, clearing a runner's slots before appending to them
// in reading order and carrying flags from one third into the next. Penalties and the phrase for
// the second come after the passes. The table and theIncidents are shared state, so two calls must
// not overlap.
int raceStewards::payBehaviourFine(int runner, int amount, int& withdrawn) {
    (void)runner;
    (void)amount;
    withdrawn = 0;
    return 0;
}

void raceStewards::addStewardsReport(int runner) {
    (void)runner;
}

// Fills the first zero slot. An id of 0 counts as success and stores nothing, so callers can pass
// the 0 that numberWordId gives for an unusable number. False means the row was full and the
// phrase was dropped, which behaviourPhrases relies on before it raises a fine.
bool addCommentPhrase(int runner, int id, raceReplayRecord& record) {
    if (id == 0) return true;
    int* slots = record.runnerCommentIds[runner];
    for (int k = 0; k < commentSlots; ++k) {
        if (slots[k] == 0) {
            slots[k] = id;
            return true;
        }
    }
    return false;
}

// Discards what the runner has so far and leaves one phrase, used where a single phrase replaces a
// pair, such as 316 standing in for 169 followed by 315.
void setOnlyCommentPhrase(int runner, int id, raceReplayRecord& record) {
    int* slots = record.runnerCommentIds[runner];
    for (int k = 0; k < commentSlots; ++k) slots[k] = 0;
    slots[0] = id;
}

void insertCommentPhrase(int runner, int id, raceReplayRecord& record, int slot) {
    int* slots = record.runnerCommentIds[runner];
    // A used last slot means the row is full, and shifting would push its final phrase out, so the
    // insert is refused instead.
    if (slot < 0 || slot >= commentSlots || slots[commentSlots - 1] != 0) return;
    // Copies from the end backwards so that no id is overwritten before it has been moved.
    for (int k = commentSlots - 1; k > slot; --k) slots[k] = slots[k - 1];
    slots[slot] = id;
}

// Maps 1..65 to ids 228..292, so 9 gives 236. Anything outside gives 0, which addCommentPhrase
// ignores.
int numberWordId(int n) {
    return n >= 1 && n <= 65 ? 227 + n : 0;
}

// Gives the same ids as numberWordId(a - b + 1), counting both end steps: with a = 48 and b = 40
// the result is 236, the word for 9.
int stepsOutWordId(int a, int b) {
    return a - b >= 0 && a - b <= 64 ? 228 + (a - b) : 0;
}

// Appends to text without clearing it first. The first 0 ends the list, so ids after a gap in the
// slots would not be printed.
void runnerCommentText(std::string& text, const int ids[commentSlots]) {
    std::string previous;
    for (int k = 0; k < commentSlots; ++k) {
        const int id = ids[k];
        if (id == 0) {
            if (k >= 1) text += ". ";
            break;
        }
        // An id with no phrase text is treated as an empty string, not as the end of the list.
        const char* phrase = racingRules::commentPhraseText(id);
        const std::string next = phrase != nullptr ? phrase : "";
        // A space at the end of one phrase or the start of the next marks them as one sentence, so
        // they are joined directly; otherwise a full stop and space go between. This is how a
        // number word attaches to the phrase before it.
        if (k >= 1 && (previous.empty() || previous.back() != ' ') &&
            (next.empty() || next.front() != ' ') && !text.empty()) {
            text += ". ";
        }
        text += next;
        previous = next;
    }
    // Joining can double up full stops when a phrase brings its own. Each change shortens the
    // text, so the loop ends, and it repeats because one removal can create another pair.
    for (bool changed = true; changed;) {
        changed = false;
        const std::size_t dots = text.find("..");
        if (dots != std::string::npos) {
            text.erase(dots, 1);
            changed = true;
        }
        const std::size_t spaced = text.find(". .");
        if (spaced != std::string::npos) {
            // Removes the space and the second stop, turning "a. . b" into "a. b".
            text.erase(spaced + 1, 2);
            changed = true;
        }
    }
}

namespace {

constexpr int maxSteps = maxRaceSteps;
// Gaps in the table are in these units, so 46 is half a length and 230 is two and a half.
constexpr int unitsPerLength = 92;

// One runner at one step. A larger cumulative is further ahead, and the gaps are to the nearest
// rival on each side, with 0 when nobody is behind and 999999 when nobody is ahead.
struct positionCell {
    int cumulative;
    int position;
    int gapBehind;
    int gapAhead;
};

// The working tables, rebuilt by every call.
positionCell table[runnerSlots][maxSteps + 1];
// Runners left at each step once incidents up to and including that step are taken off; profileOf
// uses it as the field size.
int stillRunning[maxSteps + 1];

struct commentPass {
    raceReplayRecord& record;
    raceStewards& stewards;
    int N = 0;
    int F = 0;
    int S = 0;
    int kind = 0;
    int obstacles = 0;
    // Thirds of the obstacles and of the steps, rounded down plus one so that three of them reach
    // past the end: 8 obstacles give 3, and 3 * 3 covers the eighth.
    int o3 = 1;
    int s3 = 1;
    int totalOut = 0;
    bool leadChanged[3] = {};
    // Nonzero when the winner already has a phrase for leading nearly throughout, which makes
    // runnerPass skip the phrases of the first two thirds.
    int leadFlag = 0;
    // Set by secondThird when a runner that led there was later not in front, and read in the
    // final third to choose between phrase variants.
    bool lostLeadLater = false;
    bool stopped = false;
    // The profile of the third before the current one, so that a rise or a fall through the field
    // can be told.
    bool prevFront = false, prevMiddle = false, prevBehind = false;

    commentPass(raceReplayRecord& r, raceStewards& s) : record(r), stewards(s) {}

    // Clamps the step into 1..S, so callers may ask for the step before a third or before an
    // incident without leaving the table.
    int pos(int i, int s) const { return S < 1 ? 0 : table[i][std::clamp(s, 1, S)].position; }
    bool add(int i, int id) { return addCommentPhrase(i, id, record); }
    bool isWinner(int i) const { return pos(i, S) == 1; }
    bool isSecond(int i) const { return pos(i, S) == 2; }
    bool flat() const { return kind == 0; }

    struct profile {
        bool front = false, middle = false, behind = false, led = false, last = false;
    };

    // Collects flags over the steps, so several of front, middle and behind can be true together
    // when the runner moved about. Led also sets front, and last also sets behind.
    profile profileOf(int i, int from, int to, bool wholeField) const {
        profile f;
        for (int s = std::max(from, 1); s <= std::min(to, S); ++s) {
            const int k = wholeField ? N : stillRunning[s];
            const int p = pos(i, s);
            // With one runner left, k - 1 would be a zero base for the percentage, so this case is
            // settled apart and counts as behind and last, not as leading.
            if (k == 1) {
                f.behind = true;
                if (p == 1) f.last = true;
                continue;
            }
            // Rates the place as k - p out of k - 1: third of ten is 7 of 9, about 77, which is
            // front, while last is 0.
            const int pct = static_cast<int>(racingRules::percentOf(k - 1, k - p));
            if (pct >= 67) {
                f.front = true;
                if (p == 1) f.led = true;
            }
            if (pct >= 34 && pct <= 66) f.middle = true;
            if (pct <= 33) {
                f.behind = true;
                if (p == k) f.last = true;
            }
        }
        return f;
    }

    struct effortSeen {
        bool low = false, high = false, five = false, six = false;
    };

    // Flags are kept separately because one third can contain both low and high effort; the
    // callers test low first, so it wins.
    effortSeen effortScan(int i, int from, int to) const {
        effortSeen e;
        for (int s = std::max(from, 1); s <= std::min(to, S); ++s) {
            const int v = record.stepEffort[i][s];
            e.low = e.low || v == 0 || v == 1;
            e.high = e.high || v == 5 || v == 6;
            e.five = e.five || v == 5;
            e.six = e.six || v == 6;
        }
        return e;
    }

    int leadStepCount(int i, int from, int to) const {
        int n = 0;
        for (int s = from; s <= to; ++s) n += pos(i, s) == 1;
        return n;
    }

    // Length of the unbroken lead that ends at the last step, 0 if the runner was not in front
    // there.
    int finalLeadRun(int i) const {
        int n = 0;
        for (int s = S; s >= 1 && pos(i, s) == 1; --s) ++n;
        return n;
    }

    // The step at which the runner first lost a lead it held at from.
    int leadKeptFrom(int i, int from, int to, bool& brief) const {
        // A result of 0 has several causes: no lead at from, a lead never lost (brief is then
        // true), or a lead lost, regained and lost again.
        brief = false;
        if (pos(i, from) != 1) return 0;
        int lost = 0;
        for (int s = from; s <= to; ++s) {
            if (pos(i, s) != 1) {
                lost = s;
                break;
            }
        }
        if (lost == 0) {
            brief = true;
            return 0;
        }
        bool ledAgain = false;
        int notLeading = 0;
        for (int s = lost; s <= to; ++s) {
            if (pos(i, s) == 1) {
                ledAgain = true;
            } else {
                ++notLeading;
                if (ledAgain) return 0;
            }
        }
        // More than three steps without the lead is a real loss. Leading from step 20, headed at
        // 24 and 25 and in front again from 26 gives 2, so brief is true and 24 is returned.
        if (notLeading > 3) return lost;
        brief = true;
        return lost;
    }

    // Finds the last step y in front within from..to, then walks back to the start x of that
    // spell. A spell that began before from is reported as starting at from; without any lead the
    // result is false and x is left unset.
    bool lastLeadSpell(int i, int from, int to, int& x, int& y) const {
        y = 0;
        for (int s = to; s >= from; --s) {
            if (pos(i, s) == 1) {
                y = s;
                break;
            }
        }
        if (y == 0) return false;
        x = from;
        for (int s = y; s >= from; --s) {
            if (pos(i, s) != 1) {
                x = s + 1;
                break;
            }
        }
        return true;
    }

    void buildTable() {
        for (int i = 1; i <= N; ++i) {
            int sum = 0;
            for (int s = 1; s <= S; ++s) {
                sum += record.stepPlan[i][s];
                // The last step takes the recorded finish total in place of the running sum, so
                // final places and margins agree with the result.
                table[i][s].cumulative = s == S ? record.finishTotals[i] : sum;
            }
        }
        for (int s = 1; s <= S; ++s) {
            for (int i = 1; i <= N; ++i) {
                const int own = table[i][s].cumulative;
                int ahead = 0;
                int behind = -1;
                int front = -1;
                for (int j = 1; j <= N; ++j) {
                    if (j == i) continue;
                    const int other = table[j][s].cumulative;
                    // Equal totals count as ahead for both runners. Two level leaders therefore
                    // both get position 2 with gaps of 0, and no runner has position 1 at that
                    // step.
                    if (other >= own) {
                        ++ahead;
                        if (front < 0 || other - own < front) front = other - own;
                    }
                    if (other <= own && (behind < 0 || own - other < behind)) behind = own - other;
                }
                table[i][s].position = 1 + ahead;
                table[i][s].gapBehind = behind < 0 ? 0 : behind;
                table[i][s].gapAhead = front < 0 ? 999999 : front;
            }
        }
        int outAt[maxSteps + 2] = {};
        for (int i = 1; i <= N; ++i) {
            bool isOut = false;
            for (int row = 0; row < 3; ++row) {
                const int v = theRace.incidentRows[row][i];
                bool repeated = false;
                for (int r = 0; r < row; ++r)
                    repeated = repeated || theRace.incidentRows[r][i] == v;
                // A value found again in a later row is one exit, not two, so it is skipped, as
                // are values that are not a step of this race.
                if (v < 1 || v > S || repeated) continue;
                ++outAt[v];
                ++totalOut;
                isOut = true;
            }
            // Must come after the positions are worked out, since it overrides them: a runner that
            // went out is placed last whatever its total says.
            if (isOut) table[i][S].position = N;
        }
        int out = 0;
        for (int s = 1; s <= S; ++s) {
            out += outAt[s];
            stillRunning[s] = N - out;
        }
        for (int t = 1; t <= 2; ++t) {
            int from = 1;
            int to = 1;
            racingRules::raceThirdSteps(F, t, from, to);
            // The first two steps are left out of the first third, as in runnerPass, so early
            // shuffling does not count as a change of leader.
            if (t == 1) from += 2;
            int leader = 0;
            for (int s = from; s <= to && !leadChanged[t]; ++s) {
                for (int i = 1; i <= N; ++i) {
                    if (pos(i, s) != 1) continue;
                    // The leader is remembered from step to step, so a step without a sole leader
                    // does not hide a later change.
                    if (leader != 0 && leader != i) leadChanged[t] = true;
                    leader = i;
                }
            }
        }
    }

    // The code-6 and code-7 temperament phrases of the first third.
    int temperamentOr(int code, int chance6, int id6, int id7, int otherwise) {
        // Code 6 gets its phrase unless the draw is 0, so chance6 of 3 means two times in three,
        // and code 7 has an even chance. The otherwise id is computed before the call, so its
        // random draw is used up even when it is not chosen.
        if (code == 6 && randomInt(chance6) != 0) return id6;
        if (code == 7 && randomInt(2) != 0) return id7;
        return otherwise;
    }

    void firstThird(int i, int from, int to, const profile& f) {
        const effortSeen e = effortScan(i, 3, to);
        const int code = record.runnerResultCode[i];
        // A slow start in a race of up to 14 furlongs replaces the usual phrases of the first
        // third. A runner seen in the middle only, with no effort of 5 or 6, gets nothing.
        if (record.slowStartFlag[i] == 1 && F <= 14) {
            if (f.led) {
                add(i, 122);
            } else if (f.front) {
                add(i, 123 + randomInt(4));
            } else if (f.middle && !f.behind) {
                if (e.five) {
                    add(i, 127 + randomInt(3));
                } else if (e.six) {
                    add(i, 130 + randomInt(3));
                }
            } else if (f.behind) {
                add(i, e.high ? 133 + randomInt(4) : 137 + randomInt(3));
            }
            return;
        }
        (void)from;
        // The branches go through the combinations of bands the runner was seen in, and effort
        // then selects the run of ids.
        const bool F_ = f.front, M = f.middle, B = f.behind, L = f.led;
        const int leadOrNot = leadChanged[1] ? 169 : 168;
        if (!F_ && !M) {
            add(i, e.low ? 140 + randomInt(4) : e.high ? 144 + randomInt(4) : 148 + randomInt(3));
        } else if (!F_ && M && !B) {
            add(i, e.low    ? temperamentOr(code, 3, 151, 152, 177 + randomInt(2))
                   : e.high ? 179 + randomInt(2)
                            : 181 + randomInt(2));
        } else if ((!F_ && M && B) || (F_ && M && !B && !L)) {
            add(i, e.low    ? temperamentOr(code, 2, 151, 152, 183)
                   : e.high ? 184 + randomInt(3)
                            : 187 + randomInt(3));
        } else if (F_ && M && !B && L) {
            add(i, e.low    ? temperamentOr(code, 2, 151, 152, 162 + randomInt(3))
                   : e.high ? 165 + randomInt(3)
                            : leadOrNot);
        } else if (F_ && !M && !B) {
            if (e.low) {
                add(i, temperamentOr(code, 3, 153, 154, 159 + randomInt(3)));
            } else if (e.high) {
                add(i, L ? 165 + randomInt(3) : 170 + randomInt(4));
            } else {
                add(i, L ? leadOrNot : 174 + randomInt(3));
            }
        } else if (F_ && B) {
            // Seen both at the front and at the back, so the first two steps, which the third's
            // own profile skips, tell the direction: from behind means it moved up, from the front
            // means it dropped back. Other starts get no phrase.
            const profile start = profileOf(i, 1, 2, true);
            if (start.behind && !start.front) {
                const int base = L ? (e.low    ? 190
                                      : e.high ? 192
                                               : 194)
                                   : (e.low    ? 196
                                      : e.high ? 198
                                               : 200);
                add(i, base + randomInt(2));
            } else if (!start.behind && start.front && flat()) {
                const int base = L ? (e.low    ? 208
                                      : e.high ? 210
                                               : 212)
                                   : (e.low    ? 202
                                      : e.high ? 204
                                               : 206);
                add(i, base + randomInt(2));
            }
        }
    }

    void secondThird(int i, int from, int to, const profile& f) {
        // Half of the 4 * F steps, so the halfway point of the race.
        const int h = 2 * F;
        lostLeadLater = false;
        if (f.front && f.behind && randomInt(3) == 0) add(i, 312);
        bool toLead = false;
        // Came to the front from further back. Setting toLead stops the tests below from adding a
        // second phrase about movement.
        if (f.front && !f.last && !f.behind && (prevMiddle || prevBehind) && !prevFront) {
            add(i, 326);
            toLead = true;
        }
        if (!toLead) {
            if (f.middle && !f.last && !prevFront && !prevMiddle) {
                add(i, 326);
            } else if (f.behind && !f.front) {
                if ((f.middle && !prevMiddle && !prevBehind) ||
                    (!f.middle && (prevMiddle || prevFront) && !prevBehind)) {
                    add(i, 327 + randomInt(2));
                }
            } else if (f.middle && !f.front && !prevMiddle && !prevBehind) {
                add(i, 327 + randomInt(2));
            }
        }
        if (f.led) {
            int id = 0;
            int g = to + 1;
            if (pos(i, h) == 1) {
                // The bands end at half lengths: a lead of 300 is about 3.3 lengths, above 230 and
                // within 322, and gives 317. Up to 230 a change of leader in this third matters
                // more than the margin and gives 315.
                const int v = table[i][std::clamp(h, 1, S)].gapBehind;
                if (v <= 46) {
                    id = leadChanged[2] ? 315 : 313;
                } else if (v <= 230) {
                    id = leadChanged[2] ? 315 : 314;
                } else if (v <= 322) {
                    id = 317;
                } else if (v <= 414) {
                    id = 318;
                } else if (v <= 506) {
                    id = 319;
                } else if (v <= 598) {
                    id = 320;
                } else {
                    id = 321;
                }
                g = h + 1;
            } else {
                // Not in front at halfway, so a lead before that point is looked for first, then
                // one after it. As f.led is set, one of the searches finds a step.
                int first = 0;
                for (int s = from; s <= h - 1 && first == 0; ++s) first = pos(i, s) == 1 ? s : 0;
                if (first != 0) {
                    id = 322 + randomInt(2);
                } else {
                    for (int s = h + 1; s <= to && first == 0; ++s) first = pos(i, s) == 1 ? s : 0;
                    if (first != 0) id = 324 + randomInt(2);
                }
                g = first + 1;
            }
            // Checks the steps after the one described by the phrase, so g is that step plus one.
            for (int s = g; s <= to; ++s) lostLeadLater = lostLeadLater || pos(i, s) != 1;
            // Phrase 169 in the first slot already tells of a changing lead in the first third, so
            // the pair is merged into 316, which also drops anything added since.
            if (id == 315 && record.runnerCommentIds[i][0] == 169) {
                setOnlyCommentPhrase(i, 316, record);
            } else {
                add(i, id);
            }
            return;
        }
        // Last at halfway, so the gap to the next runner decides, with limits that widen with
        // distance: 12 furlongs give m = 4 and limits of 6, 8 and 10 lengths.
        if (pos(i, h) == N) {
            const int v = table[i][std::clamp(h, 1, S)].gapAhead;
            const int m = (F - 4) / 2;
            add(i, v <= unitsPerLength * (m + 2)   ? 329
                   : v <= unitsPerLength * (m + 4) ? 330
                   : v <= unitsPerLength * (m + 6) ? 331
                                                   : 332);
        } else if (f.front) {
            add(i, 333 + randomInt(3));
        } else if (f.middle) {
            add(i, 336 + randomInt(2));
        } else if (f.behind) {
            add(i, 338 + randomInt(2));
        }
    }

    void troubleInRunning(int i) {
        if (!flat()) return;
        const raceIncidentBlock& b = theIncidents;
        int c = b.lateOvertakeCount[i];
        // n and m are steps left to the finish, so a larger value lies earlier in the race. One is
        // added for the number word because the last step counts too.
        const int n = S - b.lateOvertakeSection[i];
        const int m = S - b.blockedBy[i].section;
        const int kindOfBlock = b.blockedBy[i].kind;
        const int e = kindOfBlock == 1 ? 422 : 423;
        // The block is phrased first when there was no overtaking or when the overtaking did not
        // come after it in the race; 424 replaces the number if both share a section.
        if ((c == 0 || n >= m) && kindOfBlock != 0) {
            add(i, e);
            add(i, b.lateOvertakeSection[i] == b.blockedBy[i].section ? 424 : numberWordId(m + 1));
        }
        // Over more than 8 furlongs one overtaking is discounted, except a single one close to the
        // finish: at 12 furlongs a lone one still counts with n up to 8.
        if (F > 8 && (c != 1 || n > F / 3 + 4)) c -= 1;
        if (c == 1) {
            add(i, 416 + randomInt(2));
            add(i, numberWordId(n + 1));
        } else if (c >= 2) {
            add(i, 418 + randomInt(2));
            add(i, numberWordId(n + 1));
        }
        if (c != 0 && n < m && kindOfBlock != 0) {
            add(i, e);
            add(i, numberWordId(m + 1));
        }
    }

    // Runs from the winner's final third. It looks for a runner the winner blocked and finished
    // close enough ahead of, and records the winner for the closing step of generateRaceComments.
    void interferenceCheck(int w) {
        theIncidents.disqualifiedRunner = 0;
        for (int j = 1; j <= N; ++j) {
            if (j == w || theIncidents.blockedBy[j].runner != w) continue;
            // Whole lengths, rounded down: a margin of 250 gives 2, which is enough for kind 2
            // when the draw is 1 but too far for kind 1, which needs less than a length.
            const int b = (record.finishTotals[w] - record.finishTotals[j]) / unitsPerLength;
            const int k = theIncidents.blockedBy[j].kind;
            if ((k == 2 && b <= randomInt(2) + 1) || (k == 1 && b <= 0 && randomInt(3) != 0)) {
                add(w, 425);
                theIncidents.disqualifiedRunner = w;
                return;
            }
        }
    }

    void winnerFinalThird(int i, int a3) {
        troubleInRunning(i);
        const int L = finalLeadRun(i);
        bool brief = false;
        // Starts one step before the third to catch a lead already held on entering it. A nonzero
        // k is the step at which that lead was lost, although the runner won in the end.
        const int k = leadKeptFrom(i, std::max(a3 - 1, 1), S, brief);
        if (k != 0) {
            add(i, brief ? 406 : 407);
            add(i, stepsOutWordId(S, k));
        }
        // The final spell in front began within this third, so its length is told. After a brief
        // loss the phrase above is enough and this one is left out.
        if (S - L + 1 >= a3) {
            if (k == 0) {
                add(i, lostLeadLater ? 223 : 222);
                add(i, numberWordId(L));
            } else if (!brief) {
                add(i, 223);
                add(i, numberWordId(L));
            }
        }
        const int w = table[i][S].gapBehind;
        // The margin bands widen with distance: 12 furlongs give g = 2 and limits of 4, 5 and 8
        // lengths.
        const int g = (F - 5) / 3;
        // Under half a length is a close finish, but result code 3 is not treated as one and goes
        // by the margin bands instead.
        const bool close = w < 46 && record.runnerResultCode[i] != 3;
        // A winner long in front gets other ids for close finishes and for the widest margins; at
        // 12 furlongs this needs more than 9 final steps in the lead.
        if (L > (F - 5) / 2 + 6) {
            if (close) {
                add(i, F <= 6 ? 354 + randomInt(3) : 354 + randomInt(4));
            } else if (w <= unitsPerLength * (g + 2)) {
                add(i, 342 + randomInt(4));
            } else if (w <= unitsPerLength * (g + 3)) {
                add(i, 346 + randomInt(3));
            } else if (w <= unitsPerLength * (g + 6)) {
                add(i, 408 + randomInt(3));
            } else {
                add(i, 411 + randomInt(3));
            }
        } else if (close) {
            add(i, L == 1 ? 340 : 341);
        } else if (w <= unitsPerLength * (g + 2)) {
            add(i, 342 + randomInt(4));
        } else if (w <= unitsPerLength * (g + 3)) {
            add(i, 346 + randomInt(3));
        } else if (w <= unitsPerLength * (g + 6)) {
            add(i, 349 + randomInt(3));
        } else {
            add(i, 352 + randomInt(2));
        }
        interferenceCheck(i);
    }

    void otherFinalThird(int i, int a3, const profile& f) {
        int x = 0;
        int y = 0;
        if (lastLeadSpell(i, a3, S, x, y)) {
            const int a = S - x + 1;
            const int b = S - y + 1;
            // The lead was carried into this third, so its start is not news and only the loss is
            // told. 226 + b is the word for the step after y: S = 48 and y = 44 give b = 5 and id
            // 231, the word for 4.
            if (x == a3 && pos(i, a3 - 1) == 1) {
                if (lostLeadLater) {
                    add(i, 227);
                } else if (record.runnerCommentIds[i][0] == 168 &&
                           record.runnerCommentIds[i][1] == 314) {
                    setOnlyCommentPhrase(i, 226, record);
                } else {
                    add(i, 226);
                }
                add(i, 226 + b);
            } else if (x == y) {
                add(i, lostLeadLater ? 414 : 224);
                add(i, 229 + a);
            } else {
                // Took the lead in this third and held it for more than one step: x = 40 and y =
                // 44 with S = 48 give the words for 9 and for 4.
                add(i, lostLeadLater ? 223 : 222);
                add(i, numberWordId(a));
                add(i, 225);
                add(i, 226 + b);
            }
        }
        const profile end = profileOf(i, S, S, true);
        // Without an entrant the race distance stands in, which makes longer false.
        const int best = entrantOfRunner(i) != nullptr ? entrantOfRunner(i)->bestDistance(kind) : F;
        const bool longer = F < best && randomInt(3) > 0;
        // Needs a best distance above this race's and two draws of two in three, so it applies in
        // about four of nine such cases.
        const bool T = randomInt(3) != 0 && longer;
        troubleInRunning(i);
        // With two runners, the places say nothing beyond who won, so the phrases on finishing
        // effort are left out.
        if (N <= 2) return;
        // Compares the band of the middle third with the place at the last step; a lead in this
        // third takes precedence over both.
        if (f.led) {
            add(i, end.middle ? 358 + randomInt(2) : end.behind ? 358 + randomInt(3) : 361);
        } else if (prevFront) {
            if (end.front) {
                add(i, T ? 362 : 364 + randomInt(3));
            } else if (end.middle) {
                add(i, T ? 387 + randomInt(2) : 358 + randomInt(2));
            } else if (end.behind) {
                add(i, T ? 387 + randomInt(2) : 358 + randomInt(3));
            }
        } else if (prevMiddle) {
            if (end.front) {
                add(i, T ? 373 + randomInt(2) : 364 + randomInt(3));
            } else if (end.middle) {
                add(i, T ? 387 : 389 + randomInt(3));
            } else if (end.behind) {
                add(i, T ? 387 + randomInt(2) : 358 + randomInt(3));
            }
        } else if (prevBehind) {
            if (end.front) {
                add(i, T ? 373 + randomInt(2) : 364 + randomInt(3));
            } else if (end.middle) {
                add(i, 379 + randomInt(4));
            } else if (end.behind) {
                if (T) {
                    add(i, randomInt(2) != 0 ? 387 : 377);
                } else if (best < F - 2) {
                    add(i, 358 + randomInt(2));
                } else if (randomInt(6) != 0) {
                    add(i, 395 + randomInt(2));
                } else if (randomInt(4) == 0) {
                    add(i, 392 + randomInt(3));
                } else {
                    add(i, 394);
                }
            }
        }
        // Second, but well beaten: at 12 furlongs the gap must be at least 7 lengths.
        if (pos(i, S) == 2 && table[i][S].gapAhead >= unitsPerLength * (F / 2) + unitsPerLength)
            add(i, 415);
    }

    // Null without race details, which otherFinalThird tests for.
    static raceEntrant* entrantOfRunner(int i) {
        return theRace.pRaceDetails != nullptr ? theRace.pRaceDetails->entrant[i] : nullptr;
    }

    // Tells whether the runner was out by the end of third t. The limits are cumulative and the
    // first match wins, so runnerPass can ask third by third and stop at the first true.
    bool incidentChecks(int i, int t) {
        const int rowStop = theRace.incidentRows[0][i];
        const int rowDown = theRace.incidentRows[1][i];
        const int rowPulled = theRace.incidentRows[2][i];
        const int section = theIncidents.incidentSection[i];
        const bool hard = theIncidents.obstacleIncident[i] != 0;
        const int c = obstacles;
        if (rowPulled != 0 && rowPulled <= t * s3) {
            // The value 120 in the first row is a marker, not an obstacle number, so the section
            // decides the third and supplies the distance from the finish.
            add(i, 1035);
        } else if (rowStop == 120 && section <= t * s3) {
            add(i, 1033 + randomInt(2));
            add(i, stepsOutWordId(S, section));
            if (hard) add(i, 1082);
        } else if (rowDown != 0 && rowDown <= t * o3) {
            // The last three obstacles are counted from the end: with 10 of them, 10 gives 1067
            // and 8 gives 1069. Earlier ones go by number, and from 30 on they share 1065.
            add(i, rowDown >= c - 2 ? c - rowDown + 1067 : rowDown < 30 ? rowDown + 1035 : 1065);
        } else if (rowStop != 0 && rowStop != 120 && rowStop <= t * o3) {
            // The position just before the fall, read inside the table.
            const int p = pos(i, std::max(section - 1, 1));
            if (p >= 1 && p <= 10) add(i, 1070 + p);
            add(i, rowStop >= c - 2 ? c - rowStop + 1030 : rowStop < 30 ? 998 + rowStop : 1028);
            if (hard) add(i, 1082);
        } else {
            return false;
        }
        if (record.preRaceInjury[i] != 0) add(i, 399);
        return true;
    }

    void behaviourPhrases(int i, int* reportRunner, int* reportAmount, int* reportBan,
                          int* reportWithdrawn) {
        // Cleared before any return, so a runner without a report does not keep values from an
        // earlier race.
        reportRunner[i] = reportAmount[i] = reportBan[i] = reportWithdrawn[i] = 0;
        // A runner that went out has had its story told by incidentChecks.
        if (stopped) return;
        const int P = pos(i, S);
        const bool winner = isWinner(i);
        if (record.preRaceInjury[i] != 0) {
            add(i, 397 + randomInt(4));
            return;
        }
        switch (record.runnerResultCode[i]) {
            case 3:
                if (winner) {
                    // Goes in front of what is already there and moves the rest down one slot.
                    insertCommentPhrase(i, 774, record, 0);
                    break;
                }
                add(i, P > N / 2 ? 770 + randomInt(3) : 764 + randomInt(6));
                // The fine depends on add finding a free slot, so no report arises without its
                // phrase. The chance is one in five, with a further two in three for the first
                // quarter of the field.
                if ((randomInt(5) == 0 || (P <= N / 4 && randomInt(3) != 0)) && add(i, 773)) {
                    // From 500 to 1500 in steps of 200.
                    const int amount = 500 + 200 * randomInt(6);
                    reportAmount[i] = amount;
                    // The return value becomes the ban, and the withdrawn value comes back through
                    // the reference; the stewards defined here give 0 for both.
                    reportBan[i] = stewards.payBehaviourFine(i, amount, reportWithdrawn[i]);
                    reportRunner[i] = i;
                    stewards.addStewardsReport(i);
                }
                break;
            case 4:
                if (!winner) add(i, P > N / 2 ? 770 + randomInt(3) : 762 + randomInt(2));
                break;
            case 1:
            case 2:
                add(i, winner ? 383 + randomInt(2) : 383 + randomInt(4));
                break;
            case 5:
                add(i, 401 + randomInt(5));
                break;
            default:
                break;
        }
    }

    void runnerPass(int i, int* reportRunner, int* reportAmount, int* reportBan,
                    int* reportWithdrawn) {
        for (int k = 0; k < commentSlots; ++k) record.runnerCommentIds[i][k] = 0;
        lostLeadLater = false;
        const bool winner = isWinner(i);
        int notLed = 0;
        // Steps not in front, counted from step 2 so that the break itself does not spoil a lead
        // throughout.
        if (winner) notLed = S - 1 - leadStepCount(i, 2, S);
        if (record.runnerResultCode[i] == 6 && randomInt(2) != 0) {
            if (!flat()) {
                add(i, randomInt(2) != 0 ? 214 : 216);
            } else {
                add(i, 214 + randomInt(3));
            }
        }
        if (theIncidents.ranWide[i] != 0) add(i, 217);
        const int P = pos(i, S);
        if (!flat() && theIncidents.obstaclesMet > 0) {
            const int mistakes = theRace.obstacleErrorCount[i];
            const int checks = theIncidents.steadyCount[i];
            // Praise needs neither a mistake nor a steadying, together with a good final place.
            // Otherwise mistakes are looked at before steadyings, and the number needed grows with
            // distance.
            if (mistakes == 0 && checks == 0) {
                if (kind == 1 && (P <= N / 4 || P <= 2 + randomInt(3))) add(i, 995);
                if (kind == 2 && P <= 2 + randomInt(2) && randomInt(2) != 0) add(i, 995);
            } else if (mistakes > 0) {
                const int d = F >= 33 ? 5 : F >= 24 ? 4 : 3;
                if (mistakes >= d) add(i, 991 + randomInt(2));
            } else {
                const int d = F >= 30 ? 7 : F >= 23 ? 5 : 4;
                if (checks >= d) add(i, 993 + randomInt(2));
            }
        }
        const int behaviour = theRace.raceBehaviourCode[i];
        if (behaviour == 2 && randomInt(3) != 0) add(i, 155);
        if (behaviour == 3) add(i, 156 + randomInt(3));
        leadFlag = 0;
        if (winner && notLed == 0) {
            // Phrase 218 is favoured: it comes up in five of six cases, 219 in the rest.
            add(i, randomInt(3) != 0 ? 218 : 218 + randomInt(2));
            leadFlag = 99;
        } else if (winner && notLed <= (F - 5) / 3 + 1) {
            add(i, 220 + randomInt(2));
            leadFlag = 99;
        }
        stopped = false;
        prevFront = prevMiddle = prevBehind = false;
        for (int t = 1; t <= 3 && !stopped; ++t) {
            // The winner is the one runner left, so a margin would mean nothing. Leaving with
            // stopped still false lets the behaviour phrases follow.
            if (t == 3 && totalOut >= N - 1 && winner) {
                add(i, 1070);
                break;
            }
            // Asked before the third is described, so a runner that went out in it gets the
            // incident phrase in place of the running phrases.
            if (incidentChecks(i, t)) {
                stopped = true;
                break;
            }
            int from = 1;
            int to = 1;
            racingRules::raceThirdSteps(F, t, from, to);
            if (t == 1) from += 2;
            const profile f = profileOf(i, from, to, false);
            if (t == 1 && leadFlag == 0) firstThird(i, from, to, f);
            if (t == 2 && leadFlag == 0) secondThird(i, from, to, f);
            if (t == 3) {
                if (winner) {
                    winnerFinalThird(i, from);
                } else {
                    otherFinalThird(i, from, f);
                }
            }
            // Updated last, since secondThird and otherFinalThird need the values of the third
            // before.
            prevFront = f.front;
            prevMiddle = f.middle;
            prevBehind = f.behind;
        }
        behaviourPhrases(i, reportRunner, reportAmount, reportBan, reportWithdrawn);
    }

    // The tiers are tried from heaviest to lightest, and a failed draw falls through to the next,
    // so a high count can still end with a lighter penalty or none.
    void penalties() {
        for (int i = 1; i <= N; ++i) {
            int c = theIncidents.interferenceCount[i];
            if (c == 0) continue;
            // Scales the count down with distance and cuts off the fraction: at 12 furlongs the
            // factor is about 0.86, so 15 becomes 12 and misses the heaviest tier. The scaled
            // count is stored back, so a second run would shrink it again.
            c = static_cast<int>(double(static_cast<float>(1.1 - 0.02 * F)) * c);
            theIncidents.interferenceCount[i] = c;
            if (randomInt(20) != 0 && c > 12) {
                // 60 to 150 days, with an amount of 10000 to 20000.
                theIncidents.runnerPenaltyDays[i] = (6 + randomInt(10)) * 10;
                theIncidents.runnerPenaltyAmount[i] = (10 + randomInt(11)) * 1000;
            } else if (randomInt(5) != 0 && c > 5) {
                // 20 to 40 days, with an amount of 2000 to 3750.
                theIncidents.runnerPenaltyDays[i] = (4 + randomInt(5)) * 5;
                theIncidents.runnerPenaltyAmount[i] = (8 + randomInt(8)) * 250;
            } else if (randomInt(6) == 0 && c >= 2) {
                // 5 to 15 days, with an amount of 500 to 1500.
                theIncidents.runnerPenaltyDays[i] = (1 + randomInt(3)) * 5;
                theIncidents.runnerPenaltyAmount[i] = (5 + randomInt(11)) * 100;
            }
        }
    }
};

}  // namespace

void generateRaceComments(raceReplayRecord& record, int reportRunner[runnerSlots],
                          int reportAmount[runnerSlots], int reportBan[runnerSlots],
                          int reportWithdrawn[runnerSlots], raceStewards* stewards) {
    // Stands in when the caller passes no stewards, so the pass can call them without a null test.
    static raceStewards nobody;
    commentPass c(record, stewards != nullptr ? *stewards : nobody);
    std::memset(table, 0, sizeof table);
    std::memset(stillRunning, 0, sizeof stillRunning);
    // Both counts come from the record and are used as table indexes, so they are clamped before
    // use.
    c.N = std::clamp(static_cast<int>(record.runnerCount), 0, maxRunners);
    c.F = std::clamp(static_cast<int>(record.furlongs), 0, raceReplayRecord::maxFurlongs);
    // Four steps to the furlong.
    c.S = 4 * c.F;
    c.kind = theRace.pRaceDetails != nullptr ? theRace.pRaceDetails->course.discipline : 0;
    c.obstacles = theIncidents.obstacleNumber;
    c.o3 = c.obstacles / 3 + 1;
    c.s3 = c.S / 3 + 1;
    if (c.N == 0) {
        reportRunner[1] = reportAmount[1] = reportBan[1] = reportWithdrawn[1] = 0;
        return;
    }
    if (c.S >= 1) c.buildTable();
    // A lone runner has no rivals to be placed against, so it gets phrase 427 and an empty report.
    if (c.N == 1) {
        for (int k = 0; k < commentSlots; ++k) record.runnerCommentIds[1][k] = 0;
        addCommentPhrase(1, 427, record);
        reportRunner[1] = reportAmount[1] = reportBan[1] = reportWithdrawn[1] = 0;
        return;
    }
    // Without steps there are no positions to describe, so slots and reports stay as they were.
    if (c.S < 1) return;
    for (int i = 1; i <= c.N; ++i)
        c.runnerPass(i, reportRunner, reportAmount, reportBan, reportWithdrawn);
    c.penalties();
    // Has to wait until the passes are done: runnerPass clears a runner's slots at its start, so a
    // phrase given to the second during the winner's pass could be wiped.
    if (theIncidents.disqualifiedRunner != 0) {
        for (int i = 1; i <= c.N; ++i) {
            if (c.isSecond(i)) addCommentPhrase(i, 426, record);
        }
    }
}
