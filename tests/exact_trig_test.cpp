/*
 * Checks exactSin and exactCos against a wider-precision reference over seven families of
 * arguments, more than a million in all, and then on NaN, infinities, zeros, tiny inputs and huge
 * inputs. Each family's fill lambda builds its list afresh with its own Arguments generator, so
 * every run tests the same doubles. Errors are measured in ulps through ordered and ulpsApart.
 */
#include "common/exact_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#ifdef DRIVE_HAVE_QUADMATH
#include <quadmath.h>
#endif

namespace {

// The reference: 113-bit sine and cosine where the compiler has them, rounded once to
// double, so the program's must be equal to it; otherwise the 64-bit long double ones, and
// the program's must lie within one ulp.
#ifdef DRIVE_HAVE_QUADMATH
constexpr bool referenceRoundsCorrectly = true;
double referenceSin(double x) {
    return static_cast<double>(sinq(static_cast<__float128>(x)));
}
double referenceCos(double x) {
    return static_cast<double>(cosq(static_cast<__float128>(x)));
}
#else
constexpr bool referenceRoundsCorrectly = false;
double referenceSin(double x) {
    return static_cast<double>(std::sin(static_cast<long double>(x)));
}
double referenceCos(double x) {
    return static_cast<double>(std::cos(static_cast<long double>(x)));
}
#endif

// Distance in ulps: doubles ordered as integers.
std::int64_t ordered(double value) {
    // Positive doubles already order as their bit patterns do. Negative ones are mirrored by min -
    // bits, so -x maps to the negation of x's value; -0.0, whose bits equal min, maps to 0 like
    // +0.0, so the two zeros are zero ulps apart.
    std::int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}
std::int64_t ulpsApart(double a, double b) {
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// A named argument list: fill appends its doubles to the vector it is given, and name labels that
// family's failures.
struct Family {
    const char* name;
    std::function<void(std::vector<double>&)> fill;
};

// The doubles within `count` steps either side of `centre`.
void around(std::vector<double>& out, double centre, int count) {
    // Gives count neighbours on each side plus the centre, 2 * count + 1 doubles in all; with
    // count 2000 that is 4001 per centre.
    double below = centre;
    double above = centre;
    out.push_back(centre);
    for (int i = 0; i < count; ++i) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        out.push_back(below);
        out.push_back(above);
    }
}

// A small generator of its own, so the arguments are the same on every run.
struct Arguments {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    double uniform(double low, double high) {
        // Advances the 64-bit state by a wrapping multiply-add, keeps its top 53 bits and scales
        // them into [0, 1), so the result lies in [low, high).
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * static_cast<double>(state >> 11) * 0x1p-53;
    }
};

const std::vector<Family> families = {
    {"random angles within four turns",
     [](std::vector<double>& out) {
         Arguments arguments;
         for (int i = 0; i < 400000; ++i) out.push_back(arguments.uniform(-25.2, 25.2));
     }},
    {"random arguments up to 2^20",
     [](std::vector<double>& out) {
         Arguments arguments;
         for (int i = 0; i < 50000; ++i) out.push_back(arguments.uniform(-0x1p20, 0x1p20));
     }},
    {"the track's arc angles and their neighbours",
     [](std::vector<double>& out) {
         for (int i = 0; i <= 8; ++i) around(out, i * 0.1963495, 2000);
     }},
    {"near multiples of a quarter turn",
     [](std::vector<double>& out) {
         for (int k = -12; k <= 12; ++k) around(out, k * 1.5707963267948966, 15000);
     }},
    {"the headings a steered car reaches, and half a turn on",
     [](std::vector<double>& out) {
         // Car::update's steering and wrap, with random held keys.
         Arguments arguments;
         // Starts at 1.5707964f widened, the start heading the drive tests expect, and steps by
         // 0.05f widened, as the frame tests' steering does.
         double heading = 1.5707963705062866;
         const double step = 0.05f;
         for (int i = 0; i < 100000; ++i) {
             // Each third of [0, 3) picks one move: steer one way, steer the other way, or hold
             // straight.
             const double pick = arguments.uniform(0.0, 3.0);
             heading = heading + (pick < 1.0 ? step : (pick < 2.0 ? -step : 0.0));
             if (heading < 0.0)
                 heading = heading + 6.283185307179586;
             if (heading > 6.283185307179586)
                 heading = heading - 6.283185307179586;
             out.push_back(heading);
             out.push_back(heading + 3.141592653589793);
             out.push_back(static_cast<float>(heading));
         }
     }},
    {"the exhaust's phases",
     [](std::vector<double>& out) {
         float phase = 0.0f;
         for (int i = 0; i < 10000; ++i) {
             // The phase is added in double and rounded to float each frame, then wrapped by the
             // float 2 pi, giving the same sequence the exhaust test pins down.
             phase = static_cast<float>(static_cast<double>(phase) + 0.1f);
             if (phase > 6.2831855f)
                 phase = static_cast<float>(static_cast<double>(phase) - 6.2831855f);
             out.push_back(phase);
         }
     }},
    {"small arguments",
     [](std::vector<double>& out) {
         // Uses geometric steps of 0.1 per cent from 2^-30 up to 1, with both signs: about 20,800
         // values on each side.
         for (double x = 0x1p-30; x < 1.0; x *= 1.001) {
             out.push_back(x);
             out.push_back(-x);
         }
     }},
};

TEST(ExactTrig, MatchesTheReferenceOnOverAMillionArguments) {
    std::size_t total = 0;
    for (const Family& family : families) {
        std::vector<double> arguments;
        family.fill(arguments);
        total += arguments.size();
        std::size_t misses = 0;
        for (const double x : arguments) {
            const double sine = exactSin(x);
            const double cosine = exactCos(x);
            const double wantSine = referenceSin(x);
            const double wantCosine = referenceCos(x);
            const std::int64_t worst =
                std::max(ulpsApart(sine, wantSine), ulpsApart(cosine, wantCosine));
            // With quadmath, any ulp of difference is a miss; otherwise a miss needs two or more.
            // Misses past the third are counted but not printed, so a broken family gives three
            // messages and one count.
            const bool missed = referenceRoundsCorrectly ? worst != 0 : worst > 1;
            if (missed && ++misses <= 3) {
                ADD_FAILURE() << family.name << ": x = " << std::hexfloat << x << " sin " << sine
                              << " (want " << wantSine << ") cos " << cosine << " (want "
                              << wantCosine << ")";
            }
        }
        EXPECT_EQ(misses, 0u) << family.name << ", of " << arguments.size();
    }
    EXPECT_GE(total, 1000000u);
}

TEST(ExactTrig, SpecialArguments) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {nan, inf, -inf}) {
        EXPECT_TRUE(std::isnan(exactSin(x))) << x;
        EXPECT_TRUE(std::isnan(exactCos(x))) << x;
    }
    // Zero keeps its sign in the sine; the smallest arguments give x and 1.
    EXPECT_TRUE(std::signbit(exactSin(-0.0)));
    EXPECT_FALSE(std::signbit(exactSin(0.0)));
    // These are zero, the smallest subnormal, the smallest normal negated, the largest double
    // below 2^-27, and -2^-40.
    for (const double x : {0.0, 5e-324, -0x1p-1022, 0x1.fffffffffffffp-28, -0x1p-40}) {
        EXPECT_EQ(exactSin(x), x) << x;
        EXPECT_EQ(exactCos(x), 1.0) << x;
    }
    // Far beyond the exact reduction the answer is still a sine: finite, at most 1.
    for (const double x : {0x1p21, -1e10, 1e300, -std::numeric_limits<double>::max()}) {
        EXPECT_LE(std::fabs(exactSin(x)), 1.0) << x;
        EXPECT_LE(std::fabs(exactCos(x)), 1.0) << x;
    }
}

}  // namespace
