#include "net/SockText.h"

#include "rtl/Format.h"
#include "net/SockUtil.h"

std::string SocketErrorText(int32_t Code) {
  switch (Code) {
    case 0: return "OK";
    case 10004: return "Interrupted system call";
    case 10009: return "Bad file number";
    case 10013: return "Permission denied";
    case 10014: return "Bad address";
    case 10022: return "Invalid argument";
    case 10024: return "Too many open files";
    case 10035: return "Operation would block";
    case 10036: return "Operation now in progress";
    case 10037: return "Operation already in progress";
    case 10038: return "Socket operation on nonsocket";
    case 10039: return "Destination address required";
    case 10040: return "Message too long";
    case 10041: return "Protocol wrong type for Socket";
    case 10042: return "Protocol not available";
    case 10043: return "Protocol not supported";
    case 10044: return "Socket not supported";
    case 10045: return "Operation not supported on Socket";
    case 10046: return "Protocol family not supported";
    case 10047: return "Address family not supported";
    case 10048: return "Address already in use";
    case 10049: return "Can't assign requested address";
    case 10050: return "Network is down";
    case 10051: return "Network is unreachable";
    case 10052: return "Network dropped connection on reset";
    case 10053: return "Software caused connection abort";
    case 10054: return "Connection reset by peer";
    case 10055: return "No Buffer space available";
    case 10056: return "Socket is already connected";
    case 10057: return "Socket is not connected";
    case 10058: return "Can't send after Socket shutdown";
    case 10059: return "Too many references:can't splice";
    case 10060: return "Connection timed out";
    case 10061: return "Connection refused";
    case 10062: return "Too many levels of symbolic links";
    case 10063: return "File name is too long";
    case 10064: return "Host is down";
    case 10065: return "No route to host";
    case 10066: return "Directory is not empty";
    case 10067: return "Too many processes";
    case 10068: return "Too many users";
    case 10069: return "Disk quota exceeded";
    case 10070: return "Stale NFS file handle";
    case 10071: return "Too many levels of remote in path";
    case 10091: return "Network subsystem is unusable";
    case 10092: return "Winsock DLL cannot support this application";
    case 10093: return "Winsock not initialized";
    case 10101: return "Disconnect";
    case 11001: return "Host not found";
    case 11002: return "Non authoritative - host not found";
    case 11003: return "Non recoverable error";
    case 11004: return "Valid name, no data record of requested type";
    default: return "Not a Winsock error (" + Format("%d", Code) + ")";
  }
}

std::string EncodeSocksAddress(std::string_view Address, uint16_t Port) {
  std::string out;
  if (IsIP(Address)) {
    out = '\x01' + IPToID(Address);
  } else {
    if (Address.size() > 255) return {};
    out = '\x03';
    out += static_cast<char>(Address.size());
    out += Address;
  }
  return out + CodeInt(Port);
}

TSocksAddress DecodeSocksAddress(std::string_view Reply) {
  TSocksAddress result;
  result.Consumed = Reply.size();
  if (Reply.size() < 4) return result;
  const auto byte = [&](size_t Index) { return static_cast<uint8_t>(Reply[Index]); };
  size_t portAt = 0;
  switch (byte(3)) {
    case 1:
      if (Reply.size() < 10) return result;
      result.Address = Format("%d.%d.%d.%d", byte(4), byte(5), byte(6), byte(7));
      portAt = 8;
      break;
    case 3: {
      if (Reply.size() < 5) return result;
      const size_t length = byte(4);
      if (Reply.size() < length + 7) return result;
      result.Address = std::string(Reply.substr(5, length));
      portAt = 5 + length;
      break;
    }
    case 4:
      if (Reply.size() < 22) return result;
      portAt = 20;
      break;
    default:
      return result;
  }
  result.Port = Format("%d", static_cast<int>(DecodeInt(Reply, static_cast<int64_t>(portAt) + 1)));
  result.Consumed = portAt + 2;
  result.Decoded = true;
  return result;
}

size_t TConnectReply::Feed(std::string_view Bytes) {
  size_t used = 0;
  while (used < Bytes.size() && !FComplete && !FTooLong) {
    const char c = Bytes[used++];
    ++FLength;
    if (c == '\n' && !FLine.empty() && FLine.back() == '\r') {
      FLine.pop_back();
      EndLine();
    } else {
      FLine.push_back(c);
    }
    if (!FComplete && FLength == MaxLength) FTooLong = true;
  }
  return used;
}

void TConnectReply::EndLine() {
  if (FLine.empty()) FComplete = true;
  else if (FLine.size() > 11 && FLine.compare(0, 5, "HTTP/") == 0) FOpen = FLine[9] == '2';
  FLine.clear();
}
