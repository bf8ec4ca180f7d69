#pragma once
// An integer held in memory only as its enciphered text, so a balance can be
// stored with SecretPlayerPrefs::SetAlreadyString without being deciphered.
#include <string>

namespace dv {

class SecretInt {
 public:
  // Empty until the first Set: no enciphered text is ever empty.
  std::string secretString;

  void Set(int value);
  int GetInt() const;
  const std::string& GetString() const { return secretString; }
};

}  // namespace dv
