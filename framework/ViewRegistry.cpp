#include "framework/ViewRegistry.h"

#include "rtl/Component.h"
#include "rtl/Format.h"

void TViewRegistry::Add(TViewId Id, std::unique_ptr<TView> View) {
  const int n = ViewNumber(Id);
  if (!FindViewRow(n)) throw EComponentError(Format("No view %d to register", n));
  if (FViews[static_cast<size_t>(n)]) throw EComponentError(Format("View %d is registered twice", n));
  FViews[static_cast<size_t>(n)] = std::move(View);
}

void TViewRegistry::AddSetUp(const std::string& Owner, TSetUp Step) {
  FSetUps.push_back({Owner, std::move(Step)});
}

void TViewRegistry::AddCommand(const std::string& Name, TCommand Command) {
  if (!FCommands.emplace(Name, std::move(Command)).second)
    throw EComponentError("Command " + Name + " is registered twice");
}

TView* TViewRegistry::Find(int Id) const {
  return FindViewRow(Id) ? FViews[static_cast<size_t>(Id)].get() : nullptr;
}

const TViewRegistry::TCommand* TViewRegistry::Command(const std::string& Name) const {
  auto it = FCommands.find(Name);
  return it == FCommands.end() ? nullptr : &it->second;
}

std::string ViewOwnerName(int Id) {
  const std::string title = ViewTitle(Id);
  return Format("view %d", Id) + (title.empty() ? std::string() : " (" + title + ")");
}

void TViewRegistry::Install(TViewHost& Host, const std::function<void(const std::string& Owner)>& Naming) {
  for (size_t id = 0; id < FViews.size(); ++id) {
    if (!FViews[id]) continue;
    if (Naming) Naming(ViewOwnerName(static_cast<int>(id)));
    FViews[id]->Install(Host);
  }
  for (auto& step : FSetUps) {
    if (Naming) Naming(step.Owner);
    step.Step(Host);
  }
}

void TViewRegistry::LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) {
  for (auto& view : FViews)
    if (view) view->LoadSettings(Host, Store);
}

void TViewRegistry::SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) {
  for (auto& view : FViews)
    if (view) view->SaveSettings(Host, Store);
}

void TViewRegistry::Resize(TViewHost& Host) {
  for (auto& view : FViews)
    if (view) view->Resize(Host);
}
