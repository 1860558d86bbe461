#include "engine/calculus/ExactValue.h"

#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kurvex {

namespace {

// π as the search writes and checks it.
constexpr double SearchPi = 3.14159265358979;
// A candidate is accepted only when its value equals the number within this
// relative difference. The trials below only propose candidates: their
// rounding windows are far wider than this, and a wide window alone turns
// about one random value in five into a form that misstates it.
constexpr double AcceptRelative = 1e-9;
// Rounding to 6 (π, roots, logarithms) or 4 (fractions) decimals is only
// meaningful while those decimals lie within double precision; past these
// magnitudes every value would look whole.
constexpr double WindowLimit = 1e9;
constexpr double FractionLimit = 1e11;
// Adding and subtracting 1.5·2^52 rounds a double below 2^51 to the nearest
// whole number; unlike a library call it vectorizes.
constexpr double RoundMagic = 6755399441055744.0;

constexpr int MinTolerance = 2;
constexpr int MaxTolerance = 200;

int ClampTolerance(int tolerance)
{
    return tolerance < MinTolerance ? MinTolerance : (tolerance > MaxTolerance ? MaxTolerance : tolerance);
}

// "value rounded to `decimals` decimals is a whole number". A zero multiple
// is no form: "0*pi" beside an offset would only restate a whole number, and
// alone it would write a non-zero value as 0.
bool WholeAt(double value, double scale)
{
    const double whole = std::nearbyint(value);
    return std::nearbyint(value * scale) == whole * scale;
}

bool WholeAt6(double value)
{
    return std::fabs(value) < WindowLimit && std::nearbyint(value) != 0.0 && WholeAt(value, 1e6);
}

bool WholeAt4(double value)
{
    return std::fabs(value) < FractionLimit && WholeAt(value, 1e4);
}

// A whole number as plain integer text.
std::string IntegerText(double value)
{
    if (value == 0.0)
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

std::string IntegerText(long long value)
{
    return std::to_string(value);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

// Relative for numbers below 1, absolute beyond: a relative 1e-9 alone lets
// large numbers take forms with large multipliers that only agree in their
// first ten digits («-74.3286017175014» as «(26-7765*pi/12)/27»).
bool Accept(double candidate, double x)
{
    return std::fabs(candidate - x) <= AcceptRelative * std::min(1.0, std::fabs(x));
}

enum class Trial { Pi, Root, Ln };

// What a successful search found: value x = (F - sign·j) / i (stage A) or
// (F - sign·j) · i (stage B), F written as `form`.
struct Found {
    std::string form;
    int j = 0;
    int sign = 0; // +1: F was found for c + j, -1: for c - j
    int i = 1;
    bool stageA = true;
};

// The search tries, for every stage value c, the products (c ± j)·k for the
// offsets j = 0 … N and the multipliers k = b/π, 1/√b and 1/ln b, and asks
// whether one is a whole number. Done literally that is about 5 400 products
// per stage value and 320 000 per unsuccessful call at N = 30. Instead,
// (c ± j)·k is whole exactly when frac(c·k) is close to frac(∓j·k), and the
// latter do not depend on c: they are tabulated once per bound N, sorted into
// buckets, and each stage value then costs one product and one bucket lookup
// per multiplier. A hit only names a candidate; the candidate is then tested
// exactly as the trial defines it and verified against the number.
constexpr int Buckets = 4096;
// Wide enough to cover the trials' window (5e-7) plus the rounding of c·k
// and j·k for |c·k| up to the window limit.
constexpr double LookupWindow = 3e-6;

struct Offset {
    double g; // frac(-sign·j·k)
    int j;
    int sign;
};

struct Multiplier {
    Trial trial;
    int b;
    int rank; // position of b in its trial's order
    double k;
    std::vector<Offset> offsets;
    std::vector<bool> flags; // Buckets entries: some offset lies within the window
};

struct SearchTable {
    int tolerance = 0;
    std::vector<Multiplier> multipliers;
};

double Frac(double value)
{
    double f = value - ((value + RoundMagic) - RoundMagic);
    if (f < 0)
        f += 1.0;
    return f >= 1.0 ? 0.0 : f;
}

const SearchTable& TableFor(int N)
{
    thread_local std::array<SearchTable, MaxTolerance + 1> tables;
    SearchTable& table = tables[static_cast<std::size_t>(N)];
    if (table.tolerance == N)
        return table;
    table.tolerance = N;
    auto add = [&](Trial trial, int b, int rank, double k) {
        Multiplier m{trial, b, rank, k, {}, std::vector<bool>(Buckets, false)};
        for (int j = 0; j <= N; ++j) {
            for (int sign : {+1, -1}) {
                if (j == 0 && sign < 0)
                    continue;
                const double g = Frac(-sign * j * k);
                m.offsets.push_back({g, j, sign});
                const long first = static_cast<long>(std::floor((g - LookupWindow) * Buckets));
                const long last = static_cast<long>(std::floor((g + LookupWindow) * Buckets));
                for (long q = first; q <= last; ++q)
                    m.flags[static_cast<std::size_t>(((q % Buckets) + Buckets) % Buckets)] = true;
            }
        }
        table.multipliers.push_back(std::move(m));
    };
    int rank = 0;
    for (int b = N; b >= 2; --b)
        add(Trial::Pi, b, rank++, b / SearchPi);
    rank = 0;
    for (int b = 2; b <= N; ++b)
        add(Trial::Root, b, rank++, 1.0 / std::sqrt(static_cast<double>(b)));
    rank = 0;
    for (int b = N; b >= 2; --b)
        add(Trial::Ln, b, rank++, 1.0 / std::log(static_cast<double>(b)));
    return table;
}

// The π, root and logarithm trials of one stage value. Among the accepted
// candidates the one the trials would meet first wins: π before roots before
// logarithms, then the smaller offset, c + j before c - j, then the order of b.
bool TryForms(double value, double x, int i, bool stageA, int N, const SearchTable& table, Found& found)
{
    bool any = false;
    int best[4] = {0, 0, 0, 0};
    double bestV = 0;
    const Multiplier* bestM = nullptr;
    int bestJ = 0, bestSign = 0;
    for (const Multiplier& m : table.multipliers) {
        const double y0 = value * m.k;
        if (!(std::fabs(y0) < WindowLimit + (N + 1) * m.k + 1.0))
            continue;
        const double f = Frac(y0);
        const int bucket = std::min(static_cast<int>(f * Buckets), Buckets - 1);
        if (!m.flags[static_cast<std::size_t>(bucket)])
            continue;
        for (const Offset& o : m.offsets) {
            double d = f - o.g;
            d -= (d + RoundMagic) - RoundMagic;
            if (std::fabs(d) > LookupWindow)
                continue;
            const int key[4] = {static_cast<int>(m.trial), o.j, o.sign > 0 ? 0 : 1, m.rank};
            if (any && !std::lexicographical_compare(key, key + 4, best, best + 4))
                continue;
            // The trial exactly as it is defined, then the verification.
            const double a = value + o.sign * o.j;
            double y = 0, formValue = 0;
            const double b = m.b;
            if (m.trial == Trial::Pi)
                y = a * b / SearchPi;
            else if (m.trial == Trial::Root)
                y = a / std::sqrt(b);
            else
                y = a / std::log(b);
            if (!WholeAt6(y))
                continue;
            const double v = std::nearbyint(y);
            if (m.trial == Trial::Pi)
                formValue = v * SearchPi / b;
            else if (m.trial == Trial::Root)
                formValue = v * std::sqrt(b);
            else
                formValue = v * std::log(b);
            const double total = formValue - o.sign * o.j;
            if (!Accept(stageA ? total / i : total * i, x))
                continue;
            any = true;
            std::copy(key, key + 4, best);
            bestV = v;
            bestM = &m;
            bestJ = o.j;
            bestSign = o.sign;
        }
    }
    if (!any)
        return false;
    if (bestM->trial == Trial::Pi)
        found.form = FractionText(bestV, bestM->b, "pi", N);
    else if (bestM->trial == Trial::Root)
        found.form = IntegerText(bestV) + "*[2]" + std::to_string(bestM->b);
    else
        found.form = IntegerText(bestV) + "*ln(" + std::to_string(bestM->b) + ")";
    found.j = bestJ;
    found.sign = bestSign;
    found.i = i;
    found.stageA = stageA;
    return true;
}

// The fraction trial: c·d rounded to 4 decimals is a whole number n ≠ 0.
bool TryFraction(double value, double x, int i, bool stageA, int N, Found& found)
{
    for (int d = N; d >= 2; --d) {
        const double y = value * d;
        // A cheap test first; the exact rounding only for near-whole products.
        if (!(std::fabs(y - ((y + RoundMagic) - RoundMagic)) < 1e-4) || !WholeAt4(y))
            continue;
        const double n = std::nearbyint(y);
        if (n == 0.0)
            continue;
        const double back = stageA ? (n / d) / i : (n / d) * i;
        if (!Accept(back, x))
            continue;
        found.form = FractionText(n, d, "", N);
        found.j = 0;
        found.sign = 0;
        found.i = i;
        found.stageA = stageA;
        return true;
    }
    return false;
}

bool Search(double x, int N, Found& found)
{
    const SearchTable& table = TableFor(N);
    for (int i = 1; i <= N; ++i) {
        for (bool stageA : {true, false}) {
            // With i = 1 both stages try the same value.
            if (!stageA && i == 1)
                continue;
            const double value = stageA ? x * i : x / i;
            if (TryForms(value, x, i, stageA, N, table, found) || TryFraction(value, x, i, stageA, N, found))
                return true;
        }
    }
    return false;
}

std::string WriteFound(const Found& found)
{
    std::string text;
    if (found.j == 0)
        text = found.form;
    else if (found.sign > 0)
        text = "-" + std::to_string(found.j) + "+" + found.form; // x·i + j = F
    else
        text = std::to_string(found.j) + "+" + found.form; // x·i - j = F
    if (found.i != 1)
        text = "(" + text + (found.stageA ? ")/" : ")*") + std::to_string(found.i);
    text = ReplaceAll(std::move(text), "-+", "-");
    text = ReplaceAll(std::move(text), "+-", "-");
    text = ReplaceAll(std::move(text), "-1*", "-");
    text = ReplaceAll(std::move(text), "+1*", "+");
    text = ReplaceAll(std::move(text), "(1*", "(");
    if (text.compare(0, 2, "1*") == 0)
        text.erase(0, 2);
    // A zero form for a non-zero number cannot be accepted, so no form reduces
    // to "0" here; a zero multiple of π next to an offset is dropped.
    text = ReplaceAll(std::move(text), "+0*pi", "");
    text = ReplaceAll(std::move(text), "-0*pi", "");
    return text;
}

std::string Restore(std::string_view text, bool enabled, int tolerance, int digits)
{
    if (text == "Error")
        return "#";
    double x = 0;
    std::string rounded;
    if (!ReadDecimal(text, x) || !std::isfinite(x) || !RoundDecimalText(text, digits, rounded))
        return std::string(text);
    if (x == 0.0 || x == std::trunc(x) || !enabled)
        return rounded;
    Found found;
    if (Search(x, ClampTolerance(tolerance), found))
        return WriteFound(found);
    return rounded;
}

} // namespace

int RestoreTolerance(int level)
{
    if (level < 1)
        level = 1;
    if (level > 3)
        level = 3;
    return 20 * level - 10;
}

ExactValueCache::ExactValueCache(std::size_t capacity) : m_capacity(capacity < 1 ? 1 : capacity) {}

std::string ExactValueCache::Key(std::string_view text, bool enabled, int tolerance, int digits)
{
    std::string key;
    key.reserve(text.size() + 12);
    key += enabled ? 'E' : 'D';
    key += std::to_string(tolerance);
    key += ',';
    key += std::to_string(digits);
    key += ':';
    key += text;
    return key;
}

const std::string* ExactValueCache::Find(std::string_view text, bool enabled, int tolerance, int digits)
{
    const std::string key = Key(text, enabled, tolerance, digits);
    auto it = m_index.find(std::string_view(key));
    if (it == m_index.end())
        return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    return &it->second->result;
}

void ExactValueCache::Store(std::string_view text, bool enabled, int tolerance, int digits, std::string result)
{
    std::string key = Key(text, enabled, tolerance, digits);
    if (auto it = m_index.find(std::string_view(key)); it != m_index.end()) {
        it->second->result = std::move(result);
        m_entries.splice(m_entries.begin(), m_entries, it->second);
        return;
    }
    if (m_entries.size() >= m_capacity) {
        m_index.erase(std::string_view(m_entries.back().key));
        m_entries.pop_back();
    }
    m_entries.push_front({std::move(key), std::move(result)});
    m_index.emplace(std::string_view(m_entries.front().key), m_entries.begin());
}

void ExactValueCache::Clear()
{
    m_index.clear();
    m_entries.clear();
}

namespace {
ExactValueCache& ThreadCache()
{
    thread_local ExactValueCache cache;
    return cache;
}
} // namespace

std::string RestoreExactValue(std::string_view text, bool enabled, int tolerance, int digits,
                              ExactValueCache* cache)
{
    if (cache) {
        if (const std::string* hit = cache->Find(text, enabled, tolerance, digits))
            return *hit;
    }
    std::string result = Restore(text, enabled, tolerance, digits);
    if (cache)
        cache->Store(text, enabled, tolerance, digits, result);
    return result;
}

std::string RestoreExactValue(std::string_view text, bool enabled, int tolerance, int digits)
{
    return RestoreExactValue(text, enabled, tolerance, digits, &ThreadCache());
}

void ClearExactValueCache()
{
    ThreadCache().Clear();
}

std::string PiText(double a, int tolerance)
{
    const int N = ClampTolerance(tolerance);
    for (int b = N; b >= 2; --b) {
        const double y = a * b / SearchPi;
        if (WholeAt6(y))
            return FractionText(std::nearbyint(y), b, "pi", N);
    }
    return FormulaNumber(a);
}

std::string RootText(double a, int tolerance)
{
    const int N = ClampTolerance(tolerance);
    for (int b = 2; b <= N; ++b) {
        const double y = a / std::sqrt(static_cast<double>(b));
        if (WholeAt6(y))
            return IntegerText(std::nearbyint(y)) + "*[2]" + std::to_string(b);
    }
    return FormulaNumber(a);
}

std::string LnText(double a, int tolerance)
{
    const int N = ClampTolerance(tolerance);
    for (int b = N; b >= 2; --b) {
        const double y = a / std::log(static_cast<double>(b));
        if (WholeAt6(y))
            return IntegerText(std::nearbyint(y)) + "*ln(" + std::to_string(b) + ")";
    }
    return FormulaNumber(a);
}

std::string FractionText(double n, double d, std::string_view symbol, int tolerance)
{
    const int N = ClampTolerance(tolerance);
    const bool pi = symbol == "pi";
    // Both are whole numbers well inside the exact range of a double.
    const long long num = static_cast<long long>(std::nearbyint(n));
    const long long den = static_cast<long long>(std::nearbyint(d));
    for (long long c = N; c >= 2; --c) {
        if (num % c != 0 || den % c != 0)
            continue;
        const long long p = num / c, q = den / c;
        if (pi)
            return q == 1 ? IntegerText(p) + "*pi" : IntegerText(p) + "*pi/" + IntegerText(q);
        return IntegerText(p) + "/" + IntegerText(q);
    }
    return IntegerText(num) + (pi ? "*pi/" : "/") + IntegerText(den);
}

bool RoundDecimalText(std::string_view text, int digits, std::string& out)
{
    double value = 0;
    if (!ReadDecimal(text, value))
        return false;
    if (digits < 0)
        digits = 0;
    if (digits > 30)
        digits = 30;

    std::size_t p = 0;
    while (p < text.size() && text[p] == ' ')
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    std::string mantissa;
    long long point = -1;
    for (; p < text.size(); ++p) {
        const char ch = text[p];
        if (ch == '.')
            point = static_cast<long long>(mantissa.size());
        else if (ch >= '0' && ch <= '9')
            mantissa += ch;
        else
            break;
    }
    if (point < 0)
        point = static_cast<long long>(mantissa.size());
    long long exponent = 0;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-'))
            negativeExponent = text[p++] == '-';
        for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
            if (exponent < 100000)
                exponent = exponent * 10 + (text[p] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    // The number is 0.mantissa × 10^position.
    long long position = point + exponent;
    if (position < -(digits + 2)) {
        out = "0";
        return true;
    }
    if (position > 400) // a finite double never has this many integer digits
        return false;
    if (position < 0) {
        mantissa.insert(0, static_cast<std::size_t>(-position), '0');
        position = 0;
    }
    if (static_cast<long long>(mantissa.size()) < position)
        mantissa.append(static_cast<std::size_t>(position) - mantissa.size(), '0');

    const std::size_t keep = static_cast<std::size_t>(position + digits);
    if (keep < mantissa.size()) {
        const char first = mantissa[keep];
        bool up = first > '5';
        if (first == '5') {
            bool rest = false;
            for (std::size_t k = keep + 1; k < mantissa.size(); ++k)
                rest = rest || mantissa[k] != '0';
            const bool lastOdd = keep > 0 && ((mantissa[keep - 1] - '0') % 2 == 1);
            up = rest || lastOdd; // half to even
        }
        mantissa.resize(keep);
        if (up) {
            std::size_t k = keep;
            while (k > 0 && mantissa[k - 1] == '9')
                mantissa[--k] = '0';
            if (k == 0) {
                mantissa.insert(mantissa.begin(), '1');
                ++position;
            } else {
                ++mantissa[k - 1];
            }
        }
    }
    std::string whole = mantissa.substr(0, static_cast<std::size_t>(position));
    std::string fraction = mantissa.substr(static_cast<std::size_t>(position));
    whole.erase(0, whole.find_first_not_of('0') == std::string::npos ? whole.size() : whole.find_first_not_of('0'));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (whole.empty())
        whole = "0";
    out.clear();
    if (negative && !(whole == "0" && fraction.empty()))
        out += '-';
    out += whole;
    if (!fraction.empty())
        out += '.' + fraction;
    return true;
}

} // namespace kurvex
