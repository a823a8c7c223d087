// The views of the graphics tools: icon extractor, graphics viewer and
// screen capture. Their tools come later; until then each view has its
// controls and navigation says it is not available.
#pragma once

class TViewRegistry;

void RegisterGraphicsViews(TViewRegistry& Registry);
