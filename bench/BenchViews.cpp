#include "bench/BenchViews.h"

#include "bench/BenchmarkView.h"
#include "framework/ViewRegistry.h"

void RegisterBenchViews(TViewRegistry& R) { R.Add(TViewId::Benchmarks, std::make_unique<TBenchmarkView>()); }
