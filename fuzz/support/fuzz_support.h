#pragma once
// What every fuzz target shares: the fatal-error exit turned into an
// exception the target catches (shipped-data readers end the game on a bad
// file, which is their answer, not a crash), a scratch folder for readers
// that only take a path, and a check that a fatal message is the reader's own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace fuzzing {

struct fatalExit {
    std::string message;  // without the "LIB::FATAL ERROR: " header and line feed
};

// Installs the hook that throws fatalExit; call once, from LLVMFuzzerInitialize
// or the first input.
void catchFatalExits();

// Ends the target loudly (a finding) unless message starts with one of the
// reader's own fatal texts.
void expectOwnFatal(const fatalExit& exit, std::initializer_list<const char*> known);

// This process's scratch folder (made once, under $FUZZ_SCRATCH, else /dev/shm,
// else $TMPDIR), with a trailing "/".
const std::string& scratchFolder();
// Writes bytes to name inside the scratch folder (folders made as needed);
// returns the host path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

// Makes the process's working folder the scratch folder, for readers whose
// paths are relative to the run folder (".\data\...").
void enterScratchFolder();

}  // namespace fuzzing
