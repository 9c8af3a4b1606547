#pragma once

// Unit 8's story editor, with the unit's other story maker scenes.
#include "units/unit8/storymaker/StoryMaker.h"
