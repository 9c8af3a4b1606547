/*
 * Looks up the town's two cars and switches both between two states together; find() has to run
 * first, because hold() and release() go through the pointers it stores, which start out null.
 */
#include "units/unit0/exploration/animatics/Traffic.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/Coche.h"

namespace units::unit0::exploration::animatics {

void Traffic::find(ExplorationMap& map)
{
    _coche01 = map.getObject<ai::Coche01>();
    _coche02 = map.getObject<ai::Coche02>();
}

void Traffic::hold()
{
    _coche01->setState(ai::AIObject::STATE_NONE);
    _coche02->setState(ai::AIObject::STATE_NONE);
}

void Traffic::release()
{
    _coche01->setState(ai::AIObject::STATE_RESET);
    _coche02->setState(ai::AIObject::STATE_RESET);
}

}  // namespace units::unit0::exploration::animatics
