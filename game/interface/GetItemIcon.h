#pragma once
// The rising icon of a picked-up item lives beside the flying coin icon.
#include "game/interface/CoinIcon.h"
