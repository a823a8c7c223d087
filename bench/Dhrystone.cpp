#include "bench/Dhrystone.h"

#include <cstring>
#include <memory>

#include "rtl/Errors.h"
#include "rtl/Format.h"

namespace {

enum Enumeration { Ident_1, Ident_2, Ident_3, Ident_4, Ident_5 };
using Str_30 = char[31];

struct Rec_Type {
  Rec_Type* Ptr_Comp;
  Enumeration Discr;
  union {
    struct {
      Enumeration Enum_Comp;
      int Int_Comp;
      Str_30 Str_Comp;
    } var_1;
    struct {
      Enumeration E_Comp_2;
      Str_30 Str_2_Comp;
    } var_2;
    struct {
      char Ch_1_Comp;
      char Ch_2_Comp;
    } var_3;
  } variant;
};

Rec_Type *Ptr_Glob, *Next_Ptr_Glob;
int Int_Glob;
bool Bool_Glob;
char Ch_1_Glob, Ch_2_Glob;
int Arr_1_Glob[50];
int Arr_2_Glob[50][50];

#define DHRY_PROC [[gnu::noinline]]

// The benchmark's own string copy and compare, so that both builds run the
// same code (the C libraries' differ several times in speed).
void CopyStr(Str_30 To, const char (&From)[31]) { std::memcpy(To, From, sizeof(Str_30)); }

int CompareStr(const char* A, const char* B) {
  while (*A && *A == *B) {
    ++A;
    ++B;
  }
  return static_cast<unsigned char>(*A) - static_cast<unsigned char>(*B);
}

DHRY_PROC Enumeration Func_1(char Ch_1_Par_Val, char Ch_2_Par_Val);
DHRY_PROC void Proc_7(int Int_1_Par_Val, int Int_2_Par_Val, int* Int_Par_Ref);

DHRY_PROC bool Func_3(Enumeration Enum_Par_Val) { return Enum_Par_Val == Ident_3; }

DHRY_PROC void Proc_6(Enumeration Enum_Val_Par, Enumeration* Enum_Ref_Par) {
  *Enum_Ref_Par = Enum_Val_Par;
  if (!Func_3(Enum_Val_Par)) *Enum_Ref_Par = Ident_4;
  switch (Enum_Val_Par) {
    case Ident_1: *Enum_Ref_Par = Ident_1; break;
    case Ident_2: *Enum_Ref_Par = Int_Glob > 100 ? Ident_1 : Ident_4; break;
    case Ident_3: *Enum_Ref_Par = Ident_2; break;
    case Ident_4: break;
    case Ident_5: *Enum_Ref_Par = Ident_3; break;
  }
}

DHRY_PROC void Proc_3(Rec_Type** Ptr_Ref_Par) {
  if (Ptr_Glob != nullptr) *Ptr_Ref_Par = Ptr_Glob->Ptr_Comp;
  Proc_7(10, Int_Glob, &Ptr_Glob->variant.var_1.Int_Comp);
}

DHRY_PROC void Proc_1(Rec_Type* Ptr_Val_Par) {
  Rec_Type* Next_Record = Ptr_Val_Par->Ptr_Comp;
  *Ptr_Val_Par->Ptr_Comp = *Ptr_Glob;
  Ptr_Val_Par->variant.var_1.Int_Comp = 5;
  Next_Record->variant.var_1.Int_Comp = Ptr_Val_Par->variant.var_1.Int_Comp;
  Next_Record->Ptr_Comp = Ptr_Val_Par->Ptr_Comp;
  Proc_3(&Next_Record->Ptr_Comp);
  if (Next_Record->Discr == Ident_1) {
    Next_Record->variant.var_1.Int_Comp = 6;
    Proc_6(Ptr_Val_Par->variant.var_1.Enum_Comp, &Next_Record->variant.var_1.Enum_Comp);
    Next_Record->Ptr_Comp = Ptr_Glob->Ptr_Comp;
    Proc_7(Next_Record->variant.var_1.Int_Comp, 10, &Next_Record->variant.var_1.Int_Comp);
  } else {
    *Ptr_Val_Par = *Ptr_Val_Par->Ptr_Comp;
  }
}

DHRY_PROC void Proc_2(int* Int_Par_Ref) {
  int Int_Loc = *Int_Par_Ref + 10;
  Enumeration Enum_Loc = Ident_2;
  do {
    if (Ch_1_Glob == 'A') {
      Int_Loc -= 1;
      *Int_Par_Ref = Int_Loc - Int_Glob;
      Enum_Loc = Ident_1;
    }
  } while (Enum_Loc != Ident_1);
}

DHRY_PROC void Proc_4() {
  const bool Bool_Loc = Ch_1_Glob == 'A';
  Bool_Glob = Bool_Loc | Bool_Glob;
  Ch_2_Glob = 'B';
}

DHRY_PROC void Proc_5() {
  Ch_1_Glob = 'A';
  Bool_Glob = false;
}

DHRY_PROC void Proc_7(int Int_1_Par_Val, int Int_2_Par_Val, int* Int_Par_Ref) {
  const int Int_Loc = Int_1_Par_Val + 2;
  *Int_Par_Ref = Int_2_Par_Val + Int_Loc;
}

DHRY_PROC void Proc_8(int Arr_1_Par_Ref[50], int Arr_2_Par_Ref[50][50], int Int_1_Par_Val, int Int_2_Par_Val) {
  const int Int_Loc = Int_1_Par_Val + 5;
  Arr_1_Par_Ref[Int_Loc] = Int_2_Par_Val;
  Arr_1_Par_Ref[Int_Loc + 1] = Arr_1_Par_Ref[Int_Loc];
  Arr_1_Par_Ref[Int_Loc + 30] = Int_Loc;
  for (int Int_Index = Int_Loc; Int_Index <= Int_Loc + 1; ++Int_Index) Arr_2_Par_Ref[Int_Loc][Int_Index] = Int_Loc;
  Arr_2_Par_Ref[Int_Loc][Int_Loc - 1] += 1;
  Arr_2_Par_Ref[Int_Loc + 20][Int_Loc] = Arr_1_Par_Ref[Int_Loc];
  Int_Glob = 5;
}

DHRY_PROC Enumeration Func_1(char Ch_1_Par_Val, char Ch_2_Par_Val) {
  const char Ch_1_Loc = Ch_1_Par_Val;
  const char Ch_2_Loc = Ch_1_Loc;
  if (Ch_2_Loc != Ch_2_Par_Val) return Ident_1;
  Ch_1_Glob = Ch_1_Loc;
  return Ident_2;
}

DHRY_PROC bool Func_2(const Str_30 Str_1_Par_Ref, const Str_30 Str_2_Par_Ref) {
  int Int_Loc = 2;
  char Ch_Loc = 0;
  while (Int_Loc <= 2)
    if (Func_1(Str_1_Par_Ref[Int_Loc], Str_2_Par_Ref[Int_Loc + 1]) == Ident_1) {
      Ch_Loc = 'A';
      Int_Loc += 1;
    }
  if (Ch_Loc >= 'W' && Ch_Loc < 'Z') Int_Loc = 7;
  if (Ch_Loc == 'R') return true;
  if (CompareStr(Str_1_Par_Ref, Str_2_Par_Ref) > 0) {
    Int_Loc += 7;
    Int_Glob = Int_Loc;
    return true;
  }
  return false;
}

}  // namespace

