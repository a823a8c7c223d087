// The test framework, added to either header for the test programs.
#include <gtest/gtest.h>
