// Views provided by their subsystems. Each subsystem folder has one
// registration function (RegisterShellViews, RegisterReportViews ...)
// that adds its views to the registry; the main form calls each once when
// it is created and then installs them. The view builder asks the
// registry for the view of an id: its Build creates the view's controls
// in the host's slots, its Fill puts the data in.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ViewTable.h"

class TBrelRegIniFile;
class TViewHost;

class TView {
 public:
  TView() = default;
  virtual ~TView() = default;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Once, when the main form is created: adds the form handlers the view
  // owns (those its controls and panel descriptions bind by name).
  virtual void Install(TViewHost& Host) {}
  // The view's own values of the settings store: read after Install when
  // the program starts and again once the options were saved (whether the
  // view shows or not), written when the program closes. Reads fall back on
  // their defaults; failed writes are lost.
  virtual void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) {}
  virtual void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) {}
  // The main window changed its size: a view that lays out its panel by
  // the room it has does so (whether it shows or not).
  virtual void Resize(TViewHost& Host) {}
  // Creates the view's controls; the builder has emptied the slots.
  virtual void Build(TViewHost& Host) {}
  // Whether the tool behind the view is in the program. A view that is
  // not ready shows its title over an empty panel, and navigation says
  // "Not available in this version".
  virtual bool Ready() const { return false; }
  // Puts the data into the view's controls (ready views only).
  virtual void Fill(TViewHost& Host) {}
  // Whether a click may open the view now; false ignores the click.
  virtual bool CanOpen(TViewHost& Host) const { return true; }
  // Whether the view may go now (another view opens, the program closes);
  // a view holding unsaved work asks the user and may keep itself.
  virtual bool CanLeave(TViewHost& Host) { return true; }
};

// A view of callbacks: Build only for a tool that is not in the program
// yet (its controls as the builder makes them); with a Fill, a ready view.
class TCallbackView : public TView {
 public:
  using TStep = std::function<void(TViewHost&)>;
  explicit TCallbackView(TStep Build, TStep Fill = {}) : FBuild(std::move(Build)), FFill(std::move(Fill)) {}
  void Build(TViewHost& Host) override {
    if (FBuild) FBuild(Host);
  }
  bool Ready() const override { return static_cast<bool>(FFill); }
  void Fill(TViewHost& Host) override {
    if (FFill) FFill(Host);
  }

 private:
  TStep FBuild, FFill;
};

// How errors name a view: "view 21 (Software Search)".
std::string ViewOwnerName(int Id);

class TViewRegistry {
 public:
  using TSetUp = std::function<void(TViewHost&)>;
  using TCommand = std::function<void(TViewHost&)>;

  // One view per id; a second one, or an id outside 0 to 65, raises
  // EComponentError.
  void Add(TViewId Id, std::unique_ptr<TView> View);
  // A set-up step of a subsystem (loading its panels' controls, adding
  // handlers no view owns), run by Install after every view's Install;
  // Owner names it where its handler names clash with another's.
  void AddSetUp(const std::string& Owner, TSetUp Step);
  // A shortcut-bar command that opens no view of its own (TNavButton's
  // Command); a second one of a name raises EComponentError.
  void AddCommand(const std::string& Name, TCommand Command);

  // nullptr when no view is registered for Id.
  TView* Find(int Id) const;
  TView* Find(TViewId Id) const { return Find(ViewNumber(Id)); }
  template <class T>
  T* FindAs(TViewId Id) const {
    return dynamic_cast<T*>(Find(Id));
  }
  // nullptr when no subsystem registered the command.
  const TCommand* Command(const std::string& Name) const;

  // Every view's Install in id order, then the set-up steps in the order
  // they were added. Naming is told before each who installs next ("view 21
  // (Software Search)", a set-up's owner): TViewHost::InstallViews names the
  // owners of the handlers with it.
  void Install(TViewHost& Host, const std::function<void(const std::string& Owner)>& Naming = {});
  // The main form's broadcasts: every view's LoadSettings, SaveSettings or
  // Resize, in id order.
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store);
  void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store);
  void Resize(TViewHost& Host);

 private:
  struct TNamedSetUp {
    std::string Owner;
    TSetUp Step;
  };
  std::array<std::unique_ptr<TView>, ViewCount> FViews;
  std::vector<TNamedSetUp> FSetUps;
  std::map<std::string, TCommand> FCommands;
};
