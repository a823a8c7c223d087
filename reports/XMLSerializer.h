// The XML output: TXMLSerializer builds the report list as a document of
// the system's XML DOM (MSXML through COM) and saves it.
//
//   <?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>
//   <ProbewiseXPReport>
//     <CPU section="CPU">
//       <data item="Count">1</data>
//     </CPU>
//     <CPUCache section="CPU Cache"> ...
//
// One element per section, named after its title (made a valid name,
// XMLElementName) with the title unchanged in "section"; one "data"
// element per entry. Lines before the first section (a custom report's
// title) are "data" elements of the document element. Control characters
// that XML cannot hold are replaced (XMLSafeText), so the file always
// parses.
#pragma once

#include <string>

#include "rtl/Component.h"
#include "rtl/Errors.h"
#include "rtl/WinScope.h"

class TStrings;
struct IXMLDOMDocument;
struct IXMLDOMNode;

// No XML DOM, a document that refuses a change, or a file not written.
PRBW_EXCEPTION(EXMLSerializerError, Exception);

class TXMLSerializer : public TComponent {
 public:
  // A new document of version "1.0", encoding "ISO-8859-1", standalone
  // "yes", with the document element "ProbewiseXPReport". Raises
  // EXMLSerializerError when the system has no XML DOM.
  explicit TXMLSerializer(TComponent* AOwner);
  ~TXMLSerializer() override;
  PRBW_CLASS(TXMLSerializer)

  // The document as text, one line per line of the saved file.
  void GetXMLText(TStrings& Lines) const;
  // Replaces the document by the text; raises EXMLSerializerError when it
  // does not parse.
  void SetXMLText(const TStrings& Lines);

  const std::string& Filename() const { return FFilename; }
  void SetFilename(const std::string& Value) { FFilename = Value; }

  // The declaration's values.
  const std::string& Encoding() const { return FEncoding; }
  void SetEncoding(const std::string& Value);
  const std::string& Standalone() const { return FStandalone; }
  void SetStandalone(const std::string& Value);
  const std::string& Version() const { return FVersion; }
  void SetVersion(const std::string& Value);

  // Adds the report's elements and saves the document to Filename. An
  // empty report does nothing and writes no file. Raises
  // EXMLSerializerError when the document refuses an element or the file
  // cannot be written (the earlier file then stays as it was).
  void Serialize(const TStrings& Report);

  // Writes the document to Filename, replacing an earlier file only once
  // the new one is whole; false on any error (LastError says which).
  bool SaveToFile();
  const std::string& LastError() const { return FLastError; }

 private:
  // The document's bytes as its save writes them, in its encoding.
  std::string SavedBytes() const;
  void NewDocument();
  void WriteDeclaration();
  // Appends Child to Parent, indented as Level (the document element is 0).
  void AddIndented(IXMLDOMNode* Parent, IXMLDOMNode* Child, int Level);
  IXMLDOMNode* NewElement(const std::string& Name);

  // COM stays initialised until the document is released.
  TComScope FCom;
  TComPtr<IXMLDOMDocument> FDocument;
  std::string FFilename;
  std::string FVersion = "1.0", FEncoding = "ISO-8859-1", FStandalone = "yes";
  std::string FLastError;
};

// Writes Report as an XML document to FileName; a report without lines
// writes nothing. Raises EXMLSerializerError (see Serialize).
void WriteXMLReport(const TStrings& Report, const std::string& FileName);
