#pragma once

#include "velbric/ui/ActionEvent.h"  // The interface stands beside its event.
