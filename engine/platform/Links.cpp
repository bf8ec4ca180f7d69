/*
 * Hands links, shares and vibrations to functions the program installs, and records each one
 * whether or not such a function exists. All of it, Vibration included, lives in one State that
 * Get creates on first use together with its reset system. The reset clears the records but leaves
 * the installed functions.
 */
#include "engine/platform/Links.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Vibration.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

struct State {
  std::vector<std::string> opened;
  std::vector<Links::Share> shared;
  Links::Opener opener;
  Links::Sheet sheet;
  int pulses = 0;
  std::function<void()> rumble;
};
// Declared early because LinksReset calls Get, while Get creates the LinksReset.
State& Get();

// Tests start from nothing recorded; what the program installed stays for the run.
class LinksReset final : public FrameSystem {
 public:
  void OnReset() override {
    Get().opened.clear();
    Get().shared.clear();
    Get().pulses = 0;
  }
};

State& Get() {
  static State state;
  static LinksReset* reset = FrameLoop::AddSystemForTheRun(new LinksReset);
  (void)reset;
  return state;
}

}  // namespace

bool Links::OpenURL(const std::string& url) {
  State& s = Get();
  // Recorded before the opener runs, so a link the device refuses is listed too.
  s.opened.push_back(url);
  // With no opener the link is logged and counts as opened.
  if (!s.opener) {
    Log::Info("links: " + url);
    return true;
  }
  const bool ok = s.opener(url);
  if (!ok) Log::Warning("links: the device could not open " + url);
  return ok;
}

void Links::ShowShareSheet(const Share& share) {
  State& s = Get();
  s.shared.push_back(share);
  if (s.sheet) {
    s.sheet(share);
  } else {
    Log::Info("share (" + share.title + "): " + share.subject + " " + share.text);
  }
}

// These return the live lists, not copies: a later link or share may move the elements, and a
// reset removes them.
const std::vector<std::string>& Links::opened() { return Get().opened; }
const std::vector<Links::Share>& Links::shared() { return Get().shared; }
void Links::SetOpener(Opener opener) { Get().opener = std::move(opener); }
void Links::SetSheet(Sheet sheet) { Get().sheet = std::move(sheet); }

std::string Links::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Made unsigned so that bytes above 127 stay positive; a negative value would index outside
    // kHex.
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                       b == '.' || b == '_' || b == '~';
    if (plain) {
      out.push_back(c);
    } else {
      out.push_back('%');
      // High four bits first, then the low four: a space, 0x20, becomes "%20", and a two-byte
      // UTF-8 letter becomes two such groups.
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  return out;
}

std::string Links::MailTo(std::string_view address, std::string_view subject, std::string_view body) {
  // Encoding keeps the fields apart: an "&" in the subject turns into "%26" and cannot begin
  // another field.
  return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

void Vibration::Vibrate() {
  State& s = Get();
  // Counted even when no rumble is installed.
  ++s.pulses;
  if (s.rumble) s.rumble();
}

int Vibration::count() { return Get().pulses; }
void Vibration::SetRumble(std::function<void()> rumble) { Get().rumble = std::move(rumble); }

}  // namespace engine
