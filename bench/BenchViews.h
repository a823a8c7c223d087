// The views of the benchmarks: the benchmark panel. Its tests come later;
// until then the view has its controls and navigation says it is not
// available.
#pragma once

class TViewRegistry;

void RegisterBenchViews(TViewRegistry& Registry);
