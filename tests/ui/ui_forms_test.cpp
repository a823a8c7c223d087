// Forms from descriptions under Wine: alignment of nested panels, events
// bound by name fired by posted clicks, exceptions in handlers shown once
// while the loop goes on, timers while ProcessMessages pumps, and no GDI or
// USER objects left behind by a thousand forms or by paints that fail.
#include <gtest/gtest.h>

#include "rtl/Timer.h"
#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/FormLoader.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"

namespace {

using Forms = TUIClassesTest;

class TLayoutForm : public TForm {
 public:
  explicit TLayoutForm(TComponent* AOwner, std::function<void()> OnGo = nullptr) : TForm(AOwner), FOnGo(std::move(OnGo)) {
    BindField("Top", Top);
    BindField("Bottom", Bottom);
    BindField("Left", LeftPanel);
    BindField("Client", Client);
    BindField("Inner", Inner);
    BindField("InnerTop", InnerTop);
    BindField("Go", Go);
    BindField("Close1", Close1);
    Handlers().Add("FormCreate", this, &TLayoutForm::FormCreate);
    Handlers().Add("GoClick", this, &TLayoutForm::GoClick);
    Handlers().Add("CloseClick", this, &TLayoutForm::CloseClick);
    LoadDescription("TLayoutForm");
  }
  PRBW_CLASS(TLayoutForm)

  TPanel *Top = nullptr, *Bottom = nullptr, *LeftPanel = nullptr, *Client = nullptr, *Inner = nullptr, *InnerTop = nullptr;
  TButton* Go = nullptr;
  TMenuItem* Close1 = nullptr;
  int Created = 0, Clicks = 0, Closes = 0;
  TObject* Sender = nullptr;

  void FormCreate(TObject*) { ++Created; }
  void GoClick(TObject* S) {
    ++Clicks;
    Sender = S;
    if (FOnGo) FOnGo();
  }
  void CloseClick(TObject*) { ++Closes; }

