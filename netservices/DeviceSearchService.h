#pragma once

#include <functional>
#include <string>

#include "netservices/DcpDeviceTable.h"

struct SearchStart {
    int captures = 0;   // capture threads started
    int messageId = 0;  // when none could start: the string id that says why
};

// Finds gateways on the local network; Device Select runs it, tests put in their own.
class DeviceSearchService {
public:
    // Runs on a capture thread after a device was added to the table.
    using FoundHandler = std::function<void()>;

    virtual ~DeviceSearchService() = default;
    // Ends the previous search (its captures have all ended when this returns), empties
    // the table and starts capturing.
    virtual SearchStart Start(FoundHandler onFound) = 0;
    // Asks every capture to end and waits until all have ended.
    virtual void Stop() = 0;
    virtual DcpDeviceTable& Table() = 0;
};

// The message for a search that could not start: the string of messageId, the
// capability text naming this program's file.
std::string SearchMessageText(int messageId);
