// The HTML, XML and spreadsheet writers under Wine, on the one table of
// report lists. The XML document is read back through the system's DOM
// and compared element by element; every file is left in PRBW_REPORTS_OUT
// for the script that runs this test, which then has xmllint parse the
// HTML and XML files and ssconvert read the workbooks (with the cells
// expected, written here as .json).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ReportCases.h"
#include "reports/ExcelReport.h"
#include "reports/HTMLReport.h"
#include "reports/OleAuto.h"
#include "reports/XMLSerializer.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/win32.h"

#include <msxml2.h>

namespace {

std::string OutFolder() {
  const char* out = std::getenv("PRBW_REPORTS_OUT");
  std::string folder = out && *out ? out : GetTempPath() + "prbw_reports_out";
  if (folder.back() != '\\') folder += '\\';
  ForceDirectories(folder);
  return folder;
}

std::string ReadAll(const std::string& FileName) {
  TMemoryStream m;
  m.LoadFromFile(FileName);
  return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
}

void Fill(TStringList& List, const std::vector<std::string>& Lines) {
  List.Clear();
  for (const std::string& l : Lines) List.Add(l);
}

std::string Narrow(BSTR Text) { return Text ? WideToAnsi(Text, static_cast<int>(SysStringLen(Text))) : ""; }

std::string Attribute(IXMLDOMElement* Element, const wchar_t* Name) {
  VARIANT v;
  VariantInit(&v);
  BSTR name = SysAllocString(Name);
  std::string text;
  if (Element->getAttribute(name, &v) == S_OK && v.vt == VT_BSTR) text = Narrow(v.bstrVal);
  SysFreeString(name);
  VariantClear(&v);
  return text;
}

// The text nodes of a node, joined, as they are (no trimming).
std::string OwnText(IXMLDOMNode* Node) {
  std::string text;
  IXMLDOMNode* child = nullptr;
  Node->get_firstChild(&child);
  while (child) {
    DOMNodeType type;
    child->get_nodeType(&type);
    if (type == NODE_TEXT) {
      VARIANT v;
      VariantInit(&v);
      child->get_nodeValue(&v);
      if (v.vt == VT_BSTR) text += Narrow(v.bstrVal);
      VariantClear(&v);
    }
    IXMLDOMNode* next = nullptr;
    child->get_nextSibling(&next);
    child->Release();
    child = next;
  }
  return text;
}

// The elements under Node as the case table writes them.
void DumpElements(IXMLDOMNode* Node, const std::string& Indent, std::vector<std::string>& Out) {
  IXMLDOMNode* child = nullptr;
  Node->get_firstChild(&child);
  while (child) {
    DOMNodeType type;
    child->get_nodeType(&type);
    if (type == NODE_ELEMENT) {
      IXMLDOMElement* e = nullptr;
      child->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&e));
      BSTR name = nullptr;
      e->get_tagName(&name);
      const std::string tag = Narrow(name);
      SysFreeString(name);
      if (tag == "data") {
        Out.push_back(Indent + "data item=" + Attribute(e, L"item") + " text=" + OwnText(child));
      } else {
        Out.push_back(Indent + tag + " section=" + Attribute(e, L"section"));
        DumpElements(child, Indent + "  ", Out);
      }
      e->Release();
    }
    IXMLDOMNode* next = nullptr;
    child->get_nextSibling(&next);
    child->Release();
    child = next;
  }
}

// The document element's name and what is under it, read by the system's
// DOM; "" and nothing when the file does not load.
std::string LoadXML(const std::string& FileName, std::vector<std::string>& Elements) {
  IXMLDOMDocument* doc = nullptr;
  CLSID id;
  if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &id)) ||
      FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, reinterpret_cast<void**>(&doc))))
    return "";
  doc->put_async(VARIANT_FALSE);
  doc->put_preserveWhiteSpace(VARIANT_TRUE);
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  const std::wstring wide = AnsiToWide(FileName);
  source.bstrVal = SysAllocString(wide.c_str());
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->load(source, &ok);
  VariantClear(&source);
  std::string rootName;
  IXMLDOMElement* root = nullptr;
  if (ok == VARIANT_TRUE && doc->get_documentElement(&root) == S_OK && root) {
    BSTR name = nullptr;
    root->get_tagName(&name);
    rootName = Narrow(name);
    SysFreeString(name);
    IXMLDOMNode* node = nullptr;
    root->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    DumpElements(node, "", Elements);
    node->Release();
    root->Release();
  }
  doc->Release();
  return rootName;
}

