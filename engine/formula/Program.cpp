#include "engine/formula/Program.h"

#include "engine/formula/FastTrig.h"
#include "engine/formula/MathKernels.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kurvex {

namespace k = kernels;

// How errors are found without a test per operation: every error the
// notation raises (division by zero, log or square root out of domain, a
// negative base with a fractional power, 0 to a negative power, overflow)
// produces an infinite or NaN intermediate result. Each result r adds r*0 to a
// "poison" accumulator, which stays 0 while every result is finite and turns
// NaN for good at the first one that is not. A library member's caught domain
// error returns a finite 0 and reports itself through its status instead.

namespace {

inline double PowerInt(double a, int n)
{
    const bool invert = n < 0;
    unsigned e = static_cast<unsigned>(invert ? -n : n);
    double result = 1.0;
    double base = a;
    while (e) {
        if (e & 1u)
            result *= base;
        e >>= 1u;
        if (e)
            base *= base;
    }
    return invert ? 1.0 / result : result;
}

inline double ApplyScalar(Builtin f, double v, Outcome& s)
{
    switch (f) {
    case Builtin::Sin: return trig::Sin(v);
    case Builtin::Cos: return trig::Cos(v);
    case Builtin::Exp: return std::exp(v);
    case Builtin::Log: return std::log(v);
    case Builtin::Sqr: return std::sqrt(v);
    case Builtin::Abs: return std::fabs(v);
    default: return k::Apply1(f, v, s);
    }
}

} // namespace

double Program::Run(double x, double y, double t, Outcome& outcome, double* raw) const
{
    outcome = Outcome::Ok;
    if (code.empty()) {
        outcome = Outcome::Raised;
        return std::nan("");
    }
    // The top of the stack lives in `acc` (a register), the levels below it
    // in memory; level 0 is a spill slot that the first push fills harmlessly.
    //
    // Finiteness is tested only where it could be lost: +, -, *, negation and
    // positive whole powers carry an infinity or NaN operand into their result,
    // so their overflow still shows in the final value. Division, general
    // powers and function calls can turn a non-finite operand into a finite
    // result (1/inf, atan(inf)), so their operand and result are tested.
    double local[34];
    double* stack = local;
    if (maxDepth > 32) {
        thread_local std::vector<double> deep;
        if (deep.size() < static_cast<std::size_t>(maxDepth) + 2)
            deep.resize(static_cast<std::size_t>(maxDepth) + 2);
        stack = deep.data();
    }
    double* sp = stack;
    double acc = 0.0;
    unsigned bad = 0;
    Outcome caught = Outcome::Ok;
    const double* c = constants.data();
    const Instruction* pc = code.data();
    const Instruction* const end = pc + code.size();
    auto notFinite = [](double v) { return static_cast<unsigned>(!(std::fabs(v) <= k::MaxFinite)); };

#define KX_OPS(X) \
    X(Const) X(VarX) X(VarY) X(VarT) X(Add) X(Sub) X(Mul) X(Div) X(Pow) X(AddC) X(SubC) X(MulC) \
    X(DivC) X(PowC) X(CSub) X(CDiv) X(AddX) X(SubX) X(MulX) X(DivX) X(XSub) X(XDiv) X(Square) \
    X(Cube) X(PowInt) X(Neg) X(Call1) X(Call2) X(Fail)
#define KX_LABEL(name) &&L_##name,
    // Threaded dispatch: each instruction jumps straight to the next one's code.
    static void* const Labels[] = {KX_OPS(KX_LABEL)};
#undef KX_LABEL
#undef KX_OPS
#define NEXT                                  \
    do {                                      \
        if (++pc == end)                      \
            goto done;                        \
        goto* Labels[static_cast<int>(pc->op)]; \
    } while (0)
#define HIDING_IN() bad |= notFinite(acc)
#define HIDING_OUT() bad |= notFinite(acc)

    goto* Labels[static_cast<int>(pc->op)];
L_Const: *sp++ = acc; acc = c[pc->arg]; NEXT;
L_VarX: *sp++ = acc; acc = x; NEXT;
L_VarY: *sp++ = acc; acc = y; NEXT;
L_VarT: *sp++ = acc; acc = t; NEXT;
L_Fail: *sp++ = acc; acc = std::nan(""); bad = 1; NEXT;
L_Neg: acc = -acc; NEXT;
L_Add: acc = *--sp + acc; NEXT;
L_Sub: acc = *--sp - acc; NEXT;
L_Mul: acc = *--sp * acc; NEXT;
L_AddC: acc = acc + c[pc->arg]; NEXT;
L_SubC: acc = acc - c[pc->arg]; NEXT;
L_MulC: acc = acc * c[pc->arg]; NEXT;
L_CSub: acc = c[pc->arg] - acc; NEXT;
L_AddX: acc = acc + x; NEXT;
L_SubX: acc = acc - x; NEXT;
L_MulX: acc = acc * x; NEXT;
L_XSub: acc = x - acc; NEXT;
L_Square: acc = acc * acc; NEXT;
L_Cube: acc = acc * acc * acc; NEXT;
L_Div: { const double a = *--sp; bad |= notFinite(a); HIDING_IN(); acc = a / acc; HIDING_OUT(); NEXT; }
L_Pow: { const double a = *--sp; bad |= notFinite(a); HIDING_IN(); acc = std::pow(a, acc); HIDING_OUT(); NEXT; }
L_DivC: HIDING_IN(); acc = acc / c[pc->arg]; HIDING_OUT(); NEXT;
L_PowC: HIDING_IN(); acc = std::pow(acc, c[pc->arg]); HIDING_OUT(); NEXT;
L_CDiv: HIDING_IN(); acc = c[pc->arg] / acc; HIDING_OUT(); NEXT;
L_DivX: HIDING_IN(); acc = acc / x; HIDING_OUT(); NEXT;
L_XDiv: HIDING_IN(); acc = x / acc; HIDING_OUT(); NEXT;
L_PowInt: HIDING_IN(); acc = PowerInt(acc, pc->arg); HIDING_OUT(); NEXT;
L_Call1: HIDING_IN(); acc = ApplyScalar(static_cast<Builtin>(pc->arg), acc, caught); HIDING_OUT(); NEXT;
L_Call2: { const double a = *--sp; bad |= notFinite(a); HIDING_IN(); acc = k::LogN(a, acc, caught); HIDING_OUT(); NEXT; }
#undef NEXT
#undef HIDING_IN
#undef HIDING_OUT
done:
    bad |= notFinite(acc);
    if (bad) {
        outcome = Outcome::Raised;
        if (raw)
            *raw = caught != Outcome::Ok ? std::nan("") : acc;
        return std::nan("");
    }
    if (caught != Outcome::Ok)
        outcome = Outcome::Caught;
    return acc;
}

