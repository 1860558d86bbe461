// Result lines for display, and the settings and records as analysis inputs.

#include "document/analysis/AnalysisSettings.h"
#include "document/analysis/ResultText.h"

#include <gtest/gtest.h>

using namespace kurvex;

TEST(ResultText, CaptionsAreConvertedValuesStayAsTheyAre)
{
    // The tab caption of two roots: the typed caption, then the value.
    EXPECT_EQ(LineText({"Nghie65m O", "x (2)", ""}), QStringLiteral("Nghiệm Ox (2)"));
    // A value is never converted: a parameter a1 or a point A1 stays.
    EXPECT_EQ(LineText({"", "( a1 ; y5 )", ""}), QStringLiteral("( a1 ; y5 )"));
    // The padded captions of the older forms get single blanks; the text
    // under a caption follows in brackets.
    EXPECT_EQ(LineText({"Gio71i ha5n 1 be6n  lim   f(x)=", "9", "x-\xE2\x80\xBAx0+"}),
              QStringLiteral("Giới hạn 1 bên lim f(x)=9 (x-›x0+)"));
    EXPECT_EQ(CaptionText({"Gia1 tri5 bie61n                 y0=", "", ""}), QStringLiteral("Giá trị biến y0="));
    EXPECT_EQ(LineTexts({{"So61 giao d9ie63m (", "0)", ""}}), QStringList{QStringLiteral("Số giao điểm (0)")});
    // A lead is a value before the caption, never converted («y5» stays).
    EXPECT_EQ(LineText({"<Gia1n d9oa5n loa5i 2>", "", "", "\ty5 = 0\t"}),
              QStringLiteral("\ty5 = 0\t<Gián đoạn loại 2>"));
}

TEST(ResultText, AMessageOnOneLine)
{
    const QString line = MessageLine(5);
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    EXPECT_FALSE(line.contains(QLatin1Char('\r')));
    EXPECT_TRUE(line.startsWith(QStringLiteral("Lỗi 5: Nhập sai công thức hoặc kiểu dữ liệu")));
}

TEST(AnalysisSettings, FormatAndIntervalFromTheSettings)
{
    Settings s;
    s.roundingDigits = 3;
    s.restoreExactValues = false;
    s.restoreLevel = 3;
    UpdateDerived(s);
    const ResultFormat f = ResultFormatOf(s);
    EXPECT_EQ(f.decimals, 3);
    EXPECT_FALSE(f.exact);
    EXPECT_EQ(f.tolerance, 50);

    FunctionRecord fn;
    fn.kind = KindXofY;
    const VisibleRange view{-15, 15, -7.5, 7.25};
    IntervalInputs in = IntervalInputsOf(fn, s, view);
    // An x=f(y) function is searched along y.
    EXPECT_EQ(in.visibleFrom, -7.5);
    EXPECT_EQ(in.visibleTo, 7.25);
    EXPECT_FALSE(in.wideMode);
    fn.kind = KindYofX;
    fn.restricted = true;
    fn.domainFrom = 0;
    fn.domainTo = 5;
    s.studyInfinityMode = true;
    in = IntervalInputsOf(fn, s, view);
    EXPECT_EQ(in.visibleFrom, -15);
    EXPECT_TRUE(in.restricted && in.wideMode);
    EXPECT_EQ(in.domainTo, 5);
    EXPECT_EQ(in.wideFrom, -255);
    EXPECT_EQ(KindOf(fn), CurveKind::YofX);
}

TEST(AnalysisSettings, ParametersWithTheirRanges)
{
    Document doc;  // the fresh document's parameter m = 1 on [-1, 1]
    ParameterRecord a;
    a.symbol = QStringLiteral("a");
    a.value = 2.5;
    a.rangeFrom = 0;
    a.rangeTo = 10;
    ASSERT_TRUE(AddParameter(doc, a, false));
    const ParameterList p = EvaluatorParameters(doc);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].name, "m");
    EXPECT_EQ(p[1].value, 2.5);
    const std::vector<FamilyParameter> family = FamilyParametersOf(doc);
    ASSERT_EQ(family.size(), 2u);
    EXPECT_EQ(family[0].rangeFrom, -1);
    EXPECT_EQ(family[1].rangeTo, 10);
}
