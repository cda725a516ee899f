/*
 * Keeps three process-wide settings behind get and set functions, hands out the game options' user
 * folder and clears a form book slot's files.
 */
#include "season/app_services.h"

#include <filesystem>
#include <system_error>

#include "util/host_path.h"
#include "util/text_format.h"
#include "world/game_options.h"

namespace {

struct services {
    int slot = 1;
    int frameRate = 60;
    bool capture = false;
};

services& theServices() {
    static services s;
    return s;
}

}  // namespace

const char* userFolder() { return theGameOptions.userFolder; }

int formBookSlot() { return theServices().slot; }
void setFormBookSlot(int slot) { theServices().slot = slot; }

// Removes just the files directly in the slot's folder whose extension is exactly .r. The error
// code form of the iterator turns a missing folder into an empty loop instead of an exception.
void deleteSlotFiles(int slot) {
    char path[260];
    formatTextBounded(path, sizeof path, "%ssaves\\fbr\\%i", userFolder(), slot);
    std::error_code error;
    const std::filesystem::path folder(hostPath(path));
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.path().extension() == ".r") std::filesystem::remove(item.path(), error);
    }
}

int calibratedFrameRate() { return theServices().frameRate; }
void setCalibratedFrameRate(int framesPerSecond) {
    // Zero and negative rates are stored as 1.
    theServices().frameRate = framesPerSecond < 1 ? 1 : framesPerSecond;
}

bool raceDetailCapture() { return theServices().capture; }
void setRaceDetailCapture(bool on) { theServices().capture = on; }
