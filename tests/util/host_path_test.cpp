/*
 * Checks the conversion of paths to forward slashes and the choice of the user folder from the
 * environment. The folder test changes variables of the whole process, so it saves them first and
 * puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "util/host_path.h"

TEST(HostPath, BackslashesBecomeSlashesAndCaseIsKept) {
    EXPECT_EQ(hostPath(".\\data\\1\\horses.dat"), "./data/1/horses.dat");
    EXPECT_EQ(hostPath("/home/a/velmora 3/saves\\fbr\\2\\X.r"), "/home/a/velmora 3/saves/fbr/2/X.r");
    EXPECT_EQ(hostPath(nullptr), "");
}

TEST(HostPath, UserFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the setenv calls below can invalidate the pointers from getenv.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(defaultUserFolder(), "/tmp/xdg/velmora 3/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/rider", 1);
    EXPECT_EQ(defaultUserFolder(), "/home/rider/.local/share/velmora 3/");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the XDG rule takes absolute paths only
    EXPECT_EQ(defaultUserFolder(), "/home/rider/.local/share/velmora 3/");

    // The pointers still tell an unset variable from an empty one, which the copies cannot.
    if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", keepHome.c_str(), 1); else unsetenv("HOME");
}
