// The moving point: where it is at each step, the sign beside it and its
// information box.

#include "engine/present/MovingPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kurvex {
namespace {

TEST(MovingPointTest, FramesOfEveryKind)
{
    const VisibleRange range{-10, 10, -5, 5};
    MovingPoint parabola("x^2", "", "y=f(x)", {});
    // At puts the variable at from + (to - from) * step / steps, so step 3 of 4 gives -10 + 15 = 5
    // and y = 25. The slope 2x is 10 there, so the sign is 1; at step 1, x = -5 and the slope is
    // -10, so the sign is -1.
    PointFrame f = parabola.At(3, 4, range);  // x = -10 + 20 * 3/4
    EXPECT_TRUE(f.valid);
    EXPECT_DOUBLE_EQ(f.x, 5.0);
    EXPECT_DOUBLE_EQ(f.y, 25.0);
    EXPECT_EQ(f.sign, 1);
    EXPECT_EQ(f.info, (std::vector<std::string>{"x = 5", "y = 25"}));
    EXPECT_EQ(parabola.At(1, 4, range).sign, -1);

    MovingPoint ofY("y^3", "", "x=f(y)", {});
    f = ofY.At(1, 2, range);  // y = 0: f'(0) = 0 is no positive sign
    EXPECT_DOUBLE_EQ(f.x, 0.0);
    EXPECT_EQ(f.sign, -1);
    f = ofY.At(2, 2, range);  // y = 5
    EXPECT_DOUBLE_EQ(f.x, 125.0);
    EXPECT_DOUBLE_EQ(f.y, 5.0);
    EXPECT_EQ(f.info, (std::vector<std::string>{"y = 5", "x = 125"}));

    const double pi = std::acos(-1.0);
    // The formula gives the radius: at t = 0 with r = 2 the point is (2, 0), and the info adds a
    // radius line after the coordinates.
    MovingPoint rose("2", "", "Toadocuc", {});
    f = rose.At(1, 2, {-pi, pi, -5, 5});  // t = 0
    EXPECT_DOUBLE_EQ(f.x, 2.0);
    EXPECT_NEAR(f.y, 0.0, 1e-15);
    EXPECT_EQ(f.sign, 0);
    EXPECT_EQ(f.info, (std::vector<std::string>{"t = 0", "x = 2", "y = 0", "Bán kính r = 2"}));

    MovingPoint curve("t^2", "t/3", "Thamso", {});
    // One step over 1..2 puts step 0 at t = 1; y = 1/3 is shown with five decimals.
    f = curve.At(0, 1, {1, 2, 0, 1});  // t = 1
    EXPECT_EQ(f.info, (std::vector<std::string>{"t = 1", "x = 1", "y = 0.33333"}));
}

TEST(MovingPointTest, UndefinedPlacesHideThePoint)
{
    MovingPoint root("sqrt(x)", "", "y=f(x)", {});
    // Step 0 of 10 puts x at -15, where sqrt is undefined. The frame is invalid with sign 0, and y
    // is shown as Error; at step 10, x = 15, the frame is valid.
    const PointFrame f = root.At(0, 10, {-15, 15, -5, 5});
    EXPECT_FALSE(f.valid);
    EXPECT_EQ(f.sign, 0);
    EXPECT_EQ(f.info, (std::vector<std::string>{"x = -15", "y = Error"}));
    EXPECT_TRUE(root.At(10, 10, {-15, 15, -5, 5}).valid);
}

TEST(MovingPointTest, TheStepRunsBackAndForth)
{
    bool forward = true;
    long long p = 0;
    std::vector<long long> seen;
    for (int i = 0; i < 8; ++i) {
        // NextStep moves one step in the current direction and turns at 0 and at the last step,
        // flipping `forward` through the reference. With last step 3 it gives 1 2 3 2 1 0 1 2.
        p = MovingPoint::NextStep(p, 3, forward);
        seen.push_back(p);
    }
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3, 2, 1, 0, 1, 2}));
    // Starting at the far end it runs back first.
    forward = true;
    EXPECT_EQ(MovingPoint::NextStep(3, 3, forward), 2);
    EXPECT_FALSE(forward);
}

} // namespace
} // namespace kurvex
