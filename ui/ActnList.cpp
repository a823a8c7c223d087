#include "ui/ActnList.h"

#include <algorithm>

#include "ui/Control.h"

const TPropertyTable& TAction::ClassProperties() {
  static const TPropertyTableOf<TAction> t("TAction", &TComponent::ClassProperties(), [](auto& p) {
    p.String("Caption", [](TAction& a) { return a.Caption(); }, [](TAction& a, const std::string& v) { a.SetCaption(v); });
    p.String("Hint", [](TAction& a) { return a.Hint(); }, [](TAction& a, const std::string& v) { a.SetHint(v); });
    p.Boolean("Enabled", [](TAction& a) { return a.Enabled(); }, [](TAction& a, bool v) { a.SetEnabled(v); });
    p.Boolean("Checked", [](TAction& a) { return a.Checked(); }, [](TAction& a, bool v) { a.SetChecked(v); });
    p.Integer("ImageIndex", [](TAction& a) { return a.ImageIndex(); }, [](TAction& a, int32_t v) { a.SetImageIndex(v); });
    p.Integer("HelpContext", [](TAction& a) { return a.HelpContext(); }, [](TAction& a, int32_t v) { a.SetHelpContext(v); });
    p.Event("OnExecute", &TAction::OnExecute);
  });
  return t;
}

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction() {
  // The clients stay; they only lose the action.
  while (!FClients.empty()) FClients.back()->SetAction(nullptr);
}

void TAction::Change() {
  // A handler may unlink a client (or itself): walk a copy.
  const std::vector<TActionLink*> clients = FClients;
  for (TActionLink* link : clients)
    if (std::find(FClients.begin(), FClients.end(), link) != FClients.end() && link->OnChange) link->OnChange(this);
}

void TAction::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  for (TActionLink* link : FClients) link->SetCaption(Value);
  FCaption = Value;
  Change();
}

void TAction::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  for (TActionLink* link : FClients) link->SetHint(Value);
  FHint = Value;
  Change();
}

void TAction::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  for (TActionLink* link : FClients) link->SetEnabled(Value);
  FEnabled = Value;
  Change();
}

void TAction::SetChecked(bool Value) {
  if (Value == FChecked) return;
  for (TActionLink* link : FClients) link->SetChecked(Value);
  FChecked = Value;
  Change();
}

void TAction::SetImageIndex(int32_t Value) {
  if (Value == FImageIndex) return;
  for (TActionLink* link : FClients) link->SetImageIndex(Value);
  FImageIndex = Value;
  Change();
}

void TAction::SetHelpContext(int32_t Value) {
  if (Value == FHelpContext) return;
  for (TActionLink* link : FClients) link->SetHelpContext(Value);
  FHelpContext = Value;
  Change();
}

bool TAction::Execute() {
  if (!FEnabled || !OnExecute) return false;
  OnExecute(this);
  return true;
}

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TAction* Value) {
  if (Value == FAction) return;
  if (FAction) {
    auto& c = FAction->FClients;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  FAction = Value;
  if (FAction) FAction->FClients.push_back(this);
}

bool TControlActionLink::IsCaptionLinked() const {
  return TActionLink::IsCaptionLinked() && FClient && FClient->Caption() == FAction->Caption();
}

bool TControlActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient && FClient->Hint() == FAction->Hint();
}

bool TControlActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient && FClient->Enabled() == FAction->Enabled();
}

void TControlActionLink::SetCaption(const std::string& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TControlActionLink::SetHint(const std::string& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TControlActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
