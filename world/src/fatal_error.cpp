#include "world/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/file_bytes.h"
#include "util/text_format.h"
#include "world/game_lifecycle.h"

namespace {
constexpr const char* header = "LIB::FATAL ERROR: ";
constexpr std::size_t messageSize = 500;
fatalExitHook testHook = nullptr;

// A report replaces the last one whole, so a crash while writing it never
// leaves half a report.
void writeFile(const char* name, const void* bytes, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    writeFileReplacing(name, std::vector<std::uint8_t>(first, first + size));
}

// The message always ends in its line feed, even when the caller's text had
// to be cut to fit the buffer.
[[noreturn]] void fatalExit(const char* body) {
    char message[messageSize];
    int n = formatTextBounded(message, messageSize - 1, "%s%s", header, body);
    message[n] = '\n';
    message[n + 1] = '\0';
    if (testHook != nullptr) {
        testHook(message);
        std::abort();  // a hook that returns would let the caller run on
    }

    writeCrashReport(message, nullptr, 0);
    destroyGame();
    std::fwrite(message, 1, std::strlen(message), stdout);
    std::fflush(stdout);
    std::exit(fatalExitCode);
}
}  // namespace

void setFatalExitHook(fatalExitHook hook) { testHook = hook; }

void writeCrashReport(const char* text, const void* block, std::size_t blockSize) {
    if (text == nullptr) text = "";
    writeFile("crashRep.txt", text, std::strlen(text));
    if (block != nullptr) writeFile("crashRep_class.txt", block, blockSize);
}

void reportNullException(std::int32_t reference, const char* text) {
    char report[200];
    formatText200(report, "ExceptionNULL( %s )ref:%i", text ? text : "", reference);
    writeCrashReport(report, nullptr, 0);
}

void fatalError(const char* text) { fatalExit(text ? text : ""); }

void fatalErrorText(const char* text, const char* secondText) {
    char body[messageSize];
    formatTextBounded(body, sizeof body, "%s,  %s", text ? text : "", secondText ? secondText : "");
    fatalExit(body);
}

void fatalErrorRef(const char* text, std::int32_t number) {
    char body[messageSize];
    formatTextBounded(body, sizeof body, "%s,  %i", text ? text : "", number);
    fatalExit(body);
}