namespace {

// Reading and clearing the processor's sticky floating-point exception flags
// (x86-64 SSE). The asm statements also keep the compiler from moving the
// block's arithmetic across them.
#if defined(__x86_64__) && defined(__GNUC__)
constexpr bool HaveFlags = true;
inline void ClearFlags()
{
    unsigned csr;
    asm volatile("stmxcsr %0" : "=m"(csr)::"memory");
    csr &= ~0x3Fu;
    asm volatile("ldmxcsr %0" ::"m"(csr) : "memory");
}
inline unsigned RaisedFlags()
{
    unsigned csr;
    asm volatile("stmxcsr %0" : "=m"(csr)::"memory");
    return csr;
}
inline bool ErrorFlagsRaised()
{
    return (RaisedFlags() & 0x0Du) != 0; // invalid, division by zero, overflow
}
constexpr unsigned InvalidFlag = 0x01u;
constexpr unsigned DivideByZeroFlag = 0x04u;
constexpr unsigned OverflowFlag = 0x08u;
constexpr unsigned UnderflowFlag = 0x10u;
#else
constexpr bool HaveFlags = false;
inline void ClearFlags() {}
inline unsigned RaisedFlags() { return 0; }
inline bool ErrorFlagsRaised() { return true; }
constexpr unsigned InvalidFlag = 0;
constexpr unsigned DivideByZeroFlag = 0;
constexpr unsigned OverflowFlag = 0;
constexpr unsigned UnderflowFlag = 0;
#endif

// Runs one chunk of at most BlockSize lanes. One row of lanes per stack
// level; every instruction runs over a whole row before the next starts, in
// loops the compiler vectorizes. Careful=false leaves out the per-lane
// finiteness bookkeeping: the caller then relies on the exception flags and
// runs the chunk again carefully when any was raised.
template <bool Careful>
void RunChunk(const Program& p, const double* xs, double y, double t, int m, double* rows,
              double* poison, Outcome* caught)
{
    constexpr int B = Program::BlockSize;
    const double* c = p.constants.data();
    std::fill(caught, caught + m, Outcome::Ok);
    if (Careful)
        std::fill(poison, poison + m, 0.0);
    int level = 0;
    auto row = [&](int l) { return rows + static_cast<std::size_t>(l) * B; };
    auto mark = [&](int i, double r) {
        if constexpr (Careful)
            poison[i] += r * 0.0;
        (void)i;
        (void)r;
    };
    auto unary = [&](auto f) {
        double* a = row(level);
        for (int i = 0; i < m; ++i) {
            const double r = f(a[i], i);
            a[i] = r;
            mark(i, r);
        }
    };
    auto binary = [&](auto f) {
        --level;
        double* a = row(level);
        const double* b = row(level + 1);
        for (int i = 0; i < m; ++i) {
            const double r = f(a[i], b[i], i);
            a[i] = r;
            mark(i, r);
        }
    };
    for (const Instruction& in : p.code) {
        const double k0 = (in.arg >= 0 && static_cast<std::size_t>(in.arg) < p.constants.size()) ? c[in.arg] : 0.0;
        switch (in.op) {
        case OpCode::Const: { double* r = row(++level); std::fill(r, r + m, c[in.arg]); break; }
        case OpCode::VarX: std::copy(xs, xs + m, row(++level)); break;
        case OpCode::VarY: { double* r = row(++level); std::fill(r, r + m, y); break; }
        case OpCode::VarT: { double* r = row(++level); std::fill(r, r + m, t); break; }
        case OpCode::Neg: { double* a = row(level); for (int i = 0; i < m; ++i) a[i] = -a[i]; break; }
        case OpCode::Add: binary([](double a, double b, int) { return a + b; }); break;
        case OpCode::Sub: binary([](double a, double b, int) { return a - b; }); break;
        case OpCode::Mul: binary([](double a, double b, int) { return a * b; }); break;
        case OpCode::Div: binary([](double a, double b, int) { return a / b; }); break;
        case OpCode::Pow: binary([](double a, double b, int) { return std::pow(a, b); }); break;
        case OpCode::AddC: unary([k0](double a, int) { return a + k0; }); break;
        case OpCode::SubC: unary([k0](double a, int) { return a - k0; }); break;
        case OpCode::MulC: unary([k0](double a, int) { return a * k0; }); break;
        case OpCode::DivC: unary([k0](double a, int) { return a / k0; }); break;
        case OpCode::PowC: unary([k0](double a, int) { return std::pow(a, k0); }); break;
        case OpCode::CSub: unary([k0](double a, int) { return k0 - a; }); break;
        case OpCode::CDiv: unary([k0](double a, int) { return k0 / a; }); break;
        case OpCode::AddX: unary([xs](double a, int i) { return a + xs[i]; }); break;
        case OpCode::SubX: unary([xs](double a, int i) { return a - xs[i]; }); break;
        case OpCode::MulX: unary([xs](double a, int i) { return a * xs[i]; }); break;
        case OpCode::DivX: unary([xs](double a, int i) { return a / xs[i]; }); break;
        case OpCode::XSub: unary([xs](double a, int i) { return xs[i] - a; }); break;
        case OpCode::XDiv: unary([xs](double a, int i) { return xs[i] / a; }); break;
        case OpCode::Square: unary([](double a, int) { return a * a; }); break;
        case OpCode::Cube: unary([](double a, int) { return a * a * a; }); break;
        case OpCode::PowInt: { const int e = in.arg; unary([e](double a, int) { return PowerInt(a, e); }); break; }
        case OpCode::Call1: {
            const Builtin f = static_cast<Builtin>(in.arg);
            switch (f) {
            // The commonest functions get loops of their own.
            case Builtin::Sin: trig::SinBlock(row(level), m, 0); break;
            case Builtin::Cos: trig::SinBlock(row(level), m, 1); break;
            case Builtin::Exp: unary([](double a, int) { return std::exp(a); }); break;
            case Builtin::Log: unary([](double a, int) { return std::log(a); }); break;
            case Builtin::Sqr: unary([](double a, int) { return std::sqrt(a); }); break;
            case Builtin::Abs: unary([](double a, int) { return std::fabs(a); }); break;
            default: unary([f, caught](double a, int i) { return kernels::Apply1(f, a, caught[i]); }); break;
            }
            break;
        }
        case OpCode::Call2: binary([caught](double a, double b, int i) { return kernels::LogN(a, b, caught[i]); }); break;
        case OpCode::Fail: {
            double* r = row(++level);
            std::fill(r, r + m, std::nan(""));
            if constexpr (Careful)
                std::fill(poison, poison + m, std::nan(""));
            break;
        }
        }
    }
}

} // namespace

