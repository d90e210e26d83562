// The 31 curves against values computed from their defining formulas (in
// double precision, outside this code base) at the ends and inside,
// including the overshoot of the back and elastic curves.
#include <gtest/gtest.h>

#include <array>

#include "game/services/easing/EasingFunctions.h"

namespace {

using Brannoch::Easing::EASING_TYPE_COUNT;
using Brannoch::Easing::EasingType;
namespace EasingFunctions = Brannoch::Easing::EasingFunctions;

// The points mirror each other around 0.5, so rows can be checked against each other: an Out curve
// at t is 1 minus its In curve at 1 - t. QuadIn gives 0.01 at 0.1 and QuadOut 0.99 at 0.9.
constexpr std::array<float, 9> POINTS = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f};

struct CurveCase {
  EasingType type;
  // Parallel to POINTS: expected[i] is the value at POINTS[i], so a change to the points means new
  // numbers in all the rows.
  std::array<float, 9> expected;  // at POINTS
};

// clang-format off
const CurveCase CURVES[] = {
    {EasingType::Linear, {0.0000000f, 0.1000000f, 0.2500000f, 0.4000000f, 0.5000000f, 0.6000000f, 0.7500000f, 0.9000000f, 1.0000000f}},
    {EasingType::QuadIn, {0.0000000f, 0.0100000f, 0.0625000f, 0.1600000f, 0.2500000f, 0.3600000f, 0.5625000f, 0.8100000f, 1.0000000f}},
    {EasingType::QuadOut, {0.0000000f, 0.1900000f, 0.4375000f, 0.6400000f, 0.7500000f, 0.8400000f, 0.9375000f, 0.9900000f, 1.0000000f}},
    {EasingType::QuadOutIn, {0.0000000f, 0.0200000f, 0.1250000f, 0.3200000f, 0.5000000f, 0.6800000f, 0.8750000f, 0.9800000f, 1.0000000f}},
    {EasingType::CubicIn, {0.0000000f, 0.0010000f, 0.0156250f, 0.0640000f, 0.1250000f, 0.2160000f, 0.4218750f, 0.7290000f, 1.0000000f}},
    {EasingType::CubicOut, {0.0000000f, 0.2710000f, 0.5781250f, 0.7840000f, 0.8750000f, 0.9360000f, 0.9843750f, 0.9990000f, 1.0000000f}},
    {EasingType::CubicInOut, {0.0000000f, 0.0040000f, 0.0625000f, 0.2560000f, 0.5000000f, 0.7440000f, 0.9375000f, 0.9960000f, 1.0000000f}},
    {EasingType::QuartIn, {0.0000000f, 0.0001000f, 0.0039062f, 0.0256000f, 0.0625000f, 0.1296000f, 0.3164062f, 0.6561000f, 1.0000000f}},
    {EasingType::QuartOut, {0.0000000f, 0.3439000f, 0.6835938f, 0.8704000f, 0.9375000f, 0.9744000f, 0.9960938f, 0.9999000f, 1.0000000f}},
    {EasingType::QuartInOut, {0.0000000f, 0.0008000f, 0.0312500f, 0.2048000f, 0.5000000f, 0.7952000f, 0.9687500f, 0.9992000f, 1.0000000f}},
    {EasingType::QuintIn, {0.0000000f, 0.0000100f, 0.0009766f, 0.0102400f, 0.0312500f, 0.0777600f, 0.2373047f, 0.5904900f, 1.0000000f}},
    {EasingType::QuintOut, {0.0000000f, 0.4095100f, 0.7626953f, 0.9222400f, 0.9687500f, 0.9897600f, 0.9990234f, 0.9999900f, 1.0000000f}},
    {EasingType::QuintInOut, {0.0000000f, 0.0001600f, 0.0156250f, 0.1638400f, 0.5000000f, 0.8361600f, 0.9843750f, 0.9998400f, 1.0000000f}},
    {EasingType::SineIn, {0.0000000f, 0.0123117f, 0.0761205f, 0.1909830f, 0.2928932f, 0.4122147f, 0.6173166f, 0.8435655f, 1.0000000f}},
    {EasingType::SineOut, {0.0000000f, 0.1564345f, 0.3826834f, 0.5877853f, 0.7071068f, 0.8090170f, 0.9238795f, 0.9876883f, 1.0000000f}},
    {EasingType::SineInOut, {0.0000000f, 0.0244717f, 0.1464466f, 0.3454915f, 0.5000000f, 0.6545085f, 0.8535534f, 0.9755283f, 1.0000000f}},
    {EasingType::CircIn, {0.0000000f, 0.0050126f, 0.0317542f, 0.0834849f, 0.1339746f, 0.2000000f, 0.3385622f, 0.5641101f, 1.0000000f}},
    {EasingType::CircOut, {0.0000000f, 0.4358899f, 0.6614378f, 0.8000000f, 0.8660254f, 0.9165151f, 0.9682458f, 0.9949874f, 1.0000000f}},
    {EasingType::CircInOut, {0.0000000f, 0.0101021f, 0.0669873f, 0.2000000f, 0.5000000f, 0.8000000f, 0.9330127f, 0.9898979f, 1.0000000f}},
    {EasingType::ExpoIn, {0.0000000f, 0.0019531f, 0.0055243f, 0.0156250f, 0.0312500f, 0.0625000f, 0.1767767f, 0.5000000f, 1.0000000f}},
    {EasingType::ExpoOut, {0.0000000f, 0.5000000f, 0.8232233f, 0.9375000f, 0.9687500f, 0.9843750f, 0.9944757f, 0.9980469f, 1.0000000f}},
    {EasingType::ExpoInOut, {0.0000000f, 0.0019531f, 0.0156250f, 0.1250000f, 0.5000000f, 0.8750000f, 0.9843750f, 0.9980469f, 1.0000000f}},
    {EasingType::ElasticIn, {0.0000000f, 0.0017402f, -0.0051038f, 0.0148603f, -0.0220971f, -0.0193136f, 0.0676495f, -0.2269952f, 1.0000000f}},
    {EasingType::ElasticOut, {0.0000000f, 1.2269952f, 0.9323505f, 1.0193136f, 1.0220971f, 0.9851397f, 1.0051038f, 0.9982598f, 1.0000000f}},
    {EasingType::ElasticInOut, {0.0000000f, -0.0015801f, -0.0110485f, -0.0734732f, 0.5000000f, 1.0734732f, 1.0110485f, 1.0015801f, 1.0000000f}},
    {EasingType::BackIn, {0.0000000f, -0.0299017f, -0.1611517f, -0.3164226f, -0.3750000f, -0.3546339f, -0.1084551f, 0.4508847f, 1.0000000f}},
    {EasingType::BackOut, {0.0000000f, 0.5491153f, 1.1084551f, 1.3546339f, 1.3750000f, 1.3164226f, 1.1611517f, 1.0299017f, 1.0000000f}},
    {EasingType::BackInOut, {0.0000000f, -0.0547785f, -0.1875000f, 0.0208859f, 0.5000000f, 0.9791141f, 1.1875000f, 1.0547785f, 1.0000000f}},
    {EasingType::BounceIn, {-0.0000000f, -0.0000000f, 0.0411364f, 0.2730000f, 0.2812500f, 0.1080000f, 0.5273438f, 0.9243750f, 1.0000000f}},
    {EasingType::BounceOut, {0.0000000f, 0.0756250f, 0.4726562f, 0.8920000f, 0.7187500f, 0.7270000f, 0.9588636f, 1.0000000f, 1.0000000f}},
    {EasingType::BounceInOut, {-0.0000000f, 0.0438785f, 0.1406250f, 0.3487500f, 0.5000000f, 0.6512500f, 0.8593750f, 0.9561215f, 1.0000000f}},
};
// clang-format on

