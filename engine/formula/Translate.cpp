#include "engine/formula/Translate.h"

#include "engine/formula/FormulaText.h"

namespace kurvex {

namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
bool IsLetterChar(char c) { return c >= 'a' && c <= 'z'; }
bool IsNumberEnd(char c) { return IsDigitChar(c) || c == '.'; }

// The pass that deletes blanks, writes explicit products and turns a binary
// minus into "+(-1)*". Each rule looks only at the character under the scan,
// the one after it and up to three before it, and a rewrite never changes the
// decision already taken for an earlier position, so one pass over the text
// gives the same result as restarting from the beginning after every change.
// Function names are stepped over, never cut: the "p" of "exp" follows an
// "x" and would otherwise take a "*"; the scan goes on behind the name.
std::string Scan(const std::string& in, bool keepMinus)
{
    std::string out;
    out.reserve(in.size() + in.size() / 2);
    const std::size_t n = in.size();
    for (std::size_t k = 0; k < n; ++k) {
        const char c = in[k];
        if (c == ' ')
            continue;
        if (out.empty()) {
            out.push_back(c);
            continue;
        }
        const char p = out.back();
        const std::size_t i = out.size() + 1; // 1-based position of c in the current text
        if (!keepMinus && c == '-' && p != 'e' && p != '*' && p != '/' && p != '^') {
            // The character after c, as the rescan would see it: blanks are
            // still in place at that moment.
            const char next = k + 1 < n ? in[k + 1] : '\0';
            if (next != '1') {
                out.append("+(-1)*");
                continue;
            }
        }
        const bool afterOperand = p == ')' || IsNumberEnd(p);
        if (c == 'x' && (p == 'y' || afterOperand)) {
            out.push_back('*');
            out.push_back(c);
            continue;
        }
        if (c == 'y' && (p == 'x' || afterOperand)) {
            out.push_back('*');
            out.push_back(c);
            continue;
        }
        if (IsLetterChar(c) && (p == 'x' || p == 'y' || afterOperand)) {
            if (p == 'x' && i > 2 && out[i - 3] == 'e') {
                // The "p" of "exp": the name stays whole and the scan goes on
                // behind it, so that «exp(2x)» still gets its product.
                out.push_back(c);
                continue;
            }
            out.push_back('*');
            out.push_back(c);
            continue;
        }
        if (c == '(' && (p == 'x' || p == 'y' || afterOperand)) {
            if (p == 'x' && i > 3 && out[i - 4] == 'f' && out[i - 3] == 'i') {
                // "fix(": the bracket of a name, not a product; go on.
                out.push_back(c);
                continue;
            }
            out.push_back('*');
            out.push_back(c);
            continue;
        }
        out.push_back(c);
    }
    return out;
}

/// The text without the blanks that stand after a letter and before a
/// letter or a bracket, so that a name split by a blank is still renamed.
std::string JoinWords(const std::string& in)
{
    if (in.find(' ') == std::string::npos)
        return in;
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == ' ' && !out.empty() && IsLetterChar(out.back())) {
            std::size_t next = i;
            while (next < in.size() && in[next] == ' ')
                ++next;
            if (next < in.size() && (IsLetterChar(in[next]) || in[next] == '(')) {
                i = next - 1;
                continue;
            }
        }
        out.push_back(in[i]);
    }
    return out;
}

} // namespace

std::string TranslateFormula(std::string_view text, bool keepMinus, const ParameterList& parameters)
{
    std::string s = SubstituteParameters(ConvertBars(text), parameters);
    // Blanks inside a word, or between a name and its bracket, go before the
    // renames: «lo g(x)» and «log (x)» must be read as the stored form «log(x)»
    // is, or a formula would change its meaning once stored. A parameter is
    // a bracketed number by now, so no blank joins it to a word.
    s = JoinWords(s);
    // pi becomes its value in brackets (without the blank of its display text).
    if (s.find("pi") != std::string::npos)
        s = ReplaceAll(s, "pi", "(3.14159265358979)");
    s = ReplaceAll(s, "log(", "lg(");
    s = ReplaceAll(s, "ln(", "log(");
    s = ReplaceAll(s, "sqrt(", "sqr(");
    s = ReplaceAll(s, "atn(", "atan(");
    s = FoldSigns(s);
    s = Scan(s, keepMinus);
    if (!keepMinus && !s.empty() && s[0] == '-')
        s.replace(0, 1, "(-1)*");
    return s;
}

} // namespace kurvex

