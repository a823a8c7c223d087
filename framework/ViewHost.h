// The main window as the views see it. Every subsystem's view makes its
// controls as its own parts (or in the few slots the main form reads),
// binds the form's components it uses once, fills them, and reaches the
// engine, the texts and the busy flag only through this interface. The
// main form is the program's host; tests use tests/support/TestViewHost.h
// around a plain form.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Format.h"
#include "framework/ViewTable.h"
#include "ui/Forms.h"

class TBrelSystemInfo;
class TButton;
class TGraphicPanel;
class TSortListView;
class TStringList;
class TViewRegistry;

class TViewHost;

// An object a view makes when it is built and holds as a member: the host
// frees it when the view is torn down (the next BuildView, the form
// closing), newest first so that a control goes before the panel it sits
// in, and the member reads empty again.
class TViewPartBase {
 public:
  TViewPartBase() = default;
  TViewPartBase(const TViewPartBase&) = delete;
  TViewPartBase& operator=(const TViewPartBase&) = delete;
  // Frees the object now (also when the view holding it goes).
  void Reset();

 protected:
  ~TViewPartBase() = default;
  void Adopt(TViewHost& Host, TObject* Object);
  virtual void Forget() = 0;

 private:
  friend class TViewHost;
  void Drop();
  void Detach();
  TViewHost* FHost = nullptr;
  TObject* FObject = nullptr;
};

template <class T>
T* NewViewObject() {
  if constexpr (std::is_base_of_v<TComponent, T>) return new T(Application);
  else return new T();
}
template <class T>
void PlaceViewControl(T* Object, TWinControl* Parent) {
  if constexpr (std::is_base_of_v<TControl, T>) {
    if (Parent) Object->SetParent(Parent);
  }
}

template <class T>
class TViewPart final : public TViewPartBase {
 public:
  TViewPart() = default;
  ~TViewPart() { Reset(); }
  T* get() const { return FTyped; }
  T* operator->() const { return FTyped; }
  explicit operator bool() const { return FTyped != nullptr; }
  // A new object for the view being built (a made one raises: it would be
  // lost). Components are owned by the application object; a control goes
  // into Parent when one is given.
  T* Make(TViewHost& Host, TWinControl* Parent = nullptr);
  // The same with an object of a class derived from T (a test's fixture).
  template <class U>
  U* MakeAs(TViewHost& Host, TWinControl* Parent = nullptr);

 private:
  void Forget() override { FTyped = nullptr; }
  T* FTyped = nullptr;
};

// The controls of the views that the main form itself reads (to save,
// print or copy what the current view shows), and the picture side the
// graphics panel's views share. Whatever else a view makes is its own part.
enum class TViewSlot { MainList, Memo, Tree, RichEdit, ScrollBox, Image, Count };
inline constexpr int ViewSlotCount = static_cast<int>(TViewSlot::Count);

// A list column: caption and width.
struct TListColumnSpec {
  const char* Caption;
  int32_t Width;
};

class TViewHost {
 public:
  TViewHost();
  virtual ~TViewHost();
  TViewHost(const TViewHost&) = delete;
  TViewHost& operator=(const TViewHost&) = delete;

  // ---- The main form, the engine and the report list ----
  virtual TForm& HostForm() = 0;
  virtual TBrelSystemInfo& Engine() = 0;
  virtual TStringList& ReportList() = 0;

  // ---- Texts ----
  virtual void SetStatusText(int Index, const std::string& Text) = 0;
  // The progress title, and the progress line cleared with it.
  virtual void SetProgressTitle(const std::string& Text) = 0;
  virtual void SetProgressText(const std::string& Text) = 0;
  // Through the language file's Messages; the text itself when absent.
  virtual std::string TranslateMessage(const std::string& Text) = 0;
  // TranslateMessage(Text) in a message box.
  virtual void ShowMessageText(const std::string& Text) = 0;
  // Format of the translated Text with Args. A translation whose format
  // codes do not take them (a language file's mistake) would put Format's
  // own error in the message's place: the untranslated Text is used then.
  template <class... A>
  std::string TranslateFormat(const std::string& Text, const A&... Args) {
    const std::string translated = TranslateMessage(Text);
    if (translated != Text) {
      try {
        return Format(translated, Args...);
      } catch (const EConvertError&) {
      }
    }
    return Format(Text, Args...);
  }

  // ---- State ----
  // The program-wide stop: the web toolbar's stop button sets it; network
  // loops (the trace) clear it when they start and read it as they go.
  bool StopRequested = false;
  // The id of the view last built (CurrentView).
  virtual int ShownView() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void SetBusy(bool Value) = 0;

