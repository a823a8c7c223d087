// Root classes of the class library: TObject and TPersistent.
#pragma once

#include <string>

#include "rtl/Errors.h"

// Declares ClassName() for a class: PRBW_CLASS(TCPU).
#define PRBW_CLASS(NAME) \
  const char* ClassName() const override { return #NAME; }

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  virtual const char* ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
 public:
  PRBW_CLASS(TPersistent)
  // Copies Source into this object; a class that cannot take Source asks
  // Source to assign itself, and when neither can, EConvertError is raised.
  virtual void Assign(const TPersistent& Source) { Source.AssignTo(*this); }

 protected:
  virtual void AssignTo(TPersistent& Dest) const {
    throw EConvertError(std::string("Cannot assign a ") + ClassName() + " to a " + Dest.ClassName());
  }
};
