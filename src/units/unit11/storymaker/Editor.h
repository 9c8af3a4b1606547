#pragma once

// Unit 11's story editor, with the unit's other story maker scenes.
#include "units/unit11/storymaker/StoryMaker.h"
