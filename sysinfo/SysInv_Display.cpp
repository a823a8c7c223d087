#include "sysinfo/SysInv_Display.h"

#include "rtl/Format.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Devices.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Registry.h"
#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

struct TCapRow {
  uint32_t Bit;
  const char* Key;
};

const TCapRow kCurve[] = {
    {CC_CIRCLES, "Circles"},           {CC_PIE, "Pie Wedges"},
    {CC_CHORD, "Chords"},              {CC_ELLIPSES, "Ellipses"},
    {CC_WIDE, "Wide Borders"},         {CC_STYLED, "Styled Borders"},
    {CC_WIDESTYLED, "Wide and Styled Borders"}, {CC_INTERIORS, "Interiors"},
    {CC_ROUNDRECT, "Rounded Rectangles"},
};
const TCapRow kLine[] = {
    {LC_POLYLINE, "Polylines"},   {LC_MARKER, "Markers"},         {LC_POLYMARKER, "Multiple Markers"},
    {LC_WIDE, "Wide Lines"},      {LC_STYLED, "Styled Lines"},    {LC_WIDESTYLED, "Wide and Styled Lines"},
    {LC_INTERIORS, "Interiors"},
};
const TCapRow kPolygon[] = {
    {PC_POLYGON, "Alternate Fill Polygons"}, {PC_RECTANGLE, "Rectangles"},
    {PC_WINDPOLYGON, "Winding Fill Polygons"}, {PC_SCANLINE, "Single Scanlines"},
    {PC_WIDE, "Wide Borders"},               {PC_STYLED, "Styled Borders"},
    {PC_WIDESTYLED, "Wide and Styled Borders"}, {PC_INTERIORS, "Interiors"},
};
const TCapRow kRaster[] = {
    {RC_BANDING, "Requires Banding"},
    {RC_BITBLT, "Can Transer Bitmaps"},
    {RC_BITMAP64, "Supports Bitmaps > 64K"},
    {RC_DI_BITMAP, "Supports SetDIBits and GetDIBits"},
    {RC_DIBTODEV, "Supports SetDIBitsToDevice"},
    {RC_FLOODFILL, "Can Perform Floodfills"},
    {RC_GDI20_OUTPUT, "Supports Windows 2.0 Features"},
    {RC_PALETTE, "Palette Based"},
    {RC_SCALING, "Scaling"},
    {RC_STRETCHBLT, "Supports StretchBlt"},
    {RC_STRETCHDIB, "Supports StretchDIBits"},
};
const TCapRow kText[] = {
    {TC_OP_CHARACTER, "Capable of Character Output Precision"},
    {TC_OP_STROKE, "Capable of Stroke Output Precision"},
    {TC_CP_STROKE, "Capable of Stroke Clip Precision"},
    {TC_CR_90, "Supports 90 Degree Character Rotation"},
    {TC_CR_ANY, "Supports Character Rotation to Any Angle"},
    {TC_SF_X_YINDEP, "X And Y Scale Independent"},
    {TC_SA_DOUBLE, "Supports Doubled Character Scaling"},
    {TC_SA_INTEGER, "Supports Integer Multiples Only When Scaling"},
    {TC_SA_CONTIN, "Supports Any Multiples For Exact Character Scaling"},
    {TC_EA_DOUBLE, "Supports Double Weight Characters"},
    {TC_IA_ABLE, "Supports Italics"},
    {TC_UA_ABLE, "Supports Underlines"},
    {TC_SO_ABLE, "Supports Strikeouts"},
    {TC_RA_ABLE, "Supports Raster Fonts"},
    {TC_VA_ABLE, "Supports Vector Fonts"},
    {TC_SCROLLBLT, "Cannot Scroll Using Blts"},
};

template <class E, size_t N>
TCapsSet<E> CapsOf(uint32_t Value, const TCapRow (&Rows)[N]) {
  TCapsSet<E> Set;
  for (size_t i = 0; i < N; ++i)
    if (Value & Rows[i].Bit) Set.Include(static_cast<E>(i));
  return Set;
}

