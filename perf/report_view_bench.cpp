// The change monitor's report on its Report page: two snapshot sets whose
// comparison reports LINES lines are compared, and the report is loaded
// into the page's viewer and painted. Beside it, the rich edit control
// loading the first lines of the same report, for each count given (its
// time grows faster than the lines), and Lines.Assign of a rich edit
// against adding the lines one by one. One figure per line, in seconds:
//   report_view_bench.exe LINES [RICHEDIT_LINES...]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/SystemSnapshot.h"
#include "perf/BenchClock.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "ui/Classes.h"
#include "ui/Forms.h"
#include "ui/RichEdit.h"

namespace {

void WriteText(const std::string& FileName, const std::string& Text) {
  TFileStream f(FileName, fmCreate);
  f.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

// Set 1 records nothing; set 2 a drive with Files files of long names, so
// the report lists each of them as added.
void WriteSets(const std::string& Folder, int Files) {
  std::string disks = "0c:\\\r\n";
  for (int i = 0; i < Files; ++i)
    disks += Format("1AAAAProgram Files\\Some Vendor\\Some Product\\Version 1.0\\Data\\file number %07d.dat\r\n", i);
  WriteText(Folder + "disks.1", "");
  WriteText(Folder + "registry.1", "");
  WriteText(Folder + "disks.2", disks);
  WriteText(Folder + "registry.2", "");
  TSnapshotOptions options;
  for (int n : {1, 2}) {
    const std::vector<TSetFile> files = {{"registry." + std::to_string(n), 0},
                                         {"disks." + std::to_string(n), n == 1 ? 0 : Files + 1}};
    std::string text;
    for (const std::string& l : SnapshotDescriptorLines(options, "01/01/24", "10:00:00", files)) text += l + "\r\n";
    WriteText(Folder + "snapshot." + std::to_string(n), text);
  }
}

// Loads FileName into Edit and waits until it is painted.
double Load(TRichEdit& Edit, const std::string& FileName) {
  const double t0 = Seconds();
  Edit.Lines().LoadFromFile(FileName);
  Edit.Update();
  return Seconds() - t0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int lines = std::atoi(argv[1]);
  Application->Initialize();
  RegisterUIComponentClasses();
  const std::string folder = GetTempPath() + "prbw-report-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
  ForceDirectories(folder);

  // The report: a heading, the drive's root, the files, the registry's note.
  WriteSets(folder, lines - 3);
  TCompareSetup setup;
  setup.Place.Folder = setup.CurrentFolder = folder;
  setup.Place.WindowsFolder = folder + "nowindows";
  TSnapshotProgress progress;
  double t0 = Seconds();
  const size_t reported = CompareSnapshots(folder + "snapshot.1", folder + "snapshot.2", setup, progress).size();
  std::printf("compare %zu lines %.3f\n", reported, Seconds() - t0);

  TForm* form = new TForm(Application);
  form->SetBounds(0, 0, 800, 600);
  form->Show();
  Application->ProcessMessages();
  const std::string report = folder + "report.txt";
  {
    auto* viewer = new TTextViewer(form);
    viewer->SetParent(form);
    viewer->SetAlign(TAlign::alClient);
    Application->ProcessMessages();
    const double t = Load(*viewer, report);
    std::printf("viewer %d lines %.3f\n", viewer->Lines().Count(), t);
    viewer->Free();
  }

  TStringList all;
  all.LoadFromFile(report);
  for (int i = 2; i < argc; ++i) {
    const int n = std::min(std::atoi(argv[i]), all.Count());
    TStringList part;
    for (int k = 0; k < n; ++k) part.Add(all[k]);
    part.SaveToFile(folder + "part.txt");
    auto* edit = new TRichEdit(form);
    edit->SetParent(form);
    edit->SetAlign(TAlign::alClient);
    edit->SetWordWrap(false);
    edit->SetScrollBars(TScrollStyle::ssBoth);
    Application->ProcessMessages();
    std::printf("richedit %d lines %.3f\n", n, Load(*edit, folder + "part.txt"));
    edit->Free();
  }

  // Assign sets the text once; before, it added the lines one by one.
  {
    TStringList part;
    for (int k = 0; k < 300 && k < all.Count(); ++k) part.Add(all[k]);
    auto* edit = new TRichEdit(form);
    edit->SetParent(form);
    Application->ProcessMessages();
    t0 = Seconds();
    edit->Lines().Assign(part);
    std::printf("richedit assign %d lines %.3f\n", part.Count(), Seconds() - t0);
    edit->Lines().Clear();
    t0 = Seconds();
    for (int k = 0; k < part.Count(); ++k) edit->Lines().Add(part[k]);
    std::printf("richedit add one by one %d lines %.3f\n", part.Count(), Seconds() - t0);
    edit->Free();
  }
  form->Free();
  for (const char* f : {"snapshot.1", "snapshot.2", "disks.1", "disks.2", "registry.1", "registry.2", "report.txt",
                        "part.txt"})
    DeleteFile(folder + f);
  RemoveDir(folder);
  return 0;
}
