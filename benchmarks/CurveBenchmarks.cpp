#include "curve.h"

#include <benchmark/benchmark.h>

namespace
{
// One evaluation per audio block and per drawn point of the curve view; the cost should not depend on x.
void curveEvaluate (benchmark::State& state)
{
    auto x = 0.0f;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (TreadmoorCurve::evaluate (x, 0.3f, -0.2f));
        x = x < 1.0f ? x + 0.0137f : 0.0f;
    }
}

BENCHMARK (curveEvaluate)->Name ("TreadmoorCurve::evaluate");
}
