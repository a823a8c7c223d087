// TFlatToolButton under Wine, driven by the mouse messages its parent
// gets: toggle groups, repeated clicks on a stepped timer, the combo
// button's drop-down part, presses queued while its menu is open, and the
// glyph images shared between buttons of one image size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/ActnList.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "widgets/base/WindowHooks.h"
#include "widgets/dock/DockToolbar.h"
#include "widgets/dock/EdgeDock.h"
#include "widgets/flatbtns/FlatBtns.h"

namespace {

// A repeat timer the test steps by hand.
struct TFakeTimer : TButtonTimer {
  explicit TFakeTimer(std::function<void()> T) : Tick(std::move(T)) {}
  void Start(uint32_t Interval) override {
    Running = true;
    Starts.push_back(Interval);
  }
  void Stop() override { Running = false; }
  std::function<void()> Tick;
  bool Running = false;
  std::vector<uint32_t> Starts;
};

class FlatToolButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(10, 10, 320, 120);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    SetButtonTimerFactory(nullptr);
    Form->Free();
  }
  TFlatToolButton* NewButton(int32_t Left, int* Clicks) {
    auto* b = new TFlatToolButton(Form);
    b->SetBounds(Left, 8, 22, 23);
    b->SetParent(Form);
    if (Clicks) b->OnClick = [Clicks](TObject*) { ++*Clicks; };
    return b;
  }
  LPARAM At(TFlatToolButton* B, int32_t X, int32_t Y) { return MAKELPARAM(B->Left() + X, B->Top() + Y); }
  void Press(TFlatToolButton* B, int32_t X = 5) { SendMessageA(Form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(B, X, 5)); }
  void Release(TFlatToolButton* B, int32_t X = 5) { SendMessageA(Form->Handle(), WM_LBUTTONUP, 0, At(B, X, 5)); }
  void ClickOn(TFlatToolButton* B, int32_t X = 5) {
    Press(B, X);
    Release(B, X);
  }
  TForm* Form = nullptr;
};

TEST_F(FlatToolButtonTest, GroupedButtonsToggle) {
  int c1 = 0, c2 = 0;
  TFlatToolButton* b1 = NewButton(8, &c1);
  TFlatToolButton* b2 = NewButton(40, &c2);
  b1->SetGroupIndex(1);
  b2->SetGroupIndex(1);
  ClickOn(b1);
  EXPECT_TRUE(b1->Down());
  ClickOn(b1);
  EXPECT_TRUE(b1->Down()) << "without AllowAllUp a click does not release it";
  EXPECT_EQ(c1, 2);
  ClickOn(b2);
  EXPECT_TRUE(b2->Down());
  EXPECT_FALSE(b1->Down()) << "one button of a group is down";
  EXPECT_EQ(b1->State(), TButtonState::bsUp);
  // AllowAllUp set on one is taken by the whole group.
  b2->SetAllowAllUp(true);
  EXPECT_TRUE(b1->AllowAllUp());
  ClickOn(b2);
  EXPECT_FALSE(b2->Down());
  // Outside a group a button is never down.
  TFlatToolButton* plain = NewButton(72, nullptr);
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  ClickOn(plain);
  EXPECT_FALSE(plain->Down());
  EXPECT_NE(plain->State(), TButtonState::bsDown) << "the click's down state ends with it";
}

TEST_F(FlatToolButtonTest, HeldRepeatingButtonClicksOnTheTimer) {
  TFakeTimer* timer = nullptr;
  SetButtonTimerFactory([&](std::function<void()> Tick) {
    auto t = std::make_unique<TFakeTimer>(std::move(Tick));
    timer = t.get();
    return t;
  });
  int clicks = 0;
  TFlatToolButton* b = NewButton(8, &clicks);
  b->SetRepeating(true);
  Press(b);
  EXPECT_EQ(clicks, 1) << "at once";
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Starts, std::vector<uint32_t>{400});
  timer->Tick();
  EXPECT_EQ(clicks, 2) << "after the delay";
  timer->Tick();
  timer->Tick();
  EXPECT_EQ(clicks, 4) << "then each interval";
  EXPECT_EQ(timer->Starts.back(), 100u);
  // The pointer off the button: no clicks, the timer stops.
  SendMessageA(Form->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(b, 60, 5));
  timer->Tick();
  EXPECT_EQ(clicks, 4);
  EXPECT_FALSE(timer->Running);
  // Back on it: clicking again.
  SendMessageA(Form->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(b, 5, 5));
  EXPECT_TRUE(timer->Running);
  timer->Tick();
  EXPECT_EQ(clicks, 5);
  Release(b);
  EXPECT_EQ(clicks, 5) << "the release adds no click";
}

