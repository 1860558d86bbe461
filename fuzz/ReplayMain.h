#pragma once
// The driver of a fuzz target for compilers without libFuzzer:
//
//   kurvex-fuzz-NAME [--time SECONDS] [--seed N] FILE_OR_FOLDER...
//
// replays every file given (folders are walked) through the target's check;
// with --time it then mutates the files it read at random (bytes changed,
// inserted, deleted, repeated, two inputs spliced) for that many seconds.
// There is no coverage guidance, but every run goes past the seeds. An input
// that makes the check abort or crash, or that takes more than five seconds,
// is written to "crash-NAME" or "timeout-NAME" in the current folder first.

#include <cstddef>
#include <cstdint>

namespace kurvex::fuzz {

using Check = bool (*)(const std::uint8_t* data, std::size_t size);

/// The driver's main: returns the process's exit status.
int ReplayMain(int argc, char** argv, const char* name, Check check);

} // namespace kurvex::fuzz
