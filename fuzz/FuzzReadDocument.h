#pragma once
// The fuzzing check of the document reader, shared by the libFuzzer target,
// its plain replay driver and the test that replays the seed corpus.

#include <cstddef>
#include <cstdint>

namespace kurvex::fuzz {

/// Reads `data` as a document. Whatever the bytes, the reader must not crash;
/// a document it accepts must keep every invariant and read back unchanged
/// after writing. Aborts when that fails; returns whether the bytes were a document.
bool CheckReadDocument(const std::uint8_t* data, std::size_t size);

} // namespace kurvex::fuzz
