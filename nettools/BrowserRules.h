// The browser panel's rules apart from the control: the download-control
// answer made from the host's option set, the progress percentage, and the
// address history of the address box (newest first).
#pragma once

#include <cstdint>
#include <string>

class TStrings;

// The download-control options in the order of the browser's flags; each
// stands for the flag of the same name (dlDlImages for DLCTL_DLIMAGES,
// 0x10, up to dlOffline for DLCTL_OFFLINE, 0x80000000).
enum class TDlControlOption : uint8_t {
  dlDlImages, dlVideos, dlBgSounds, dlNoScripts, dlNoJava, dlNoRunActiveXCtls, dlNoDlActiveXCtls, dlDownloadOnly,
  dlNoFrameDownload, dlResynchronize, dlPragmaNoCache, dlNoBehaviors, dlNoMetaCharset, dlUrlEncodingDisableUtf8,
  dlUrlEncodingEnableUtf8, dlForceOffline, dlNoClientPull, dlSilent, dlOffline
};
inline constexpr int DlControlOptionCount = 19;

// A set of options.
class TDlOptions {
 public:
  constexpr TDlOptions() = default;
  constexpr TDlOptions(std::initializer_list<TDlControlOption> Options) {
    for (TDlControlOption o : Options) Include(o);
  }
  constexpr void Include(TDlControlOption O) { FBits |= Bit(O); }
  constexpr void Exclude(TDlControlOption O) { FBits &= ~Bit(O); }
  constexpr bool Contains(TDlControlOption O) const { return (FBits & Bit(O)) != 0; }
  constexpr bool operator==(const TDlOptions&) const = default;

 private:
  static constexpr uint32_t Bit(TDlControlOption O) { return 1u << static_cast<uint32_t>(O); }
  uint32_t FBits = 0;
};

// Images, videos and background sounds: the browser's own defaults.
inline constexpr TDlOptions DefaultDownloadOptions{TDlControlOption::dlDlImages, TDlControlOption::dlVideos,
                                                   TDlControlOption::dlBgSounds};

// The browser's flag value of one option.
uint32_t DlControlFlag(TDlControlOption Option);
// The ambient download-control value: the sum of the options' flags.
uint32_t DownloadControlFlags(const TDlOptions& Options);

// The status line's progress: "0%" when ProgressMax is below 1, else
// Progress * 100 div ProgressMax and "%", counted wide enough for any
// 32-bit values.
std::string ProgressPercentText(int32_t Progress, int32_t ProgressMax);

// The address history, newest first.
// URL moved to the top when the list has it (in any case), else inserted
// there; an empty text is not kept.
void PutAddressOnTop(TStrings& History, const std::string& URL);
// Back from Text: the entry one above (newer) when Text is an entry below
// the top, else the first; -1 when the list is empty.
int HistoryBackIndex(const TStrings& History, const std::string& Text);
// Forward from Text: the entry below it, or the second when Text is the
// top or no entry; -1 past the end.
int HistoryForwardIndex(const TStrings& History, const std::string& Text);
