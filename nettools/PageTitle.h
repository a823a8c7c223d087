// A page's title read quickly from the first lines of its file, for the
// offline page catalogue's list (no parse of the whole page).
#pragma once

#include <string>
#include <string_view>

// The title in Head, the page's first nine lines joined without their line
// breaks: the text after the first "<title>" (any case) up to the first
// "</title>", or its 18 characters when there is none; "Untitled" when
// there is no "<title>" or the title is blank. Not trimmed otherwise.
std::string HTMLTitleOfText(std::string_view Head);
// The first Count lines of a file joined without their line breaks; reads
// no further than they reach. Raises EFOpenError when it cannot be read.
std::string ReadFirstLinesJoined(const std::string& FileName, int Count);
// HTMLTitleOfText of the file's first nine lines; "File Not Found" when the
// file does not exist.
std::string GetHTMLTitle(const std::string& FileName);

// The catalogue's test of a file found: the upper-cased extension of its
// short (8.3) name or of its long name is ".HTM" or ".HTML".
bool IsWebPageName(std::string_view ShortName, std::string_view LongName);
// Folder and Name with one "\" between them.
std::string WebPagePath(std::string_view Folder, std::string_view Name);
