#include "sysinfo/SysInv_Printers.h"

#include "rtl/win32.h"

#include <winspool.h>

#include <vector>

#include "rtl/Format.h"

namespace {

// The system's default printer name: GetDefaultPrinter, else the
// "device" line of WIN.INI ("name,driver,port").
std::string DefaultPrinterName() {
  char Buffer[1024] = {};
  DWORD Size = sizeof Buffer;
  if (GetDefaultPrinterA(Buffer, &Size)) return Buffer;
  Buffer[0] = 0;
  GetProfileStringA("windows", "device", "", Buffer, sizeof Buffer);
  std::string Device = Buffer;
  const size_t Comma = Device.find(',');
  return Comma == std::string::npos ? Device : Device.substr(0, Comma);
}

}  // namespace

bool TPrinters::GetInfo() {
  try {
    Names.Clear();
    Ports.Clear();
    const DWORD Flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD Needed = 0, Returned = 0;
    EnumPrintersA(Flags, nullptr, 2, nullptr, 0, &Needed, &Returned);
    if (Needed == 0) return true;
    std::vector<BYTE> Buffer(Needed);
    if (!EnumPrintersA(Flags, nullptr, 2, Buffer.data(), Needed, &Needed, &Returned)) return false;
    const auto* Info = reinterpret_cast<const PRINTER_INFO_2A*>(Buffer.data());
    for (DWORD i = 0; i < Returned; ++i) {
      Names.Add(Info[i].pPrinterName ? Info[i].pPrinterName : "");
      Ports.Add(Info[i].pPortName ? Info[i].pPortName : "");
    }
    if (Names.Count() > 0) DefaultIndex = Names.IndexOf(DefaultPrinterName());
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TPrinters::WriteReport(TStringList& Report) const {
  Report.Add("[Printers]");
  Report.Add(Format("Count=%d", Names.Count()));
  for (int i = 0; i < Names.Count(); ++i)
    Report.Add(Format("%s on %s=%d", Names[i], i < Ports.Count() ? Ports[i] : std::string(),
                      i == DefaultIndex ? 1 : 0));
}
