#pragma once

#include "units/shared/quiz/Question.h"

namespace units::unit6::game {

/// Unit 6's six round tables: things by what the senses tell of them (bright and dim, empty and
/// full, loud and quiet, stinky and fragrant, hard and soft, sweet, bitter, sour, salty and
/// spicy) and the body parts that sense them. A tile id is category and index; the picture trees
/// of the scene file follow that order. 132 questions in all.
[[nodiscard]] const shared::quiz::RoundTables& roundTables();

}  // namespace units::unit6::game
