#pragma once

// Unit 0's story editor, with the unit's other story maker scenes.
#include "units/unit0/storymaker/StoryMaker.h"
