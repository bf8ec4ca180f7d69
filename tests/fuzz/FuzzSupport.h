#pragma once
// What every fuzz target shares: a data folder of its own for the whole run (removed
// at exit), a quiet log, a fresh engine per input, and a way to stop on a broken
// promise so that libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace dv {
class SaveDataMngr;
struct GlobalLanguage;
}

namespace dvfuzz {

// Once, from LLVMFuzzerInitialize: makes the data folder and silences the log
// (bad input is meant to be reported there; the sanitizers and Broken judge).
void Init();
const std::filesystem::path& DataDir();

// Forgets every object, scene and stored preference, as a fresh machine.
void FreshMachine();

// A new save store, as a new run makes one: it reads every slot file again.
dv::SaveDataMngr& FreshSaveStore();

// The run's language holder, holding `table`, or without one the shipped table,
// read once for the whole fuzzing run rather than at every game start.
void HoldLanguage(std::shared_ptr<const dv::GlobalLanguage> table = nullptr);

// Aborts with the message: an input that breaks a promise the code makes is a
// finding, like a crash.
[[noreturn]] void Broken(std::string_view what);

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Points the game's assets at a folder of the run's own, with a folder "fuzz" under
// `kind` (the models' or clips' folder) for the fuzzer's file; returns the assets folder.
std::filesystem::path OwnAssets(std::string_view kind);

// Writes a file whole (no atomic dance: the folder is the target's own).
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dvfuzz
