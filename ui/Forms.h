// Forms, the application object and the screen.
//
// A form class declares its components as pointer fields and its event
// handlers as member functions, registers both by name, then loads its
// description (an RCDATA resource compiled in from a .frm file):
//
//   class TProgressForm : public TForm {
//    public:
//     explicit TProgressForm(TComponent* AOwner) : TForm(AOwner) {
//       BindField("BitBtn1", BitBtn1);
//       Handlers().Add("BitBtn1Click", this, &TProgressForm::BitBtn1Click);
//       LoadDescription("TProgressForm");   // last: it fires OnCreate
//     }
//     TBitBtn* BitBtn1 = nullptr;
//     void BitBtn1Click(TObject* Sender);
//   };
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Properties.h"
#include "ui/Control.h"

class TMainMenu;
class TIcon;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum : uint32_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = uint32_t;
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                       mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;
extern const TIdentMap ModalResultIdents;

// WM_SYSCOMMAND hook: set Handled to keep the inherited handling from running.
using TSysCommandEvent = std::function<void(TObject* Sender, WPARAM Command, LPARAM Pos, bool& Handled)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  PRBW_CLASS(TForm)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  TIcon& Icon() { return *FIcon; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);
  // The smallest client area the user can size the window to (and that
  // SetBounds keeps to); 0 leaves that side free.
  void SetMinClientSize(int32_t AWidth, int32_t AHeight);
  int32_t MinClientWidth() const { return FMinClientWidth; }
  int32_t MinClientHeight() const { return FMinClientHeight; }
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  void SetVisible(bool Value) override;
  // Shows the form and brings it to the front.
  void ShowForm();
  // Closes: OnCloseQuery, then OnClose with its action (hide, free, minimise).
  // Closing the main form ends the program.
  void Close();
  // Runs until ModalResult is set (a button with a ModalResult, Close, or
  // code); other forms are disabled meanwhile.
  TModalResult ShowModal();
  bool Modal() const { return FModal; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // Frees the form once the messages now queued have been handled.
  void Release();
  void BringToFront() override;

  // Handlers for this form's description: add before LoadDescription.
  THandlerTable& Handlers() { return FHandlers; }
  // Binds a component of the description to a field; loading raises when
  // the description has no component of that name and class.
  template <class T>
  void BindField(const std::string& Name, T*& Field) {
    FFields.push_back({Name, [&Field](TComponent* c) {
                         Field = dynamic_cast<T*>(c);
                         return Field != nullptr;
                       }});
  }
  struct TFieldBinding {
    std::string Name;
    std::function<bool(TComponent*)> Bind;
  };
  const std::vector<TFieldBinding>& FieldBindings() const { return FFields; }
  // Loads the RCDATA resource of that name (then fires OnCreate and shows
  // the form when the description makes it visible).
  void LoadDescription(const std::string& ResourceName);
  // The same from text, for descriptions that are not resources.
  void LoadDescriptionText(const std::string& Text, const std::string& Source);
  // True while a description is being read into the form.
  bool Loading() const { return FLoading; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TSysCommandEvent OnSysCommand;

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  TRectI ClientRect() const override;
  // Fires OnDestroy while the form is still whole.
  void BeforeDestruction() override;

  // The default and cancel buttons answer Enter and Esc.
  void SetDefaultButton(TWinControl* Button, bool IsDefault);
  void SetCancelButton(TWinControl* Button, bool IsCancel);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void InitWnd() override;
  void VisibleChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual bool CloseQuery();
  virtual void DoClose(TCloseAction& Action);
  void ApplyPosition();
  // The window size that gives the least client area allowed.
  SIZE MinWindowSize() const;

  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition FPosition = TPosition::poDesigned;
  TFormStyle FFormStyle = TFormStyle::fsNormal;
  TWindowState FWindowState = TWindowState::wsNormal;
  bool FKeyPreview = false;
  TMainMenu* FMenu = nullptr;
  std::unique_ptr<TIcon> FIcon;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FDefaultButton = nullptr;
  TWinControl* FCancelButton = nullptr;
  int32_t FMinClientWidth = 0, FMinClientHeight = 0;
  bool FModal = false;
  TModalResult FModalResult = mrNone;
  bool FShownOnce = false;
  bool FLoading = false;
  bool FCreated = false;
  THandlerTable FHandlers;
  std::vector<TFieldBinding> FFields;

  friend class TWinControl;
  friend class TFormLoader;
};

// What Application.OnException receives.
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;
  PRBW_CLASS(TApplication)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // Registers the common controls.
  void Initialize();
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  TIcon& Icon() { return *FIcon; }
  const std::string& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const std::string& Value) { FHelpFile = Value; }
  // The program's full path.
  std::string ExeName() const;

  // Makes a form with this object as owner; the first becomes MainForm.
  template <class T>
  T* CreateForm() {
    T* form = new T(this);
    if (!FMainForm) FMainForm = form;
    return form;
  }
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* Value) { FMainForm = Value; }
  bool ShowMainForm = true;
  // Forms shown meanwhile take neither activation nor the keyboard focus:
  // a run nobody watches must not take the keys someone types into
  // another program's window.
  bool ShowWithoutActivation = false;

  // Shows the main form and runs the message loop until Terminate.
  void Run();
  // Handles every queued message (and queued synchronised calls), then returns.
  void ProcessMessages();
  // Handles one message, waiting for one when none is queued.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Shows E in a message box (or passes it to OnException); the caller goes on.
  void HandleException(const std::exception& E);
  void ShowException(const std::exception& E);
  TExceptionEvent OnException;
  // Fired when the loop has nothing to do.
  TNotifyEvent OnIdle;

  // A box through the message-box sink, owned by the active window (the
  // main form when none is); returns the button pressed.
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);

 private:
  bool ProcessMessage(MSG& Msg);
  bool IsDialogKey(MSG& Msg);
  bool IsShortCut(MSG& Msg);

  std::string FTitle;
  std::string FHelpFile;
  std::unique_ptr<TIcon> FIcon;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;
  PRBW_CLASS(TScreen)

  // A cursor other than crDefault shows everywhere in the program.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  int32_t Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int32_t Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  int32_t PixelsPerInch() const { return ScreenPixelsPerInch(); }
  // Installed font face names, sorted, read on first use.
  const std::vector<std::string>& Fonts();
  // The font of icon titles (the system's standard small font).
  TFont& IconFont();
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TForm* Forms(int Index) const { return FForms.at(static_cast<size_t>(Index)); }
  TForm* ActiveForm() const;

 private:
  friend class TForm;
  TCursor FCursor = crDefault;
  std::vector<std::string> FFonts;
  bool FFontsRead = false;
  std::unique_ptr<TFont> FIconFont;
  std::vector<TForm*> FForms;
};

extern TApplication* Application;
extern TScreen* Screen;