void Program::RunBlock(const double* x, double y, double t, double* out, Outcome* outcomes, int n) const
{
    if (code.empty()) {
        for (int i = 0; i < n; ++i) {
            out[i] = std::nan("");
            outcomes[i] = Outcome::Raised;
        }
        return;
    }
    thread_local std::vector<double> rows;
    const std::size_t need = static_cast<std::size_t>(std::max(maxDepth, 1) + 1) * BlockSize;
    if (rows.size() < need)
        rows.resize(need);
    double poison[BlockSize];
    Outcome caught[BlockSize];
    double* stackRows = rows.data();
    const bool hasFail = std::any_of(code.begin(), code.end(),
                                     [](const Instruction& in) { return in.op == OpCode::Fail; });
    const double* result = stackRows + BlockSize; // level 1

    for (int base = 0; base < n; base += BlockSize) {
        const int m = std::min(BlockSize, n - base);
        const double* xs = x + base;
        // A call of an unknown function raises without touching the flags.
        bool careful = !HaveFlags || hasFail;
        if (!careful) {
            ClearFlags();
            RunChunk<false>(*this, xs, y, t, m, stackRows, poison, caught);
            careful = ErrorFlagsRaised();
        }
        if (careful) {
            // Something was not finite somewhere: find out which lanes.
            RunChunk<true>(*this, xs, y, t, m, stackRows, poison, caught);
            for (int i = 0; i < m; ++i) {
                // The result's own finiteness counts too (an overflow in the
                // last operation).
                const double r = result[i];
                const bool raised = poison[i] != 0.0 || !(std::fabs(r) <= kernels::MaxFinite);
                outcomes[base + i] = raised ? Outcome::Raised : caught[i];
                out[base + i] = raised ? std::nan("") : r;
            }
        } else {
            std::copy(result, result + m, out + base);
            std::copy(caught, caught + m, outcomes + base);
        }
    }
}