 private:
  std::function<void()> FOnGo;
};

TEST_F(Forms, DescriptionWithNestedAlignedPanels) {
  auto* form = new TLayoutForm(Application);
  EXPECT_EQ(form->Created, 1);
  EXPECT_EQ(form->Name(), "LayoutForm");
  EXPECT_EQ(form->Caption(), "Layout");
  EXPECT_EQ(form->Go->Caption(), "&Go");
  // Children inherit the form's font.
  EXPECT_EQ(form->Go->Font().Name(), "Tahoma");
  form->Show();
  Pump();
  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 300);
  struct {
    const char* Name;
    TControl* Control;
    TRectI Want;
  } cases[] = {
      {"Top", form->Top, {0, 0, 400, 40}},
      {"Bottom", form->Bottom, {0, 270, 400, 300}},
      {"Left", form->LeftPanel, {0, 40, 100, 270}},
      {"Client", form->Client, {100, 40, 400, 270}},
      // Inside Client: 2 pixels of bevel and 3 of border; tops go before the client part.
      {"InnerTop", form->InnerTop, {5, 5, 295, 25}},
      {"Inner", form->Inner, {5, 25, 295, 225}},
  };
  for (const auto& c : cases) EXPECT_EQ(RectText(c.Control->BoundsRect()), RectText(c.Want)) << c.Name;
  // The windows really are where the objects say.
  RECT r;
  GetWindowRect(form->Inner->Handle(), &r);
  MapWindowPoints(nullptr, form->Client->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(RectText({r.left, r.top, r.right, r.bottom}), RectText({5, 25, 295, 225}));

  // Resizing the form realigns everything.
  form->SetClientSize(500, 200);
  Pump();
  EXPECT_EQ(RectText(form->Client->BoundsRect()), RectText({100, 40, 500, 170}));
  EXPECT_EQ(RectText(form->Inner->BoundsRect()), RectText({5, 25, 395, 125}));
  form->Free();
}

TEST_F(Forms, AlignmentTable) {
  struct {
    const char* Name;
    int32_t W, H;
    bool TopVisible;
    TRectI T, B, L, R, C;
  } cases[] = {
      {"roomy", 200, 100, true, {0, 0, 200, 20}, {0, 90, 200, 100}, {0, 20, 30, 90}, {160, 20, 200, 90}, {30, 20, 160, 90}},
      // A hidden control keeps the place it had; the others close up.
      {"top hidden", 200, 100, false, {0, 0, 185, 20}, {0, 90, 200, 100}, {0, 0, 30, 90}, {160, 0, 200, 90}, {30, 0, 160, 90}},
      {"tight", 50, 30, true, {0, 0, 50, 20}, {0, 20, 50, 30}, {0, 20, 30, 20}, {10, 20, 50, 20}, {30, 20, 30, 20}},
      {"too small", 10, 10, true, {0, 0, 10, 20}, {0, 0, 10, 10}, {0, 10, 30, 10}, {-30, 10, 10, 10}, {10, 10, 10, 10}},
  };
  for (const auto& c : cases) {
    TForm form(nullptr);
    auto* parent = new TPanel(&form);
    parent->SetBevelOuter(TBevelCut::bvNone);
    parent->SetParent(&form);
    auto make = [&](TAlign a, int32_t w, int32_t h) {
      auto* p = new TPanel(&form);
      p->SetBounds(0, 0, w, h);
      p->SetAlign(a);
      p->SetParent(parent);
      return p;
    };
    // Creation order deliberately differs from the order of the alignments.
    TPanel* client = make(TAlign::alClient, 5, 5);
    TPanel* right = make(TAlign::alRight, 40, 5);
    TPanel* top = make(TAlign::alTop, 5, 20);
    TPanel* left = make(TAlign::alLeft, 30, 5);
    TPanel* bottom = make(TAlign::alBottom, 5, 10);
    top->SetVisible(c.TopVisible);
    parent->SetBounds(0, 0, c.W, c.H);
    EXPECT_EQ(RectText(top->BoundsRect()), RectText(c.T)) << c.Name << " top";
    EXPECT_EQ(RectText(bottom->BoundsRect()), RectText(c.B)) << c.Name << " bottom";
    EXPECT_EQ(RectText(left->BoundsRect()), RectText(c.L)) << c.Name << " left";
    EXPECT_EQ(RectText(right->BoundsRect()), RectText(c.R)) << c.Name << " right";
    EXPECT_EQ(RectText(client->BoundsRect()), RectText(c.C)) << c.Name << " client";
  }
}

TEST_F(Forms, EventBoundByNameFiresOnPostedClick) {
  auto* form = new TLayoutForm(Application);
  form->Show();
  Pump();
  PostMessageA(form->Go->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(form->Clicks, 1);
  EXPECT_EQ(form->Sender, form->Go);
  // Mouse messages reach the button like a real click.
  PostMessageA(form->Go->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(form->Go->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
  EXPECT_EQ(form->Clicks, 2);
  // The menu item of the description, by its command.
  PostMessageA(form->Handle(), WM_COMMAND, form->Close1->Command(), 0);
  Pump();
  EXPECT_EQ(form->Closes, 1);
  // Detached at run time: no more calls.
  form->Go->OnClick = nullptr;
  PostMessageA(form->Go->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(form->Clicks, 2);
  form->Free();
}

TEST_F(Forms, ExceptionInHandlerShowsOneBoxAndTheLoopGoesOn) {
  TBoxRecorder boxes;
  auto* form = new TLayoutForm(Application, [] { throw EConvertError("'abc' is not a valid integer value"); });
  form->Show();
  Pump();
  PostMessageA(form->Go->Handle(), BM_CLICK, 0, 0);
  Pump();
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "'abc' is not a valid integer value.");
  PostMessageA(form->Go->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(form->Clicks, 2);
  EXPECT_EQ(boxes.Texts().size(), 2u);
  form->Free();
}

TEST_F(Forms, ModalResultFromButtonAndCancelKey) {
  auto* form = new TLayoutForm(Application);
  form->Go->SetModalResult(mrOk);
  PostMessageA(form->Go->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Visible());
  // Closing a modal form by its close box gives mrCancel.
  PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  form->Free();
}

TEST_F(Forms, TimerFiresWhileProcessMessagesPumps) {
  TTimerComponent timer(nullptr);
  int ticks = 0;
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  DWORD start = GetTickCount();
  while (ticks < 3 && GetTickCount() - start < 3000) {
    Application->ProcessMessages();
    Sleep(5);
  }
  EXPECT_GE(ticks, 3);
  timer.SetEnabled(false);
  int seen = ticks;
  for (int i = 0; i < 10; ++i) {
    Application->ProcessMessages();
    Sleep(5);
  }
  EXPECT_EQ(ticks, seen);
}

TEST_F(Forms, UnknownPropertyClassOrHandlerNamesTheLine) {
  struct {
    const char* Name;
    const char* Text;
    const char* Want;
  } cases[] = {
      {"property", "F: TForm {\n  Colour = clRed\n}", "T line 2: unknown property Colour"},
      {"class", "F: TForm {\n\n  P: TPanelX { }\n}", "T line 3: Class TPanelX not found"},
      {"handler", "F: TForm {\n  OnShow = Missing\n}", "T line 2: the form has no handler Missing"},
      {"value", "F: TForm {\n  Width = \"wide\"\n}", "T line 2: 'wide' is not a valid integer value"},
      {"reference", "F: TForm {\n  P: TPanel { PopupMenu = Nowhere }\n}", "T line 2: no component named Nowhere"},
      {"duplicate", "F: TForm {\n  P: TPanel { }\n  P: TPanel { }\n}", "T line 3: A component named P already exists"},
  };
  for (const auto& c : cases) {
    TForm form(nullptr);
    try {
      form.LoadDescriptionText(c.Text, "T");
      ADD_FAILURE() << c.Name << ": loaded";
    } catch (const EFormDescriptionError& e) {
      EXPECT_EQ(e.Message.rfind(c.Want, 0), 0u) << c.Name << ": " << e.Message;
    }
  }
  try {
    TForm form(nullptr);
    form.LoadDescription("NOSUCHFORM");
    ADD_FAILURE() << "missing resource loaded";
  } catch (const EResNotFound& e) {
    EXPECT_NE(e.Message.find("NOSUCHFORM"), std::string::npos);
  }
}

TEST_F(Forms, SetPropertyByPathFromTheApplication) {
  auto* form = new TLayoutForm(Application);
  EXPECT_TRUE(SetPropertyByPath(Application, "LayoutForm.Close1.caption", "&Beenden"));
  EXPECT_EQ(form->Close1->Caption(), "&Beenden");
  EXPECT_TRUE(SetPropertyByPath(Application, "LayoutForm.Go.Font.Size", "12"));
  EXPECT_EQ(form->Go->Font().Size(), 12);
  EXPECT_TRUE(SetPropertyByPath(Application, "layoutform.top.Align", "alBottom"));
  EXPECT_EQ(form->Top->Align(), TAlign::alBottom);
  EXPECT_FALSE(SetPropertyByPath(Application, "LayoutForm.Nothing.Caption", "x"));
  form->Free();
}

// GDI and USER objects of this process; 0 when the system does not count them.
DWORD GuiObjects(DWORD Kind) { return GetGuiResources(GetCurrentProcess(), Kind); }

// Where GetGuiResources counts nothing (Wine), the free places of the
// handle tables tell the same: make objects until the system refuses, count
// them, and free them again. A leak shows as fewer free places afterwards.
template <class Make, class Free>
size_t FreeHandleSlots(Make make, Free free) {
  std::vector<decltype(make())> made;
  made.reserve(70000);
  while (made.size() < 200000) {
    auto h = make();
    if (!h) break;
    made.push_back(h);
  }
  for (auto h : made) free(h);
  return made.size();
}

size_t FreeGdiSlots() {
  return FreeHandleSlots([] { return CreateSolidBrush(RGB(1, 2, 3)); }, [](HBRUSH b) { DeleteObject(b); });
}

size_t FreeUserSlots() {
  return FreeHandleSlots([] { return CreateMenu(); }, [](HMENU m) { DestroyMenu(m); });
}

TEST_F(Forms, AThousandFormsLeaveNoObjectsBehind) {
  // One form first, so caches made once (the tooltip window, stock fonts) are not counted.
  (new TLayoutForm(Application))->Free();
  Pump();
  DWORD gdi = GuiObjects(GR_GDIOBJECTS), user = GuiObjects(GR_USEROBJECTS);
  size_t gdiFree = 0, userFree = 0;
  if (gdi == 0 && user == 0) {
    gdiFree = FreeGdiSlots();
    userFree = FreeUserSlots();
  }
  int windowsBefore = 0;
  EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM p) { ++*reinterpret_cast<int*>(p); return TRUE; },
                    reinterpret_cast<LPARAM>(&windowsBefore));
  for (int i = 0; i < 1000; ++i) {
    auto* form = new TLayoutForm(Application);
    form->HandleNeeded();
    if (i % 50 == 0) {
      form->Show();
      Pump(1);
    }
    form->Free();
  }
  Pump();
  int windowsAfter = 0;
  EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM p) { ++*reinterpret_cast<int*>(p); return TRUE; },
                    reinterpret_cast<LPARAM>(&windowsAfter));
  EXPECT_EQ(windowsAfter, windowsBefore);
  EXPECT_EQ(Application->ComponentCount(), 0);
  if (gdi == 0 && user == 0) {
    EXPECT_EQ(FreeGdiSlots(), gdiFree) << "GDI objects left behind";
    EXPECT_EQ(FreeUserSlots(), userFree) << "USER objects left behind";
  }
  if (gdi != 0 || user != 0) {
    EXPECT_EQ(GuiObjects(GR_GDIOBJECTS), gdi);
    EXPECT_EQ(GuiObjects(GR_USEROBJECTS), user);
  }
}

// A control whose painting fails every time.
class TFailingPaint : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;

