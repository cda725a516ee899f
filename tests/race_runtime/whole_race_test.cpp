#include <gtest/gtest.h>

#include <cstdio>

#include "race/race_runtime.h"
#include "race/race_state.h"
#include "runtime_fixture.h"

TEST(WholeRace, Smoke) {
    for (int k = 0; k < 3; ++k) {
        runtimeRace r(7 + k, 16, k == 0 ? 8 : 20, static_cast<fixtureCourse>(k));
        r.driver->startLive();
        const int frames = r.driver->runToFinish();
        std::printf("kind %d frames %d clock %u section %d\n", k, frames, r.state().clock, r.state().currentSection);
        for (int i = 1; i <= r.card.runners; ++i) {
            std::printf(" %2d x %5d y %4d total %6d code %d rows %d %d %d\n", i, r.state().x[i], r.state().y[i],
                        theRace.finishTotals[i], theRace.runnerResultCode[i], theRace.incidentRows[0][i],
                        theRace.incidentRows[1][i], theRace.incidentRows[2][i]);
        }
    }
}
