// The views of the benchmarks: the benchmark panel.
#pragma once

class TViewRegistry;

void RegisterBenchViews(TViewRegistry& Registry);
