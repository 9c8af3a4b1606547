#pragma once

// Unit 10's story editor, with the unit's other story maker scenes.
#include "units/unit10/storymaker/StoryMaker.h"
