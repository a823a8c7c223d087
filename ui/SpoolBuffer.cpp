#include "ui/SpoolBuffer.h"

#include <utility>

TSpoolBuffer::TSpoolBuffer(size_t Capacity, TSink Sink) : FCapacity(Capacity ? Capacity : 1), FSink(std::move(Sink)) {
  FHeld.reserve(FCapacity);
}

bool TSpoolBuffer::Write(const char* Data, size_t Size) {
  if (Size == 0) return true;
  if (FHeld.size() + Size <= FCapacity) {
    FHeld.append(Data, Size);
    return true;
  }
  if (!Flush()) return false;
  if (Size >= FCapacity) return FSink(Data, Size);
  FHeld.append(Data, Size);
  return true;
}

bool TSpoolBuffer::Flush() {
  if (FHeld.empty()) return true;
  const bool ok = FSink(FHeld.data(), FHeld.size());
  FHeld.clear();
  return ok;
}
