// The graphics tools' panel and the five views that share it (icon
// extractor, graphics viewer, resource explorer, screen capture, web page
// catalogue), on a bare form: the order they install in changes nothing,
// each view built in turn finds the panel as it did, and the bars a view
// showed go with it, without the main form hiding them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filetools/FileToolViews.h"
#include "framework/Progress.h"
#include "framework/ViewRegistry.h"
#include "graphics/GraphicsViews.h"
#include "nettools/NetToolViews.h"
#include "shell/Classes.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"

namespace {

using V = TViewId;
const std::vector<V> kIdOrder = {V::IconExtractor, V::GraphicsViewer, V::ResourceExplorer, V::ScreenCapture,
                                  V::WebCatalog};
// The panel's bars and sides, and the controls the views put on it.
const char* const kParts[] = {"GraphicPanel", "GraphicPanelLeft1", "GraphicLowerPanel", "Panel37",
                              "GraphicPanelLeft2", "Panel22", "GraphicLowerBtnPanel", "IconsInFileBtn",
                              "IconsInFolderBtn", "Panel29", "Panel24", "Panel34", "Panel95",
                              "CaptureFolderEdit", "GraphicWB"};

class GraphicPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
  }
  void SetUp() override { ProgressForm = new TProgressForm(Application); }
  void TearDown() override {
    ProgressForm->Free();
    ProgressForm = nullptr;
  }

  // One form and host with the five views installed in Order.
  struct TRun {
    TForm* Form = nullptr;
    TTestViewHost Host;
    TViewRegistry Views;
    ~TRun() {
      Host.TearDownSlots();
      if (Form) Form->Free();
    }
  };
  static std::unique_ptr<TRun> Install(const std::vector<V>& Order) {
    auto run = std::make_unique<TRun>();
    run->Form = new TForm(Application);
    run->Form->SetName("PRBWForm");
    run->Form->SetBounds(0, 0, 800, 560);
    auto* data = new TPanel(run->Form);
    data->SetName("DataPanel");
    data->SetParent(run->Form);
    data->SetAlign(TAlign::alClient);
    run->Host.Form = run->Form;
    RegisterGraphicsViews(run->Views);
    RegisterFileToolViews(run->Views);
    RegisterNetToolViews(run->Views);
    for (V id : Order) run->Views.Find(id)->Install(run->Host);
    run->Form->Show();
    return run;
  }

  // What shows of the panel: each part's parent and whether it shows, the
  // file button's caption and the file list's height.
  static std::string State(TTestViewHost& Host) {
    Pump();
    std::string s;
    for (const char* name : kParts) {
      auto* c = Host.FindNamed<TControl>(name);
      s += std::string(name) + "=";
      if (!c) {
        s += "missing\n";
        continue;
      }
      s += (c->Parent() ? c->Parent()->Name() : std::string("-")) + (c->Visible() ? " shown" : " hidden") + "\n";
    }
    if (auto* b = Host.FindNamed<TButton>("IconsInFileBtn")) s += "caption=" + b->Caption() + "\n";
    if (auto* p = Host.FindNamed<TControl>("GraphicLowerPanel")) s += "files=" + std::to_string(p->Height()) + "\n";
    return s;
  }

  // Each view built in turn as navigation does, the state after each.
  static std::vector<std::string> BuildEach(TRun& Run) {
    std::vector<std::string> states;
    for (V id : kIdOrder) {
      Run.Host.TearDownSlots();
      Run.Host.Shown = ViewNumber(id);
      Run.Views.Find(id)->Build(Run.Host);
      states.push_back(std::string(ViewTitle(ViewNumber(id))) + "\n" + State(Run.Host));
    }
    return states;
  }
};

TEST_F(GraphicPanelTest, AnyInstallOrderGivesTheSamePanel) {
  std::vector<std::string> normal;
  {
    auto run = Install(kIdOrder);
    normal = BuildEach(*run);
  }
  const std::vector<std::vector<V>> orders = {
      {V::WebCatalog, V::ScreenCapture, V::ResourceExplorer, V::GraphicsViewer, V::IconExtractor},
      {V::ScreenCapture, V::IconExtractor, V::WebCatalog, V::GraphicsViewer, V::ResourceExplorer},
      {V::ResourceExplorer, V::WebCatalog, V::GraphicsViewer, V::ScreenCapture, V::IconExtractor}};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::string("first ") + ViewTitle(ViewNumber(order[0])));
    std::unique_ptr<TRun> run;
    ASSERT_NO_THROW(run = Install(order));
    const std::vector<std::string> states = BuildEach(*run);
    ASSERT_EQ(states.size(), normal.size());
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], normal[i]);
  }
}

// A view that uses the panel without the others installed before it finds
// it (the screen capture comes with the graphics viewer whose thumbnails it
// shares, installed after it), and the bars it showed hide again when it is
// torn down.
TEST_F(GraphicPanelTest, EachViewAloneFindsThePanelAndTakesItsBarsAlong) {
  const char* const bars[] = {"GraphicLowerPanel", "Panel22", "GraphicLowerBtnPanel"};
  for (V id : kIdOrder) {
    SCOPED_TRACE(ViewTitle(ViewNumber(id)));
    std::vector<V> order{id};
    if (id == V::ScreenCapture) order.push_back(V::GraphicsViewer);
    std::unique_ptr<TRun> run;
    ASSERT_NO_THROW(run = Install(order));
    ASSERT_NO_THROW(run->Views.Find(id)->Build(run->Host));
    Pump();
    bool anyShown = false;
    for (const char* bar : bars) anyShown |= run->Host.Named<TControl>(bar)->Visible();
    // The screen capture uses the second left side and no bar.
    EXPECT_EQ(anyShown, id != V::ScreenCapture);
    run->Host.TearDownSlots();
    Pump();
    for (const char* bar : bars) EXPECT_FALSE(run->Host.Named<TControl>(bar)->Visible()) << bar;
  }
}

}  // namespace
