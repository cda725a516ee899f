#pragma once
// The fatal-error exit: a one-line crash report "crashRep.txt" in the current
// folder, the running game destroyed, the same line on standard output, and a
// nonzero exit code.

#include <cstddef>
#include <cstdint>

[[noreturn]] void fatalError(const char* text);
[[noreturn]] void fatalErrorText(const char* text, const char* secondText);
[[noreturn]] void fatalErrorRef(const char* text, std::int32_t number);

// Writes text (without terminator) to "crashRep.txt" and, when block is given,
// the block's bytes to "crashRep_class.txt". Files that cannot be created are
// skipped.
void writeCrashReport(const char* text, const void* block, std::size_t blockSize);

// Notes a missing reference in "crashRep.txt" and returns.
void reportNullException(std::int32_t reference, const char* text);

// Test hook: when set, the fatal-error exit hands its message (header and line
// feed included) to the hook in place of the report, the teardown and the
// exit. The hook must not return (a harness throws); null restores the exit.
using fatalExitHook = void (*)(const char* message);
void setFatalExitHook(fatalExitHook hook);

// The exit code of the fatal-error exit.
inline constexpr int fatalExitCode = 3;
