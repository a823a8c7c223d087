#include "bench/BenchViews.h"

#include "framework/ViewControls.h"
#include "framework/ViewRegistry.h"

void RegisterBenchViews(TViewRegistry& R) {
  R.Add(TViewId::Benchmarks, std::make_unique<TCallbackView>([](TViewHost& Host) { NewRichEdit(Host, "TabSheet9"); }));
}
