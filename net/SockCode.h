// Base64 (RFC 2045) for the proxy's Basic authorisation (portable).
#pragma once

#include <string>
#include <string_view>

// 4 * ((length + 2) / 3) characters, "=" padding the last group.
std::string EncodeBase64(std::string_view Text);
