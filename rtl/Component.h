// TComponent: named objects owned by an owner that frees them, with free
// notification for references between components.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/Properties.h"

PRBW_EXCEPTION(EComponentError, Exception);

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  PRBW_CLASS(TComponent)

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // Raises EListError for an index out of range.
  TComponent* Components(int Index) const;
  // Index of this component in its owner's list, -1 without owner.
  int ComponentIndex() const;

  const std::string& Name() const { return FName; }
  // Names are identifiers, unique (without regard to case) among the
  // components of one owner; an empty name is always allowed.
  virtual void SetName(const std::string& NewName);

  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }

  // The owned component of that name, without regard to case; nullptr when none.
  TComponent* FindComponent(const std::string& AName) const;

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, the last created first.
  void DestroyComponents();

  // AComponent is told (Notification opRemove) when this component is freed,
  // and this one when AComponent is freed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  bool Destroying() const { return FDestroying; }

  // Runs while the object is still whole, before the destructors: Free and
  // the owner's DestroyComponents call it (forms fire OnDestroy here).
  virtual void BeforeDestruction() {}
  // BeforeDestruction, then delete.
  void Free() {
    BeforeDestruction();
    delete this;
  }
  // Where a description puts a child object: controls take it as their
  // parent, menu items as their menu. The default ignores it.
  virtual void SetParentComponent(TComponent* Value) {}
  // Called for each component of a description once the whole description
  // is read (references resolved), before the form's OnCreate.
  virtual void Loaded() {}
  // Whether the component sits in a parent (controls, menu items) and
  // which; components without one answer false and nullptr.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }

  // Published properties (Name, Tag); each class with its own overrides
  // both with its table, whose parent is its base class's table.
  virtual const TPropertyTable* PropertyTable() const { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

 protected:
  // Called for components inserted into or removed from this owner and for
  // components freed that this one asked to be notified of.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 private:
  void RemoveNotification(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  std::string FName;
  intptr_t FTag = 0;
  bool FDestroying = false;
};

// True for a Pascal-style identifier: a letter or "_", then letters, digits or "_".
bool IsValidIdent(const std::string& Ident);

// Shows an exception that escaped a handler the system called (a timer's,
// a thread's end) and must go no further: called inside the catch block.
// The user interface puts its one way of showing failures here while the
// application exists; unset, the failure is only dropped.
extern void (*ApplicationHandleException)();