  // ---- Services with a default ----
  // Runs a dialog modally and returns its modal result.
  virtual int ShowModalDialog(TForm& Dialog);
  // Shows a web page: in the program's browser when it shows pages
  // (BrowserShowsPages), else in the system's. False when nothing opened
  // it (no program is registered for it).
  virtual bool Browse(const std::string& URL);
  // Whether a view added the program's own browser (the form's handler
  // "NavigateBrowser") and the platform lays pages out in it (its handler
  // "BrowserShowsPages", when it has one, says so).
  virtual bool BrowserShowsPages();
  // Builds view Id as navigation does before a fill (the current view is
  // torn down); a host without views does nothing.
  virtual void BuildView(int Id) {}
  // Whether view Id's tool is in the program; a host without views has none.
  virtual bool ViewReady(int Id) const { return false; }

  // ---- Components and handlers of the main form ----
  // The component of that name and class; FindNamed gives nullptr when
  // there is none, Named raises EComponentError.
  template <class T = TComponent>
  T* FindNamed(const std::string& Name) {
    return dynamic_cast<T*>(HostForm().FindComponent(Name));
  }
  template <class T = TComponent>
  T* Named(const std::string& Name) {
    T* c = FindNamed<T>(Name);
    if (!c) throw EComponentError("The main form has no " + Name);
    return c;
  }
  // A design-time panel of the data area by name; nullptr when none.
  TWinControl* FindPanel(const std::string& Name) { return FindNamed<TWinControl>(Name); }
  // Brings a panel with everything inside it to the front.
  void BringPanelToFront(const std::string& Name);
  // A handler of the form's table by name, or an empty event.
  template <class Event>
  Event HandlerNamed(const std::string& Name) {
    const std::any* found = HostForm().Handlers().Find(Name);
    const Event* handler = found ? std::any_cast<Event>(found) : nullptr;
    return handler ? *handler : Event();
  }
  // Adds a handler to the form's table, so descriptions and general
  // buttons find it by name.
  template <class F, class R, class... A>
  void AddHandler(const std::string& Name, F* Self, R (F::*Method)(A...)) {
    HostForm().Handlers().Add(Name, Self, Method);
  }

  // Installs every view of Views and their set-up steps (TViewRegistry::
  // Install), each named as the owner of the handlers it adds: a handler
  // name that two owners add raises EComponentError naming both, at start.
  void InstallViews(TViewRegistry& Views);

  // ---- The processor load ----
  // Listen runs with each sample of the processor load (percent) that the
  // main form takes for its status line, once a second.
  void AddCpuLoadListener(std::function<void(uint32_t Percent)> Listen) {
    FCpuLoadListeners.push_back(std::move(Listen));
  }
  void CpuLoadSampled(uint32_t Percent) {
    for (const auto& listen : FCpuLoadListeners) listen(Percent);
  }

  // ---- Fills and tool loops ----
  // A view's fill, or a tool's loop that pumps messages, runs inside
  // RunFill. Whatever would tear the view down meanwhile (a click on
  // another view, the form closing) is kept by DeferWhileFilling and
  // carried out, in order, when the outermost RunFill returns (also by an
  // exception, which then passes on): a loop never loses the controls it
  // writes into while it pumps.
  void RunFill(const std::function<void()>& Fill);
  bool Filling() const { return FFillDepth > 0; }
  // While a fill runs: keeps Step for its end and returns true. Otherwise
  // false, and the caller goes on at once.
  bool DeferWhileFilling(std::function<void()> Step);
  // A step waits that leaves or refills the current view: a loop filling
  // the view's controls may stop early, its rows would be thrown away.
  bool LeavingView() const { return !FDeferred.empty(); }

  // ---- Dynamic control slots ----
  TObject* Slot(TViewSlot Which) const { return FSlots[static_cast<size_t>(Which)].get(); }
  template <class T>
  T* SlotAs(TViewSlot Which) const {
    return dynamic_cast<T*>(Slot(Which));
  }
  // A new object in an empty slot (a filled slot raises: it would lose its
  // object). Components are owned by the application object, string lists
  // by the slot; a control goes into Parent when one is given.
  template <class T>
  T* NewSlot(TViewSlot Which, TWinControl* Parent = nullptr) {
    return FSlots[static_cast<size_t>(Which)].Make<T>(*this, Parent);
  }
  // A list view in the slot on the named panel, its columns set up by
  // SetupListColumns (Align 0 client, 1 left, 2 bottom); columns beyond
  // the fifth are appended.
  TSortListView* NewList(TViewSlot Which, const std::string& ParentName,
                         std::initializer_list<TListColumnSpec> Columns = {}, int Align = 0);
  TSortListView* NewList(TViewPart<TSortListView>& Part, const std::string& ParentName,
                         std::initializer_list<TListColumnSpec> Columns = {}, int Align = 0);
  // The same on a panel the view was handed (a shared panel's part).
  TSortListView* NewList(TViewSlot Which, TWinControl* Parent, std::initializer_list<TListColumnSpec> Columns = {},
                         int Align = 0);
  // Frees every part and slot object of the view, newest first, and
  // empties them.
  void TearDownSlots();
  // How many parts and slot objects the current view holds.
  size_t PartCount() const { return FParts.size(); }

