#include "game/frontend/ShareAndRate.h"

#include "engine/platform/Links.h"
#include "engine/resources/Settings.h"

namespace dv {

ShareAndRate::ShareAndRate()
    : subject(engine::Settings::GetString(kSubjectSetting, "Survive the nights, build the stead! Delvestead")),
      url_android(engine::Settings::GetString(kStoreSetting, "https://delvestead.example/store")),
      url_ios(engine::Settings::GetString(kOtherStoreSetting, "https://delvestead.example/store/other")) {}

void ShareAndRate::ClickShareButton() { StartRoutine(ShareText()); }

engine::Routine ShareAndRate::ShareText() {
  // The sheet comes up once the frame that pressed the button is over.
  co_await engine::NextFrame{};
  engine::Links::ShowShareSheet({"Share Via", subject, url_android});
}

}  // namespace dv
