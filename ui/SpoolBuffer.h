// TSpoolBuffer: gathers a stream of small writes into blocks of a given size
// for a sink that takes a block whole or fails. The printer driver's spool
// writes go through one (ui/SpoolWrites.h). Portable.
//
//   TSpoolBuffer buffer(65536, [&](const char* Data, size_t Size) { return WriteAll(Data, Size); });
//   buffer.Write("<", 1);   // held
//   buffer.Flush();         // the held bytes go to the sink in one piece
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class TSpoolBuffer {
 public:
  // Writes all Size bytes, or returns false.
  using TSink = std::function<bool(const char* Data, size_t Size)>;
  TSpoolBuffer(size_t Capacity, TSink Sink);

  // Holds the bytes, passing what is held on to the sink whenever the block
  // is full; a write of a full block or more goes on at once, after what is
  // held. False when the sink refused a block: the bytes held then are dropped
  // (the sink's document is broken), and what this call brought with them.
  bool Write(const char* Data, size_t Size);
  // Passes on what is held; false when the sink refused it (dropped then).
  bool Flush();
  size_t Pending() const { return FHeld.size(); }

 private:
  size_t FCapacity;
  TSink FSink;
  std::string FHeld;
};
