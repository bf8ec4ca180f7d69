#include "game/frontend/SendEMail.h"

#include "engine/platform/Links.h"
#include "engine/resources/Settings.h"

namespace dv {

std::string SendEMail::MailLink() {
  std::string address = engine::Settings::GetString(kAddressSetting, "mailto:support@delvestead.example");
  // The setting may be the address alone or a bare mailto link.
  if (address.rfind("mailto:", 0) == 0) address.erase(0, 7);
  const std::string subject = engine::Settings::GetString(kSubjectSetting, "[Delvestead] To the makers of Delvestead");
  const std::string body = engine::Settings::GetString(kBodySetting, "Hello, Delvestead team!\n\n");
  return engine::Links::MailTo(address, subject, body);
}

void SendEMail::WriteMail() { engine::Links::OpenURL(MailLink()); }

}  // namespace dv
