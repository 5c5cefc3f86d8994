#pragma once

#include <string>

// What an Ethernet transfer shows while it runs: its status text and a gauge over its
// exchanges. The dialogs show it; tests and the command-line tool record it.
class EthernetTransferView {
public:
    virtual ~EthernetTransferView() = default;
    virtual void SetStatus(const std::string& text) = 0;
    // `done` of `total` exchanges; the total grows as an upload learns its counts.
    virtual void SetProgress(int done, int total) = 0;
};
