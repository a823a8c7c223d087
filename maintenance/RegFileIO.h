// TRegFileIO: a registry object that exports a key with everything below
// it to a REGEDIT4 .REG file and imports such a file, creating keys as
// needed. The text itself is maintenance/RegFile.h's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Registry.h"
#include "rtl/win32.h"

// An export or import that failed on a registry call: the operation's text,
// ":" and the system's text for the code ("Unable to query key info:Error 5
// : Access denied"); the code stays in ErrorCode.
class ERegFileIOError : public ERegistryException {
 public:
  ERegFileIOError(uint32_t Code, const std::string& Msg);
  const char* ClassName() const override { return "ERegFileIOError"; }
  uint32_t ErrorCode;
};

// The name of a predefined root key ("HKEY_CURRENT_USER"), "" for any other
// key; the root key of a name, nullptr when the name is none.
std::string RegRootName(HKEY Root);
HKEY RegRootKey(const std::string& Name);

// Where an import is: keys of the file handled (written, or skipped for a
// failure) and bytes of it read, of FileSize.
struct TRegImportProgress {
  int64_t KeysDone = 0;
  int64_t BytesRead = 0;
  int64_t FileSize = 0;
};

class TRegFileIO : public TRegistry {
 public:
  using TRegistry::TRegistry;
  PRBW_CLASS(TRegFileIO)

  // Sets the root key (any open key will do) and remembers it for the
  // header names.
  void Connect(HKEY Root);
  // Writes the current key (the root key itself when none is open) with all
  // its subkeys to FileName, through the atomic writer. Prefix names the
  // key in the headers (the registry browser passes the path it shows);
  // empty, the root's name and the current path do. A subkey's header adds
  // its path below the key; parts are joined by single "\". Keys below it
  // that cannot be opened, read for lack of rights, or queried at all (the
  // performance-text pseudo-key) are left out. So is a key or value whose
  // name holds a line break, which no line of the file can carry: the rest
  // is written, then ERegistryException "Unable to export <what>: its name
  // holds a line break" names the first. Any other
  // failure raises ERegFileIOError "Unable to query key info" or "Unable to
  // get value info" after the file has been written with what was read
  // until then.
  void ExportKey(const std::string& FileName, const std::string& Prefix);
  // Reads FileName (TRegFileReader) and creates its keys and writes their
  // values in file order, a key at a time: each is written before the next
  // is read, so a big file is never held whole. A key's values may be
  // written by two threads at once where the registry ends the same as
  // written in order (RegValueSplit). A line the grammar
  // refuses, or a malformed number, stops the import there: what the lines before it gave is
  // written and stays, as the platform's registry editor leaves it, and
  // then its error is raised (nothing is written for a file without its
  // "REGEDIT4" header). A key that cannot be created (its values are
  // written to no other key) or a value that cannot be written does not
  // stop it: the keys of the file are independent, so the rest is
  // written, and then the first such failure is raised instead, naming
  // the file's line (RegImportKeyMessage, RegImportValueMessage):
  // ERegFileIOError when the registry refused the key, ERegistryException
  // for a value, or for a key path or value name beyond the registry's
  // limits, which is not handed to it at all.
  void ImportFile(const std::string& FileName);
  // Called by ImportFile after each key of the file, written or skipped,
  // on its thread (a window pumps its messages here).
  std::function<void(const TRegImportProgress&)> OnImportProgress;
  // Writes a value of any type to the current key; ERegistryException
  // "Unable to set registry data for <Name>" on failure (a long name cut
  // by RegMessageQuote).
  void WriteRawValue(const std::string& Name, uint32_t Type, uint32_t Size, const void* Data);

 private:
  HKEY FConnectedRoot = nullptr;
};
