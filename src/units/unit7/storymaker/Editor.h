#pragma once

// Unit 7's story editor, with the unit's other story maker scenes.
#include "units/unit7/storymaker/StoryMaker.h"