template <class E, size_t N>
void WriteCaps(TStringList& Report, const char* Title, const TCapsSet<E>& Set,
               const TCapRow (&Rows)[N]) {
  Report.Add(Title);
  for (size_t i = 0; i < N; ++i)
    Report.Add(Format("%s=%d", Rows[i].Key, Set.Contains(static_cast<E>(i)) ? 1 : 0));
}

}  // namespace

TCurveCaps CurveCapsOf(uint32_t Value) { return CapsOf<TCurveCap>(Value, kCurve); }
TLineCaps LineCapsOf(uint32_t Value) { return CapsOf<TLineCap>(Value, kLine); }
TPolygonCaps PolygonCapsOf(uint32_t Value) { return CapsOf<TPolygonCap>(Value, kPolygon); }
TRasterCaps RasterCapsOf(uint32_t Value) { return CapsOf<TRasterCap>(Value, kRaster); }
TTextCaps TextCapsOf(uint32_t Value) { return CapsOf<TTextCap>(Value, kText); }

std::string TechnologyText(int Value) {
  static const char* const kNames[] = {"Vector Plotter",   "Raster Display", "Raster Printer",
                                       "Raster Camera",    "Character Stream", "Metafile",
                                       "Display File"};
  return Value >= 0 && Value <= 6 ? kNames[Value] : "";
}

void TDisplay::GetWinNTDisplayInfo(const std::string& ServiceName, TDisplayInfo& Info) {
  GuardGetInfo(*this, "GetWinNTDisplayInfo", [&] {
    TRegistry Reg(KEY_READ);
    if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE,
                           Format("SYSTEM\\CurrentControlSet\\Services\\%s\\Device0", ServiceName)))
      return;
    std::string Data;
    // Stored as UTF-16 text; its high bytes are NULs and drop out.
    if (ReadBinaryValue(Reg, "HardwareInformation.DacType", 255, Data))
      Info.DAC = MultiSzToText(Data.data(), Data.size());
    if (ReadBinaryValue(Reg, "HardwareInformation.ChipType", 255, Data))
      Info.Chipset = MultiSzToText(Data.data(), Data.size());
    uint32_t Size;
    if (ReadRawValue(Reg, "HardwareInformation.MemorySize", 4, Data) &&
        ReadLE32(Data.data(), Data.size(), 0, Size))
      Info.Memory = static_cast<int32_t>(Size);
  });
}

void TDisplay::GetWin9xDisplayInfo(TDisplayInfo& Info) {
  GuardGetInfo(*this, "GetWin9xDisplayInfo", [&] {
    TRegistry Reg(KEY_READ);
    if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE,
                           "System\\CurrentControlSet\\Services\\Class\\Display\\0000\\INFO"))
      return;
    if (Reg.ValueExists("DacType")) Info.DAC = Reg.ReadString("DacType");
    if (Reg.ValueExists("ChipType")) Info.Chipset = Reg.ReadString("ChipType");
    if (Reg.ValueExists("VideoMemory")) Info.Memory = Reg.ReadInteger("VideoMemory");
  });
}

void TDisplay::GetVideoBIOSInfo() {
  GuardGetInfo(*this, "GetVideoBIOSInfo", [&] {
    TRegistry Reg(KEY_READ);
    if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System")) return;
    std::string Data;
    // A multi-line value: only its first line.
    if (ReadBinaryValue(Reg, "VideoBiosVersion", 151, Data))
      BIOSVersion = TextToFirstNul(Data.data(), Data.size());
    if (Reg.ValueExists("VideoBiosDate")) BIOSDate = Reg.ReadString("VideoBiosDate");
  });
}

