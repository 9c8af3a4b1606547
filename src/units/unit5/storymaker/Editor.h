#pragma once

// Unit 5's story editor, with the unit's other story maker scenes.
#include "units/unit5/storymaker/StoryMaker.h"
