// The trace's place look-up, the parts that need no system: which host a
// hop line names, the query address for the location service, and the
// place read back from its reply page.
#pragma once

#include <string>
#include <string_view>

class TStrings;

// Every byte outside A-Z a-z 0-9 - . _ ~ as "%" and two upper-case hex
// digits.
std::string PercentEncode(std::string_view Text);

// Service + "?name=" + the host percent-encoded.
std::string LocationQueryURL(const std::string& Service, const std::string& Host);

// The text after the first " host:" of a hop line; false when the line
// names no host.
bool HopLineHost(const std::string& Line, std::string& Host);

// The place in a reply page's lines: the line holding "</pre>", after a
// line holding "<pre>" (neither may be the first line), less its first 6
// characters, with its first tag of 4 characters turned into ",  " and
// the next one dropped. A line with fewer tags keeps what it has; empty
// when either line is missing.
std::string ParseLocationReply(const TStrings& Lines);
