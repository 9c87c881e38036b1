// The own sine and cosine against the C library's, per call, over the program's angles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/exact_trig.h"

namespace {

// 4096 angles spread over 0 to 3 pi, the range the car, the track and the exhaust use.
const std::vector<double>& angles() {
    static const std::vector<double> spread = [] {
        std::vector<double> values;
        for (int i = 0; i < 4096; ++i) values.push_back(i * (9.42477796076938 / 4096) + 1e-7);
        return values;
    }();
    return spread;
}

template <double (*function)(double)>
void BM_Trig(benchmark::State& state) {
    const std::vector<double>& xs = angles();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(xs[i]));
        i = (i + 1) & 4095;
    }
}

double librarySin(double x) {
    return std::sin(x);
}
double libraryCos(double x) {
    return std::cos(x);
}

BENCHMARK_TEMPLATE(BM_Trig, exactSin)->Name("BM_ExactSin");
BENCHMARK_TEMPLATE(BM_Trig, exactCos)->Name("BM_ExactCos");
BENCHMARK_TEMPLATE(BM_Trig, librarySin)->Name("BM_LibrarySin");
BENCHMARK_TEMPLATE(BM_Trig, libraryCos)->Name("BM_LibraryCos");

}  // namespace