TEST_F(FlatToolButtonTest, ComboPartOpensTheMenuOnly) {
  auto* menu = new TPopupMenu(Form);
  auto* item = new TMenuItem(Form);
  item->SetCaption("Item");
  menu->Items().Add(item);
  int clicks = 0, dropdowns = 0, popups = 0;
  TFlatToolButton* b = NewButton(8, &clicks);
  b->SetDropdownMenu(menu);
  b->SetDropdownCombo(true);
  EXPECT_EQ(b->Width(), 33) << "widened by the drop-down part";
  b->OnDropdown = [&](TObject*, bool&, bool&) { ++dropdowns; };
  menu->OnPopup = [&](TObject*) {
    ++popups;
    // Close the menu from inside its own loop.
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR Id, DWORD) {
      KillTimer(nullptr, Id);
      EndMenu();
    });
  };
  ClickOn(b, 33 - 5);
  EXPECT_EQ(popups, 1) << "the right 11 pixels open the menu";
  EXPECT_EQ(dropdowns, 1);
  EXPECT_EQ(clicks, 0) << "without OnClick";
  ClickOn(b, 5);
  EXPECT_EQ(clicks, 1) << "the main part clicks";
  EXPECT_EQ(popups, 1) << "and opens nothing";
  ClickOn(b, 33 - 11);
  EXPECT_EQ(popups, 2) << "the part's first pixel";
  b->SetDropdownCombo(false);
  EXPECT_EQ(b->Width(), 22);
}

TEST_F(FlatToolButtonTest, PressesQueuedWhileTheMenuIsOpenAreDropped) {
  int clicks = 0, dropdowns = 0, otherClicks = 0;
  TFlatToolButton* b = NewButton(8, &clicks);
  TFlatToolButton* other = NewButton(40, &otherClicks);
  b->SetDropdownAlways(true);
  b->OnDropdown = [&](TObject*, bool& ShowMenu, bool&) {
    ShowMenu = false;
    if (++dropdowns > 1) return;
    // The user clicks the button again, and then the other one, while
    // the menu is open.
    PostMessageA(Form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(b, 5, 5));
    PostMessageA(Form->Handle(), WM_LBUTTONUP, 0, At(b, 5, 5));
    PostMessageA(Form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(other, 5, 5));
    PostMessageA(Form->Handle(), WM_LBUTTONUP, 0, At(other, 5, 5));
  };
  ClickOn(b);
  Pump();
  EXPECT_EQ(dropdowns, 1) << "the queued press does not open it again";
  EXPECT_EQ(otherClicks, 1) << "the other button's click is kept";
  EXPECT_EQ(clicks, 1) << "a drop-down-only button runs its click once";
}

// The open menu's window, read from inside its loop, then closed.
RECT MenuWindowRect;
const char* MenuShotName = nullptr;
void CALLBACK ReadMenuAndClose(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  MenuWindowRect = {};
  if (HWND menu = FindWindowA("#32768", nullptr); menu && IsWindowVisible(menu)) GetWindowRect(menu, &MenuWindowRect);
  if (MenuShotName) Shot(MenuShotName);
  EndMenu();
}