// The cells the readers must find, for the script's checker.
std::string ExpectedJson(const std::vector<std::vector<std::string>>& Rows) {
  auto quoted = [](const std::string& Text) {
    std::string q = "\"";
    for (const char c : Text) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        q += '\\';
        q += c;
      } else if (u < 0x20) {
        char buffer[8];
        wsprintfA(buffer, "\\u%04x", u);
        q += buffer;
      } else {
        q += c;  // the cases are ASCII
      }
    }
    return q + "\"";
  };
  // One sheet: the workbook holds the sheet the export added.
  std::string json = "{\"sheets\": [{\"name\": \"Sheet1\", \"rows\": [";
  for (size_t r = 0; r < Rows.size(); ++r) {
    json += r ? ", [" : "[";
    for (size_t c = 0; c < Rows[r].size(); ++c) json += (c ? ", " : "") + quoted(Rows[r][c]);
    json += "]";
  }
  return json + "]}]}\n";
}

bool SpreadsheetServerRegistered() {
  CLSID id;
  return SUCCEEDED(CLSIDFromProgID(L"Excel.Application", &id));
}

class ReportWriters : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitialize(nullptr); }
  static void TearDownTestSuite() { CoUninitialize(); }
  std::string Out = OutFolder();
};

TEST_F(ReportWriters, EveryCaseThroughEveryWriter) {
  const bool spreadsheet = SpreadsheetServerRegistered();
  if (!spreadsheet) std::printf("note: no \"Excel.Application\" registered; workbooks not written\n");
  TStringList report;
  for (const TReportCase& c : ReportCases()) {
    SCOPED_TRACE(c.Name);
    Fill(report, c.Lines);
    const std::string base = Out + c.Name;
    for (const char* ext : {".htm", ".xml", ".xls", ".json"}) DeleteFileA((base + ext).c_str());
    WriteHTMLReport(report, base + ".htm");
    WriteXMLReport(report, base + ".xml");
    if (spreadsheet) WriteExcelReport(report, base + ".xls");
    if (c.Lines.empty()) {
      for (const char* ext : {".htm", ".xml", ".xls"})
        EXPECT_FALSE(FileExists(base + ext)) << ext << ": an empty report writes no file";
      continue;
    }
    ASSERT_TRUE(FileExists(base + ".htm"));
    ASSERT_TRUE(FileExists(base + ".xml"));
    std::vector<std::string> elements;
    EXPECT_EQ(LoadXML(base + ".xml", elements), "ProbewiseXPReport");
    EXPECT_EQ(elements, c.XML);
    if (spreadsheet) {
      ASSERT_TRUE(FileExists(base + ".xls"));
      TStringList json;
      json.Add(ExpectedJson(c.Cells));
      json.SaveToFile(base + ".json");
    }
  }
}

TEST_F(ReportWriters, XMLDeclarationAndIndentation) {
  TStringList report;
  Fill(report, {"[CPU]", "Count=1", "Vendor=GenuineIntel"});
  const std::string file = Out + "layout.xml";
  WriteXMLReport(report, file);
  TStringList lines;
  lines.SetText(ReadAll(file));
  ASSERT_GE(lines.Count(), 6);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>");
  EXPECT_EQ(lines[1], "<ProbewiseXPReport>");
  EXPECT_EQ(lines[2], "  <CPU section=\"CPU\">");
  EXPECT_EQ(lines[3], "    <data item=\"Count\">1</data>");
  EXPECT_EQ(lines[4], "    <data item=\"Vendor\">GenuineIntel</data>");
  EXPECT_EQ(lines[5], "  </CPU>");
  EXPECT_EQ(lines[6], "</ProbewiseXPReport>");
}

