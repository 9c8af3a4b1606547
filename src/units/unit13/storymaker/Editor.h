#pragma once

// Unit 13's story editor, with the unit's other story maker scenes.
#include "units/unit13/storymaker/StoryMaker.h"
