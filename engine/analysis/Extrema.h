#pragma once
// The extrema window: the local maxima ("CD") and minima ("CT") of a
// "y=f(x)" or "x=f(y)" function on its analysis interval, and its
// inflection points ("DU") with the angle of the tangent there, in two
// check-box lists whose checked items become points.
//
// The points come from FunctionShape: a sign change of f' at a pole of f, or
// next to a point where f is undefined, is no extremum. Every point found is
// kept (a byte never counts them).

#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/CurveKind.h"
#include "engine/analysis/FunctionShape.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

/// The kind words of the lists, as the window shows them. Their typed forms
/// are "Cu75c d9a5i", "Cu75c tie63u", "D9ie63m uo61n", "go1c uo61n" and "d9o65";
/// list items hold display text, so the converted words are written here.
inline constexpr const char* MaximumWord = "C\xE1\xBB\xB1" "c \xC4\x91\xE1\xBA\xA1i";          // Cực đại
inline constexpr const char* MinimumWord = "C\xE1\xBB\xB1" "c ti\xE1\xBB\x83u";                // Cực tiểu
inline constexpr const char* InflectionWord = "\xC4\x90i\xE1\xBB\x83m u\xE1\xBB\x91n";          // Điểm uốn
inline constexpr const char* InflectionAngleWord = "g\xC3\xB3" "c u\xE1\xBB\x91n";              // góc uốn
inline constexpr const char* DegreeWord = "\xC4\x91\xE1\xBB\x99";                               // độ

struct ExtremaQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" or "x=f(y)"
    std::string formula;               ///< in the function's variable
    AnalysisInterval interval;
    int precision = 2;                 ///< "Buoc nhay tinh toan chinh xac"
};

struct ExtremaResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;
    bool cancelled = false;
    bool derivativeMissing = false;  ///< f' or f'' could not be built: nothing could be searched
    std::vector<LocalExtremum> extrema;
    std::vector<InflectionPoint> inflections;
    /// `kq(0)`: tab "Cực trị (n)", items «Cực đại ( -1 ; 2 )», points "CD"
    /// in mark colour 1 and "CT" in colour 2.
    ResultList extremaList;
    /// `kq(1)`: tab "Điểm uốn (n)", items «Điểm uốn ( 0 ; 0 ), góc uốn: … độ»,
    /// points "DU" in colour 3.
    ResultList inflectionList;

    /// Both tabs, each caption followed by its items; a line when the
    /// derivatives could not be built.
    std::vector<ResultLine> Lines() const;
};

/// Computes and lists the extrema window's result. Loads slots 0 to 3 and 5.
ExtremaResult FindExtrema(EvaluatorContext& context, const ExtremaQuery& query, const ResultFormat& format,
                          const Progress& progress = {});

/// Lists a computed result again in another format.
void ListExtrema(ExtremaResult& result, const ResultFormat& format);

/// "Cac diem cuc tri, diem uon ham so " and the function.
std::string ExtremaCaption(CurveKind kind, const std::string& formula);

} // namespace kurvex
