#pragma once

// Unit 12's story editor, with the unit's other story maker scenes.
#include "units/unit12/storymaker/StoryMaker.h"
