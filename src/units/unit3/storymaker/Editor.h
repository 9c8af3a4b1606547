#pragma once

// Unit 3's story editor, with the unit's other story maker scenes.
#include "units/unit3/storymaker/StoryMaker.h"
