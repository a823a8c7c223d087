// Names that bind the views to the main form never rewire silently: a
// handler name two owners add, and a panel description that names a
// control sitting in another panel, raise at start naming both owners.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/Component.h"
#include "framework/PanelLoader.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/FormText.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace {

// A view whose panel has a button bound by name to the view's handler.
class TButtonView : public TView {
 public:
  TButtonView(std::string Handler, std::string Panel) : FHandler(std::move(Handler)), FPanel(std::move(Panel)) {}
  int Clicks = 0;
  void Install(TViewHost& Host) override {
    Host.AddHandler(FHandler, this, &TButtonView::Click);
    LoadPanelDescription(Host.HostForm(),
                         "PRBWForm: TForm { " + FPanel + ": TPanel { " + FPanel + "Btn: TButton { OnClick = " + FHandler +
                             " } } }",
                         FPanel + ".frm", THandlerTable());
  }

 private:
  void Click(TObject*) { ++Clicks; }
  std::string FHandler, FPanel;
};

class ViewNamesTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetName("PRBWForm");
    Host.Form = Form;
  }
  void TearDown() override { delete Form; }

  std::string InstallError(TViewRegistry& Views) {
    try {
      Host.InstallViews(Views);
    } catch (const EComponentError& e) {
      return e.Message;
    }
    return "";
  }

  TForm* Form = nullptr;
  TTestViewHost Host;
};

TEST_F(ViewNamesTest, HandlerNameOfTwoViewsRaisesAtStart) {
  TViewRegistry views;
  views.Add(TViewId::HexEditor, std::make_unique<TButtonView>("SaveClick", "HexPanel"));
  views.Add(TViewId::CPU, std::make_unique<TButtonView>("SaveClick", "CPUPanel"));
  // Ids install in order: the CPU view's handler is in, the hex editor's
  // clashes with it (in any case of the name).
  EXPECT_EQ(InstallError(views), "Handler SaveClick is added twice: by view 2 (CPU Information) and by view 56 (Hex File Editor)");
  auto* cpu = views.FindAs<TButtonView>(TViewId::CPU);
  auto* hex = views.FindAs<TButtonView>(TViewId::HexEditor);
  // The first owner's button still runs its own handler; the clashing
  // view's panel never got loaded.
  auto* button = dynamic_cast<TButton*>(Form->FindComponent("CPUPanelBtn"));
  ASSERT_TRUE(button);
  button->OnClick(button);
  EXPECT_EQ(cpu->Clicks, 1);
  EXPECT_EQ(hex->Clicks, 0);
  EXPECT_EQ(Form->FindComponent("HexPanelBtn"), nullptr);
}

TEST_F(ViewNamesTest, TheMainFormsOwnHandlersClashToo) {
  struct {
    bool View;  // a view adds the name again, else a set-up step
    const char* Message;
  } cases[] = {
      {true, "Handler formshow is added twice: by the main form and by view 2 (CPU Information)"},
      {false, "Handler formshow is added twice: by the main form and by the test menus"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TForm> form(new TForm(nullptr));
    TTestViewHost host;
    host.Form = form.get();
    form->Handlers().SetOwner("the main form");
    form->Handlers().Add("FormShow", TNotifyEvent([](TObject*) {}));
    TViewRegistry views;
    if (c.View) {
      views.Add(TViewId::CPU, std::make_unique<TButtonView>("formshow", "CPUPanel"));
    } else {
      views.AddSetUp("the test menus", [](TViewHost& Host) {
        Host.HostForm().Handlers().Add("formshow", TNotifyEvent([](TObject*) {}));
      });
    }
    std::string error;
    try {
      host.InstallViews(views);
    } catch (const EComponentError& e) {
      error = e.Message;
    }
    EXPECT_EQ(error, c.Message);
    // What the form adds after the views is the form's own again.
    error.clear();
    try {
      form->Handlers().Add("FORMSHOW", TNotifyEvent([](TObject*) {}));
    } catch (const EComponentError& e) {
      error = e.Message;
    }
    EXPECT_EQ(error, "Handler FORMSHOW is added twice: by the main form and by the main form");
  }
}

TEST_F(ViewNamesTest, DistinctNamesInstallAndBind) {
  TViewRegistry views;
  views.Add(TViewId::HexEditor, std::make_unique<TButtonView>("HexSaveClick", "HexPanel"));
  views.Add(TViewId::CPU, std::make_unique<TButtonView>("CPUSaveClick", "CPUPanel"));
  EXPECT_EQ(InstallError(views), "");
  for (const char* name : {"CPUPanelBtn", "HexPanelBtn"}) {
    auto* button = dynamic_cast<TButton*>(Form->FindComponent(name));
    ASSERT_TRUE(button) << name;
    button->OnClick(button);
  }
  EXPECT_EQ(views.FindAs<TButtonView>(TViewId::CPU)->Clicks, 1);
  EXPECT_EQ(views.FindAs<TButtonView>(TViewId::HexEditor)->Clicks, 1);
}

// What the main form's description made: two panels, a button in the first,
// a menu with one submenu.
const char* const kMainForm = R"(PRBWForm: TForm {
  DataPanel: TPanel {
    PanelA: TPanel { Button1: TButton { Caption = "A" } }
    PanelB: TPanel { }
  }
  MainMenu1: TMainMenu {
    File1: TMenuItem { Caption = "File" Exit1: TMenuItem { Caption = "Exit" } }
    Help1: TMenuItem { Caption = "Help" }
  }
})";

