#pragma once

#include <string>

// What a serial transfer shows while it runs: two status lines, three step
// labels and a marker per subnet slot that gets an icon when the slot is done.
// The dialogs show it; tests and the command-line tool record it.
class SerialTransferView {
public:
    static constexpr int kStatusLines = 2;
    static constexpr int kStepLabels = 3;

    virtual ~SerialTransferView() = default;

    virtual void SetStatus(int line, const std::string& text) = 0;
    virtual void SetStepLabel(int step, const std::string& text) = 0;
    // Hidden markers lose their icons.
    virtual void ShowMarkers(bool shown) = 0;
    virtual void MarkSubnetDone(int slot) = 0;
};
