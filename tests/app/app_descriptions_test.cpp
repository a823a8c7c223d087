// The main form is made from several descriptions: its own and the panel
// descriptions the views load over it. Whether a control can be used is
// said in one of them, or alike in all: a control marked disabled in one
// and enabled in another reads as off to whoever reads that one, and its
// state depends on the order they load in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ui/FormText.h"

namespace {

namespace fs = std::filesystem;

struct TSetting {
  std::string Value;  // "True" or "False"
  std::string Where;  // file and line
};

void Collect(const TDescObject& Object, const std::string& File, std::map<std::string, std::vector<TSetting>>& Out) {
  for (const TDescProperty& p : Object.Properties)
    if (p.Path == "Enabled") Out[Object.Name].push_back({p.Value.Text, File + " line " + std::to_string(p.Line)});
  for (const TDescObject& child : Object.Children) Collect(child, File, Out);
}

// The source folders (not the tests' own descriptions, not build trees).
std::vector<fs::path> MainFormDescriptions() {
  const fs::path root = fs::path(PRBW_TEST_DATA).parent_path().parent_path();
  std::vector<fs::path> found;
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name == "tests" || name == "build" || name.front() == '.') continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(top.path()))
      if (e.is_regular_file() && e.path().extension() == ".frm") found.push_back(e.path());
  }
  return found;
}

}  // namespace

TEST(MainFormDescriptions, EachControlIsEnabledOrDisabledInOnePlace) {
  std::map<std::string, std::vector<TSetting>> settings;
  int mainForm = 0;
  for (const fs::path& file : MainFormDescriptions()) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const TDescObject root = ParseFormDescription(text.str(), file.filename().string());
    // Only those loaded into the main form share its controls' names.
    if (root.Name != "PRBWForm") continue;
    ++mainForm;
    Collect(root, file.filename().string(), settings);
  }
  ASSERT_GT(mainForm, 1) << "the main form's description and its views' panels";
  for (const auto& [name, list] : settings) {
    for (const TSetting& s : list) {
      if (s.Value == list.front().Value) continue;
      ADD_FAILURE() << name << " is Enabled = " << list.front().Value << " in " << list.front().Where << " but "
                    << s.Value << " in " << s.Where;
    }
  }
}
