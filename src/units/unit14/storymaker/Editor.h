#pragma once

// Unit 14's story editor, with the unit's other story maker scenes.
#include "units/unit14/storymaker/StoryMaker.h"
