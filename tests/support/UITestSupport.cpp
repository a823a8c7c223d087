#include "tests/support/UITestSupport.h"

#include "ui/Classes.h"
#include "ui/Forms.h"

void Pump(int Times) {
  for (int i = 0; i < Times; ++i) {
    Application->ProcessMessages();
    Sleep(1);
  }
}

void PumpFor(DWORD Ms) {
  const DWORD Start = GetTickCount();
  while (GetTickCount() - Start < Ms) {
    Application->ProcessMessages();
    Sleep(10);
  }
}

TBoxRecorder::TBoxRecorder(int QuestionAnswer) : Answer(QuestionAnswer) {
  FOld = SetMessageBoxSink([this](HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags) {
    Boxes.push_back({Owner, Text, Caption, Flags});
    const UINT Buttons = Flags & MB_TYPEMASK;
    return Buttons == MB_YESNO || Buttons == MB_YESNOCANCEL ? Answer : IDOK;
  });
}

TBoxRecorder::~TBoxRecorder() { SetMessageBoxSink(FOld); }

std::vector<std::string> TBoxRecorder::Texts() const {
  std::vector<std::string> Result;
  for (const TBox& Box : Boxes) Result.push_back(Box.Text);
  return Result;
}

const TBoxRecorder::TBox* TBoxRecorder::Find(const std::string& Text) const {
  for (const TBox& Box : Boxes)
    if (Box.Text.rfind(Text, 0) == 0) return &Box;
  return nullptr;
}

void TUIClassesTest::SetUpTestSuite() { RegisterUIComponentClasses(); }
