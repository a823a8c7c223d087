#include "reports/XMLSerializer.h"

#include <memory>

#include "reports/OleAuto.h"
#include "reports/ReportFormats.h"
#include "rtl/AtomicFile.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"

#include <msxml2.h>
#include <objbase.h>

namespace {

class TBStr {
 public:
  explicit TBStr(const std::string& Ansi) {
    const std::wstring w = AnsiToWide(Ansi);
    FValue = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
    if (!FValue) throw EOutOfMemory("Out of memory for the XML document");
  }
  explicit TBStr(const wchar_t* Wide) : FValue(SysAllocString(Wide)) {
    if (!FValue) throw EOutOfMemory("Out of memory for the XML document");
  }
  ~TBStr() { SysFreeString(FValue); }
  TBStr(const TBStr&) = delete;
  TBStr& operator=(const TBStr&) = delete;
  BSTR Get() const { return FValue; }

 private:
  BSTR FValue;
};

void Check(HRESULT Result, const std::string& What) {
  if (FAILED(Result) || Result == S_FALSE)
    throw EXMLSerializerError("The XML document refused " + What + ": " + OleErrorText(FAILED(Result) ? Result : E_FAIL));
}

std::string Spaces(int Count) { return std::string(static_cast<size_t>(Count > 0 ? Count : 0), ' '); }

}  // namespace

TXMLSerializer::TXMLSerializer(TComponent* AOwner) : TComponent(AOwner) { NewDocument(); }

TXMLSerializer::~TXMLSerializer() = default;

void TXMLSerializer::NewDocument() {
  TComPtr<IXMLDOMDocument> document;
  HRESULT hr = E_FAIL;
  for (const wchar_t* progId : {L"Msxml2.DOMDocument.3.0", L"Microsoft.XMLDOM"}) {
    CLSID id;
    if (FAILED(CLSIDFromProgID(progId, &id))) continue;
    hr = CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, document.PutVoid());
    if (SUCCEEDED(hr) && document) break;
  }
  if (!document) throw EXMLSerializerError("The system has no XML document object (MSXML): " + OleErrorText(hr));
  FDocument = std::move(document);
  // The indentation is made of text nodes; they must survive the save.
  FDocument->put_preserveWhiteSpace(VARIANT_TRUE);
  WriteDeclaration();
  TComPtr<IXMLDOMElement> root;
  Check(FDocument->createElement(TBStr(L"ProbewiseXPReport").Get(), root.Put()), "the document element");
  TComPtr<IXMLDOMNode> added;
  Check(FDocument->appendChild(root.Get(), added.Put()), "the document element");
}

void TXMLSerializer::WriteDeclaration() {
  const std::string data =
      "version=\"" + FVersion + "\" encoding=\"" + FEncoding + "\" standalone=\"" + FStandalone + "\"";
  TComPtr<IXMLDOMProcessingInstruction> declaration;
  Check(FDocument->createProcessingInstruction(TBStr(L"xml").Get(), TBStr(data).Get(), declaration.Put()),
        "the declaration");
  TComPtr<IXMLDOMNode> first;
  FDocument->get_firstChild(first.Put());
  bool replace = false;
  if (first) {
    DOMNodeType type = NODE_INVALID;
    first->get_nodeType(&type);
    replace = type == NODE_PROCESSING_INSTRUCTION;
  }
  TComPtr<IXMLDOMNode> added;
  if (replace) {
    Check(FDocument->replaceChild(declaration.Get(), first.Get(), added.Put()), "the declaration");
  } else if (first) {
    VARIANT before;
    VariantInit(&before);
    before.vt = VT_UNKNOWN;
    before.punkVal = first.Get();
    Check(FDocument->insertBefore(declaration.Get(), before, added.Put()), "the declaration");
  } else {
    Check(FDocument->appendChild(declaration.Get(), added.Put()), "the declaration");
  }
}

