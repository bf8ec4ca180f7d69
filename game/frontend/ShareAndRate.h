#pragma once
// The settings' share button: the game's store page through the device's share
// sheet, titled "Share Via". The subject and the links are registration values in
// the settings file. Rebuilt with every lobby visit.
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class ShareAndRate : public engine::Behaviour {
 public:
  static constexpr const char* kSubjectSetting = "links.shareSubject";
  static constexpr const char* kStoreSetting = "links.storePage";
  static constexpr const char* kOtherStoreSetting = "links.storePageOther";

  std::string subject;
  std::string url_android;
  std::string url_ios;  // the other phone store's page; the share does not use it

  ShareAndRate();

  void ClickShareButton();

 private:
  engine::Routine ShareText();
};

}  // namespace dv
