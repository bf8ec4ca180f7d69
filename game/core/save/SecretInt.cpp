/*
 * Keeps the number as enciphered text and deciphers it again at each read.
 */
#include "game/core/save/SecretInt.h"

#include "game/core/save/SecretPlayerPrefs.h"

namespace dv {

void SecretInt::Set(int value) { secretString = SecretPlayerPrefs::SetScore(value); }

int SecretInt::GetInt() const { return SecretPlayerPrefs::GetScore(secretString); }

}  // namespace dv