TEST_F(FlatToolButtonTest, MenuOpensBesideAButtonOnASideDock) {
  Form->SetBounds(200, 150, 500, 360);
  auto* menu = new TPopupMenu(Form);
  for (const char* c : {"First", "Second"}) {
    auto* item = new TMenuItem(Form);
    item->SetCaption(c);
    menu->Items().Add(item);
  }
  std::vector<TEdgeDock*> docks;
  for (TDockPosition p : {TDockPosition::dpTop, TDockPosition::dpLeft, TDockPosition::dpRight}) {
    auto* d = new TEdgeDock(Form);
    d->SetPosition(p);
    d->SetParent(Form);
    docks.push_back(d);
  }
  auto* bar = new TDockToolbar(Form);
  auto* b = new TFlatToolButton(Form);
  b->SetBounds(0, 0, 23, 22);
  b->SetCaption("M");
  b->SetParent(bar);
  b->SetDropdownMenu(menu);
  TPopupAlignment seenSide{};
  TTrackButton seenButton{};
  menu->OnPopup = [&](TObject*) {
    seenSide = menu->Alignment();
    seenButton = menu->TrackButton();
    SetTimer(nullptr, 0, 50, ReadMenuAndClose);
  };
  struct TCase {
    int Dock;
    const char* Name;
    TPopupAlignment Side;
  };
  for (const TCase& c : {TCase{0, "top", TPopupAlignment::paLeft}, TCase{1, "left", TPopupAlignment::paLeft},
                         TCase{2, "right", TPopupAlignment::paRight}}) {
    bar->SetDockedTo(docks[size_t(c.Dock)]);
    Pump();
    const POINT origin = b->ClientToScreen({0, 0});
    ASSERT_TRUE(b->Parent() == bar && IsWindowVisible(bar->Handle())) << c.Name;
    MenuShotName = c.Dock == 1 ? "flatbtn_left_dock_menu" : c.Dock == 2 ? "flatbtn_right_dock_menu" : nullptr;
    SendMessageA(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b->Left() + 5, b->Top() + 5));
    SendMessageA(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(b->Left() + 5, b->Top() + 5));
    Pump();
    EXPECT_EQ(seenSide, c.Side) << c.Name;
    EXPECT_EQ(seenButton, TTrackButton::tbLeftButton) << c.Name;
    const POINT at = menu->PopupPoint();
    const RECT& m = MenuWindowRect;
    ASSERT_GT(m.right - m.left, 0) << c.Name << ": no menu window seen";
    switch (c.Dock) {
      case 0:  // below, left edges together
        EXPECT_EQ(at.x, origin.x) << c.Name;
        EXPECT_EQ(at.y, origin.y + b->Height()) << c.Name;
        EXPECT_EQ(m.left, origin.x) << c.Name;
        EXPECT_EQ(m.top, origin.y + b->Height()) << c.Name;
        break;
      case 1:  // to the right, tops together
        EXPECT_EQ(at.x, origin.x + b->Width()) << c.Name;
        EXPECT_EQ(at.y, origin.y) << c.Name;
        EXPECT_EQ(m.left, origin.x + b->Width()) << c.Name;
        EXPECT_EQ(m.top, origin.y) << c.Name;
        break;
      default:  // to the left: the menu's right edge on the button's left
        EXPECT_EQ(at.x, origin.x) << c.Name;
        EXPECT_EQ(at.y, origin.y) << c.Name;
        EXPECT_EQ(m.right, origin.x) << c.Name;
        EXPECT_EQ(m.top, origin.y) << c.Name;
        break;
    }
    EXPECT_TRUE(m.right <= origin.x || m.left >= origin.x + b->Width() || m.top >= origin.y + b->Height())
        << c.Name << ": the menu covers its button";
    // The menu's own settings come back.
    EXPECT_EQ(menu->Alignment(), TPopupAlignment::paLeft) << c.Name;
    EXPECT_EQ(menu->TrackButton(), TTrackButton::tbRightButton) << c.Name;
  }
  MenuShotName = nullptr;
}

