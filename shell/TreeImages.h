// The small images of the shell's system trees, drawn once per view into
// an image list the view holds: the windows tree (1 a hidden window, 2 a
// visible one) and the performance tree (0 an object, 1 an instance, 2 a
// counter).
#pragma once

#include "framework/ViewHost.h"

class TImageList;

enum class TTreeImageSet { Windows, Performance };

TImageList* NewTreeImages(TViewHost& Host, TViewPart<TImageList>& Part, TTreeImageSet Set);
