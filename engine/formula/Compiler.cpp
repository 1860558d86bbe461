/*
 * Turns formula text into a Program for a stack machine in four steps. A recursive-descent Parser
 * builds a flat vector of Nodes whose children are indices of earlier entries. Fold replaces
 * constant subtrees by their value, and TreeDepth refuses trees deeper than the emitter may
 * recurse. The Emitter then walks the tree from the root, writing instructions and a constant pool
 * and tracking the stack height so the program records the largest height it reaches. The parser
 * keeps only the first error and its position in the text.
 */
#include "engine/formula/Compiler.h"

#include "engine/formula/MathFunctions.h"
#include "engine/formula/MathKernels.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kurvex {

namespace {

// Guards the recursion of the parser against pathological nesting; the
// formula check refuses such texts long before, but a slot may be loaded
// with any text.
constexpr int MaxParseDepth = 1000;
// Bounds the emitter's recursion: a sum of 20 000 terms is a tree that deep.
constexpr int MaxTreeDepth = 20000;

// One entry of the name table: the lowercase name, the Builtin it maps to, and how many arguments
// a call must pass.
struct NamedFunction {
    std::string_view name;
    Builtin function;
    int arity;
};

// Built-in functions of the notation and the members of the function library,
// both callable by name (names are case-insensitive).
constexpr NamedFunction Functions[] = {
    {"sin", Builtin::Sin, 1},     {"cos", Builtin::Cos, 1},     {"tan", Builtin::Tan, 1},
    {"exp", Builtin::Exp, 1},     {"log", Builtin::Log, 1},     {"sqr", Builtin::Sqr, 1},
    {"abs", Builtin::Abs, 1},     {"sgn", Builtin::Sgn, 1},     {"int", Builtin::Int, 1},
    {"atn", Builtin::Atn, 1},     {"fix", Builtin::Fix, 1},     {"cot", Builtin::Cot, 1},
    {"csc", Builtin::Csc, 1},     {"sec", Builtin::Sec, 1},     {"asin", Builtin::Asin, 1},
    {"acos", Builtin::Acos, 1},   {"asec", Builtin::Asec, 1},   {"acsc", Builtin::Acsc, 1},
    {"acot", Builtin::Acot, 1},   {"atan", Builtin::Atan, 1},   {"sinh", Builtin::Sinh, 1},
    {"cosh", Builtin::Cosh, 1},   {"tanh", Builtin::Tanh, 1},   {"sech", Builtin::Sech, 1},
    {"csch", Builtin::Csch, 1},   {"coth", Builtin::Coth, 1},   {"asinh", Builtin::Asinh, 1},
    {"acosh", Builtin::Acosh, 1}, {"atanh", Builtin::Atanh, 1}, {"asech", Builtin::Asech, 1},
    {"acsch", Builtin::Acsch, 1}, {"acoth", Builtin::Acoth, 1}, {"frac", Builtin::Frac, 1},
    {"lg", Builtin::Lg, 1},       {"ln", Builtin::Ln, 1},       {"logn", Builtin::LogN, 2},
};

// Fail marks a call of a name that is not in the table.
enum class NodeKind { Const, VarX, VarY, VarT, Neg, Binary, Call, Fail };

// Nodes live in one vector and refer to their children by index, with -1 for none; a Neg or a
// one-argument Call uses only a.
struct Node {
    NodeKind kind = NodeKind::Const;
    char op = 0;            // '+', '-', '*', '/', '^' for Binary
    Builtin function = Builtin::Sin;
    double value = 0.0;
    int a = -1, b = -1;     // children
};

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    std::vector<Node> nodes;
    // Stays -1 until Fail records the first error.
    int errorPosition = -1;
    std::string error;

    // Returns the root index or -1. Text left over after a complete expression, as in «2)», is an
    // error at the leftover character.
    int ParseAll()
    {
        const int root = Expression();
        if (root >= 0) {
            SkipBlanks();
            if (m_pos < m_text.size())
                return Fail("unexpected character");
        }
        return root;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_depth = 0;

    // Keeps only the first message and position, so the error points where parsing first went
    // wrong; it returns -1 so callers can pass the result straight up.
    int Fail(const char* message)
    {
        if (errorPosition < 0) {
            errorPosition = static_cast<int>(m_pos);
            error = message;
        }
        return -1;
    }

    // Only spaces and tabs count as blanks; any other whitespace is an unexpected character.
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }

