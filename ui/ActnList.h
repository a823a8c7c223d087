// Actions: one command (caption, hint, enabled and checked state, image,
// help context)
// shared by the controls linked to it. A control holds a TActionLink (or a
// class of its own derived from TControlActionLink) that passes each
// change of the action on to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Events.h"

class TActionLink;
class TControl;

class TAction : public TComponent {
 public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;
  PRBW_CLASS(TAction)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t Value);

  // Runs OnExecute; false when the action is disabled or has no handler.
  virtual bool Execute();
  // The links of the controls bound to this action.
  int ClientCount() const { return static_cast<int>(FClients.size()); }

  TNotifyEvent OnExecute;

 private:
  friend class TActionLink;
  // Every link hears of a change after the value is stored.
  void Change();
  std::string FCaption, FHint;
  bool FEnabled = true, FChecked = false;
  int32_t FImageIndex = -1;
  int32_t FHelpContext = 0;
  std::vector<TActionLink*> FClients;
};

// A client's tie to an action. The setters run before the action stores
// the new value, so Is...Linked compares with the value the client took
// from the action last; OnChange runs after every change.
class TActionLink {
 public:
  TActionLink() = default;
  virtual ~TActionLink();
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;

  TAction* Action() const { return FAction; }
  void SetAction(TAction* Value);
  bool Execute() { return FAction && FAction->Execute(); }

  virtual bool IsCaptionLinked() const { return FAction != nullptr; }
  virtual bool IsHintLinked() const { return FAction != nullptr; }
  virtual bool IsEnabledLinked() const { return FAction != nullptr; }
  virtual bool IsCheckedLinked() const { return FAction != nullptr; }
  virtual bool IsImageIndexLinked() const { return FAction != nullptr; }
  virtual bool IsHelpContextLinked() const { return FAction != nullptr; }
  virtual void SetCaption(const std::string&) {}
  virtual void SetHint(const std::string&) {}
  virtual void SetEnabled(bool) {}
  virtual void SetChecked(bool) {}
  virtual void SetImageIndex(int32_t) {}
  virtual void SetHelpContext(int32_t) {}

  std::function<void(TAction* Sender)> OnChange;

 protected:
  TAction* FAction = nullptr;
};

// The link of a control: caption, hint and enabled state follow the
// action while they equal it.
class TControlActionLink : public TActionLink {
 public:
  explicit TControlActionLink(TControl* Client) { AssignClient(Client); }
  TControl* Client() const { return FClient; }

  bool IsCaptionLinked() const override;
  bool IsHintLinked() const override;
  bool IsEnabledLinked() const override;
  void SetCaption(const std::string& Value) override;
  void SetHint(const std::string& Value) override;
  void SetEnabled(bool Value) override;

 protected:
  virtual void AssignClient(TControl* Client) { FClient = Client; }
  TControl* FClient = nullptr;
};