namespace {

// One sample through the one-sample interpreter with the processor's flags
// cleared before and read after, in `flags`: what happened on the way (an
// overflow, an underflow, a division by zero, an invalid operation). The
// interpreter runs behind a call the compiler does not look into, so none of
// its arithmetic moves out from between the two. The result is what IEEE
// arithmetic made of the sample, NaN where a library member failed.
__attribute__((noinline)) double RunOnce(const Program& p, double x, double y, double t, Outcome& outcome,
                                         double* raw)
{
    return p.Run(x, y, t, outcome, raw);
}

double RunWithFlags(const Program& p, double x, double y, double t, unsigned& flags, Outcome& outcome)
{
    double raw = 0.0;
    ClearFlags();
    const double v = RunOnce(p, x, y, t, outcome, &raw);
    flags = RaisedFlags();
    return outcome == Outcome::Raised ? raw : v;
}

// The sample raised with an infinity or a value after one on the way: the
// flags tell an overflow (a huge result) from a division by zero or an
// invalid operation (an undefined one). inf - inf and 0*inf are invalid, so a
// huge value that cancels stays undefined.
bool FlagsSayOverflow(const Program& p, double x, double y, double t, double& value)
{
    unsigned flags = 0;
    Outcome outcome = Outcome::Ok;
    const double r = RunWithFlags(p, x, y, t, flags, outcome);
    if (outcome != Outcome::Raised || std::isnan(r))
        return false;
    if ((flags & (InvalidFlag | DivideByZeroFlag)) != 0 || (flags & OverflowFlag) == 0)
        return false;
    value = r;
    return true;
}

} // namespace

