/*
 * Records what a serial transfer was told to show: status lines and step labels by index, whether
 * markers are shown and which subnet slots were marked done. Each override takes the mutex before
 * writing.
 */
#pragma once

#include <array>
#include <mutex>
#include <set>
#include <string>

#include "transfer/SerialTransferView.h"

// Keeps what a serial transfer last showed.
class RecordingTransferView : public SerialTransferView {
public:
    void SetStatus(int line, const std::string& text) override {
        std::lock_guard lock(m_mutex);
        // at throws std::out_of_range for a line outside kStatusLines.
        status.at(line) = text;
    }
    void SetStepLabel(int step, const std::string& text) override {
        std::lock_guard lock(m_mutex);
        steps.at(step) = text;
    }
    void ShowMarkers(bool shown) override {
        std::lock_guard lock(m_mutex);
        markersShown = shown;
        // Hiding the markers also forgets which slots were marked done.
        if (!shown) done.clear();
    }
    void MarkSubnetDone(int slot) override {
        std::lock_guard lock(m_mutex);
        done.insert(slot);
    }

    std::array<std::string, kStatusLines> status;
    std::array<std::string, kStepLabels> steps;
    bool markersShown = false;
    std::set<int> done;

private:
    std::mutex m_mutex;
};
