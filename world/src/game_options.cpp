#include "world/game_options.h"

#include "util/host_path.h"
#include "util/text_format.h"

gameOptions theGameOptions;

void gameOptions::setUserFolder(const char* folder) {
    copyTextBounded(userFolder, sizeof userFolder, folder);
}

void resetGameOptions() {
    theGameOptions = gameOptions{};
    theGameOptions.setUserFolder(defaultUserFolder().c_str());
}

namespace {
// The default options hold the system's user folder from the start.
struct defaultFolder {
    defaultFolder() { theGameOptions.setUserFolder(defaultUserFolder().c_str()); }
} const setDefaultFolder;
}  // namespace