 protected:
  void Paint(TCanvas& Canvas) override {
    ++Paints;
    Canvas.FillRect({0, 0, 10, 10});
    throw Exception("paint failed");
  }
};

TEST_F(Forms, APaintThatRaisesLeavesNoObjectsBehind) {
  TBoxRecorder boxes;
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 200, 150);
  auto* control = new TFailingPaint(form);
  control->SetParent(form);
  control->SetBounds(10, 10, 100, 80);
  form->Show();
  Pump();
  DWORD gdi = GuiObjects(GR_GDIOBJECTS);
  size_t gdiFree = gdi == 0 ? FreeGdiSlots() : 0;
  int before = control->Paints;
  size_t shown = boxes.Texts().size();
  for (int i = 0; i < 200; ++i) {
    InvalidateRect(control->Handle(), nullptr, FALSE);
    UpdateWindow(control->Handle());
  }
  // Each failure is reported once, and the paint still ends: no repaint storm.
  EXPECT_EQ(control->Paints - before, 200);
  EXPECT_EQ(boxes.Texts().size() - shown, 200u);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(control->Handle(), &update, FALSE));
  if (gdi == 0) {
    EXPECT_EQ(FreeGdiSlots(), gdiFree) << "the memory DC or bitmap of a failed paint left behind";
  } else {
    EXPECT_EQ(GuiObjects(GR_GDIOBJECTS), gdi);
  }
  form->Free();
  Pump();
}

}  // namespace
