#pragma once

// Unit 2's story editor, with the unit's other story maker scenes.
#include "units/unit2/storymaker/StoryMaker.h"
