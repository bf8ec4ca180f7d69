#pragma once
// The program in a window: the frame loop at the display's rate, the picture, the
// interface, sound and input; a screenshot of the last frame when asked.
#include "app/core/Options.h"

namespace dvapp {

int RunDesktop(const Options& options);

// The model gallery (--gallery FILE): contact sheets of every model, then quit.
int RunGallery(const Options& options);

}  // namespace dvapp
