#pragma once

#include <string>

#include "platform/RawEthernet.h"
#include "transfer/ByteOrder.h"

// Opens the adapter, sends one frame and closes the adapter again; false when the
// adapter cannot be opened or the frame was not sent.
bool SendRawFrame(RawEthernet& raw, const std::string& adapter, ByteView frame);
