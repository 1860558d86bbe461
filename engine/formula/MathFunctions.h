#pragma once
// The function library of the evaluator: the members a formula calls by name
// beside the built-in functions, and the shared Error flag.
//
// A member that meets a domain error sets Error and returns 0; the formula
// then goes on with that 0 (the caller reads Error afterwards). Members whose
// failure is "not caught" can only fail by raising, which ends the evaluation.

namespace kurvex {

class MathFunctions {
public:
    /// Set by a member at a domain error and by EvaluateSlot on an error value;
    /// shared by all slots and reset only by callers.
    bool Error = false;

    double cot(double x);
    double csc(double x);
    double sec(double x);
    double asin(double x);
    double acos(double x);
    double asec(double x);
    double acsc(double x);
    double acot(double x);
    double atan(double x);
    double sinh(double x);
    double cosh(double x);
    double tanh(double x);
    double sech(double x);
    double csch(double x);
    double coth(double x);
    double asinh(double x);
    double acosh(double x);
    double atanh(double x);
    double asech(double x);
    double acsch(double x);
    double acoth(double x);
    double e() const { return E; }
    double Pi() const { return PiConstant; }
    double Frac(double x);
    double LogN(double base, double x);
    double Lg(double x);
    double ln(double x);

    /// The library's e; a different constant from EulerValue() in the last digit.
    static constexpr double E = 2.71828182845904;
    static constexpr double PiConstant = 3.14159265358979;
};

} // namespace kurvex
