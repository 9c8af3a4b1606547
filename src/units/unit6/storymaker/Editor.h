#pragma once

// Unit 6's story editor, with the unit's other story maker scenes.
#include "units/unit6/storymaker/StoryMaker.h"
