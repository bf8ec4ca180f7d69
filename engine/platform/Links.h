#pragma once
// Links the game hands to the device: a web or mail link to open, and a text to
// share through the device's share sheet. The desktop program installs its own
// opener (SDL's URL opener, never a shell) and sheet (the clipboard and a notice);
// without them, as in tests and headless runs, each is only recorded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Links {

// What a share sheet offers: its title, the subject and the shared text.
struct Share {
  std::string title;
  std::string subject;
  std::string text;
  bool operator==(const Share&) const = default;
};

// False when the device could not open it.
bool OpenURL(const std::string& url);
void ShowShareSheet(const Share& share);

// Every link and share of the run so far, oldest first; the frame loop's reset
// empties them.
const std::vector<std::string>& opened();
const std::vector<Share>& shared();

using Opener = std::function<bool(const std::string& url)>;
using Sheet = std::function<void(const Share& share)>;
// The program's own; an empty function leaves recording only.
void SetOpener(Opener opener);
void SetSheet(Sheet sheet);

// Every byte but the unreserved ASCII letters, digits and "-._~" as %XX, so a text
// can stand in a link's query.
std::string PercentEncode(std::string_view text);
// "mailto:" the address, with the subject and body encoded.
std::string MailTo(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace engine::Links