TEST_F(ReportWriters, XMLKeepsTextsOfTheCodePage) {
  // ANSI text above 0x7F: Latin-1 letters as they are, the code page's
  // other characters as character references, read back the same.
  TStringList report;
  Fill(report, {"[Caf\xE9]", "Name=Studio\xAE \x99 \x80 \xE9"});
  const std::string file = Out + "codepage.xml";
  WriteXMLReport(report, file);
  std::vector<std::string> elements;
  EXPECT_EQ(LoadXML(file, elements), "ProbewiseXPReport");
  const std::vector<std::string> want = {"Caf_ section=Caf\xE9", "  data item=Name text=Studio\xAE \x99 \x80 \xE9"};
  EXPECT_EQ(elements, want);
}

TEST_F(ReportWriters, SerializerProperties) {
  TXMLSerializer s(nullptr);
  EXPECT_EQ(s.Version(), "1.0");
  EXPECT_EQ(s.Encoding(), "ISO-8859-1");
  EXPECT_EQ(s.Standalone(), "yes");
  s.SetEncoding("windows-1252");
  s.SetStandalone("no");
  TStringList text;
  s.GetXMLText(text);
  ASSERT_GE(text.Count(), 2);
  EXPECT_EQ(text[0], "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"no\"?>");

  TStringList other;
  other.Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  other.Add("<Other><x/></Other>");
  s.SetXMLText(other);
  EXPECT_EQ(s.Encoding(), "UTF-8");
  EXPECT_EQ(s.Standalone(), "");
  TStringList bad;
  bad.Add("<Other><x></Other>");
  EXPECT_THROW(s.SetXMLText(bad), EXMLSerializerError);
}

TEST_F(ReportWriters, AFileThatCannotBeWrittenRaisesAndNamesIt) {
  TStringList report;
  Fill(report, {"[CPU]", "Count=1"});
  const std::string missing = Out + "no\\such\\folder\\";
  struct Case {
    const char* Writer;
    void (*Write)(const TStrings&, const std::string&);
  } cases[] = {{"HTML", WriteHTMLReport}, {"XML", WriteXMLReport}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Writer);
    try {
      c.Write(report, missing + "r.out");
      ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      EXPECT_NE(E.Message.find("r.out"), std::string::npos) << E.Message;
    }
    EXPECT_FALSE(DirectoryExists(Out + "no"));
  }

  // The serializer's own answer is false, with the reason.
  TXMLSerializer s(nullptr);
  s.SetFilename(missing + "r.xml");
  EXPECT_FALSE(s.SaveToFile());
  EXPECT_NE(s.LastError().find("r.xml"), std::string::npos) << s.LastError();
}

TEST_F(ReportWriters, NoSpreadsheetApplication) {
  // A ProgID nobody registers stands for a machine without the
  // application: a clear error naming it, and no file.
  TStringList report;
  const std::string file = Out + "none.xls";
  DeleteFileA(file.c_str());
  WriteExcelReport(report, file, "Probewise.NoSuchApplication");  // empty: nothing started
  Fill(report, {"[CPU]", "Count=1"});
  try {
    WriteExcelReport(report, file, "Probewise.NoSuchApplication");
    ADD_FAILURE() << "no error";
  } catch (const EOleSysError& E) {
    EXPECT_NE(E.Message.find("\"Probewise.NoSuchApplication\""), std::string::npos) << E.Message;
  }
  EXPECT_FALSE(FileExists(file));
}

TEST_F(ReportWriters, TheSpreadsheetApplicationIsReleased) {
  if (!SpreadsheetServerRegistered()) GTEST_SKIP() << "no \"Excel.Application\" registered";
  TStringList report;
  Fill(report, {"[CPU]", "Count=1"});
  const std::string file = Out + "released.xls";
  WriteExcelReport(report, file);
  ASSERT_TRUE(FileExists(file));
  TStringList json;
  json.Add(ExpectedJson({{"Subject", "Category", "Value"}, {}, {"CPU"}, {"", "Count", "1"}}));
  json.SaveToFile(Out + "released.json");
  // An in-process server with no object left alive may be unloaded: every
  // object the export was given went back, the application included.
  HMODULE server = GetModuleHandleA("prbw_xlserver.dll");
  if (!server) GTEST_SKIP() << "the registered server is not ours";
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void*>(GetProcAddress(server, "DllCanUnloadNow")));
  ASSERT_NE(canUnload, nullptr);
  EXPECT_EQ(canUnload(), S_OK);
}

}  // namespace
