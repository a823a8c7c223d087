#include "rtl/Strings.h"

int Length(const char* S) {
  int n = 0;
  while (S[n]) n++;
  return n;
}