TEST_F(FlatToolButtonTest, GlyphsOfOneSizeShareAList) {
  auto strip = [](int32_t W, int32_t H) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetPixelFormat(TPixelFormat::pf24bit);
    bmp->SetSize(W, H);
    bmp->Canvas().Brush().SetColor(clWhite);
    bmp->Canvas().FillRect({0, 0, W, H});
    bmp->Canvas().Brush().SetColor(clNavy);
    bmp->Canvas().FillRect({2, 2, 8, 8});
    return bmp;
  };
  TFlatToolButton* b1 = NewButton(8, nullptr);
  TFlatToolButton* b2 = NewButton(40, nullptr);
  TFlatToolButton* b3 = NewButton(72, nullptr);
  b1->SetGlyph(strip(64, 16).get());
  EXPECT_EQ(b1->NumGlyphs(), 4);
  b2->SetGlyph(strip(100, 16).get());
  EXPECT_EQ(b2->NumGlyphs(), 1);
  b2->SetGlyph(strip(16, 16).get());
  b3->SetGlyph(strip(20, 20).get());
  int i1 = -1, i2 = -1, i3 = -1;
  TGlyphList* l1 = b1->ButtonGlyph().CreateButtonGlyph(TButtonState::bsUp, i1);
  TGlyphList* l2 = b2->ButtonGlyph().CreateButtonGlyph(TButtonState::bsUp, i2);
  TGlyphList* l3 = b3->ButtonGlyph().CreateButtonGlyph(TButtonState::bsUp, i3);
  ASSERT_NE(l1, nullptr);
  EXPECT_EQ(l1, l2) << "16 x 16 images share one list";
  EXPECT_NE(i1, i2);
  EXPECT_NE(l3, l1);
  EXPECT_EQ(l1->Count(), 2);
  ASSERT_NE(CurrentGlyphCache(), nullptr);
  EXPECT_EQ(CurrentGlyphCache()->ListCount(), 2);
  // A one-image glyph's disabled image is made, a pixel larger.
  int d = -1;
  TGlyphList* disabled = b2->ButtonGlyph().CreateButtonGlyph(TButtonState::bsDisabled, d);
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(disabled->Width(), 17);
  EXPECT_EQ(disabled->Height(), 17);
  // Paint them all once (every state's image is made on demand).
  b2->SetEnabled(false);
  auto* combo = NewButton(104, nullptr);
  combo->SetCaption("Go");
  combo->SetWidth(40);
  combo->SetDropdownAlways(true);
  combo->SetDropdownCombo(true);
  auto* arrow = NewButton(160, nullptr);
  arrow->SetCaption("More");
  arrow->SetWidth(50);
  arrow->SetDropdownAlways(true);
  arrow->SetGroupIndex(3);
  arrow->SetDown(true);
  Form->Repaint();
  Shot("flatbtns");

  // The images as drawn: the white corner is transparent, the disabled
  // one is the glyph's silhouette embossed (shadow on it, highlight one
  // pixel right and down).
  auto drawn = [](TGlyphList* L, int Index, int32_t X, int32_t Y) {
    TBitmap bmp;
    bmp.SetPixelFormat(TPixelFormat::pf32bit);
    bmp.SetSize(L->Width(), L->Height());
    bmp.Canvas().Brush().SetColor(clFuchsia);
    bmp.Canvas().FillRect({0, 0, L->Width(), L->Height()});
    ImageList_Draw(L->Handle(), Index, bmp.Canvas().Handle(), 0, 0, ILD_TRANSPARENT);
    return static_cast<TColor>(ColorToRGB(bmp.Canvas().Pixel(X, Y)) & 0xFFFFFF);
  };
  const TColor shadow = ColorToRGB(clBtnShadow), highlight = ColorToRGB(clBtnHighlight);
  EXPECT_EQ(drawn(l2, i2, 0, 0), clFuchsia);
  EXPECT_EQ(drawn(l2, i2, 3, 3), clNavy);
  EXPECT_EQ(drawn(disabled, d, 0, 0), clFuchsia);
  EXPECT_EQ(drawn(disabled, d, 3, 3), shadow);
  EXPECT_EQ(drawn(disabled, d, 8, 8), highlight) << "the last ink pixel's highlight";
  EXPECT_EQ(drawn(disabled, d, 16, 16), clFuchsia) << "the extra row and column";

  b3->Free();
  EXPECT_EQ(CurrentGlyphCache()->ListCount(), 2) << "17 x 17 and 16 x 16 remain";
  b1->Free();
  EXPECT_EQ(l2->Count(), 1);
  combo->Free();
  arrow->Free();
  b2->Free();
  EXPECT_EQ(CurrentGlyphCache(), nullptr) << "freed with the last button";
}

