// One table of report lists for every output: each case with what the
// HTML page's rows, the XML document (as XMLDump writes it) and the
// spreadsheet's rows must hold. Shared by the native test of the HTML
// page and the Windows test of the XML and spreadsheet outputs.
#pragma once

#include <string>
#include <vector>

struct TReportCase {
  const char* Name;
  std::vector<std::string> Lines;
  // The table rows of the HTML page, in order.
  std::vector<std::string> HTMLRows;
  // The document element's children: "Name section=Title" for a section,
  // "  data item=Key text=Value" for its entries (one more indent), and
  // "data item=... text=..." for entries outside any section.
  std::vector<std::string> XML;
  // The spreadsheet from row 1, column 1.
  std::vector<std::vector<std::string>> Cells;
};

inline const std::vector<TReportCase>& ReportCases() {
  static const std::string controlByte = std::string("Index:01Second Alarm = 1 (hex:01 chr:") + '\x01';
  static const std::vector<TReportCase> cases = {
      {"empty", {}, {}, {}, {}},
      {"title",
       {"[A B]"},
       {"<tr><td>A B</td><td>&nbsp;</td><td>&nbsp;</td></tr>"},
       {"AB section=A B"},
       {{"Subject", "Category", "Value"}, {}, {"A B"}}},
      {"empty_value",
       {"[S]", "k="},
       {"<tr><td>S</td><td>&nbsp;</td><td>&nbsp;</td></tr>", "<tr><td>&nbsp;</td><td>k</td><td></td></tr>"},
       {"S section=S", "  data item=k text="},
       {{"Subject", "Category", "Value"}, {}, {"S"}, {"", "k", ""}}},
      {"two_equals",
       {"[S]", "a=b=c"},
       {"<tr><td>S</td><td>&nbsp;</td><td>&nbsp;</td></tr>", "<tr><td>&nbsp;</td><td>a</td><td>b=c</td></tr>"},
       {"S section=S", "  data item=a text=b=c"},
       {{"Subject", "Category", "Value"}, {}, {"S"}, {"", "a", "b=c"}}},
      {"no_equals",
       {"[S]", "a line without a sign"},
       {"<tr><td>S</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>&nbsp;</td><td></td><td>a line without a sign</td></tr>"},
       {"S section=S", "  data item= text=a line without a sign"},
       {{"Subject", "Category", "Value"}, {}, {"S"}, {"", "", "a line without a sign"}}},
      {"title_line_first",
       {"My Report", "", "[CPU]", "Count=1", "", "[CPU Cache]", "Level 2=512"},
       {"<tr><td>&nbsp;</td><td></td><td>My Report</td></tr>",
        "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>CPU</td><td>&nbsp;</td><td>&nbsp;</td></tr>", "<tr><td>&nbsp;</td><td>Count</td><td>1</td></tr>",
        "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>CPU Cache</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>&nbsp;</td><td>Level 2</td><td>512</td></tr>"},
       {"data item= text=My Report", "CPU section=CPU", "  data item=Count text=1", "CPUCache section=CPU Cache",
        "  data item=Level 2 text=512"},
       // Empty lines use no row.
       {{"Subject", "Category", "Value"}, {}, {"", "", "My Report"}, {"CPU"}, {"", "Count", "1"}, {"CPU Cache"},
        {"", "Level 2", "512"}}},
      {"markup",
       {"[Std(PS/2) <b>]", "<key&\"x\">=<v>&amp;\"q\"", "[DiskC:]", "URL=http://h/?a=1&b=<2>"},
       {"<tr><td>Std(PS/2) &lt;b&gt;</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>&nbsp;</td><td>&lt;key&amp;&quot;x&quot;&gt;</td><td>&lt;v&gt;&amp;amp;&quot;q&quot;</td></tr>",
        "<tr><td>DiskC:</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>&nbsp;</td><td>URL</td><td>http://h/?a=1&amp;b=&lt;2&gt;</td></tr>"},
       {"Std_PS_2__b_ section=Std(PS/2) <b>", "  data item=<key&\"x\"> text=<v>&amp;\"q\"", "DiskC_ section=DiskC:",
        "  data item=URL text=http://h/?a=1&b=<2>"},
       {{"Subject", "Category", "Value"}, {}, {"Std(PS/2) <b>"}, {"", "<key&\"x\">", "<v>&amp;\"q\""}, {"DiskC:"},
        {"", "URL", "http://h/?a=1&b=<2>"}}},
      {"control_byte",
       {"[CMOS Values]", controlByte},
       {"<tr><td>CMOS Values</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>&nbsp;</td><td>Index:01Second Alarm </td><td> 1 (hex:01 chr:?</td></tr>"},
       {"CMOSValues section=CMOS Values", "  data item=Index:01Second Alarm  text= 1 (hex:01 chr:?"},
       {{"Subject", "Category", "Value"}, {}, {"CMOS Values"}, {"", "Index:01Second Alarm ", " 1 (hex:01 chr:\x01"}}},
      {"digit_title_twice",
       {"[1394 Bus]", "x=1", "", "[1394 Bus]", "y=2"},
       {"<tr><td>1394 Bus</td><td>&nbsp;</td><td>&nbsp;</td></tr>", "<tr><td>&nbsp;</td><td>x</td><td>1</td></tr>",
        "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
        "<tr><td>1394 Bus</td><td>&nbsp;</td><td>&nbsp;</td></tr>", "<tr><td>&nbsp;</td><td>y</td><td>2</td></tr>"},
       {"_1394Bus section=1394 Bus", "  data item=x text=1", "_1394Bus section=1394 Bus", "  data item=y text=2"},
       {{"Subject", "Category", "Value"}, {}, {"1394 Bus"}, {"", "x", "1"}, {"1394 Bus"}, {"", "y", "2"}}},
  };
  return cases;
}
