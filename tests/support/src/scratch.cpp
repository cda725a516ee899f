/*
 * Gives tests a folder of their own, whole-file reading and writing, and a way to run code in a
 * forked child. runInChild sends the child's standard output to a file in the given folder, waits,
 * and reads it back with readFile. The folder must exist beforehand.
 */
#include "test_support/scratch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

scratchFolder::scratchFolder() : owner(getpid()) {
    static std::atomic<int> counter{0};
    // The process id separates programs running at once, and the counter separates folders within
    // one.
    root = std::filesystem::temp_directory_path() /
           ("velmora_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
}

scratchFolder::~scratchFolder() {
    // A child that ends through exit() runs the destructors of its parent's
    // static folders; they are the parent's to remove.
    if (getpid() != owner) return;
    // With an error code the removal reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

childResult runInChild(const std::filesystem::path& folder, const std::function<void()>& body) {
    std::string outPath = (folder / ".child_stdout").string();
    // Text still buffered here would otherwise be copied into the child and could be printed
    // twice.
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        if (std::freopen(outPath.c_str(), "wb", stdout) == nullptr) _exit(121);
        body();
        std::fflush(stdout);
        // _exit skips destructors and exit handlers and does not flush, hence the flush before it.
        _exit(0);
    }
    childResult result;
    int status = 0;
    // A child ended by a signal leaves exitCode at its initial value.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.output = readFile(outPath);
    std::filesystem::remove(outPath);
    return result;
}

std::filesystem::path sourceDir() {
    const char* dir = std::getenv("VELMORA_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace testing_support