    // Skips blanks as a side effect, so m_pos then sits on the returned character and ++m_pos
    // consumes it. Returns '\0' at the end of the text.
    char Peek()
    {
        SkipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    // Each node is appended after the nodes it refers to, because children are parsed first; Fold
    // and TreeDepth rely on this order.
    int Add(Node node)
    {
        nodes.push_back(node);
        return static_cast<int>(nodes.size()) - 1;
    }

    // The function field is unused for a Binary node.
    int Binary(char op, int a, int b) { return Add(Node{NodeKind::Binary, op, Builtin::Sin, 0.0, a, b}); }

    // Raises the depth on entry and lowers it again on every return path of the guarded function.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    };

    // Sums and differences, left-associative: «1-2-3» is (1-2)-3. Every recursion of the parser
    // passes through this method or Signed, so the depth limit is checked in these two places.
    int Expression()
    {
        DepthGuard guard(m_depth);
        if (m_depth > MaxParseDepth)
            return Fail("nested too deeply");
        int left = Term();
        while (left >= 0) {
            const char c = Peek();
            if (c != '+' && c != '-')
                break;
            ++m_pos;
            const int right = Term();
            if (right < 0)
                return -1;
            left = Binary(c, left, right);
        }
        return left;
    }

    // Products and quotients, left-associative like Expression, over signed operands.
    int Term()
    {
        int left = Unary();
        while (left >= 0) {
            const char c = Peek();
            if (c != '*' && c != '/')
                break;
            ++m_pos;
            const int right = Unary();
            if (right < 0)
                return -1;
            left = Binary(c, left, right);
        }
        return left;
    }

    // A run of signs before an operand. Unary signs bind below "^": «-2^2» is
    // -(2^2), so the operand of a sign is a whole power; after "^" the sign
    // belongs to the exponent alone («2^-1^2» is (2^-1)^2).
    int Signed(bool inExponent)
    {
        DepthGuard guard(m_depth);
        if (m_depth > MaxParseDepth)
            return Fail("nested too deeply");
        const char c = Peek();
        // Signs nest by recursion: «--x» is -(-x).
        if (c == '-' || c == '+') {
            ++m_pos;
            const int operand = Signed(inExponent);
            // A plus sign adds no node; a failed operand passes -1 up.
            if (operand < 0 || c == '+')
                return operand;
            return Add(Node{NodeKind::Neg, 0, Builtin::Sin, 0.0, operand, -1});
        }
        // In an exponent the sign takes a single primary, so the caller's power loop continues
        // after it.
        return inExponent ? Primary() : Power();
    }

    int Unary() { return Signed(false); }

    // "^" is left-associative: «2^3^2» is (2^3)^2.
    int Power()
    {
        int left = Primary();
        while (left >= 0 && Peek() == '^') {
            ++m_pos;
            // The exponent may carry its own signs, as in «2^-x».
            const int right = Signed(true);
            if (right < 0)
                return -1;
            left = Binary('^', left, right);
        }
        return left;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

    // Reads digits, an optional point with digits and an optional exponent, then converts exactly
    // that span with strtod. «5.» and «.5» are accepted; a lone «.» is not.
    int Number()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
                ++m_pos;
        }
        if (m_pos == start + 1 && m_text[start] == '.')
            return Fail("a point without digits");
        // An exponent part is read only when digits follow it («2.5e-05»);
        // otherwise the "e" is the constant and the parse stops before it.
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            std::size_t q = m_pos + 1;
            // An optional sign after the e, then at least one digit: «2e5» is read whole, while
            // for «2e» or «2e+» m_pos stays before the e.
            if (q < m_text.size() && (m_text[q] == '+' || m_text[q] == '-'))
                ++q;
            if (q < m_text.size() && IsDigit(m_text[q])) {
                while (q < m_text.size() && IsDigit(m_text[q]))
                    ++q;
                m_pos = q;
            }
        }
        const std::string literal(m_text.substr(start, m_pos - start));
        const double value = std::strtod(literal.c_str(), nullptr);
        // strtod gives an infinity for a literal too large for a double, such as «1e400», and such
        // a literal is refused here.
        if (!std::isfinite(value))
            return Fail("number out of range");
        return Add(Node{NodeKind::Const, 0, Builtin::Sin, value, -1, -1});
    }

    int Primary()
    {
        const char c = Peek();
        if (IsDigit(c) || c == '.')
            return Number();
        if (c == '(') {
            ++m_pos;
            const int inner = Expression();
            if (inner < 0)
                return -1;
            if (Peek() != ')')
                return Fail("\")\" expected");
            ++m_pos;
            return inner;
        }
        if (IsAlpha(c)) {
            const std::size_t start = m_pos;
            std::string name;
            while (m_pos < m_text.size() && (IsAlpha(m_text[m_pos]) || IsDigit(m_text[m_pos]))) {
                char ch = m_text[m_pos++];
                if (ch >= 'A' && ch <= 'Z')
                    ch = static_cast<char>(ch - 'A' + 'a');
                name.push_back(ch);
            }
            // A name followed by «(» is always a call, even x or pi, so «x(2)» becomes an unknown
            // function.
            if (Peek() == '(')
                return Call(name, start);
            // Names were lowercased above, so X and PI match here as well.
            if (name == "x")
                return Add(Node{NodeKind::VarX});
            if (name == "y")
                return Add(Node{NodeKind::VarY});
            if (name == "t")
                return Add(Node{NodeKind::VarT});
            if (name == "e")
                return Add(Node{NodeKind::Const, 0, Builtin::Sin, MathFunctions::E});
            if (name == "pi")
                return Add(Node{NodeKind::Const, 0, Builtin::Sin, MathFunctions::PiConstant});
            // Rewinds so that the error position points at the start of the unknown name.
            m_pos = start;
            return Fail("unknown name");
        }
        if (c == '\0')
            return Fail("unexpected end of formula");
        return Fail("unexpected character");
    }

    // Parses a comma-separated argument list, which may be empty, then looks the lowercase name up
    // in the table.
    int Call(const std::string& name, std::size_t start)
    {
        ++m_pos; // "("
        std::vector<int> args;
        if (Peek() != ')') {
            while (true) {
                const int arg = Expression();
                if (arg < 0)
                    return -1;
                args.push_back(arg);
                if (Peek() == ',') {
                    ++m_pos;
                    continue;
                }
                break;
            }
        }
        if (Peek() != ')')
            return Fail("\")\" expected");
        ++m_pos;
        for (const NamedFunction& f : Functions) {
            if (f.name != name)
                continue;
            // A wrong count is reported at the start of the name. Every arity in the table is 1 or
            // 2, so a matching count guarantees that args[0] exists.
            if (static_cast<int>(args.size()) != f.arity) {
                m_pos = start;
                return Fail("wrong number of arguments");
            }
            // The second child is set only for the two-argument logn.
            Node node{NodeKind::Call, 0, f.function, 0.0, args[0], f.arity == 2 ? args[1] : -1};
            return Add(node);
        }
        // An unknown function compiles but raises when it is called.
        return Add(Node{NodeKind::Fail});
    }
};

