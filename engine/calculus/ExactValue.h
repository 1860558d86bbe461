#pragma once
// Exact-value recognition: writing a computed decimal in the exact form a
// school exercise expects («5/2», «pi/2», «2*[2]3», «ln(8)», «1+pi/3»,
// «([2]2)/2»), or rounding it for display when no form fits.
//
// The search is a bounded trial of small numerators, denominators, offsets and
// multipliers, bounded by N (10, 30 or 50 from the restore level). A trial only
// proposes a candidate; the candidate is accepted when its value equals the
// number within a relative 1e-9, so a form never misstates the value.

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kurvex {

/// The search bound N for a restore level 1, 2 or 3: 10, 30 or 50.
int RestoreTolerance(int level);

/// A bounded cache of RestoreExactValue results, least recently used first out.
class ExactValueCache {
public:
    explicit ExactValueCache(std::size_t capacity = 4096);

    /// The cached result for a call, or nullptr.
    const std::string* Find(std::string_view text, bool enabled, int tolerance, int digits);
    /// Remembers a result, dropping the least recently used one when full.
    void Store(std::string_view text, bool enabled, int tolerance, int digits, std::string result);
    void Clear();
    std::size_t Size() const { return m_entries.size(); }
    std::size_t Capacity() const { return m_capacity; }

private:
    static std::string Key(std::string_view text, bool enabled, int tolerance, int digits);

    struct Entry {
        std::string key;
        std::string result;
    };
    std::size_t m_capacity;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;
};

/// The exact form of a number text, or the number rounded to `digits`
/// decimals (half to even) when none fits or `enabled` is false. "Error"
/// becomes "#"; any other text that is not a decimal number ("+∞", "inf",
/// "nan", "#") comes back unchanged. `tolerance` is N (10, 30 or 50).
/// Results are remembered in `cache` when one is given.
std::string RestoreExactValue(std::string_view text, bool enabled, int tolerance, int digits,
                              ExactValueCache* cache);

/// The same with the calling thread's own shared cache.
std::string RestoreExactValue(std::string_view text, bool enabled, int tolerance = 30, int digits = 6);

/// Empties the calling thread's shared cache.
void ClearExactValueCache();

/// «p*pi/q» for a ≈ p·π/q with q ≤ N, else the number text of a.
std::string PiText(double a, int tolerance = 30);
/// «v*[2]b» for a ≈ v·√b with 2 ≤ b ≤ N, else the number text of a.
std::string RootText(double a, int tolerance = 30);
/// «v*ln(b)» for a ≈ v·ln b with 2 ≤ b ≤ N, else the number text of a.
std::string LnText(double a, int tolerance = 30);
/// The fraction n/d reduced by the first common divisor from N down to 2,
/// with "*pi" after the numerator when symbol is "pi".
std::string FractionText(double n, double d, std::string_view symbol, int tolerance = 30);

/// A number rounded to `digits` decimals, half to even on its decimal digits,
/// written plainly (no exponent, no trailing zeros, never "-0"). False when
/// the text is not a decimal number.
bool RoundDecimalText(std::string_view text, int digits, std::string& out);

} // namespace kurvex