void TXMLSerializer::SetEncoding(const std::string& Value) {
  FEncoding = Value;
  WriteDeclaration();
}

void TXMLSerializer::SetStandalone(const std::string& Value) {
  FStandalone = Value;
  WriteDeclaration();
}

void TXMLSerializer::SetVersion(const std::string& Value) {
  FVersion = Value;
  WriteDeclaration();
}

IXMLDOMNode* TXMLSerializer::NewElement(const std::string& Name) {
  IXMLDOMElement* element = nullptr;
  Check(FDocument->createElement(TBStr(Name).Get(), &element), "the element \"" + Name + "\"");
  return element;
}

void TXMLSerializer::AddIndented(IXMLDOMNode* Parent, IXMLDOMNode* Child, int Level) {
  // Every child on a line of its own, two blanks deeper than its parent;
  // the parent's closing tag on a line of its own after the last one.
  TComPtr<IXMLDOMNode> last;
  Parent->get_lastChild(last.Put());
  bool closingThere = false;
  if (last) {
    DOMNodeType type = NODE_INVALID;
    last->get_nodeType(&type);
    closingThere = type == NODE_TEXT;
  }
  TComPtr<IXMLDOMText> indent;
  Check(FDocument->createTextNode(TBStr("\r\n" + Spaces(2 * (Level + 1))).Get(), indent.Put()), "an indentation");
  TComPtr<IXMLDOMNode> added;
  if (closingThere) {
    VARIANT before;
    VariantInit(&before);
    before.vt = VT_UNKNOWN;
    before.punkVal = last.Get();
    // The child first: an indentation put straight before the closing
    // text would be merged into it by some DOMs.
    Check(Parent->insertBefore(Child, before, added.Put()), "an element");
    VARIANT beforeChild;
    VariantInit(&beforeChild);
    beforeChild.vt = VT_UNKNOWN;
    beforeChild.punkVal = Child;
    Check(Parent->insertBefore(indent.Get(), beforeChild, added.Put()), "an indentation");
  } else {
    Check(Parent->appendChild(indent.Get(), added.Put()), "an indentation");
    Check(Parent->appendChild(Child, added.Put()), "an element");
    TComPtr<IXMLDOMText> closing;
    Check(FDocument->createTextNode(TBStr("\r\n" + Spaces(2 * Level)).Get(), closing.Put()), "an indentation");
    Check(Parent->appendChild(closing.Get(), added.Put()), "an indentation");
  }
}

void TXMLSerializer::Serialize(const TStrings& Report) {
  if (Report.Count() == 0) return;
  TComPtr<IXMLDOMElement> root;
  Check(FDocument->get_documentElement(root.Put()), "the document element");
  TComPtr<IXMLDOMNode> rootNode;
  Check(root->QueryInterface(IID_IXMLDOMNode, rootNode.PutVoid()), "the document element");
  TComPtr<IXMLDOMElement> section;

  auto setAttribute = [](IXMLDOMElement* Element, const wchar_t* Name, const std::string& Value) {
    TBStr text(XMLSafeText(Value));
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = text.Get();
    Check(Element->setAttribute(TBStr(Name).Get(), v), "an attribute");
  };

  for (int i = 0; i < Report.Count(); ++i) {
    const TReportLine line = SplitReportLine(Report[i]);
    switch (line.Kind) {
      case TReportLineKind::Empty: break;
      case TReportLineKind::Title: {
        const TComPtr<IXMLDOMNode> node(NewElement(XMLElementName(line.Title)));
        section.Reset();
        Check(node->QueryInterface(IID_IXMLDOMElement, section.PutVoid()), "an element");
        setAttribute(section.Get(), L"section", line.Title);
        AddIndented(rootNode.Get(), node.Get(), 0);
        break;
      }
      case TReportLineKind::Entry: {
        const TComPtr<IXMLDOMNode> node(NewElement("data"));
        TComPtr<IXMLDOMElement> data;
        Check(node->QueryInterface(IID_IXMLDOMElement, data.PutVoid()), "an element");
        setAttribute(data.Get(), L"item", line.Key);
        if (!line.Value.empty()) Check(data->put_text(TBStr(XMLSafeText(line.Value)).Get()), "a value");
        if (section) {
          TComPtr<IXMLDOMNode> parent;
          Check(section->QueryInterface(IID_IXMLDOMNode, parent.PutVoid()), "an element");
          AddIndented(parent.Get(), node.Get(), 1);
        } else {
          AddIndented(rootNode.Get(), node.Get(), 0);
        }
        break;
      }
    }
  }
  if (!SaveToFile()) throw EXMLSerializerError(FLastError);
}

