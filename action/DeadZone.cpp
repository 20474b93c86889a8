#include "DeadZone.h"

namespace DeadZone {

bool Step(Travel& rTravel, int32_t nAnchorX, int32_t nAnchorY, int32_t nX, int32_t nY, int32_t nRadius)
{
    rTravel.nX += static_cast<int64_t>(nX) - nAnchorX;
    rTravel.nY += static_cast<int64_t>(nY) - nAnchorY;
    const int64_t nR = nRadius;
    // Past the radius on one axis is out, before a square could overflow.
    if (rTravel.nX > nR || rTravel.nX < -nR || rTravel.nY > nR || rTravel.nY < -nR) return false;
    return rTravel.nX * rTravel.nX + rTravel.nY * rTravel.nY <= nR * nR;
}

}  // namespace DeadZone
