#pragma once
// The settings' mail button: a new message to the maker in the device's mail
// application. The address, subject and body are registration values in the
// settings file. Rebuilt with every lobby visit.
#include <string>

#include "engine/core/Component.h"

namespace dv {

class SendEMail : public engine::Behaviour {
 public:
  static constexpr const char* kAddressSetting = "links.mail";
  static constexpr const char* kSubjectSetting = "links.mailSubject";
  static constexpr const char* kBodySetting = "links.mailBody";

  void WriteMail();
  // The mailto link WriteMail opens.
  static std::string MailLink();
};

}  // namespace dv