TEST_F(FlatToolButtonTest, HotButtonLeavesWhenTheMouseOrTheApplicationGoes) {
  TFlatToolButton* b = NewButton(8, nullptr);
  b->SetShowBorderWhenInactive(true);
  int exits = 0;
  b->OnMouseExit = [&](TObject*) { ++exits; };
  auto hover = [&] { SendMessageA(Form->Handle(), WM_MOUSEMOVE, 0, At(b, 5, 5)); };
  // The hook on every message sent in the thread is there only while a
  // button is hot.
  EXPECT_FALSE(HookInstalled(hkActivateApp));
  hover();
  ASSERT_TRUE(b->MouseInControl());
  EXPECT_TRUE(HookInstalled(hkActivateApp));
  EXPECT_EQ(b->State(), TButtonState::bsMouseIn);
  // Flat: a frame only while hot.
  auto corner = [&] {
    Form->Repaint();
    HDC dc = GetDC(Form->Handle());
    const COLORREF c = GetPixel(dc, b->Left(), b->Top());
    ReleaseDC(Form->Handle(), dc);
    return c;
  };
  EXPECT_EQ(corner(), ColorToRGB(clBtnHighlight)) << "raised while hot";
  // A move elsewhere on the form, taken from the queue.
  PostMessageA(Form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 80));
  Pump();
  EXPECT_FALSE(b->MouseInControl());
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(b->State(), TButtonState::bsUp);
  EXPECT_EQ(corner(), ColorToRGB(clBtnFace)) << "no frame at rest";
  // Deactivation: kept with ShowBorderWhenInactive, else left.
  hover();
  SendMessageA(Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_TRUE(b->MouseInControl());
  b->SetShowBorderWhenInactive(false);
  SendMessageA(Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(b->MouseInControl());
  EXPECT_EQ(exits, 2);
  EXPECT_FALSE(HookInstalled(hkActivateApp));
}

TEST_F(FlatToolButtonTest, ButtonFollowsItsAction) {
  auto* action = new TAction(Form);
  action->SetCaption("&Open");
  action->SetHint("Open a file");
  action->SetChecked(true);
  action->SetImageIndex(2);
  int executed = 0;
  action->OnExecute = [&](TObject* Sender) {
    EXPECT_EQ(Sender, action);
    ++executed;
  };
  TFlatToolButton* b = NewButton(8, nullptr);
  b->SetGroupIndex(4);
  b->SetAllowAllUp(true);
  b->SetAction(action);
  ASSERT_NE(dynamic_cast<TFlatToolButtonActionLink*>(b->ActionLink()), nullptr);
  EXPECT_EQ(action->ClientCount(), 1);
  EXPECT_EQ(b->Caption(), "&Open");
  EXPECT_EQ(b->Hint(), "Open a file");
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->ImageIndex(), 2);

  // Each property of the action, changed: the button shows it.
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::function<bool()> Follows;
  };
  const TCase cases[] = {
      {"caption", [&] { action->SetCaption("Save"); }, [&] { return b->Caption() == "Save"; }},
      {"hint", [&] { action->SetHint("Save the file"); }, [&] { return b->Hint() == "Save the file"; }},
      {"unchecked", [&] { action->SetChecked(false); }, [&] { return !b->Down(); }},
      {"checked", [&] { action->SetChecked(true); }, [&] { return b->Down() && b->State() == TButtonState::bsExclusive; }},
      {"image", [&] { action->SetImageIndex(5); }, [&] { return b->ImageIndex() == 5; }},
      {"disabled", [&] { action->SetEnabled(false); }, [&] { return !b->Enabled() && b->State() == TButtonState::bsDisabled; }},
      {"enabled", [&] { action->SetEnabled(true); }, [&] { return b->Enabled(); }},
  };
  for (const TCase& c : cases) {
    c.Change();
    EXPECT_TRUE(c.Follows()) << c.Name;
  }

  // The links' own tests: a value the button no longer shares is not passed.
  b->SetImageIndex(7);
  EXPECT_FALSE(b->ActionLink()->IsImageIndexLinked());
  EXPECT_TRUE(b->ActionLink()->IsCaptionLinked());
  b->ActionLink()->SetImageIndex(9);
  EXPECT_EQ(b->ImageIndex(), 7);

  // A click runs the action (the group toggles the button as it clicks).
  ClickOn(b);
  EXPECT_EQ(executed, 1);
  action->SetEnabled(false);
  ClickOn(b);
  EXPECT_EQ(executed, 1) << "a disabled action's button does nothing";
  action->SetEnabled(true);
  // An OnClick of the button's own is run in its place.
  int own = 0;
  b->OnClick = [&](TObject*) { ++own; };
  ClickOn(b);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(executed, 1);
  b->OnClick = nullptr;

  // The button's state given to another action.
  auto* other = new TAction(Form);
  b->SetDown(true);
  other->Assign(*b);
  EXPECT_TRUE(other->Checked());
  EXPECT_EQ(other->Caption(), "Save");
  EXPECT_EQ(other->Hint(), "Save the file");

  // The action freed: the button keeps what it shows and clicks nothing.
  action->Free();
  EXPECT_EQ(b->Action(), nullptr);
  EXPECT_EQ(b->Caption(), "Save");
  ClickOn(b);
  EXPECT_EQ(executed, 1);
  // Rebound, then unbound: the action loses its client.
  b->SetAction(other);
  EXPECT_EQ(other->ClientCount(), 1);
  b->SetAction(nullptr);
  EXPECT_EQ(other->ClientCount(), 0);
  other->SetCaption("Gone");
  EXPECT_EQ(b->Caption(), "Save");
  // A button freed before its action leaves no link behind.
  b->SetAction(other);
  b->Free();
  EXPECT_EQ(other->ClientCount(), 0);
  other->SetCaption("Again");
}

