#pragma once
// The fuzzing check of the formula path, shared by the libFuzzer target, its
// replay driver and the test that replays the seed corpus.

#include <cstddef>
#include <cstdint>

namespace kurvex::fuzz {

/// Takes `data` as a formula typed for a function y=f(x) in a document with
/// parameters and runs it through the whole path: translation, the check
/// (short and detailed), the stored form, compilation, evaluation one sample
/// at a time and in blocks, display texts and their exact forms, and the
/// first and second derivatives. Whatever the bytes, nothing may crash or
/// hang, and the parts must agree with each other:
/// - the short and the detailed check give the same verdict, and a fault's
///   position lies inside the checked text;
/// - a formula the check accepts compiles (else it would be stored and draw
///   nothing);
/// - the block path gives exactly the one-sample values, and NaN exactly
///   where a sample fails;
/// - the stored form (implied products made explicit) of an accepted formula
///   is accepted and has the same values;
/// - a derivative that was built passes the check and compiles.
/// Aborts when one of these fails; returns whether the formula was accepted.
bool CheckFormulaPath(const std::uint8_t* data, std::size_t size);

} // namespace kurvex::fuzz
