#pragma once

#include "units/shared/quiz/Question.h"

namespace units::unit0::game {

/// Unit 0's six round tables: "Which helper?" questions on people at work, their vehicles,
/// tools and things. A tile id is job, type (0 person, 1 vehicle, 2 tools, 3 things) and
/// variant; the picture trees of the scene file follow that order. 98 questions in all.
[[nodiscard]] const shared::quiz::RoundTables& roundTables();

}  // namespace units::unit0::game
