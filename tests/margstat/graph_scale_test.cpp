// The scale of the department bar graph: the unit is the power of ten nearest to a
// hundredth of the largest magnitude, never below 1; the ends are rounded to units.
#include <gtest/gtest.h>

#include "margstat/bar_graph.h"

namespace {

TEST(GraphScale, TheUnitFollowsTheLargestMagnitude) {
    struct Case {
        float max, min;
        double unit;
        int maxUnits, minUnits;
    };
    const Case cases[] = {
        {316, 0, 1, 316, 0},    // log10 3.16 = 0.4997 rounds to 0
        {317, 0, 10, 32, 0},    // 0.501 rounds to 1; 31.7 units round to 32
        {500, 0, 10, 50, 0},    // log10 5 = 0.70
        {3162, 0, 10, 316, 0},  // 1.49996
        {5000, 0, 100, 50, 0},  // log10 50 = 1.70
        {5000, -600, 100, 50, -6}, {40, -700, 10, 4, -70},  // the minimum has the larger magnitude
        {0, -20, 1, 0, -20},                                // only negative values: the top stays 0
        {0.4f, 0, 1, 0, 0},                                 // below half a unit
        {250, 0, 1, 250, 0},       {45, 0, 1, 45, 0},  // halves of the exponent never reach below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.min);
        const margstat::GraphScale s = margstat::ComputeGraphScale(c.max, c.min);
        EXPECT_EQ(s.unit, c.unit);
        EXPECT_EQ(s.maxUnits, c.maxUnits);
        EXPECT_EQ(s.minUnits, c.minUnits);
    }
}

TEST(GraphScale, UnitsRoundHalvesToEven) {
    // Unit 10: 325 is 32.5 units, rounding to 32; 335 to 34, 345 to 34.
    EXPECT_EQ(margstat::ComputeGraphScale(325, 0).maxUnits, 32);
    EXPECT_EQ(margstat::ComputeGraphScale(335, 0).maxUnits, 34);
    EXPECT_EQ(margstat::ComputeGraphScale(345, 0).maxUnits, 34);
    // Unit 1.
    EXPECT_EQ(margstat::ComputeGraphScale(150, -0.5f).minUnits, 0);
    EXPECT_EQ(margstat::ComputeGraphScale(150, -1.5f).minUnits, -2);
    EXPECT_EQ(margstat::ComputeGraphScale(150, -2.5f).minUnits, -2);
}

}  // namespace
