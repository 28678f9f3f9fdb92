#pragma once
// The one error type the framework throws: an integer code and a text.
#include <cstdint>
#include <string>

class NyxException {
 public:
  enum Code : std::int32_t {
    ReadFailed = 5,   // a short read, a failed seek or malformed archive data
    WriteFailed = 6,  // fewer bytes written than asked for
  };

  explicit NyxException(std::int32_t code) : code_(code) {}

  std::int32_t GetCode() const { return code_; }
  const std::string& GetMessage() const { return message_; }

 private:
  std::int32_t code_;
  std::string message_;
};
