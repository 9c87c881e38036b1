#include "common/exact_trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// How it works. x = k pi/2 + r with |r| <= pi/4, r held as a pair of doubles (about 106
// bits), pi/2 taken to 152 bits so that even an x very close to a multiple of pi/2 leaves r
// exact enough. Then sin r or cos r:
//   fast: r = a + t with a a multiple of 1/32 and |t| <= 1/64; sin(a + t) and cos(a + t)
//         from a table of sin a and cos a (pairs, computed once by the slow way) and short
//         series in t, to within about 2^-62 of the result;
//   slow: the Taylor series of sin r and cos r in pair arithmetic, to about 2^-100.
// The fast result is returned when its error bound cannot change the rounding to the nearest
// double; otherwise (a few per cent of the arguments) the slow one is. Only IEEE double
// additions, subtractions, multiplications and divisions are used, rounded to nearest, never
// fused (the build forbids contraction), so every build gets the same bits.

namespace {

// A value hi + lo with |lo| <= half an ulp of hi.
struct Pair {
    double hi;
    double lo;
};

Pair negated(Pair a) {
    return {-a.hi, -a.lo};
}

// a + b exactly, whatever their sizes.
Pair twoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    const double aPart = s - bPart;
    return {s, (a - aPart) + (b - bPart)};
}

// a + b exactly, for |a| >= |b| (or a == 0).
Pair fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a split into two halves of 26 bits each, so that products of halves are exact.
void split(double a, double& high, double& low) {
    const double scaled = 134217729.0 * a;  // 2^27 + 1
    high = scaled - (scaled - a);
    low = a - high;
}

