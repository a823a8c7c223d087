#include "ui/Printers.h"

#include <winspool.h>

#include <cstring>

#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/SpoolWrites.h"

namespace {

std::string LastErrorText(const std::string& What) {
  const DWORD code = GetLastError();
  char buf[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buf, sizeof buf, nullptr);
  std::string text = buf;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return What + " (error " + std::to_string(code) + (text.empty() ? "" : ": " + text) + ")";
}

std::unique_ptr<TPrinter>& OwnPrinter() {
  static std::unique_ptr<TPrinter> p;
  return p;
}
TPrinter*& Replacement() {
  static TPrinter* p = nullptr;
  return p;
}
TPrintDialogSink& DialogSink() {
  static TPrintDialogSink sink;
  return sink;
}

struct TPrinterHandle {
  HANDLE H = nullptr;
  explicit TPrinterHandle(const std::string& Name) {
    if (!OpenPrinterA(const_cast<char*>(Name.c_str()), &H, nullptr)) H = nullptr;
  }
  ~TPrinterHandle() {
    if (H) ClosePrinter(H);
  }
  TPrinterHandle(const TPrinterHandle&) = delete;
  TPrinterHandle& operator=(const TPrinterHandle&) = delete;
};

}  // namespace

TPrinter::TPrinter() { SetToDefaultPrinter(); }

TPrinter::~TPrinter() {
  if (Printing()) Abort();
}

std::vector<std::string> TPrinter::Printers() const {
  std::vector<std::string> names;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed == 0) return names;
  std::vector<BYTE> buf(needed);
  if (!EnumPrintersA(flags, nullptr, 4, buf.data(), needed, &needed, &count)) return names;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buf.data());
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
  return names;
}

void TPrinter::SelectPrinter(const std::string& Name) {
  FName = Name;
  FDevMode.clear();
}

void TPrinter::SetToDefaultPrinter() {
  char name[512] = {};
  DWORD len = sizeof name;
  if (GetDefaultPrinterA(name, &len)) {
    SelectPrinter(name);
    return;
  }
  // No default set: the first printer there is, as the spooler would pick.
  const std::vector<std::string> all = Printers();
  SelectPrinter(all.empty() ? std::string() : all.front());
}

DEVMODEA* TPrinter::DevMode() {
  if (FName.empty()) return nullptr;
  if (FDevMode.empty()) {
    TPrinterHandle printer(FName);
    if (!printer.H) return nullptr;
    const LONG size = DocumentPropertiesA(nullptr, printer.H, const_cast<char*>(FName.c_str()), nullptr, nullptr, 0);
    if (size <= 0) return nullptr;
    std::vector<char> buf(static_cast<size_t>(size));
    if (DocumentPropertiesA(nullptr, printer.H, const_cast<char*>(FName.c_str()), reinterpret_cast<DEVMODEA*>(buf.data()),
                            nullptr, DM_OUT_BUFFER) != IDOK)
      return nullptr;
    FDevMode = std::move(buf);
  }
  return reinterpret_cast<DEVMODEA*>(FDevMode.data());
}

void TPrinter::SetDevMode(const std::string& Name, const DEVMODEA* Mode) {
  FName = Name;
  FDevMode.clear();
  if (Mode) {
    const size_t size = static_cast<size_t>(Mode->dmSize) + Mode->dmDriverExtra;
    FDevMode.resize(size);
    std::memcpy(FDevMode.data(), Mode, size);
  }
}

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter("Printing in progress");
  if (FName.empty()) throw EPrinter("There is no default printer currently selected");
  FAborted = false;
  TOwnedDC dc(CreateDCA(nullptr, FName.c_str(), nullptr, DevMode()));
  if (!dc) throw EPrinter(LastErrorText("Cannot open printer \"" + FName + "\""));
  // The driver is loaded now; its output reaches the spooler in blocks.
  BufferDriverSpoolWrites();
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = Title.c_str();
  if (StartDocA(dc.Get(), &doc) <= 0 || StartPage(dc.Get()) <= 0)
    throw EPrinter(LastErrorText("Printer \"" + FName + "\" refused the document"));
  FDC = dc.Release();
  FCanvas.SetHandle(FDC);
  FPageNumber = 1;
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  if (EndPage(FDC) <= 0 || StartPage(FDC) <= 0) throw EPrinter(LastErrorText("Printer \"" + FName + "\" failed a page"));
  // A new page starts with the context's defaults; the canvas selects its own again.
  FCanvas.SetHandle(nullptr);
  FCanvas.SetHandle(FDC);
  ++FPageNumber;
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  const bool ok = EndPage(FDC) > 0 && ::EndDoc(FDC) > 0;
  const std::string text = ok ? "" : LastErrorText("Printer \"" + FName + "\" did not finish the document");
  EndPrinting();
  if (!ok) throw EPrinter(text);
}

