#pragma once

#include "platform/MacAddress.h"

// The two ends of the frame tests, locally administered addresses: this computer's adapter
// and a gateway.
inline const MacAddress kLocal{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
inline const MacAddress kDevice{0x02, 0x00, 0x00, 0x00, 0x00, 0x0A};
