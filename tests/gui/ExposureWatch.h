#pragma once

#include <wx/eventfilter.h>
#include <wx/window.h>

#include <set>

// The top-level windows that the display server has mapped and exposed: painted at least
// once since they were last shown. The test program watches from before its first window.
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
    bool Exposed(const wxWindow* top) const { return m_painted.count(top) > 0; }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_DESTROY) {
            m_painted.erase(static_cast<const wxWindow*>(event.GetEventObject()));
        } else if (type == wxEVT_PAINT) {
            if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow))
                m_painted.insert(wxGetTopLevelParent(window));
        } else if (type == wxEVT_SHOW && !static_cast<wxShowEvent&>(event).IsShown()) {
            m_painted.erase(static_cast<const wxWindow*>(event.GetEventObject()));
        }
        return Event_Skip;
    }

private:
    std::set<const wxWindow*> m_painted;
    bool m_watching = false;
};
