#pragma once

// Unit 1's story editor, with the unit's other story maker scenes.
#include "units/unit1/storymaker/StoryMaker.h"
