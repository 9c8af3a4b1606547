#pragma once

// Unit 4's story editor, with the unit's other story maker scenes.
#include "units/unit4/storymaker/StoryMaker.h"
