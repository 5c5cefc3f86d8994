/*
 * Sends one frame through the opened adapter's link.
 */
#include "netservices/SendRawFrame.h"

bool SendRawFrame(RawEthernet& raw, const std::string& adapter, ByteView frame) {
    const RawOpenResult opened = raw.Open(adapter);
    return opened.link && opened.link->Send(frame);
}