void TPrinter::Abort() {
  if (!Printing()) return;
  AbortDoc(FDC);
  FAborted = true;
  EndPrinting();
}

void TPrinter::EndPrinting() {
  FCanvas.SetHandle(nullptr);
  DeleteDC(FDC);
  FDC = nullptr;
}

TCanvas& TPrinter::Canvas() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  return FCanvas;
}

int32_t TPrinter::PageWidth() const { return FDC ? GetDeviceCaps(FDC, HORZRES) : 0; }
int32_t TPrinter::PageHeight() const { return FDC ? GetDeviceCaps(FDC, VERTRES) : 0; }

TPrinter& Printer() {
  if (Replacement()) return *Replacement();
  if (!OwnPrinter()) OwnPrinter() = std::make_unique<TPrinter>();
  return *OwnPrinter();
}

TPrinter* SetPrinter(TPrinter* Replacement_) {
  TPrinter* old = Replacement();
  Replacement() = Replacement_;
  return old;
}

TPrintDialogSink SetPrintDialogSink(TPrintDialogSink Sink) {
  TPrintDialogSink old = DialogSink();
  DialogSink() = std::move(Sink);
  return old;
}

bool TPrintDialog::Execute() {
  if (DialogSink()) return DialogSink()(*this);
  TPrinter& printer = Printer();
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  // Owned by the window in front (a modal preview, say): the dialog enables
  // its owner again on closing, and the main form must stay disabled then.
  pd.hwndOwner = GetActiveWindow();
  pd.Flags = PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  if (!(Options & poPageNums)) pd.Flags |= PD_NOPAGENUMS;
  if (Options & poDisablePrintToFile) pd.Flags |= PD_DISABLEPRINTTOFILE;
  if (PrintRange == TPrintRange::prPageNums) pd.Flags |= PD_PAGENUMS;
  pd.nMinPage = static_cast<WORD>(MinPage);
  pd.nMaxPage = static_cast<WORD>(MaxPage);
  pd.nFromPage = static_cast<WORD>(FromPage);
  pd.nToPage = static_cast<WORD>(ToPage);
  pd.nCopies = static_cast<WORD>(Copies);
  // Start on the selected printer with its present settings.
  if (const DEVMODEA* mode = printer.DevMode()) {
    const size_t size = static_cast<size_t>(mode->dmSize) + mode->dmDriverExtra;
    pd.hDevMode = GlobalAlloc(GMEM_MOVEABLE, size);
    if (pd.hDevMode) {
      std::memcpy(GlobalLock(pd.hDevMode), mode, size);
      GlobalUnlock(pd.hDevMode);
    }
  }
  const bool ok = PrintDlgA(&pd) != 0;
  // Ours to free, chosen or not: the dialog may have replaced them.
  const TOwnedGlobal devMode(pd.hDevMode), devNames(pd.hDevNames);
  if (ok) {
    std::string name = printer.PrinterName();
    if (pd.hDevNames) {
      const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
      name = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
      GlobalUnlock(pd.hDevNames);
    }
    const DEVMODEA* mode = pd.hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode)) : nullptr;
    printer.SetDevMode(name, mode);
    if (mode) GlobalUnlock(pd.hDevMode);
    FromPage = pd.nFromPage;
    ToPage = pd.nToPage;
    Copies = pd.nCopies;
    PrintRange = (pd.Flags & PD_PAGENUMS) ? TPrintRange::prPageNums : TPrintRange::prAllPages;
  }
  return ok;
}