TEST(EasingCurvesTest, EveryCurveMatchesItsFormulaAtTheTablePoints) {
  // Has to come first: with fewer rows than types the loop would read past the end of the table,
  // and with more rows some would go unchecked.
  ASSERT_EQ(std::size(CURVES), static_cast<size_t>(EASING_TYPE_COUNT));
  for (int row = 0; row < EASING_TYPE_COUNT; ++row) {
    const CurveCase& c = CURVES[row];
    // The row number also indexes Functions below, so a row out of place would compare one curve
    // with another's values. The ASSERT stops at the first such row instead of reporting a
    // mismatch at point after point.
    ASSERT_EQ(static_cast<int>(c.type), row) << "the table follows the type numbers";
    for (size_t i = 0; i < POINTS.size(); ++i) {
      // The tolerance covers the table's seven decimals, such as 0.0039062 for 0.00390625, and the
      // rounding of float arithmetic.
      EXPECT_NEAR(EasingFunctions::ApplyEasing(POINTS[i], c.type), c.expected[i], 2e-5f)
          << "type " << row << " at t = " << POINTS[i];
      // Exact on purpose: calling through the function table and calling by type must give the
      // same float, so the two ways in cannot drift apart.
      EXPECT_EQ(EasingFunctions::Functions[row](POINTS[i]), EasingFunctions::ApplyEasing(POINTS[i], c.type));
    }
  }
}

