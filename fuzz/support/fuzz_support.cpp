/*
 * Turns the program's fatal exit into a C++ exception and gives readers real files in a private
 * temporary folder. Once catchFatalExits has installed the hook, a fatal message is trimmed and
 * thrown, and a target passes the caught exit to expectOwnFatal, which returns or aborts. The
 * folder is made on first use, and writeScratch and enterScratchFolder both work in it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "world/fatal_error.h"

namespace fuzzing {
namespace {

constexpr const char* fatalHeader = "LIB::FATAL ERROR: ";

[[noreturn]] void throwFatal(const char* message) {
    std::string text = message != nullptr ? message : "";
    // Position 0 limits rfind to a prefix test, so "LIB::FATAL ERROR: Can't open\n" ends up as
    // "Can't open".
    if (text.rfind(fatalHeader, 0) == 0) text.erase(0, std::strlen(fatalHeader));
    if (!text.empty() && text.back() == '\n') text.pop_back();
    throw fatalExit{text};
}

}  // namespace

void catchFatalExits() { setFatalExitHook(throwFatal); }

void expectOwnFatal(const fatalExit& exit, std::initializer_list<const char*> known) {
    for (const char* text : known) {
        if (exit.message.rfind(text, 0) == 0) return;
    }
    std::fprintf(stderr, "fatal exit with a message the reader does not own: \"%s\"\n",
                 exit.message.c_str());
    std::abort();
}

const std::string& scratchFolder() {
    static const std::string folder = [] {
        // Memory-backed when the machine has it: a disk folder costs the
        // file-reading targets nine tenths of their speed.
        std::error_code ignored;
        const char* base = std::getenv("FUZZ_SCRATCH");
        if (base == nullptr || *base == '\0')
            base = std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base ? base : "/tmp") +
                              "/velmora-fuzz-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so it needs a writable,
        // null-terminated copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::string made(buffer.data());
        // The folder goes with the process; libFuzzer ends through exit().
        static std::string toRemove = made;
        // Registered after toRemove is constructed, so the handler runs before that string is
        // destroyed.
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(toRemove, error);
        });
        return made + "/";
    }();
    return folder;
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder() + name;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    // An empty input skips the write, but "wb" has already created or truncated the file, so no
    // earlier input's bytes remain.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

void enterScratchFolder() {
    if (chdir(scratchFolder().c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
}

}  // namespace fuzzing
