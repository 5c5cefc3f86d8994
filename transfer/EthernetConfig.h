#pragma once

#include <string>

#include "model/DeviceState.h"

// "Ethernet Config" without its window: whether Device Search broadcasts ("Service
// Function" ticked) or queries the one address typed in (DirectQueryMode).

// A click on "Service Function" that left it `ticked`: ticked means broadcast.
void OnServiceFunctionClicked(DeviceState& device, bool ticked);
// OK: ticked leaves no target; otherwise the address text becomes the target, queried
// directly unless it is empty or "0.0.0.0".
void OnEthernetConfigOK(DeviceState& device, bool ticked, const std::string& address);
// Cancel: no target and no direct query, also when another dialog had chosen one.
void OnEthernetConfigCancel(DeviceState& device);