// Used by Fold. The kernels report errors through s rather than through the return value, and any
// op other than the four listed is treated as '^'.
double EvaluateBinary(char op, double a, double b, Outcome& s)
{
    switch (op) {
    case '+': return kernels::Checked(a + b, s);
    case '-': return kernels::Checked(a - b, s);
    case '*': return kernels::Checked(a * b, s);
    case '/': return kernels::Divide(a, b, s);
    default: return kernels::Power(a, b, s);
    }
}

// Folds constant subtrees. Children are always created before their parent,
// so one pass in creation order visits every node after its children. A
// subtree is folded only when its evaluation succeeds: an error must still be
// raised (or caught) at run time.
void Fold(std::vector<Node>& nodes)
{
    auto isConst = [&](int i) { return i >= 0 && nodes[static_cast<std::size_t>(i)].kind == NodeKind::Const; };
    auto valueOf = [&](int i) { return nodes[static_cast<std::size_t>(i)].value; };
    // Creation order visits children first. For «2*3+x» the product becomes the constant 6 before
    // the sum is reached; the sum still has x and is left alone.
    for (Node& n : nodes) {
        Outcome s = Outcome::Ok;
        double v = 0.0;
        switch (n.kind) {
        case NodeKind::Neg:
            if (!isConst(n.a))
                continue;
            v = -valueOf(n.a);
            break;
        case NodeKind::Binary:
            if (!isConst(n.a) || !isConst(n.b))
                continue;
            v = EvaluateBinary(n.op, valueOf(n.a), valueOf(n.b), s);
            break;
        case NodeKind::Call:
            // A one-argument call has b = -1 and needs only a to be constant.
            if (!isConst(n.a) || (n.b >= 0 && !isConst(n.b)))
                continue;
            v = n.function == Builtin::LogN ? kernels::LogN(valueOf(n.a), valueOf(n.b), s)
                                            : kernels::Apply1(n.function, valueOf(n.a), s);
            break;
        default:
            continue;
        }
        // An operation the kernel reports as failing stays a node, so the error surfaces when the
        // program runs.
        if (s != Outcome::Ok)
            continue;
        // The node becomes a constant in place and drops its children; they stay in the vector but
        // are no longer reached from the root.
        n.kind = NodeKind::Const;
        n.value = v;
        n.a = n.b = -1;
    }
}

