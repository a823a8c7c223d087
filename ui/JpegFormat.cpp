#include "ui/JpegFormat.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rtl/PictureLimit.h"

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace {

// Progressive files may repeat scans without end; real ones have a few dozen.
constexpr int MaxScans = 500;

// libjpeg's error manager with a way back: error_exit jumps to the
// setjmp of the call that started the work, which then raises.
struct TJpegError {
  jpeg_error_mgr Mgr;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr Info) {
  auto* err = reinterpret_cast<TJpegError*>(Info->err);
  Info->err->format_message(Info, err->Message);
  std::longjmp(err->Jump, 1);
}

// Warnings are tolerated, except a file that ends early: libjpeg would
// fill the rest grey and call it a picture.
void EmitMessage(j_common_ptr Info, int Level) {
  if (Level < 0 && Info->err->msg_code == JWRN_JPEG_EOF) ErrorExit(Info);
  if (Level < 0) Info->err->num_warnings++;
}

void OutputMessage(j_common_ptr) {}

void ScanLimit(j_common_ptr Info) {
  if (Info->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(Info);
    if (d->input_scan_number > MaxScans) {
      Info->err->msg_code = JERR_NOTIMPL;
      std::snprintf(reinterpret_cast<TJpegError*>(Info->err)->Message, JMSG_LENGTH_MAX, "too many scans");
      std::longjmp(reinterpret_cast<TJpegError*>(Info->err)->Jump, 1);
    }
  }
}

void InitError(TJpegError& Err) {
  jpeg_std_error(&Err.Mgr);
  Err.Mgr.error_exit = ErrorExit;
  Err.Mgr.emit_message = EmitMessage;
  Err.Mgr.output_message = OutputMessage;
  Err.Message[0] = 0;
}

[[noreturn]] void Fail(const char* What) { throw EInvalidGraphic(std::string("JPEG image is not valid: ") + What); }

// The steps between setjmp and the end hold no object with a destructor:
// longjmp skips them. Outputs are written through pointers made before.
bool DecodeInto(const uint8_t* Data, size_t Size, int Denom, bool HeaderOnly, TJpegInfo* Info, TBmpImage* Out,
                TJpegError* Err, bool* TooLarge) {
  jpeg_decompress_struct cinfo;
  jpeg_progress_mgr progress;
  cinfo.err = &Err->Mgr;
  InitError(*Err);
  if (setjmp(Err->Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  progress.progress_monitor = ScanLimit;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, const_cast<uint8_t*>(Data), static_cast<unsigned long>(Size));
  jpeg_read_header(&cinfo, TRUE);
  Info->Width = static_cast<int32_t>(cinfo.image_width);
  Info->Height = static_cast<int32_t>(cinfo.image_height);
  Info->Components = cinfo.num_components;
  // Refused before libjpeg allocates for it: a header can claim 65500 x
  // 65500 in a few bytes. The full size counts at every scale: a
  // progressive file keeps all its coefficients.
  if (!PictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
    *TooLarge = true;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (HeaderOnly) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  cinfo.scale_num = 1;
  cinfo.scale_denom = static_cast<unsigned>(Denom);
  jpeg_start_decompress(&cinfo);
  const size_t width = cinfo.output_width, height = cinfo.output_height;
  const size_t stride = TBmpImage::Stride(static_cast<int32_t>(width), 24);
  Out->Width = static_cast<int32_t>(width);
  Out->Height = static_cast<int32_t>(height);
  Out->BitCount = 24;
  Out->Bits.assign(stride * height, 0);
  // CMYK rows are read into the row's own end and converted forwards:
  // 4 bytes in become 3 out, so the reading never overtakes the writing.
  uint8_t* cmykRow = cmyk ? static_cast<uint8_t*>((*cinfo.mem->alloc_small)(
                                reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, width * 4))
                          : nullptr;
  while (cinfo.output_scanline < cinfo.output_height) {
    uint8_t* row = Out->Bits.data() + (height - 1 - cinfo.output_scanline) * stride;
    JSAMPROW target = cmyk ? cmykRow : row;
    jpeg_read_scanlines(&cinfo, &target, 1);
    if (cmyk) {
      // Adobe writes CMYK inverted: each value is already 255 - ink.
      for (size_t x = 0; x < width; ++x) {
        unsigned c = cmykRow[4 * x], m = cmykRow[4 * x + 1], y = cmykRow[4 * x + 2], k = cmykRow[4 * x + 3];
        row[3 * x] = static_cast<uint8_t>(y * k / 255);
        row[3 * x + 1] = static_cast<uint8_t>(m * k / 255);
        row[3 * x + 2] = static_cast<uint8_t>(c * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

[[noreturn]] void FailDecode(const TJpegInfo& Info, const TJpegError& Err, bool TooLarge) {
  if (TooLarge) throw EInvalidGraphic(PictureTooLargeText(static_cast<uint32_t>(Info.Width), static_cast<uint32_t>(Info.Height)));
  Fail(Err.Message);
}

}  // namespace

TJpegInfo ReadJpegInfo(const uint8_t* Data, size_t Size) {
  TJpegInfo info;
  TBmpImage none;
  TJpegError err;
  bool tooLarge = false;
  if (!Data || Size == 0) Fail("no data");
  if (!DecodeInto(Data, Size, 1, true, &info, &none, &err, &tooLarge)) FailDecode(info, err, tooLarge);
  return info;
}

TBmpImage DecodeJpeg(const uint8_t* Data, size_t Size, int ScaleDenom) {
  if (ScaleDenom != 1 && ScaleDenom != 2 && ScaleDenom != 4 && ScaleDenom != 8)
    throw EInvalidGraphicOperation("JPEG scale must be 1/1, 1/2, 1/4 or 1/8");
  if (!Data || Size == 0) Fail("no data");
  TJpegInfo info;
  TBmpImage out;
  TJpegError err;
  bool tooLarge = false;
  if (!DecodeInto(Data, Size, ScaleDenom, false, &info, &out, &err, &tooLarge)) FailDecode(info, err, tooLarge);
  return out;
}

namespace {

// Compressed bytes go straight into the caller's vector; libjpeg's own
// memory destination frees and replaces its buffer as it grows, which
// leaves no safe way to free it after an error.
struct TVectorDest {
  jpeg_destination_mgr Mgr;
  std::vector<uint8_t>* Out;
};
constexpr size_t DestChunk = 64 * 1024;

void InitDest(j_compress_ptr) {}

boolean EmptyDest(j_compress_ptr Info) {
  auto* d = reinterpret_cast<TVectorDest*>(Info->dest);
  size_t used = d->Out->size();
  try {
    d->Out->resize(used + DestChunk);
  } catch (...) {
    ERREXIT(Info, JERR_OUT_OF_MEMORY);
  }
  d->Mgr.next_output_byte = d->Out->data() + used;
  d->Mgr.free_in_buffer = DestChunk;
  return TRUE;
}

void TermDest(j_compress_ptr Info) {
  auto* d = reinterpret_cast<TVectorDest*>(Info->dest);
  d->Out->resize(d->Out->size() - d->Mgr.free_in_buffer);
}

bool EncodeInto(const TBmpImage& Image, int Quality, TVectorDest* Dest, TJpegError* Err) {
  jpeg_compress_struct cinfo;
  cinfo.err = &Err->Mgr;
  InitError(*Err);
  if (setjmp(Err->Jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  Dest->Mgr.init_destination = InitDest;
  Dest->Mgr.empty_output_buffer = EmptyDest;
  Dest->Mgr.term_destination = TermDest;
  Dest->Mgr.next_output_byte = Dest->Out->data();
  Dest->Mgr.free_in_buffer = Dest->Out->size();
  cinfo.dest = &Dest->Mgr;
  cinfo.image_width = static_cast<JDIMENSION>(Image.Width);
  cinfo.image_height = static_cast<JDIMENSION>(Image.Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, Quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = TBmpImage::Stride(Image.Width, 24);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(Image.Bits.data()) +
                   (static_cast<size_t>(Image.Height) - 1 - cinfo.next_scanline) * stride;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const TBmpImage& Image, int Quality) {
  if (Image.BitCount != 24) throw EInvalidGraphicOperation("JPEG images are saved from 24-bit pictures");
  if (Image.Width <= 0 || Image.Height <= 0 || Image.Width > 65500 || Image.Height > 65500)
    throw EInvalidGraphicOperation("Cannot save an empty or oversized picture as JPEG");
  if (Image.Bits.size() < TBmpImage::Stride(Image.Width, 24) * static_cast<size_t>(Image.Height))
    throw EInvalidGraphicOperation("Bitmap bits are incomplete");
  if (Quality < 1 || Quality > 100) throw EInvalidGraphicOperation("JPEG quality must be 1 to 100");
  std::vector<uint8_t> out(DestChunk);
  TVectorDest dest{{}, &out};
  TJpegError err;
  if (!EncodeInto(Image, Quality, &dest, &err)) throw EInvalidGraphicOperation(std::string("Cannot save JPEG image: ") + err.Message);
  return out;
}
