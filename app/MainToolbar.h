// The main toolbar's pictures: 16 x 16 glyphs drawn here, one per button
// (close, print, e-mail, web/data switch, back, forward, refresh, stop).
#pragma once

class TFlatToolButton;

// Buttons[i] gets picture i; a missing button is skipped.
void SetMainToolbarGlyphs(TFlatToolButton* const (&Buttons)[8]);