// Depth of the tree below each node, for the emitter's recursion bound.
int TreeDepth(const std::vector<Node>& nodes, int root)
{
    // One pass in index order is enough because children come before parents. For «x+1», x and 1
    // have depth 1 and the sum has depth 2; folded nodes have no children and count as 1.
    std::vector<int> depth(nodes.size(), 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        int d = 0;
        if (n.a >= 0)
            d = depth[static_cast<std::size_t>(n.a)];
        if (n.b >= 0)
            d = std::max(d, depth[static_cast<std::size_t>(n.b)]);
        depth[i] = d + 1;
    }
    return depth[static_cast<std::size_t>(root)];
}

// Writes postfix code by recursion from the root. Each tree level costs one native call, which is
// why Compile bounds the depth first.
class Emitter {
public:
    explicit Emitter(const std::vector<Node>& nodes) : m_nodes(nodes) {}

    Program program;

    // Children are emitted before the instruction that combines them, so the needed values are on
    // the stack when each instruction runs.
    void Emit(int index)
    {
        const Node& n = m_nodes[static_cast<std::size_t>(index)];
        switch (n.kind) {
        case NodeKind::Const: Push(OpCode::Const, Constant(n.value)); return;
        case NodeKind::VarX: Push(OpCode::VarX); return;
        case NodeKind::VarY: Push(OpCode::VarY); return;
        case NodeKind::VarT: Push(OpCode::VarT); return;
        case NodeKind::Fail: Push(OpCode::Fail); return;
        case NodeKind::Neg:
            Emit(n.a);
            Op(OpCode::Neg);
            return;
        case NodeKind::Call:
            Emit(n.a);
            if (n.b >= 0) {
                Emit(n.b);
                // Both arguments are on the stack and the two-argument call leaves one result, so
                // the height drops by one.
                Pop(OpCode::Call2, static_cast<int>(n.function));
            } else {
                Op(OpCode::Call1, static_cast<int>(n.function));
            }
            return;
        case NodeKind::Binary: EmitBinary(n); return;
        }
    }

private:
    const std::vector<Node>& m_nodes;
    // Stack height after the code written so far, used to find program.maxDepth.
    int m_depth = 0;

    bool IsConst(int i) const { return m_nodes[static_cast<std::size_t>(i)].kind == NodeKind::Const; }
    double ValueOf(int i) const { return m_nodes[static_cast<std::size_t>(i)].value; }

    // Appends without looking for an equal value, so a constant used twice takes two pool entries.
    int Constant(double v)
    {
        program.constants.push_back(v);
        return static_cast<int>(program.constants.size()) - 1;
    }
    // The writers differ by stack effect: Push adds a value, Op replaces the top value, and Pop
    // combines the top two into one.
    void Push(OpCode op, int arg = 0)
    {
        program.code.push_back({op, arg});
        ++m_depth;
        if (m_depth > program.maxDepth)
            program.maxDepth = m_depth;
    }
    void Op(OpCode op, int arg = 0) { program.code.push_back({op, arg}); }
    void Pop(OpCode op, int arg = 0)
    {
        program.code.push_back({op, arg});
        --m_depth;
    }

    bool IsX(int i) const { return m_nodes[static_cast<std::size_t>(i)].kind == NodeKind::VarX; }