void TDisplay::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [&] {
    std::string Service;
    {
      TDevices Devices;
      Devices.GetInfo();
      Adapter.clear();
      for (int i = 0; i < Devices.DeviceCount; ++i) {
        TDevice D;
        Devices.GetDevice(i, D);
        if (D.DeviceKind == DeviceKindDisplay) {
          Adapter = D.FriendlyName.empty() ? D.Description : D.FriendlyName;
          Service = D.Service;
          break;
        }
      }
    }
    TDisplayInfo Info;
    if (IsNT())
      GetWinNTDisplayInfo(Service, Info);
    else
      GetWin9xDisplayInfo(Info);
    DAC = Info.DAC;
    Chipset = Info.Chipset;
    Memory = Info.Memory;
    GetVideoBIOSInfo();

    if (const TWindowDC Screen(nullptr); const HDC DC = Screen.Get()) {
      FontResolution = static_cast<uint32_t>(GetDeviceCaps(DC, LOGPIXELSY));
      HorzRes = GetDeviceCaps(DC, HORZRES);
      VertRes = GetDeviceCaps(DC, VERTRES);
      ColorDepth = GetDeviceCaps(DC, BITSPIXEL);
      Technology = TechnologyText(GetDeviceCaps(DC, TECHNOLOGY));
      PixelWidth = GetDeviceCaps(DC, ASPECTX);
      PixelHeight = GetDeviceCaps(DC, ASPECTY);
      PixelDiagonal = GetDeviceCaps(DC, ASPECTXY);
      RasterCaps = RasterCapsOf(static_cast<uint32_t>(GetDeviceCaps(DC, RASTERCAPS)));
      CurveCaps = CurveCapsOf(static_cast<uint32_t>(GetDeviceCaps(DC, CURVECAPS)));
      LineCaps = LineCapsOf(static_cast<uint32_t>(GetDeviceCaps(DC, LINECAPS)));
      PolygonCaps = PolygonCapsOf(static_cast<uint32_t>(GetDeviceCaps(DC, POLYGONALCAPS)));
      TextCaps = TextCapsOf(static_cast<uint32_t>(GetDeviceCaps(DC, TEXTCAPS)));
    }

    Modes.Clear();
    DEVMODEA Mode{};
    Mode.dmSize = sizeof Mode;
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &Mode); ++i) {
      Modes.Add(Format("%d x %d - %d bit", static_cast<int>(Mode.dmPelsWidth),
                       static_cast<int>(Mode.dmPelsHeight), static_cast<int>(Mode.dmBitsPerPel)));
      Mode = DEVMODEA{};
      Mode.dmSize = sizeof Mode;
    }
  });
}

void TDisplay::WriteCurveCaps(TStringList& Report) const {
  WriteCaps(Report, "[Curve Capabilities]", CurveCaps, kCurve);
}
void TDisplay::WriteLineCaps(TStringList& Report) const {
  WriteCaps(Report, "[Line Capabilities]", LineCaps, kLine);
}
void TDisplay::WritePolygonCaps(TStringList& Report) const {
  WriteCaps(Report, "[Polygonal Capabilities]", PolygonCaps, kPolygon);
}
void TDisplay::WriteRasterCaps(TStringList& Report) const {
  WriteCaps(Report, "[Raster Capabilities]", RasterCaps, kRaster);
}
void TDisplay::WriteTextCaps(TStringList& Report) const {
  WriteCaps(Report, "[Text Capabilities]", TextCaps, kText);
}

void TDisplay::WriteReport(TStringList& Report) const {
  Report.Add("[Display]");
  Report.Add(Format("Adapter=%s", Adapter));
  Report.Add(Format("Chipset=%s", Chipset));
  Report.Add(Format("DAC=%s", DAC));
  Report.Add(Format("Memory=%d", Memory));
  Report.Add(Format("BIOSVersion=%s", BIOSVersion));
  Report.Add(Format("BIOSDate=%s", BIOSDate));
  Report.Add(Format("Technology=%s", Technology));
  Report.Add(Format("HorzRes=%d", HorzRes));
  Report.Add(Format("VertRes=%d", VertRes));
  Report.Add(Format("ColorDepth=%d", ColorDepth));
  Report.Add(Format("PixelWidth=%d", PixelWidth));
  Report.Add(Format("PixelHeight=%d", PixelHeight));
  Report.Add(Format("PixelDiag=%d", PixelDiagonal));
  Report.Add(Format("FontRes=%d", FontResolution));
  Report.Add("[Video Modes]");
  WriteList(Modes, "Count", "Mode", Report);
  WriteCurveCaps(Report);
  WriteLineCaps(Report);
  WritePolygonCaps(Report);
  WriteRasterCaps(Report);
  WriteTextCaps(Report);
}
