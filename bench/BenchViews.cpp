#include "bench/BenchViews.h"

#include "shell/ViewControls.h"
#include "shell/ViewRegistry.h"

void RegisterBenchViews(TViewRegistry& R) {
  R.Add(TViewId::Benchmarks, std::make_unique<TCallbackView>([](TViewHost& Host) { NewRichEdit(Host, "TabSheet9"); }));
}
