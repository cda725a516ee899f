/*
 * Runs a writer in a forked child under harsh conditions and lets the parent judge the file left
 * behind. Both entry points first write content 0, so a whole old file exists, and report an empty
 * string for success or a description of the fault. They compare with w.contents, which the caller
 * must have filled beforehand. One kills the child at random moments, the other caps the size of
 * file it may write.
 */
#include "writer_harness.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "util/random.h"

namespace file_safety {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty result, just like an empty file, so checkWhole tests
// for existence first.
bytes fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

namespace {

// The files in the folder other than the file itself and its temporary
// (which no reader of the game opens); folders beside it are the game's own.
std::set<std::string> filesBeside(const fs::path& file) {
    std::set<std::string> names;
    const std::string temporary = file.filename().string() + ".tmp";
    for (const auto& item : fs::directory_iterator(file.parent_path())) {
        if (item.is_directory()) continue;
        const std::string name = item.path().filename().string();
        if (name != file.filename().string() && name != temporary) names.insert(name);
    }
    return names;
}

// A file beside it that was not there before the writes began.
std::string checkWhole(const writerUnderTest& w, const std::set<std::string>& before) {
    if (!fs::exists(w.file)) return "the file is gone";
    const bytes now = fileBytes(w.file);
    if (now != w.contents[0] && now != w.contents[1])
        return "the file holds neither content (" + std::to_string(now.size()) + " bytes)";
    std::string stray;
    for (const std::string& name : filesBeside(w.file))
        if (!before.count(name)) stray += " " + name;
    return stray.empty() ? "" : "files left beside it:" + stray;
}

}  // namespace

std::string killWhileWriting(const writerUnderTest& w, int kills, std::uint32_t seed) {
    if (!w.write(0)) return "the first write failed";
    const std::set<std::string> before = filesBeside(w.file);
    setRandomState(seed);
    for (int k = 1; k <= kills; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            // The child alternates contents 0 and 1 and never leaves this loop; the kill ends it.
            for (int n = 0;; n ^= 1) w.write(n);
        }
        if (pid < 0) return "fork failed";
        // From at once to a few whole writes in.
        usleep(static_cast<useconds_t>(randomInt(3000)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it has stopped before the file is examined.
        waitpid(pid, &status, 0);
        const std::string fault = checkWhole(w, before);
        if (!fault.empty()) return "kill " + std::to_string(k) + ": " + fault;
    }
    return "";
}

std::string writeOnFullDisk(const writerUnderTest& w) {
    if (!w.write(0)) return "the first write failed";
    const pid_t pid = fork();
    if (pid == 0) {
        // Passing the size limit raises SIGXFSZ, which would end the child. Ignored, it lets the
        // write call fail with an error, as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // Half of the new content: 27000 bytes give a cap of 13500, so the write fails partway.
        // The limit binds the child alone.
        const rlim_t limit = w.contents[1].size() / 2;
        const rlimit cap{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(3);
        // _exit skips the exit handlers and buffered output inherited from the parent. Status 0
        // means the write reported failure, which is the wanted outcome.
        _exit(w.write(1) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the writer crashed";
    if (WEXITSTATUS(status) == 1) return "the write reported success";
    if (WEXITSTATUS(status) != 0) return "the child could not set the limit";
    if (fileBytes(w.file) != w.contents[0]) return "the old file was changed";
    if (fs::exists(w.file.string() + ".tmp")) return "the temporary was left behind";
    return "";
}

}  // namespace file_safety