// a * b exactly.
Pair twoProduct(double a, double b) {
    const double p = a * b;
    double aHigh, aLow, bHigh, bLow;
    split(a, aHigh, aLow);
    split(b, bHigh, bLow);
    const double error = ((aHigh * bHigh - p) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
    return {p, error};
}

Pair add(Pair a, Pair b) {
    Pair s = twoSum(a.hi, b.hi);
    const Pair t = twoSum(a.lo, b.lo);
    s.lo = s.lo + t.hi;
    s = fastTwoSum(s.hi, s.lo);
    s.lo = s.lo + t.lo;
    return fastTwoSum(s.hi, s.lo);
}

Pair add(Pair a, double b) {
    Pair s = twoSum(a.hi, b);
    s.lo = s.lo + a.lo;
    return fastTwoSum(s.hi, s.lo);
}

Pair multiply(Pair a, Pair b) {
    Pair p = twoProduct(a.hi, b.hi);
    p.lo = p.lo + (a.hi * b.lo + a.lo * b.hi);
    return fastTwoSum(p.hi, p.lo);
}

Pair divide(Pair a, double b) {
    const double q = a.hi / b;
    const Pair back = twoProduct(q, b);
    const double rest = ((a.hi - back.hi) - back.lo) + a.lo;
    return fastTwoSum(q, rest / b);
}

// pi/2 as the sum of four doubles; the first three have 33 significant bits, so k times
// each is exact for |k| < 2^20.
constexpr double halfPi1 = 0x1.921fb544p+0;
constexpr double halfPi2 = 0x1.0b4611a6p-34;
constexpr double halfPi3 = 0x1.3198a2ep-69;
constexpr double halfPi4 = 0x1.b839a252049c1p-104;
constexpr double twoOverPi = 0x1.45f306dc9c883p-1;
constexpr double exactReductionLimit = 0x1p20;
constexpr double twoPi = 6.283185307179586;

constexpr int seriesTerms =
    15;  // of each series: the first left out is below 2^-110 for |r| <= pi/4
constexpr int tableSteps = 32;  // table entries per radian
constexpr int tableSize = 27;   // 0 to 26/32, past pi/4

struct Tables {
    Pair inverseFactorial[2 * seriesTerms + 1];
    Pair sinTable[tableSize];
    Pair cosTable[tableSize];
};

// The Taylor series of sin r (or cos r) in pair arithmetic, Horner's rule in r^2:
// sin r = r (1 - r^2/3! + r^4/5! - ...), cos r = 1 - r^2/2! + r^4/4! - ...
Pair slowSeries(const Tables& tables, Pair r, bool wantSine) {
    const Pair square = multiply(r, r);
    const int first = wantSine ? 1 : 0;  // the index of the first term's factorial
    // Term j carries the sign (-1)^j.
    Pair sum = tables.inverseFactorial[2 * (seriesTerms - 1) + first];
    if ((seriesTerms - 1) % 2 == 1) {
        sum = negated(sum);
    }
    for (int j = seriesTerms - 2; j >= 0; --j) {
        const Pair coefficient = tables.inverseFactorial[2 * j + first];
        sum = add(j % 2 == 0 ? coefficient : negated(coefficient), multiply(sum, square));
    }
    return wantSine ? multiply(r, sum) : sum;
}

Tables makeTables() {
    Tables tables{};
    tables.inverseFactorial[0] = {1.0, 0.0};
    for (int n = 1; n <= 2 * seriesTerms; ++n) {
        tables.inverseFactorial[n] = divide(tables.inverseFactorial[n - 1], n);
    }
    for (int i = 0; i < tableSize; ++i) {
        const Pair a{static_cast<double>(i) / tableSteps, 0.0};
        tables.sinTable[i] = slowSeries(tables, a, true);
        tables.cosTable[i] = slowSeries(tables, a, false);
    }
    return tables;
}

const Tables& tables() {
    // Built on first use: the track builds its arcs during static initialisation.
    static const Tables built = makeTables();
    return built;
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Whether hi is the double nearest to every value within `bound` of hi + lo (hi normal).
bool roundsSurely(Pair value, double bound) {
    const std::uint64_t bits = bitsOf(value.hi) & 0x7FFFFFFFFFFFFFFFull;
    const std::uint64_t exponent = bits >> 52;
    if (exponent <= 54) {
        return false;  // tiny: the slow way decides
    }
    // Half the gap to the next double away from zero: 2^(e - 1023 - 53).
    std::uint64_t halfGapBits = (exponent - 53) << 52;
    double halfGap;
    std::memcpy(&halfGap, &halfGapBits, sizeof halfGap);
    // At a power of two the gap towards zero is half as wide.
    const bool powerOfTwo = (bits & 0x000FFFFFFFFFFFFFull) == 0;
    if (powerOfTwo && (value.lo < 0.0) != (value.hi < 0.0) && value.lo != 0.0) {
        halfGap = halfGap * 0.5;
    }
    return std::fabs(value.lo) + bound < halfGap;
}

// The fast way's error is below 2^-62 of the result (see the comments of fastSin and
// fastCos; the largest measured against 113-bit values was 2^-63.5): the test allows 2^-60.
constexpr double fastErrorShare = 0x1p-60;

// r = a + t with a = index/32 and |t| <= 1/64, and the short series in t.
struct NearTable {
    int index;
    double t;        // exact: its bits lie within r.hi's
    double tLow;     // r.lo
    double sinRest;  // sin t - t
    double cosRest;  // cos t - 1, with its first-order term in tLow
};

NearTable nearTable(const Tables& tables, Pair r) {
    NearTable near;
    near.index = static_cast<int>(r.hi * tableSteps + 0.5);
    near.t = r.hi - static_cast<double>(near.index) / tableSteps;
    near.tLow = r.lo;
    const double t = near.t;
    const double square = t * t;
    const Pair* f = tables.inverseFactorial;
    near.sinRest =
        t * square * (-f[3].hi + square * (f[5].hi + square * (-f[7].hi + square * f[9].hi)));
    near.cosRest =
        square * (-f[2].hi + square * (f[4].hi + square * (-f[6].hi + square * f[8].hi))) -
        t * near.tLow;
    return near;
}

// sin r for r = rHi + rLo >= 0, |r| <= pi/4 + a little.
Pair fastSin(const Tables& tables, Pair r) {
    const NearTable n = nearTable(tables, r);
    if (n.index == 0) {
        // sin r = t + (tLow + sinRest): the small part is below 2^-12 of the result.
        return fastTwoSum(n.t, n.tLow + n.sinRest);
    }
    // sin(a + t) = S + C t + (S (cos t - 1) + C (sin t - t)), S = sin a, C = cos a. C t is
    // split exactly; the small terms are below 2^-12 of the result, which is at least
    // sin(1/64), so each of their roundings costs under 2^-65 of it.
    const Pair s = tables.sinTable[n.index];
    const Pair c = tables.cosTable[n.index];
    const Pair main = twoProduct(c.hi, n.t);
    const Pair head = twoSum(s.hi, main.hi);
    const double small =
        s.lo + main.lo + c.lo * n.t + c.hi * n.tLow + s.hi * n.cosRest + c.hi * n.sinRest;
    return fastTwoSum(head.hi, head.lo + small);
}

// cos r for r = rHi + rLo >= 0, |r| <= pi/4 + a little: the result is at least 0.7.
Pair fastCos(const Tables& tables, Pair r) {
    const NearTable n = nearTable(tables, r);
    if (n.index == 0) {
        return fastTwoSum(1.0, n.cosRest);
    }
    // cos(a + t) = C - S t + (C (cos t - 1) - S (sin t - t)).
    const Pair s = tables.sinTable[n.index];
    const Pair c = tables.cosTable[n.index];
    const Pair main = twoProduct(s.hi, n.t);
    const Pair head = twoSum(c.hi, -main.hi);
    const double small =
        c.lo - main.lo - s.lo * n.t - s.hi * n.tLow + c.hi * n.cosRest - s.hi * n.sinRest;
    return fastTwoSum(head.hi, head.lo + small);
}

// x = quadrant pi/2 + r, |x| <= 2^20; the quadrant is returned modulo 4.
int reduce(double x, Pair& r) {
    const double k = std::floor(x * twoOverPi + 0.5);
    if (k == 0.0) {
        r = {x, 0.0};
        return 0;
    }
    // k halfPi1, k halfPi2 and k halfPi3 are exact; x - k halfPi1 is exact as the two are
    // within a factor of two of each other (or k is 0).
    r = twoSum(x - k * halfPi1, -(k * halfPi2));
    r = add(r, -(k * halfPi3));
    r = add(r, negated(twoProduct(k, halfPi4)));
    const double quadrant = k - 4.0 * std::floor(k * 0.25);
    return static_cast<int>(quadrant);
}

// Beyond 2^20 the argument is first brought below 2 pi by the exact remainder after the
// double nearest 2 pi: not the true sine any more, but bounded and the same everywhere.
double withinExactRange(double x) {
    return std::fabs(x) <= exactReductionLimit ? x : std::fmod(x, twoPi);
}

// sin r (wantSine) or cos r, rounded to the nearest double.
double sinOrCosOfReduced(Pair r, bool wantSine) {
    const Tables& t = tables();
    const bool negative = r.hi < 0.0;
    const Pair magnitude = negative ? negated(r) : r;
    const Pair fast = wantSine ? fastSin(t, magnitude) : fastCos(t, magnitude);
    double result;
    if (roundsSurely(fast, std::fabs(fast.hi) * fastErrorShare)) {
        result = fast.hi;
    } else {
        const Pair slow = slowSeries(t, magnitude, wantSine);
        result = slow.hi + slow.lo;
    }
    return wantSine && negative ? -result : result;
}

constexpr double sinTinyLimit = 0x1p-26;  // below it sin x rounds to x
constexpr double cosTinyLimit = 0x1p-27;  // below it cos x rounds to 1

}  // namespace

double exactSin(double x) {
    if (std::isnan(x) || std::isinf(x)) {
        return x - x;
    }
    if (std::fabs(x) < sinTinyLimit) {
        return x;
    }
    Pair r;
    switch (reduce(withinExactRange(x), r)) {
        case 0:
            return sinOrCosOfReduced(r, true);
        case 1:
            return sinOrCosOfReduced(r, false);
        case 2:
            return -sinOrCosOfReduced(r, true);
        default:
            return -sinOrCosOfReduced(r, false);
    }
}

double exactCos(double x) {
    if (std::isnan(x) || std::isinf(x)) {
        return x - x;
    }
    if (std::fabs(x) < cosTinyLimit) {
        return 1.0;
    }
    Pair r;
    switch (reduce(withinExactRange(x), r)) {
        case 0:
            return sinOrCosOfReduced(r, false);
        case 1:
            return -sinOrCosOfReduced(r, true);
        case 2:
            return -sinOrCosOfReduced(r, false);
        default:
            return sinOrCosOfReduced(r, true);
    }
}
