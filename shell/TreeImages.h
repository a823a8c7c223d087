// The small images of the shell's system trees, drawn once per view in the
// image list slot: the windows tree (1 a hidden window, 2 a visible one)
// and the performance tree (0 an object, 1 an instance, 2 a counter).
#pragma once

class TImageList;
class TViewHost;

enum class TTreeImageSet { Windows, Performance };

TImageList* NewTreeImages(TViewHost& Host, TTreeImageSet Set);
