#pragma once
// The interval an analysis searches, read from plain inputs.
//
// A function restricted to [domainFrom, domainTo] is searched there. Otherwise
// the switch "Khao sat vo cuc" chooses the wide interval ["Vo cuc am",
// "Vo cuc duong"], which stands for the whole real line; without it the range
// visible in the current space is searched, in the function's own variable
// (x for most kinds, y for "x=f(y)"). Only the visible range is rounded, by
// the rule the asking window uses: to its "Lam tron" decimals (roots,
// intersections, asymptotes, extrema, convexity) or toward zero to whole
// numbers (domain, integrals, tables, maximum and minimum).
//
// The result is a copy: nothing here, nor in any caller, rounds or otherwise
// changes the bounds it was given.

namespace kurvex {

/// Where an analysis interval came from.
enum class IntervalSource {
    Restricted,  ///< the function's own interval
    Wide,        ///< "Vo cuc am" to "Vo cuc duong"
    View,        ///< the visible range of the current space
};

/// How the ends of the visible range are rounded.
enum class IntervalRounding {
    Decimals,        ///< to a number of decimals (the setting "Lam tron")
    WholeTowardZero, ///< to whole numbers, toward zero: [-10.7, 10.7] gives [-10, 10]
};

/// What the interval is read from, as plain numbers.
struct IntervalInputs {
    bool restricted = false;       ///< the function's `restricted`
    double domainFrom = 0.0;       ///< its `domainFrom` and `domainTo`
    double domainTo = 0.0;
    bool wideMode = false;         ///< the setting "Khao sat vo cuc"
    double wideFrom = -255.0;      ///< "Vo cuc am"
    double wideTo = 255.0;         ///< "Vo cuc duong"
    double visibleFrom = -10.0;    ///< the visible range in the function's variable
    double visibleTo = 10.0;
};

struct AnalysisInterval {
    double from = 0.0;
    double to = 0.0;
    IntervalSource source = IntervalSource::View;
    /// The end is an end of the wide interval: windows that write ±∞ for the
    /// wide interval ("-∞", "+∞") write it so.
    bool fromIsWide = false;
    bool toIsWide = false;

    /// Both ends are finite numbers and from ≤ to.
    bool Usable() const;
    /// from > to: message 11 where the user gave the ends.
    bool Reversed() const { return from > to; }
};

/// The interval for `inputs`, the visible range rounded by `rounding`
/// (`decimals` 0 to 6 for IntervalRounding::Decimals).
AnalysisInterval ComputeAnalysisInterval(const IntervalInputs& inputs, IntervalRounding rounding, int decimals);

/// A number rounded to `decimals` places (0 to 15), half to even as the
/// program rounds for display; -0 becomes 0.
double RoundToDecimals(double value, int decimals);

/// The whole part of a number, toward zero; -0 becomes 0.
double WholeTowardZero(double value);

} // namespace kurvex