    void EmitBinary(const Node& n)
    {
        // A constant exponent gets dedicated instructions. 2 and 3 have their own, and other whole
        // numbers up to ±64 such as -2 or 5 use PowInt. 0, 1, fractions such as 0.5 and whole
        // numbers beyond 64 use PowC with a pooled exponent.
        if (n.op == '^' && IsConst(n.b)) {
            const double e = ValueOf(n.b);
            Emit(n.a);
            if (e == 2.0)
                Op(OpCode::Square);
            else if (e == 3.0)
                Op(OpCode::Cube);
            else if (e == std::floor(e) && std::fabs(e) <= 64 && e != 0.0 && e != 1.0)
                Op(OpCode::PowInt, static_cast<int>(e)); // small whole powers by multiplication
            else
                Op(OpCode::PowC, Constant(e));
            return;
        }
        // Multiplication commutes, so a constant on either side becomes a MulC applied to the
        // other operand.
        if (n.op == '*' && (IsConst(n.b) || IsConst(n.a))) {
            const int c = IsConst(n.b) ? n.b : n.a;
            const int other = c == n.b ? n.a : n.b;
            Emit(other);
            if (ValueOf(c) == -1.0)
                Op(OpCode::Neg); // (-1)*v and -v are the same number
            else
                Op(OpCode::MulC, Constant(ValueOf(c)));
            return;
        }
        // Here the operator is +, - or /, because ^ with a constant exponent and * with any
        // constant have already returned.
        if (IsConst(n.b)) {
            Emit(n.a);
            const int k = Constant(ValueOf(n.b));
            switch (n.op) {
            case '+': Op(OpCode::AddC, k); return;
            case '-': Op(OpCode::SubC, k); return;
            default: Op(OpCode::DivC, k); return;
            }
        }
        // A constant on the left: + commutes and reuses AddC, while - and / need their own opcodes
        // because the constant is the left operand.
        if (IsConst(n.a) && n.op != '^') {
            Emit(n.b);
            const int k = Constant(ValueOf(n.a));
            switch (n.op) {
            case '+': Op(OpCode::AddC, k); return;
            case '-': Op(OpCode::CSub, k); return;
            default: Op(OpCode::CDiv, k); return;
            }
        }
        // The variable x as one operand: one fused instruction instead of two.
        if (n.op != '^' && IsX(n.b)) {
            Emit(n.a);
            switch (n.op) {
            case '+': Op(OpCode::AddX); return;
            case '-': Op(OpCode::SubX); return;
            case '*': Op(OpCode::MulX); return;
            default: Op(OpCode::DivX); return;
            }
        }
        // x on the left: + and * commute and reuse AddX and MulX, while - and / take XSub and XDiv
        // because x is the left operand.
        if (n.op != '^' && IsX(n.a)) {
            Emit(n.b);
            switch (n.op) {
            case '+': Op(OpCode::AddX); return; // a + b and b + a are the same number
            case '-': Op(OpCode::XSub); return;
            case '*': Op(OpCode::MulX); return;
            default: Op(OpCode::XDiv); return;
            }
        }
        // General case: both operands go on the stack, and the binary instruction leaves one
        // result.
        Emit(n.a);
        Emit(n.b);
        switch (n.op) {
        case '+': Pop(OpCode::Add); return;
        case '-': Pop(OpCode::Sub); return;
        case '*': Pop(OpCode::Mul); return;
        case '/': Pop(OpCode::Div); return;
        default: Pop(OpCode::Pow); return;
        }
    }
};

} // namespace

// Runs the stages in order. A parse error returns with its position and message, and a tree that
// is too deep returns with a message only. ok is set only after emission.
CompileResult Compile(std::string_view expression)
{
    CompileResult result;
    Parser parser(expression);
    const int root = parser.ParseAll();
    if (root < 0) {
        result.errorPosition = parser.errorPosition;
        result.error = parser.error;
        return result;
    }
    Fold(parser.nodes);
    // Checked after folding, which can only shorten paths. A long chain such as x+x+...+x stays
    // deep and is refused here.
    if (TreeDepth(parser.nodes, root) > MaxTreeDepth) {
        result.error = "formula too long to compile";
        return result;
    }
    Emitter emitter(parser.nodes);
    emitter.Emit(root);
    result.program = std::move(emitter.program);
    result.ok = true;
    return result;
}

} // namespace kurvex