std::string TXMLSerializer::SavedBytes() const {
  TComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) || !stream)
    throw EOutOfMemory("Out of memory for the XML document");
  VARIANT target;
  VariantInit(&target);
  target.vt = VT_UNKNOWN;
  target.punkVal = stream.Get();
  Check(FDocument->save(target), "to be saved");
  HGLOBAL memory = nullptr;
  STATSTG stat{};
  if (FAILED(GetHGlobalFromStream(stream.Get(), &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
    throw EXMLSerializerError("The XML document's text cannot be read");
  const size_t size = static_cast<size_t>(stat.cbSize.QuadPart);
  std::string bytes;
  if (size) {
    const char* p = static_cast<const char*>(GlobalLock(memory));
    if (!p) throw EXMLSerializerError("The XML document's text cannot be read");
    bytes.assign(p, size);
    GlobalUnlock(memory);
  }
  return bytes;
}

bool TXMLSerializer::SaveToFile() {
  FLastError.clear();
  try {
    const std::string bytes = SavedBytes();
    WriteFileAtomic(FFilename, [&bytes](TStream& Stream) {
      Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    });
    return true;
  } catch (const std::exception& E) {
    FLastError = E.what();
    return false;
  }
}

void TXMLSerializer::GetXMLText(TStrings& Lines) const { Lines.SetText(SavedBytes()); }

void TXMLSerializer::SetXMLText(const TStrings& Lines) {
  VARIANT_BOOL loaded = VARIANT_FALSE;
  const HRESULT hr = FDocument->loadXML(TBStr(Lines.Text()).Get(), &loaded);
  if (FAILED(hr) || loaded != VARIANT_TRUE) {
    std::string reason;
    TComPtr<IXMLDOMParseError> error;
    if (SUCCEEDED(FDocument->get_parseError(error.Put())) && error) {
      BSTR text = nullptr;
      if (SUCCEEDED(error->get_reason(&text)) && text) reason = Trim(WideToAnsi(text, -1));
      SysFreeString(text);
    }
    throw EXMLSerializerError("The XML text does not parse" + (reason.empty() ? std::string() : ": " + reason));
  }
  // The new text's own declaration, when it has one.
  TComPtr<IXMLDOMNode> first;
  FDocument->get_firstChild(first.Put());
  if (!first) return;
  TComPtr<IXMLDOMProcessingInstruction> declaration;
  if (FAILED(first->QueryInterface(IID_IXMLDOMProcessingInstruction, declaration.PutVoid())) || !declaration) return;
  BSTR data = nullptr;
  if (SUCCEEDED(declaration->get_data(&data)) && data) {
    const std::string text = WideToAnsi(data, -1);
    FVersion = XMLDeclarationValue(text, "version");
    FEncoding = XMLDeclarationValue(text, "encoding");
    FStandalone = XMLDeclarationValue(text, "standalone");
  }
  SysFreeString(data);
}

void WriteXMLReport(const TStrings& Report, const std::string& FileName) {
  if (Report.Count() == 0) return;
  std::unique_ptr<TXMLSerializer> serializer = std::make_unique<TXMLSerializer>(nullptr);
  serializer->SetFilename(FileName);
  serializer->Serialize(Report);
}
