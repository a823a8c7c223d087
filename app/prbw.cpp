// Probewise XP: the program's entry point.
#include <memory>

#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/Unattended.h"
#include "filetools/HexEditor.h"
#include "graphics/GifPicture.h"
#include "graphics/ExIcon.h"
#include "rtl/Files.h"
#include "rtl/FormatSettings.h"
#include "rtl/Locale.h"
#include "rtl/Trace.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "ui/Classes.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"
#include "ui/JPEGImage.h"
#include "widgets/Classes.h"
#include "widgets/dock/Classes.h"

int main() {
  TracePoint("main");
  // The main form answers the boxes of a run that closes itself; this one
  // answers those before the form exists and after it is gone.
  std::unique_ptr<TUnattendedPolicy> unattended;
  if (PlanCommandLine(ProgramParameters()).Unattended) unattended = std::make_unique<TUnattendedPolicy>(nullptr);
  try {
    // Every date of one run reads the same way, reports included: the
    // short formats are set once, before the first gather.
    LoadLocaleFormatSettings();
    FormatSettings.ShortDateFormat = "mm-dd-yy";
    FormatSettings.ShortTimeFormat = "hh:mm:ss";

    // The form descriptions name classes of these libraries.
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterDockComponentClasses();
    RegisterShellComponentClasses();
    // Pictures open by extension and paste by clipboard format: GIF among them.
    GifCodecStartup();
    // Pictures the viewer and the thumbnails open by extension.
    RegisterJPEGFileFormat();
    // .ico and .cur pictures open with every image, depth and hot spot,
    // in place of the class library's first-image icon.
    RegisterIconCursorFormats();

    RemoveStaleHexWorkingCopies(GetTempPath());
    Application->Initialize();
    Application->SetTitle("Probewise XP");
    if (HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)))
      Application->Icon().SetHandle(icon);
    Application->CreateForm<TPRBWForm>();
    TracePoint("form created");
    Application->Run();
    TracePoint("run ended");
    // The forms and the views' controls go while the program can still
    // remove its tray icon and save nothing twice.
    Application->DestroyComponents();
    TracePoint("components destroyed");
  } catch (const std::exception& E) {
    Application->ShowException(E);
    return 1;
  }
  return ProgramExitCode;
}