  // ---- Shared panels ----
  // The graphics tools' panel (framework/GraphicPanel.h): its one owner,
  // which the views that use the panel ask for it and its parts.
  TGraphicPanel& GraphicPanel();

  // ---- The general controls ----
  // GeneralActionBtn and GeneralBtn2.
  TButton* ActionButton();
  TButton* SecondButton();
  // Wires a general button to the form handler of that name and shows it
  // (and the lower bar); a button whose handler is not in the program
  // stays hidden. An empty caption keeps the button's own.
  void ShowGeneralButton(TButton* Button, const std::string& Caption, const std::string& Handler);
  void SetupListColumns(TSortListView* List, int Align, const std::string& Caption1, const std::string& Caption2,
                        const std::string& Caption3, const std::string& Caption4, const std::string& Caption5,
                        int32_t Width1, int32_t Width2, int32_t Width3, int32_t Width4, int32_t Width5,
                        bool NoReportStyle);
  // The rich edit slot's control: client-aligned, plain text, both scroll
  // bars always shown.
  void SetupRichEdit();

 private:
  friend class TViewPartBase;
  TSortListView* SetUpList(TSortListView* List, std::initializer_list<TListColumnSpec> Columns, int Align);
  // A slot is a part of the host's, typed as the view made it.
  class TSlot final : public TViewPartBase {
   public:
    TSlot() = default;
    ~TSlot() { Reset(); }
    TObject* get() const { return FAny; }
    template <class T>
    T* Make(TViewHost& Host, TWinControl* Parent) {
      if (FAny) throw EComponentError("View slot in use");
      T* object = NewViewObject<T>();
      Adopt(Host, object);
      FAny = object;
      PlaceViewControl(object, Parent);
      return object;
    }

   private:
    void Forget() override { FAny = nullptr; }
    TObject* FAny = nullptr;
  };
  std::array<TSlot, ViewSlotCount> FSlots;
  std::vector<TViewPartBase*> FParts;
  std::unique_ptr<TGraphicPanel> FGraphicPanel;
  int FFillDepth = 0;
  std::vector<std::function<void()>> FDeferred;
  std::vector<std::function<void(uint32_t)>> FCpuLoadListeners;
};

template <class T>
T* TViewPart<T>::Make(TViewHost& Host, TWinControl* Parent) {
  if (FTyped) throw EComponentError("View part in use");
  T* object = NewViewObject<T>();
  Adopt(Host, object);
  FTyped = object;
  PlaceViewControl(object, Parent);
  return object;
}

template <class T>
template <class U>
U* TViewPart<T>::MakeAs(TViewHost& Host, TWinControl* Parent) {
  static_assert(std::is_base_of_v<T, U>);
  if (FTyped) throw EComponentError("View part in use");
  U* object = NewViewObject<U>();
  Adopt(Host, object);
  FTyped = object;
  PlaceViewControl(object, Parent);
  return object;
}

// Binds the main form's components a view uses into its typed members,
// once in Build: one that is missing, or of another class, raises
// EComponentError naming the view and the component, so a renamed panel
// control fails where it is bound and not on first use.
class TViewBinder {
 public:
  TViewBinder(TViewHost& Host, TViewId View);
  TViewBinder(TViewHost& Host, std::string Owner) : FHost(Host), FOwner(std::move(Owner)) {}
  template <class T>
  TViewBinder& operator()(T*& Field, const std::string& Name) {
    TComponent* found = FHost.HostForm().FindComponent(Name);
    Field = dynamic_cast<T*>(found);
    if (!Field) Missing(Name, found);
    return *this;
  }

 private:
  [[noreturn]] void Missing(const std::string& Name, const TComponent* Found) const;
  TViewHost& FHost;
  std::string FOwner;
};

// The message pump of a long loop: Next() processes pending messages when
// it is due and says whether the loop goes on: not once the program is
// closing, nor, for a loop that fills the view's controls, once the view is
// being left. A pump costs a round trip to the window system (about 50 us
// under Wine), so it runs at most every PumpIntervalMs: pumping before each
// of 65,536 atoms took seconds, every 20 ms keeps the window responsive.
class TFillPump {
 public:
  explicit TFillPump(TViewHost& Host, bool FillsView = true) : FHost(Host), FFillsView(FillsView) {}
  bool Next();
  static constexpr uint32_t PumpIntervalMs = 20;

 private:
  TViewHost& FHost;
  bool FFillsView;
  bool FPumped = false;
  uint32_t FLast = 0;
  bool FStop = false;
};

// The busy frame of long jobs: Busy set, the progress form's cancel flag
// cleared, its title set and the form shown; on leaving, also by an
// exception, Busy is cleared and the progress form hidden.
class TBusyFrame {
 public:
  TBusyFrame(TViewHost& Host, const std::string& Title);
  ~TBusyFrame();
  TBusyFrame(const TBusyFrame&) = delete;
  TBusyFrame& operator=(const TBusyFrame&) = delete;

 private:
  TViewHost& FHost;
};
