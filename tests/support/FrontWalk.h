#pragma once
// A walk through everything the front end shows, in one language: the splash, the
// lobby and each of its windows, the loading scene and the intro's pages. At each
// stop the caller looks at what is on screen. Call it from a test whose scenes are
// registered (dvtest::FrontendFixture); it starts from an empty preference store.
#include <functional>
#include <string>

namespace dvtest {

void WalkFront(int language, const std::function<void(const std::string& stop)>& atEachStop);

}  // namespace dvtest
