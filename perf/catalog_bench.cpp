// The offline page catalogue's View Source and Parse HTML on pages of the
// sizes given (MB), each time until the window answers again: the source
// loaded into the catalogue's viewer and painted; the page parsed, its
// link tree filled and painted, then its largest group opened and painted;
// the tree cleared for the next page. With "richedit", also the rich edit
// control the source view used before, loading the 1 MB page. One figure a
// line, in seconds:
//   catalog_bench.exe [richedit] MB...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "nettools/HTMLParser.h"
#include "nettools/WebPages.h"
#include "perf/BenchClock.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/win32.h"
#include "ui/Classes.h"
#include "ui/Forms.h"
#include "ui/RichEdit.h"
#include "ui/TreeView.h"

namespace {

// About Mb megabytes of HTML: lines of text, each with a link and a picture.
std::string Page(int Mb) {
  std::string s = "<html><head><title>Large page</title></head><body>\n";
  char line[160];
  for (int i = 0; s.size() < static_cast<size_t>(Mb) * 1000000; ++i) {
    std::snprintf(line, sizeof line, "<p>Line %d <a href=\"http://example.com/d/p%07d.htm\">p</a><img src=\"i%07d.gif\"></p>\n",
                  i, i, i);
    s += line;
  }
  return s + "</body></html>\n";
}

// Until every queued message is handled and the window answers a message.
double Answered(TWinControl& C, double Start) {
  C.Update();
  Application->ProcessMessages();
  SendMessageA(C.Handle(), WM_NULL, 0, 0);
  return Seconds() - Start;
}

}  // namespace

int main(int argc, char** argv) {
  Application->Initialize();
  RegisterUIComponentClasses();
  bool richEdit = false;
  const std::string folder = GetTempPath() + "prbw-catalog-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
  ForceDirectories(folder);
  TForm* form = new TForm(Application);
  form->SetBounds(0, 0, 900, 700);
  form->Show();
  auto* viewer = new TTextViewer(form);
  viewer->SetParent(form);
  viewer->SetAlign(TAlign::alClient);
  auto* tree = new TTreeView(form);
  tree->SetParent(form);
  tree->SetAlign(TAlign::alClient);
  Application->ProcessMessages();
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "richedit") == 0) {
      richEdit = true;
      continue;
    }
    const int mb = std::atoi(argv[a]);
    const std::string file = folder + "page" + std::to_string(mb) + ".htm";
    {
      const std::string text = Page(mb);
      TFileStream f(file, fmCreate);
      f.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    }
    tree->Hide();
    viewer->Show();
    double t0 = Seconds();
    viewer->Lines().LoadFromFile(file);
    std::printf("view source %d MB (%d lines) %.3f\n", mb, viewer->Lines().Count(), Answered(*viewer, t0));

    viewer->Hide();
    tree->Show();
    // A parser of its own: its groups grow from page to page.
    THTMLParser parser(nullptr);
    t0 = Seconds();
    parser.HTML().LoadFromFile(file);
    parser.Parse();
    const double parsed = Seconds() - t0;
    FillLinkTree(*tree, parser.Parsed());
    std::printf("parse html %d MB (%d links) %.3f (parse %.3f)\n", mb, parser.Parsed().Hyperlinks.Count(),
                Answered(*tree, t0), parsed);
    TTreeNode* largest = nullptr;
    for (TTreeNode* n = tree->Items().GetFirstNode(); n; n = n->GetNextSibling())
      if (!largest || static_cast<const TStringList*>(n->Data)->Count() > static_cast<const TStringList*>(largest->Data)->Count())
        largest = n;
    if (largest) {
      t0 = Seconds();
      largest->Expand(false);
      std::printf("open group %s (%d entries) %.3f\n", largest->Text().c_str(), largest->Count(), Answered(*tree, t0));
    }
    t0 = Seconds();
    tree->Items().Clear();
    std::printf("clear tree %.3f\n", Answered(*tree, t0));
    DeleteFile(file);
  }
  if (richEdit) {
    const std::string file = folder + "page1.htm";
    const std::string text = Page(1);
    {
      TFileStream f(file, fmCreate);
      f.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    }
    viewer->Hide();
    tree->Hide();
    auto* edit = new TRichEdit(form);
    edit->SetParent(form);
    edit->SetAlign(TAlign::alClient);
    edit->SetWordWrap(false);
    edit->SetScrollBars(TScrollStyle::ssBoth);
    Application->ProcessMessages();
    const double t0 = Seconds();
    edit->Lines().LoadFromFile(file);
    std::printf("richedit view source 1 MB %.3f\n", Answered(*edit, t0));
    DeleteFile(file);
  }
  form->Free();
  RemoveDir(folder);
  return 0;
}
