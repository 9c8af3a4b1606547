#pragma once

#include "velbric/assets/SequenceEvent.h"  // The interface stands beside its event.
