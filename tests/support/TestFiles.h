// Scratch files and folders of the Windows tests.
#pragma once

#include <cstddef>
#include <string>

// Path with Size bytes of "x", its folders made as needed.
void MakeTestFile(const std::string& Path, size_t Size);
// Folder (with or without its trailing "\") and everything in it, read-only
// files too; nothing when it is not there.
void RemoveTestTree(const std::string& Folder);
