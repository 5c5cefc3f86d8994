#pragma once

#include <wx/eventfilter.h>
#include <wx/window.h>

#include <map>

// How often each top-level window has been painted since it was last shown: painted once,
// the display server has mapped and exposed it; painted again after a change, the toolkit
// has laid the change out too (GTK lays out and paints in one frame). The test program
// watches from before its first window.
class ExposureWatch : public wxEventFilter {
public:
    static ExposureWatch& Instance() {
        static ExposureWatch watch;
        return watch;
    }
    void Start() {
        if (!m_watching) wxEvtHandler::AddFilter(this);
        m_watching = true;
    }
    void Stop() {
        if (m_watching) wxEvtHandler::RemoveFilter(this);
        m_watching = false;
    }
    bool Exposed(const wxWindow* top) const { return Paints(top) > 0; }
    unsigned Paints(const wxWindow* top) const {
        const auto it = m_paints.find(top);
        return it == m_paints.end() ? 0 : it->second;
    }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_DESTROY) {
            m_paints.erase(static_cast<const wxWindow*>(event.GetEventObject()));
        } else if (type == wxEVT_PAINT) {
            if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow))
                ++m_paints[wxGetTopLevelParent(window)];
        } else if (type == wxEVT_SHOW && !static_cast<wxShowEvent&>(event).IsShown()) {
            m_paints.erase(static_cast<const wxWindow*>(event.GetEventObject()));
        }
        return Event_Skip;
    }

private:
    std::map<const wxWindow*, unsigned> m_paints;
    bool m_watching = false;
};
