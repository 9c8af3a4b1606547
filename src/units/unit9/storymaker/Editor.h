#pragma once

// Unit 9's story editor, with the unit's other story maker scenes.
#include "units/unit9/storymaker/StoryMaker.h"
