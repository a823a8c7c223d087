// What the offline page catalogue and the web panel share: the catalogue's
// walker handler, the link tree of a parse, and the page in the browser
// written to the working file "temp.htm".
#pragma once

#include <string>

#include "services/walk/FileWalker.h"
#include "rtl/win32.h"

class TListView;
class TParsed;
class TTreeView;

// Walker mode 5: a row (the page's title, its full path) for a web page.
void CheckHTMLFile(const TWalkEntry& Entry, TListView& List);

// The tree cleared, then one root a non-empty link list of the parse, in
// the order Hyperlinks, Images, Emails, Http Links, FTP Links, Local Links,
// Frame pages, with one child an entry, added when the root is first
// expanded (the parse's lists must live as long as the tree's nodes).
void FillLinkTree(TTreeView& Tree, const TParsed& Parsed);

// "temp.htm" in the program's folder when the program may write there,
// else in the temporary folder.
std::string WorkingFileName();

// Writes the HTML of the document's top window, then of each of its frames
// in turn, to File as one line, the file made anew each time (so the last
// frame written is what it holds); a window that fails is passed over.
// False when there is no document or the automation fails.
bool SaveBrowserDocument(IDispatch* Document, const std::string& File);