bool Program::OverflowOnly(double x, double y, double t, double& value) const
{
    if (!HaveFlags || code.empty())
        return false;
    // A first look with the one-sample interpreter settles most failures:
    // an invalid operation (sqrt or log of a negative number) ends in NaN,
    // which no overflow alone gives.
    Outcome outcome = Outcome::Ok;
    double raw = 0.0;
    Run(x, y, t, outcome, &raw);
    if (outcome != Outcome::Raised || std::isnan(raw))
        return false;
    return FlagsSayOverflow(*this, x, y, t, value);
}

bool Program::RunAllowingOverflow(double x, double y, double t, double& value) const
{
    if (code.empty())
        return false;
    // A defined sample costs one evaluation, as does an undefined one that
    // ends in NaN; only an infinity needs the flags.
    Outcome outcome = Outcome::Ok;
    double raw = 0.0;
    const double v = Run(x, y, t, outcome, &raw);
    if (outcome == Outcome::Ok) {
        value = v;
        return true;
    }
    if (!HaveFlags || outcome == Outcome::Caught || std::isnan(raw))
        return false;
    return FlagsSayOverflow(*this, x, y, t, value);
}

void Program::ResolveOverflow(const double* x, double y, double t, double* out, int n) const
{
    if (!HaveFlags || code.empty() || n <= 0)
        return;
    std::vector<int> pending;
    std::vector<char> looked(static_cast<std::size_t>(n), 0);
    auto consider = [&](int i) {
        if (i >= 0 && i < n && !looked[static_cast<std::size_t>(i)] && std::isnan(out[i])) {
            looked[static_cast<std::size_t>(i)] = 1;
            pending.push_back(i);
        }
    };
    for (int i = 0; i < n; ++i) {
        if (!std::isnan(out[i]))
            continue;
        if (i == 0 || i == n - 1 || !std::isnan(out[i - 1]) || !std::isnan(out[i + 1]))
            consider(i);
    }
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        double value = 0.0;
        if (!OverflowOnly(x[i], y, t, value))
            continue;
        out[i] = value;
        consider(i - 1);
        consider(i + 1);
    }
}

bool Program::ZeroFromUnderflow(double x, double y, double t) const
{
    if (!HaveFlags || code.empty())
        return false;
    unsigned flags = 0;
    Outcome caught = Outcome::Ok;
    const double r = RunWithFlags(*this, x, y, t, flags, caught);
    return caught == Outcome::Ok && r == 0.0 && (flags & UnderflowFlag) != 0 &&
           (flags & (InvalidFlag | DivideByZeroFlag)) == 0;
}

std::string Disassemble(const Program& program)
{
    static const char* const Names[] = {
        "const", "x", "y", "t", "add", "sub", "mul", "div", "pow", "addc", "subc", "mulc",
        "divc", "powc", "csub", "cdiv", "addx", "subx", "mulx", "divx", "xsub", "xdiv",
        "square", "cube", "powint", "neg", "call1", "call2", "fail",
    };
    std::string out;
    for (const Instruction& in : program.code) {
        if (!out.empty())
            out.push_back(' ');
        out += Names[static_cast<int>(in.op)];
        char buf[48];
        switch (in.op) {
        case OpCode::Const: case OpCode::AddC: case OpCode::SubC: case OpCode::MulC:
        case OpCode::DivC: case OpCode::PowC: case OpCode::CSub: case OpCode::CDiv:
            std::snprintf(buf, sizeof buf, "(%.17g)", program.constants[static_cast<std::size_t>(in.arg)]);
            out += buf;
            break;
        case OpCode::Call1: case OpCode::Call2: case OpCode::PowInt:
            std::snprintf(buf, sizeof buf, "(%d)", in.arg);
            out += buf;
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace kurvex