TEST_F(ViewNamesTest, PanelDescriptionNamingAControlOfAnotherParentRaises) {
  LoadPanelDescription(*Form, kMainForm, "Main.frm", THandlerTable());
  struct {
    const char* Description;
    const char* Message;  // "" loads
  } cases[] = {
      // Found where the description puts it: the way to new children.
      {"PRBWForm: TForm { DataPanel: TPanel { PanelA: TPanel { Button2: TButton { Caption = \"A2\" } } } }", ""},
      {"PRBWForm: TForm { MainMenu1: TMainMenu { File1: TMenuItem { Exit1: TMenuItem { Open1: TMenuItem { } } } } }",
       ""},
      // The root is found wherever it is.
      {"PanelA: TPanel { Button1: TButton { Button3: TButton { } } }", ""},
      // The same name in another panel would take the button over.
      {"PRBWForm: TForm { DataPanel: TPanel { PanelB: TPanel { Button1: TButton { Caption = \"B\" } } } }",
       "view.frm line 1: Button1 is in PanelA, not in PanelB"},
      {"PanelB: TPanel {\n  Button1: TButton { }\n}", "view.frm line 2: Button1 is in PanelA, not in PanelB"},
      {"PRBWForm: TForm { PanelA: TPanel { } }", "view.frm line 1: PanelA is in DataPanel, not in PRBWForm"},
      {"PRBWForm: TForm { MainMenu1: TMainMenu { Help1: TMenuItem { Exit1: TMenuItem { } } } }",
       "view.frm line 1: Exit1 is in File1, not in Help1"},
      {"PRBWForm: TForm { MainMenu1: TMainMenu { File1: TMenuItem { Help1: TMenuItem { } } } }",
       "view.frm line 1: Help1 is in MainMenu1, not in File1"},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      LoadPanelDescription(*Form, c.Description, "view.frm", THandlerTable());
    } catch (const EComponentError& e) {
      error = e.Message;
    }
    EXPECT_EQ(error, c.Message) << c.Description;
  }
  // Nothing moved and the refused descriptions changed nothing.
  auto* button = dynamic_cast<TButton*>(Form->FindComponent("Button1"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->Parent(), Form->FindComponent("PanelA"));
  EXPECT_EQ(button->Caption(), "A");
  auto* exit = dynamic_cast<TMenuItem*>(Form->FindComponent("Exit1"));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->Parent(), Form->FindComponent("File1"));
  EXPECT_EQ(exit->Caption(), "Exit");
}

// Each control has one description: the one that made it or first gave it
// properties. A second one would silently win over the first (the network
// monitor's first tab once had two captions), so it raises naming both.
TEST_F(ViewNamesTest, ASecondDescriptionOfAControlRaises) {
  LoadPanelDescription(*Form, kMainForm, "Main.frm", THandlerTable());
  int clicks = 0;
  Form->Handlers().Add("Click", TNotifyEvent([&clicks](TObject*) { ++clicks; }));
  // A control made in code, not by a description, may be described once.
  auto* byHand = new TPanel(Form);
  byHand->SetName("PanelC");
  byHand->SetParent(dynamic_cast<TPanel*>(Form->FindComponent("DataPanel")));
  struct {
    const char* Source;
    const char* Description;
    const char* Message;  // "" loads
  } cases[] = {
      {"view.frm", "PRBWForm: TForm { DataPanel: TPanel { PanelA: TPanel { Button1: TButton { Caption = \"A2\" } } } }",
       "Button1 is described twice: in Main.frm line 3 and in view.frm line 1"},
      {"view.frm", "PRBWForm: TForm {\n  MainMenu1: TMainMenu {\n    File1: TMenuItem { Exit1: TMenuItem { Caption = \"Q\" } }\n  }\n}",
       "Exit1 is described twice: in Main.frm line 7 and in view.frm line 3"},
      // Made without properties is described too; the root counts as well.
      {"view.frm", "PanelB: TPanel { Caption = \"B\" }", "PanelB is described twice: in Main.frm line 4 and in view.frm line 1"},
      {"view.frm", "PRBWForm: TForm { DataPanel: TPanel { PanelC: TPanel { Caption = \"C\" } } }", ""},
      {"other.frm", "PRBWForm: TForm { DataPanel: TPanel { PanelC: TPanel { Caption = \"C2\" } } }",
       "PanelC is described twice: in view.frm line 1 and in other.frm line 1"},
      {"view.frm", "PRBWForm: TForm { DataPanel: TPanel { PanelD: TPanel { } } }", ""},
      {"other.frm", "PanelD: TPanel { Height = 40 }", "PanelD is described twice: in view.frm line 1 and in other.frm line 1"},
      // Binding a handler to a described control's event only wires it;
      // each event is bound once.
      {"view.frm", "PanelA: TPanel { Button1: TButton { OnClick = Click } }", ""},
      {"other.frm", "PanelA: TPanel {\n  Button1: TButton { OnClick = Click }\n}",
       "Button1.OnClick is bound twice: in view.frm line 1 and in other.frm line 2"},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      LoadPanelDescription(*Form, c.Description, c.Source, THandlerTable());
    } catch (const EComponentError& e) {
      error = e.Message;
    }
    EXPECT_EQ(error, c.Message) << c.Description;
  }
  // The first descriptions hold; the wired event runs its handler.
  auto* button = dynamic_cast<TButton*>(Form->FindComponent("Button1"));
  EXPECT_EQ(button->Caption(), "A");
  button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dynamic_cast<TMenuItem*>(Form->FindComponent("Exit1"))->Caption(), "Exit");
  EXPECT_EQ(byHand->Caption(), "C");
}

}  // namespace