TEST_F(FlatToolButtonTest, HelpContextFollowsTheAction) {
  TFlatToolButton* b = NewButton(8, nullptr);
  EXPECT_EQ(b->HelpContext(), 0);
  EXPECT_TRUE(b->IsHelpContextStored());
  const TPropInfo* prop = b->PropertyTable()->Find("HelpContext");
  ASSERT_NE(prop, nullptr);
  prop->Set(*b, TPropValue::Integer(40));
  EXPECT_EQ(b->HelpContext(), 40);
  auto* action = new TAction(Form);
  action->SetHelpContext(120);
  b->SetAction(action);
  EXPECT_EQ(b->HelpContext(), 120) << "taken from the action";
  EXPECT_TRUE(b->ActionLink()->IsHelpContextLinked());
  EXPECT_FALSE(b->IsHelpContextStored()) << "the action supplies it";
  action->SetHelpContext(130);
  EXPECT_EQ(b->HelpContext(), 130) << "follows the action";
  // A value of its own: no longer linked, kept, and stored.
  b->SetHelpContext(7);
  EXPECT_FALSE(b->ActionLink()->IsHelpContextLinked());
  EXPECT_TRUE(b->IsHelpContextStored());
  b->ActionLink()->SetHelpContext(9);
  EXPECT_EQ(b->HelpContext(), 7);
}

TEST_F(FlatToolButtonTest, PaletteOfTheGlyph) {
  TFlatToolButton* b = NewButton(8, nullptr);
  EXPECT_EQ(b->GetPalette(), nullptr) << "no glyph";
  TBitmap glyph;
  glyph.SetPixelFormat(TPixelFormat::pf8bit);
  glyph.SetSize(16, 16);
  glyph.SetPaletteEntries({{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}});  // RGBQUAD: blue, green, red
  b->SetGlyph(&glyph);
  HPALETTE p = b->GetPalette();
  ASSERT_NE(p, nullptr);
  PALETTEENTRY e[3]{};
  ASSERT_EQ(GetPaletteEntries(p, 0, 3, e), 3u);
  EXPECT_EQ(RGB(e[0].peRed, e[0].peGreen, e[0].peBlue), RGB(255, 0, 0));
  EXPECT_EQ(RGB(e[2].peRed, e[2].peGreen, e[2].peBlue), RGB(0, 0, 255));
  // The form realizes it when it becomes active.
  EXPECT_EQ(SendMessageA(Form->Handle(), WM_QUERYNEWPALETTE, 0, 0), TRUE);
  // A true-colour glyph has none.
  glyph.SetPixelFormat(TPixelFormat::pf24bit);
  b->SetGlyph(&glyph);
  EXPECT_EQ(b->GetPalette(), nullptr);
  EXPECT_EQ(SendMessageA(Form->Handle(), WM_QUERYNEWPALETTE, 0, 0), FALSE);
}

TEST_F(FlatToolButtonTest, KeysAndDisabling) {
  int clicks = 0;
  TFlatToolButton* b = NewButton(8, &clicks);
  b->SetCaption("&Go");
  EXPECT_TRUE(b->DialogChar('g'));
  EXPECT_FALSE(b->DialogChar('o'));
  EXPECT_FALSE(b->DialogKey(VK_RETURN, 0)) << "not a default button";
  b->SetDefault(true);
  EXPECT_TRUE(b->DialogKey(VK_RETURN, 0));
  EXPECT_FALSE(b->DialogKey(VK_RETURN, ssShift));
  EXPECT_EQ(clicks, 2);
  b->SetEnabled(false);
  EXPECT_EQ(b->State(), TButtonState::bsDisabled);
  ClickOn(b);
  EXPECT_FALSE(b->DialogKey(VK_RETURN, 0));
  EXPECT_EQ(clicks, 2) << "a disabled button does nothing";
  b->SetEnabled(true);
  EXPECT_EQ(b->State(), TButtonState::bsUp);
}

}  // namespace