TEST(EasingCurvesTest, BackAndElasticLeaveTheUnitRangeWhereTheyShould) {
  // The table's values for this curve fit t^3 - t * sin(pi * t): at 0.5 that is 0.125 - 0.5 =
  // -0.375. BackOut mirrors it, which gives 1 + 0.375 = 1.375.
  EXPECT_NEAR(EasingFunctions::ApplyEasing(0.5f, EasingType::BackIn), -0.375f, 1e-6f);   // pulls back first
  EXPECT_NEAR(EasingFunctions::ApplyEasing(0.5f, EasingType::BackOut), 1.375f, 1e-6f);   // shoots past the end
  // The first swing of the curve, about 1.227 in the table. ElasticIn at 0.9 is its mirror, 1 -
  // 1.227 = -0.227.
  EXPECT_GT(EasingFunctions::ApplyEasing(0.1f, EasingType::ElasticOut), 1.2f);
  EXPECT_LT(EasingFunctions::ApplyEasing(0.9f, EasingType::ElasticIn), -0.2f);
  // The first half runs BackIn at double speed and half height, so 0.25 gives -0.375 / 2 =
  // -0.1875. The second half mirrors it to 1.1875 at 0.75.
  EXPECT_LT(EasingFunctions::ApplyEasing(0.25f, EasingType::BackInOut), 0.0f);
  EXPECT_GT(EasingFunctions::ApplyEasing(0.75f, EasingType::BackInOut), 1.0f);
}

TEST(EasingCurvesTest, NamedEdgeValues) {
  // Neither number belongs to a curve, and as an index both lie outside Functions. ApplyEasing has
  // to turn them away at both ends of the range and return t unchanged, as a linear curve would.
  EXPECT_EQ(EasingFunctions::ApplyEasing(0.37f, static_cast<EasingType>(99)), 0.37f);
  EXPECT_EQ(EasingFunctions::ApplyEasing(0.37f, static_cast<EasingType>(-1)), 0.37f);
  // The point where the two halves meet. In the table this curve starts slowly and ends slowly,
  // 0.02 at 0.1 and 0.98 at 0.9, the same shape as the InOut curves.
  EXPECT_FLOAT_EQ(EasingFunctions::ApplyEasing(0.5f, EasingType::QuadOutIn), 0.5f);
  // Compared with a tolerance, unlike the exponential ends below, which must be exact.
  EXPECT_NEAR(EasingFunctions::ApplyEasing(1.0f, EasingType::BounceOut), 1.0f, 1e-6f);
  // The exponential curves hit their ends exactly instead of 2^-10 off.
  EXPECT_EQ(EasingFunctions::ApplyEasing(0.0f, EasingType::ExpoIn), 0.0f);
  EXPECT_EQ(EasingFunctions::ApplyEasing(1.0f, EasingType::ExpoOut), 1.0f);
  // These two checks place the tolerance near 1 between 0.000009 and 0.00002. Floats just above 1
  // are about 0.00000012 apart, so both literals stay clearly distinct from 1.
  EXPECT_TRUE(EasingFunctions::Approximately(1.0f, 1.000009f));
  EXPECT_FALSE(EasingFunctions::Approximately(1.0f, 1.00002f));
}

}  // namespace
