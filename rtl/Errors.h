// Exception classes of the runtime library. Every error the program raises
// derives from Exception, carries a Message and names its class.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  virtual const char* ClassName() const { return "Exception"; }
  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
};

// Declares an exception class NAME deriving from BASE with the same
// constructors and its own class name.
#define PRBW_EXCEPTION(NAME, BASE)                                 \
  class NAME : public BASE {                                       \
   public:                                                         \
    using BASE::BASE;                                              \
    const char* ClassName() const override { return #NAME; }       \
  }

PRBW_EXCEPTION(EConvertError, Exception);
PRBW_EXCEPTION(EListError, Exception);
PRBW_EXCEPTION(EStringListError, EListError);
PRBW_EXCEPTION(EIntError, Exception);
PRBW_EXCEPTION(EIntOverflow, EIntError);
PRBW_EXCEPTION(ERangeError, EIntError);
PRBW_EXCEPTION(EDivByZero, EIntError);
PRBW_EXCEPTION(EOutOfMemory, Exception);
PRBW_EXCEPTION(EStreamError, Exception);
PRBW_EXCEPTION(EReadError, EStreamError);
PRBW_EXCEPTION(EWriteError, EStreamError);
PRBW_EXCEPTION(EFOpenError, EStreamError);
PRBW_EXCEPTION(EFCreateError, EStreamError);
PRBW_EXCEPTION(ERegistryException, Exception);
PRBW_EXCEPTION(EInvalidGraphic, Exception);
PRBW_EXCEPTION(EInvalidGraphicOperation, Exception);
PRBW_EXCEPTION(EInvalidOperation, Exception);
PRBW_EXCEPTION(EThread, Exception);
PRBW_EXCEPTION(EOSError, Exception);
PRBW_EXCEPTION(EMathError, Exception);
PRBW_EXCEPTION(EInvalidOp, EMathError);
PRBW_EXCEPTION(EZeroDivide, EMathError);