TDhrystoneResult RunDhrystone(const TBenchOutput& Out, const TMillisecondClock& Clock, uint32_t Runs) {
  // The two records live for this run only.
  auto next = std::make_unique<Rec_Type>();
  auto glob = std::make_unique<Rec_Type>();
  Next_Ptr_Glob = next.get();
  Ptr_Glob = glob.get();
  struct TReset {
    ~TReset() { Ptr_Glob = Next_Ptr_Glob = nullptr; }
  } reset;
  Ptr_Glob->Ptr_Comp = Next_Ptr_Glob;
  Ptr_Glob->Discr = Ident_1;
  Ptr_Glob->variant.var_1.Enum_Comp = Ident_3;
  Ptr_Glob->variant.var_1.Int_Comp = 40;
  CopyStr(Ptr_Glob->variant.var_1.Str_Comp, "DHRYSTONE PROGRAM, SOME STRING");
  Str_30 Str_1_Loc, Str_2_Loc;
  CopyStr(Str_1_Loc, "DHRYSTONE PROGRAM, 1'ST STRING");
  std::memset(Arr_1_Glob, 0, sizeof Arr_1_Glob);
  std::memset(Arr_2_Glob, 0, sizeof Arr_2_Glob);
  Arr_2_Glob[8][7] = 10;
  Int_Glob = 0;
  Bool_Glob = false;
  Ch_1_Glob = Ch_2_Glob = 0;

  Out.Line("");
  Out.Line(BenchDateTimeText() + " Dhrystone Benchmark v2.1");

  int Int_1_Loc = 0, Int_2_Loc = 0, Int_3_Loc = 0;
  Enumeration Enum_Loc = Ident_1;
  const double start = Clock();
  for (uint32_t Run_Index = 1; Run_Index <= Runs; ++Run_Index) {
    Proc_5();
    Proc_4();
    Int_1_Loc = 2;
    Int_2_Loc = 3;
    CopyStr(Str_2_Loc, "DHRYSTONE PROGRAM, 2'ND STRING");
    Enum_Loc = Ident_2;
    Bool_Glob = !Func_2(Str_1_Loc, Str_2_Loc);
    while (Int_1_Loc < Int_2_Loc) {
      Int_3_Loc = 5 * Int_1_Loc - Int_2_Loc;
      Proc_7(Int_1_Loc, Int_2_Loc, &Int_3_Loc);
      Int_1_Loc += 1;
    }
    Proc_8(Arr_1_Glob, Arr_2_Glob, Int_1_Loc, Int_3_Loc);
    Proc_1(Ptr_Glob);
    for (char Ch_Index = 'A'; Ch_Index <= Ch_2_Glob; ++Ch_Index) {
      if (Enum_Loc == Func_1(Ch_Index, 'C')) {
        Proc_6(Ident_1, &Enum_Loc);
        CopyStr(Str_2_Loc, "DHRYSTONE PROGRAM, 3'RD STRING");
        Int_2_Loc = static_cast<int>(Run_Index);
        Int_Glob = static_cast<int>(Run_Index);
      }
    }
    Int_2_Loc = Int_2_Loc * Int_1_Loc;
    Int_1_Loc = Int_2_Loc / Int_3_Loc;
    Int_2_Loc = 7 * (Int_2_Loc - Int_3_Loc) - Int_1_Loc;
    Proc_2(&Int_1_Loc);
    // Every run's stores reach memory and its loads come from it.
    asm volatile("" ::: "memory");
  }
  const double elapsed = Clock() - start;

  TDhrystoneResult r;
  r.Runs = Runs;
  r.ElapsedMs = elapsed;
  r.IntGlob = Int_Glob;
  r.Int1Loc = Int_1_Loc;
  r.Int2Loc = Int_2_Loc;
  r.Int3Loc = Int_3_Loc;
  r.Arr1Glob8 = Arr_1_Glob[8];
  r.Arr2Glob87 = Arr_2_Glob[8][7];
  r.BoolGlob = Bool_Glob;
  r.Ch1Glob = Ch_1_Glob;
  r.Ch2Glob = Ch_2_Glob;
  r.PtrGlobIntComp = Ptr_Glob->variant.var_1.Int_Comp;
  r.NextPtrGlobIntComp = Next_Ptr_Glob->variant.var_1.Int_Comp;
  r.EnumLoc = Enum_Loc;
  r.Str1Loc = Str_1_Loc;
  r.Str2Loc = Str_2_Loc;
  if (!(elapsed > 0)) throw EZeroDivide("Floating point division by zero");
  r.MicrosecondsPerRun = 1000.0L / Runs * elapsed;
  r.PerSecond = 1000.0L / elapsed * Runs;

  Out.Line("Dhrystone test ran " + std::to_string(Runs) + " loops in: " + FormatFloat("0.###", elapsed) +
           " milliseconds");
  Out.Line("Microseconds for one run through Dhrystone: " + Format("%n", r.MicrosecondsPerRun));
  Out.Line("Dhrystones per Second: " + Format("%n", r.PerSecond));
  return r;
}
